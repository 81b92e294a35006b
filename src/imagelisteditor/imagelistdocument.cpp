/*
 * ImageListDocument owns the current rkonImageList together with its path, a snapshot of the bytes
 * a save would write as of the last open or save, and the count of icons that could not be read.
 * Unsaved changes are found by comparing a fresh serialisation with that snapshot, not by tracking
 * edits. open first peeks at the file to size the list from its first readable icon, then loads
 * into a new list that adopt installs only on success. adopt resets the snapshot and forwards the
 * list's contentsChanged as changed. Failures come back as ready message texts.
 */
#include "imagelisteditor/imagelistdocument.h"
#include "controls/imagelist/iconstream.h"
#include "controls/imagelist/imagelistfile.h"
#include "platform/plainfile.h"

#include <QFileInfo>

namespace imagelisteditor
{

namespace
{

// The bytes a save would write now; empty when it would fail.
QByteArray savedForm(const controls::rkonImageList &list)
{
    QByteArray bytes;
    // An empty result also stands for a list that cannot be serialised, so two such states compare
    // equal.
    if (!list.SaveToBytes(bytes).ok)
        bytes.clear();
    return bytes;
}

QString nameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString withNumber(const QString &reason, const controls::ControlError &error)
{
    // Appends the number, giving for example "The file does not exist. (error 53)".
    return QStringLiteral("%1 (error %2)").arg(reason).arg(error.number);
}

QString openFailure(const QString &path, const std::optional<controls::ControlError> &error)
{
    // This default applies when there is no error object, as after a failed Create or an empty
    // load without an error.
    QString reason = QStringLiteral("It holds no images that can be read.");
    if (error) {
        // Known numbers get plain wording; any other keeps the control's own description.
        switch (error->number) {
        case 53:
            reason = QStringLiteral("The file does not exist.");
            break;
        case 75:
            reason =
                QStringLiteral("The file cannot be read: check that it is a file and that you may read it.");
            break;
        case 9:
            reason = QStringLiteral("It is not an image list file, or it holds no images.");
            break;
        case 7:
            reason = QStringLiteral("The file is too large for an image list: an image list file holds at "
                                    "most %1 MB.")
                         .arg(controls::ImageFileSizeLimit >> 20);
            break;
        default:
            reason = error->description;
        }
        reason = withNumber(reason, *error);
    }
    return QStringLiteral("\"%1\" could not be opened.\r\n\r\n%2").arg(nameOf(path), reason);
}

// Why a file cannot be written at `path`: a folder has the name, the file is read-only, or its
// folder takes no files.
QString accessFailure(const QFileInfo &target)
{
    // Checked in this order: the folder case first, then an existing read-only file, and otherwise
    // the folder is blamed.
    if (target.isDir())
        return QStringLiteral("That name belongs to a folder: choose another name for the file.");
    if (target.exists() && !target.isWritable())
        return QStringLiteral("The file is read-only: save the image list under another name, or allow "
                              "writing to the file first.");
    return QStringLiteral("The folder cannot be written to: check that it exists and that you may write "
                          "there.");
}

QString saveFailure(const QString &path, const std::optional<controls::ControlError> &error, bool existed)
{
    QString reason = QStringLiteral("The image list could not be written.");
    if (error) {
        switch (error->number) {
        case 9:
            reason =
                QStringLiteral("An image list with no images cannot be saved. Add at least one image first.");
            break;
        case 75:
            reason = accessFailure(QFileInfo(path));
            break;
        case 61:
            reason = QStringLiteral("The file could not be written completely; the disk may be full.");
            break;
        default:
            reason = error->description;
        }
        reason = withNumber(reason, *error);
    }
    QString text = QStringLiteral("\"%1\" could not be saved.\r\n\r\n%2").arg(nameOf(path), reason);
    // `existed` was captured before the write, so the note appears only when there was a file to
    // leave untouched.
    if (existed)
        text += QStringLiteral("\r\n\r\nThe file was left as it was.");
    return text;
}

QString iconCount(qint64 n)
{
    // The singular form is used only for exactly 1.
    return n == 1 ? QStringLiteral("1 icon") : QStringLiteral("%1 icons").arg(n);
}

} // namespace

std::optional<QSize> firstIconSize(QByteArrayView contents)
{
    // Data that is not an image list gives no size.
    const std::optional<controls::ImageListFile> file = controls::parseImageListFile(contents);
    if (!file)
        return std::nullopt;
    // Records that failed to decode are skipped; the first one that decoded sets the size.
    for (const std::optional<QImage> &record : controls::readIconRecords(file->stream, file->version))
        if (record)
            return record->size();
    return std::nullopt;
}

ImageListDocument::ImageListDocument(QObject *parent) : QObject(parent)
{
    // Starting with an empty list means m_list is set from construction on.
    startNew();
}

ImageListDocument::~ImageListDocument() = default;

bool ImageListDocument::hasUnsavedChanges() const
{
    // Each call serialises the whole list again.
    return savedForm(*m_list) != m_saved;
}

QString ImageListDocument::displayName() const
{
    return m_path.isEmpty() ? QStringLiteral("(new image list)") : nameOf(m_path);
}

std::optional<QString> ImageListDocument::open(const QString &path)
{
    // The new list is built aside, so a failed open leaves the current document as it was.
    auto list = std::make_unique<controls::rkonImageList>();
    // A failed or over-limit peek only skips the sizing; the load below reports the problem.
    if (const platform::PlainFileRead peek = platform::readPlainFile(path, controls::ImageFileSizeLimit);
        peek.status == platform::PlainFileStatus::Ok) {
        if (const std::optional<QSize> size = firstIconSize(peek.bytes)) {
            // The size from the file is set before Create is called.
            list->IconSizeX(size->width());
            list->IconSizeY(size->height());
        }
    }
    if (!list->Create())
        return openFailure(path, std::nullopt);
    const controls::FileResult read = list->LoadFromFile(path);
    // A load that succeeds but yields no images is refused too, by the same path as a failed load.
    if (!read.ok || list->ImageCount() == 0)
        return openFailure(path, read.error);
    // The unread count feeds unreadNotice and replaceQuestion.
    const qint64 unread = read.unreadIcons;
    adopt(std::move(list), path, unread);
    return std::nullopt;
}

std::optional<QString> ImageListDocument::unreadNotice() const
{
    if (m_unread <= 0)
        return std::nullopt;
    return QStringLiteral("%1 of \"%2\" could not be read: the file breaks off or is damaged.\r\n\r\n"
                          "The list shows the %3 that could be read.")
        .arg(iconCount(m_unread), displayName(), iconCount(m_list->ImageCount()));
}

std::optional<QString> ImageListDocument::replaceQuestion(const QString &path) const
{
    // The question is asked only when saving over the very file that had unread icons; absolute
    // paths make "a.il" and "/dir/a.il" match.
    if (m_unread <= 0 || QFileInfo(path).absoluteFilePath() != QFileInfo(m_path).absoluteFilePath())
        return std::nullopt;
    return QStringLiteral("\"%1\" holds %2 that could not be read. Saving replaces the file with the %3 "
                          "of the list, and what could not be read is lost.\r\n\r\n"
                          "Do you want to replace the file?")
        .arg(displayName(), iconCount(m_unread), iconCount(m_list->ImageCount()));
}

std::optional<QString> ImageListDocument::openOrStart(const QString &path)
{
    // A path that is not there starts a new list bound to it, so the first save writes there.
    if (QFileInfo::exists(path)) {
        if (std::optional<QString> failure = open(path))
            return failure;
        // Even a successful open may return a notice about unread icons.
        return unreadNotice();
    }
    startNew(path);
    return std::nullopt;
}

void ImageListDocument::startNew(const QString &path)
{
    auto list = std::make_unique<controls::rkonImageList>();
    list->Create();
    adopt(std::move(list), path);
}

std::optional<QString> ImageListDocument::saveAs(const QString &path)
{
    // Captured before the write, which may create the file.
    const bool existed = QFileInfo(path).isFile();
    const controls::FileResult written = m_list->SaveToFile(path);
    if (!written.ok)
        return saveFailure(path, written.error, existed);
    // Path, snapshot and unread count change only after a successful write.
    m_path = path;
    m_saved = savedForm(*m_list);
    m_unread = 0; // the file holds the whole list now
    Q_EMIT changed();
    return std::nullopt;
}

void ImageListDocument::adopt(std::unique_ptr<controls::rkonImageList> list, const QString &path,
                              qint64 unread)
{
    // Replacing the pointer destroys the old list, and Qt drops its connections with it.
    m_list = std::move(list);
    m_path = path;
    m_unread = unread;
    // The snapshot is taken from the installed list, so a freshly adopted document reports no
    // unsaved changes.
    m_saved = savedForm(*m_list);
    connect(m_list.get(), &controls::rkonImageList::contentsChanged, this, &ImageListDocument::changed);
    // listReplaced marks a new list object, unlike changed, which also follows ordinary edits.
    Q_EMIT listReplaced();
    Q_EMIT changed();
}

} // namespace imagelisteditor
