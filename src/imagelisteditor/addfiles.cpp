/*
 * Helpers for the images page's Add button that need no widgets. They build the filter text, turn
 * the dialog's answer into paths, derive the capitalised extension and key from a file name, and
 * read a picture with Qt's image reader.
 */
#include "imagelisteditor/addfiles.h"

#include <QImageReader>

namespace imagelisteditor
{

namespace
{

QString nameOf(const QString &path)
{
    // Only "/" counts as a separator; with none, lastIndexOf gives −1 and the whole path is the
    // name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

QString addDialogFilter()
{
    return QStringLiteral("ImageList Pictures (*.ICO;*.CUR;*.ANI;*.BMP;*.DIB;*.GIF)|"
                          "*.ICO;*.CUR;*.ANI;*.BMP;*.DIB;*.GIF|"
                          "Icon Files (*.ICO)|*.ICO|"
                          "Cursor Files (*.CUR;*.ANI)|*.CUR;*.ANI;|"
                          "Bitmap Files (*.BMP;*.DIB)|*.BMP;*.DIB|"
                          "GIF Files (*.GIF)|*.GIF|"
                          "All Files (*.*)|*.*");
}

QStringList filesOfAnswer(const QString &answer)
{
    // Without NUL the answer is one path; an empty answer gives no files.
    if (!answer.contains(QChar(0)))
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    const QStringList parts = answer.split(QChar(0));
    QString folder = parts.first();
    // A folder that already ends in "/", such as a root, is not given a second one.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    QStringList files;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!parts[i].isEmpty())
            files << folder + parts[i];
    return files;
}

QString fileExtension(const QString &path)
{
    const QString name = nameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // "a.tar.gz" gives "GZ", "name." gives "", and ".ico" gives "ICO".
    return dot < 0 ? QString() : name.mid(dot + 1).toUpper();
}

QString keyOfFile(const QString &path)
{
    const QString name = nameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot < 0 ? name : name.left(dot)).toUpper();
}

QImage loadPicture(const QString &path)
{
    QImageReader reader(path);
    // Turning auto-transform off keeps the image as stored, not rotated by orientation metadata.
    reader.setAutoTransform(false);
    return reader.read();
}

} // namespace imagelisteditor
