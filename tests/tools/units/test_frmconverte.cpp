// The unit converter on screen: typing a value, choosing a unit, Tab over the shown results only,
// Enter on a result, and the window staying open when it loses activation.
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/units/frmconverte.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestFrmConverte : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void typeChooseTabAndCopy();
    void decimalKeyAndEditedValue();
    void staysOpenWithoutActivation();

private:
    std::unique_ptr<tmtest::ToolRig> rig;
};

void TestFrmConverte::init()
{
    rig = std::make_unique<tmtest::ToolRig>(u"pt_BR"_s, app::Portuguese);
}

void TestFrmConverte::cleanup()
{
    tmtest::deleteToolWindows();
    rig.reset();
}

void TestFrmConverte::typeChooseTabAndCopy()
{
    QPointer<tools::frmConverte> w = tmtest::openTool<tools::frmConverte>(*rig);
    QCOMPARE(w->windowTitle(), u" Converter Pesos e Medidas"_s);
    auto *value = tmtest::control<QLineEdit>(w, u"txtValor1"_s);
    auto *list = tmtest::control<QListWidget>(w, u"lstTipo"_s);
    QCOMPARE(list->count(), 37);
    QCOMPARE(QApplication::focusWidget(), value);
    for (int j = 0; j < 4; ++j)
        QVERIFY(!tmtest::control<QLineEdit>(w, u"txtResult(%1)"_s.arg(j))->isVisible());

    // The filter keeps digits and one decimal comma.
    QTest::keyClicks(value, u"1x0,-5,."_s);
    QCOMPARE(value->text(), u"10,5"_s);
    QTest::keyClick(value, Qt::Key_Backspace);
    QTest::keyClick(value, Qt::Key_Backspace);
    QTest::keyClick(value, Qt::Key_Return); // Enter moves on to the list, which selects "Bar"
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(tmtest::control<QLabel>(w, u"lblResult(1)"_s)->text(), u"&KiloPascal (Kpa)"_s);
    QCOMPARE(tmtest::control<QLineEdit>(w, u"txtResult(1)"_s)->text(), u"1.000,00593396"_s);
    QVERIFY(!tmtest::control<QLineEdit>(w, u"txtResult(3)"_s)->isVisible());

    // Tab goes through the shown results only, then back to the value.
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{u"txtResult(0)"_s, u"txtResult(1)"_s, u"txtResult(2)"_s, u"txtValor1"_s}));

    // Enter on a result copies its line and shows what the clipboard holds.
    auto *first = tmtest::control<QLineEdit>(w, u"txtResult(0)"_s);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(rig->clipboard.text(), u"10 Bar = 145,0377 &PSI"_s);
    QCOMPARE(rig->dialogs.shown.size(), 1);
    QVERIFY(rig->dialogs.shown[0].text.startsWith(u"10 Bar = 145,0377 &PSI\r\r"_s));

    // Another unit replaces every slot.
    list->setCurrentRow(27);
    QCOMPARE(tmtest::control<QLineEdit>(w, u"txtResult(0)"_s)->text(), u"16,09"_s);
    QVERIFY(!tmtest::control<QLineEdit>(w, u"txtResult(1)"_s)->isVisible());
    QCOMPARE(tmtest::control<QLabel>(w, u"lblResult(1)"_s)->text(), QString());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w || w->isUnloading());
    // The calculator that opened it gets the activation back, also where no window manager gives it.
    QCOMPARE(rig->main.focusCalls, 1);
}

// Every decimal key types the comma, once; a value the box grouped on leaving and the user then edited
// keeps its results.
void TestFrmConverte::decimalKeyAndEditedValue()
{
    QPointer<tools::frmConverte> w = tmtest::openTool<tools::frmConverte>(*rig);
    auto *value = tmtest::control<QLineEdit>(w, u"txtValor1"_s);
    QTest::keyClicks(value, u"12"_s);
    QTest::keyClick(value, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(value, Qt::Key_5);
    QTest::keyClick(value, Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClick(value, Qt::Key_Period);
    QCOMPARE(value->text(), u"12,5"_s);

    const auto results = [&] {
        QStringList r;
        for (int j = 0; j < 4; ++j)
            r << tmtest::control<QLineEdit>(w, u"txtResult(%1)"_s.arg(j))->text();
        return r;
    };
    value->selectAll();
    QTest::keyClicks(value, u"1234"_s);
    QTest::keyClick(value, Qt::Key_Tab); // to the list, which selects "Bar"
    const QStringList of1234 = results();
    QVERIFY(!of1234[0].isEmpty());

    value->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents(); // the box selects its whole value
    value->selectAll();
    QTest::keyClicks(value, u"12345"_s);
    QTest::keyClick(value, Qt::Key_Tab);
    QCOMPARE(value->text(), u"12.345"_s);
    value->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(value, Qt::Key_End);
    QTest::keyClick(value, Qt::Key_Backspace);
    QCOMPARE(value->text(), u"12.34"_s);
    QCOMPARE(results(), of1234);
    QTest::keyClick(value, Qt::Key_Tab);
    QCOMPARE(value->text(), u"1.234"_s);
    QCOMPARE(results(), of1234);
}

void TestFrmConverte::staysOpenWithoutActivation()
{
    QPointer<tools::frmConverte> w = tmtest::openTool<tools::frmConverte>(*rig);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCoreApplication::processEvents();
    QVERIFY(w && !w->isUnloading());
}

TALLYMOOR_TEST(TestFrmConverte)
#include "test_frmconverte.moc"
