#pragma once
// The image list the editor has open: the list, the file it was opened from or last saved to
// (none for a new list), and whether what it would save differs from that file. Opening and saving go through
// the list's own LoadFromFile and SaveToFile; a failure leaves both the open list and the file as they were
// and comes back as a message for the user.
#include "controls/imagelist/rkonimagelist.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

namespace imagelisteditor
{

class ImageListDocument : public QObject
{
    Q_OBJECT
public:
    // A new, empty list of 16 x 16 icons.
    explicit ImageListDocument(QObject *parent = nullptr);
    ~ImageListDocument() override;

    controls::rkonImageList &list() const { return *m_list; }
    // The list's file; empty for a list never saved.
    const QString &path() const { return m_path; }
    // A change that closing would lose: saving would write other images or keys than the file
    // holds (a new list counts as an empty file; the size and depth are not kept in the file).
    bool hasUnsavedChanges() const;
    // The file's name without its folder, or "(new image list)".
    QString displayName() const;

    // Opens the file in place of the open list, at the size of the file's first icon (the file
    // does not store the list's size). On failure the open list stays and the result is the message.
    std::optional<QString> open(const QString &path);
    // What the editor starts with when given a file name: the file, or, when no file has that name,
    // a new list to be saved under it. The result is what the user is to be told: why the file
    // could not be opened, or how many of its icons could not be read.
    std::optional<QString> openOrStart(const QString &path);
    // A new, empty 16 x 16 list; `path` is where it will be saved (empty: asked at the first save).
    void startNew(const QString &path = QString());
    // Saves the list to `path`, which becomes its file. On failure the file is left as it was and
    // the result is the message.
    std::optional<QString> saveAs(const QString &path);

    // Icons of the open file that could not be read (it breaks off or a record is damaged); none
    // once the list was saved, or for a new list.
    qint64 unreadIcons() const { return m_unread; }
    // What the user is told after opening such a file.
    std::optional<QString> unreadNotice() const;
    // The question before a save to `path` replaces such a file with the icons that could be read.
    std::optional<QString> replaceQuestion(const QString &path) const;

Q_SIGNALS:
    // The open list is another object now: pages must take it again.
    void listReplaced();
    // The list's contents or its file changed.
    void changed();

private:
    void adopt(std::unique_ptr<controls::rkonImageList> list, const QString &path, qint64 unread = 0);

    std::unique_ptr<controls::rkonImageList> m_list;
    QString m_path;
    // What the list saved as, or was read as, last; empty for a new list.
    QByteArray m_saved;
    qint64 m_unread = 0;
};

// The size of the first icon that a list file's stream holds, when any can be read.
std::optional<QSize> firstIconSize(QByteArrayView contents);

} // namespace imagelisteditor
