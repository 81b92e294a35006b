/*
 * Lets FluidSynth read a SoundFontView as if it were a file. add registers a view under a made-up
 * name, and open, read, seek, tell and close serve that name through functions with FluidSynth's
 * signatures and return codes. The registry and the name counter are shared and guarded by one
 * mutex. Each open takes its own share of the entry and its own FILE, so a remove does not disturb
 * handles that are already open.
 */
#include "platform/soundfontviewfiles.h"

#include <QFile>
#include <cstdio>
#include <cstring>
#include <fluidsynth.h>
#include <map>
#include <memory>
#include <mutex>

namespace platform::soundfontviewfiles
{

namespace
{

struct Entry {
    QByteArray path;
    SoundFontView view;
};

struct Handle {
    std::shared_ptr<const Entry> entry;
    std::FILE *file = nullptr;
    qint64 position = 0;
};

std::mutex registryLock;
std::map<QByteArray, std::shared_ptr<const Entry>> registry;
quint64 lastNumber = 0;

} // namespace

QByteArray add(const QString &path, SoundFontView view)
{
    const std::lock_guard guard(registryLock);
    // The names lie under /dev/null, which is not a folder, so no real file can have one; the
    // counter keeps each name distinct.
    const QByteArray name = "/dev/null/soundfont-view-" + QByteArray::number(++lastNumber);
    registry[name] = std::make_shared<const Entry>(Entry{QFile::encodeName(path), std::move(view)});
    return name;
}

void remove(const QByteArray &name)
{
    const std::lock_guard guard(registryLock);
    registry.erase(name);
}

void *open(const char *name)
{
    std::shared_ptr<const Entry> entry;
    {
        const std::lock_guard guard(registryLock);
        const auto found = registry.find(QByteArray(name));
        if (found == registry.end())
            return nullptr;
        // The entry is copied under the lock, so it outlives any remove that comes after this
        // point.
        entry = found->second;
    }
    std::FILE *file = std::fopen(entry->path.constData(), "rbe");
    if (!file)
        return nullptr;
    return new Handle{std::move(entry), file, 0};
}

int read(void *buffer, fluid_long_long_t count, void *handle)
{
    auto *h = static_cast<Handle *>(handle);
    const SoundFontView &view = h->entry->view;
    // A read that would go past the end of the view fails as a whole, and nothing is copied.
    if (count < 0 || count > view.size() - h->position)
        return FLUID_FAILED;
    auto *out = static_cast<char *>(buffer);
    qint64 at = h->position;
    const qint64 end = at + count;
    // The view's bytes: its own RIFF header, then the file's bytes it keeps, then its preset data.
    if (at < end && at < view.head.size()) {
        const qint64 n = std::min<qint64>(end, view.head.size()) - at;
        std::memcpy(out, view.head.constData() + at, size_t(n));
        out += n;
        at += n;
    }
    // Kept bytes are read at the same offset in the real file, but the first 12 always come from
    // head.
    if (at < end && at < view.kept) {
        const qint64 n = std::min(end, view.kept) - at;
        if (fseeko(h->file, off_t(at), SEEK_SET) != 0 || std::fread(out, 1, size_t(n), h->file) != size_t(n))
            return FLUID_FAILED;
        out += n;
        at += n;
    }
    if (at < end) {
        // The tail starts at the view's offset kept, so with kept 1000, byte 1004 comes from
        // tail[4].
        std::memcpy(out, view.tail.constData() + (at - view.kept), size_t(end - at));
        at = end;
    }
    h->position = at;
    return FLUID_OK;
}

int seek(void *handle, fluid_long_long_t offset, int origin)
{
    auto *h = static_cast<Handle *>(handle);
    const qint64 size = h->entry->view.size();
    qint64 base = 0;
    if (origin == SEEK_CUR)
        base = h->position;
    else if (origin == SEEK_END)
        base = size;
    else if (origin != SEEK_SET)
        return FLUID_FAILED;
    // The new position must lie between 0 and the view's size; with a size of 100 and SEEK_END,
    // offsets from -100 to 0 pass.
    if (offset < -base || offset > size - base)
        return FLUID_FAILED;
    h->position = base + offset;
    return FLUID_OK;
}

fluid_long_long_t tell(void *handle)
{
    return static_cast<Handle *>(handle)->position;
}

int close(void *handle)
{
    auto *h = static_cast<Handle *>(handle);
    std::fclose(h->file);
    // The shared entry is freed once neither the registry nor any other handle holds it.
    delete h;
    return FLUID_OK;
}

} // namespace platform::soundfontviewfiles
