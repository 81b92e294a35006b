#include "platform/fieldpastes.h"
#include "support/pasteroutes.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/finance/frmjuro.h"

#include <QClipboard>
#include <QtTest>

using namespace Qt::StringLiterals;
using tools::finance::frmJuro;

// The interest window's fields take a paste from the program's clipboard as the program wires it (the
// pastes before the window): a number the field can hold, or nothing.
class TestJuroFieldPastes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pastesAreNumbersOrNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("text");
        // A text that is no number is refused whole: typed key by key, it became another number.
        QTest::newRow("amount, Ctrl+V") << u"txtValVista"_s << u"Ctrl+V"_s << u"-1a 2.3.4"_s << QString();
        QTest::newRow("instalments, Shift+Insert")
            << u"txtParcelas"_s << u"Shift+Insert"_s << u"1x23"_s << QString();
        QTest::newRow("rate, menu") << u"txtJuroAp"_s << u"menu"_s << u"x2.5"_s << QString();
        QTest::newRow("amount, drop") << u"txtValVista"_s << u"drop"_s << u"7b,5"_s << QString();
        // An exponent form is the number it is, by every route.
        QTest::newRow("exponent, Ctrl+V") << u"txtValVista"_s << u"Ctrl+V"_s << u"1e3"_s << u"1000"_s;
        QTest::newRow("exponent, menu") << u"txtJuroAp"_s << u"menu"_s << u"2.5E-1"_s << u"0.25"_s;
        QTest::newRow("exponent, drop") << u"txtParcelas"_s << u"drop"_s << u"1.2e1"_s << u"12"_s;
        // A cell copied in another program, whatever ends its line.
        QTest::newRow("cell with LF") << u"txtValVista"_s << u"Ctrl+V"_s << u"12.5\n"_s << u"12.5"_s;
        QTest::newRow("cell with CR LF") << u"txtDias"_s << u"menu"_s << u"30\r\n"_s << u"30"_s;
        QTest::newRow("cell with lone CR") << u"txtJuroAp"_s << u"Shift+Insert"_s << u"2.5\r"_s << u"2.5"_s;
    }
    void pastesAreNumbersOrNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, how);
        QFETCH(QString, copied);
        QFETCH(QString, text);
        tmtest::ToolRig rig;
        rig.clipboard.copied(copied);
        QApplication::clipboard()->setText(u"999"_s);
        const platform::FieldPastes pastes(rig.clipboard);
        frmJuro *w = tmtest::openTool<frmJuro>(rig);
        auto *e = tmtest::control<QLineEdit>(w, field);
        e->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (how == u"menu") {
            QVERIFY(tmtest::pasteByMenu(*e));
        } else if (how == u"drop") {
            tmtest::dropText(*e, copied);
        } else {
            QTest::keySequence(e, how == u"Ctrl+V" ? QKeySequence(Qt::CTRL | Qt::Key_V)
                                                   : QKeySequence(Qt::SHIFT | Qt::Key_Insert));
        }
        QCOMPARE(e->text(), text);
        tmtest::deleteToolWindows();
        QApplication::clipboard()->clear();
    }
};

TALLYMOOR_TEST(TestJuroFieldPastes)
#include "test_jurofieldpastes.moc"
