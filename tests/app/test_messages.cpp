/*
 * Tests app::MessageCatalogue, which returns a stored message text by base number and language
 * with up to three insertions, and app::chooseUiLanguage, which picks the interface language from
 * a stored setting and a system language id. Each check builds a fresh catalogue through text(),
 * so no language choice carries over between calls. The tests cover line breaks, the order in
 * which marks take their insertions, bases kept only in Portuguese, and ids and languages that do
 * not exist. A final scan of the source tree checks that every base called with a literal number
 * exists in each language it can be shown in.
 */
#include "app/messages.h"
#include "resources/strings.h"
#include "support/testregistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTest>

using app::MessageCatalogue;

namespace
{

// The three insertion marks as single characters, so tests can place them inside insertions; as
// the results below show, s1, s2 and s3 fill mark 1, 2 and 3.
const QChar kMark1(resources::kMark1);
const QChar kMark2(resources::kMark2);
const QChar kMark3(resources::kMark3);

// Builds a new catalogue on every call with empty insertions by default; the language is whatever
// int the caller passes, valid or not.
QString text(int base, int language, const QString &s1 = {}, const QString &s2 = {}, const QString &s3 = {})
{
    return MessageCatalogue(language).GetMessageText(base, s1, s2, s3);
}

} // namespace

class MessageCatalogueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each stored line break comes out as a CR LF pair; message 4 holds a blank line, so two pairs
    // stand in a row.
    void lineBreaksBecomeCrLf()
    {
        QCOMPARE(text(4, app::English),
                 QStringLiteral("Calculation list is full.\r\n\r\n"
                                "Do you want to erase all the calculations on the list?"));
        QCOMPARE(text(4, app::Spanish), QString::fromUtf16(u"La lista de cálculos esta llena.\r\n\r\n"
                                                           u"¿Desea borrar los cálculos de esta lista?"));
    }

    void insertionsInOrder_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("s1");
        QTest::addColumn<QString>("s2");
        QTest::addColumn<QString>("expected");
        // Base 43 takes the time as s1 and the reminder text as s2, in that order, in both
        // languages.
        QTest::newRow("alarm en") << 43 << int(app::English) << "07:30:00"
                                  << "DENTIST"
                                  << "Alarm Scheduled Time:\r\n07:30:00 hs.\r\n\r\nDENTIST";
        QTest::newRow("alarm pt") << 43 << int(app::Portuguese) << "07:30:00"
                                  << "DENTISTA"
                                  << QString::fromUtf16(
                                         u"Horário Agendado para Alarme:\r\n07:30:00 hs.\r\n\r\nDENTISTA");
        QTest::newRow("range pt") << 900 << int(app::Portuguese) << "0,01"
                                  << "999.999.999.999,99"
                                  << "Digite o valor na calculadora para depois imprimir!\r\n\r\n"
                                     "Informe valores entre 0,01 e 999.999.999.999,99";
        // Message 81 has no second mark, so s2 is dropped rather than appended; s1 brings its own
        // leading blanks.
        QTest::newRow("s2 unused without mark") << 81 << int(app::English) << "   Ctrl+Shift+C"
                                                << "ignored"
                                                << "Show Calculator    Ctrl+Shift+C";
        // Empty insertions still remove the mark, which leaves the blanks on either side of it
        // next to each other.
        QTest::newRow("no insertion given") << 39 << int(app::English) << ""
                                            << ""
                                            << "Do you really want to turn off the computer by  hs. ?";
    }
    void insertionsInOrder()
    {
        QFETCH(int, base);
        QFETCH(int, language);
        QFETCH(QString, s1);
        QFETCH(QString, s2);
        QFETCH(QString, expected);
        QCOMPARE(text(base, language, s1, s2), expected);
    }

    // Insertions go in after the line breaks and one after the other: a "|" in an insertion
    // stays, a mark 2 brought in by s1 is the first mark 2 and takes s2, and a mark 1 brought in
    // by s1 is not replaced again.
    void insertionsAreNotReread()
    {
        QCOMPARE(
            text(13, app::English, QStringLiteral("a|b")),
            QStringLiteral("Error while attempting to open e-mail program to send a message to:\r\n\r\na|b"));

        // Message 206 has its own mark 2 after the first quoted line; the mark 2 inside s1 comes
        // first and takes "5", so the message's own mark stays in the result.
        const QString rule =
            text(206, app::English, QStringLiteral("CARPENTERS ") + kMark2, QStringLiteral("5"));
        QCOMPARE(rule,
                 QStringLiteral("If you add:\r\n\"CARPENTERS 5\"\r\n\r\nthe result will/would add:\r\n\"") +
                     kMark2 + QStringLiteral("\" ?"));

        // s1 brings a mark 1 and a mark 3: the mark 1 is kept as it is, while the mark 3 is then
        // replaced by s3.
        const QString twice =
            text(45, app::English, QStringLiteral("x") + kMark1 + kMark3, QString(), QStringLiteral("third"));
        QCOMPARE(twice, QStringLiteral("Sound Alarm at x") + kMark1 + QStringLiteral("third hs."));
    }

    void portugueseOnlyBases()
    {
        // These bases give text only in Portuguese; English and Spanish return an empty string
        // even when an insertion is given.
        for (int base : {900, 944, 947, 948, 971, 972, 973, 974, 999}) {
            QVERIFY2(!text(base, app::Portuguese).isEmpty(), qPrintable(QString::number(base)));
            QCOMPARE(text(base, app::English, QStringLiteral("x")), QString());
            QCOMPARE(text(base, app::Spanish, QStringLiteral("x")), QString());
        }
    }

    void missingIdIsEmpty()
    {
        // Ids with no stored text return empty in each language from 1 to 3, whether negative,
        // zero or far above the table.
        for (int id : {-4, 0, 1, 5, 44, 119, 198, 220, 899, 1000, 3276, 3277, 40000})
            for (int language = 1; language <= 3; ++language)
                QVERIFY2(text(id, language, QStringLiteral("x")).isEmpty(),
                         qPrintable(QStringLiteral("%1/%2").arg(id).arg(language)));
    }

    // Every stored text comes out without "|" or marks once all three insertions are given.
    void everyTextFinishes()
    {
        // Walks every entry of the resource table with its own base and language, so any stored
        // text left with a "|" or an unfilled mark fails here.
        for (const auto &e : resources::stringTable()) {
            const QString t =
                text(e.base, e.language, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
            const QString what = QString::number(e.id());
            QVERIFY2(!t.isEmpty(), qPrintable(what));
            QVERIFY2(!t.contains(u'|') && !t.contains(kMark1) && !t.contains(kMark2) && !t.contains(kMark3),
                     qPrintable(what));
        }
    }

    void languageStaysValid()
    {
        MessageCatalogue catalogue(app::Portuguese);
        // setLanguage ignores an invalid language and keeps the previous one, while the
        // constructor given 11 falls back to English.
        for (int bad : {0, 4, 11, 255, -1}) {
            catalogue.setLanguage(bad);
            QCOMPARE(catalogue.language(), int(app::Portuguese));
        }
        // Base 54 differs by language, showing that the valid switch to Spanish takes effect.
        QCOMPARE(catalogue.GetMessageText(54), QStringLiteral("Hoje: "));
        catalogue.setLanguage(app::Spanish);
        QCOMPARE(catalogue.GetMessageText(54), QStringLiteral("Hoy: "));
        QCOMPARE(MessageCatalogue(11).language(), int(app::English));
    }

    void chooseUiLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("langId");
        QTest::addColumn<int>("expected");
        // A stored value from 1 to 3, blanks trimmed, wins over the system language. Anything else
        // is ignored, including 4, 11, 255, negatives, fractions, text and empty. The system id
        // then gives 1 for the Portuguese rows, 3 for the Spanish rows and 2 for every other id
        // listed.
        QTest::newRow("pt-BR") << "0" << 0x0416 << 1;
        QTest::newRow("pt-PT") << "0" << 0x0816 << 1;
        QTest::newRow("es modern") << "0" << 0x0C0A << 3;
        QTest::newRow("es-MX") << "0" << 0x080A << 3;
        QTest::newRow("es traditional") << "0" << 0x040A << 3;
        QTest::newRow("es-GT") << "0" << 0x100A << 3;
        QTest::newRow("es-AR") << "0" << 0x2C0A << 3;
        QTest::newRow("en-US") << "0" << 0x0409 << 2;
        QTest::newRow("neutral es is a") << "0" << 0x000A << 2;
        QTest::newRow("de-DE") << "0" << 0x0407 << 2;
        QTest::newRow("stored pt") << "1" << 0x0409 << 1;
        QTest::newRow("stored en") << "2" << 0x0416 << 2;
        QTest::newRow("stored es") << "3" << 0x0409 << 3;
        QTest::newRow("stored with blanks") << " 3 " << 0x0409 << 3;
        QTest::newRow("4 is not a language") << "4" << 0x0416 << 1;
        QTest::newRow("11 would cross-wire") << "11" << 0x0409 << 2;
        QTest::newRow("255") << "255" << 0x0C0A << 3;
        QTest::newRow("negative") << "-1" << 0x0409 << 2;
        QTest::newRow("not a number") << "x" << 0x0816 << 1;
        QTest::newRow("fraction") << "1.5" << 0x0409 << 2;
        QTest::newRow("empty") << "" << 0x0409 << 2;
    }
    void chooseUiLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(int, langId);
        QFETCH(int, expected);
        QCOMPARE(app::chooseUiLanguage(stored, quint16(langId)), expected);
    }

    // With a stored "11" message 4 must still be message 4, not base 41 in Portuguese.
    void crossWiredSettingShowsTheRightMessage()
    {
        // The stored 11 is rejected, the en-US system id gives English, and message 4 comes out in
        // English.
        const MessageCatalogue catalogue(app::chooseUiLanguage(QStringLiteral("11"), 0x0409));
        QVERIFY(catalogue.GetMessageText(4).startsWith(QStringLiteral("Calculation list is full.")));
    }

    // The code asks for message bases by number, directly or through a small wrapper of its own
    // (a lambda or function that returns GetMessageText of its int argument); each base must
    // exist in the languages it is shown in.
    void basesUsedByTheCodeExist()
    {
        const QDir src(QStringLiteral(TALLYMOOR_SOURCE_DIR "/src"));
        QVERIFY(src.exists());
        // Finds a name bound to a lambda, or declared as a function, whose first parameter is an
        // int and whose body begins with return ...GetMessageText(. Group 1 captures that name.
        static const QRegularExpression wrapper(QStringLiteral(
            R"((\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(\s*int\s+\w+[^{};]*\)\s*(?:const\s*)?(?:->\s*\w+\s*)?)"
            R"(\{\s*return\s+[\w.>-]*GetMessageText\s*\()"));
        // Keeps one file per base, the last one scanned that used it, only to name it in a
        // failure.
        QMap<int, QString> used;
        QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QString source = QString::fromUtf8(file.readAll());
            // The callee list is rebuilt per file, so a wrapper is followed only in the file that
            // defines it.
            QStringList callees{QStringLiteral("GetMessageText")};
            for (auto m = wrapper.globalMatch(source); m.hasNext();)
                callees << m.next().captured(1);
            // Matches a call to GetMessageText or a wrapper whose first argument is a literal
            // number followed by a comma or closing parenthesis; calls passing a variable or
            // expression are not checked.
            const QRegularExpression call(
                QStringLiteral(R"(\b(?:%1)\s*\(\s*(\d+)\s*[,)])").arg(callees.join(u'|')));
            for (auto m = call.globalMatch(source); m.hasNext();)
                used.insert(m.next().captured(1).toInt(), src.relativeFilePath(path));
        }
        QStringList missing;
        for (auto u = used.cbegin(); u != used.cend(); ++u) {
            const int base = u.key();
            const bool portugueseOnly = resources::isPortugueseOnlyBase(base);
            for (int language = 1; language <= 3; ++language) {
                if (portugueseOnly && language != resources::kPortuguese)
                    continue;
                // A stored id is the base times ten plus the language, so base 4 in English (2)
                // looks up id 42.
                if (!resources::findString(base * 10 + language))
                    missing << QStringLiteral("%1 (language %2, %3)").arg(base).arg(language).arg(u.value());
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
        qInfo("%d message bases used by the code", int(used.size()));
    }
};

TALLYMOOR_TEST(MessageCatalogueTest)
#include "test_messages.moc"
