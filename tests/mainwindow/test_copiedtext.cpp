// Text that another program puts on the X clipboard reaches the active calculator's clipboard
// monitor as that program wrote it: its lines ended with LF, CR LF or a lone CR. A column copied
// in another program while the calculator waited behind it is added once the calculator is
// active again. What the user copies for one of the program's own boxes and fields, or in them,
// stays theirs.
#include "app/widgetdialogs.h"
#include "calculator/tapeformat.h"
#include "platform/fieldpastes.h"
#include "platform/systemclipboard.h"
#include "support/desktopwait.h"
#include "support/modal.h"
#include "support/testregistry.h"
#include "windowrig.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <optional>

// Last: the X11 headers' macros would spoil the others; the frame header's own toolkit headers first.
#include "support/x11frame.h"

#include "platform/clipboardowner.h"

using namespace Qt::StringLiterals;

namespace
{
QString line(const QString &value, const QString &symbol)
{
    return value.rightJustified(calculator::TapeValueWidth, u' ') + u' ' + symbol + calculator::CrLf;
}
QString counter(const QString &count)
{
    return u' ' + count + QString(22, u' ') + calculator::CrLf;
}
const QString Counter2 = counter(u"002"_s);

// The desktop hands the activation to `window`: through the window manager, as a task bar does,
// when one runs; else by the X focus.
void activate(Display *display, Window window)
{
    if (tmtest::windowManagerRuns(display)) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2; // asked by the user's desktop, not by a program
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    }
    XSync(display, False);
}

// Another program's window, on a connection of its own.
class OtherProgram
{
public:
    OtherProgram() : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 600, 300, 200, 100, 0, 0,
                                       WhitePixel(m_display, DefaultScreen(m_display)));
        XStoreName(m_display, m_window, "another program");
        XMapWindow(m_display, m_window);
        XSync(m_display, False);
    }
    ~OtherProgram()
    {
        if (!m_display)
            return;
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    Display *display() const { return m_display; }
    bool viewable() const
    {
        XWindowAttributes a{};
        return m_display && XGetWindowAttributes(m_display, m_window, &a) && a.map_state == IsViewable;
    }
    void takeActivation() const { activate(m_display, m_window); }

private:
    Display *m_display;
    Window m_window = None;
};

// The calculator on the desktop's own clipboard, active again a while after it was left, so that
// the monitor enters what another program copies now.
struct CalculatorBack {
    explicit CalculatorBack(std::chrono::milliseconds answerBound = platform::SystemClipboard::AnswerBound)
        : desktop(answerBound)
    {
        rig.desktopClipboard = &desktop;
        w = &rig.open();
        before = w->calc().state().tape.text();
        w->Form_Deactivate();
        rig.now = rig.now.addSecs(5);
        w->Form_Activate();
    }
    // What the monitor added to the tape since.
    QString added() const { return w->calc().state().tape.text().mid(before.size()); }

    platform::SystemClipboard desktop;
    mwtest::WindowRig rig;
    mainwindow::frmCalcula *w = nullptr;
    QString before;
};

// Whether the window's thread goes on handling events (a timer of the window runs).
bool windowThreadRuns(QObject &window)
{
    bool ticked = false;
    QTimer::singleShot(0, &window, [&] { ticked = true; });
    return QTest::qWaitFor([&] { return ticked; }, tmtest::PatienceMs);
}

} // namespace

class TestCopiedText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnIsAddedAndTotalled_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("clipboard");
        const QString sum = line(u"1.25"_s, u"+"_s) + line(u"2.25"_s, u"="_s) + Counter2 +
                            line(u"3.50"_s, u"T"_s) + calculator::SeparatorLine;
        QTest::newRow("LF") << u"1.25\n2.25\n"_s << sum << u"3.50"_s;
        QTest::newRow("LF, no last line end") << u"1.25\n2.25"_s << sum << u"3.50"_s;
        QTest::newRow("lone CR") << u"1.25\r2.25\r"_s << sum << u"3.50"_s;
        QTest::newRow("two columns with LF") << u"2\t3.50\n4\t1.25\n"_s
                                             << line(u"7.00"_s, u"+"_s) + line(u"5.00"_s, u"="_s) + Counter2 +
                                                    line(u"12.00"_s, u"T"_s) + calculator::SeparatorLine
                                             << u"7.00\r\n5.00\r\n"_s;
        // As a spreadsheet copies its cells: grouped amounts, accounting negatives.
        QTest::newRow("grouped columns")
            << u"1,200.00\t3\n850.00\t2\n"_s
            << line(u"3,600.00"_s, u"+"_s) + line(u"1,700.00"_s, u"="_s) + Counter2 +
                   line(u"5,300.00"_s, u"T"_s) + calculator::SeparatorLine
            << u"3,600.00\r\n1,700.00\r\n"_s;
        QTest::newRow("negatives") << u"100\n(1,234.56)\n1234.56-\n"_s
                                   << line(u"100.00"_s, u"+"_s) + line(u"-1,234.56"_s, u"+"_s) +
                                          line(u"-1,234.56"_s, u"="_s) + counter(u"003"_s) +
                                          line(u"-2,369.12"_s, u"T"_s) + calculator::SeparatorLine
                                   << u"-2,369.12"_s;
    }
    void columnIsAddedAndTotalled()
    {
        QFETCH(QString, copied);
        QFETCH(QString, lines);
        QFETCH(QString, clipboard);
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server");
        CalculatorBack back;
        QVERIFY(back.w->isTimer1Active());

        const tmtest::ClipboardOwner owner(tmtest::ClipboardOwner::Answers::Whole, copied);
        QVERIFY(owner.owns());
        const auto &st = back.w->calc().state();
        TM_TRY_VERIFY2(st.tape.text().endsWith(calculator::SeparatorLine),
                       qPrintable(u"timer %1, entry '%2', pending '%3', known '%4', added '%5'"_s.arg(
                           back.w->isTimer1Active() ? u"on"_s : u"off"_s, st.entry.text(), st.pending,
                           st.vars.LastClipText, back.added())));
        QCOMPARE(back.added(), lines);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    // A spreadsheet's long range (over 32,767 characters) is added like any other column, a part on
    // each tick of the monitor: the window's thread goes on between the parts.
    void longColumnIsAddedWhileTheWindowRuns()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server");
        CalculatorBack back;
        back.rig.dialogs.answers.append(app::MsgResult::No); // the full tape is kept
        QString column;
        QString lines;
        constexpr int Count = 6000;
        for (int i = 0; i < Count; ++i) {
            column += u"12.34\n"_s;
            lines += line(u"12.34"_s, i == Count - 1 ? u"="_s : u"+"_s);
        }
        QVERIFY(column.size() > 32767);

        const tmtest::ClipboardOwner owner(tmtest::ClipboardOwner::Answers::Whole, column);
        QVERIFY(owner.owns());
        TM_TRY_VERIFY2(!back.added().isEmpty(), "the first lines on the tape");
        QVERIFY2(!back.added().endsWith(calculator::SeparatorLine), "the column entered over several ticks");
        QVERIFY2(windowThreadRuns(*back.w), "a timer of the window's thread while the column goes in");
        TM_TRY_VERIFY2(back.added().endsWith(calculator::SeparatorLine), "a total on the tape");
        QCOMPARE(back.added(),
                 lines + counter(u"6000"_s) + line(u"74,040.00"_s, u"T"_s) + calculator::SeparatorLine);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"74,040.00"_s);
    }

    // Keys typed between two ticks of a long column: the column waits while the typed number is
    // under way (the monitor's timer sleeps) and goes on after the number's "+"; every line goes
    // in once, the typed number once, and the total is of both.
    void keysTypedWhileAColumnGoesIn()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server");
        CalculatorBack back;
        mainwindow::frmCalcula &w = *back.w;
        back.rig.dialogs.answers.append(app::MsgResult::No); // the full tape is kept
        constexpr int Count = 6000;
        const tmtest::ClipboardOwner owner(tmtest::ClipboardOwner::Answers::Whole,
                                           u"12.34\n"_s.repeated(Count));
        QVERIFY(owner.owns());
        TM_TRY_VERIFY2(!back.added().isEmpty(), "the first lines on the tape");
        QVERIFY2(!back.added().endsWith(calculator::SeparatorLine), "the column entered over several ticks");

        // No tick runs before the test waits: the key comes between two ticks.
        const qsizetype before = back.added().count(u'\n');
        QTest::keyClick(&w, '4');
        TM_TRY_VERIFY2(!w.isTimer1Ticking(), "the monitor asleep, waiting for the typed number's operator");
        QCOMPARE(back.added().count(u'\n'), before);
        QCOMPARE(w.calc().state().entry.text(), u"4"_s);

        QTest::keyClick(&w, '+');
        TM_TRY_VERIFY2(back.added().endsWith(calculator::SeparatorLine), "a total on the tape");
        const QString plus = line(u"12.34"_s, u"+"_s);
        QCOMPARE(back.added(), plus.repeated(int(before)) + line(u"4.00"_s, u"+"_s) +
                                   plus.repeated(Count - int(before) - 1) + line(u"12.34"_s, u"="_s) +
                                   counter(u"6001"_s) + line(u"74,044.00"_s, u"T"_s) +
                                   calculator::SeparatorLine);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"74,044.00"_s);
    }

    // A program slow to hand its column over: the window goes on while the text is on its way (its
    // timers run, the monitor looks again at each tick), and the column is added once it arrives, once.
    // Held: the program answers when the test lets it; paced: it takes its time over each request (its
    // forms, and each piece of a column with the empty rows a spreadsheet copies below it), longer in
    // all than the reader waits for any one answer, and each answer far within that wait.
    void columnFromASlowProgramIsAddedOnce_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("held") << true;
        QTest::newRow("paced") << false;
    }
    void columnFromASlowProgramIsAddedOnce()
    {
        QFETCH(bool, held);
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server");
        const std::chrono::milliseconds bound =
            held ? std::chrono::milliseconds(tmtest::PatienceMs) : platform::SystemClipboard::AnswerBound;
        const std::chrono::milliseconds pace = held ? std::chrono::milliseconds(0) : bound / 12;
        CalculatorBack back(bound);
        mainwindow::frmCalcula &w = *back.w;

        tmtest::ClipboardOwner slow(held ? tmtest::ClipboardOwner::Answers::Held
                                         : tmtest::ClipboardOwner::Answers::InPieces,
                                    u"10\n20\n"_s + QString(held ? 0 : 42000, u'\n'), "CLIPBOARD", pace);
        QVERIFY(slow.owns());
        TM_TRY_VERIFY2(slow.asked() > 0, "the slow program asked for its column");
        if (held) {
            QVERIFY2(windowThreadRuns(w), "a timer of the window's thread while the column is on its way");
            QVERIFY(w.isTimer1Active());
            QCOMPARE(back.added(), QString());
            slow.release();
        }
        TM_TRY_VERIFY2(w.calc().state().tape.text().endsWith(calculator::SeparatorLine),
                       "a total on the tape");
        if (!held)
            QVERIFY2(slow.answered() * pace > bound,
                     "the paced answers took longer in all than one answer's bound");
        // Later ticks find the program's own total there.
        w.Timer1_Timer();
        w.Timer1_Timer();
        QCOMPARE(back.added(), line(u"10.00"_s, u"+"_s) + line(u"20.00"_s, u"="_s) + Counter2 +
                                   line(u"30.00"_s, u"T"_s) + calculator::SeparatorLine);
    }

    // A program that takes the clipboard and never answers (and goes on running): the monitor keeps
    // ticking and the window's events go on while the text is on its way, and the number that the
    // next program copies is entered without waiting for the first.
    void ownerThatNeverAnswersLeavesTheWindowRunning()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server");
        CalculatorBack back(std::chrono::milliseconds(10 * tmtest::PatienceMs));
        const tmtest::ClipboardOwner stalled(tmtest::ClipboardOwner::Answers::Never);
        QVERIFY(stalled.owns());
        TM_TRY_VERIFY2(stalled.asked() > 0, "the stalled program asked for its text");
        QVERIFY2(windowThreadRuns(*back.w), "a timer of the window's thread while the text is on its way");
        QVERIFY(back.w->isTimer1Active());
        QVERIFY(!back.desktop.knownText());

        const tmtest::ClipboardOwner good(tmtest::ClipboardOwner::Answers::Whole, u"5"_s);
        TM_TRY_VERIFY2(!back.added().isEmpty(), "the number on the tape");
        QCOMPARE(back.added(), line(u"5.00"_s, u"+"_s));
    }

    // Back from another program: the amounts copied there are added; words copied there (an order
    // number) are the user's for elsewhere: nothing is entered and the clipboard keeps them.
    void columnCopiedInAnotherProgramIsAddedOnReturn_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("added");
        QTest::newRow("column") << u"10\n20\n"_s
                                << line(u"10.00"_s, u"+"_s) + line(u"20.00"_s, u"="_s) + Counter2 +
                                       line(u"30.00"_s, u"T"_s) + calculator::SeparatorLine;
        QTest::newRow("order number") << u"Order #12345"_s << QString();
    }
    void columnCopiedInAnotherProgramIsAddedOnReturn()
    {
        QFETCH(QString, copied);
        QFETCH(QString, added);
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server");
        platform::SystemClipboard desktop;
        mwtest::WindowRig rig;
        rig.desktopClipboard = &desktop;
        mainwindow::frmCalcula &w = rig.open();
        QVERIFY(tmtest::waitActive(&w));
        const QString before = w.calc().state().tape.text();

        OtherProgram other;
        TM_TRY_VERIFY2(other.viewable(), "the other program's window shown");
        other.takeActivation();
        TM_TRY_VERIFY2(!QApplication::activeWindow(), "the activation with the other program");
        QVERIFY(!w.isTimer1Active());
        const tmtest::ClipboardOwner owner(tmtest::ClipboardOwner::Answers::Whole, copied);
        QVERIFY(owner.owns());

        rig.now = rig.now.addSecs(5);
        activate(other.display(), Window(w.winId()));
        TM_TRY_VERIFY2(w.isActiveWindow(), "the calculator active again");
        if (added.isEmpty()) {
            TM_TRY_VERIFY2(w.calc().state().vars.LastClipText == copied, "the copy noted as known");
            TM_TRY_VERIFY2(!w.isTimer1Ticking(), "the monitor idle");
            QCOMPARE(w.calc().state().tape.text(), before);
            QCOMPARE(QGuiApplication::clipboard()->text(), copied);
            return;
        }
        TM_TRY_VERIFY2(w.calc().state().tape.text().endsWith(calculator::SeparatorLine),
                       "a total on the tape");
        QCOMPARE(w.calc().state().tape.text().mid(before.size()), added);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"30.00"_s);
    }

    // One of the calculator's own boxes is open (find, the note's due date) when another program
    // copies: the text is for the box. The monitor enters nothing while the box is active, the
    // box's paste takes the text whole, and back in the calculator the pasted text is not entered.
    void aBoxTakesWhatIsCopiedForIt_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("copied");
        QTest::newRow("find") << u"mnuLocalizar"_s << u"5"_s;
        QTest::newRow("note's due date") << u"mnuPromissoria"_s << u"03/20/2026"_s;
    }
    void aBoxTakesWhatIsCopiedForIt()
    {
        QFETCH(QString, command);
        QFETCH(QString, copied);
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server");
        CalculatorBack back;
        mainwindow::frmCalcula &w = *back.w;
        const platform::FieldPastes pastes(back.desktop);
        app::WidgetDialogs boxes;
        back.rig.dialogs.real = &boxes;
        back.rig.type(u"12+"_s); // an amount for the note
        back.before = w.calc().state().tape.text();
        auto *open = w.findChild<QAction *>(command);
        QVERIFY(open);

        std::optional<tmtest::ClipboardOwner> other;
        bool boxActive = false;
        QString addedMeanwhile = u"(box never shown)"_s;
        QString inBox;
        tmtest::whenShown<QInputDialog>([&](QInputDialog *box) {
            // Answered whatever happens, or a failed check would leave the box waiting.
            boxActive = QTest::qWaitFor([box] { return box->isActiveWindow(); }, tmtest::PatienceMs);
            other.emplace(tmtest::ClipboardOwner::Answers::Whole, copied);
            static_cast<void>(QTest::qWaitFor(
                [&] { return back.desktop.knownText().value_or(QString()) == copied; }, tmtest::PatienceMs));
            w.Timer1_Timer(); // a tick that falls due meanwhile
            addedMeanwhile = back.added();
            if (auto *field = box->findChild<QLineEdit *>()) {
                field->selectAll();
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            }
            inBox = box->textValue();
            box->accept();
        });
        // A message after the box (a due date that does not read) is closed and counted.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            if (auto *message = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                message->accept();
        });
        closer.start(50);
        open->trigger();
        closer.stop();
        QVERIFY2(boxActive, "the box active");
        QCOMPARE(addedMeanwhile, QString());
        QCOMPARE(inBox, copied);
        QCOMPARE(back.rig.dialogs.shown, QStringList{back.rig.dialogs.shown.value(0)}); // no message followed
        TM_TRY_VERIFY2(w.isActiveWindow(), "the calculator active again");
        w.Timer1_Timer();
        QCOMPARE(back.added(), QString());
    }

    // The same box closed without the copy: back in the calculator, the monitor takes up its ticks
    // again by itself and enters what the box left.
    void aBoxLeftUnusedLeavesTheCopyForTheTape()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server");
        CalculatorBack back;
        mainwindow::frmCalcula &w = *back.w;
        app::WidgetDialogs boxes;
        back.rig.dialogs.real = &boxes;
        auto *open = w.findChild<QAction *>(u"mnuLocalizar"_s);
        QVERIFY(open);

        std::optional<tmtest::ClipboardOwner> other;
        QString addedMeanwhile = u"(box never shown)"_s;
        tmtest::whenShown<QInputDialog>([&](QInputDialog *box) {
            static_cast<void>(QTest::qWaitFor([box] { return box->isActiveWindow(); }, tmtest::PatienceMs));
            other.emplace(tmtest::ClipboardOwner::Answers::Whole, u"5"_s);
            static_cast<void>(QTest::qWaitFor(
                [&] { return back.desktop.knownText().value_or(QString()) == u"5"_s; }, tmtest::PatienceMs));
            // The tick that the copy woke has run and found the box active.
            static_cast<void>(QTest::qWaitFor([&] { return !w.isTimer1Ticking(); }, tmtest::PatienceMs));
            addedMeanwhile = back.added();
            box->reject();
        });
        open->trigger();
        QCOMPARE(addedMeanwhile, QString());
        TM_TRY_COMPARE(back.added(), line(u"5.00"_s, u"+"_s));
    }

    // Back in the calculator from another of the program's windows: a number the user copied in one
    // of its fields, or copied in another program and pasted into one, is the user's own and not
    // entered; one copied in another program and not used is entered.
    void onlyWhatNoFieldTookIsEntered_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("added");
        QTest::newRow("copied in a field") << u"copy"_s << QString();
        QTest::newRow("pasted into a field") << u"paste"_s << QString();
        QTest::newRow("not used") << u"none"_s << line(u"77.00"_s, u"+"_s);
    }
    void onlyWhatNoFieldTookIsEntered()
    {
        QFETCH(QString, use);
        QFETCH(QString, added);
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server");
        CalculatorBack back;
        mainwindow::frmCalcula &w = *back.w;
        const platform::FieldPastes pastes(back.desktop);
        w.Form_Deactivate(); // gone to a tool window
        QLineEdit field;     // one of its fields
        std::optional<tmtest::ClipboardOwner> other;
        if (use == u"copy") {
            field.setText(u"123"_s);
            field.selectAll();
            field.copy();
        } else {
            other.emplace(tmtest::ClipboardOwner::Answers::Whole, u"77"_s);
        }
        // The tick below looks at the text itself, not at a text still on its way.
        TM_TRY_COMPARE(back.desktop.knownText().value_or(QString()), use == u"copy" ? u"123"_s : u"77"_s);
        if (use == u"paste") {
            QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(field.text(), u"77"_s);
        }
        back.rig.now = back.rig.now.addSecs(5);
        w.Form_Activate();
        w.Timer1_Timer();
        QCOMPARE(back.added(), added);
    }
};

TALLYMOOR_TEST(TestCopiedText)
#include "test_copiedtext.moc"
