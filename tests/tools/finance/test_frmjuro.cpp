/*
 * Drives the frmJuro window through a Window fixture that opens it on a ToolRig, finds its line
 * edits by object name and types into them with QtTest key events. The tests check captions,
 * drawing, key and paste filters, focus moves, the dialogs recorded by the rig, and what reaches
 * the rig's calculator tape and entry when the window closes. Window captures the tape text before
 * the window exists, so tapeBody returns only what the window added. Most tests solve the same
 * plan, 1000 in 2 instalments at 2 %, which gives 515.04 per instalment. The last test instead
 * opens the window from the main calculator with Ctrl+J through a ToolLauncher.
 */
#include "controls/button/xpbutton.h"
#include "mainwindow/windowrig.h"
#include "platform/fieldpastes.h"
#include "platform/fonts.h"
#include "support/desktopwait.h"
#include "support/ink.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/common/calculalink.h"
#include "tools/common/toolhost.h"
#include "tools/finance/frmjuro.h"

#include <QClipboard>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

using namespace Qt::StringLiterals;
using tools::finance::frmJuro;

namespace
{

struct Window {
    // The rig is built first because the window is made from rig.context(). Form_Load runs before
    // show. A window that never becomes active only produces a warning, so tests that do not
    // depend on the focus still run.
    explicit Window(const QString &locale = u"en_US"_s, int language = app::English) : rig(locale, language)
    {
        w = new frmJuro(rig.context());
        w->Form_Load();
        w->show();
        w->activateWindow();
        if (!tmtest::waitActive(w))
            qWarning("frmJuro did not become active");
    }
    ~Window()
    {
        // When the window has already deleted itself the QPointer is null and the delete does
        // nothing. Flushing the posted DeferredDelete events removes objects the window scheduled
        // for deletion before the rig member is destroyed after this body.
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Returns null when no QLineEdit child has that name; callers use the result at once, so a
    // wrong name crashes the test.
    QLineEdit *field(const QString &name) const { return w->findChild<QLineEdit *>(name); }
    void focus(QLineEdit *e)
    {
        // Tab is given as the focus reason so the field is entered as if from the keyboard.
        // Processing events lets the focus-in of this field and the leaving handling of the
        // previous one run before the caller's next step.
        e->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents(); // the selection from the start
    }
    void type(const QString &name, const QString &keys)
    {
        QLineEdit *e = field(name);
        focus(e);
        // Selecting all makes the keys replace the old text instead of appending to it. With empty
        // keys the method only focuses and selects the field, as helpByKeyAndButton uses it.
        e->selectAll();
        QTest::keyClicks(e, keys);
    }
    // A plan of 1000 in 2 instalments at 2 %, typed and solved.
    void solve()
    {
        type(u"txtValVista"_s, u"1000"_s);
        type(u"txtParcelas"_s, u"2"_s);
        type(u"txtJuroAp"_s, u"2"_s);
        // At 2 % over 2 instalments, 1000 gives 515.04 each. The close tests expect the total
        // 1,030.08 (2 x 515.04) and calculateShowsItsMessageAndFocus the interest 30.08 from this
        // same plan.
        w->cmdCalcular_Click();
        QCOMPARE(field(u"txtValPrest"_s)->text(), u"515.04"_s);
    }
    // Drops as many characters as the header held, so it relies on the window only appending to
    // the tape.
    QString tapeBody() const { return rig.calc.state().tape.text().mid(header.size()); }

    tmtest::ToolRig rig;
    // Members initialise in declaration order, so this runs after rig and before the constructor
    // body creates the window, which captures the tape as it was before frmJuro touched it.
    QString header = rig.calc.state().tape.text();
    QPointer<frmJuro> w;
};

} // namespace

class TestFrmJuro : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captions();
    void pictureInTheCorner();
    void boldTextsAreDrawnBold_data();
    void boldTextsAreDrawnBold();
    void cashCaptionShowsWhole_data();
    void cashCaptionShowsWhole();
    void typedKeys_data();
    void typedKeys();
    void pastedText();
    void typedRulesAndLeaving();
    void editedMoneyOnLeaving_data();
    void editedMoneyOnLeaving();
    void enterMovesOnSkippingOutputs();
    void helpByKeyAndButton();
    void calculateShowsItsMessageAndFocus();
    void closingWritesASolvedPlan_data();
    void closingWritesASolvedPlan();
    void savingsAfterASolvedPlan();
    void endToEndFromTheCalculator_data();
    void endToEndFromTheCalculator();
};

void TestFrmJuro::captions()
{
    // The locale is pt_BR but the language stays English, so the captions follow the language; the
    // days field starts at 30 and the window stays on top.
    Window win(u"pt_BR"_s);
    QCOMPARE(win.w->windowTitle(), u" Calculate Capitalized Interest Amount"_s);
    QCOMPARE(win.w->chkVista->text(), u"in cash"_s);
    QCOMPARE(win.field(u"txtDias"_s)->text(), u"30"_s);
    QVERIFY(win.w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestFrmJuro::pictureInTheCorner()
{
    Window win;
    const QImage shot = win.w->grab().toImage();
    // The 32 x 32 picture at 4, 4: more than the bare ground shows there.
    QSet<QRgb> colours;
    for (int y = 4; y < 36; ++y)
        for (int x = 4; x < 36; ++x)
            colours.insert(shot.pixel(x, y));
    QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
    // Columns 3 and 36 lie just outside the picture's 4..35 range and must match the corner pixel
    // at 1, 1, which is taken as the background.
    for (int x : {3, 36})
        QCOMPARE(shot.pixel(x, 20), shot.pixel(1, 1)); // nothing of it outside its place
}

void TestFrmJuro::boldTextsAreDrawnBold_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("points");
    QTest::newRow("motto") << u"lblAgiota"_s << 8.25;
    QTest::newRow("fixed instalments heading") << u"lblFixas"_s << 8.25;
    QTest::newRow("capitalization heading") << u"lblCapit"_s << 8.25;
    QTest::newRow("amount box") << u"txtValVista"_s << 9.75;
}

// Drawn bold, not only asked for: the same control drawn in the regular weight has clearly less
// ink.
void TestFrmJuro::boldTextsAreDrawnBold()
{
    QFETCH(QString, control);
    QFETCH(double, points);
    Window win(u"pt_BR"_s, app::Portuguese);
    auto *widget = win.w->findChild<QWidget *>(control);
    QVERIFY(widget);
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        box->setText(u"1.234,56"_s);
    const qint64 shown = tmtest::inkOf(*widget);
    // Replaces the window's font with the regular weight at the row's point size for the second
    // measure.
    widget->setFont(platform::tahoma(points, false));
    const qint64 regular = tmtest::inkOf(*widget);
    // Integer arithmetic: with regular ink of 1000 the shown ink must exceed 1200, so a bold font
    // that renders no heavier than regular fails.
    QVERIFY2(shown > regular * 6 / 5, qPrintable(u"shown %1, regular %2"_s.arg(shown).arg(regular)));
}

void TestFrmJuro::cashCaptionShowsWhole_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("pt") << int(app::Portuguese);
    QTest::newRow("en") << int(app::English);
    QTest::newRow("es") << int(app::Spanish);
}

// The check box's caption is not cut, stays inside the window and clear of the days and their caption.
void TestFrmJuro::cashCaptionShowsWhole()
{
    QFETCH(int, language);
    Window win(u"pt_BR"_s, language);
    const QCheckBox *box = win.w->chkVista;
    // The caption must equal catalogue message 150 with its blanks trimmed, so each language's
    // text comes from the catalogue.
    QCOMPARE(box->text(), win.rig.catalogue.GetMessageText(150).trimmed());
    const QRect r = box->geometry();
    // A width below the size hint means the caption is cut.
    QVERIFY2(r.width() >= box->sizeHint().width(),
             qPrintable(u"%1 < %2"_s.arg(r.width()).arg(box->sizeHint().width())));
    QVERIFY(win.w->rect().contains(r));
    QVERIFY(!r.intersects(win.field(u"txtDias"_s)->geometry()));
    const auto *days = win.w->findChild<QLabel *>(u"lbl1_4"_s);
    QVERIFY(days);
    // The box must start to the right of where the days label's text ends, that is its x plus its
    // hinted width.
    QVERIFY2(r.left() > days->x() + days->sizeHint().width(), qPrintable(days->text()));
}

void TestFrmJuro::typedKeys_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // Each row types over a selected field. A second point is dropped while later digits still go
    // in, so 12.5.3 reads 12.53.
    QTest::newRow("en one decimal") << u"en_US"_s << u"txtValVista"_s << u"12.5.3"_s << u"12.53"_s;
    QTest::newRow("pt point types comma") << u"pt_BR"_s << u"txtValVista"_s << u"12.5,3"_s << u"12,53"_s;
    QTest::newRow("pt rate") << u"pt_BR"_s << u"txtJuroAp"_s << u"1.5"_s << u"1,5"_s;
    // The locale's own symbol, which reads, whichever key typed it: "12.5" would not.
    QTest::newRow("ar point types the Arabic symbol")
        << u"ar_EG"_s << u"txtJuroAp"_s << u"12.5.3"_s << u"12\u066B53"_s;
    QTest::newRow("ar comma types the Arabic symbol")
        << u"ar_EG"_s << u"txtValVista"_s << u"12,5"_s << u"12\u066B5"_s;
    // Count fields take no separator at all, so 1.2 reads 12.
    QTest::newRow("ar count whole") << u"ar_EG"_s << u"txtParcelas"_s << u"1.2"_s << u"12"_s;
    // The instalment field also drops letters, minus and blanks, keeping only 123.
    QTest::newRow("no letters minus blanks") << u"en_US"_s << u"txtValPrest"_s << u"1a-2 3"_s << u"123"_s;
    QTest::newRow("count whole, 2 digits") << u"en_US"_s << u"txtParcelas"_s << u"1.23"_s << u"12"_s;
    // Days keep at most 3 digits and drop the comma, so 1,234 reads 123.
    QTest::newRow("days 3 digits") << u"pt_BR"_s << u"txtDias"_s << u"1,234"_s << u"123"_s;
    // Money fields stop at 20 characters, while the rate row below shows no such limit.
    QTest::newRow("money 20") << u"en_US"_s << u"txtValVista"_s << u"1234567890123456789012"_s
                              << u"12345678901234567890"_s;
    QTest::newRow("rate unlimited") << u"en_US"_s << u"txtJuroAp"_s << u"1234567890123456789012"_s
                                    << u"1234567890123456789012"_s;
}

void TestFrmJuro::typedKeys()
{
    QFETCH(QString, locale);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Window win(locale);
    win.type(field, keys);
    QCOMPARE(win.field(field)->text(), text);
    // One recorded numLock call per key typed, whether the field kept or dropped the key.
    QCOMPARE(win.rig.numLockCalls.size(), keys.size());
}

void TestFrmJuro::pastedText()
{
    Window win;
    // pastes stays alive until the end of the test so the Shift+Insert pastes below go through the
    // rig's clipboard.
    const platform::FieldPastes pastes(win.rig.clipboard);
    const auto paste = [&](QLineEdit *e, const QString &copied) {
        win.focus(e);
        win.rig.clipboard.copied(copied);
        QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
    };
    QLineEdit *e = win.field(u"txtValVista"_s);
    // A paste that the field would not accept is refused whole, so the field stays empty instead
    // of keeping some of the digits.
    paste(e, u"-1a 2.3.4"_s);
    QCOMPARE(e->text(), QString());
    // 1e3 arrives as 1000, so a pasted number is read as a value and not filtered key by key; the
    // form's copy of the field gets the same text.
    paste(e, u"1e3"_s);
    QCOMPARE(e->text(), u"1000"_s);
    QCOMPARE(win.w->form().txtValVista.text(), u"1000"_s);
    QLineEdit *count = win.field(u"txtParcelas"_s);
    // 123 does not fit the count's two digits, so nothing is pasted.
    paste(count, u"123"_s);
    QCOMPARE(count->text(), QString());
}

void TestFrmJuro::typedRulesAndLeaving()
{
    Window win(u"pt_BR"_s);
    win.type(u"txtJuroAp"_s, u"2"_s);
    // After a lone 0 in the instalment the rate is still 2; once the digits 1234,5 follow, the
    // rate is emptied.
    win.type(u"txtValPrest"_s, u"0"_s);
    QCOMPARE(win.field(u"txtJuroAp"_s)->text(), u"2"_s);
    QTest::keyClicks(win.field(u"txtValPrest"_s), u"1234,5"_s);
    QCOMPARE(win.field(u"txtJuroAp"_s)->text(), QString());
    win.focus(win.field(u"txtValVista"_s)); // leaving the instalment
    // On leaving, pt_BR formats with point grouping and two decimals: the text 01234,5 becomes
    // 1.234,50.
    QCOMPARE(win.field(u"txtValPrest"_s)->text(), u"1.234,50"_s);
    win.focus(win.field(u"txtParcelas"_s)); // leaving the empty initial value
    QCOMPARE(win.field(u"txtValVista"_s)->text(), u"0,00"_s);
    // Checking the cash box sets the days to 0. Typing 45 unchecks it, 0 checks it again, and
    // emptying the field unchecks it.
    QTest::mouseClick(win.w->chkVista, Qt::LeftButton);
    QCOMPARE(win.field(u"txtDias"_s)->text(), u"0"_s);
    win.type(u"txtDias"_s, u"45"_s);
    QVERIFY(!win.w->chkVista->isChecked());
    win.type(u"txtDias"_s, u"0"_s);
    QVERIFY(win.w->chkVista->isChecked());
    QTest::keyClick(win.field(u"txtDias"_s), Qt::Key_Backspace);
    QVERIFY(!win.w->chkVista->isChecked());
}

// A money field written grouped on leaving, edited by one key, is read as the digits the user sees when
// left again.
void TestFrmJuro::editedMoneyOnLeaving_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("at");          // where the caret goes in the grouped text
    QTest::addColumn<bool>("deleteNext"); // Delete there, else the digit 5 typed
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("left");
    const QString en = u"en_US"_s, pt = u"pt_BR"_s, vista = u"txtValVista"_s, prest = u"txtValPrest"_s;
    // On leaving, 1234.5 is written 1,234.50. The caret at 2 sits after the comma, so the 5 gives
    // 1,5234.50, which is read as 15234.50 and regrouped.
    QTest::newRow("en digit typed into a group")
        << en << vista << u"1234.5"_s << 2 << false << u"1,5234.50"_s << u"15,234.50"_s;
    // Deleting the 1 leaves ,234.50, which is read as 234.50.
    QTest::newRow("en first digit deleted")
        << en << vista << u"1234.5"_s << 0 << true << u",234.50"_s << u"234.50"_s;
    QTest::newRow("en instalment") << en << prest << u"1234.5"_s << 2 << false << u"1,5234.50"_s
                                   << u"15,234.50"_s;
    // 1.234,50 with the caret at 3 sits before the 3; Delete gives 1.24,50, which is read as
    // 124,50.
    QTest::newRow("pt digit deleted")
        << pt << vista << u"1234,5"_s << 3 << true << u"1.24,50"_s << u"124,50"_s;
    QTest::newRow("pt instalment") << pt << prest << u"1234,5"_s << 3 << true << u"1.24,50"_s << u"124,50"_s;
}

void TestFrmJuro::editedMoneyOnLeaving()
{
    QFETCH(QString, locale);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, at);
    QFETCH(bool, deleteNext);
    QFETCH(QString, edited);
    QFETCH(QString, left);
    Window win(locale);
    win.type(field, typed);
    QLineEdit *e = win.field(field);
    QLineEdit *count = win.field(u"txtParcelas"_s);
    // Leaving and coming back puts the grouped text in the field before the caret is placed in it.
    win.focus(count);
    win.focus(e);
    e->setCursorPosition(at);
    if (deleteNext)
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClick(e, Qt::Key_5);
    QCOMPARE(e->text(), edited);
    // Leaving again reads the digits as edited and writes them regrouped.
    win.focus(count);
    QCOMPARE(e->text(), left);
}

void TestFrmJuro::enterMovesOnSkippingOutputs()
{
    Window win;
    win.focus(win.field(u"txtValVista"_s));
    // Return moves the focus on, though not to the next field in order: from the amount it goes to
    // the instalment, and from the rate to cmdCalcular.
    QTest::keyClick(win.field(u"txtValVista"_s), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), win.field(u"txtValPrest"_s));
    win.focus(win.field(u"txtJuroAp"_s));
    QTest::keyClick(win.field(u"txtJuroAp"_s), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), win.w->cmdCalcular);
    // Tab from cmdCalcular reaches cmdDescontar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), win.w->cmdDescontar);
}

void TestFrmJuro::helpByKeyAndButton()
{
    Window win;
    win.type(u"txtValVista"_s, QString());
    // F1 in a field and the help button each show one box, hence 2. Both are information boxes
    // titled with the window's title.
    QTest::keyClick(win.field(u"txtValVista"_s), Qt::Key_F1);
    win.w->cmdAjuda_Click();
    QCOMPARE(win.rig.dialogs.shown.size(), 2);
    for (const auto &box : win.rig.dialogs.shown) {
        QVERIFY(box.text.startsWith(u"FIXED INSTALLMENT"_s));
        QCOMPARE(box.icon, app::MsgIcon::Information);
        QCOMPARE(box.title, win.w->windowTitle());
    }
    QVERIFY(!win.w->isUnloading()); // its own box does not close it
}

void TestFrmJuro::calculateShowsItsMessageAndFocus()
{
    Window win;
    win.type(u"txtValVista"_s, u"1000"_s);
    // Without a count, Calculate shows the count prompt with the window's title and puts the focus
    // in the count field.
    win.w->cmdCalcular_Click();
    QCOMPARE(win.rig.dialogs.shown.value(0).text,
             u"Enter number of installments:\r\n\r\nMin. 1 / Max. 99."_s);
    QCOMPARE(win.rig.dialogs.shown.value(0).title, win.w->windowTitle());
    QCOMPARE(QApplication::focusWidget(), win.field(u"txtParcelas"_s));
    // keyClicks goes to the focused count field; with the rate set, the plan then solves to
    // interest 30.08 and the focus moves to cmdCalcular.
    QTest::keyClicks(win.field(u"txtParcelas"_s), u"2"_s);
    win.type(u"txtJuroAp"_s, u"2"_s);
    win.w->cmdCalcular_Click();
    QCOMPARE(QApplication::focusWidget(), win.w->cmdCalcular);
    QCOMPARE(win.field(u"txtJuroTot"_s)->text(), u"30.08"_s);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestFrmJuro::closingWritesASolvedPlan_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("solved");
    QTest::newRow("esc") << u"esc"_s << true;
    QTest::newRow("activation") << u"activation"_s << true;
    QTest::newRow("close box") << u"close"_s << true;
    // A key typed after solving leaves the plan unsolved, so closing writes no plan block and the
    // entry stays 0.
    QTest::newRow("edited after solving") << u"esc"_s << false;
}

void TestFrmJuro::closingWritesASolvedPlan()
{
    QFETCH(QString, how);
    QFETCH(bool, solved);
    Window win;
    win.solve();
    if (!solved)
        QTest::keyClicks(win.field(u"txtValVista"_s), u"1"_s);
    // other is only shown in the activation case, where making another window active closes
    // frmJuro.
    QWidget other;
    if (how == u"esc") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (how == u"close") {
        win.w->close();
    } else {
        other.show();
        other.activateWindow();
        QVERIFY(tmtest::waitActive(&other));
        QCoreApplication::processEvents();
    }
    // The window is either deleted or unloading, and every way of closing gives the main window
    // focus exactly once.
    QVERIFY(!win.w || win.w->isUnloading());
    QCOMPARE(win.rig.main.focusCalls, 1);
    // Only a solved plan writes its block to the tape and its total 1,030.08 to the entry.
    QCOMPARE(win.tapeBody().contains(u"INSTALLMENT VALUE"_s), solved);
    QCOMPARE(win.rig.calc.state().entry.text(), solved ? u"1,030.08"_s : u"0"_s);
}

void TestFrmJuro::savingsAfterASolvedPlan()
{
    Window win;
    win.solve();
    // The four scripted answers feed, in order, the inputs the capitalisation button asks for.
    win.rig.dialogs.inputs = QStringList{u"1000"_s, u"2"_s, u"12/13/2026"_s, u"60"_s};
    QTest::mouseClick(win.w->cmdCapitalizar, Qt::LeftButton);
    QVERIFY(!win.w || win.w->isUnloading());
    const QString body = win.tapeBody();
    // The savings block, then the plan's, then the savings result in the entry.
    QVERIFY(body.indexOf(u"NUMBER OF DAYS"_s) >= 0);
    QVERIFY(body.indexOf(u"INSTALLMENT VALUE"_s) > body.indexOf(u"NUMBER OF DAYS"_s));
    // The savings total stands right-aligned with a T and CRLF, and the same amount is left in the
    // entry.
    QVERIFY(body.contains(u"                1,040.40 T\r\n"_s));
    QCOMPARE(win.rig.calc.state().entry.text(), u"1,040.40"_s);
}

void TestFrmJuro::endToEndFromTheCalculator_data()
{
    QTest::addColumn<bool>("exit");
    QTest::newRow("esc") << false;
    QTest::newRow("program exit") << true;
}

// Ctrl+J in the middle of a calculation: the total first, the calculator cleared, the window
// modal; a solved plan reaches the tape when the window closes, also at the program's exit.
void TestFrmJuro::endToEndFromTheCalculator()
{
    QFETCH(bool, exit);
    mwtest::WindowRig rig;
    tools::CalculaLink link(rig.host);
    tools::ToolLauncher launcher;
    app::OwnedWindows windows;
    // The launcher builds frmJuro with a CalculaLink on the calculator's host instead of the
    // ToolRig context, so the tape and entry it writes are the real calculator's.
    launcher.install(mainwindow::Tool::Juro, windows.frmJuro, [&] {
        return new frmJuro({rig.globals, rig.settings, rig.catalogue, rig.dialogs, link, rig.locale});
    });
    rig.tools = &launcher;
    mainwindow::frmCalcula &w = rig.open();
    rig.type(u"12+3"_s);
    QString seenTape;
    // Ctrl+J below opens the window modally and keyClick returns only after it closes, so these
    // steps run from a zero timer inside that modal wait.
    QTimer::singleShot(0, [&] {
        auto *juro = qobject_cast<frmJuro *>(QApplication::activeModalWidget());
        QVERIFY(juro);
        // Whatever fails below, the modal window closes.
        const auto closer = qScopeGuard([&] { windows.frmJuro->unload(); });
        QVERIFY(tmtest::waitActive(juro));
        // Captured after the calculator totals 12+3 into 15.00 T and shows its counter as 000.
        seenTape = w.calc().state().tape.text();
        QCOMPARE(w.calc().state().counter.text(), u"000"_s);
        // The texts go straight into the form instead of through typed keys.
        juro->form().txtValVista.setText(u"1000"_s);
        juro->form().txtParcelas.setText(u"2"_s);
        juro->form().txtJuroAp.setText(u"2"_s);
        juro->cmdCalcular_Click();
        if (exit) {
            // The window unloads before the host, so its plan reaches the tape before the tape is
            // saved.
            windows.frmJuro->unload(); // the exit's order: the tools, then the calculator
            rig.host.unload();
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    });
    QTest::keyClick(&w, Qt::Key_J, Qt::ControlModifier);
    QVERIFY(seenTape.contains(u"15.00 T"_s));
    if (exit) {
        // On program exit the tape is saved to calc1.fita in the data folder, with the plan's
        // block right after the tape seen when the window opened.
        QFile file(rig.dataFolder() + u"calc1.fita"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(file.readAll());
        QVERIFY(saved.contains(seenTape + u" =========================\r\n            INITIAL VALUE \r\n"_s));
    } else {
        // On Esc the live tape continues from the seen tape with the plan's block, the entry holds
        // 1,030.08, and the calculator becomes active again.
        const QString tape = w.calc().state().tape.text();
        QVERIFY(tape.startsWith(seenTape));
        QVERIFY(tape.mid(seenTape.size())
                    .startsWith(u" =========================\r\n            INITIAL VALUE \r\n"_s));
        QCOMPARE(w.calc().state().entry.text(), u"1,030.08"_s);
        QVERIFY(tmtest::waitActive(&w));
    }
}

TALLYMOOR_TEST(TestFrmJuro)
#include "test_frmjuro.moc"
