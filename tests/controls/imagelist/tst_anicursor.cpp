// Animated cursor files: frames by the declared count, bounded, and the strip the editor adds.
#include "controls/imagelist/anicursor.h"
#include "iconfixture.h"
#include "support/testregistry.h"

#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

using namespace controls;
using imagelisttest::animatedCursor;
using imagelisttest::iconFile;

namespace
{

// Builds n icon files with seeds 0 to n - 1, so frame i carries iconFileColour(i) and a frame's
// colour shows which file it came from; n of zero gives an empty list.
QList<QByteArray> icons(int n)
{
    QList<QByteArray> files;
    for (int i = 0; i < n; ++i)
        files << iconFile(i);
    return files;
}

} // namespace

class AnimatedCursorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sixFramesInOrder()
    {
        // Six frames are declared and six are held, so all six are expected in file order; pixel
        // (5, 5) of frame i must be seed i's colour.
        const auto frames = readAnimatedCursorFrames(animatedCursor(6, icons(6)), QSize(16, 16));
        QCOMPARE(frames.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(frames[std::size_t(i)].size(), QSize(16, 16));
            QCOMPARE(frames[std::size_t(i)].pixel(5, 5), imagelisttest::iconFileColour(i).rgba());
        }
        // Scaled to the list's size.
        QCOMPARE(readAnimatedCursorFrames(animatedCursor(6, icons(6)), QSize(32, 24))[0].size(),
                 QSize(32, 24));
    }

    // The rows expect the smaller of the declared and held frame counts, capped at 256. Frames
    // that do not read as icons are dropped, and a wrong form or a missing header gives nothing.
    // For example, 9 declared over 3 held gives 3.
    void frameCountBounds_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("expected");
        const QByteArray six = animatedCursor(6, icons(6));
        QTest::newRow("still cursor: one declared") << animatedCursor(1, icons(6)) << 1;
        QTest::newRow("none declared") << animatedCursor(0, icons(3)) << 0;
        QTest::newRow("more declared than held") << animatedCursor(9, icons(3)) << 3;
        // With 300 frames held and 0xFFFFFFFF declared, the expected 256 is neither number: it is
        // the cap.
        QTest::newRow("declared count past the limit") << animatedCursor(0xFFFFFFFFu, icons(300)) << 256;
        QTest::newRow("a frame that is no icon")
            << animatedCursor(3, {iconFile(1), "not an icon", iconFile(2)}) << 2;
        // The cut falls ten bytes into the third icon file, so the two whole frames before it are
        // kept and the partial one is dropped.
        QTest::newRow("cut in the third frame") << six.first(six.indexOf(iconFile(2)) + 10) << 2;
        QTest::newRow("no header chunk") << [] {
            QByteArray bytes = animatedCursor(6, icons(6));
            // Bytes 12 to 15 follow the RIFF form type, and overwriting them is the row's missing
            // header chunk.
            bytes.replace(12, 4, "xxxx");
            return bytes;
        }() << 0;
        // Only the leading tag changes, so any refusal comes from that tag alone.
        QTest::newRow("not a RIFF form") << QByteArray("RIFX") + six.mid(4) << 0;
        QTest::newRow("wave form") << [six] {
            QByteArray bytes = six;
            // Bytes 8 to 11 hold the RIFF form type, and "WAVE" in place of "ACON" must be
            // refused.
            bytes.replace(8, 4, "WAVE");
            return bytes;
        }() << 0;
        QTest::newRow("empty") << QByteArray() << 0;
    }
    void frameCountBounds()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, expected);
        QCOMPARE(int(readAnimatedCursorFrames(contents, QSize(16, 16)).size()), expected);
    }

    // A frame whose icon directory points its picture past the frame's bytes is a broken frame:
    // left out without a word on the output, which a hostile file would otherwise fill.
    void framePointingPastItsBytes()
    {
        // Any warning at all fails the test, so the broken frame must be skipped silently.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QByteArray hostile = iconFile(1);
        // The offset lies far past the end of the frame's bytes.
        qToLittleEndian<quint32>(0x7FFF0000u, hostile.data() + 18); // the first picture's offset
        const auto frames =
            readAnimatedCursorFrames(animatedCursor(2, {hostile, iconFile(2)}), QSize(16, 16));
        // Only the second frame survives, so the one result must carry seed 2's colour.
        QCOMPARE(frames.size(), 1u);
        QCOMPARE(frames[0].pixel(5, 5), imagelisttest::iconFileColour(2).rgba());
    }

    // Frames side by side over the fill; clear parts of a frame show the fill.
    void stripOfFrames()
    {
        QImage clearCorner(4, 2, QImage::Format_ARGB32);
        clearCorner.fill(Qt::red);
        clearCorner.setPixel(0, 0, 0);
        QImage blue(4, 2, QImage::Format_ARGB32);
        blue.fill(Qt::blue);
        const QImage strip = animatedCursorStrip({clearCorner, blue}, QSize(4, 2), 0xFFFF00);
        // Two 4 x 2 frames placed side by side make an 8 x 2 strip.
        QCOMPARE(strip.size(), QSize(8, 2));
        // The fill 0xFFFF00 is read with red in the low byte, giving red 0, green 255 and blue 255
        // where the frame is clear.
        QCOMPARE(strip.pixel(0, 0), qRgb(0, 255, 255));
        QCOMPARE(strip.pixel(1, 0), qRgb(255, 0, 0));
        // The second frame starts one frame width along, at x = 4.
        QCOMPARE(strip.pixel(4, 0), qRgb(0, 0, 255));
        // Given no frames, the strip is a null image.
        QVERIFY(animatedCursorStrip({}, QSize(4, 2), 0).isNull());
    }
};

TALLYMOOR_TEST(AnimatedCursorTest)
#include "tst_anicursor.moc"
