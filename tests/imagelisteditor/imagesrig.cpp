/*
 * Builds the images page on a list of test pictures, wired to scripted message boxes, file and
 * colour dialogs, with helpers that write fixture files, add through the Add button, click, grab
 * the page and list the enabled buttons. The constructor fills the list first, then makes the page
 * and installs the dialog runners, and only then selects, initialises and shows it, so the page
 * sees the full list and no real dialog can open. The destructor destroys the page before it
 * checks that every box shown was scripted.
 */
#include "imagesrig.h"

#include "controls/imagelist/iconfixture.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace imagelisttest
{

ImagesRig::ImagesRig(int count, const QStringList &keys)
{
    list.Create();
    for (int i = 0; i < count; ++i)
        list.AddFromHandle(testPicture(16, 16, i + 1), controls::ImageIcon, keys.value(i));
    page = std::make_unique<imagelisteditor::ppgImages>(dialogs);
    page->setFileDialogRunner(files.runner());
    // Each opening is recorded, and the answers are used in order; once they run out, the dialog
    // counts as cancelled.
    page->setColorDialogRunner([this](app::ColorDialogSetup &setup, QWidget *) {
        colourSetups << setup;
        return colourAnswers.isEmpty() ? std::nullopt : colourAnswers.takeFirst();
    });
    // The page must have its selected controls before Initialize and SelectionChanged read them.
    page->setSelectedControls({&list});
    page->PropertyPage_Initialize();
    page->PropertyPage_SelectionChanged();
    page->show();
}

ImagesRig::~ImagesRig()
{
    // The page goes first, so any box it shows while being destroyed is counted before the check.
    page.reset();
    // A box that the test did not script is a failure, whatever the test checked.
    if (dialogs.unscripted > 0 && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("%1 box(es) nobody scripted; last: %2")
                                    .arg(dialogs.unscripted)
                                    .arg(dialogs.shown.last().text)),
                     __FILE__, __LINE__);
}

QString ImagesRig::file(const QString &name, const QByteArray &contents)
{
    const QString path = folder.filePath(name);
    QFile out(path);
    // A write that fails only warns; the path is still returned, so the test fails later on what
    // it reads.
    if (!out.open(QIODevice::WriteOnly) || out.write(contents) != contents.size())
        qWarning("could not write %s", qPrintable(path));
    return path;
}

QString ImagesRig::file(const QString &name, const QImage &picture, const char *format)
{
    const QString path = folder.filePath(name);
    // A null `format` lets QImage::save pick the format from the file name's suffix.
    if (!picture.save(path, format))
        qWarning("could not write %s", qPrintable(path));
    return path;
}

void ImagesRig::add(const QStringList &paths)
{
    // The answer is queued before the click, so it is waiting when Add opens the file dialog.
    files.answers << paths;
    page->cmdAdd->click();
}

void ImagesRig::click(QPoint at, Qt::MouseButton button)
{
    // The point is in the page's own coordinates, with no keyboard modifiers.
    QTest::mouseClick(page.get(), button, {}, at);
}

QImage ImagesRig::shown() const
{
    // Converting to RGB32 lets pixel comparisons ignore whatever format grab returns.
    return page->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString ImagesRig::buttonStates() const
{
    QStringList on;
    // The names always come in this order, joined by single spaces: for example, with only Add and
    // Clear enabled the result is "Add Clear".
    const std::pair<QPushButton *, const char *> buttons[] = {
        {page->cmdBack, "Back"},     {page->cmdNext, "Next"},     {page->cmdMoveDown, "MoveDown"},
        {page->cmdMoveUp, "MoveUp"}, {page->cmdRemove, "Remove"}, {page->cmdAdd, "Add"},
        {page->cmdClear, "Clear"}};
    for (const auto &[button, name] : buttons)
        if (button->isEnabled())
            on << QLatin1String(name);
    return on.join(u' ');
}

} // namespace imagelisttest
