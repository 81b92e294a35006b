#pragma once
// What a desktop may put where the program expects one of its files: a FIFO, a folder, a link to
// nothing, a device. Readers are run so that one that waits on a FIFO cannot hang the test run.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace tmtest
{

enum class SpecialFile { Fifo, Folder, DanglingLink, Device };

// Adds the column "kind" with one row per kind, each row named `prefix` + the kind.
inline void addSpecialFileRows(const char *prefix = "")
{
    QTest::addColumn<SpecialFile>("kind");
    QTest::addRow("%sfifo", prefix) << SpecialFile::Fifo;
    QTest::addRow("%sfolder", prefix) << SpecialFile::Folder;
    QTest::addRow("%sdangling link", prefix) << SpecialFile::DanglingLink;
    QTest::addRow("%sdevice", prefix) << SpecialFile::Device;
}

// Makes the kind at `path` (its folder must exist). The device is a link to /dev/null: a test may
// not make device nodes, and what matters is that the reader sees a device. Never write through it:
// a writer that went wrong would replace the system's /dev/null (see writableKind).
inline bool makeSpecialFile(SpecialFile kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case SpecialFile::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case SpecialFile::Folder:
        return QDir().mkdir(path);
    case SpecialFile::DanglingLink:
        return ::symlink(QFile::encodeName(path + QStringLiteral(".nowhere")).constData(),
                         name.constData()) == 0;
    case SpecialFile::Device:
        return ::symlink("/dev/null", name.constData()) == 0;
    }
    return false;
}

// Whether a test may try to write to the kind: not through the device link.
inline bool writableKind(SpecialFile kind)
{
    return kind != SpecialFile::Device;
}

// Runs `read` on a thread of its own and returns its result. When it has not returned within
// 10 s, a writer opens and closes each FIFO of `paths` so that the reader can end, and `waited` is
// set: the reader waited on a FIFO.
template <typename Read> auto withoutWaiting(const QStringList &paths, Read read, bool &waited)
{
    auto result = std::async(std::launch::async, std::move(read));
    waited = result.wait_for(std::chrono::seconds(10)) == std::future_status::timeout;
    while (result.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout) {
        for (const QString &path : paths) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    return result.get();
}

template <typename Read> auto withoutWaiting(const QString &path, Read read, bool &waited)
{
    return withoutWaiting(QStringList{path}, std::move(read), waited);
}

} // namespace tmtest

Q_DECLARE_METATYPE(tmtest::SpecialFile)
