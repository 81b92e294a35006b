// The editor's dialog: the events it raises on its pages, Apply, OK and Cancel, opening and
// saving the list's file, and the program's own icon stores.
#include "editorrig.h"
#include "imagelisteditor/imagelistdocument.h"
#include "imagelisteditor/ppgcontrol.h"
#include "imagelisteditor/propertydialog.h"
#include "support/fakes.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>

using namespace imagelisteditor;
using app::MsgResult;

namespace
{

// A page that records the events it gets and can refuse its apply.
class RecordingPage final : public PropertyPage
{
public:
    // The caption becomes the page's tab text, which pagesGetTheirEventsAsTheyAreShown checks as
    // "Properties" and "Images".
    RecordingPage(app::Dialogs &dialogs, QString caption)
        : PropertyPage(dialogs), m_caption(std::move(caption))
    {
    }
    QString caption() const override { return m_caption; }
    void PropertyPage_Initialize() override { events << QStringLiteral("Initialize"); }
    // Besides recording the event, keeps the first selected control so a test can check which list
    // the page was shown with; a page that was never made current keeps null here.
    void PropertyPage_SelectionChanged() override
    {
        events << QStringLiteral("SelectionChanged");
        shownList = SelectedControls(0);
    }
    // With refuse set, refuseApply makes the dialog keep the page's changed mark, and OK then
    // leaves the dialog open on that page.
    void PropertyPage_ApplyChanges() override
    {
        events << QStringLiteral("ApplyChanges");
        if (refuse)
            refuseApply();
    }

    // Event names in the order the dialog raised them; every call appends, even a repeat, so tests
    // can compare whole sequences and counts.
    QStringList events;
    // Not owned: it points at the document's list and is compared by address with document.list().
    controls::rkonImageList *shownList = nullptr;
    // Read on every apply, so a test can turn refusal on and off again between clicks.
    bool refuse = false;

private:
    QString m_caption;
};

// An unreadable or absent file gives an empty array, so a target that does not exist compares
// equal before and after a failed save.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The temporary directory, scripted dialogs, files and document are declared before the dialog
// that uses them, and members are destroyed in reverse order, so the dialog goes first.
struct DialogRig {
    // `pages` RecordingPages captioned "Properties", "Images", ..., or the real control page first.
    explicit DialogRig(bool controlPage = false)
    {
        // Only first and second keep pointers to the pages; with the real control page first,
        // first stays null and tests built with DialogRig(true) use only second.
        QList<PropertyPage *> pages;
        if (controlPage)
            pages << new ppgControl(dialogs, platform::Locale::fromName(QStringLiteral("en_US")));
        else
            pages << (first = new RecordingPage(dialogs, QStringLiteral("Properties")));
        pages << (second = new RecordingPage(dialogs, QStringLiteral("Images")));
        // files.runner() stands in for the file dialogs: each request is recorded in files.opened
        // and answered from files.answers.
        dialog = std::make_unique<PropertyDialog>(dialogs, document, pages, files.runner());
        // By the end of the constructor the first page has already had Initialize and
        // SelectionChanged, which the first test relies on.
        dialog->show();
    }
    // findChild gives null when no button has that name, so a misspelt name fails at the click.
    QPushButton *button(const char *name) { return dialog->findChild<QPushButton *>(QLatin1String(name)); }
    QTabWidget *tabs() { return dialog->findChild<QTabWidget *>(QStringLiteral("tabPages")); }
    // Paths point into the rig's temporary directory, which is removed along with the rig.
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    // Each message box the dialog raises is recorded in shown; tests queue the replies in answers
    // before the action that asks.
    tmtest::ScriptedDialogs dialogs;
    editortest::ScriptedFiles files;
    // Default-constructed, the document has no path, so OK must ask for a name before it can save,
    // as aNewListAsksForItsName shows.
    ImageListDocument document;
    RecordingPage *first = nullptr;
    RecordingPage *second = nullptr;
    std::unique_ptr<PropertyDialog> dialog;
};

} // namespace

class PropertyDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagesGetTheirEventsAsTheyAreShown()
    {
        DialogRig rig;
        QCOMPARE(rig.dialog->windowTitle(), QStringLiteral("Tallymoor Image List"));
        QCOMPARE(rig.tabs()->tabText(0), QStringLiteral("Properties"));
        QCOMPARE(rig.tabs()->tabText(1), QStringLiteral("Images"));
        QCOMPARE(rig.first->events, QStringList({"Initialize", "SelectionChanged"}));
        QCOMPARE(rig.second->events, QStringList({"Initialize"}));
        QCOMPARE(rig.first->shownList, &rig.document.list());

        // Making the second tab current raises SelectionChanged for that page only, and it then
        // reports the document's list as its selection.
        rig.tabs()->setCurrentIndex(1);
        QCOMPARE(rig.second->events, QStringList({"Initialize", "SelectionChanged"}));
        QCOMPARE(rig.second->SelectedControls(0), &rig.document.list());

        // A page with changes not yet applied keeps them when it is shown again.
        QVERIFY(!rig.button("cmdApply")->isEnabled());
        // Marking a page changed is what enables Apply; switching away and back then raises no
        // second SelectionChanged, since the count stays at 1.
        rig.second->setChanged(true);
        QVERIFY(rig.button("cmdApply")->isEnabled());
        rig.tabs()->setCurrentIndex(0);
        rig.tabs()->setCurrentIndex(1);
        QCOMPARE(rig.second->events.count(QStringLiteral("SelectionChanged")), 1);

        // Apply reaches only the changed page: first gets no ApplyChanges, the mark is cleared,
        // Apply turns grey again and the dialog stays open.
        rig.button("cmdApply")->click();
        // Applied, then shown again as the list now is.
        QCOMPARE(rig.second->events.mid(rig.second->events.size() - 2),
                 QStringList({"ApplyChanges", "SelectionChanged"}));
        QCOMPARE(rig.first->events.count(QStringLiteral("ApplyChanges")), 0);
        QVERIFY(!rig.second->Changed());
        QVERIFY(!rig.button("cmdApply")->isEnabled());
        QVERIFY(rig.dialog->isVisible());
    }

    void aRefusedApplyKeepsTheMarkAndOkStaysOpen()
    {
        DialogRig rig;
        // A refused apply keeps the page marked and Apply enabled, and OK leaves the dialog open
        // with the refusing page, tab 1, made current.
        rig.second->refuse = true;
        rig.second->setChanged(true);
        rig.button("cmdOK")->click();
        QVERIFY(rig.dialog->isVisible());
        QVERIFY(rig.second->Changed());
        QCOMPARE(rig.tabs()->currentIndex(), 1);
        QVERIFY(rig.button("cmdApply")->isEnabled());

        // Once the page accepts, the second OK applies again, two ApplyChanges in all, and accepts
        // the dialog without any message box.
        rig.second->refuse = false;
        rig.button("cmdOK")->click();
        QVERIFY(!rig.dialog->isVisible());
        QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(rig.second->events.count(QStringLiteral("ApplyChanges")), 2);
        QVERIFY(rig.dialogs.shown.isEmpty());
    }

    void okAppliesAndSavesAnOpenedFileBackToIt()
    {
        // The real control page supplies the icon size fields; the file written here holds two
        // images, "a" and "b".
        DialogRig rig(true);
        const QString path = rig.path("menu.til");
        QVERIFY(editortest::writeListFile(path, {"a", "b"}));
        // Success reads as a false value; saveAs and openOrStart return std::optional<QString>,
        // which holds the failure text only when they fail.
        QVERIFY(!rig.document.open(path));
        QCOMPARE(rig.document.list().ImageCount(), 2);

        auto *width = rig.dialog->findChild<QLineEdit *>(QStringLiteral("txtIconSize_0"));
        width->setText(QStringLiteral("24"));
        auto *height = rig.dialog->findChild<QLineEdit *>(QStringLiteral("txtIconSize_1"));
        height->setText(QStringLiteral("24"));
        // A Yes is queued for any question OK raises; no file dialog may open, because the
        // document already has the path it was opened from.
        rig.dialogs.answers = {MsgResult::Yes};
        rig.button("cmdOK")->click();
        QVERIFY(!rig.dialog->isVisible());
        QVERIFY(rig.files.opened.isEmpty());

        // A separate document reads the file back, showing that the new size of 24 and both keys
        // reached the disk and not only the list in memory.
        ImageListDocument reopened;
        QVERIFY(!reopened.open(path));
        QCOMPARE(reopened.list().IconSizeX(), 24);
        QCOMPARE(editortest::keysOf(reopened.list()), QStringList({"a", "b"}));
    }

    void aNewListAsksForItsName()
    {
        DialogRig rig;
        // Adding a picture to the unnamed list gives it unsaved changes, so OK has to save and
        // must first ask for a name.
        editortest::addPictures(rig.document.list(), {"x"});
        QVERIFY(rig.document.hasUnsavedChanges());

        // Cancelling the name keeps the dialog open.
        rig.button("cmdOK")->click();
        QVERIFY(rig.dialog->isVisible());
        // With files.answers empty the Save As request yields no name, so nothing is saved; the
        // recorded setup is a save dialog that confirms overwriting and adds the "til" suffix.
        QCOMPARE(rig.files.opened.size(), 1);
        const app::FileDialogSetup asked = rig.files.opened[0];
        QVERIFY(!asked.open);
        QVERIFY(asked.confirmOverwrite);
        QCOMPARE(asked.title, QStringLiteral("Save Image List As"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("til"));

        const QString path = rig.path("new.til");
        // Given a path, the second OK saves there, closes the dialog, and the document takes that
        // path as its own.
        rig.files.answers = {QStringList{path}};
        rig.button("cmdOK")->click();
        QVERIFY(!rig.dialog->isVisible());
        QCOMPARE(rig.document.path(), path);
        ImageListDocument reopened;
        QVERIFY(!reopened.open(path));
        QCOMPARE(editortest::keysOf(reopened.list()), QStringList({"x"}));
    }

    void savingAListWithNoImagesFailsAndLeavesTheFile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("OK") << "cmdOK";
        QTest::newRow("Save") << "cmdSave";
    }
    void savingAListWithNoImagesFailsAndLeavesTheFile()
    {
        QFETCH(QString, button);
        DialogRig rig;
        const QString path = rig.path("menu.til");
        QVERIFY(editortest::writeListFile(path, {"a", "b"}));
        const QByteArray before = contentsOf(path);
        QVERIFY(!rig.document.open(path));
        // Clearing the opened list leaves it with no images and with unsaved changes, a state both
        // OK and Save must refuse to write.
        rig.document.list().Clear();

        rig.button(button.toLatin1().constData())->click();
        // The refusal shows one message box with the program's title, and the bytes on disk still
        // match those read before the attempt.
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.dialogs.shown[0].text,
                 QStringLiteral(
                     "\"menu.til\" could not be saved.\r\n\r\nAn image list with no images cannot be "
                     "saved. Add at least one image first. (error 9)\r\n\r\nThe file was left as it was."));
        QCOMPARE(rig.dialogs.shown[0].title, QStringLiteral("Tallymoor Image List"));
        QCOMPARE(contentsOf(path), before);
        // After the failed save the dialog stays open and the document still counts as unsaved, so
        // nothing is lost.
        QVERIFY(rig.dialog->isVisible());
        QVERIFY(rig.document.hasUnsavedChanges());
    }

    // A file that cannot be written says why, and neither the file nor the list's own file changes.
    void aSaveThatMayNotWriteSaysWhy_data()
    {
        // Each row names a target in the test's own directory and the reason that follows the
        // "could not be saved" line; only the read-only file's reason ends with the note that the
        // file was left as it was.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder's name")
            << "folder.til"
            << "That name belongs to a folder: choose another name for the file. (error 75)";
        QTest::newRow("read-only file") << "readonly.til"
                                        << "The file is read-only: save the image list under another name, "
                                           "or allow writing to the file first. (error 75)\r\n\r\nThe file "
                                           "was left as it was.";
        QTest::newRow("read-only folder") << "closed/new.til"
                                          << "The folder cannot be written to: check that it exists and that "
                                             "you may write there. (error 75)";
    }
    void aSaveThatMayNotWriteSaysWhy()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString own = dir.filePath(QStringLiteral("menu.til"));
        QVERIFY(editortest::writeListFile(own, {"a"}));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.til")));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("closed")));
        // The folder "closed" is left readable and searchable but not writable for its owner, and
        // the file "readonly.til" is left readable only.
        QFile::setPermissions(dir.filePath(QStringLiteral("closed")), QFile::ReadOwner | QFile::ExeOwner);
        const QString readOnly = dir.filePath(QStringLiteral("readonly.til"));
        QVERIFY(editortest::writeListFile(readOnly, {"r", "o"}));
        QFile::setPermissions(readOnly, QFile::ReadOwner);
        const QString path = dir.filePath(target);
        const QFileInfo info(path);
        // A save could succeed when the parent folder is writable, the target is not a folder, and
        // the target is absent or writable; then the test is skipped. For the "a folder's name"
        // row the target is a folder, so that row never skips.
        if (QFileInfo(info.absolutePath()).isWritable() && !info.isDir() &&
            (!info.exists() || info.isWritable()))
            QSKIP("the permissions do not bind this user");
        const QByteArray before = contentsOf(path);

        ImageListDocument document;
        QVERIFY(!document.open(own));
        // Setting item 1's key gives the document unsaved changes, which must survive the failed
        // saveAs.
        document.list().ItemKey(1, QStringLiteral("b"));
        const std::optional<QString> failure = document.saveAs(path);
        QVERIFY(failure);
        // The failure text joins the target's bare file name with the row's reason; afterwards the
        // document keeps its own path and its unsaved mark.
        QCOMPARE(
            *failure,
            QStringLiteral("\"%1\" could not be saved.\r\n\r\n%2").arg(QFileInfo(path).fileName(), reason));
        QCOMPARE(contentsOf(path), before);
        QCOMPARE(document.path(), own);
        QVERIFY(document.hasUnsavedChanges());
        QFile::setPermissions(dir.filePath(QStringLiteral("closed")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void cancelAsksBeforeChangesAreLost_data()
    {
        QTest::addColumn<MsgResult>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("saved");
        // saved is the number of images the file holds afterwards: 1 when Yes writes the list with
        // one image removed, 2 when the file keeps both.
        QTest::newRow("Yes saves and closes") << MsgResult::Yes << true << 1;
        QTest::newRow("No closes, file untouched") << MsgResult::No << true << 2;
        QTest::newRow("Cancel stays") << MsgResult::Cancel << false << 2;
    }
    void cancelAsksBeforeChangesAreLost()
    {
        QFETCH(MsgResult, answer);
        QFETCH(bool, closed);
        QFETCH(int, saved);
        DialogRig rig;
        const QString path = rig.path("menu.til");
        QVERIFY(editortest::writeListFile(path, {"a", "b"}));
        QVERIFY(!rig.document.open(path));

        // Nothing changed: Cancel closes without a question.
        rig.button("cmdCancel")->click();
        QVERIFY(!rig.dialog->isVisible());
        QVERIFY(rig.dialogs.shown.isEmpty());

        // Shown again with one image removed, the dialog now has unsaved changes to ask about.
        rig.dialog->show();
        rig.document.list().RemoveImage(1);
        rig.dialogs.answers = {answer};
        // Closing the window asks once, with Yes, No and Cancel; the queued answer decides whether
        // the dialog closes and whether the file is written.
        rig.dialog->close();
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.dialogs.shown[0].text,
                 QStringLiteral("Do you want to save the changes to \"menu.til\"?"));
        QCOMPARE(rig.dialogs.shown[0].buttons, app::MsgButtons::YesNoCancel);
        QCOMPARE(rig.dialog->isVisible(), !closed);
        // Reading the file back in a fresh document shows what actually reached the disk.
        ImageListDocument reopened;
        QVERIFY(!reopened.open(path));
        QCOMPARE(int(reopened.list().ImageCount()), saved);
    }

    void openReplacesTheListForEveryPage()
    {
        DialogRig rig(true);
        const QString path = rig.path("big.til");
        // The list is written with 32, which the reopened list reports as IconSizeX; the second
        // page is made current and marked changed so the test can see a successful open clear that
        // mark.
        QVERIFY(editortest::writeListFile(path, {"a", "b", "c"}, 32));
        rig.tabs()->setCurrentIndex(1);
        rig.second->setChanged(true);
        const QString notAList = rig.path("notes.til");
        QFile text(notAList);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just some words\n");
        text.close();

        // The answers are used in order: the first openFile gets the text file, the second gets
        // the real list.
        rig.files.answers = {QStringList{notAList}, QStringList{path}};
        // A file that is not a list fails with one message, and the document is left with no path.
        QVERIFY(!rig.dialog->openFile());
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QVERIFY(rig.dialogs.shown[0].text.startsWith(QStringLiteral("\"notes.til\" could not be opened.")));
        QCOMPARE(rig.document.path(), QString());

        // The successful open replaces the list for every page: the second page is shown the new
        // list and loses its mark, and the control page's width field reads 32 once it is current
        // again.
        QVERIFY(rig.dialog->openFile());
        QVERIFY(rig.files.opened[1].open);
        QCOMPARE(rig.files.opened[1].title, QStringLiteral("Open Image List"));
        QCOMPARE(rig.document.list().ImageCount(), 3);
        QCOMPARE(rig.document.list().IconSizeX(), 32);
        QCOMPARE(rig.second->SelectedControls(0), &rig.document.list());
        QVERIFY(!rig.second->Changed());
        QCOMPARE(rig.second->shownList, &rig.document.list());
        rig.tabs()->setCurrentIndex(0);
        QCOMPARE(rig.dialog->findChild<QLineEdit *>(QStringLiteral("txtIconSize_0"))->text(),
                 QStringLiteral("32"));
    }

    void theDesignBoxShowsTheImageCount()
    {
        DialogRig rig;
        auto *box = rig.dialog->findChild<QLabel *>(QStringLiteral("designBox"));
        editortest::addPictures(rig.document.list(), {"a", "b", "c"});
        // The design box is 36 by 36 and shows the list's own painting; converting both images to
        // RGB32 means only the pixels are compared, not the two formats.
        QCOMPARE(box->size(), QSize(36, 36));
        QCOMPARE(box->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 rig.document.list().UserControl_Paint().convertToFormat(QImage::Format_RGB32));
    }

    // A long file name is shortened in the middle; the window keeps its size, the unsaved mark shows.
    void aLongFileNameKeepsTheWindowsSize()
    {
        DialogRig rig;
        const QString shortName = rig.path("menu.til");
        // A name of 200 'n' characters plus "x.til" cannot fit the label, so it must be elided in
        // the middle with an ellipsis, U+2026, keeping its start and its "nx.til" ending.
        const QString longName = rig.dir.filePath(QString(200, u'n') + QStringLiteral("x.til"));
        QVERIFY(editortest::writeListFile(shortName, {"a"}));
        QVERIFY(editortest::writeListFile(longName, {"a"}));
        QVERIFY(!rig.document.open(shortName));
        auto *label = rig.dialog->findChild<QLabel *>(QStringLiteral("lblFileName"));
        QCOMPARE(label->text(), QStringLiteral("menu.til"));
        // The width hint taken with the short name is the reference that neither the long name nor
        // the unsaved mark may change.
        const int width = rig.dialog->sizeHint().width();

        QVERIFY(!rig.document.open(longName));
        QCOMPARE(rig.dialog->sizeHint().width(), width);
        QVERIFY(label->text().startsWith(QStringLiteral("nnn")));
        QVERIFY(label->text().contains(QChar(0x2026)));
        QVERIFY(label->text().endsWith(QStringLiteral("nx.til")));
        // The elided text fits the label's width yet keeps more than 30 characters, so it is not
        // cut down to a stub.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QVERIFY(label->text().size() > 30);
        // Changing a key marks the document unsaved, which puts " *" after the name; the full path
        // stays in the tool tip.
        rig.document.list().ItemKey(1, QStringLiteral("b"));
        QVERIFY(label->text().endsWith(QStringLiteral("nx.til *")));
        QCOMPARE(rig.dialog->sizeHint().width(), width);
        QCOMPARE(label->toolTip(), longName);
    }

    void startingWithAFileName()
    {
        QTemporaryDir dir;
        ImageListDocument document;
        const QString missing = dir.filePath(QStringLiteral("later.til"));
        // A path that does not exist yet starts an empty list that takes that path and counts as
        // unchanged.
        QVERIFY(!document.openOrStart(missing));
        QCOMPARE(document.path(), missing);
        QCOMPARE(document.list().ImageCount(), 0);
        QVERIFY(!document.hasUnsavedChanges());

        const QString broken = dir.filePath(QStringLiteral("broken.til"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Four zero bytes are not a list: the open fails with the "not an image list file" text,
        // and the document keeps the path it had.
        file.write(QByteArray(4, '\0'));
        file.close();
        const std::optional<QString> failure = document.openOrStart(broken);
        QVERIFY(failure);
        QCOMPARE(*failure,
                 QStringLiteral("\"broken.til\" could not be opened.\r\n\r\nIt is not an image list "
                                "file, or it holds no images. (error 9)"));
        QCOMPARE(document.path(), missing);

        // A file over the bound is refused as too large, before anything is read from it.
        const QString huge = dir.filePath(QStringLiteral("huge.til"));
        QFile large(huge);
        QVERIFY(large.open(QIODevice::WriteOnly));
        // One byte past controls::ImageFileSizeLimit is enough for the file to be refused, and the
        // document's path stays as it was.
        QVERIFY(large.resize(controls::ImageFileSizeLimit + 1)); // sparse: no disk is taken
        large.close();
        QCOMPARE(document.openOrStart(huge),
                 QStringLiteral("\"huge.til\" could not be opened.\r\n\r\nThe file is too large for an image "
                                "list: an image list file holds at most 64 MB. (error 7)"));
        QCOMPARE(document.path(), missing);

        // A device is no file: refused before anything is read from it.
        QCOMPARE(document.openOrStart(QStringLiteral("/dev/null")),
                 QStringLiteral("\"null\" could not be opened.\r\n\r\nThe file cannot be read: check that "
                                "it is a file and that you may read it. (error 75)"));
        // The message uses the device's bare name, "null", and the earlier path again survives the
        // failure.
        QCOMPARE(document.path(), missing);
    }

    void theProgramsIconStoresOpen_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("images");
        // Each row names a store in TALLYMOOR_ICONSTORES and the number of images it holds; in
        // both stores image 1 is 16 by 16.
        QTest::newRow("calculator") << "calcula.til" << 44;
        QTest::newRow("tray") << "systray.til" << 9;
    }
    // Opened, a store counts as unchanged, and saved it gives its own bytes back, every time.
    void theProgramsIconStoresOpen()
    {
        QFETCH(QString, store);
        QFETCH(int, images);
        DialogRig rig;
        const QString copy = rig.path("copy.til");
        QVERIFY(QFile::copy(QStringLiteral(TALLYMOOR_ICONSTORES "/") + store, copy));
        const QByteArray original = contentsOf(copy);
        // Two rounds show the round trip can be repeated: each open gives the same count and no
        // unsaved mark, and each save writes back bytes equal to the first copy.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(!rig.document.open(copy));
            QCOMPARE(int(rig.document.list().ImageCount()), images);
            QCOMPARE(rig.document.list().image(1).size(), QSize(16, 16));
            QVERIFY(!rig.document.hasUnsavedChanges());
            QCOMPARE(rig.dialog->findChild<QLabel *>(QStringLiteral("lblFileName"))->text(),
                     QStringLiteral("copy.til"));
            QVERIFY(rig.dialog->save());
            QCOMPARE(contentsOf(copy), original);
        }
        // The saves leave nothing unsaved, so rejecting closes without any message box.
        rig.dialog->reject(); // Esc: nothing to ask
        QVERIFY(rig.dialogs.shown.isEmpty());
        QVERIFY(!rig.dialog->isVisible());
    }

    // A file that breaks off or holds a damaged record opens with what could be read and says
    // how much could not; saving over it asks first.
    void aDamagedFileSaysWhatIsMissingAndAsksBeforeItIsReplaced_data()
    {
        QTest::addColumn<int>("cutAt"); // bytes kept; 0 keeps the file whole
        QTest::addColumn<int>("spoiledRecord");
        QTest::addColumn<int>("read");
        QTest::addColumn<QString>("notice");
        // With record set to 1148, "cut in the third record" keeps 12 + 2 * 1148 + 500 = 2808
        // bytes, so two icons are read; the second row keeps 52 bytes, so none is read and the
        // open fails; the third keeps every byte but spoils record 1, so one is read.
        const qint64 record = 1148;
        QTest::newRow("cut in the third record")
            << int(12 + 2 * record + 500) << -1 << 2
            << QStringLiteral("1 icon of \"cut.til\" could not be read: the file breaks off or is damaged."
                              "\r\n\r\nThe list shows the 2 icons that could be read.");
        QTest::newRow("cut after the first record's headers") << int(12 + 40) << -1 << 0 << QString();
        QTest::newRow("second record spoiled")
            << 0 << 1 << 1
            << QStringLiteral("2 icons of \"cut.til\" could not be read: the file breaks off or is damaged."
                              "\r\n\r\nThe list shows the 1 icon that could be read.");
    }
    void aDamagedFileSaysWhatIsMissingAndAsksBeforeItIsReplaced()
    {
        QFETCH(int, cutAt);
        QFETCH(int, spoiledRecord);
        QFETCH(int, read);
        QFETCH(QString, notice);
        DialogRig rig;
        const QString path = rig.path("cut.til");
        QVERIFY(editortest::writeListFile(path, {"a", "b", "c"}));
        QByteArray bytes = contentsOf(path);
        if (cutAt > 0)
            bytes.truncate(cutAt);
        if (spoiledRecord >= 0) // its width: no length, so the walk stops there
            std::memset(bytes.data() + 12 + spoiledRecord * 1148 + 12 + 4, 0, 4);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();

        rig.files.answers = {QStringList{path}};
        // openFile succeeds only when at least one icon was read, and each case shows exactly one
        // message.
        QCOMPARE(rig.dialog->openFile(), read > 0);
        QCOMPARE(rig.dialogs.shown.size(), 1);
        if (read == 0) { // nothing to show: the open fails as before
            QVERIFY(rig.dialogs.shown[0].text.startsWith(QStringLiteral("\"cut.til\" could not be opened.")));
            return;
        }
        QCOMPARE(rig.dialogs.shown[0].text, notice);
        QCOMPARE(rig.dialogs.shown[0].buttons, app::MsgButtons::Ok);
        ImageListDocument started; // given on the command line
        // openOrStart gives back the same notice as the dialog's open, and the partial list the
        // dialog holds counts as unchanged.
        QCOMPARE(started.openOrStart(path), notice);
        QCOMPARE(int(rig.document.list().ImageCount()), read);
        QVERIFY(!rig.document.hasUnsavedChanges());

        // Saving over it asks; No leaves the file as it was.
        rig.dialogs.answers = {MsgResult::No};
        // Saving over the damaged file asks with Yes and No and default button 2; answering No
        // makes save return false and leaves the bytes as they were.
        QVERIFY(!rig.dialog->save());
        QCOMPARE(rig.dialogs.shown.size(), 2);
        QVERIFY(rig.dialogs.shown[1].text.startsWith(QStringLiteral("\"cut.til\" holds ")));
        QCOMPARE(rig.dialogs.shown[1].buttons, app::MsgButtons::YesNo);
        QCOMPARE(rig.dialogs.shown[1].defaultButton, 2);
        QCOMPARE(contentsOf(path), bytes);
        // Saved elsewhere, nothing is replaced: no question.
        rig.files.answers = {QStringList{rig.path("other.til")}};
        // Save As to another name replaces nothing, so it writes without asking and the damaged
        // file keeps its bytes.
        QVERIFY(rig.dialog->saveAs());
        QCOMPARE(rig.dialogs.shown.size(), 2);
        QCOMPARE(contentsOf(path), bytes);
        // Yes replaces it, and the file then holds all the list has: no more questions.
        QVERIFY(!rig.document.open(path));
        rig.dialogs.shown.clear();
        rig.dialogs.answers = {MsgResult::Yes};
        QVERIFY(rig.dialog->save());
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QVERIFY(rig.dialog->save());
        QCOMPARE(rig.dialogs.shown.size(), 1);
        // A fresh document reads back exactly the number of icons that were read from the damaged
        // file.
        ImageListDocument reopened;
        QVERIFY(!reopened.open(path));
        QCOMPARE(int(reopened.list().ImageCount()), read);
    }
};

TALLYMOOR_TEST(PropertyDialogTest)
#include "test_propertydialog.moc"
