// Icon byte streams: record lengths, both colour forms, and reading that never leaves the bytes.
#include "controls/imagelist/iconstream.h"
#include "iconfixture.h"
#include "support/testregistry.h"

#include <QTest>
#include <QtEndian>
#include <cstring>

using namespace controls;
using imagelisttest::maskOnlyPicture;
using imagelisttest::recordOf;
using imagelisttest::testPicture;

namespace
{

// A record of a picture wider than any image list takes: whole, but not to be rebuilt.
QByteArray tooWideRecord()
{
    const int width = 300;
    QByteArray bytes(int(iconRecordLength(width, 1, ProgramVersion)), '\0');
    const qint64 maskAt = 36 + colourBlockLength(width, 1, ProgramVersion);
    for (const qint64 header : {qint64(12), maskAt}) {
        qToLittleEndian(qint32(width), bytes.data() + header + 4);
        qToLittleEndian(qint32(1), bytes.data() + header + 8);
    }
    return bytes;
}

qint32 longAt(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

} // namespace

class IconStreamTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordLengths_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("older");
        QTest::newRow("16") << 16 << 1148 << 940;
        QTest::newRow("24") << 24 << 2460 << 1956;
        QTest::newRow("32") << 32 << 4412 << 3484;
        QTest::newRow("48") << 48 << 9660 << 7500;
        QTest::newRow("64") << 64 << 17212 << 13308;
        QTest::newRow("72") << 72 << 21660 << 16692;
    }
    void recordLengths()
    {
        QFETCH(int, side);
        QFETCH(int, current);
        QFETCH(int, older);
        QCOMPARE(iconRecordLength(side, side, ProgramVersion), current);
        QCOMPARE(iconRecordLength(side, side, 0), older);
        QCOMPARE(recordOf(testPicture(side, side), ProgramVersion).size(), current);
        QCOMPARE(recordOf(testPicture(side, side), 0).size(), older);
    }

    // 32-bit rows keep partial alpha; 24-bit rows keep colour and the mask only.
    void roundTrips_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("version");
        for (const int side : {16, 24, 32, 48, 64, 72}) {
            QTest::addRow("%d current", side) << side << side << ProgramVersion;
            QTest::addRow("%d older", side) << side << side << 0;
        }
        QTest::newRow("odd 5x3 current") << 5 << 3 << ProgramVersion;
        QTest::newRow("odd 5x3 older") << 5 << 3 << -1;
        QTest::newRow("256 current") << 256 << 256 << ProgramVersion;
    }
    void roundTrips()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, version);
        const QImage picture = version > 0 ? testPicture(width, height) : maskOnlyPicture(width, height);
        const QByteArray bytes = recordOf(picture, version);
        QVERIFY(!bytes.isEmpty());
        StreamIcon back;
        qint64 size = 0;
        QVERIFY(LoadIconFromBytes(back, bytes, 0, size, version));
        QCOMPARE(size, bytes.size());
        QCOMPARE(back.image, picture);
        QCOMPARE(back.hotspotX, width / 2);
        QCOMPARE(back.hotspotY, height / 2);
    }

    void currentRecordLayout()
    {
        const QImage picture = testPicture(16, 16);
        const QByteArray bytes = recordOf(picture, ProgramVersion);
        QCOMPARE(longAt(bytes, 0), 1);
        QCOMPARE(longAt(bytes, 4), 8);
        QCOMPARE(longAt(bytes, 8), 8);
        QCOMPARE(longAt(bytes, 16), 16); // colour width
        QCOMPARE(longAt(bytes, 20), 16);
        // The first stored row is the bottom line: pixel (0, 15) in blue, green, red, alpha.
        const QRgb bottomLeft = picture.pixel(0, 15);
        QCOMPARE(quint8(bytes[36]), quint8(qBlue(bottomLeft)));
        QCOMPARE(quint8(bytes[38]), quint8(qRed(bottomLeft)));
        QCOMPARE(quint8(bytes[39]), 255);
        // The top line's first pixel is clear: zero colour and mask bit 1 (top row stored last).
        const qint64 topRow = 36 + 15 * 64;
        QCOMPARE(longAt(bytes, topRow), 0);
        const qint64 maskRows = 36 + 1024 + 24;
        QCOMPARE(quint8(bytes[maskRows + 15 * 4]), quint8(0x80));
        QCOMPARE(quint8(bytes[maskRows]), quint8(0));
    }

    void olderRecordKeepsAZeroTail()
    {
        const QByteArray bytes = recordOf(maskOnlyPicture(16, 16), 0);
        QCOMPARE(bytes.size(), 940);
        const qint64 colourRows = 36;
        // 16 standard rows of 48 bytes, then 48 bytes of zero in the 816-byte block.
        QCOMPARE(bytes.mid(colourRows + 768, 48), QByteArray(48, '\0'));
        QVERIFY(bytes.mid(colourRows + 720, 48) != QByteArray(48, '\0'));
        QCOMPARE(longAt(bytes, colourRows + 816 + 4), 16); // the mask header follows the block
    }

    void a32x32MaskAllotsEightBytesARow()
    {
        const QByteArray bytes = recordOf(maskOnlyPicture(32, 32), ProgramVersion);
        QCOMPARE(bytes.size(), 4412);
        const qint64 maskRows = 36 + 4096 + 24;
        // Four bytes of each eight-byte row would do; the standard rows are laid from the start.
        QCOMPARE(quint8(bytes[maskRows + 31 * 4]), quint8(0x80));
        QCOMPARE(bytes.mid(maskRows + 128, 128), QByteArray(128, '\0'));
    }

    // A mask row carries the width's bits and zero after them, whatever the image holds past its
    // width: a list saves the same bytes every time.
    void aMaskRowHoldsOnlyItsPixels_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("16") << 16 << 16;
        QTest::newRow("12 (a byte and a half)") << 12 << 3;
        QTest::newRow("5") << 5 << 2;
        QTest::newRow("32 (eight-byte rows)") << 32 << 4;
        QTest::newRow("33") << 33 << 2;
    }
    void aMaskRowHoldsOnlyItsPixels()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        // Clear pixels on every row, the last column among them.
        QImage picture = testPicture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = y % 3; x < width; x += 3)
                picture.setPixel(x, y, 0);
        const QByteArray record = recordOf(picture, ProgramVersion);
        const qint64 maskBlock = maskBlockLength(width, height);
        const QByteArray stored = record.right(maskBlock);
        const qint64 row = (width + 31) / 32 * 4;
        QByteArray expected(maskBlock, '\0');
        for (int s = 0; s < height; ++s)
            for (int x = 0; x < width; ++x)
                if (qAlpha(picture.pixel(x, height - 1 - s)) == 0)
                    expected[s * row + x / 8] = char(expected[s * row + x / 8] | (0x80 >> (x % 8)));
        QCOMPARE(stored.toHex(' '), expected.toHex(' '));

        // A mask bitmap whose memory past the width is set writes the width's bits only.
        StreamBitmap mask{{0, width, height, (width + 15) / 16 * 2, 1, 1, 0},
                          QImage(width, height, QImage::Format_Mono)};
        std::memset(mask.pixels.bits(), 0xFF, size_t(mask.pixels.sizeInBytes()));
        QByteArray bytes(BitmapHeaderLength + maskBlock, '\xAA');
        qint64 size = 0;
        QVERIFY(SaveBitmapToBytes(mask, true, bytes, 0, size, ProgramVersion));
        QByteArray full(maskBlock, '\0');
        for (int s = 0; s < height; ++s)
            for (int x = 0; x < width; ++x)
                full[s * row + x / 8] = char(full[s * row + x / 8] | (0x80 >> (x % 8)));
        QCOMPARE(bytes.mid(BitmapHeaderLength).toHex(' '), full.toHex(' '));
    }

    void aCursorRecordComesBackAsAnIcon()
    {
        const QByteArray bytes = recordOf(testPicture(16, 16), ProgramVersion, 0);
        QCOMPARE(longAt(bytes, 0), 0);
        StreamIcon back;
        back.iconFlag = 0;
        qint64 size = 0;
        QVERIFY(LoadIconFromBytes(back, bytes, 0, size, ProgramVersion));
        QCOMPARE(back.iconFlag, 1);
    }

    // A 32-bit stream of an old display holds no alpha: the mask gives it.
    void withoutAlphaTheMaskDecides()
    {
        QByteArray bytes = recordOf(maskOnlyPicture(16, 16), ProgramVersion);
        for (int i = 0; i < 256; ++i)
            bytes[36 + i * 4 + 3] = 0;
        StreamIcon back;
        qint64 size = 0;
        QVERIFY(LoadIconFromBytes(back, bytes, 0, size, ProgramVersion));
        QCOMPARE(back.image, maskOnlyPicture(16, 16));
    }

    void readingNeverLeavesTheBytes_data()
    {
        QTest::addColumn<int>("cut");
        for (const int cut : {0, 11, 12, 35, 36, 1059, 1060, 1083, 1084, 1147})
            QTest::addRow("%d bytes", cut) << cut;
    }
    void readingNeverLeavesTheBytes()
    {
        QFETCH(int, cut);
        const QByteArray whole = recordOf(testPicture(16, 16), ProgramVersion);
        // A detached copy, so that the sanitizer sees any read past its end.
        const QByteArray bytes(whole.constData(), cut);
        StreamIcon back;
        qint64 size = -5;
        QVERIFY(!LoadIconFromBytes(back, bytes, 0, size, ProgramVersion));
        QVERIFY(back.image.isNull());
        QVERIFY(!LoadIconFromBytes(back, whole, 1, size, ProgramVersion));
        QVERIFY(!LoadIconFromBytes(back, whole, -1, size, ProgramVersion));
    }

    void badSizesAreRefused_data()
    {
        QTest::addColumn<qint64>("at"); // where the Long is overwritten
        QTest::addColumn<qint32>("value");
        QTest::newRow("colour width 0") << qint64(16) << 0;
        QTest::newRow("colour height negative") << qint64(20) << -16;
        QTest::newRow("colour width 257") << qint64(16) << 257;
        QTest::newRow("colour width huge") << qint64(16) << 0x7FFFFFFF;
        QTest::newRow("mask width 0") << qint64(1064) << 0;
        QTest::newRow("mask height 300") << qint64(1068) << 300;
    }
    void badSizesAreRefused()
    {
        QFETCH(qint64, at);
        QFETCH(qint32, value);
        QByteArray bytes = recordOf(testPicture(16, 16), ProgramVersion);
        qToLittleEndian(value, bytes.data() + at);
        StreamIcon back;
        qint64 size = 0;
        QVERIFY(!LoadIconFromBytes(back, bytes, 0, size, ProgramVersion));
        QVERIFY(back.image.isNull());
    }

    void writingNeedsRoomForTheWholeRecord()
    {
        QByteArray bytes(1147, 'x');
        qint64 size = 99;
        QVERIFY(!SaveIconToBytes(iconOfImage(testPicture(16, 16)), bytes, 0, size, ProgramVersion));
        QCOMPARE(bytes, QByteArray(1147, 'x'));
        QCOMPARE(size, 99);
        QVERIFY(!SaveIconToBytes(iconOfImage(QImage()), bytes, 0, size, ProgramVersion));
        QVERIFY(!SaveIconToBytes(iconOfImage(testPicture(257, 1)), bytes, 0, size, ProgramVersion));
    }

    // Records one after the other; one that fails is skipped by its own length, one cut short ends
    // the walk with the whole records before it.
    void walkingAStream()
    {
        QByteArray stream = recordOf(testPicture(16, 16, 1), ProgramVersion) + tooWideRecord() +
                            recordOf(testPicture(32, 32, 3), ProgramVersion) +
                            recordOf(testPicture(16, 16, 4), ProgramVersion);
        stream.chop(1);
        const auto records = readIconRecords(stream, ProgramVersion);
        QCOMPARE(records.size(), size_t(4));
        QCOMPARE(records[0], std::optional<QImage>(testPicture(16, 16, 1)));
        QVERIFY(!records[1]);
        QCOMPARE(records[2], std::optional<QImage>(testPicture(32, 32, 3)));
        QVERIFY(!records[3]);

        // A mask header that gives no size ends the walk.
        qToLittleEndian(qint32(0), stream.data() + 1064);
        QCOMPARE(readIconRecords(stream, ProgramVersion).size(), size_t(0));

        // The same stream read with the other Version rebuilds nothing.
        const QByteArray good = recordOf(testPicture(16, 16, 1), ProgramVersion).repeated(3);
        const auto misread = readIconRecords(good, 0);
        QVERIFY(std::none_of(misread.begin(), misread.end(), [](const auto &r) { return r.has_value(); }));
    }
};

TALLYMOOR_TEST(IconStreamTest)
#include "tst_iconstream.moc"
