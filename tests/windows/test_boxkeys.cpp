// The keys around the program's real boxes: the key that answers a box, whose release reaches the
// window below once the box has gone.
#include "app/widgetdialogs.h"
#include "controls/button/xpbutton.h"
#include "support/printfakes.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/finance/frmjuro.h"
#include "tools/finance/frmregra.h"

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
        w->Form_Load();
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the tool window did not become active");
        return w;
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
    QTest::keyClicks(field, keys);
    QCoreApplication::processEvents();
}

} // namespace

class TestBoxKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aKeyAnsweringABoxActsOnNothingBelow_data();
    void aKeyAnsweringABoxActsOnNothingBelow();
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
        QWidget *w = r.open(new tools::finance::frmRegra(r.context(), r.printer));
        typeInto(child(w, u"txtValor_0"_s), u"3"_s);
        typeInto(child(w, u"txtCond_0"_s), u"workers"_s);
        typeInto(child(w, u"txtValor_1"_s), u"120"_s);
        typeInto(child(w, u"txtCond_1"_s), u"pieces"_s);
        typeInto(child(w, u"txtValor2_0"_s), u"5"_s);
        QTest::mouseClick(child<QRadioButton>(w, u"optInc_1"_s), Qt::LeftButton);
        QVERIFY(child<QRadioButton>(w, u"optInc_1"_s)->isChecked());
        answerNextBoxByKey(Qt::Key(key), text, released);
        QTest::mouseClick(child<controls::XPButton>(w, u"cmdCalcular"_s), Qt::LeftButton);
        QTRY_VERIFY2(released, "the question was not answered and the key released");
        QCoreApplication::processEvents();
        QCOMPARE(child(w, u"txtValor2_1"_s)->text(), key == Qt::Key_N ? u"72"_s : u"200"_s);
        QVERIFY(child<QRadioButton>(w, u"optInc_1"_s)->isChecked());
        QVERIFY(!child<controls::XPButton>(w, u"cmdCalcular"_s)->buttonEnabled());
        QVERIFY(child<controls::XPButton>(w, u"cmdImprimir"_s)->buttonEnabled());
    } else {
        QWidget *w = r.open(new tools::finance::frmJuro(r.context()));
        answerNextBoxByKey(Qt::Key(key), text, released);
        QTest::keyClick(child(w, u"txtValVista"_s), Qt::Key_F1);
        QTRY_VERIFY2(released, "the help box was not answered and the key released");
        QCoreApplication::processEvents();
        // F1's own release, and nothing for the release of the box's key.
        QCOMPARE(r.rig.numLockCalls.size(), 1);
    }
}

TALLYMOOR_TEST(TestBoxKeys)
#include "test_boxkeys.moc"
