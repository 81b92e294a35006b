#pragma once
// What the editor's dialog and page tests share: lists of plain coloured pictures, and a file
// dialog that answers from a script and records how it was opened.
#include "app/commondialog.h"
#include "controls/imagelist/rkonimagelist.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QStringList>
#include <optional>

namespace editortest
{

// A picture of one colour per number: number n is (n * 40, 255 - n * 40, 128).
inline QImage picture(int number, int side = 16)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(number * 40 % 256, 255 - number * 40 % 256, 128));
    return image;
}

// Adds one picture per key, numbered from 1 on.
inline void addPictures(controls::rkonImageList &list, const QStringList &keys)
{
    for (qsizetype i = 0; i < keys.size(); ++i)
        list.AddFromHandle(picture(int(i) + 1, list.IconSizeX()), controls::ImageIcon, keys[i]);
}

inline QStringList keysOf(controls::rkonImageList &list)
{
    QStringList keys;
    for (qint32 n = 1; n <= list.ImageCount(); ++n)
        keys << list.ItemKey(n);
    return keys;
}

// Saves a list of `side` x `side` pictures with these keys to `path`.
inline bool writeListFile(const QString &path, const QStringList &keys, int side = 16)
{
    controls::rkonImageList list;
    list.IconSizeX(side);
    list.IconSizeY(side);
    list.Create();
    addPictures(list, keys);
    return list.SaveToFile(path).ok;
}

struct ScriptedFiles {
    QList<app::FileDialogSetup> opened;
    QList<std::optional<QStringList>> answers; // nothing: the user cancels

    app::FileDialogRunner runner()
    {
        return [this](const app::FileDialogSetup &setup, QWidget *) -> std::optional<QStringList> {
            opened.append(setup);
            return answers.isEmpty() ? std::nullopt : answers.takeFirst();
        };
    }
};

} // namespace editortest
