// The date window on screen: its large layout, keys into its boxes, and the period block on the
// calculator's tape however the window closes.
#include "calculator/calculator.h"
#include "controls/button/xpbutton.h"
#include "platform/fieldpastes.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/common/toolhost.h"
#include "tools/dates/frmdata.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestFrmData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void leapCaptionStaysInside_data();
    void leapCaptionStaysInside();
    void keysAndPastesReachTheModel();
    void periodOnTapeWhenClosed_data();
    void periodOnTapeWhenClosed();

private:
    std::unique_ptr<tmtest::ToolRig> rig;
};

// Each test function and each data row starts from a fresh rig in the pt_BR locale with English
// text.
void TestFrmData::init()
{
    rig = std::make_unique<tmtest::ToolRig>(u"pt_BR"_s, app::English);
}

// Tool windows are deleted before the rig they were opened against is reset.
void TestFrmData::cleanup()
{
    tmtest::deleteToolWindows();
    rig.reset();
}

void TestFrmData::layout_data()
{
    QTest::addColumn<QString>("letrona");
    QTest::addColumn<QRect>("dateTwips");
    QTest::addColumn<double>("datePoints");
    QTest::addColumn<int>("buttonPoints");
    QTest::addColumn<QSize>("client");
    // The design date box is 210,870 twips, 1185 by 285, which at 15 twips a pixel is 14,58 and 79
    // by 19; the large row doubles each twip figure and the client width, 219 to 438.
    QTest::newRow("design") << u"False"_s << QRect(210, 870, 1185, 285) << 8.25 << 8 << QSize(219, 216);
    // A null string saves no setting, so this row checks that an absent Letrona gives the design
    // layout.
    QTest::newRow("missing setting") << QString() << QRect(210, 870, 1185, 285) << 8.25 << 8
                                     << QSize(219, 216);
    // Outer width × 2.0, outer height × 1.9 (3240 × 1.9 = 6156 twips).
    QTest::newRow("large") << u"True"_s << QRect(420, 1740, 2370, 570) << 16.5 << 16 << QSize(438, 410);
}

void TestFrmData::layout()
{
    QFETCH(QString, letrona);
    QFETCH(QRect, dateTwips);
    QFETCH(double, datePoints);
    QFETCH(int, buttonPoints);
    QFETCH(QSize, client);
    if (!letrona.isNull())
        rig->settings.save(u"Configura"_s, u"Letrona"_s, letrona);
    // The main window's position, which the design layout must keep for the date window; the large
    // layout's position is not checked.
    rig->main.pos = QPoint(40, 30);
    QPointer<tools::frmData> w = tmtest::openTool<tools::frmData>(*rig);

    const dates::Place *place = w->layoutInTwips().find(u"txtData(0)"_s);
    QCOMPARE(QRect(int(place->left), int(place->top), int(place->width), int(place->height)), dateTwips);
    auto *date = tmtest::control<QLineEdit>(w, u"txtData(0)"_s);
    // Pixel geometry is the twip place divided by 15 with integer division; for the large row
    // 420,1740 and 2370 by 570 give 28,116 and 158 by 38.
    QCOMPARE(date->geometry(), QRect(dateTwips.left() / 15, dateTwips.top() / 15, dateTwips.width() / 15,
                                     dateTwips.height() / 15));
    QCOMPARE(date->font().pointSizeF(), datePoints);
    QVERIFY(date->font().bold());
    QCOMPARE(tmtest::control<QLabel>(w, u"lblHoje"_s)->font().pointSizeF(), datePoints);
    // Button sizes are whole points: 8 in the design layout and 16 in the large one.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(int(tmtest::control<controls::XPButton>(w, u"cmdCalcula(%1)"_s.arg(i))->fontSize()),
                 buttonPoints);
    QCOMPARE(w->size(), client);
    const bool large = letrona == u"True";
    QCOMPARE(w->layoutInTwips().find(u"lblBis"_s)->alignedLeft, large);
    if (!large)
        QCOMPARE(w->pos(), QPoint(40, 30));
}

void TestFrmData::leapCaptionStaysInside_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("letrona");
    for (const auto &[name, language] :
         {std::pair{"en", app::English}, std::pair{"pt", app::Portuguese}, std::pair{"es", app::Spanish}}) {
        QTest::addRow("%s design", name) << int(language) << u"False"_s;
        QTest::addRow("%s large", name) << int(language) << u"True"_s;
    }
}

void TestFrmData::leapCaptionStaysInside()
{
    QFETCH(int, language);
    QFETCH(QString, letrona);
    // Replaces the rig made in init so the window opens in the row's language.
    rig = std::make_unique<tmtest::ToolRig>(u"pt_BR"_s, language);
    rig->settings.save(u"Configura"_s, u"Letrona"_s, letrona);
    QPointer<tools::frmData> w = tmtest::openTool<tools::frmData>(*rig);
    const auto *caption = tmtest::control<QLabel>(w, u"lblBis"_s);
    const QRect r = caption->geometry();
    // The caption carries catalogue message 135 in that language, so the size checks below cover
    // each translation.
    QCOMPARE(caption->text(), rig->catalogue.GetMessageText(135));
    QVERIFY(r.width() >= caption->sizeHint().width());
    QVERIFY2(w->rect().contains(r),
             qPrintable(u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    // Over the count it names, clear of the buttons and boxes beside it.
    for (const QString &name : {u"txtMeses"_s, u"txtSemanas"_s, u"cmdCalcula(1)"_s, u"cmdCalcula(2)"_s,
                                u"cmdCalcula(3)"_s, u"txtDias"_s, u"lblBissextos"_s})
        QVERIFY2(!r.intersects(tmtest::control<QWidget>(w, name)->geometry()), qPrintable(name));
}

void TestFrmData::keysAndPastesReachTheModel()
{
    // Pastes come through the program's field pastes, as the program wires them.
    const platform::FieldPastes pastes(rig->clipboard);
    QPointer<tools::frmData> w = tmtest::openTool<tools::frmData>(*rig);
    auto *initial = tmtest::control<QLineEdit>(w, u"txtData(0)"_s);
    auto *final = tmtest::control<QLineEdit>(w, u"txtData(1)"_s);
    auto *years = tmtest::control<QLineEdit>(w, u"txtAnos"_s);
    // On opening, the initial date box has the focus with its whole text selected.
    QCOMPARE(QApplication::focusWidget(), initial);
    QCOMPARE(initial->selectedText(), u"15/03/2024"_s);

    // The letters never reach the text; the mask keeps its slashes where they are.
    QTest::keyClicks(initial, u"01a01x2004"_s);
    QCOMPARE(initial->text(), u"01/01/2004"_s);
    QTest::keyClick(initial, Qt::Key_Return); // on to the final date
    QCOMPARE(QApplication::focusWidget(), final);
    // A single Backspace leaves the final box as the empty mask, and the calculate button
    // cmdCalcula(4) stays enabled.
    QTest::keyClick(final, Qt::Key_Backspace);
    QCOMPARE(final->text(), u"__/__/____"_s);
    QVERIFY(tmtest::control<controls::XPButton>(w, u"cmdCalcula(4)"_s)->buttonEnabled());
    // Typing 0101 from the start fills day and month; the two Left presses and the Delete then
    // clear the month's second digit, leaving 01/0_/____.
    QTest::keyClick(final, Qt::Key_Home);
    QTest::keyClicks(final, u"0101"_s);
    QTest::keyClick(final, Qt::Key_Left);
    QTest::keyClick(final, Qt::Key_Left);
    QTest::keyClick(final, Qt::Key_Delete);
    QCOMPARE(final->text(), u"01/0_/____"_s);

    // Leaving an impossible date: message 32, the empty mask, and the box keeps the focus.
    years->setFocus();
    QCOMPARE(final->text(), u"__/__/____"_s);
    QCOMPARE(rig->dialogs.shown.size(), 1);
    QCOMPARE(QApplication::focusWidget(), final);

    // A period box takes a pasted count whole, and nothing of a text that is no number.
    rig->clipboard.copied(u"1x2y3z4"_s);
    QTest::keyClick(years, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(years->text(), QString());
    // The rejected paste left the box empty, so this one fills it from the start with the whole
    // count.
    rig->clipboard.copied(u"123"_s);
    QTest::keyClick(years, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(years->text(), u"123"_s);
    QCOMPARE(QApplication::focusWidget(), years);
}

// Three ways the window can close: its Esc key, another window of the program becoming active, or
// the program ending, which the test plays through the host's unload.
void TestFrmData::periodOnTapeWhenClosed_data()
{
    QTest::addColumn<QString>("closing");
    QTest::newRow("Esc") << u"esc"_s;
    QTest::newRow("another program window") << u"deactivation"_s;
    QTest::newRow("program exit") << u"exit"_s;
}

void TestFrmData::periodOnTapeWhenClosed()
{
    QFETCH(QString, closing);
    const QString before = rig->calc.state().tape.text();
    QString calculated;
    bool closedItself = false;
    tools::ToolHost host([this] { return new tools::frmData(rig->context()); });
    // showModal blocks until the window unloads, so every step runs in a zero-delay timer inside
    // its event loop.
    QTimer::singleShot(0, this, [&] {
        tools::frmData *w = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<tools::frmData *>(top); d && d->isVisible())
                w = d;
        // Without an active window the host is unloaded so showModal returns; the empty calculated
        // date then fails the first comparison.
        if (!w || !QTest::qWaitForWindowActive(w)) {
            host.unload();
            return;
        }
        auto *initial = tmtest::control<QLineEdit>(w, u"txtData(0)"_s);
        // Initial date 01/01/2004 and one year, calculated with cmdCalcula(4), give the final date
        // 01/01/2005.
        QTest::keyClicks(initial, u"01012004"_s);
        auto *years = tmtest::control<QLineEdit>(w, u"txtAnos"_s);
        years->setFocus();
        QTest::keyClicks(years, u"1"_s);
        QTest::mouseClick(tmtest::control<controls::XPButton>(w, u"cmdCalcula(4)"_s), Qt::LeftButton);
        calculated = w->model().txtData[1].text();
        if (closing == u"esc") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (closing == u"deactivation") {
            // A separate top-level window takes activation away from the dates window; events are
            // processed so the dates window can react before the other is closed.
            auto *other = new QWidget;
            other->setAttribute(Qt::WA_DeleteOnClose);
            other->show();
            other->activateWindow();
            if (QTest::qWaitForWindowActive(other))
                QCoreApplication::processEvents();
            other->close();
        }
        // For Esc and deactivation the window must already have unloaded itself; for exit nothing
        // has closed it yet, so the host unloads it here.
        closedItself = !host.isLoaded();
        if (host.isLoaded())
            host.unload();
    });
    host.showModal();
    QCOMPARE(calculated, u"01/01/2005"_s);
    QCOMPARE(closedItself, closing != u"exit");
    QVERIFY(!host.isLoaded());
    // The block appended to the tape: the two dates indented nine blanks, final date first, the
    // years line padded to 24 characters, then the separator.
    const QString indent(9, u' ');
    QCOMPARE(rig->calc.state().tape.text().mid(before.size()),
             indent + u"[01/01/2005] - \r\n"_s + indent + u"[01/01/2004] = \r\n"_s + QString(14, u' ') +
                 u" years: 1 \r\n =========================\r\n"_s);
    // The main window is asked for the focus exactly once, whichever way the window closed.
    QCOMPARE(rig->main.focusCalls, 1);
}

TALLYMOOR_TEST(TestFrmData)
#include "test_frmdata.moc"
