// The cheque and promissory note windows on an X server, under a real window manager (openbox on
// Xvfb: tests/support/with-wm.sh) and without one: they open centred with their frame, title bar
// and borders included, and a stored height that the screen cannot hold with the frame keeps the
// whole frame on the screen. Skipped without an X server.
#include "chequerig.h"
#include "noterig.h"
#include "support/testregistry.h"

// After the toolkit's headers: the X headers define names the toolkit uses.
#include "support/x11frame.h"

class TestDocumentFrame : public QObject
{
    Q_OBJECT

    const tmtest::TestDisplay m_x;
    Display *const m_display = m_x.get();

private Q_SLOTS:
    // Skipped test by test: a skip of the whole class would also skip the test classes run after it.
    void init()
    {
        if (!m_display)
            QSKIP("needs an X server");
    }

    void opensCentredWithItsFrame_data()
    {
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("shorter"); // the stored height: the screen's less this many pixels
        QTest::newRow("cheque, designed size") << false << false << 0;
        QTest::newRow("cheque, as tall as the screen") << false << true << 0;
        QTest::newRow("cheque, as tall as the screen less a title bar") << false << true << 25;
        QTest::newRow("note, designed size") << true << false << 0;
        QTest::newRow("note, taller than the screen") << true << true << -100;
    }
    void opensCentredWithItsFrame()
    {
        QFETCH(bool, note);
        QFETCH(bool, stored);
        QFETCH(int, shorter);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        tmtest::ChequeRig cheque;
        tmtest::NoteRig promissory;
        tmtest::DocumentRig &rig = note ? static_cast<tmtest::DocumentRig &>(promissory) : cheque;
        if (stored)
            rig.rig.settings.save(note ? QStringLiteral("Promissoria") : QStringLiteral("Cheque"),
                                  QStringLiteral("Height"), QString::number((area.height() - shorter) * 15));
        QWidget &w = note ? static_cast<QWidget &>(promissory.open()) : cheque.open();
        const QRect frame = tmtest::settledFrame(m_display, w);
        QVERIFY2(!frame.isEmpty() && area.contains(frame),
                 qPrintable(
                     QStringLiteral("frame %1 on %2").arg(tmtest::rectText(frame), tmtest::rectText(area))));
        const QPoint offset = frame.center() - area.center();
        QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1,
                 qPrintable(
                     QStringLiteral("frame %1 on %2").arg(tmtest::rectText(frame), tmtest::rectText(area))));
    }
};

TALLYMOOR_TEST(TestDocumentFrame)
#include "test_documentframe.moc"
