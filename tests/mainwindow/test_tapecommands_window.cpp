// The tape commands through the real window: menus, keys, the tape widget and Timer1.
#include "app/widgetdialogs.h"
#include "calculator/tapeformat.h"
#include "mainwindow/tapecommands.h"
#include "support/modal.h"
#include "support/testregistry.h"
#include "windowrig.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

using calculator::CrLf;
using namespace Qt::StringLiterals;

class TestTapeCommandsWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<mwtest::WindowRig> rig;

    mainwindow::frmCalcula &open()
    {
        rig = std::make_unique<mwtest::WindowRig>();
        mainwindow::frmCalcula &w = rig->open();
        w.calc().state().tape.setText(rig->header());
        return w;
    }
    QPlainTextEdit *tape() const { return rig->w()->findChild<QPlainTextEdit *>(QStringLiteral("txtFita")); }
    const QString &tapeText() const { return rig->w()->calc().state().tape.text(); }
    // Real boxes on the screen; each answered by `act` once shown. The window manager's part is
    // played too: when the box closes the activation goes back to the window that showed it, unless
    // another box follows at once (as a window manager hands the activation on to that one).
    app::WidgetDialogs m_boxes;
    template <typename Box, typename Act> void whenBoxShown(Act act, bool handBack = true)
    {
        rig->dialogs.real = &m_boxes;
        tmtest::whenShown<Box>([this, act, handBack](Box *box) {
            // Answered whatever happens, or a failed check would leave the box waiting.
            static_cast<void>(QTest::qWaitFor([box] { return box->isActiveWindow(); }));
            act(box);
            if (handBack)
                QApplication::setActiveWindow(rig->w());
        });
    }
    void answerSearch(const QString &text)
    {
        whenBoxShown<QInputDialog>([text](QInputDialog *box) {
            if (!text.isNull())
                box->setTextValue(text);
            box->accept();
        });
    }
    QString m_endBox;
    void expectEndOfSearch(const QString &text = QString())
    {
        whenBoxShown<QInputDialog>(
            [this, text](QInputDialog *box) {
                whenBoxShown<QMessageBox>([this](QMessageBox *end) {
                    m_endBox = end->text();
                    end->accept();
                });
                if (!text.isNull())
                    box->setTextValue(text);
                box->accept();
            },
            false);
    }
    void trigger(const char *name)
    {
        auto *a = rig->w()->findChild<QAction *>(QLatin1String(name));
        QVERIFY2(a, name);
        a->trigger();
    }

private Q_SLOTS:
    void cleanup() { rig.reset(); }

    void everyTapeActionIsWired()
    {
        mainwindow::frmCalcula &w = open();
        QCOMPARE(w.tapeCommands().missingActions(), QStringList());
    }

    void copiedNumberIsAddedOnNextTick()
    {
        mainwindow::frmCalcula &w = open();
        rig->clipboard.setText(QStringLiteral("125.50"));
        w.Timer1_Timer();
        QVERIFY2(tapeText().contains(QStringLiteral("125.50")), qPrintable(tapeText()));

        // With the monitor option off nothing is entered.
        const QString before = tapeText();
        w.mnuMonit->setChecked(false);
        rig->clipboard.setText(QStringLiteral("77"));
        w.Timer1_Timer();
        QCOMPARE(tapeText(), before);
    }

    // While the window is active the monitor's timer ticks only until a tick finds nothing to
    // do; a clipboard change wakes it, and the copied number is entered as before.
    void monitorSleepsUntilTheClipboardChanges_data()
    {
        QTest::addColumn<bool>("monitor");
        QTest::newRow("monitor on") << true;
        QTest::newRow("monitor off") << false;
    }

    void monitorSleepsUntilTheClipboardChanges()
    {
        QFETCH(bool, monitor);
        mainwindow::frmCalcula &w = open();
        w.mnuMonit->setChecked(monitor);
        w.Form_Deactivate();
        rig->now = rig->now.addSecs(5);
        w.Form_Activate();
        QVERIFY(w.isTimer1Active());
        QTRY_VERIFY(!w.isTimer1Ticking());
        QTest::qWait(200);
        QVERIFY(!w.isTimer1Ticking());
        QVERIFY(w.isTimer1Active());

        const QString before = tapeText();
        rig->clipboard.copied(QStringLiteral("125.50"));
        QGuiApplication::clipboard()->setText(QStringLiteral("another program's text"));
        QVERIFY(w.isTimer1Ticking());
        QTRY_VERIFY(!w.isTimer1Ticking());
        QCOMPARE(tapeText().contains(QStringLiteral("125.50")), monitor);
        if (!monitor)
            QCOMPARE(tapeText(), before);
        // After a deactivation nothing wakes it.
        w.Form_Deactivate();
        QGuiApplication::clipboard()->setText(QStringLiteral("again"));
        QVERIFY(!w.isTimer1Ticking());
    }

    void findSelectsHitsInTurn()
    {
        open();
        rig->type(QStringLiteral("12+34+12="));
        rig->dialogs.inputs = {QStringLiteral("12"), QStringLiteral("12")};
        const QString upper = tapeText().toUpper();
        const qsizetype first = upper.indexOf(QStringLiteral("12"), 2);
        const qsizetype second = upper.indexOf(QStringLiteral("12"), first + 1);
        QVERIFY(second > first);

        QTest::keyClick(rig->w(), Qt::Key_F3);
        QCOMPARE(rig->w()->calc().state().tape.selStart(), first);
        QVERIFY(tape()->hasFocus());
        // The input box takes the focus from the tape without ending the search.
        QTest::keyClick(tape(), Qt::Key_F3);
        QCOMPARE(rig->w()->calc().state().tape.selStart(), second);
        QCOMPARE(tape()->textCursor().selectedText(), QStringLiteral("12"));
    }

    // The search box is the window's own: its coming and going neither activates the window (which
    // would give the entry the focus and put the tape's caret at its end) nor deactivates it, so F3
    // steps from hit to hit. Each search comes seconds after the last, as a user's does.
    void findStepsThroughEveryHitWithRealBoxes()
    {
        mainwindow::frmCalcula &w = open();
        rig->type(QStringLiteral("10+20+30="));
        const calculator::Tape &model = w.calc().state().tape;
        QList<qsizetype> hits;
        for (qsizetype at = tapeText().indexOf(QStringLiteral(".00"), 2); at >= 0;
             at = tapeText().indexOf(QStringLiteral(".00"), at + 1))
            hits.append(at);
        QCOMPARE(hits.size(), 4);

        for (int i = 0; i < hits.size(); ++i) {
            rig->now = rig->now.addSecs(5);
            // The first time ".00" is typed; later the box proposes it, in lower or upper case alike.
            answerSearch(i == 0 ? QStringLiteral(".00") : QString());
            QTest::keyClick(w.window(), Qt::Key_F3);
            QCOMPARE(rig->dialogs.inputDefaults.last(), i == 0 ? QString() : QStringLiteral(".00"));
            QCOMPARE(model.selStart(), hits[i]);
            QCOMPARE(model.selLength(), 3);
            QTRY_VERIFY(tape()->hasFocus());
            QCOMPARE(tape()->textCursor().selectedText(), QStringLiteral(".00"));
            QVERIFY(w.isTimer1Active());
        }
        rig->now = rig->now.addSecs(5);
        expectEndOfSearch();
        QTest::keyClick(w.window(), Qt::Key_F3);
        QCOMPARE(m_endBox, QStringLiteral("End of search"));
        QCOMPARE(model.selStart(), hits.last());

        // Once the focus has really left the tape, the search starts over with an empty proposal.
        w.findChild<QWidget *>(QStringLiteral("txtEntrada"))->setFocus();
        rig->now = rig->now.addSecs(5);
        answerSearch(QStringLiteral(".00"));
        QTest::keyClick(w.window(), Qt::Key_F3);
        QCOMPARE(rig->dialogs.inputDefaults.last(), QString());
        QCOMPARE(model.selStart(), hits.first());
    }

    // The search goes on only while the tape keeps the focus: typing gives the entry the focus, and
    // so does an activation after another program or another window had it; the search then starts
    // afresh. Right after "End of search" (the window's own box) the same text still ends at once.
    void findStartsAfreshOnceTheTapeLostTheFocus_data()
    {
        QTest::addColumn<QString>("away");
        QTest::newRow("typing after end of search") << QStringLiteral("typing");
        QTest::newRow("another application") << QStringLiteral("application");
        QTest::newRow("another window of the program") << QStringLiteral("window");
    }

    void findStartsAfreshOnceTheTapeLostTheFocus()
    {
        QFETCH(QString, away);
        mainwindow::frmCalcula &w = open();
        rig->type(QStringLiteral("10+20+30="));
        const calculator::Tape &model = w.calc().state().tape;
        const qsizetype first = tapeText().indexOf(QStringLiteral(".00"), 2);
        rig->now = rig->now.addSecs(5);
        answerSearch(QStringLiteral(".00"));
        QTest::keyClick(w.window(), Qt::Key_F3);
        QCOMPARE(model.selStart(), first);
        QTRY_VERIFY(tape()->hasFocus());

        if (away == u"typing") {
            for (int i = 0; i < 3; ++i) {
                rig->now = rig->now.addSecs(5);
                answerSearch(QString());
                QTest::keyClick(w.window(), Qt::Key_F3);
            }
            for (int again = 0; again < 2; ++again) {
                rig->now = rig->now.addSecs(5);
                m_endBox.clear();
                expectEndOfSearch();
                QTest::keyClick(w.window(), Qt::Key_F3);
                QCOMPARE(rig->dialogs.inputDefaults.last(), QStringLiteral(".00"));
                QCOMPARE(m_endBox, QStringLiteral("End of search"));
                QTRY_VERIFY(w.isActiveWindow());
            }
            rig->now = rig->now.addSecs(5);
            rig->type(QStringLiteral("40+50="));
        } else {
            QWidget other;
            if (away == u"window") {
                other.show();
                other.activateWindow();
                QApplication::setActiveWindow(&other);
            } else {
                QApplication::setActiveWindow(nullptr);
            }
            QVERIFY(!w.isActiveWindow());
            rig->now = rig->now.addSecs(5);
            QApplication::setActiveWindow(&w);
            QVERIFY(w.isActiveWindow());
        }
        QCOMPARE(QApplication::focusWidget(), w.findChild<QWidget *>(QStringLiteral("txtEntrada")));
        QCOMPARE(w.calc().state().vars.LastSearchText, QString());

        rig->now = rig->now.addSecs(5);
        answerSearch(QStringLiteral(".00"));
        QTest::keyClick(w.window(), Qt::Key_F3);
        QCOMPARE(rig->dialogs.inputDefaults.last(), QString());
        QCOMPARE(model.selStart(), first);
    }

    // Every box the calculator shows keeps its activation: the focus, the tape's selection and the
    // clipboard monitor are as they were once the box has gone.
    void boxesLeaveTheWindowAsItWas_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("edit refused") << QStringLiteral("mnuEditar");
        QTest::newRow("about, answered No") << QStringLiteral("mnuCalc");
        QTest::newRow("tips, answered No") << QStringLiteral("mnuAjuda");
        QTest::newRow("find, cancelled") << QStringLiteral("mnuLocalizar");
    }

    void boxesLeaveTheWindowAsItWas()
    {
        QFETCH(QString, command);
        mainwindow::frmCalcula &w = open();
        rig->type(QStringLiteral("12+"));
        calculator::Tape &model = w.calc().state().tape;
        tape()->setFocus();
        model.setSelection(3, 4);
        rig->now = rig->now.addSecs(5);
        whenBoxShown<QDialog>([](QDialog *box) { box->reject(); });
        trigger(command.toLatin1().constData());
        QCOMPARE(rig->dialogs.shown.size(), 1);
        QTRY_VERIFY(w.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), tape());
        QCOMPARE(model.selStart(), 3);
        QCOMPARE(model.selLength(), 4);
        QVERIFY(w.isTimer1Active());
    }

    // A box of the tray window (an alarm) is no box of the calculator's, yet the clipboard monitor
    // runs on under it as under the tray's menu; another window of the program stops it.
    void trayBoxLeavesTheMonitorRunning_data()
    {
        QTest::addColumn<bool>("trayBox");
        QTest::newRow("tray box") << true;
        QTest::newRow("another window's box") << false;
    }

    void trayBoxLeavesTheMonitorRunning()
    {
        QFETCH(bool, trayBox);
        mainwindow::frmCalcula &w = open();
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        rig->now = rig->now.addSecs(5);
        QApplication::setActiveWindow(&w);
        QVERIFY(w.isTimer1Active());
        bool runningUnderTheBox = false;
        tmtest::whenShown<QMessageBox>([&](QMessageBox *box) {
            static_cast<void>(QTest::qWaitFor([box] { return box->isActiveWindow(); }));
            runningUnderTheBox = w.isTimer1Active();
            box->accept();
        });
        if (trayBox)
            app::WidgetDialogs(nullptr, true)
                .message(u"alarm"_s, app::MsgButtons::Ok, app::MsgIcon::Information);
        else
            app::WidgetDialogs(&other).message(u"box"_s, app::MsgButtons::Ok, app::MsgIcon::Information);
        QCOMPARE(runningUnderTheBox, trayBox);
    }

    void groupAppendsTotalsBlock()
    {
        open();
        QTest::keyClick(rig->w(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY2(tapeText().endsWith(QStringLiteral(" =========================") + CrLf),
                 qPrintable(tapeText()));
        QVERIFY(tapeText().contains(rig->catalogue.GetMessageText(210)));
    }

    void doubleClickReentersNumber()
    {
        mainwindow::frmCalcula &w = open();
        rig->type(QStringLiteral("250+"));
        const qsizetype at = tapeText().indexOf(QStringLiteral("250"));
        QVERIFY(at > 0);
        QTextCursor cursor(tape()->document());
        cursor.setPosition(int(tapeText().left(at + 1).remove(u'\r').size()));
        const QPoint point = tape()->cursorRect(cursor).center();
        QTest::mouseDClick(tape()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QCOMPARE(tapeText().count(QStringLiteral("250.00")), 2);
        QVERIFY(w.calc().state().tape.locked());
    }

    void saveWritesTheFile()
    {
        mainwindow::frmCalcula &w = open();
        const QString path = rig->dir.path() + QStringLiteral("/day.txt");
        QString folder;
        w.tapeCommands().fileDialog = [&](const app::FileDialogSetup &setup, QWidget *) {
            folder = setup.directory;
            return std::optional<QStringList>(QStringList{path});
        };
        QTest::keyClick(w.window(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(folder, QDir::homePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), tapeText() + CrLf);
        QCOMPARE(rig->dialogs.unscripted, 0);
    }

    void editTypesNotesWithoutDigits()
    {
        mainwindow::frmCalcula &w = open();
        const qsizetype start = tapeText().size();
        auto *edit = w.findChild<QAction *>(QStringLiteral("mnuEditar"));
        QTest::keyClick(w.window(), Qt::Key_F2);
        QVERIFY(!w.calc().state().tape.locked());
        QVERIFY(tape()->hasFocus());
        QVERIFY(edit->isChecked());
        QVERIFY(!tape()->font().bold());
        QTest::keyClicks(tape(), QStringLiteral("Rent 12"));
        QCOMPARE(tapeText().mid(start), QStringLiteral(" Rent "));
        // Pasted text passes the same filter: no quote, no digit.
        rig->clipboard.setText(QStringLiteral("\"12"));
        QTest::keyClick(tape(), Qt::Key_Insert, Qt::ShiftModifier);
        QVERIFY(!w.calc().state().tape.locked());
        QMimeData mime;
        mime.setText(QStringLiteral("x\"9"));
        const QPoint end = tape()->cursorRect().center();
        QDragEnterEvent enter(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tape()->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tape()->viewport(), &drop);
        QCOMPARE(tapeText().mid(start), QStringLiteral(" Rent x"));

        // A focus move within the window ends the edit with a separator.
        QTest::keyClick(w.window(), Qt::Key_F2);
        QVERIFY(w.calc().state().tape.locked());
        QVERIFY(!edit->isChecked());
        QVERIFY(tape()->font().bold());
        QCOMPARE(tapeText().mid(start),
                 QStringLiteral(" Rent x ") + CrLf + QStringLiteral(" =========================") + CrLf);
    }

    // A letter the keyboard composed (a dead key, compose, an input method) comes as the input
    // method's commit string, not as a key: the note keeps it as typed, through the same filter
    // (no digit, 24 letters a line), and the tape shows what is kept. A locked tape takes none.
    void composedLettersAreTyped()
    {
        mainwindow::frmCalcula &w = open();
        const auto commit = [this](const QString &preedit, const QString &text) {
            QInputMethodEvent composed(preedit, {});
            composed.setCommitString(text);
            QApplication::sendEvent(tape(), &composed);
        };
        const auto shown = [this] { return QString(tapeText()).replace(CrLf, u"\n"_s); };
        tape()->setFocus();
        QVERIFY(tape()->hasFocus());
        commit(QString(), u"\u00e9"_s);
        QCOMPARE(tape()->toPlainText(), shown());
        QVERIFY(!tape()->hasFocus());

        const qsizetype start = tapeText().size();
        QTest::keyClick(w.window(), Qt::Key_F2);
        QTest::keyClicks(tape(), u"Jo"_s);
        commit(u"~"_s, QString());
        commit(QString(), u"\u00e3"_s);
        QTest::keyClicks(tape(), u"o"_s);
        commit(QString(), u"1\u00ea"_s);
        QCOMPARE(tapeText().mid(start), u" Jo\u00e3o\u00ea"_s);
        QCOMPARE(tape()->toPlainText(), shown());
        QTest::keyClicks(tape(), u"abcdefghijklmnopqr"_s);
        commit(QString(), u"\u00e1\u00f5"_s);
        QCOMPARE(tapeText().mid(start), u" Jo\u00e3o\u00eaabcdefghijklmnopqr\u00e1"_s);
        QTest::keyClick(w.window(), Qt::Key_F2);
        QCOMPARE(tape()->toPlainText(), shown());
    }

    // A paste into the edited tape while another program's text is on its way is done when it
    // arrives, through the same filter; once the edit ended, it is dropped.
    void tapePasteOnItsWay_data()
    {
        QTest::addColumn<bool>("editEnds");
        QTest::newRow("still edited") << false;
        QTest::newRow("edit ended") << true;
    }
    void tapePasteOnItsWay()
    {
        QFETCH(bool, editEnds);
        mainwindow::frmCalcula &w = open();
        const qsizetype start = tapeText().size();
        QTest::keyClick(w.window(), Qt::Key_F2);
        QVERIFY(tape()->hasFocus());
        rig->clipboard.copiedSlowly(QStringLiteral("Rent 12"));
        QTest::keyClick(tape(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(tapeText().mid(start), QStringLiteral(" "));
        if (editEnds)
            QTest::keyClick(w.window(), Qt::Key_F2);
        const QString before = tapeText();
        rig->clipboard.arrives();
        if (editEnds) {
            QCOMPARE(tapeText(), before);
            // The text that was on its way when the edit ended is not entered.
            QCOMPARE(w.calc().state().vars.LastClipText, QStringLiteral("Rent 12"));
        } else {
            QCOMPARE(tapeText().mid(start), QStringLiteral(" Rent "));
        }
    }

    // A click on a keypad key ends the edit first: its number is added as a line of its own.
    void keypadKeyEndsTheEdit()
    {
        mainwindow::frmCalcula &w = open();
        rig->type(QStringLiteral("12"));
        QTest::keyClick(w.window(), Qt::Key_F2);
        QTest::keyClicks(tape(), QStringLiteral("ab"));
        QTest::mouseClick(w.findChild<QWidget *>(QStringLiteral("chkMais")), Qt::LeftButton);
        QVERIFY(w.calc().state().tape.locked());
        QCOMPARE(tapeText().mid(rig->header().size()),
                 QStringLiteral(" ab ") + CrLf + QStringLiteral(" =========================") + CrLf +
                     QStringLiteral("                   12.00 +") + CrLf);
        QCOMPARE(w.calc().state().display.shown(), QStringLiteral("12.00"));
    }

    // Coming back from another program gives the entry the focus, which the tape loses: the edit
    // ends with its separator, and the next digit is a number again.
    void activationAfterAnotherProgramEndsTheEdit()
    {
        mainwindow::frmCalcula &w = open();
        QTest::keyClick(w.window(), Qt::Key_F2);
        QTest::keyClicks(tape(), QStringLiteral("ab"));
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!w.calc().state().tape.locked());
        rig->now = rig->now.addSecs(5);
        QApplication::setActiveWindow(&w);
        QVERIFY(w.calc().state().tape.locked());
        QCOMPARE(tapeText().mid(rig->header().size()),
                 QStringLiteral(" ab ") + CrLf + QStringLiteral(" =========================") + CrLf);
        rig->type(QStringLiteral("7"));
        QCOMPARE(w.calc().state().entry.text(), QStringLiteral("7"));
    }

    void boxDuringEditKeepsTheEdit()
    {
        mainwindow::frmCalcula &w = open();
        QTest::keyClick(w.window(), Qt::Key_F2);
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(tape(), &out);
        QVERIFY(!w.calc().state().tape.locked());
    }
};

TALLYMOOR_TEST(TestTapeCommandsWindow)
#include "test_tapecommands_window.moc"
