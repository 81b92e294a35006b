// The promissory note opened from the real calculator window: the amount, its words and the due
// date reach the note's fields.
#include "documentrig.h"
#include "documents/frmpromissoria.h"
#include "documents/notefill.h"
#include "documents/wordlines.h"
#include "mainwindow/windowrig.h"
#include "support/printfakes.h"
#include "support/testregistry.h"
#include "tools/common/calculalink.h"
#include "tools/common/toolhost.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QtTest>

using documents::frmPromissoria;
using F = documents::frmPromissoria;

// Opens the note through the calculator's Ctrl+N. The note then reads the display and asks for the
// due date, and the test checks what lands in its fields.
class TestNoteHandOver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayAndDueDateFillTheNote();
};

void TestNoteHandOver::displayAndDueDateFillTheNote()
{
    // Portuguese locale, interface language and catalogue, so the amount and the dates are read
    // and written in Portuguese.
    mwtest::WindowRig rig(QStringLiteral("pt_BR"));
    rig.globals.UiLanguage = app::Portuguese;
    rig.catalogue.setLanguage(app::Portuguese);
    // One fake printer, "Laser", is listed and is the default. A recording printer stands behind
    // it, so nothing reaches a real device.
    tmtest::FakePrinterList printers({{QStringLiteral("Laser"), QString()}}, QStringLiteral("Laser"));
    tmtest::RecordingDocumentPrinter printer;
    documents::CurrentPrinter current(printers);
    platform::PrintJobs jobs;
    documents::DocumentPrinting printing{printers, printer, current, jobs};
    tools::CalculaLink link(rig.host);
    tools::ToolLauncher launcher;
    app::OwnedWindows windows;
    // The factory builds the note with the rig's shared objects. The launcher keeps the window in
    // windows.frmPromissoria, which the test later unloads and checks.
    launcher.install(mainwindow::Tool::Promissoria, windows.frmPromissoria, [&] {
        return new frmPromissoria({rig.globals, rig.settings, rig.catalogue, rig.dialogs, link, rig.locale},
                                  {printing});
    });
    // Set before rig.open, so the calculator launches its tools through this launcher.
    rig.tools = &launcher;
    mainwindow::frmCalcula &w = rig.open();
    // The display's text is the amount the note takes over.
    w.calc().state().display.setText(QStringLiteral("1.234,56"));
    // The scripted dialog answers the note's due-date prompt with this date.
    rig.dialogs.inputs = {QStringLiteral("24/02/2027")};
    QHash<F::Field, QString> shown;
    // The note runs modally, so its fields are read from a zero-delay timer that fires once the
    // key press has opened it. After the QVERIFY(note) check, the scope guard unloads the note on
    // any return, a failed check included, which lets the key press return.
    QTimer::singleShot(0, [&] {
        auto *note = qobject_cast<frmPromissoria *>(QApplication::activeModalWidget());
        QVERIFY(note);
        const auto closer = qScopeGuard([&] { windows.frmPromissoria->unload(); });
        QVERIFY(QTest::qWaitForWindowActive(note));
        for (F::Field f : {F::Valor, F::Dia, F::Mes, F::Ano, F::AosDias, F::Extenso1, F::Extenso2})
            shown[f] = note->field(f)->text();
    });
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    // The amount is shown with three asterisks in front.
    QCOMPARE(shown.value(F::Valor), QStringLiteral("***1.234,56"));
    QCOMPARE(shown.value(F::Dia), QStringLiteral("24"));
    QCOMPARE(shown.value(F::Mes), QStringLiteral("fevereiro"));
    QCOMPARE(shown.value(F::Ano), QStringLiteral("2027"));
    QVERIFY(tmtest::showsWords(
        shown.value(F::AosDias),
        QStringLiteral("VINTE E QUATRO DIAS DO MÊS DE FEVEREIRO DO ANO DE DOIS MIL E VINTE E SETE "),
        documents::dueDateFiller()));
    // The amount in words is split over two lines: the first ends "CINQUENTA E SEIS ", the second
    // holds "CENTAVOS)", and each is padded with its own filler.
    QVERIFY(
        tmtest::showsWords(shown.value(F::Extenso1),
                           QStringLiteral("(UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS "),
                           documents::firstLineFiller()));
    QVERIFY(tmtest::showsWords(shown.value(F::Extenso2), QStringLiteral("CENTAVOS)"),
                               documents::secondLineFiller()));
    // The guard's unload has run by now.
    QVERIFY(!windows.frmPromissoria->isLoaded());
}

TALLYMOOR_TEST(TestNoteHandOver)
#include "test_notehandover.moc"
