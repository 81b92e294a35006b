/*
 * Qt Test suite for the cheque printing window, driven through a ChequeRig. init gives each test
 * function and each data row a fresh rig, so no window, setting, queued answer or print job
 * carries over from one test to the next. A test queues dialog answers and input strings in the
 * rig before the action that asks for them. It then opens the window with r->open, either bare or
 * with an amount and its words, and works its fields, check boxes, combo boxes and buttons.
 * Finally it checks the widgets, the values stored in the rig's settings, the messages the rig
 * recorded and the jobs its printer captured. Tests that read a printed PDF skip when pdftotext
 * yields nothing.
 */
#include "chequerig.h"
#include "controls/button/xpbutton.h"
#include "documents/payees.h"
#include "documents/wordlines.h"
#include "support/desktopwait.h"
#include "support/modal.h"
#include "support/pdfwords.h"
#include "support/testregistry.h"
#include "tools/common/toolhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

using documents::frmCheque;
using tmtest::ChequeRig;
using tmtest::hover;
using tmtest::press;
using tmtest::sendMouse;

namespace
{
// A field counts as selected only when its palette's Base colour equals
// frmCheque::selectedColor(); giving a field an unselected field's palette therefore clears its
// selection as far as these tests can see.
bool selected(const QLineEdit *f)
{
    return f->palette().color(QPalette::Base) == frmCheque::selectedColor();
}

// Builds one character per field in Field enum order, '1' for selected and '0' otherwise. With the
// design layout, index 0 is the amount (454,10), so "01111111" means every field but the amount is
// selected.
QString selection(const ChequeRig &r)
{
    QString s;
    for (int i = 0; i < frmCheque::FieldCount; ++i)
        s += selected(r.field(frmCheque::Field(i))) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}
} // namespace

// Qt Test runs each private slot as a test function, calling init before it and cleanup after it,
// once for each data row.
class TestFrmCheque : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new rig per run, so settings saved or answers queued by one row never reach the next.
    void init() { r = std::make_unique<ChequeRig>(); }
    void cleanup() { r.reset(); }
    void nothingStoredOpensTheDesignCheque();
    void storedWindowValues();
    // Each slot ending in _data fills a table whose rows are fetched by the slot of the same name
    // without the suffix; that slot then runs once per row.
    void aSizeBelowTheMinimumCountsAsNotStored_data();
    void aSizeBelowTheMinimumCountsAsNotStored();
    void activationSplitsTheWordsAgain();
    void optionsAndTheUnsavedMark();
    void modelSaveAndLoad();
    void refusedSaveKeepsEverything_data();
    void refusedSaveKeepsEverything();
    void closeAsksAboutUnsavedLayout_data();
    void closeAsksAboutUnsavedLayout();
    void rubberBandAndDrag();
    void aFieldDraggedFarStaysInTheWindow();
    void payeeSearchKeysAndDelete();
    void printCopiesStoresAndCloses();
    void printFailures_data();
    void printFailures();
    void printIntoPdf();
    void aFieldDraggedRightKeepsTheSheetUpright_data();
    void aFieldDraggedRightKeepsTheSheetUpright();
    void exportWritesTheFileOrSaysWhy();
    void closesOnlyForAnotherProgramWindow();
    void aCloseDuringTheCopiesWaits();
    void aForcedExitAsksNothing();
    void openedModallyThroughTheHost();
    void printerChoiceKeepsTheWindow();

private:
    // Owned here, created by init and destroyed by cleanup; every test reaches the window,
    // settings, dialogs and printer through it.
    std::unique_ptr<ChequeRig> r;
};

// With nothing stored, opening shows the design cheque: the sample city, date and amount, a
// two-digit year while chkAno is off, nine models with the first current, and one copy. The save
// button starts disabled because nothing has changed yet.
void TestFrmCheque::nothingStoredOpensTheDesignCheque()
{
    frmCheque &w = r->open();
    QCOMPARE(w.windowTitle(), QStringLiteral(" Imprimir Cheque Bancário "));
    QCOMPARE(r->field(frmCheque::Cidade)->text(), QStringLiteral("DAVADUR - AD"));
    QCOMPARE(r->field(frmCheque::Ano)->text(), QStringLiteral("24"));
    QCOMPARE(r->field(frmCheque::Dia)->text(), QStringLiteral("15"));
    QCOMPARE(r->field(frmCheque::Mes)->text(), QStringLiteral("MARÇO"));
    QCOMPARE(r->field(frmCheque::Valor)->text(), QStringLiteral("***1.234,56 "));
    QVERIFY(r->field(frmCheque::Valor)->font().bold());
    auto *cb = r->child<QComboBox>("cbModelo");
    QCOMPARE(cb->count(), 9);
    QCOMPARE(cb->itemText(8), QStringLiteral("Modelo 9"));
    QCOMPARE(cb->currentIndex(), 0);
    QCOMPARE(r->child<QComboBox>("lstCopias")->currentText(), QStringLiteral("01"));
    QVERIFY(!r->child<controls::XPButton>("cmdSalvar")->buttonEnabled());
    // These design geometries are the coordinates that the drag and PDF tests below start from.
    QCOMPARE(r->field(frmCheque::Extenso1)->geometry(), QRect(68, 38, 563, 17));
    QCOMPARE(r->field(frmCheque::Ano)->geometry(), QRect(580, 112, 43, 17));
    QVERIFY(r->child<QLabel>("lblAviso")->text().startsWith(QLatin1String("Se a impress")));
    // Opening leaves the keyboard in the payee field, which tabs to the city.
    QCOMPARE(QApplication::focusWidget(), r->field(frmCheque::Favorecido));
    // Tab order from the payee.
    QCOMPARE(r->field(frmCheque::Favorecido)->nextInFocusChain(), r->field(frmCheque::Cidade));
}

// Stored values that are unusable in different ways. "0" for Negrito drops bold and leaves the
// courier family. A line break in the city is removed. Height 3000 opens at 200 pixels. A width of
// 1e300 is limited to the screen's available width. "inf" and 40000 for the amount's position
// leave the field at its design place. A lone stored payee fills the payee field.
void TestFrmCheque::storedWindowValues()
{
    r->rig.settings.save(QStringLiteral("Cheque"), {{QStringLiteral("Negrito"), QStringLiteral("0")},
                                                    {QStringLiteral("Cidade"), QStringLiteral("PORTO\r\nX")},
                                                    {QStringLiteral("Height"), QStringLiteral("3000")},
                                                    {QStringLiteral("Width"), QStringLiteral("1e300")},
                                                    {QStringLiteral("Favorecido"), QStringLiteral("ANA")}});
    // The single-key save form, used for keys that are not part of the window's own list.
    r->rig.settings.save(QStringLiteral("Cheque"), QStringLiteral("lblValorL"), QStringLiteral("inf"));
    r->rig.settings.save(QStringLiteral("Cheque"), QStringLiteral("lblValorT"), QStringLiteral("40000"));
    frmCheque &w = r->open();
    QVERIFY(!r->field(frmCheque::Dia)->font().bold());
    QCOMPARE(r->field(frmCheque::Dia)->font().family(), QStringLiteral("courier"));
    QCOMPARE(r->field(frmCheque::Cidade)->text(), QStringLiteral("PORTOX"));
    QCOMPARE(w.height(), 200);
    QVERIFY(w.width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    // Centred at its stored size, not at its design size: nothing runs off the screen.
    QVERIFY(tmtest::centredOnScreen(w));
    // Positions that are no positions leave the field where it was.
    QCOMPARE(r->field(frmCheque::Valor)->pos(), QPoint(454, 10));
    // Fewer than two payees: the last printed one.
    QCOMPARE(r->field(frmCheque::Favorecido)->text(), QStringLiteral("ANA"));
}

// Zero, negative and tiny sizes, each stored alone, for both dimensions.
void TestFrmCheque::aSizeBelowTheMinimumCountsAsNotStored_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("height 0") << QStringLiteral("Height") << QStringLiteral("0");
    QTest::newRow("height negative") << QStringLiteral("Height") << QStringLiteral("-4260");
    QTest::newRow("height of one pixel") << QStringLiteral("Height") << QStringLiteral("15");
    QTest::newRow("width 0") << QStringLiteral("Width") << QStringLiteral("0");
    QTest::newRow("width negative") << QStringLiteral("Width") << QStringLiteral("-1");
}

// A size that no window could have had opens the design size, which the close then stores.
void TestFrmCheque::aSizeBelowTheMinimumCountsAsNotStored()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    r->rig.settings.save(QStringLiteral("Cheque"), key, value);
    frmCheque &w = r->open();
    // The design size wins over the stored one.
    QCOMPARE(w.size(), frmCheque::DesignSize);
    // Closing stores the window's size. The rows expect 4260 and 9870, the same pair the close and
    // forced-exit tests expect for an untouched window.
    w.unloadWindow();
    QVERIFY(r->closed());
    QCOMPARE(r->setting(QStringLiteral("Cheque"), QStringLiteral("Height")), QStringLiteral("4260"));
    QCOMPARE(r->setting(QStringLiteral("Cheque"), QStringLiteral("Width")), QStringLiteral("9870"));
}

// The words are far longer than one line. splitWords cuts them at ChequeFirstLineLimit, and at the
// limit itself when no blank is near. Each line must show its own part padded with that line's
// filler.
void TestFrmCheque::activationSplitsTheWordsAgain()
{
    const QString tag =
        QStringLiteral("(SETECENTOS E SETENTA E SETE BILHÕES, SETECENTOS E SETENTA E SETE "
                       "MILHÕES, SETECENTOS E SETENTA E SETE MIL, SETECENTOS E SETENTA E SETE "
                       "REAIS E SETENTA E SETE CENTAVOS)");
    frmCheque &w = r->open(QStringLiteral("***777.777.777.777,77 "), tag);
    const documents::WordLines words =
        documents::splitWords(tag, documents::ChequeFirstLineLimit, documents::NoBlank::CutAtLimit);
    const QString shown = r->field(frmCheque::Extenso1)->text();
    QVERIFY2(tmtest::showsWords(shown, words.first, documents::firstLineFiller()), qPrintable(shown));
    QVERIFY2(tmtest::showsWords(r->field(frmCheque::Extenso2)->text(), words.second,
                                documents::secondLineFiller()),
             qPrintable(r->field(frmCheque::Extenso2)->text()));
    // Focus is moved away and the first line is spoiled, so that activation has something to undo.
    r->field(frmCheque::Cidade)->setFocus();
    r->field(frmCheque::Extenso1)->setText(QStringLiteral("X"));
    // Form_Activate splits the words again from the tag instead of keeping the text in the field,
    // and sends focus back to the payee.
    w.Form_Activate();
    QCOMPARE(r->field(frmCheque::Extenso1)->text(), shown);
    QCOMPARE(QApplication::focusWidget(), r->field(frmCheque::Favorecido));
}

// Bold is only a display option and leaves the save button as it was. chkAno belongs to the
// layout: it widens the year to four digits and marks the model unsaved. Picking another model
// reloads that model and clears the mark, so the year returns to two digits.
void TestFrmCheque::optionsAndTheUnsavedMark()
{
    r->open();
    auto *save = r->child<controls::XPButton>("cmdSalvar");
    r->child<QCheckBox>("chkNegrito")->click();
    QVERIFY(!save->buttonEnabled());
    QCOMPARE(r->field(frmCheque::Valor)->font().family(), QStringLiteral("courier"));
    r->child<QCheckBox>("chkAno")->click();
    QCOMPARE(r->field(frmCheque::Ano)->text(), QStringLiteral("2024"));
    QVERIFY(save->buttonEnabled());
    r->child<QComboBox>("cbModelo")->setCurrentIndex(1);
    QVERIFY(!save->buttonEnabled());
    QCOMPARE(r->field(frmCheque::Ano)->text(), QStringLiteral("24"));
}

// Model index 2 maps to suffix "2" and the settings group "Cheque2". Index 0 uses the plain
// "Cheque" group, which must stay without a Banco key.
void TestFrmCheque::modelSaveAndLoad()
{
    frmCheque &w = r->open();
    auto *cb = r->child<QComboBox>("cbModelo");
    cb->setCurrentIndex(2);
    QCOMPARE(w.modelSuffix(), QStringLiteral("2"));
    r->field(frmCheque::Valor)->move(400, 20);
    r->field(frmCheque::Dia)->move(440, 150);
    r->child<QCheckBox>("chkAno")->setChecked(true);
    // The name is given in lower case with blanks around it. It is stored upper-cased and keeps
    // the blanks, and it also becomes the combo item's text.
    r->rig.dialogs.inputs = {QStringLiteral(" banco êxito ")};
    press(r->child<controls::XPButton>("cmdSalvar"));
    QCOMPARE(r->rig.dialogs.asked.last().prompt,
             QStringLiteral("Informe o nome do Banco deste Modelo de Cheque:"));
    // The prompt offers the model's current item text.
    QCOMPARE(r->rig.dialogs.asked.last().defaultText, QStringLiteral("Modelo 3"));
    QCOMPARE(r->setting(QStringLiteral("Cheque2"), QStringLiteral("Banco")), QStringLiteral(" BANCO ÊXITO "));
    QCOMPARE(r->setting(QStringLiteral("Cheque2"), QStringLiteral("lblValorL")), QStringLiteral("400"));
    // The day's stored Left is the dragged 440, but its Top is not kept: after the save's reload
    // it takes the city's 112.
    QCOMPARE(r->setting(QStringLiteral("Cheque2"), QStringLiteral("lblDiaL")), QStringLiteral("440"));
    QCOMPARE(r->setting(QStringLiteral("Cheque2"), QStringLiteral("chkAno")), QStringLiteral("1"));
    QVERIFY(!r->rig.settings.contains(QStringLiteral("Cheque"), QStringLiteral("Banco")));
    QCOMPARE(cb->itemText(2), QStringLiteral(" BANCO ÊXITO "));
    QVERIFY(!r->child<controls::XPButton>("cmdSalvar")->buttonEnabled());
    // After the load the date row shares the city's Top again.
    QCOMPARE(r->field(frmCheque::Dia)->pos(), QPoint(440, 112));

    // Back on model 0 the fields return to their design places. Returning to model 2 reloads the
    // stored positions and the four-digit year.
    cb->setCurrentIndex(0);
    QCOMPARE(r->field(frmCheque::Valor)->pos(), QPoint(454, 10));
    cb->setCurrentIndex(2);
    QCOMPARE(r->field(frmCheque::Valor)->pos(), QPoint(400, 20));
    QCOMPARE(r->field(frmCheque::Ano)->text(), QStringLiteral("2024"));
}

// A cancelled prompt gives a null string; a prompt answered with blanks only gives "   ". Both
// count as a refusal.
void TestFrmCheque::refusedSaveKeepsEverything_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("cancel") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
}

// A refusal shows exactly one critical message under the window's title. It stores no bank name
// and leaves the layout marked unsaved.
void TestFrmCheque::refusedSaveKeepsEverything()
{
    QFETCH(QString, answer);
    r->open();
    r->child<QCheckBox>("chkAno")->click();
    r->rig.dialogs.inputs = {answer};
    press(r->child<controls::XPButton>("cmdSalvar"));
    QCOMPARE(r->rig.dialogs.shown.size(), 1);
    QCOMPARE(r->rig.dialogs.shown.last().text, QStringLiteral("Alterações canceladas pelo usuário"));
    QCOMPARE(r->rig.dialogs.shown.last().icon, app::MsgIcon::Critical);
    QCOMPARE(r->rig.dialogs.shown.last().title, QStringLiteral(" Imprimir Cheque Bancário "));
    QVERIFY(!r->rig.settings.contains(QStringLiteral("Cheque"), QStringLiteral("Banco")));
    QVERIFY(r->child<controls::XPButton>("cmdSalvar")->buttonEnabled());
}

// Only a changed layout asks before closing. A "yes" saves through the name prompt; a "no", or no
// change at all, leaves Banco unstored.
void TestFrmCheque::closeAsksAboutUnsavedLayout_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("savedName");
    QTest::newRow("unchanged") << false << int(app::MsgResult::No) << QString();
    QTest::newRow("no") << true << int(app::MsgResult::No) << QString();
    QTest::newRow("yes") << true << int(app::MsgResult::Yes) << QStringLiteral("MODELO 1");
}

void TestFrmCheque::closeAsksAboutUnsavedLayout()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(QString, savedName);
    r->open();
    if (changed)
        r->child<QCheckBox>("chkAno")->click();
    r->rig.dialogs.answers = {app::MsgResult(answer)};
    r->rig.dialogs.inputs = {QStringLiteral("Modelo 1")};
    // Escape on whichever widget has focus closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(r->closed());
    // The question names the model in upper case and offers Yes and No only.
    QCOMPARE(r->rig.dialogs.shown.size(), changed ? 1 : 0);
    if (changed) {
        QCOMPARE(r->rig.dialogs.shown.first().text,
                 QStringLiteral("Deseja salvar as alterações feitas em \"MODELO 1\" ?"));
        QCOMPARE(r->rig.dialogs.shown.first().buttons, app::MsgButtons::YesNo);
    }
    QCOMPARE(r->setting(QStringLiteral("Cheque"), QStringLiteral("Banco")), savedName);
    // Whatever the answer, the close stores the window's size and hands focus back to the main
    // window exactly once.
    QCOMPARE(r->setting(QStringLiteral("Cheque"), QStringLiteral("Height")), QStringLiteral("4260"));
    QCOMPARE(r->setting(QStringLiteral("Cheque"), QStringLiteral("Width")), QStringLiteral("9870"));
    QCOMPARE(r->rig.main.focusCalls, 1);
}

// Pressing the left button on the background starts a rubber band without yet turning on adjust
// mode (Check2). The first move with the button held turns adjust mode on and hides the notice.
// The band from (40,20) to (300,120) selects every field but the amount, including the date fields
// lying to the right of it. Releasing the button hides the band.
void TestFrmCheque::rubberBandAndDrag()
{
    frmCheque &w = r->open();
    auto *adjust = r->child<QCheckBox>("Check2");
    const QPoint origin = w.mapToGlobal(QPoint());
    sendMouse(&w, QEvent::MouseButtonPress, {40, 20}, origin + QPoint(40, 20), Qt::LeftButton,
              Qt::LeftButton);
    QVERIFY(w.band().isVisible());
    QVERIFY(!adjust->isChecked());
    sendMouse(&w, QEvent::MouseMove, {300, 120}, origin + QPoint(300, 120), Qt::LeftButton);
    QVERIFY(adjust->isChecked());
    QVERIFY(!r->child<QLabel>("lblAviso")->isVisible());
    QCOMPARE(selection(*r), QStringLiteral("01111111"));
    sendMouse(&w, QEvent::MouseButtonRelease, {300, 120}, origin + QPoint(300, 120), Qt::NoButton,
              Qt::LeftButton);
    QVERIFY(!w.band().isVisible());

    // An unselected day field dragged alone: the row follows its Top only.
    QLineEdit *dia = r->field(frmCheque::Dia);
    // Gives the city, day, month and year the amount's unselected palette, so that the day is
    // dragged alone.
    for (int i = frmCheque::Cidade; i <= frmCheque::Ano; ++i)
        r->field(frmCheque::Field(i))->setPalette(r->field(frmCheque::Valor)->palette());
    const QPoint start = dia->mapToGlobal(QPoint(5, 5));
    hover(dia, start);
    // A move of (10,5) with the left button held takes the day from (444,112) to (454,117). The
    // city and the year take only the new Top, 117, and keep their Left. The position read-out
    // shows the day's new corner, and the layout is marked unsaved.
    hover(dia, start + QPoint(10, 5), Qt::LeftButton);
    QCOMPARE(dia->pos(), QPoint(454, 117));
    QCOMPARE(r->field(frmCheque::Cidade)->pos(), QPoint(262, 117));
    QCOMPARE(r->field(frmCheque::Ano)->pos(), QPoint(580, 117));
    QCOMPARE(r->child<QLabel>("lblLocal")->text(), QStringLiteral(" Posição:  454 / 117"));
    QVERIFY(r->child<controls::XPButton>("cmdSalvar")->buttonEnabled());

    // A selected words line drags the selection; the pick list follows the payee field.
    QLineEdit *ext = r->field(frmCheque::Extenso1);
    const QPoint from = ext->mapToGlobal(QPoint(5, 5));
    hover(ext, from);
    // The first words line is still selected, so a (-3,2) move shifts every selected field. The
    // line goes from (68,38) to (65,40) and the payee from (18,86) to (15,88). The pick list sits
    // at the payee's bottom edge, 88+17=105. The unselected amount stays put.
    hover(ext, from + QPoint(-3, 2), Qt::LeftButton);
    QCOMPARE(ext->pos(), QPoint(65, 40));
    QCOMPARE(r->field(frmCheque::Favorecido)->pos(), QPoint(15, 88));
    QCOMPARE(r->child<QListWidget>("lstFavorecido")->pos(), QPoint(15, 105));
    QCOMPARE(r->field(frmCheque::Valor)->pos(), QPoint(454, 10));
    // The right button moves nothing.
    hover(ext, from + QPoint(20, 20), Qt::RightButton);
    QCOMPARE(ext->pos(), QPoint(65, 40));

    // Adjust mode off clears the selection; a move over the background blanks the read-out.
    sendMouse(&w, QEvent::MouseMove, {5, 200}, origin + QPoint(5, 200), Qt::NoButton);
    QCOMPARE(r->child<QLabel>("lblLocal")->text(), QString());
    adjust->click();
    QCOMPARE(selection(*r), QStringLiteral("00000000"));
}

// The payee file is written unsorted with CRLF line ends; the list shows the three names sorted,
// so ANA comes first.
void TestFrmCheque::payeeSearchKeysAndDelete()
{
    QDir().mkpath(r->rig.globals.WindowsFolder);
    QFile file(documents::payeeFilePath(r->rig.globals.WindowsFolder));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ZECA\r\nANA\r\nANTONIO\r\n");
    file.close();
    r->open();
    auto *list = r->child<QListWidget>("lstFavorecido");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("ANA"));
    QLineEdit *payee = r->field(frmCheque::Favorecido);
    QCOMPARE(payee->text(), QString());
    QVERIFY(!list->isVisible());
    // Down in the empty payee field shows the list but keeps focus in the field.
    QTest::keyClick(payee, Qt::Key_Down);
    QVERIFY(list->isVisible());
    QCOMPARE(QApplication::focusWidget(), payee);
    // Typing searches the list: "ant" selects ANTONIO in row 1, and the backspace to "an" goes
    // back to ANA in row 0.
    QTest::keyClicks(payee, QStringLiteral("ant"));
    QCOMPARE(list->currentRow(), 1);
    QTest::keyClick(payee, Qt::Key_Backspace);
    QCOMPARE(list->currentRow(), 0);
    // A second Down moves focus into the list and copies the current name into the field. Each
    // further Down copies the next name.
    QTest::keyClick(payee, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(payee->text(), QStringLiteral("ANA"));
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(payee->text(), QStringLiteral("ANTONIO"));
    // Delete shows one message ending with a blank line and the file's path. With no answer queued
    // for it, the list keeps all three names.
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(r->rig.dialogs.shown.size(), 1);
    QVERIFY(r->rig.dialogs.shown.last().text.endsWith(QStringLiteral("\r\n\r\n") + file.fileName()));
    QCOMPARE(list->count(), 3);
    // Return takes focus on to the city and hides the list.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), r->field(frmCheque::Cidade));
    QVERIFY(!list->isVisible());
}

// Copies index 2 prints three jobs, because index 0 is "01". The ImpDispo setting under Configura
// chooses the printer named "Cheques".
void TestFrmCheque::printCopiesStoresAndCloses()
{
    frmCheque &w = r->open();
    r->field(frmCheque::Favorecido)->setText(QStringLiteral("joana souza"));
    r->field(frmCheque::Mes)->setText(QStringLiteral("março"));
    r->field(frmCheque::Valor)->setPalette(r->field(frmCheque::Valor)->palette());
    r->child<QComboBox>("lstCopias")->setCurrentIndex(2);
    r->child<QComboBox>("cbModelo")->setCurrentIndex(0);
    r->rig.settings.save(QStringLiteral("Configura"), QStringLiteral("ImpDispo"), QStringLiteral("Cheques"));
    r->rig.dialogs.answers = {app::MsgResult::Ok};
    // Until the print's message is answered, the print button is hidden and the window's
    // background is white.
    press(r->child<controls::XPButton>("cmdImprimir"));
    // The answer comes later, on the window's thread: until then the window stands as it prints.
    QVERIFY(!r->child<controls::XPButton>("cmdImprimir")->isVisible());
    QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(r->answered());
    QCOMPARE(r->printer.jobs.size(), 3);
    QCOMPARE(r->printer.jobs.first().target, platform::PrintTarget::printer(QStringLiteral("Cheques")));
    QStringList texts;
    for (const platform::PageText &t : r->printer.jobs.first().page.texts)
        texts << t.text;
    // The payee is printed and stored in upper case; the month is printed exactly as typed.
    QVERIFY(texts.contains(QStringLiteral("JOANA SOUZA")));
    QVERIFY(texts.contains(QStringLiteral("março")));
    QCOMPARE(r->rig.dialogs.shown.size(), 1);
    QCOMPARE(r->rig.dialogs.shown.first().text, QStringLiteral("Enviado para impressora"));
    QCOMPARE(r->setting(QStringLiteral("Cheque"), QStringLiteral("Favorecido")),
             QStringLiteral("JOANA SOUZA"));
    QCOMPARE(r->setting(QStringLiteral("Cheque"), QStringLiteral("Negrito")), QStringLiteral("1"));
    // After the print, the payee file holds the new payee, and the window closes.
    QCOMPARE(documents::readPayeeFile(documents::payeeFilePath(r->rig.globals.WindowsFolder)),
             QStringList{QStringLiteral("JOANA SOUZA")});
    QVERIFY(r->closed());
}

// No printer: one job is attempted, the window closes, and the payee has already been stored.
// Words that cannot fit on the paper: the print is refused before any job, nothing is stored, and
// the window stays with its print button shown again.
void TestFrmCheque::printFailures_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("jobs");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no printer") << QStringLiteral("***1,00 ") << QStringLiteral("(UM REAL)")
                                << int(platform::PrintStatus::NoPrinter) << 1 << true;
    QTest::newRow("words cut on paper")
        << QStringLiteral("***777.777.777.777,77 ")
        << QStringLiteral("(") + QString(150, QLatin1Char('X')) + QStringLiteral(")")
        << int(platform::PrintStatus::Ok) << 0 << false;
}

void TestFrmCheque::printFailures()
{
    QFETCH(QString, valor);
    QFETCH(QString, tag);
    QFETCH(int, status);
    QFETCH(int, jobs);
    QFETCH(bool, closes);
    // Both rows end in one critical message under the window's title.
    r->open(valor, tag);
    r->field(frmCheque::Favorecido)->setText(QStringLiteral("ANA"));
    r->printer.answers = {platform::PrintStatus(status)};
    r->rig.dialogs.answers = {app::MsgResult::Ok};
    press(r->child<controls::XPButton>("cmdImprimir"));
    QVERIFY(r->answered());
    QCOMPARE(r->printer.jobs.size(), jobs);
    QCOMPARE(r->rig.dialogs.shown.size(), 1);
    QCOMPARE(r->rig.dialogs.shown.first().icon, app::MsgIcon::Critical);
    QCOMPARE(r->rig.dialogs.shown.first().title, QStringLiteral(" Imprimir Cheque Bancário "));
    QCOMPARE(r->closed(), closes);
    // A refused print stores nothing; a failed one has stored the payee already.
    QCOMPARE(r->setting(QStringLiteral("Cheque"), QStringLiteral("Favorecido")),
             closes ? QStringLiteral("ANA") : QString());
    if (!closes)
        QVERIFY(r->child<controls::XPButton>("cmdImprimir")->isVisible());
}

// pdfFolder makes the rig's printer write each job to a PDF, whose word boxes pdfWords reads back.
void TestFrmCheque::printIntoPdf()
{
    QTemporaryDir pdfs;
    r->printer.pdfFolder = pdfs.path();
    r->open(QStringLiteral("***1.234,56 "), QStringLiteral("(UM MIL REAIS)"));
    r->field(frmCheque::Favorecido)->setText(QStringLiteral("ZECA"));
    r->rig.dialogs.answers = {app::MsgResult::Ok};
    press(r->child<controls::XPButton>("cmdImprimir"));
    QVERIFY(r->answered());
    QCOMPARE(r->printer.jobs.size(), 1);
    const QList<tmtest::PdfWord> words = tmtest::pdfWords(r->printer.jobs.first().pdfPath);
    // An empty word list means the text could not be extracted, so the checks below would prove
    // nothing.
    if (words.isEmpty())
        QSKIP("pdftotext is not installed");
    auto find = [&](const QString &text) { return tmtest::wordBox(words, text); };
    const auto near = tmtest::nearPixel;
    const QRectF payee = find(QStringLiteral("ZECA"));
    // The payee and the first words line must land near their design corners on the page, (18,86)
    // and (68,38), with the same small offset for both.
    QVERIFY(near(payee.left(), 18 + 2) && near(payee.top(), 86 + 2));
    const QRectF words1 = find(QStringLiteral("(UM"));
    QVERIFY(near(words1.left(), 68 + 2) && near(words1.top(), 38 + 2));
    const QRectF amount = find(QStringLiteral("***1.234,56"));
    QVERIFY(!amount.isNull());
    // The amount only needs to exist and to end no further right than its field allows; the job
    // carries the program's cheque job name.
    QVERIFY(amount.right() <= (454 + 177) * 0.75 + 1 && near(amount.top(), 10 + 2));
    QCOMPARE(r->printer.jobs.first().page.jobName, QStringLiteral("Tallymoor - Cheque"));
}

// However far the cursor goes, a dragged field stops with its top-left corner and its last 8
// pixels in the window, where it can be grabbed and dragged back; the pick list follows the payee
// field. Once the cursor comes back, the fields are under it where they were.
void TestFrmCheque::aFieldDraggedFarStaysInTheWindow()
{
    frmCheque &w = r->open();
    r->child<QCheckBox>("Check2")->setChecked(true);
    QLineEdit *payee = r->field(frmCheque::Favorecido);
    // The last place a field can reach leaves its final 8 pixels inside the window's bottom-right
    // corner.
    const QPoint lastPlace = w.rect().bottomRight() - QPoint(7, 7);
    const QPoint start = payee->mapToGlobal(QPoint(5, 5));
    hover(payee, start);
    hover(payee, start + QPoint(3000, 3000), Qt::LeftButton);
    QCOMPARE(payee->pos(), lastPlace);
    QCOMPARE(r->child<QListWidget>("lstFavorecido")->pos(), lastPlace + QPoint(0, payee->height()));
    // Dragging back to the starting point restores (18,86). The drag follows the cursor's distance
    // from the press, not the sum of its clamped steps.
    hover(payee, start, Qt::LeftButton);
    QCOMPARE(payee->pos(), QPoint(18, 86));

    // A new press at the clamped place starts from there: moving it (-100,-100) lands exactly that
    // far from lastPlace.
    hover(payee, start + QPoint(3000, 3000), Qt::LeftButton);
    const QPoint back = payee->mapToGlobal(QPoint(5, 5));
    hover(payee, back);
    hover(payee, back - QPoint(100, 100), Qt::LeftButton);
    QCOMPARE(payee->pos(), lastPlace - QPoint(100, 100));

    // Every field selected, dragged up beyond the window's top and back down as far.
    const QList<QPoint> design{{454, 10},  {68, 38},   {8, 62},    {18, 86},
                               {262, 112}, {444, 112}, {480, 112}, {580, 112}};
    for (int i = 0; i < frmCheque::FieldCount; ++i)
        r->field(frmCheque::Field(i))->move(design[i]);
    const QPoint origin = w.mapToGlobal(QPoint());
    // A band over the whole window selects all eight fields.
    sendMouse(&w, QEvent::MouseButtonPress, {0, 0}, origin, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&w, QEvent::MouseMove, {657, 283}, origin + QPoint(657, 283), Qt::LeftButton);
    sendMouse(&w, QEvent::MouseButtonRelease, {657, 283}, origin + QPoint(657, 283), Qt::NoButton,
              Qt::LeftButton);
    QCOMPARE(selection(*r), QStringLiteral("11111111"));
    QLineEdit *amount = r->field(frmCheque::Valor);
    const QPoint grip = amount->mapToGlobal(QPoint(5, 5));
    hover(amount, grip);
    // Moving the amount up by 50 stops when its top reaches 0, so the whole selection moves only
    // 10 up. Moving the cursor back down restores every design corner.
    hover(amount, grip - QPoint(0, 50), Qt::LeftButton);
    QCOMPARE(amount->pos(), QPoint(454, 0));
    hover(amount, grip, Qt::LeftButton);
    for (int i = 0; i < frmCheque::FieldCount; ++i)
        QCOMPARE(r->field(frmCheque::Field(i))->pos(), design[i]);
}

// The A4 row has an 18-point unprintable edge and drags the amount to 560. The Letter row prints
// to the very edges and drags it to 600, which the row's comment puts beyond an upright A4 sheet.
void TestFrmCheque::aFieldDraggedRightKeepsTheSheetUpright_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<double>("unprintable"); // points at each edge of the sheet
    QTest::addColumn<int>("left");           // where the amount is dragged
    QTest::newRow("A4, 6.35 mm edges") << int(QPageSize::A4) << 18.0 << 560;
    // Reaching 777 pixels: more than an upright A4 sheet holds, within an upright Letter sheet.
    QTest::newRow("Letter, to the edges, beyond A4's reach") << int(QPageSize::Letter) << 0.0 << 600;
}

// The cheque prints on an upright sheet whatever its layout and the printer: a field dragged
// towards its right edge, as a layout is fitted to a bank's form, does not turn the sheet and so
// move every field on the paper.
void TestFrmCheque::aFieldDraggedRightKeepsTheSheetUpright()
{
    QFETCH(int, paper);
    QFETCH(double, unprintable);
    QFETCH(int, left);
    QTemporaryDir pdfs;
    r->printer.pdfFolder = pdfs.path();
    r->printer.pdfUnprintablePoints = unprintable;
    r->printer.pdfPaper = QPageSize::PageSizeId(paper);
    r->open(QStringLiteral("***1.234,56 "), QStringLiteral("(UM MIL REAIS)"));
    r->field(frmCheque::Valor)->move(left, 10);
    // The amount ends with a blank: its last digit ends one blank before the field's text area.
    const double blank = QFontMetricsF(r->field(frmCheque::Valor)->font(), r->field(frmCheque::Valor))
                             .horizontalAdvance(QLatin1Char(' '));
    r->rig.dialogs.answers = {app::MsgResult::Ok};
    press(r->child<controls::XPButton>("cmdImprimir"));
    QVERIFY(r->answered());
    QCOMPARE(r->printer.jobs.size(), 1);
    const QString pdf = r->printer.jobs.first().pdfPath;
    const QSizeF sheet = tmtest::pdfPageSize(pdf);
    if (sheet.isEmpty())
        QSKIP("pdftotext is not installed");
    // The PDF page stays taller than it is wide, whatever the amount's position.
    QVERIFY(sheet.width() < sheet.height());
    const QRectF amount = tmtest::wordBox(tmtest::pdfWords(pdf), QStringLiteral("***1.234,56"));
    // The right end of the printed amount must match its field's text end within a tolerance that
    // grows with the unprintable edge.
    QVERIFY(tmtest::nearPixelInside(amount.right(), left + 177 - 2 - blank, unprintable));
}

// No save path is set yet, so the dialog is cancelled. It was asked as a save dialog named
// BackupCheques.reg that confirms overwrites, and the cancel produces no message.
void TestFrmCheque::exportWritesTheFileOrSaysWhy()
{
    r->open();
    r->rig.settings.save(QStringLiteral("Cheque4"), QStringLiteral("Banco"), QStringLiteral("A\"B"));
    press(r->child<controls::XPButton>("cmdBackup"));
    QCOMPARE(r->lastSaveDialog.open, false);
    QCOMPARE(r->lastSaveDialog.fileName, QStringLiteral("BackupCheques.reg"));
    QVERIFY(r->lastSaveDialog.confirmOverwrite);
    QCOMPARE(r->rig.dialogs.shown.size(), 0);

    // With a path and two Ok answers queued, the export writes 172 CRLF lines. It escapes the
    // quote in the stored bank name with a backslash and reports the path in an information
    // message.
    r->savePath = r->rig.dir.filePath(QStringLiteral("Backup.reg"));
    r->rig.dialogs.answers = {app::MsgResult::Ok, app::MsgResult::Ok};
    press(r->child<controls::XPButton>("cmdBackup"));
    QFile f(*r->savePath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(bytes.count("\r\n"), 172);
    QVERIFY(bytes.contains("\"Banco\"=\"A\\\"B\""));
    QCOMPARE(r->rig.dialogs.shown.last().icon, app::MsgIcon::Information);
    QVERIFY(r->rig.dialogs.shown.last().text.endsWith(QStringLiteral("\r") + *r->savePath));

    // A path inside a folder that does not exist fails with an error under the default box title,
    // not the window's title.
    r->savePath = r->rig.dir.filePath(QStringLiteral("missing/Backup.reg"));
    press(r->child<controls::XPButton>("cmdBackup"));
    QCOMPARE(r->rig.dialogs.shown.last().text, QStringLiteral("Dados Inválidos! Operação cancelada."));
    QCOMPARE(r->rig.dialogs.shown.last().title, app::defaultBoxTitle());
}

// Delete in the payee list raises a message box. The window losing activation to that box must not
// close it.
void TestFrmCheque::closesOnlyForAnotherProgramWindow()
{
    r->open();
    r->rig.dialogs.answers = {app::MsgResult::Ok};
    r->child<QListWidget>("lstFavorecido")->setFocus();
    QTest::keyClick(r->child<QListWidget>("lstFavorecido"), Qt::Key_Delete);
    QCoreApplication::processEvents();
    QVERIFY(!r->closed());

    QWidget other;
    other.show();
    other.activateWindow();
    // Activating a separate top-level window does close it. TM_TRY_VERIFY polls until the window
    // is gone or is unloading.
    QVERIFY(tmtest::waitActive(&other));
    TM_TRY_VERIFY(!r->window || r->window->isUnloading());
}

// Two copies and an unsaved layout. The first Ok answers the print's message, and No answers the
// layout question.
void TestFrmCheque::aCloseDuringTheCopiesWaits()
{
    frmCheque &w = r->open();
    r->child<QComboBox>("lstCopias")->setCurrentIndex(1);
    r->child<QCheckBox>("chkAno")->click();
    r->rig.dialogs.answers = {app::MsgResult::Ok, app::MsgResult::No};
    press(r->child<controls::XPButton>("cmdImprimir"));
    // Neither a direct unload nor Escape closes the window while the copies are still printing;
    // the close is held until the print is answered.
    w.unloadWindow(); // as Esc or the loss of activation would
    QVERIFY(!r->closed());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!r->closed());
    // Once answered, both jobs have been printed and the held close runs, asking about the layout
    // exactly once.
    QVERIFY(r->answered());
    QCOMPARE(r->printer.jobs.size(), 2);
    QVERIFY(r->closed());
    // Message 16 first, then the question about the unsaved layout, once.
    QCOMPARE(r->rig.dialogs.shown.size(), 2);
    QCOMPARE(r->rig.dialogs.shown.at(0).text, QStringLiteral("Enviado para impressora"));
    QCOMPARE(r->rig.dialogs.shown.at(1).buttons, app::MsgButtons::YesNo);
}

// With ExitForcedBySignal set, a changed layout closes without any message, and the window's size
// is still stored.
void TestFrmCheque::aForcedExitAsksNothing()
{
    frmCheque &w = r->open();
    r->child<QCheckBox>("chkAno")->click();
    r->rig.globals.ExitForcedBySignal = true;
    w.unloadWindow();
    QVERIFY(r->closed());
    QVERIFY(r->rig.dialogs.shown.isEmpty());
    QCOMPARE(r->setting(QStringLiteral("Cheque"), QStringLiteral("Width")), QStringLiteral("9870"));
}

// The launcher's factory builds the window from the rig's context and printing. The zero-delay
// timer can only fire from an event loop, and the checks after showDocument need it to have
// already fired. Inside it, the callback records whether the window is modal, runs its activation,
// reads the first words line, and unloads the window.
void TestFrmCheque::openedModallyThroughTheHost()
{
    app::OwnedWindows windows;
    tools::ToolLauncher launcher;
    launcher.install(mainwindow::Tool::Cheque, windows.frmCheque, [this] {
        return new frmCheque(r->rig.context(), {r->printing, r->rig.dir.path()});
    });
    QString shownWords;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        if (auto *w =
                qobject_cast<frmCheque *>(static_cast<tools::ToolHost &>(*windows.frmCheque).window())) {
            modal = w->isModal();
            w->Form_Activate();
            shownWords = w->field(frmCheque::Extenso1)->text();
        }
        windows.frmCheque->unload();
    });
    launcher.showDocument(mainwindow::Tool::Cheque,
                          {QStringLiteral("***5,00 "), QStringLiteral("(CINCO REAIS)"), {}});
    QVERIFY(modal);
    // The activation spread the short words across the first line followed by its filler.
    QVERIFY(shownWords.startsWith(QLatin1String("(CINCO REAIS)* *")));
    QVERIFY(!windows.frmCheque->isLoaded());
}

// Cancelling the printer choice from cmdConf must not count as the window losing activation for
// good.
void TestFrmCheque::printerChoiceKeepsTheWindow()
{
    frmCheque &w = r->open();
    r->field(frmCheque::Extenso1)->setText(QStringLiteral("X"));
    r->field(frmCheque::Cidade)->setFocus();
    QVERIFY(tmtest::cancelPrinterChoice(r->child<controls::XPButton>("cmdConf")));
    QVERIFY(!r->closed());
    // Its activation steps ran again when the choice closed.
    QVERIFY(r->field(frmCheque::Extenso1)->text().startsWith(QLatin1String("(UM MIL,")));
    QCOMPARE(w.focusWidget(), r->field(frmCheque::Favorecido));
}

// The class is declared in this file with Q_OBJECT, so the moc output included after the
// registration macro is what supplies its meta-object.
TALLYMOOR_TEST(TestFrmCheque)
#include "test_frmcheque.moc"
