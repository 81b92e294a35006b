/*
 * Tests the promissory-note fill window frmPromissoria through NoteRig, made fresh in init and
 * destroyed in cleanup, which opens the window with a due date, amount and amount in words and
 * exposes its fields, child controls, stored settings, scripted dialogs, main-window focus calls
 * and a settable screen width. The tests cover the design note opened with nothing stored, how
 * stored texts, heights and positions are read and cleaned, how the amount in words is split over
 * two lines and shown again at each activation, and the bold switch, Enter, focus selection and
 * paste. Others cover saving and reloading layout models, the question about unsaved layout on
 * close, a forced exit, closing when another window of the program is activated, and the modal
 * opening through the tool launcher. Texts padded with filler are compared through
 * tmtest::showsWords with the matching filler from documents.
 */
#include "controls/button/xpbutton.h"
#include "documents/notefill.h"
#include "documents/wordlines.h"
#include "noterig.h"
#include "support/testregistry.h"
#include "tools/common/toolhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QtTest>

using documents::frmPromissoria;
using tmtest::NoteRig;
using tmtest::press;
using F = documents::frmPromissoria;

using tmtest::NoteSection;
using tmtest::NoteTitle;

class TestFrmPromissoria : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh rig per test means no settings, answers or window carry over.
    void init() { r = std::make_unique<NoteRig>(); }
    void cleanup() { r.reset(); }
    void nothingStoredOpensTheDesignNote();
    void adjustCaptionShowsOnTwoLines();
    void storedTexts_data();
    void storedTexts();
    void dayOneAndOtherDays_data();
    void dayOneAndOtherDays();
    void activationSplitsTheWordsAgain_data();
    void activationSplitsTheWordsAgain();
    void narrowScreenWarnsAtEachActivation();
    void boldSwitchAndKeys();
    void modelSaveAndLoadKeepTheRows();
    void refusedSaveKeepsEverything();
    void closeAsksAboutUnsavedLayout_data();
    void closeAsksAboutUnsavedLayout();
    void aHeightBelowTheMinimumCountsAsNotStored();
    void aForcedExitAsksNothing();
    void closesOnlyForAnotherProgramWindow();
    void openedModallyThroughTheHost();

private:
    std::unique_ptr<NoteRig> r;
};

void TestFrmPromissoria::nothingStoredOpensTheDesignNote()
{
    // With no arguments open() gives the design note: sample number, amount, date and the
    // placeholder names listed below.
    frmPromissoria &w = r->open();
    QCOMPARE(w.windowTitle(), NoteTitle);
    const std::pair<F::Field, QString> texts[] = {
        {F::Numero, QStringLiteral("00001")},
        {F::Valor, QStringLiteral("***1.234,56")},
        {F::Dia, QStringLiteral("20")},
        {F::Mes, QStringLiteral("abril")},
        {F::Ano, QStringLiteral("2024")},
        {F::Pagarei, QStringLiteral("pagarei")},
        {F::Credor, QStringLiteral("NOME DA EMPRESA/PESSOA CREDORA")},
        {F::Credor2, QStringLiteral("CPF/CGC DO CREDOR")},
        {F::Cidade, QStringLiteral("DAVADUR - AD")},
        {F::Emitente, QStringLiteral("NOME DO EMITENTE")},
        {F::Emitente2, QStringLiteral("CPF/CGC DO EMITENTE")},
        {F::Endereco, QStringLiteral("ENDEREÇO DO EMITENTE")},
    };
    for (const auto &[f, text] : texts)
        QCOMPARE(r->field(f)->text(), text);
    // The text in words is compared through showsWords with the due-date filler rather than by
    // plain equality.
    QVERIFY(
        tmtest::showsWords(r->field(F::AosDias)->text(),
                           QStringLiteral("VINTE DIAS DO MÊS DE ABRIL DO ANO DE DOIS MIL E VINTE E QUATRO "),
                           documents::dueDateFiller()));
    QCOMPARE(r->field(F::Valor)->font().family(), QStringLiteral("Courier New"));
    QVERIFY(r->field(F::Valor)->font().bold());
    QCOMPARE(r->field(F::Numero)->font().pointSizeF(), 12.0);
    QCOMPARE(r->field(F::Dia)->font().pointSizeF(), 9.75);
    QCOMPARE(r->field(F::Extenso2)->geometry(), QRect(154, 178, 553, 17));
    QCOMPARE(r->field(F::Endereco)->geometry(), QRect(154, 278, 283, 17));
    QCOMPARE(r->field(F::Credor2)->toolTip(), QStringLiteral(" CPF/CGC do Credor"));
    QVERIFY(r->field(F::AosDias)->isReadOnly());
    QVERIFY(!r->field(F::Numero)->isReadOnly());
    auto *cb = r->child<QComboBox>("cbModelo");
    // Nine models; the first selected gives an empty suffix, while index 3 gives "3" in the model
    // test.
    QCOMPARE(cb->count(), 9);
    QCOMPARE(cb->itemText(0), QStringLiteral("Modelo 1"));
    QCOMPARE(cb->itemText(8), QStringLiteral("Modelo 9"));
    QCOMPARE(cb->currentIndex(), 0);
    QCOMPARE(w.modelSuffix(), QString());
    // Fifty copy counts, shown with two digits, starting at "01".
    QCOMPARE(r->child<QComboBox>("lstCopias")->count(), 50);
    QCOMPARE(r->child<QComboBox>("lstCopias")->currentText(), QStringLiteral("01"));
    QVERIFY(!r->child<controls::XPButton>("cmdSalvar")->buttonEnabled());
    QVERIFY(!r->child<QCheckBox>("Check2")->isChecked());
    QVERIFY(r->child<QLabel>("lblAviso")->text().startsWith(QLatin1String("Se a impress")));
    QVERIFY(!r->child<QLabel>("lblLocal")->isVisible());
    QVERIFY(r->rig.dialogs.shown.isEmpty());
    // The focus on the number; Tab runs through the editable fields in the table's order.
    QCOMPARE(QApplication::focusWidget(), r->field(F::Numero));
    QCOMPARE(r->field(F::Numero)->nextInFocusChain(), r->field(F::Pagarei));
    QCOMPARE(r->field(F::Credor2)->nextInFocusChain(), r->field(F::Cidade));
    QCOMPARE(r->field(F::Endereco)->nextInFocusChain(), r->child<QCheckBox>("Check2"));
}

// The adjust check box is two lines tall: its caption wraps onto the second line, where a single
// line would be cut at the box's right edge.
void TestFrmPromissoria::adjustCaptionShowsOnTwoLines()
{
    r->open();
    auto *adjust = r->child<QCheckBox>("Check2");
    QCOMPARE(adjust->text(), QStringLiteral("&Ajustar Campos na Promissória  (mover)"));
    QCOMPARE(adjust->geometry(), QRect(628, 200, 149, 41));
    // Scans each pixel row from a quarter of the width, past the tick box, for a dark pixel
    // (lightness under 100), recording the first and last such rows; a span greater than one line
    // spacing shows the caption on two lines.
    const QImage image = adjust->grab().toImage();
    // The caption's dark pixels, right of the box, reach down over more than one line.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 4; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 100) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    QVERIFY(first >= 0);
    QVERIFY2(last - first > QFontMetrics(adjust->font()).lineSpacing(),
             qPrintable(QStringLiteral("caption rows %1 to %2").arg(first).arg(last)));
    // A click on the second line ticks it.
    QTest::mouseClick(adjust, Qt::LeftButton, {}, QPoint(adjust->width() / 2, adjust->height() - 6));
    QVERIFY(adjust->isChecked());
}

void TestFrmPromissoria::storedTexts_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("shown");
    // A stored number is shown incremented and padded to five digits, "00041" becoming "00042";
    // "99999" grows to six, a non-number stays as it is, and "12\r\n" loses its line break and
    // becomes "00013".
    QTest::newRow("a number") << QStringLiteral("00041") << QStringLiteral("00042");
    QTest::newRow("past five digits") << QStringLiteral("99999") << QStringLiteral("100000");
    QTest::newRow("not a number") << QStringLiteral("ABC") << QStringLiteral("ABC");
    QTest::newRow("a line break") << QStringLiteral("12\r\n") << QStringLiteral("00013");
}

void TestFrmPromissoria::storedTexts()
{
    QFETCH(QString, numero);
    QFETCH(QString, shown);
    // Stored texts with line breaks, bold off, a height of 3000 and a Left of 1e300, which cannot
    // be a position.
    r->rig.settings.save(NoteSection, {{QStringLiteral("Numero"), numero},
                                       {QStringLiteral("Credor"), QStringLiteral("ANA\r\nSOUZA")},
                                       {QStringLiteral("Endereço"), QStringLiteral("RUA\nA")},
                                       {QStringLiteral("Negrito"), QStringLiteral("0")},
                                       {QStringLiteral("Height"), QStringLiteral("3000")},
                                       {QStringLiteral("txtNumeroL"), QStringLiteral("1e300")},
                                       {QStringLiteral("txtNumeroT"), QStringLiteral("45")}});
    frmPromissoria &w = r->open();
    QCOMPARE(r->field(F::Numero)->text(), shown);
    // Line breaks are dropped, so "ANA\r\nSOUZA" shows as "ANASOUZA".
    QCOMPARE(r->field(F::Credor)->text(), QStringLiteral("ANASOUZA"));
    QCOMPARE(r->field(F::Endereco)->text(), QStringLiteral("RUAA"));
    QVERIFY(!r->child<QCheckBox>("chkNegrito")->isChecked());
    // Negrito "0" turns the fields to plain courier; the number keeps its 12-point size.
    QCOMPARE(r->field(F::Dia)->font().family(), QStringLiteral("courier"));
    QVERIFY(!r->field(F::Numero)->font().bold());
    QCOMPARE(r->field(F::Numero)->font().pointSizeF(), 12.0);
    // The stored 3000 opens at 200 pixels, 15 stored units to a pixel.
    QCOMPARE(w.height(), 200);
    QVERIFY(tmtest::centredOnScreen(w));
    // A position that is no position leaves the field where it was.
    QCOMPARE(r->field(F::Numero)->pos(), QPoint(218, 45));
}

void TestFrmPromissoria::dayOneAndOtherDays_data()
{
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("words");
    // Day one reads "PRIMEIRO DIA" in the singular, other days "<number> DIAS"; "2/12/2026"
    // without a leading zero still shows the day as "02".
    QTest::newRow("first") << QStringLiteral("01/03/2027") << QStringLiteral("01")
                           << QStringLiteral(
                                  "PRIMEIRO DIA DO MÊS DE MARÇO DO ANO DE DOIS MIL E VINTE E SETE ");
    QTest::newRow("other") << QStringLiteral("2/12/2026") << QStringLiteral("02")
                           << QStringLiteral(
                                  "DOIS DIAS DO MÊS DE DEZEMBRO DO ANO DE DOIS MIL E VINTE E SEIS ");
}

void TestFrmPromissoria::dayOneAndOtherDays()
{
    QFETCH(QString, due);
    QFETCH(QString, day);
    QFETCH(QString, words);
    r->open(due);
    QCOMPARE(r->field(F::Dia)->text(), day);
    QVERIFY(tmtest::showsWords(r->field(F::AosDias)->text(), words, documents::dueDateFiller()));
}

void TestFrmPromissoria::activationSplitsTheWordsAgain_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    // The first line holds at most 63 characters: 63 fit whole; a blank in 63rd place ends line
    // one and "AB" goes on; a cut inside a word moves back to the last blank, here before
    // "CENTAVOS)"; with no blank at all line one is empty and all 64 go to line two.
    const QString x62 = QString(62, QLatin1Char('X'));
    QTest::newRow("63 characters") << x62 + QStringLiteral(")") << x62 + QStringLiteral(")") << QString();
    QTest::newRow("63rd a blank") << x62 + QStringLiteral(" AB") << x62 + QStringLiteral(" ")
                                  << QStringLiteral("AB");
    QTest::newRow("cut inside a word")
        << QStringLiteral("(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS)")
        << QStringLiteral("(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS ")
        << QStringLiteral("CENTAVOS)");
    QTest::newRow("no blank") << QString(64, QLatin1Char('X')) << QString() << QString(64, QLatin1Char('X'));
}

void TestFrmPromissoria::activationSplitsTheWordsAgain()
{
    QFETCH(QString, tag);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    frmPromissoria &w = r->open(QStringLiteral("20/04/2024"), QStringLiteral("***1,00"), tag);
    const QString shown = r->field(F::Extenso1)->text();
    QVERIFY2(tmtest::showsWords(shown, line1, documents::firstLineFiller()), qPrintable(shown));
    QVERIFY2(tmtest::showsWords(r->field(F::Extenso2)->text(), line2, documents::secondLineFiller()),
             qPrintable(r->field(F::Extenso2)->text()));
    // Overwriting the first line and activating again restores it, so each activation splits the
    // words afresh.
    r->field(F::Extenso1)->setText(QStringLiteral("X"));
    w.Form_Activate();
    QCOMPARE(r->field(F::Extenso1)->text(), shown);
}

void TestFrmPromissoria::narrowScreenWarnsAtEachActivation()
{
    // A width of 800 passes silently at open; 799 warns at the next activation, and the window
    // stays open.
    r->screenWidth = 800;
    frmPromissoria &w = r->open();
    QVERIFY(r->rig.dialogs.shown.isEmpty());
    r->screenWidth = 799;
    w.Form_Activate();
    QCOMPARE(r->rig.dialogs.shown.size(), 1);
    QCOMPARE(
        r->rig.dialogs.shown.first().text,
        QStringLiteral("Mude a resolução de seu monitor para 800x600 (ou superior) para poder visualizar a "
                       "tela de preenchimento da nota promissória por inteiro!"));
    QCOMPARE(r->rig.dialogs.shown.first().icon, app::MsgIcon::Exclamation);
    QCOMPARE(r->rig.dialogs.shown.first().title, NoteTitle);
    QVERIFY(w.isWindow() && !w.isUnloading());
}

void TestFrmPromissoria::boldSwitchAndKeys()
{
    frmPromissoria &w = r->open();
    // Clicking the bold switch turns every field to plain courier, keeps the amount at 12 points,
    // and does not enable Save.
    r->child<QCheckBox>("chkNegrito")->click();
    for (int i = 0; i < F::FieldCount; ++i) {
        QCOMPARE(r->field(F::Field(i))->font().family(), QStringLiteral("courier"));
        QVERIFY(!r->field(F::Field(i))->font().bold());
    }
    QCOMPARE(r->field(F::Valor)->font().pointSizeF(), 12.0);
    QVERIFY(!r->child<controls::XPButton>("cmdSalvar")->buttonEnabled());
    // Enter moves on as Tab; from the last field to the adjust option.
    r->field(F::Endereco)->setFocus();
    // Enter on the last field moves the focus on to the adjust box, as Tab would.
    QTest::keyClick(r->field(F::Endereco), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), r->child<QCheckBox>("Check2"));
    // A field that gets the focus selects its whole text.
    r->field(F::Credor)->setFocus(Qt::MouseFocusReason);
    // QTRY waits because the selection can arrive after the focus change is handled.
    QTRY_COMPARE(r->field(F::Credor)->selectedText(), r->field(F::Credor)->text());
    // Pasted text loses its line breaks.
    r->field(F::Credor)->insert(QStringLiteral("ANA\r\nSOUZA\n"));
    QCOMPARE(r->field(F::Credor)->text(), QStringLiteral("ANASOUZA"));
    // Escape unloads the window and gives the main window the focus once.
    QTest::keyClick(r->field(F::Credor), Qt::Key_Escape);
    QVERIFY(w.isUnloading());
    QCOMPARE(r->rig.main.focusCalls, 1);
}

void TestFrmPromissoria::modelSaveAndLoadKeepTheRows()
{
    frmPromissoria &w = r->open();
    auto *cb = r->child<QComboBox>("cbModelo");
    cb->setCurrentIndex(3);
    QCOMPARE(w.modelSuffix(), QStringLiteral("3"));
    r->field(F::Valor)->move(500, 40);
    r->field(F::Mes)->move(560, 30); // a row partner off its row: only the day's Top is kept
    r->field(F::Credor2)->move(550, 120);
    r->child<controls::XPButton>("cmdSalvar")->setButtonEnabled(true); // as a drag leaves it
    // The answer is upper-cased with its surrounding spaces kept, giving " BANCO ÊXITO ".
    r->rig.dialogs.inputs = {QStringLiteral(" banco êxito ")};
    press(r->child<controls::XPButton>("cmdSalvar"));
    QCOMPARE(r->rig.dialogs.asked.last().prompt,
             QStringLiteral("Informe o nome deste Modelo de Promissória:"));
    QCOMPARE(r->rig.dialogs.asked.last().title, QStringLiteral(" Salvar Modelo"));
    // The suggested name is the selected entry's text, "Modelo 4" at index 3.
    QCOMPARE(r->rig.dialogs.asked.last().defaultText, QStringLiteral("Modelo 4"));
    // Model 4 is stored under the section "Promissoria3", with "<field>L" and "<field>T" keys
    // holding pixel positions.
    const QString model = QStringLiteral("Promissoria3");
    QCOMPARE(r->setting(model, QStringLiteral("Modelo")), QStringLiteral(" BANCO ÊXITO "));
    QCOMPARE(r->setting(model, QStringLiteral("lblValorL")), QStringLiteral("500"));
    QCOMPARE(r->setting(model, QStringLiteral("lblValorT")), QStringLiteral("40"));
    QCOMPARE(r->setting(model, QStringLiteral("lblMêsL")), QStringLiteral("560"));
    QCOMPARE(r->setting(model, QStringLiteral("txtCredor2L")), QStringLiteral("550"));
    // Saving a model writes nothing to the note's own section.
    QVERIFY(!r->rig.settings.contains(NoteSection, QStringLiteral("Modelo")));
    QCOMPARE(cb->itemText(3), QStringLiteral(" BANCO ÊXITO "));
    QCOMPARE(cb->currentIndex(), 3);
    QVERIFY(!r->child<controls::XPButton>("cmdSalvar")->buttonEnabled());
    // Loaded again: the partners back on their row's Top.
    QCOMPARE(r->field(F::Mes)->pos(), QPoint(560, 10));
    QCOMPARE(r->field(F::Credor2)->pos(), QPoint(550, 110));

    // The day's move is not saved; switching to the first model restores the design positions and
    // switching back restores the saved ones, the year included at (698, 10).
    r->field(F::Dia)->move(492, 90);
    cb->setCurrentIndex(0);
    QCOMPARE(r->field(F::Valor)->pos(), QPoint(546, 38));
    QCOMPARE(r->field(F::Mes)->pos(), QPoint(554, 10));
    cb->setCurrentIndex(3);
    QCOMPARE(r->field(F::Valor)->pos(), QPoint(500, 40));
    QCOMPARE(r->field(F::Ano)->pos(), QPoint(698, 10));
}

void TestFrmPromissoria::refusedSaveKeepsEverything()
{
    r->open();
    auto *adjust = r->child<QCheckBox>("Check2");
    adjust->setChecked(true);
    r->child<controls::XPButton>("cmdSalvar")->setButtonEnabled(true);
    // An empty answer and a blank-only answer both count as a refusal, each raising a critical
    // box.
    for (const QString &answer : {QString(), QStringLiteral("   ")}) {
        r->rig.dialogs.inputs = {answer};
        press(r->child<controls::XPButton>("cmdSalvar"));
        QCOMPARE(r->rig.dialogs.shown.last().text, QStringLiteral("Alterações canceladas pelo usuário"));
        QCOMPARE(r->rig.dialogs.shown.last().icon, app::MsgIcon::Critical);
        QCOMPARE(r->rig.dialogs.shown.last().title, NoteTitle);
    }
    // After a refusal nothing is stored, the adjust box stays ticked and Save stays enabled.
    QVERIFY(!r->rig.settings.contains(NoteSection, QStringLiteral("Modelo")));
    QVERIFY(adjust->isChecked());
    QVERIFY(r->child<controls::XPButton>("cmdSalvar")->buttonEnabled());
}

void TestFrmPromissoria::closeAsksAboutUnsavedLayout_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("savedName");
    QTest::newRow("unchanged") << false << int(app::MsgResult::No) << QString();
    QTest::newRow("no") << true << int(app::MsgResult::No) << QString();
    QTest::newRow("yes") << true << int(app::MsgResult::Yes) << QStringLiteral("NOTA A");
}

void TestFrmPromissoria::closeAsksAboutUnsavedLayout()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(QString, savedName);
    frmPromissoria &w = r->open();
    if (changed)
        r->child<controls::XPButton>("cmdSalvar")->setButtonEnabled(true);
    r->rig.dialogs.answers = {app::MsgResult(answer)};
    // A "Yes" stores the answer upper-cased, "nota a" becoming "NOTA A".
    r->rig.dialogs.inputs = {QStringLiteral("nota a")};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(w.isUnloading());
    // The question appears only when Save was enabled, naming the model upper-cased.
    QCOMPARE(r->rig.dialogs.shown.size(), changed ? 1 : 0);
    if (changed) {
        QCOMPARE(r->rig.dialogs.shown.first().text,
                 QStringLiteral("Deseja salvar as alterações feitas em \"MODELO 1\" ?"));
        QCOMPARE(r->rig.dialogs.shown.first().buttons, app::MsgButtons::YesNo);
        QCOMPARE(r->rig.dialogs.shown.first().defaultButton, 2);
        QCOMPARE(r->rig.dialogs.shown.first().title, NoteTitle);
    }
    QCOMPARE(r->setting(NoteSection, QStringLiteral("Modelo")), savedName);
    // Every close stores the height 4860, whatever was answered.
    QCOMPARE(r->setting(NoteSection, QStringLiteral("Height")), QStringLiteral("4860"));
    // Closing without printing leaves the document number alone.
    QVERIFY(!r->rig.settings.contains(NoteSection, QStringLiteral("Numero")));
    QCOMPARE(r->rig.main.focusCalls, 1);
}

// A stored height of 0 or below opens the design height, which the close then stores.
void TestFrmPromissoria::aHeightBelowTheMinimumCountsAsNotStored()
{
    // A stored -15 counts as missing.
    r->rig.settings.save(NoteSection, QStringLiteral("Height"), QStringLiteral("-15"));
    frmPromissoria &w = r->open();
    QCOMPARE(w.height(), frmPromissoria::DesignSize.height());
    w.unloadWindow();
    QVERIFY(w.isUnloading());
    QCOMPARE(r->setting(NoteSection, QStringLiteral("Height")), QStringLiteral("4860"));
}

void TestFrmPromissoria::aForcedExitAsksNothing()
{
    frmPromissoria &w = r->open();
    r->child<controls::XPButton>("cmdSalvar")->setButtonEnabled(true);
    // With ExitForcedBySignal set, unsaved changes raise no question, yet the height is still
    // stored.
    r->rig.globals.ExitForcedBySignal = true;
    w.unloadWindow();
    QVERIFY(w.isUnloading());
    QVERIFY(r->rig.dialogs.shown.isEmpty());
    QCOMPARE(r->setting(NoteSection, QStringLiteral("Height")), QStringLiteral("4860"));
}

void TestFrmPromissoria::closesOnlyForAnotherProgramWindow()
{
    frmPromissoria &w = r->open();
    // Its own box (the narrow-screen warning) neither closes it nor brings itself back.
    r->screenWidth = 640;
    // The warning runs as a real child dialog, accepted once it is active, so the window loses and
    // regains activation through its own box.
    r->rig.dialogs.onMessage = [&](const auto &) {
        QDialog box(&w);
        QTimer::singleShot(0, &box, [&box] {
            QVERIFY(QTest::qWaitForWindowActive(&box));
            box.accept();
        });
        box.exec();
    };
    w.Form_Activate();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCoreApplication::processEvents();
    QCOMPARE(r->rig.dialogs.shown.size(), 1);
    QVERIFY(!w.isUnloading());
    r->rig.dialogs.onMessage = nullptr;

    // Activating an unrelated window of this program must close the note; r->window may already be
    // gone, hence the null check.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(!r->window || r->window->isUnloading());
}

void TestFrmPromissoria::openedModallyThroughTheHost()
{
    app::OwnedWindows windows;
    tools::ToolLauncher launcher;
    // Binds the tool to the windows slot, creating the window through the rig.
    launcher.install(mainwindow::Tool::Promissoria, windows.frmPromissoria, [this] { return r->make(); });
    QStringList shown;
    bool modal = false;
    // Runs inside showDocument's modal loop: records modality and three fields after an
    // activation, then unloads, which lets showDocument return.
    QTimer::singleShot(0, [&] {
        if (auto *w = qobject_cast<frmPromissoria *>(
                static_cast<tools::ToolHost &>(*windows.frmPromissoria).window())) {
            modal = w->isModal();
            w->Form_Activate();
            for (F::Field f : {F::Valor, F::Dia, F::Extenso1})
                shown << w->field(f)->text();
        }
        windows.frmPromissoria->unload();
    });
    // The arguments are the amount, the amount in words and the due date.
    launcher.showDocument(
        mainwindow::Tool::Promissoria,
        {QStringLiteral("***5,00"), QStringLiteral("(CINCO REAIS)"), QStringLiteral("09/05/2024")});
    QVERIFY(modal);
    QCOMPARE(shown.value(0), QStringLiteral("***5,00"));
    QCOMPARE(shown.value(1), QStringLiteral("09"));
    // The first line starts with the words followed by the "* *" filler.
    QVERIFY(shown.value(2).startsWith(QLatin1String("(CINCO REAIS)* *")));
    QVERIFY(!windows.frmPromissoria->isLoaded());
}

TALLYMOOR_TEST(TestFrmPromissoria)
#include "test_frmpromissoria.moc"
