// The help menu and the commands that open no tool window, on the real window: tips, about and
// e-mail with the desktop's opener, the amount in words, another copy, the system calculator, the
// tray's utilities, and the checks the tool commands make before their windows.
#include "mainwindow/menutree.h"
#include "support/testregistry.h"
#include "windowrig.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using mwtest::WindowRig;

namespace
{

const QStringList AddLines{u"                   12.00 +"_s, u"                    3.00 ="_s,
                           u" 002                      "_s, u"                   15.00 T"_s,
                           u" ========================="_s};

// A Brazilian window in Portuguese, where the document commands are shown.
mainwindow::frmCalcula &openPortuguese(WindowRig &rig)
{
    // The language goes into both the globals and the message catalogue before open(), so the
    // window and the message texts it shows use the same language from the start.
    rig.globals.UiLanguage = app::Portuguese;
    rig.catalogue.setLanguage(app::Portuguese);
    return rig.open();
}

// Writes a short shell script with owner read, write and execute bits, so a search for executables
// finds it. A failing QVERIFY here returns only from this helper: the failure is recorded and the
// caller goes on.
void makeExecutable(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

// Drives the commands through the real window's menu actions and keys. WindowRig records what
// would reach the desktop: opened URLs, launched programs, the clipboard and the message boxes
// shown with their titles and icons.
class TestWindowCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A row holds the menu action and the answers the boxes return, in order. It also says whether
    // the desktop opener accepts the URL, which URL must be opened, which message ids must appear
    // in order, and whether the window ends minimised.
    void helpAboutAndMail_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<app::MsgResult>>("answers");
        QTest::addColumn<bool>("accepts");
        QTest::addColumn<QString>("opened");    // "" for nothing
        QTest::addColumn<QStringList>("boxes"); // message ids, "q" for the question box itself
        QTest::addColumn<bool>("minimised");

        using R = app::MsgResult;
        const QString site = u"https://tallymoor.example"_s;
        const QString mail = u"mailto:suporte@tallymoor.example?subject=Tallymoor%209.0.238"_s;
        // For tips, No opens nothing and leaves the window as it was, and Yes opens the site and
        // minimises. When the opener refuses, message 8 follows with the scripted Ok and the
        // window stays as it was.
        QTest::newRow("tips, no") << u"mnuAjuda"_s << QList<R>{R::No} << true << QString()
                                  << QStringList{u"7"_s} << false;
        QTest::newRow("tips, yes") << u"mnuAjuda"_s << QList<R>{R::Yes} << true << site << QStringList{u"7"_s}
                                   << true;
        QTest::newRow("tips, no browser") << u"mnuAjuda"_s << QList<R>{R::Yes, R::Ok} << false << site
                                          << QStringList{u"7"_s, u"8"_s} << false;
        QTest::newRow("about, yes") << u"mnuCalc"_s << QList<R>{R::Yes} << true << site
                                    << QStringList{u"10"_s} << true;
        QTest::newRow("about, no") << u"mnuCalc"_s << QList<R>{R::No} << true << QString()
                                   << QStringList{u"10"_s} << false;
        // Mail asks no question: the mailto URL with its subject is opened at once. When it is
        // refused, message 13 is shown with the support address filled in.
        QTest::newRow("mail") << u"mnuEmail"_s << QList<R>{} << true << mail << QStringList{} << true;
        QTest::newRow("no mail program")
            << u"mnuEmail"_s << QList<R>{R::Ok} << false << mail << QStringList{u"13"_s} << false;
    }

    void helpAboutAndMail()
    {
        QFETCH(QString, command);
        QFETCH(QList<app::MsgResult>, answers);
        QFETCH(bool, accepts);
        QFETCH(QString, opened);
        QFETCH(QStringList, boxes);
        QFETCH(bool, minimised);

        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // The answers and the opener's reply are set before the trigger, since the boxes consume
        // the answers as they are shown.
        rig.dialogs.answers = answers;
        rig.openerAccepts = accepts;
        w.menus().action(command)->trigger();

        // The first opened URL is compared in its encoded form, so the %20 in the mail subject is
        // checked as sent. The size check then rules out a second open.
        QCOMPARE(rig.opened.isEmpty() ? QString() : QString::fromLatin1(rig.opened.first().toEncoded()),
                 opened);
        QCOMPARE(rig.opened.size(), opened.isEmpty() ? 0 : 1);
        QStringList expected;
        // Message 13 takes the support address as its argument, so its expected text is built with
        // it. Every other id here is fetched with no argument.
        for (const QString &id : boxes)
            expected << (id == u"13"_s ? rig.catalogue.GetMessageText(13, u"suporte@tallymoor.example"_s)
                                       : rig.catalogue.GetMessageText(id.toInt()));
        QCOMPARE(rig.dialogs.shown, expected);
        // Question boxes (ids 7 and 10) carry the caption with the version and the Information
        // icon. The error boxes carry the plain caption and the Exclamation icon. Both captions
        // begin with a space.
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const bool question = boxes[i] == u"7"_s || boxes[i] == u"10"_s;
            QCOMPARE(rig.dialogs.titles[i], question ? u" Tallymoor  -  9.0.238"_s : u" Tallymoor"_s);
            QCOMPARE(rig.dialogs.icons[i], question ? app::MsgIcon::Information : app::MsgIcon::Exclamation);
        }
        QCOMPARE(bool(w.windowState() & Qt::WindowMinimized), minimised);
        QCOMPARE(rig.dialogs.unscripted, 0);
    }

    // The failure text ends with a colon, a blank line and then the address, so the address sits
    // alone on the last line. value(0) gives an empty string if no box appeared, so the check
    // fails instead of indexing out of range.
    void mailFailureShowsTheAddressOnItsOwnLine()
    {
        WindowRig rig;
        rig.openerAccepts = false;
        rig.open().mnuEmail->trigger();
        QVERIFY(rig.dialogs.shown.value(0).endsWith(u":\r\n\r\nsuporte@tallymoor.example"_s));
    }

    void amountInWordsGoesToTheClipboard()
    {
        // The pt_BR rig, whose display texts use a dot for thousands and a comma for decimals, as
        // every amount below is written.
        WindowRig rig(u"pt_BR"_s);
        mainwindow::frmCalcula &w = openPortuguese(rig);
        w.calc().state().display.setText(u"1.234,56"_s);
        // With 1.234,56 on the display, Ctrl+E puts the words in parentheses on the clipboard. One
        // Information box shows the amount with a currency sign, the words and the clipboard hint,
        // separated by blank lines; the Ctrl+V line follows a lone \r.
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        const QString words = u"UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"_s;
        QCOMPARE(rig.clipboard.text(), u'(' + words + u')');
        QCOMPARE(rig.dialogs.shown,
                 QStringList{
                     u"$ 1.234,56\r\n\r\n"_s + words +
                     u"\r\n\r\nValor por extenso colocado na Área de Transferência.\r(Use colar: Ctrl+V)"_s});
        QCOMPARE(rig.dialogs.icons, QList<app::MsgIcon>{app::MsgIcon::Information});
    }

    // Zero is refused through the menu item: only the invalid-data message appears, and the
    // earlier clipboard text survives, so nothing is written before the check.
    void amountInWordsRefusedLeavesTheClipboard()
    {
        WindowRig rig(u"pt_BR"_s);
        mainwindow::frmCalcula &w = openPortuguese(rig);
        rig.clipboard.setText(u"antes"_s);
        w.calc().state().display.setText(u"0"_s);
        w.mnuExtenso->trigger();
        QCOMPARE(rig.clipboard.text(), u"antes"_s);
        QCOMPARE(rig.dialogs.shown, QStringList{u"Dados inválidos para se converter por extenso"_s});
    }

    void portugueseOnlyKeysDoNothingInEnglish()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        rig.clipboard.setText(u"kept"_s);
        for (Qt::Key key : {Qt::Key_E, Qt::Key_I, Qt::Key_N})
            QTest::keyClick(&w, key, Qt::ControlModifier);
        QCOMPARE(rig.clipboard.text(), u"kept"_s);
        QVERIFY(rig.dialogs.shown.isEmpty());
    }

    // tag is the tray's tag for this copy: "1" starts another copy, and "2" (an auxiliary copy)
    // starts none. timeMode turns time mode on first, which changes the argument from outra to
    // outratempo.
    void anotherCopy_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("timeMode");
        QTest::addColumn<QStringList>("arguments"); // empty: nothing started
        QTest::newRow("first copy") << u"1"_s << false << QStringList{u"outra"_s};
        QTest::newRow("first copy, time mode") << u"1"_s << true << QStringList{u"outratempo"_s};
        QTest::newRow("auxiliary copy") << u"2"_s << false << QStringList{};
    }

    void anotherCopy()
    {
        QFETCH(QString, tag);
        QFETCH(bool, timeMode);
        QFETCH(QStringList, arguments);
        WindowRig rig;
        rig.tray.tag = tag;
        mainwindow::frmCalcula &w = rig.open();
        if (timeMode)
            w.mnuTempo_Click();
        // The clipboard is filled so the test can see whether starting a copy empties it.
        rig.clipboard.setText(u"12"_s);
        rig.launchSucceeds = false; // a copy that does not start says nothing
        w.mnuOutra_Click();
        if (arguments.isEmpty()) {
            QVERIFY(rig.launched.isEmpty());
            QCOMPARE(rig.clipboard.text(), u"12"_s);
        } else {
            // launched records the attempt even though launchSucceeds is false, so the failed
            // start is still seen here while no box is shown.
            QCOMPARE(rig.launched.size(), 1);
            QCOMPARE(rig.launched[0].program, u"/usr/bin/tallymoor"_s);
            QCOMPARE(rig.launched[0].arguments, arguments);
            // A started copy empties the clipboard; the auxiliary branch above shows that "12"
            // stays when nothing starts.
            QCOMPARE(rig.clipboard.text(), QString());
        }
        QVERIFY(rig.dialogs.shown.isEmpty());
    }

    // Installed names become executables in a private bin directory, which is the only search
    // path. starts decides whether the launch succeeds, started is the program expected to launch,
    // and message19 expects the not-found message.
    void systemCalculator_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("started"); // "" for none
        QTest::addColumn<bool>("message19");
        // With xcalc and kcalc both present, kcalc is launched, so the search tries kcalc before
        // xcalc. The next row likewise puts gnome-calculator before galculator.
        QTest::newRow("first found in order")
            << QStringList{u"xcalc"_s, u"kcalc"_s} << true << u"kcalc"_s << false;
        QTest::newRow("gnome first") << QStringList{u"gnome-calculator"_s, u"galculator"_s} << true
                                     << u"gnome-calculator"_s << false;
        QTest::newRow("none") << QStringList{} << true << QString() << true;
        // A program that is found but fails to start gets the same message as no program found,
        // and its launch is still recorded.
        QTest::newRow("does not start") << QStringList{u"mate-calc"_s} << false << u"mate-calc"_s << true;
    }

    void systemCalculator()
    {
        QFETCH(QStringList, installed);
        QFETCH(bool, starts);
        QFETCH(QString, started);
        QFETCH(bool, message19);
        WindowRig rig;
        const QString bin = rig.dir.path() + u"/bin"_s;
        QVERIFY(QDir().mkpath(bin));
        for (const QString &name : installed)
            makeExecutable(bin + u'/' + name);
        // searchPaths holds only the test's own bin folder, so the "none" row finds nothing
        // whatever the machine has installed.
        rig.searchPaths = QStringList{bin};
        rig.launchSucceeds = starts;
        // F7 runs the system calculator; the program is started with no arguments.
        QTest::keyClick(&rig.open(), Qt::Key_F7);
        QCOMPARE(rig.launched.size(), started.isEmpty() ? 0 : 1);
        if (!started.isEmpty()) {
            QCOMPARE(rig.launched[0].program, bin + u'/' + started);
            QVERIFY(rig.launched[0].arguments.isEmpty());
        }
        // The message text comes from the rig's default language and carries the Critical icon.
        QCOMPARE(rig.dialogs.shown,
                 message19 ? QStringList{u"Windows calculator was not found"_s} : QStringList{});
        if (message19)
            QCOMPARE(rig.dialogs.icons, QList<app::MsgIcon>{app::MsgIcon::Critical});
    }

    // mnuUtil only pops up the tray's utilities menu; utilPopups counts those pop-ups.
    void utilitiesPopUpTheTrayMenu()
    {
        WindowRig rig;
        rig.open().mnuUtil->trigger();
        QCOMPARE(rig.tray.utilPopups, 1);
    }

    void documentAmountRange_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("accepted");
        for (const QString &command : {u"mnuCheque"_s, u"mnuPromissoria"_s}) {
            const QByteArray c = command.toLatin1() + ' ';
            QTest::newRow((c + "zero").constData()) << command << u"0"_s << false;
            QTest::newRow((c + "zero cents").constData()) << command << u"0,00"_s << false;
            QTest::newRow((c + "not a number").constData()) << command << u"abc"_s << false;
            QTest::newRow((c + "one cent").constData()) << command << u"0,01"_s << true;
            QTest::newRow((c + "largest").constData()) << command << u"999.999.999.999,99"_s << true;
            QTest::newRow((c + "one cent more").constData()) << command << u"1.000.000.000.000,00"_s << false;
            QTest::newRow((c + "negative").constData()) << command << u"-5,00"_s << false;
        }
    }

    void documentAmountRange()
    {
        QFETCH(QString, command);
        QFETCH(QString, display);
        QFETCH(bool, accepted);
        WindowRig rig(u"pt_BR"_s);
        mainwindow::frmCalcula &w = openPortuguese(rig);
        w.calc().state().display.setText(display);
        // The due-date answer is scripted for the promissory note, which asks for it only once the
        // amount has passed. The cheque never reads it.
        rig.dialogs.inputs = QStringList{u"20/04/2024"_s};
        w.menus().action(command)->trigger();
        const QString range =
            u"Digite o valor na calculadora para depois imprimir!\r\n\r\nInforme valores entre "
            u"0,01 e 999.999.999.999,99"_s;
        if (accepted) {
            // Nothing but the due date's question: the amount passed and its words were made.
            QCOMPARE(rig.dialogs.shown.size(), command == u"mnuPromissoria"_s ? 1 : 0);
        } else {
            // A refused amount shows only the range message, once, with Exclamation and the plain
            // caption, and no due-date question after it.
            QCOMPARE(rig.dialogs.shown, QStringList{range});
            QCOMPARE(rig.dialogs.icons, QList<app::MsgIcon>{app::MsgIcon::Exclamation});
            QCOMPARE(rig.dialogs.titles, QStringList{u" Tallymoor"_s});
        }
    }

    // An impossible day, free text and cancelling all lead to the incorrect-date message. The
    // offered default and a day/month answer with a two-digit year are accepted.
    void promissoryNoteAsksTheDueDate_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("valid");
        QTest::newRow("cancel") << QString() << false;
        QTest::newRow("no such day") << u"31/02/2024"_s << false;
        QTest::newRow("text") << u"amanhã"_s << false;
        QTest::newRow("the offered date") << u"14/04/2024"_s << true;
        QTest::newRow("short year") << u"1/5/24"_s << true;
    }

    void promissoryNoteAsksTheDueDate()
    {
        QFETCH(QString, answer);
        QFETCH(bool, valid);
        WindowRig rig(u"pt_BR"_s);
        mainwindow::frmCalcula &w = openPortuguese(rig);
        w.calc().state().display.setText(u"10,00"_s);
        rig.dialogs.inputs = QStringList{answer};
        // Ctrl+N starts the promissory note for 10,00, and its input box question is always the
        // first box.
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(rig.dialogs.shown.value(0), u"Informe a data de vencimento:"_s);
        QCOMPARE(rig.dialogs.titles.value(0), u" Tallymoor"_s);            // the window's caption
        QCOMPARE(rig.dialogs.inputDefaults, QStringList{u"14/04/2024"_s}); // 30 days after 15/03/2024
        if (valid) {
            QCOMPARE(rig.dialogs.shown.size(), 1);
        } else {
            // When the answer is invalid, the error is the second box, after the question, with
            // the Critical icon.
            QCOMPARE(rig.dialogs.shown.mid(1), QStringList{u"A data informada está incorreta"_s});
            QCOMPARE(rig.dialogs.icons.value(1), app::MsgIcon::Critical);
        }
    }

    // Interest and dates finish a pending calculation before their window opens; rule of three and
    // the converter leave it untouched. tool holds the Tool value as an int so QFETCH can carry
    // it.
    void interestAndDateToolsFinishTheCalculationFirst_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("finishes");
        QTest::addColumn<int>("tool");
        QTest::newRow("interest") << u"mnuJuro"_s << true << int(mainwindow::Tool::Juro);
        QTest::newRow("dates") << u"mnuData"_s << true << int(mainwindow::Tool::Data);
        QTest::newRow("rule of three") << u"mnuRegra"_s << false << int(mainwindow::Tool::Regra);
        QTest::newRow("converter") << u"mnuConverte"_s << false << int(mainwindow::Tool::Converte);
    }

    void interestAndDateToolsFinishTheCalculationFirst()
    {
        QFETCH(QString, command);
        QFETCH(bool, finishes);
        QFETCH(int, tool);
        // The tool opens after the calculator's own steps, which it then finds done.
        struct Tools final : mainwindow::ToolWindows {
            void showModal(mainwindow::Tool t) override
            {
                opened.append({int(t), calc->state().counter.text()});
            }
            calculator::Calculator *calc = nullptr;
            QList<std::pair<int, QString>> opened;
        } tools;
        WindowRig rig;
        rig.tools = &tools;
        mainwindow::frmCalcula &w = rig.open();
        tools.calc = &w.calc();
        // After 12+3 one entry is counted, so the counter reads 001 until the calculation is
        // finished.
        rig.type(u"12+3"_s);
        const QString before = w.calc().state().tape.text();
        w.menus().action(command)->trigger();
        const calculator::CalculatorState &st = w.calc().state();
        // The counter captured inside showModal must equal the counter after the command, so
        // nothing changed once the tool was shown.
        QCOMPARE(tools.opened, (QList<std::pair<int, QString>>{{tool, st.counter.text()}}));
        if (finishes) {
            // Finishing appends the total and the rule to the tape after its header, resets the
            // counter to 000 and leaves the equals key not held.
            QCOMPARE(st.tape.text(), rig.header() + AddLines.join(u"\r\n"_s) + u"\r\n"_s);
            QCOMPARE(st.counter.text(), u"000"_s);
            QVERIFY(!st.keypad.value(calculator::PadKey::Igual));
        } else {
            QCOMPARE(st.tape.text(), before);
            QCOMPARE(st.counter.text(), u"001"_s);
        }
        QVERIFY(rig.dialogs.shown.isEmpty());
    }

    // The cheque hands the tool the amount padded with asterisks, with two decimals and a trailing
    // space, and passes its words in parentheses in Tag. So 1.234,5 becomes ***1.234,50 and fifty
    // cents.
    void chequeReceivesTheAmountAndItsWords()
    {
        struct Tools final : mainwindow::ToolWindows {
            void showModal(mainwindow::Tool) override {}
            void showDocument(mainwindow::Tool t, const mainwindow::DocumentHandOver &h) override
            {
                opened.append({int(t), h.txtValor, h.Tag});
            }
            QList<std::tuple<int, QString, QString>> opened;
        } tools;
        WindowRig rig(u"pt_BR"_s);
        rig.tools = &tools;
        mainwindow::frmCalcula &w = openPortuguese(rig);
        w.calc().state().display.setText(u"1.234,5"_s);
        w.menus().action(u"mnuCheque"_s)->trigger();
        QCOMPARE(tools.opened.size(), 1);
        QCOMPARE(std::get<0>(tools.opened.first()), int(mainwindow::Tool::Cheque));
        QCOMPARE(std::get<1>(tools.opened.first()), u"***1.234,50 "_s);
        QCOMPARE(std::get<2>(tools.opened.first()),
                 u"(UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS)"_s);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in this source
// file.
TALLYMOOR_TEST(TestWindowCommands)
#include "test_windowcommands.moc"
