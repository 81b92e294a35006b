/*
 * Checks conversion between QString and code page 1252 bytes. Each encode_data row pairs text with
 * the bytes toCp1252 must give. encode then checks inCp1252 against that output and decodes the
 * bytes back with fromCp1252. everyByteRoundTrips proves that all 256 byte values decode and
 * re-encode unchanged.
 */
#include "platform/cp1252.h"
#include "support/testregistry.h"

#include <QtTest>

class TestCp1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encode_data();
    void encode();
    void everyByteRoundTrips();
};

void TestCp1252::encode_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii with line ends") << "Tallym\r\n" << QByteArray("Tallym\r\n");
    QTest::newRow("latin-1 accents") << QStringLiteral("Posição às") << QByteArray("Posi\xE7\xE3o \xE0s");
    QTest::newRow("tape signs") << QStringLiteral("× ÷") << QByteArray("\xD7 \xF7");
    QTest::newRow("euro and quotes") << QStringLiteral("€ “x” – …") << QByteArray("\x80 \x93x\x94 \x96 \x85");
    QTest::newRow("insertion marks") << QStringLiteral("\u008D\u017D\u008F") << QByteArray("\x8D\x8E\x8F");
    QTest::newRow("unmappable") << QStringLiteral("a\u4E2Db") << QByteArray("a?b");
    // A character outside the Basic Multilingual Plane takes two UTF-16 units but still becomes a
    // single '?'.
    QTest::newRow("surrogate pair is one character") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    QTest::newRow("question mark") << QStringLiteral("?") << QByteArray("?");
    QTest::newRow("locale symbols") << QStringLiteral("\u00A0\u202F\u066B\u2019") << QByteArray("\xA0??\x92");
    QTest::newRow("nul kept") << QString(QChar(0)) << QByteArray(1, '\0');
    // clang-format on
}

void TestCp1252::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(platform::toCp1252(text), bytes);
    // A character the code page holds is one that is not written as "?".
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text[i].isSurrogate())
            QCOMPARE(platform::inCp1252(text[i]),
                     text[i] == u'?' || platform::toCp1252(text.mid(i, 1)) != "?");
    // Once a '?' is written the source character is lost, so decoding is checked only where no '?'
    // appears; the question mark row is skipped for the same reason.
    if (!bytes.contains('?'))
        QCOMPARE(platform::fromCp1252(bytes), text);
}

void TestCp1252::everyByteRoundTrips()
{
    QByteArray all;
    // Bytes are appended in order, so text.at(b) is the character that byte b decodes to.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = platform::fromCp1252(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(platform::toCp1252(text), all);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
}

TALLYMOOR_TEST(TestCp1252)
#include "test_cp1252.moc"
