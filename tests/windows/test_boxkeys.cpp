// The keys around the program's boxes: the key that answers a box, whose release reaches the
// window below once the box has gone; the keys typed after a box, when the window system gives the
// activation back only after the window's code has moved the focus.
#include "app/widgetdialogs.h"
#include "controls/button/xpbutton.h"
#include "documents/frmimp.h"
#include "support/desktopwait.h"
#include "support/printfakes.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/dates/frmdata.h"
#include "tools/finance/frmjuro.h"
#include "tools/finance/frmregra.h"
#include "tools/units/frmconverte.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// A tool window over the rig whose boxes are the program's real ones.
struct RealBoxes {
    tools::ToolContext context()
    {
        tools::ToolContext c = rig.context();
        return {c.globals, c.settings, c.catalogue, boxes, c.main, c.locale, c.ensureNumLockOn, c.now};
    }
    template <typename Window> Window *open(Window *w)
    {
        window = w;
        return tmtest::showTool(w);
    }
    ~RealBoxes()
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    tmtest::ToolRig rig;
    app::WidgetDialogs boxes;
    tmtest::RecordingDocumentPrinter printer;
    QPointer<QWidget> window;
};

// The next box is answered by `key` as the keyboard delivers it: the press to the box once it is
// up, the release (once the box has gone) to whatever has the focus then. `released` is set after
// the release.
void answerNextBoxByKey(Qt::Key key, const QString &text, bool &released)
{
    auto *poll = new QTimer(qApp);
    struct Answer {
        QPointer<QDialog> box;
        bool pressed = false;
    };
    auto answer = std::make_shared<Answer>();
    QObject::connect(poll, &QTimer::timeout, [poll, answer, key, text, &released] {
        if (!answer->pressed) {
            auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!shown || !shown->isActiveWindow())
                return;
            answer->box = shown;
            answer->pressed = true;
            QWidget *focus = shown->focusWidget();
            QTest::sendKeyEvent(QTest::Press, focus ? focus : shown, key, text, Qt::NoModifier);
            return;
        }
        QWidget *focus = QApplication::focusWidget();
        if ((answer->box && answer->box->isVisible()) || !focus)
            return;
        poll->deleteLater();
        QTest::sendKeyEvent(QTest::Release, focus, key, text, Qt::NoModifier);
        released = true;
    });
    poll->start(5);
}

template <typename T = QLineEdit> T *child(const QWidget *window, const QString &name)
{
    return tmtest::control<T>(window, name);
}

void typeInto(QLineEdit *field, const QString &keys)
{
    field->setFocus(Qt::TabFocusReason);
    // The field's own selection on entering it comes before the first key, as on the desktop.
    QCoreApplication::processEvents();
    QTest::keyClicks(field, keys);
    QCoreApplication::processEvents();
}

// A window over the rig whose boxes are scripted, on a desktop whose window manager takes the
// activation away while a box is up and gives it back only once the window's code has gone on
// after the box: the activation goes to nothing meanwhile, as to another application, which
// closes no tool window.
struct LateActivation {
    LateActivation()
    {
        rig.dialogs.onMessage = [](const tmtest::ScriptedDialogs::Box &) {
            QApplication::setActiveWindow(nullptr);
        };
    }
    ~LateActivation()
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget *open(const QString &kind)
    {
        tools::ToolWindow *tool = nullptr;
        if (kind == u"juro")
            tool = new tools::finance::frmJuro(rig.context());
        else if (kind == u"regra")
            tool = new tools::finance::frmRegra(rig.context(), printer, printer.printJobs);
        else if (kind == u"converte")
            tool = new tools::frmConverte(rig.context());
        else if (kind == u"data")
            tool = new tools::frmData(rig.context());
        if (tool) {
            window = tool;
            tool->Form_Load();
        } else {
            auto *imp = new documents::frmImp({rig.settings, rig.dialogs, printers, printer.printJobs});
            window = imp;
            imp->Form_Load();
            if (!QTest::qWaitFor([this] { return printer.printJobs.idle(); }, tmtest::PatienceMs))
                qWarning("the printer list did not come");
            // Neither a printer nor the default one: OK refuses.
            child<QRadioButton>(imp, u"optPadrão"_s)->setChecked(false);
        }
        window->show();
        window->activateWindow();
        if (!tmtest::waitActive(window))
            qWarning("the window did not become active");
        return window;
    }
    // The window manager gives the activation back.
    void comeBack()
    {
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
    }

    tmtest::ToolRig rig;
    tmtest::RecordingDocumentPrinter printer;
    tmtest::FakePrinterList printers{QList<platform::InstalledPrinter>{{u"Alpha"_s, {}}, {u"Beta"_s, {}}}};
    QPointer<QWidget> window;
};

QString shownText(const QWidget *control)
{
    if (const auto *list = qobject_cast<const QComboBox *>(control))
        return list->currentText();
    return static_cast<const QLineEdit *>(control)->text();
}

} // namespace

class TestBoxKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aKeyAnsweringABoxActsOnNothingBelow_data();
    void aKeyAnsweringABoxActsOnNothingBelow();
    void theFieldFocusedAfterABoxTakesTheTypingWhole_data();
    void theFieldFocusedAfterABoxTakesTheTypingWhole();
    void anotherProgramAndBackIsNoFocusStep_data();
    void anotherProgramAndBackIsNoFocusStep();
};

void TestBoxKeys::aKeyAnsweringABoxActsOnNothingBelow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("rule of three, Enter") << u"regra"_s << int(Qt::Key_Return) << u"\r"_s;
    QTest::newRow("rule of three, Y") << u"regra"_s << int(Qt::Key_Y) << u"y"_s;
    QTest::newRow("rule of three, N") << u"regra"_s << int(Qt::Key_N) << u"n"_s;
    QTest::newRow("interest help, Enter") << u"juro"_s << int(Qt::Key_Return) << u"\r"_s;
}

// Rule of three: 3 workers make 120 pieces, 5 make the unknown; the question after Calculate is
// answered by a key whose release lands in the answer's box. Interest: F1's help box closed by a
// key whose release would run the window's key-up once more.
void TestBoxKeys::aKeyAnsweringABoxActsOnNothingBelow()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(QString, text);
    RealBoxes r;
    bool released = false;
    if (window == u"regra") {
        QWidget *w = r.open(new tools::finance::frmRegra(r.context(), r.printer, r.printer.printJobs));
        typeInto(child(w, u"txtValor_0"_s), u"3"_s);
        typeInto(child(w, u"txtCond_0"_s), u"workers"_s);
        typeInto(child(w, u"txtValor_1"_s), u"120"_s);
        typeInto(child(w, u"txtCond_1"_s), u"pieces"_s);
        typeInto(child(w, u"txtValor2_0"_s), u"5"_s);
        QTest::mouseClick(child<QRadioButton>(w, u"optInc_1"_s), Qt::LeftButton);
        QVERIFY(child<QRadioButton>(w, u"optInc_1"_s)->isChecked());
        answerNextBoxByKey(Qt::Key(key), text, released);
        QTest::mouseClick(child<controls::XPButton>(w, u"cmdCalcular"_s), Qt::LeftButton);
        TM_TRY_VERIFY2(released, "the question was not answered and the key released");
        QCoreApplication::processEvents();
        QCOMPARE(child(w, u"txtValor2_1"_s)->text(), key == Qt::Key_N ? u"72"_s : u"200"_s);
        QVERIFY(child<QRadioButton>(w, u"optInc_1"_s)->isChecked());
        QVERIFY(!child<controls::XPButton>(w, u"cmdCalcular"_s)->buttonEnabled());
        QVERIFY(child<controls::XPButton>(w, u"cmdImprimir"_s)->buttonEnabled());
    } else {
        QWidget *w = r.open(new tools::finance::frmJuro(r.context()));
        answerNextBoxByKey(Qt::Key(key), text, released);
        QTest::keyClick(child(w, u"txtValVista"_s), Qt::Key_F1);
        TM_TRY_VERIFY2(released, "the help box was not answered and the key released");
        QCoreApplication::processEvents();
        // F1's own release, and nothing for the release of the box's key.
        QCOMPARE(r.rig.numLockCalls.size(), 1);
    }
}

void TestBoxKeys::theFieldFocusedAfterABoxTakesTheTypingWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("typed"); // "field=keys", in order, each field entered by Tab
    QTest::addColumn<QString>("action");    // the button clicked, or the field entered, that shows the box
    QTest::addColumn<QString>("box");       // the box's text, empty for any
    QTest::addColumn<QString>("focused");   // where the code puts the focus after the box
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("reads");
    const app::MessageCatalogue english(app::English);
    const auto juro = [&](const char *row, int message, const QStringList &typed, const char *focused,
                          const QString &keys) {
        QTest::newRow(row) << u"juro"_s << typed << u"cmdCalcular"_s << english.GetMessageText(message)
                           << QString::fromLatin1(focused) << keys << keys;
    };
    juro("interest, no initial value", 22, {u"txtValVista=0"_s}, "txtValVista", u"150"_s);
    juro("interest, no instalment count", 23, {u"txtValVista=1000"_s, u"txtParcelas=0"_s}, "txtParcelas",
         u"12"_s);
    juro("interest, neither instalment nor rate", 25, {u"txtValVista=1000"_s, u"txtParcelas=12"_s},
         "txtValPrest", u"150"_s);
    juro("interest, instalment not below the value", 26,
         {u"txtValVista=1000"_s, u"txtValPrest=1000"_s, u"txtParcelas=12"_s}, "txtValPrest", u"150"_s);
    // The rule of three selects the box itself after moving the focus to it.
    QTest::newRow("rule of three, no base data")
        << u"regra"_s << QStringList{u"txtValor_0=5"_s} << u"cmdCalcular"_s << english.GetMessageText(197)
        << u"txtValor_0"_s << u"150"_s << u"150"_s;
    QTest::newRow("rule of three, a new value that is no number")
        << u"regra"_s
        << QStringList{u"txtValor_0=3"_s, u"txtCond_0=workers"_s, u"txtValor_1=120"_s, u"txtCond_1=pieces"_s,
                       u"txtValor2_0=."_s}
        << u"cmdCalcular"_s << english.GetMessageText(199) << u"txtValor2_0"_s << u"5"_s << u"5"_s;
    // The date window's own focus model keeps the focus in a date box left with an impossible date.
    QTest::newRow("date, an impossible date left")
        << u"data"_s << QStringList{u"txtData(0)=31022004"_s} << u"txtAnos"_s << english.GetMessageText(32)
        << u"txtData(0)"_s << u"01012004"_s << u"01/01/2004"_s;
    // A letter typed in the list picks the printer it begins.
    QTest::newRow("printer choice, none chosen")
        << u"imp"_s << QStringList{} << u"cmdOK"_s << QString() << u"cbImpressora"_s << u"b"_s << u"Beta"_s;
}

// The box takes the activation, the code moves the focus after it, and only then does the window
// get the activation back: the field the code chose has run its GotFocus by then (its whole text
// selected), so what is typed next replaces the text the box refused.
void TestBoxKeys::theFieldFocusedAfterABoxTakesTheTypingWhole()
{
    QFETCH(QString, window);
    QFETCH(QStringList, typed);
    QFETCH(QString, action);
    QFETCH(QString, box);
    QFETCH(QString, focused);
    QFETCH(QString, keys);
    QFETCH(QString, reads);
    LateActivation r;
    QWidget *w = r.open(window);
    for (const QString &entry : std::as_const(typed))
        typeInto(child(w, entry.section(u'=', 0, 0)), entry.section(u'=', 1));
    r.rig.dialogs.answers = {app::MsgResult::Ok};
    if (auto *button = qobject_cast<controls::XPButton *>(child<QWidget>(w, action)))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        child<QWidget>(w, action)->setFocus(Qt::TabFocusReason);
    TM_TRY_VERIFY2(!r.rig.dialogs.shown.isEmpty(), "no box came up");
    QCOMPARE(r.rig.dialogs.shown.size(), 1);
    if (!box.isEmpty())
        QCOMPARE(r.rig.dialogs.shown[0].text, box);
    QVERIFY2(!w->isActiveWindow(), "the window got the activation back with the box");
    r.comeBack();
    TM_TRY_VERIFY2(w->isActiveWindow(), "the window did not get the activation back");
    QWidget *target = child<QWidget>(w, focused);
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClicks(target, keys);
    QCOMPARE(shownText(target), reads);
}

void TestBoxKeys::anotherProgramAndBackIsNoFocusStep_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::newRow("interest") << u"juro"_s << u"txtValVista"_s;
    QTest::newRow("converter") << u"converte"_s << u"txtValor1"_s;
    QTest::newRow("date, a period") << u"data"_s << u"txtAnos"_s;
}

// Typing goes on where it was after a visit to another program: the field neither ran its
// LostFocus (a formatted value) nor its GotFocus (its text selected again).
void TestBoxKeys::anotherProgramAndBackIsNoFocusStep()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    LateActivation r;
    QWidget *w = r.open(window);
    QLineEdit *e = child(w, field);
    typeInto(e, u"15"_s);
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    QVERIFY2(w->isVisible(), "the window closed when another program took the activation");
    r.comeBack();
    TM_TRY_VERIFY2(w->isActiveWindow(), "the window did not get the activation back");
    QCOMPARE(QApplication::focusWidget(), e);
    QTest::keyClicks(e, u"0"_s);
    QCOMPARE(e->text(), u"150"_s);
}

TALLYMOOR_TEST(TestBoxKeys)
#include "test_boxkeys.moc"
