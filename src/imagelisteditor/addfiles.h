#pragma once
// What one press of the images page's Add button works from, apart from its widgets: the dialog's
// filter, the files its answer names, and for each file the extension that decides how it is read
// and the key its images get.
#include <QImage>
#include <QString>
#include <QStringList>

namespace imagelisteditor
{

// The file dialog's filter text: labels and patterns separated by "|".
QString addDialogFilter();

// The full paths the file dialog's answer names, in its order: one full path, or the folder followed
// by each file's name, all separated by NUL characters.
QStringList filesOfAnswer(const QString &answer);

// The text after the last "." of the file's name, in capitals; empty when the name has no ".".
QString fileExtension(const QString &path);
// The file's name without its folder and extension, in capitals.
QString keyOfFile(const QString &path);

// Reads a picture file of any other kind (GIF, JPEG, PNG, ...); a null image when it is none.
QImage loadPicture(const QString &path);

} // namespace imagelisteditor
