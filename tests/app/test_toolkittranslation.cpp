/*
 * Checks that the Qt toolkit's own texts, such as message-box buttons and file-dialog labels,
 * follow the program's interface language. boxButtons shows a Yes/No/Cancel message through
 * WidgetDialogs, reads the button texts from a handler registered with tmtest::whenShown, rejects
 * the box, and returns the texts sorted. ToolkitTranslation::apply is called either directly or
 * through the catalogue's language listener. It returns false when it loads nothing, as with an
 * empty catalogue folder or with English.
 */
#include "app/messages.h"
#include "app/toolkittranslation.h"
#include "app/widgetdialogs.h"
#include "support/modal.h"
#include "support/testregistry.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// The buttons of a Yes/No/Cancel box of the program, as the user reads them.
QStringList boxButtons()
{
    QStringList texts;
    // Registered before message() because the box is modal: the handler reads the texts and
    // rejects the box, which lets message() return.
    tmtest::whenShown<QMessageBox>([&texts](QMessageBox *box) {
        for (QAbstractButton *b : box->buttons())
            texts << b->text();
        box->reject();
    });
    app::WidgetDialogs().message(QStringLiteral("?"), app::MsgButtons::YesNoCancel, app::MsgIcon::Question);
    // Sorting makes the comparison independent of button order on screen.
    texts.sort();
    return texts;
}
} // namespace

class TestToolkitTranslation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The toolkit's texts follow the interface language at each change, back to English too.
    void followsTheInterfaceLanguage()
    {
        app::MessageCatalogue catalogue;
        app::ToolkitTranslation toolkit;
        // Each setLanguage below reaches the toolkit through this listener.
        catalogue.setLanguageListener([&toolkit](int language) { toolkit.apply(language); });
        const QStringList english{QStringLiteral("&No"), QStringLiteral("&Yes"), QStringLiteral("Cancel")};
        QCOMPARE(boxButtons(), english);
        catalogue.setLanguage(app::Portuguese);
        QCOMPARE(boxButtons(),
                 QStringList({QStringLiteral("&Não"), QStringLiteral("&Sim"), QStringLiteral("Cancelar")}));
        catalogue.setLanguage(app::Spanish);
        QCOMPARE(boxButtons(),
                 QStringList({QStringLiteral("&No"), QStringLiteral("&Sí"), QStringLiteral("Cancelar")}));
        catalogue.setLanguage(app::English);
        QCOMPARE(boxButtons(), english);
    }

    // The file dialog and its question before a file is replaced come in the language too.
    void fileDialogTexts()
    {
        app::ToolkitTranslation toolkit;
        QVERIFY(toolkit.apply(app::Portuguese));
        QFileDialog dialog;
        // Without the native dialog Qt builds its own widgets, so the label named lookInLabel
        // exists to be found.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QCOMPARE(lookIn->text(), QStringLiteral("Procurar em:"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
                 QStringLiteral("%1 já existe.\nDeseja substituí-la?"));
    }

    // Without the translations installed the toolkit keeps its English texts.
    void missingCatalogueLeavesEnglish()
    {
        QTemporaryDir empty;
        // An empty folder holds no catalogue, so apply loads nothing; the default constructor
        // below uses the installed translations.
        app::ToolkitTranslation toolkit(empty.path());
        QVERIFY(!toolkit.apply(app::Portuguese));
        QCOMPARE(boxButtons(),
                 QStringList({QStringLiteral("&No"), QStringLiteral("&Yes"), QStringLiteral("Cancel")}));
        app::ToolkitTranslation installed;
        QVERIFY(installed.apply(app::Spanish));
        // English loads nothing and returns false, yet the boxes show English again, so the
        // Spanish translation has been removed.
        QVERIFY(!installed.apply(app::English));
        QCOMPARE(boxButtons(),
                 QStringList({QStringLiteral("&No"), QStringLiteral("&Yes"), QStringLiteral("Cancel")}));
    }
};

TALLYMOOR_TEST(TestToolkitTranslation)
#include "test_toolkittranslation.moc"
