#include "platform/fieldpastes.h"
#include "platform/systemclipboard.h"
#include "platform/x11selection.h"
#include "support/desktopwait.h"
#include "support/testregistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "clipboardowner.h"

using tmtest::ClipboardOwner;
using namespace Qt::StringLiterals;

namespace
{

// The text once it is known, the event loop running while it is on its way.
QString arrived(const platform::SystemClipboard &clip)
{
    if (!tmtest::waitFor([&] { return clip.knownText().has_value(); }, "the clipboard's text to arrive"))
        return u"(never arrived)"_s;
    return *clip.knownText();
}

// What whenText() handed over, once it did, and how many times.
struct Taken {
    std::optional<QString> text;
    int uses = 0;
    platform::Clipboard::Use use()
    {
        return [this](const QString &t) {
            text = t;
            ++uses;
        };
    }
};

// A program that takes its time over every answer, as a spreadsheet serving a large range or a remote
// session does, and a reader that waits for each answer a few times that long.
constexpr std::chrono::milliseconds SlowPace{500};
constexpr std::chrono::milliseconds SlowBound = 4 * SlowPace;

} // namespace

class TestSystemClipboard : public QObject
{
    Q_OBJECT

    static bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

private Q_SLOTS:
    void setAndClear()
    {
        platform::SystemClipboard clip;
        clip.setText(u"1.234,50"_s);
        QCOMPARE(clip.knownText().value_or(u"(on its way)"_s), u"1.234,50"_s);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"1.234,50"_s);
        clip.clear();
        QCOMPARE(clip.knownText().value_or(u"(on its way)"_s), QString());
    }

    // Text put there by someone else is known after the change signal.
    void followsOtherWriters()
    {
        platform::SystemClipboard clip;
        QGuiApplication::clipboard()->setText(u"42"_s);
        QCOMPARE(arrived(clip), u"42"_s);
        // A second object starts from what is already there.
        platform::SystemClipboard later;
        QCOMPARE(arrived(later), u"42"_s);
    }

    // Another program's text, however it is handed over.
    void readsOtherPrograms_data()
    {
        QTest::addColumn<int>("answers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        const QString euro = u"1.234,50 \u20ac\r\n"_s;
        // Several pieces, few enough that a loaded machine still hands them over within the bound.
        QString big;
        for (int i = 0; big.size() < 40000; ++i)
            big += QString::number(i) + u"\r\n"_s;
        QTest::newRow("whole") << int(ClipboardOwner::Answers::Whole) << euro << euro;
        QTest::newRow("in pieces") << int(ClipboardOwner::Answers::InPieces) << big << big;
        QTest::newRow("Latin-1 only")
            << int(ClipboardOwner::Answers::Latin1Only) << u"caf\u00e9 12"_s << u"caf\u00e9 12"_s;
        QTest::newRow("no text") << int(ClipboardOwner::Answers::NoText) << u"x"_s << QString();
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
        QCOMPARE(arrived(clip), read);
    }

    // A slow program: its text is asked for as soon as it takes the clipboard, is on its way while
    // the program holds the request (the window's events go on), and reaches whoever asked for it,
    // unless the asker is gone. The program's own text is known at once meanwhile.
    void slowOwner()
    {
        if (!onX11())
            QSKIP("needs an X server");
        platform::SystemClipboard clip(std::chrono::milliseconds(tmtest::PatienceMs));
        QObject receiver;
        Taken taken, gone, replaced;
        {
            ClipboardOwner slow(ClipboardOwner::Answers::Held, u"17,5"_s);
            QVERIFY(slow.owns());
            TM_TRY_VERIFY2(slow.asked() > 0, "the slow program asked for its text");
            bool ticked = false;
            QTimer::singleShot(0, &receiver, [&] { ticked = true; });
            TM_TRY_VERIFY2(ticked, "a timer of the window's thread");
            QVERIFY(!clip.knownText());
            clip.whenText(platform::Clipboard::Source::Clipboard, receiver, taken.use());
            {
                QObject shortLived;
                clip.whenText(platform::Clipboard::Source::Clipboard, shortLived, gone.use());
            }
            QVERIFY(!taken.text);
            slow.release();
            TM_TRY_VERIFY2(taken.text.has_value(), "the slow program's text");
            QCOMPARE(*taken.text, u"17,5"_s);
            QCOMPARE(clip.knownText().value_or(u"(on its way)"_s), u"17,5"_s);
            QVERIFY(!gone.text);
        }
        ClipboardOwner slow(ClipboardOwner::Answers::Held, u"8"_s);
        TM_TRY_VERIFY2(slow.asked() > 0, "the second slow program asked for its text");
        clip.whenText(platform::Clipboard::Source::Clipboard, receiver, replaced.use());
        // A use waiting for a text that the program's own replaced takes the newer text.
        clip.setText(u"3"_s);
        QCOMPARE(clip.knownText().value_or(u"(on its way)"_s), u"3"_s);
        QCOMPARE(replaced.text.value_or(u"(not taken)"_s), u"3"_s);
        // The late answer is for a text that is gone; the next program's text is read after it.
        slow.release();
        ClipboardOwner next(ClipboardOwner::Answers::Whole, u"9"_s);
        TM_TRY_COMPARE(clip.knownText().value_or(QString()), u"9"_s);
    }

    // A program that answers each request only after a while: its text is taken however long the
    // whole read takes, its pieces (announced, then sent one by one) included: those take longer in
    // all than the reader waits for any one answer.
    void programSlowToAnswerEachRequest_data()
    {
        QTest::addColumn<int>("answers");
        QTest::addColumn<QString>("text");
        QString threePieces;
        while (threePieces.size() < 9000)
            threePieces += u"1.234,50\t3\r\n"_s;
        QTest::newRow("whole") << int(ClipboardOwner::Answers::Whole) << u"10\n20\n"_s;
        QTest::newRow("in pieces") << int(ClipboardOwner::Answers::InPieces) << threePieces;
    }
    void programSlowToAnswerEachRequest()
    {
        if (!onX11())
            QSKIP("needs an X server");
        QFETCH(int, answers);
        QFETCH(QString, text);
        platform::SystemClipboard clip(SlowBound);
        QObject receiver;
        Taken taken;
        QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::dataChanged);
        ClipboardOwner slow(ClipboardOwner::Answers(answers), text, "CLIPBOARD", SlowPace);
        QVERIFY(slow.owns());
        QVERIFY(changed.wait(tmtest::PatienceMs));
        clip.whenText(platform::Clipboard::Source::Clipboard, receiver, taken.use());
        TM_TRY_VERIFY2(taken.text.has_value(), "the slow program's text");
        QCOMPARE(*taken.text, text);
        QCOMPARE(clip.knownText().value_or(u"(on its way)"_s), text);
        if (ClipboardOwner::Answers(answers) == ClipboardOwner::Answers::InPieces)
            QVERIFY2(slow.answered() * SlowPace > SlowBound,
                     "the paced answers took longer in all than one answer's bound");
    }

    // Another program copies while the text of the one before is on its way, the reader ready to wait
    // for that one far longer than any test runs: the newer text is taken at once, and an answer of
    // the older program that comes after is never taken.
    void newerCopyReplacesAReadOnItsWay_data()
    {
        QTest::addColumn<int>("older");
        QTest::newRow("never answers") << int(ClipboardOwner::Answers::Never);
        QTest::newRow("answers late") << int(ClipboardOwner::Answers::Held);
    }
    void newerCopyReplacesAReadOnItsWay()
    {
        if (!onX11())
            QSKIP("needs an X server");
        QFETCH(int, older);
        platform::SystemClipboard clip(std::chrono::milliseconds(10 * tmtest::PatienceMs));
        QObject receiver;
        Taken taken;
        ClipboardOwner stalled(ClipboardOwner::Answers(older), u"17,5"_s);
        QVERIFY(stalled.owns());
        TM_TRY_VERIFY2(stalled.asked() > 0, "the older program asked for its text");
        clip.whenText(platform::Clipboard::Source::Clipboard, receiver, taken.use());
        QVERIFY(!taken.text);

        const ClipboardOwner newer(ClipboardOwner::Answers::Whole, u"9"_s);
        QVERIFY(newer.owns());
        TM_TRY_VERIFY2(taken.text.has_value(), "the newer program's text");
        QCOMPARE(*taken.text, u"9"_s);
        if (ClipboardOwner::Answers(older) == ClipboardOwner::Answers::Held) {
            stalled.release();
            TM_TRY_VERIFY2(stalled.answered() > 0, "the older program's late answer");
        }
        QCOMPARE(clip.knownText().value_or(u"(on its way)"_s), u"9"_s);
        QCOMPARE(taken.uses, 1);
    }

    // A program that takes the clipboard and never answers: its text comes as nothing once the
    // reader gives up, and the next program's text is read.
    void ownerThatNeverAnswers()
    {
        if (!onX11())
            QSKIP("needs an X server");
        platform::SystemClipboard clip(std::chrono::milliseconds(200));
        QObject receiver;
        Taken stalledText;
        {
            ClipboardOwner stalled(ClipboardOwner::Answers::Never);
            QVERIFY(stalled.owns());
            TM_TRY_VERIFY2(stalled.asked() > 0, "the stalled program asked for its text");
            clip.whenText(platform::Clipboard::Source::Clipboard, receiver, stalledText.use());
            TM_TRY_VERIFY2(stalledText.text.has_value(), "the reader to give up");
            QCOMPARE(*stalledText.text, QString());
        }
        ClipboardOwner good(ClipboardOwner::Answers::Whole, u"17,5"_s);
        TM_TRY_COMPARE(clip.knownText().value_or(QString()), u"17,5"_s);
    }

    // The program's end is not held by a read on its way, however long the reader would wait for the
    // owner: the reader's end stops the wait and hands nothing over.
    void endStopsAReadOnItsWay()
    {
        if (!onX11())
            QSKIP("needs an X server");
        ClipboardOwner stalled(ClipboardOwner::Answers::Never);
        QVERIFY(stalled.owns());
        auto reader = std::make_unique<platform::X11SelectionReader>(
            QByteArray(), "CLIPBOARD", platform::X11SelectionReader::Newer::StopsOlder);
        std::atomic<bool> handed = false;
        reader->read(std::chrono::milliseconds(10 * tmtest::PatienceMs),
                     [&](const platform::X11SelectionReader::Answer &) { handed = true; });
        TM_TRY_VERIFY2(stalled.asked() > 0, "the stalled program asked for its text");
        std::atomic<bool> ended = false;
        std::thread ending([&] {
            reader.reset();
            ended = true;
        });
        const bool endedInTime = tmtest::waitFor([&] { return ended.load(); }, "the reader's end");
        ending.join();
        QVERIFY(endedInTime);
        QVERIFY(!handed);
    }

    // Whose the clipboard's text is: the program's own once one of its fields or the program itself
    // put it there, or once it was pasted into one of its fields (a paste of the middle button's
    // selection makes nothing of the clipboard's); another program's again from its next copy on.
    void knowsWhoseTheTextIs()
    {
        if (!onX11())
            QSKIP("needs an X server");
        platform::SystemClipboard clip;
        const platform::FieldPastes pastes(clip);
        QLineEdit field;
        field.setText(u"123"_s);
        field.selectAll();
        field.copy();
        TM_TRY_COMPARE(clip.knownText().value_or(QString()), u"123"_s);
        QVERIFY2(clip.isOwnText(), "copied in a field of the program");
        {
            ClipboardOwner other(ClipboardOwner::Answers::Whole, u"77"_s);
            TM_TRY_COMPARE(clip.knownText().value_or(QString()), u"77"_s);
            QVERIFY2(!clip.isOwnText(), "copied in another program");
            clip.markPasted(platform::Clipboard::Source::Selection);
            QVERIFY2(!clip.isOwnText(), "the selection pasted");
            field.clear();
            QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(field.text(), u"77"_s);
            QVERIFY2(clip.isOwnText(), "pasted into a field of the program");
        }
        ClipboardOwner next(ClipboardOwner::Answers::Whole, u"88"_s);
        TM_TRY_COMPARE(clip.knownText().value_or(QString()), u"88"_s);
        QVERIFY2(!clip.isOwnText(), "copied anew in another program");
        clip.setText(u"5"_s);
        QVERIFY2(clip.isOwnText(), "the program's own text");
    }

    // Another program takes the clipboard right after a copy in one of the program's fields, before
    // the toolkit has heard of it (or, in the same millisecond of the X server, never does): the
    // window's thread does not wait for that program's text, and the text is that program's, not
    // the program's own.
    void anotherProgramsCopyRightAfterTheProgramsOwn()
    {
        if (!onX11())
            QSKIP("needs an X server");
        platform::SystemClipboard clip;
        QLineEdit field;
        field.setText(u"123"_s);
        field.selectAll();
        field.copy();
        ClipboardOwner other(ClipboardOwner::Answers::Held, u"77"_s);
        QVERIFY(other.owns());
        QVERIFY2(!clip.knownText(), "the other program's text is on its way");
        other.release();
        TM_TRY_COMPARE(clip.knownText().value_or(QString()), u"77"_s);
        QVERIFY2(!clip.isOwnText(), "copied in another program");
    }

    // The middle button's selection is read afresh for every use, off the window's thread.
    void selection()
    {
        if (!onX11())
            QSKIP("needs an X server");
        platform::SystemClipboard clip(std::chrono::milliseconds(tmtest::PatienceMs));
        QObject receiver;
        Taken good, slowText, stalledText;
        {
            ClipboardOwner owner(ClipboardOwner::Answers::Whole, u"3,25"_s, "PRIMARY");
            clip.whenText(platform::Clipboard::Source::Selection, receiver, good.use());
            TM_TRY_VERIFY2(good.text.has_value(), "the selection's text");
            QCOMPARE(*good.text, u"3,25"_s);
        }
        {
            ClipboardOwner slow(ClipboardOwner::Answers::Held, u"4,5"_s, "PRIMARY");
            QVERIFY(slow.owns());
            clip.whenText(platform::Clipboard::Source::Selection, receiver, slowText.use());
            TM_TRY_VERIFY2(slow.asked() > 0, "the slow program asked for its selection");
            QVERIFY(!slowText.text);
            slow.release();
            TM_TRY_VERIFY2(slowText.text.has_value(), "the slow program's selection");
            QCOMPARE(*slowText.text, u"4,5"_s);
        }
        platform::SystemClipboard impatient(std::chrono::milliseconds(200));
        ClipboardOwner stalled(ClipboardOwner::Answers::Never, QString(), "PRIMARY");
        QVERIFY(stalled.owns());
        impatient.whenText(platform::Clipboard::Source::Selection, receiver, stalledText.use());
        QVERIFY(!stalledText.text);
        TM_TRY_VERIFY2(stalledText.text.has_value(), "the reader to give up on the selection");
        QCOMPARE(*stalledText.text, QString());
    }
};

TALLYMOOR_TEST(TestSystemClipboard)
#include "test_systemclipboard.moc"
