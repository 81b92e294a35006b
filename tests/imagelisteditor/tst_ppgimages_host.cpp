// The images page in the editor's dialog: a typed key enables Apply and is committed by it; a
// refused key keeps the dialog open on the page.
#include "controls/imagelist/iconfixture.h"
#include "editorrig.h"
#include "imagelisteditor/imagelistdocument.h"
#include "imagelisteditor/ppgimages.h"
#include "imagelisteditor/propertydialog.h"
#include "support/fakes.h"
#include "support/testregistry.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace imagelisteditor;

namespace
{

// Builds a shown property dialog over a document of three 16-by-16 test pictures keyed A, B and C,
// with the images page as its only page and scripted message and file dialogs.
struct HostRig {
    HostRig()
    {
        // Picture i gets seed i + 1, so seeds 1, 2 and 3 pair with keys A, B and C; the first
        // image starts selected, as "1 of 3" checks.
        for (int i = 0; i < 3; ++i)
            document.list().AddFromHandle(imagelisttest::testPicture(16, 16, i + 1), controls::ImageIcon,
                                          QStringList{"A", "B", "C"}[i]);
        // The page is made with new and handed to the dialog in its page list; the unique_ptr
        // holds only the dialog.
        page = new ppgImages(dialogs);
        dialog =
            std::make_unique<PropertyDialog>(dialogs, document, QList<PropertyPage *>{page}, files.runner());
        dialog->show();
    }
    // Finds a dialog button by object name and returns null when no child has that name.
    QPushButton *button(const char *name) { return dialog->findChild<QPushButton *>(QLatin1String(name)); }

    // Members are destroyed in reverse order of declaration, so the dialog goes before the page,
    // document and scripted dialogs it was given.
    tmtest::ScriptedDialogs dialogs;
    editortest::ScriptedFiles files;
    ImageListDocument document;
    ppgImages *page = nullptr;
    std::unique_ptr<PropertyDialog> dialog;
};

} // namespace

class ImagesHostTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void applyCommitsTheTypedKey()
    {
        HostRig rig;
        QCOMPARE(rig.page->txtIndex->text(), QStringLiteral("1 of 3"));
        QVERIFY(!rig.button("cmdApply")->isEnabled());
        // keyClicks types as a user would, so the page counts it as an edit and appends Z to the
        // shown key A.
        QTest::keyClicks(rig.page->txtKey, "Z");
        QVERIFY(rig.button("cmdApply")->isEnabled());
        rig.button("cmdApply")->click();
        QCOMPARE(editortest::keysOf(rig.document.list()), QStringList({"AZ", "B", "C"}));
        QVERIFY(!rig.button("cmdApply")->isEnabled());
        QCOMPARE(rig.dialogs.shown.size(), 0);
    }

    void refusedKeyKeepsTheDialogOpen()
    {
        HostRig rig;
        rig.dialogs.answers << app::MsgResult::Ok;
        // B belongs to the second image, so the edit is refused; the one scripted Ok answers the
        // report.
        rig.page->txtKey->setText("B");
        rig.button("cmdOK")->click();
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.dialogs.unscripted, 0);
        QCOMPARE(rig.dialogs.shown[0].icon, app::MsgIcon::Information);
        QVERIFY(rig.dialog->isVisible());
        QVERIFY(rig.button("cmdApply")->isEnabled());
        QCOMPARE(rig.page->txtKey->text(), QStringLiteral("A"));
        QCOMPARE(editortest::keysOf(rig.document.list()), QStringList({"A", "B", "C"}));
    }

    // Save takes a key still being typed along; a refused one stops the save.
    void saveTakesTheTypedKeyAlong_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Save") << "cmdSave";
        QTest::newRow("Save As") << "cmdSaveAs";
    }
    void saveTakesTheTypedKeyAlong()
    {
        QFETCH(QString, button);
        HostRig rig;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("menu.til"));
        // First round: the refused key stops the save before any file dialog opens or any file is
        // written.
        rig.dialogs.answers << app::MsgResult::Ok;
        rig.page->txtKey->setText("B");
        rig.button(qPrintable(button))->click();
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QVERIFY(rig.files.opened.isEmpty());
        QVERIFY(!QFile::exists(path));

        // Second round: the file dialog returns path, and Z typed after the refusal lands on the
        // restored key A.
        rig.files.answers << QStringList{path};
        QTest::keyClicks(rig.page->txtKey, "Z");
        rig.button(qPrintable(button))->click();
        QVERIFY(!rig.document.hasUnsavedChanges());
        QVERIFY(!rig.button("cmdApply")->isEnabled());
        ImageListDocument saved;
        // Reopening the written file in a fresh document checks what was saved; the test takes a
        // false result from open as success.
        QVERIFY(!saved.open(path));
        QCOMPARE(editortest::keysOf(saved.list()), QStringList({"AZ", "B", "C"}));
    }
};

TALLYMOOR_TEST(ImagesHostTest)
#include "tst_ppgimages_host.moc"
