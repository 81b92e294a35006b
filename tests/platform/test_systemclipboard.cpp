#include "platform/systemclipboard.h"
#include "support/desktopwait.h"
#include "support/testregistry.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "clipboardowner.h"

using tmtest::ClipboardOwner;

class TestSystemClipboard : public QObject
{
    Q_OBJECT

    static bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

private Q_SLOTS:
    void setAndClear()
    {
        platform::SystemClipboard clip;
        clip.setText(QStringLiteral("1.234,50"));
        QCOMPARE(clip.text(), QStringLiteral("1.234,50"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1.234,50"));
        clip.clear();
        QCOMPARE(clip.text(), QString());
    }

    // Text put there by someone else reaches text() after the change signal.
    void followsOtherWriters()
    {
        platform::SystemClipboard clip;
        QGuiApplication::clipboard()->setText(QStringLiteral("42"));
        TM_TRY_COMPARE(clip.text(), QStringLiteral("42"));
        // A second object starts from what is already there.
        platform::SystemClipboard later;
        QCOMPARE(later.text(), QStringLiteral("42"));
    }

    // Another program's text, however it is handed over.
    void readsOtherPrograms_data()
    {
        QTest::addColumn<int>("answers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        const QString euro = QStringLiteral("1.234,50 \u20ac\r\n");
        // Several pieces, few enough that a loaded machine still hands them over within the bound.
        QString big;
        for (int i = 0; big.size() < 40000; ++i)
            big += QString::number(i) + QStringLiteral("\r\n");
        QTest::newRow("whole") << int(ClipboardOwner::Answers::Whole) << euro << euro;
        QTest::newRow("in pieces") << int(ClipboardOwner::Answers::InPieces) << big << big;
        QTest::newRow("Latin-1 only") << int(ClipboardOwner::Answers::Latin1Only)
                                      << QStringLiteral("caf\u00e9 12") << QStringLiteral("caf\u00e9 12");
        QTest::newRow("no text") << int(ClipboardOwner::Answers::NoText) << QStringLiteral("x") << QString();
        // Its bytes hold digits, which must never pass for a copied number.
        QTest::newRow("only an image")
            << int(ClipboardOwner::Answers::ImageOnly)
            << QString::fromLatin1("\x89PNG\r\n\x1a\n 2024 IHDR 12,50 \x01\x02", 27) << QString();
    }
    void readsOtherPrograms()
    {
        if (!onX11())
            QSKIP("needs an X server");
        QFETCH(int, answers);
        QFETCH(QString, text);
        QFETCH(QString, read);
        platform::SystemClipboard clip;
        QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::dataChanged);
        ClipboardOwner owner(ClipboardOwner::Answers(answers), text);
        QVERIFY(owner.owns());
        QVERIFY(changed.wait(tmtest::PatienceMs));
        QCOMPARE(clip.text(), read);
    }

    // A program that takes the clipboard and never answers: its change reads nothing, the first
    // text() gives up within its bound (the window's own read would wait 5 s), and the next
    // program's text is read.
    void ownerThatNeverAnswers()
    {
        if (!onX11())
            QSKIP("needs an X server");
        platform::SystemClipboard clip;
        QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::dataChanged);
        auto stalled = std::make_unique<ClipboardOwner>(ClipboardOwner::Answers::Never);
        QVERIFY(stalled->owns());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(changed.wait(tmtest::PatienceMs));
        QCOMPARE_LT(timer.elapsed(), 2000);
        timer.restart();
        QCOMPARE(clip.text(), QString());
        QCOMPARE_LT(timer.elapsed(), 2000);

        ClipboardOwner good(ClipboardOwner::Answers::Whole, QStringLiteral("17,5"));
        QVERIFY(changed.wait(tmtest::PatienceMs));
        QCOMPARE(clip.text(), QStringLiteral("17,5"));
    }

    // The middle button's selection is read at each paste, within the same bound.
    void selectionOwnerThatNeverAnswers()
    {
        if (!onX11())
            QSKIP("needs an X server");
        platform::SystemClipboard clip;
        {
            ClipboardOwner good(ClipboardOwner::Answers::Whole, QStringLiteral("3,25"), "PRIMARY");
            QCOMPARE(clip.selectionText(), QStringLiteral("3,25"));
        }
        ClipboardOwner stalled(ClipboardOwner::Answers::Never, QString(), "PRIMARY");
        QVERIFY(stalled.owns());
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(clip.selectionText(), QString());
        QCOMPARE_LT(timer.elapsed(), 2000);
    }
};

TALLYMOOR_TEST(TestSystemClipboard)
#include "test_systemclipboard.moc"
