#pragma once
// The images page on a list of test pictures, with scripted boxes, file and colour dialogs, and a
// folder for the files the tests add.
#include "controls/imagelist/rkonimagelist.h"
#include "editorrig.h"
#include "imagelisteditor/ppgimages.h"
#include "support/fakes.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace imagelisttest
{

class ImagesRig
{
public:
    // A 16 x 16 list holding `count` test pictures (seeds 1, 2, ...) keyed with `keys`, shown on a
    // fresh page that has had its Initialize and SelectionChanged.
    explicit ImagesRig(int count = 0, const QStringList &keys = {});
    ~ImagesRig();

    tmtest::ScriptedDialogs dialogs;
    controls::rkonImageList list;
    std::unique_ptr<imagelisteditor::ppgImages> page;

    editortest::ScriptedFiles files;
    // The colour dialog's answers in order (nothing: cancelled) and what it was opened with.
    QList<std::optional<qint32>> colourAnswers;
    QList<app::ColorDialogSetup> colourSetups;

    QTemporaryDir folder;
    // Writes a file into the folder; its full path.
    QString file(const QString &name, const QByteArray &contents);
    QString file(const QString &name, const QImage &picture, const char *format);

    // Adds the files through the Add button, answering the dialog with them.
    void add(const QStringList &paths);
    // Clicks the page at a pixel point.
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    // The page as it shows.
    QImage shown() const;
    // What the page's buttons allow, as "Back Next MoveDown MoveUp Remove Add Clear" flags.
    QString buttonStates() const;
};

} // namespace imagelisttest
