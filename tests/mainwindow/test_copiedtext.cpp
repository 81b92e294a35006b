// Text that another program puts on the X clipboard reaches the active calculator's clipboard
// monitor as that program wrote it: its lines ended with LF, CR LF or a lone CR.
#include "calculator/tapeformat.h"
#include "platform/systemclipboard.h"
#include "support/desktopwait.h"
#include "support/testregistry.h"
#include "windowrig.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

// Last: the X11 headers' macros would spoil the others.
#include "platform/clipboardowner.h"

using namespace Qt::StringLiterals;

namespace
{
QString line(const QString &value, const QString &symbol)
{
    return value.rightJustified(calculator::TapeValueWidth, u' ') + u' ' + symbol + calculator::CrLf;
}
const QString Counter2 = u" 002                      \r\n"_s;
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
    }
    void columnIsAddedAndTotalled()
    {
        QFETCH(QString, copied);
        QFETCH(QString, lines);
        QFETCH(QString, clipboard);
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server");
        platform::SystemClipboard desktop;
        mwtest::WindowRig rig;
        rig.desktopClipboard = &desktop;
        mainwindow::frmCalcula &w = rig.open();
        const QString before = w.calc().state().tape.text();
        w.Form_Deactivate();
        rig.now = rig.now.addSecs(5);
        w.Form_Activate();
        QVERIFY(w.isTimer1Active());

        const tmtest::ClipboardOwner owner(tmtest::ClipboardOwner::Answers::Whole, copied);
        QVERIFY(owner.owns());
        TM_TRY_VERIFY(w.calc().state().tape.text().endsWith(calculator::SeparatorLine));
        QCOMPARE(w.calc().state().tape.text().mid(before.size()), lines);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }
};

TALLYMOOR_TEST(TestCopiedText)
#include "test_copiedtext.moc"
