// The images page's Add button: files chosen in the open dialog go into the list right after the
// selected image, each as its extension says, with keys from the file names when asked.
#include "imagelisteditor/addfiles.h"
#include "imagelisteditor/ppgimages.h"

#include "app/dialogs.h"
#include "controls/imagelist/anicursor.h"
#include "controls/imagelist/pagelogic.h"
#include "controls/imagelist/rkonimagelist.h"
#include "platform/olecolor.h"
#include "platform/plainfile.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace imagelisteditor
{

namespace
{

// An animated cursor's frames stand on this colour before the list cuts them apart.
constexpr qint32 AutomaticFrameFill = 0xFFFF00;

// An empty key becomes an invalid QVariant, so the list is given no key at all rather than an
// empty one.
QVariant keyArgument(const QString &key)
{
    return key.isEmpty() ? QVariant() : QVariant(key);
}

std::vector<QImage> cursorFrames(const QString &path, QSize iconSize)
{
    // Only a plain file: a device or a pipe would be waited on or read without end.
    const platform::PlainFileRead file = platform::readPlainFile(path, controls::ImageFileSizeLimit);
    // Any status other than Ok gives no frames, and every caller treats an empty vector as nothing
    // to add.
    if (file.status != platform::PlainFileStatus::Ok)
        return {};
    return controls::readAnimatedCursorFrames(file.bytes, iconSize);
}

} // namespace

void ppgImages::cmdAdd_Click()
{
    QString answer;
    QString title;
    // Returns at once when the dialog reports no choice; with AllowMultiSelect one answer can name
    // several files, and filesOfAnswer turns it into the list of paths below.
    if (!app::ShowFileDialog(answer, title, true, false, false, false, addDialogFilter(), 1, QString(),
                             QStringLiteral("Choose Icon to add"), QStringLiteral("ICO"), cmdAdd,
                             app::ofn::Explorer | app::ofn::AllowMultiSelect, true, m_fileDialog))
        return;
    const QStringList files = filesOfAnswer(answer);
    if (files.isEmpty())
        return;
    controls::rkonImageList *list = SelectedControls(0);
    if (!list)
        return;

    const qint32 backColour = transparentColour();
    // Worked out once before the loop, so every chosen file is given the same insert position.
    const qint32 insertPosition = m_selected + 1;
    for (const QString &path : files) {
        // addFile reports nothing back, so comparing the list's image count before and after is
        // the only sign that the file was read.
        const qint32 before = list->ImageCount();
        // Without the Set keys box checked the key stays empty, and keyArgument then passes no key
        // at all.
        const QString key = chkSetKeys->isChecked() ? keyOfFile(path) : QString();
        addFile(path, insertPosition, key, backColour);
        const qint32 after = list->ImageCount();
        if (after == before) {
            // A picture over the bound is never read: asking whether it is valid would mislead.
            const bool tooLarge = platform::plainFileKind(path, controls::ImageFileSizeLimit) ==
                                  platform::PlainFileStatus::TooLarge;
            // Shifting by 20 divides the byte limit by 1,048,576, so the box shows whole
            // megabytes, rounded down.
            message(QStringLiteral("The file '") + path +
                        (tooLarge ? QStringLiteral("' could not be loaded: it is too large for an image "
                                                   "(more than %1 MB).")
                                        .arg(controls::ImageFileSizeLimit >> 20)
                                  : QStringLiteral("' could not be loaded.  Please check whether this is a "
                                                   "valid image.")),
                    app::MsgButtons::Ok, app::MsgIcon::Information);
            continue;
        }
        // The images this file added, wherever the list put them, are numbered from 1.
        if (after - before > 1 && chkSetKeys->isChecked()) {
            // Only a file that yields more than one image is renamed here; a single image keeps
            // the key addFile gave it, and the counter starts at 1 for each file.
            qint32 counter = 1;
            // The added images run on from firstAddedIndex: with 5 images before and 8 after, the
            // indexes first, first + 1 and first + 2 get new keys.
            const qint32 first = controls::firstAddedIndex(before, insertPosition);
            for (qint32 index = first; index < first + (after - before); ++index)
                list->ItemKey(index, controls::MakeUniqueKey(*list, key, counter));
        }
    }
    // Clamped into 0 .. count - 1; with an empty list the second step leaves m_selected at -1.
    if (m_selected < 0)
        m_selected = 0;
    if (m_selected > list->ImageCount() - 1)
        m_selected = list->ImageCount() - 1;
    // Redrawn once after all files, and the page is marked changed so the dialog enables Apply.
    DrawImageStrip();
    setChanged(true);
}

void ppgImages::addFile(const QString &path, qint32 insertPosition, const QString &key, qint32 backColour)
{
    controls::rkonImageList *list = SelectedControls(0);
    // The extension is compared with upper-case names below; an extension none of them match goes
    // to the general picture loader at the end.
    const QString extension = fileExtension(path);
    const QVariant vKey = keyArgument(key);
    if (extension == u"ICO") {
        // Icons and cursors are passed -1 for the colour, while bitmaps and other pictures get
        // backColour.
        list->AddFromFile(path, controls::ImageIcon, vKey, false, -1, insertPosition);
    } else if (extension == u"CUR") {
        list->AddFromFile(path, controls::ImageCursor, vKey, false, -1, insertPosition);
    } else if (extension == u"ANI") {
        // Yes loads every frame as one strip through AddImageFile; No adds a single cursor image.
        const app::MsgResult allFrames =
            message(QStringLiteral("Do you want to load all frames of the animated cursor file '") + path +
                        QStringLiteral("'?"),
                    app::MsgButtons::YesNo, app::MsgIcon::Question);
        if (allFrames == app::MsgResult::Yes) {
            AddImageFile(path, insertPosition, key);
            return;
        }
        const qint32 before = list->ImageCount();
        // The whole file is tried as a cursor first; only when the count does not move are the
        // frames decoded by hand.
        list->AddFromFile(path, controls::ImageCursor, vKey, false, -1, insertPosition);
        // A still cursor file reads as one; an animated one gives its first frame.
        if (list->ImageCount() == before) {
            // Frames are decoded at the list's icon size, and only the first one is added.
            const auto frames = cursorFrames(path, QSize(list->IconSizeX(), list->IconSizeY()));
            if (!frames.empty())
                list->AddFromHandle(frames.front(), controls::ImageCursor, vKey, -1, insertPosition);
        }
    } else if (extension == u"BMP" || extension == u"DIB") {
        list->AddFromFile(path, controls::ImageBitmap, vKey, false, backColour, insertPosition);
    } else {
        // A picture that fails to load adds nothing here; cmdAdd_Click sees the unchanged count
        // and shows its message.
        const QImage picture = loadPicture(path);
        if (!picture.isNull())
            list->AddFromHandle(picture, controls::ImageBitmap, vKey, backColour, insertPosition);
    }
}

void ppgImages::AddImageFile(const QString &path, qint32 insertPosition, const QString &key)
{
    controls::rkonImageList *list = SelectedControls(0);
    const QSize iconSize(list->IconSizeX(), list->IconSizeY());
    // No frames leaves the list unchanged, which cmdAdd_Click reports as a file that could not be
    // loaded.
    const std::vector<QImage> frames = cursorFrames(path, iconSize);
    if (frames.empty())
        return;
    // With the first transparency option checked the frames stand on AutomaticFrameFill; otherwise
    // on the page's transparent colour passed through translateColor.
    const qint32 fill = optTransparentColour[0]->isChecked()
                            ? AutomaticFrameFill
                            : qint32(platform::translateColor(quint32(transparentColour())));
    // The frames go in as one bitmap built by animatedCursorStrip, with the same fill given as the
    // colour the list treats as transparent.
    list->AddFromHandle(controls::animatedCursorStrip(frames, iconSize, fill), controls::ImageBitmap,
                        keyArgument(key), fill, insertPosition);
}

} // namespace imagelisteditor
