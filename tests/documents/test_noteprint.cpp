// The note window's printing: what it hides, stores and prints, its refusals and its question.
#include "controls/button/xpbutton.h"
#include "noterig.h"
#include "support/testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

using documents::frmPromissoria;
using tmtest::NoteRig;
using tmtest::press;
using F = documents::frmPromissoria;

using tmtest::NoteSection;
using tmtest::NoteTitle;

namespace
{
// A due date whose words (73 characters) are longer than their field.
const QString LongDueDate = QStringLiteral("24/02/2027");
} // namespace

// init gives each test a fresh NoteRig and cleanup drops it, so no window, setting or printer
// answer carries from one test into the next.
class TestNotePrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { r = std::make_unique<NoteRig>(); }
    void cleanup() { r.reset(); }
    void printCopiesStoresAndCloses();
    void theNextNoteHasTheNextNumber();
    void printFailures_data();
    void printFailures();
    void cutDueDateAsksFirst_data();
    void cutDueDateAsksFirst();
    void dueDateFillingItsFieldPrintsWithoutAQuestion();
    void printIntoPdf();
    void sameSheetOnEveryPrinter_data();
    void sameSheetOnEveryPrinter();
    void aPrinterThatCannotReachSaysSo();
    void aCloseDuringTheCopiesWaits();
    void printerChoiceKeepsTheWindow();

private:
    std::unique_ptr<NoteRig> r;
};

// Prints three copies of a filled note to the printer named in the settings. Then it checks what
// was hidden while printing, the page's texts, the message, what was stored, and that the window
// closed.
void TestNotePrint::printCopiesStoresAndCloses()
{
    frmPromissoria &w = r->open();
    r->field(F::Credor)->setText(QStringLiteral("joana souza"));
    r->field(F::Credor2)->setText(QStringLiteral("cpf 123"));
    r->field(F::Emitente)->setText(QStringLiteral("zeca"));
    r->field(F::Pagarei)->setText(QStringLiteral("pagaremos"));
    // Index 2 of the copies list gives the three jobs checked below.
    r->child<QComboBox>("lstCopias")->setCurrentIndex(2);
    r->child<QCheckBox>("Check2")->setChecked(true);
    documents::setFieldSelected(*r->field(F::Valor), true);
    // Configura/ImpDispo names the printer, so the first job targets "Cheques".
    r->rig.settings.save(QStringLiteral("Configura"), QStringLiteral("ImpDispo"), QStringLiteral("Cheques"));
    press(r->child<controls::XPButton>("cmdImprimir"));
    // The answer comes later, on the window's thread: until then the window stands as it prints.
    for (const char *name : {"cmdImprimir", "cmdSalvar", "cmdConf", "Check2", "cbModelo", "chkNegrito",
                             "lblLocal", "lblAviso", "lblCopias", "lstCopias"})
        QVERIFY2(!r->child<QWidget>(name)->isVisible(), name);
    // The window is white while it prints.
    QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
    // The Valor field, marked selected before the press, is unmarked: every field reads 0.
    QCOMPARE(r->selection(), QStringLiteral("000000000000000"));
    QVERIFY(r->answered());
    QCOMPARE(r->printer.jobs.size(), 3);
    QCOMPARE(r->printer.jobs.first().target, platform::PrintTarget::printer(QStringLiteral("Cheques")));
    QStringList texts;
    for (const platform::PageText &t : r->printer.jobs.first().page.texts)
        texts << t.text;
    // The page carries one text per field.
    QCOMPARE(texts.size(), int(F::FieldCount));
    // Creditor and issuer are printed in capitals. The second creditor line and "pagaremos" print
    // as typed, and the number is 00001 because settings start empty.
    for (const QString &text : {QStringLiteral("JOANA SOUZA"), QStringLiteral("cpf 123"),
                                QStringLiteral("ZECA"), QStringLiteral("pagaremos"), QStringLiteral("00001")})
        QVERIFY2(texts.contains(text), qPrintable(text));
    // Exactly one message is shown: the information that the note went to the printer.
    QCOMPARE(r->rig.dialogs.shown.size(), 1);
    QCOMPARE(r->rig.dialogs.shown.first().text, QStringLiteral("Enviado para impressora"));
    QCOMPARE(r->rig.dialogs.shown.first().icon, app::MsgIcon::Information);
    QCOMPARE(r->rig.dialogs.shown.first().title, app::defaultBoxTitle());
    // The stored values include the typed texts in the same case they were printed, the window's
    // defaults for city and issuer lines nobody typed, and Negrito as "1".
    const std::pair<const char *, QString> stored[] = {
        {"Numero", QStringLiteral("00001")},
        {"Pagarei", QStringLiteral("pagaremos")},
        {"Credor", QStringLiteral("JOANA SOUZA")},
        {"Credor2", QStringLiteral("cpf 123")},
        {"Cidade", QStringLiteral("DAVADUR - AD")},
        {"Emitente", QStringLiteral("ZECA")},
        {"Emitente2", QStringLiteral("CPF/CGC DO EMITENTE")},
        {"Endereço", QStringLiteral("ENDEREÇO DO EMITENTE")},
        {"Negrito", QStringLiteral("1")},
    };
    for (const auto &[key, value] : stored)
        QCOMPARE(r->setting(NoteSection, QString::fromUtf8(key)), value);
    // After closing, the note hands focus back to the main window once.
    QVERIFY(r->closed());
    QCOMPARE(r->rig.main.focusCalls, 1);
}

// The stored 00006 shows as 00007. Printing stores 00007, so a note opened after the first is
// deleted shows 00008. Negrito is stored as "0" after chkNegrito is clicked, and the box comes
// back unchecked.
void TestNotePrint::theNextNoteHasTheNextNumber()
{
    r->rig.settings.save(NoteSection, QStringLiteral("Numero"), QStringLiteral("00006"));
    r->open();
    QCOMPARE(r->field(F::Numero)->text(), QStringLiteral("00007"));
    r->child<QCheckBox>("chkNegrito")->click();
    press(r->child<controls::XPButton>("cmdImprimir"));
    QVERIFY(r->answered());
    QCOMPARE(r->setting(NoteSection, QStringLiteral("Negrito")), QStringLiteral("0"));
    // Deleting the window makes the next open build a new one, which reads the settings afresh.
    delete r->window.data();
    r->open();
    QCOMPARE(r->field(F::Numero)->text(), QStringLiteral("00008"));
    QVERIFY(!r->child<QCheckBox>("chkNegrito")->isChecked());
}

void TestNotePrint::printFailures_data()
{
    // tag is the amount in words, status is the answer given to the failing job, jobs is how many
    // jobs the printer receives, and closes says whether the window closes.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("jobs");
    QTest::addColumn<bool>("closes");
    // Only the failing answer is left, so the first job already fails.
    QTest::newRow("no printer") << QStringLiteral("(UM REAL)") << int(platform::PrintStatus::NoPrinter) << 1
                                << true;
    // The first copy prints, the second fails, and printing stops there: two jobs out of the
    // copies chosen.
    QTest::newRow("the second copy fails")
        << QStringLiteral("(UM REAL)") << int(platform::PrintStatus::Failed) << 2 << true;
    // Line 2 of the words would be cut on paper.
    QTest::newRow("words cut") << QStringLiteral("(") + QString(61, QLatin1Char('X')) + QLatin1Char(' ') +
                                      QString(80, QLatin1Char('Y')) + QLatin1Char(')')
                               << int(platform::PrintStatus::Ok) << 0 << false;
}

void TestNotePrint::printFailures()
{
    QFETCH(QString, tag);
    QFETCH(int, status);
    QFETCH(int, jobs);
    QFETCH(bool, closes);
    r->open(QStringLiteral("20/04/2024"), QStringLiteral("***1,00"), tag);
    // Index 3 asks for more copies than either failing row reaches.
    r->child<QComboBox>("lstCopias")->setCurrentIndex(3);
    r->field(F::Credor)->setText(QStringLiteral("ana"));
    r->printer.answers = {platform::PrintStatus::Ok, platform::PrintStatus(status)};
    // For the "no printer" row, dropping the Ok leaves NoPrinter as the first job's answer.
    if (jobs == 1)
        r->printer.answers.removeFirst();
    press(r->child<controls::XPButton>("cmdImprimir"));
    QVERIFY(r->answered());
    QCOMPARE(r->printer.jobs.size(), jobs);
    QCOMPARE(r->rig.dialogs.shown.size(), 1);
    QCOMPARE(r->rig.dialogs.shown.first().icon, app::MsgIcon::Critical);
    QCOMPARE(r->rig.dialogs.shown.first().title, NoteTitle);
    QCOMPARE(r->closed(), closes);
    // A refused print hides, changes and stores nothing; a failed one has stored the texts already.
    QCOMPARE(r->setting(NoteSection, QStringLiteral("Credor")), closes ? QStringLiteral("ANA") : QString());
    QCOMPARE(r->setting(NoteSection, QStringLiteral("Numero")), closes ? QStringLiteral("00001") : QString());
    if (closes) {
        QCOMPARE(r->rig.dialogs.shown.first().text,
                 QStringLiteral("A impressora não está respondendo ou não está instalada"));
    } else {
        // The window is still showing its print button, and the typed creditor keeps its lower
        // case.
        QVERIFY(r->child<controls::XPButton>("cmdImprimir")->isVisible());
        QCOMPARE(r->field(F::Credor)->text(), QStringLiteral("ana"));
    }
}

// The two answers to the question about due-date words that would be cut on paper.
void TestNotePrint::cutDueDateAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << int(app::MsgResult::No);
    QTest::newRow("yes") << int(app::MsgResult::Yes);
}

// With Yes, one copy prints, a second message follows, the window closes and the number is stored.
// With No, nothing prints, only the question is shown, the window stays open and no number is
// stored.
void TestNotePrint::cutDueDateAsksFirst()
{
    QFETCH(int, answer);
    const bool yes = answer == int(app::MsgResult::Yes);
    r->open(LongDueDate);
    r->rig.dialogs.answers = {app::MsgResult(answer)};
    press(r->child<controls::XPButton>("cmdImprimir"));
    QVERIFY(r->answered());
    const auto &question = r->rig.dialogs.shown.first();
    QVERIFY(question.text.startsWith(QLatin1String("A data de vencimento por extenso")));
    QCOMPARE(question.buttons, app::MsgButtons::YesNo);
    QCOMPARE(question.icon, app::MsgIcon::Exclamation);
    // The question's default button is 2.
    QCOMPARE(question.defaultButton, 2);
    QCOMPARE(question.title, NoteTitle);
    QCOMPARE(r->printer.jobs.size(), yes ? 1 : 0);
    QCOMPARE(r->rig.dialogs.shown.size(), yes ? 2 : 1);
    QCOMPARE(r->closed(), yes);
    QCOMPARE(r->rig.settings.contains(NoteSection, QStringLiteral("Numero")), yes);
}

// 29 February 2028 reads "VINTE E NOVE DIAS DO MÊS DE FEVEREIRO DO ANO DE DOIS MIL E VINTE E OITO",
// 71 characters, the most the field holds: only the blank before the filler falls off its end, so
// the words print whole and nothing is asked.
void TestNotePrint::dueDateFillingItsFieldPrintsWithoutAQuestion()
{
    // The PDF is read back to check that the last word, "OITO", appears on the page.
    QTemporaryDir pdfs;
    r->printer.pdfFolder = pdfs.path();
    r->open(QStringLiteral("29/02/2028"));
    QVERIFY(r->field(F::AosDias)
                ->text()
                .startsWith(QStringLiteral(
                    "VINTE E NOVE DIAS DO MÊS DE FEVEREIRO DO ANO DE DOIS MIL E VINTE E OITO *")));
    press(r->child<controls::XPButton>("cmdImprimir"));
    QVERIFY(r->answered());
    QCOMPARE(r->printer.jobs.size(), 1);
    QCOMPARE(r->rig.dialogs.shown.size(), 1);
    QCOMPARE(r->rig.dialogs.shown.first().text, QStringLiteral("Enviado para impressora"));
    QVERIFY(r->closed());
    const QList<tmtest::PdfWord> words = tmtest::pdfWords(r->printer.jobs.first().pdfPath);
    // pdfWords gives nothing without pdftotext, and the test is then skipped.
    if (words.isEmpty())
        QSKIP("pdftotext is not installed");
    QVERIFY(!tmtest::wordBox(words, QStringLiteral("OITO")).isNull());
}

// Prints into a PDF and checks where the words land against the design layout. Positions are in
// design pixels plus a small inset, and 0.75 turns pixels into points (72 per 96).
void TestNotePrint::printIntoPdf()
{
    QTemporaryDir pdfs;
    r->printer.pdfFolder = pdfs.path();
    r->open(QStringLiteral("20/04/2024"), QStringLiteral("***1.234,56"), QStringLiteral("(UM MIL REAIS)"));
    r->field(F::Emitente)->setText(QStringLiteral("ZECA"));
    press(r->child<controls::XPButton>("cmdImprimir"));
    QVERIFY(r->answered());
    QCOMPARE(r->printer.jobs.size(), 1);
    const QList<tmtest::PdfWord> words = tmtest::pdfWords(r->printer.jobs.first().pdfPath);
    if (words.isEmpty())
        QSKIP("pdftotext is not installed");
    auto find = [&](const QString &text) { return tmtest::wordBox(words, text); };
    const auto near = tmtest::nearPixel;
    const QRectF issuer = find(QStringLiteral("ZECA"));
    // The issuer field's design place is Left 154, Top 230.
    QVERIFY(near(issuer.left(), 154 + 2) && near(issuer.top(), 230 + 2));
    const QRectF due = find(QStringLiteral("VINTE"));
    // The due-date words start at the AosDias field, Left 188, Top 64.
    QVERIFY(near(due.left(), 188 + 2) && near(due.top(), 64 + 2));
    const QRectF amount = find(QStringLiteral("***1.234,56"));
    QVERIFY(!amount.isNull());
    // The amount field spans 546 to 546 + 213 = 759 pixels, so its text must end by 569.25 points,
    // plus 1.
    QVERIFY(amount.right() <= (546 + 213) * 0.75 + 1 && near(amount.top(), 38 + 1));
    const QRectF number = find(QStringLiteral("00001"));
    // The number field spans 218 to 319 pixels, which is 163.5 to 239.25 points.
    QVERIFY(number.left() > 218 * 0.75 && number.right() < (218 + 101) * 0.75);
    QVERIFY(near(number.top(), 38 + 1));
    QCOMPARE(r->printer.jobs.first().page.jobName, QStringLiteral("Tallymoor - Nota Promissória"));
}

void TestNotePrint::sameSheetOnEveryPrinter_data()
{
    // Each row gives a paper size, the margin the printer cannot print, and a left shift for every
    // field.
    QTest::addColumn<int>("paper");
    QTest::addColumn<double>("unprintable"); // points at each edge of the sheet
    QTest::addColumn<int>("shift");          // pixels every field is dragged left
    for (const auto &[name, paper] :
         {std::pair{"A4", QPageSize::A4}, std::pair{"Letter", QPageSize::Letter}}) {
        // The default layout reaches 759 pixels to the right, more than an upright sheet holds.
        QTest::addRow("%s, to the edges", name) << int(paper) << 0.0 << 0;
        QTest::addRow("%s, 6.35 mm edges", name) << int(paper) << 18.0 << 0;
        // Dragged 20 pixels left, it would fit an upright sheet: the sheet stays turned.
        QTest::addRow("%s, to the edges, dragged in", name) << int(paper) << 0.0 << 20;
        QTest::addRow("%s, 6.35 mm edges, dragged in", name) << int(paper) << 18.0 << 20;
    }
}

// The note prints on a turned sheet whatever its layout and the printer: a calibration nudge
// moves the nudged fields by as much on the paper and nothing else, each field at the same place
// from the printable corner on a printer that reaches the sheet's edges and on one that leaves
// 6.35 mm unprinted, on A4 and on Letter.
void TestNotePrint::sameSheetOnEveryPrinter()
{
    QFETCH(int, paper);
    QFETCH(double, unprintable);
    QFETCH(int, shift);
    QTemporaryDir pdfs;
    r->printer.pdfFolder = pdfs.path();
    r->printer.pdfUnprintablePoints = unprintable;
    r->printer.pdfPaper = QPageSize::PageSizeId(paper);
    r->open(QStringLiteral("20/04/2024"), QStringLiteral("***1.234,56"), QStringLiteral("(UM MIL REAIS)"));
    // Every field is moved left by the row's shift before printing, as a calibration drag would.
    for (int f = 0; f < F::FieldCount; ++f) {
        QLineEdit *field = r->field(F::Field(f));
        field->move(field->x() - shift, field->y());
    }
    r->field(F::Emitente)->setText(QStringLiteral("ZECA"));
    press(r->child<controls::XPButton>("cmdImprimir"));
    QVERIFY(r->answered());
    QCOMPARE(r->printer.jobs.size(), 1);
    QCOMPARE(r->rig.dialogs.shown.first().text, QStringLiteral("Enviado para impressora"));
    const QString pdf = r->printer.jobs.first().pdfPath;
    const QSizeF sheet = tmtest::pdfPageSize(pdf);
    if (sheet.isEmpty())
        QSKIP("pdftotext is not installed");
    // The sheet is wider than it is tall in every row, the shifted ones included.
    QVERIFY(sheet.width() > sheet.height());
    const QList<tmtest::PdfWord> words = tmtest::pdfWords(pdf);
    const QRectF issuer = tmtest::wordBox(words, QStringLiteral("ZECA"));
    QVERIFY(tmtest::nearPixelInside(issuer.left(), 154 - shift + 2, unprintable));
    QVERIFY(tmtest::nearPixelInside(issuer.top(), 230 + 2, unprintable));
    const QRectF amount = tmtest::wordBox(words, QStringLiteral("***1.234,56"));
    // The amount's text should end 2 pixels inside the right edge of its shifted field: 546 -
    // shift + 213 - 2.
    QVERIFY(tmtest::nearPixelInside(amount.right(), 546 - shift + 213 - 2, unprintable));
}

// A printer that cannot reach every field prints nothing and says so; the note stays closed as
// after any failed print.
void TestNotePrint::aPrinterThatCannotReachSaysSo()
{
    r->open();
    // The first job answers OutOfReach: one job is tried, and the only message is the critical
    // one.
    r->printer.answers = {platform::PrintStatus::OutOfReach};
    press(r->child<controls::XPButton>("cmdImprimir"));
    QVERIFY(r->answered());
    QCOMPARE(r->printer.jobs.size(), 1);
    QCOMPARE(r->rig.dialogs.shown.size(), 1);
    QVERIFY(
        r->rig.dialogs.shown.first().text.startsWith(QStringLiteral("A impressora escolhida não alcança")));
    QCOMPARE(r->rig.dialogs.shown.first().icon, app::MsgIcon::Critical);
    QCOMPARE(r->rig.dialogs.shown.first().title, NoteTitle);
    QVERIFY(r->closed());
}

// While two copies print, a close request from the window and an Esc are both held back. The
// window closes only after the answer, once it has shown "Enviado para impressora" and then asked
// its yes/no question once.
void TestNotePrint::aCloseDuringTheCopiesWaits()
{
    frmPromissoria &w = r->open();
    r->child<QComboBox>("lstCopias")->setCurrentIndex(1);
    // Enabling cmdSalvar brings on the question about the layout when the window closes. The
    // scripted answers are Ok for the message and No for that question.
    r->child<controls::XPButton>("cmdSalvar")->setButtonEnabled(true);
    r->rig.dialogs.answers = {app::MsgResult::Ok, app::MsgResult::No};
    press(r->child<controls::XPButton>("cmdImprimir"));
    // Asked to unload while the print is still in flight.
    w.unloadWindow(); // as Esc or the loss of activation would
    QVERIFY(!r->closed());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!r->closed());
    QVERIFY(r->answered());
    QCOMPARE(r->printer.jobs.size(), 2);
    QVERIFY(r->closed());
    // Message 16 first, then the question about the unsaved layout, once.
    QCOMPARE(r->rig.dialogs.shown.size(), 2);
    QCOMPARE(r->rig.dialogs.shown.at(0).text, QStringLiteral("Enviado para impressora"));
    QCOMPARE(r->rig.dialogs.shown.at(1).buttons, app::MsgButtons::YesNo);
}

// Cancelling the printer choice keeps the note open. Extenso1's "X" is rewritten from the amount,
// which shows that the activation steps ran again.
void TestNotePrint::printerChoiceKeepsTheWindow()
{
    r->open();
    r->field(F::Extenso1)->setText(QStringLiteral("X"));
    QVERIFY(tmtest::cancelPrinterChoice(r->child<controls::XPButton>("cmdConf")));
    QVERIFY(!r->closed());
    // Its activation steps ran again when the choice closed.
    QVERIFY(r->field(F::Extenso1)->text().startsWith(QLatin1String("(UM MIL, DUZENTOS")));
}

TALLYMOOR_TEST(TestNotePrint)
#include "test_noteprint.moc"
