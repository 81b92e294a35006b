// The images page's Add button: the file dialog, adding by extension right after the selected image,
// keys from file names and numbered keys, animated cursors, and files that are no images.
#include "controls/imagelist/iconfixture.h"
#include "imagesrig.h"
#include "support/testregistry.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sys/stat.h>

using imagelisttest::animatedCursor;
using imagelisttest::iconFile;
using imagelisttest::iconFileColour;
using imagelisttest::ImagesRig;
using imagelisttest::keysOf;

namespace
{

// A bitmap of `pieces` icon-wide pieces, piece i of one colour made from i; its top-left pixel,
// white, is the automatic transparent colour.
QImage piecesBitmap(int pieces)
{
    QImage bitmap(16 * pieces, 16, QImage::Format_RGB32);
    for (int i = 0; i < pieces; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                bitmap.setPixel(16 * i + x, y, qRgb(20 * i, 100, 200 - 10 * i));
    bitmap.setPixel(0, 0, qRgb(255, 255, 255));
    return bitmap;
}

QByteArray bytesOf(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, format) ? bytes : QByteArray();
}

// An icon file whose header says cursor.
QByteArray cursorFile(int seed)
{
    QByteArray bytes = iconFile(seed);
    bytes[2] = 2;
    return bytes;
}

QRgb centreOf(const controls::rkonImageList &list, int number)
{
    return list.image(number).pixel(8, 8);
}

QList<QByteArray> sixFrames()
{
    QList<QByteArray> frames;
    for (int i = 0; i < 6; ++i)
        frames << iconFile(i);
    return frames;
}

QStringList numbered(const QString &base, const QList<int> &numbers)
{
    QStringList keys;
    for (int n : numbers)
        keys << base + u':' + QString::number(n);
    return keys;
}

} // namespace

class ImagesAddTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One press opens the open dialog for several files; cancelling adds and says nothing.
    void dialogAndCancel()
    {
        ImagesRig rig(1);
        rig.page->cmdAdd->click();
        QCOMPARE(rig.files.opened.size(), 1);
        const app::FileDialogSetup &setup = rig.files.opened[0];
        QVERIFY(setup.open && setup.multiSelect && setup.fileMustExist);
        QCOMPARE(setup.title, QStringLiteral("Choose Icon to add"));
        QCOMPARE(setup.defaultSuffix, QStringLiteral("ICO"));
        QVERIFY(setup.directory.isEmpty());
        QCOMPARE(setup.selectedFilter, 0);
        QCOMPARE(setup.nameFilters,
                 QStringList({"ImageList Pictures (*.ICO *.CUR *.ANI *.BMP *.DIB *.GIF)",
                              "Icon Files (*.ICO)", "Cursor Files (*.CUR *.ANI)",
                              "Bitmap Files (*.BMP *.DIB)", "GIF Files (*.GIF)", "All Files (*.*)"}));
        QCOMPARE(rig.list.ImageCount(), 1);
        QCOMPARE(rig.dialogs.shown.size(), 0);
        QVERIFY(!rig.page->Changed());
    }

    void iconIntoEmptyList_data()
    {
        QTest::addColumn<bool>("setKeys");
        QTest::addColumn<QString>("key");
        QTest::newRow("keys from the file name") << true << "ARROW";
        QTest::newRow("no keys") << false << "";
    }
    void iconIntoEmptyList()
    {
        QFETCH(bool, setKeys);
        QFETCH(QString, key);
        ImagesRig rig;
        rig.page->chkSetKeys->setChecked(setKeys);
        rig.add({rig.file("arrow.ico", iconFile(2))});
        QCOMPARE(rig.list.ImageCount(), 1);
        QCOMPARE(keysOf(rig.list), QStringList{key});
        QCOMPARE(rig.page->selectedPosition(), 0);
        QCOMPARE(rig.page->txtIndex->text(), QStringLiteral("1 of 1"));
        QCOMPARE(rig.page->txtKey->text(), key);
        QVERIFY(rig.page->Changed());
        QCOMPARE(rig.shown().pixel(6 + 8, 209 + 8), iconFileColour(2).rgb());
        QCOMPARE(rig.buttonStates(), QStringLiteral("Remove Add Clear"));
        // The key box, grey while there was nothing to key, turns white; the list emptied, grey again.
        QCOMPARE(rig.page->txtKey->palette().color(QPalette::Base).rgb(), 0xFFFFFFFF);
        rig.dialogs.answers << app::MsgResult::Yes;
        rig.page->cmdClear->click();
        QCOMPARE(rig.page->txtKey->palette().color(QPalette::Base).rgb(), 0xFFC0C0C0);
    }

    // Each kind of file by its extension, whatever the case of its name.
    void eachKindOfFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("added");
        QTest::newRow("icon, capitals") << "ARROW.ICO" << iconFile(1) << 1;
        QTest::newRow("cursor") << "pointer.cur" << cursorFile(1) << 1;
        QTest::newRow("device-independent bitmap") << "tools.dib" << bytesOf(piecesBitmap(3), "BMP") << 3;
        QTest::newRow("JPEG") << "photo.jpg" << bytesOf(piecesBitmap(2), "JPG") << 2;
        QTest::newRow("no extension") << "picture" << bytesOf(piecesBitmap(2), "PNG") << 2;
        QTest::newRow("icon named .bmp") << "arrow.bmp" << iconFile(1) << 1;
    }
    void eachKindOfFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(int, added);
        QVERIFY(!contents.isEmpty());
        ImagesRig rig;
        rig.add({rig.file(name, contents)});
        QCOMPARE(rig.list.ImageCount(), added);
        QCOMPARE(rig.dialogs.shown.size(), 0);
    }

    // Each file goes right after the selected image, so the second chosen ends up before the first;
    // the selection stays where it was.
    void filesGoAfterTheSelectedImage()
    {
        ImagesRig rig(2);
        rig.add({rig.file("a.ico", iconFile(3)), rig.file("b.ico", iconFile(4))});
        QCOMPARE(rig.list.ImageCount(), 4);
        QCOMPARE(imagelisttest::seedsOf(rig.list), QList<int>({1, 0, 0, 2}));
        QCOMPARE(centreOf(rig.list, 2), iconFileColour(4).rgb());
        QCOMPARE(centreOf(rig.list, 3), iconFileColour(3).rgb());
        QCOMPARE(rig.page->selectedPosition(), 0);
        QCOMPARE(rig.page->txtIndex->text(), QStringLiteral("1 of 4"));
    }

    // A bitmap wider than the icons gives one image per piece; with keys set they are numbered,
    // passing over numbers in use.
    void bitmapPiecesAreNumbered_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("setKeys");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("into an empty list")
            << QStringList() << true << numbered("TOOLS", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        QTest::newRow("TOOLS:3 elsewhere")
            << QStringList{"TOOLS:3"} << true
            << QStringList{"TOOLS:3"} + numbered("TOOLS", {1, 2, 4, 5, 6, 7, 8, 9, 10, 11});
        QTest::newRow("keys not set") << QStringList() << false << QStringList(10, QString());
    }
    void bitmapPiecesAreNumbered()
    {
        QFETCH(QStringList, before);
        QFETCH(bool, setKeys);
        QFETCH(QStringList, keys);
        ImagesRig rig(int(before.size()), before);
        rig.page->chkSetKeys->setChecked(setKeys);
        rig.add({rig.file("tools.bmp", piecesBitmap(10), "BMP")});
        QCOMPARE(keysOf(rig.list), keys);
        for (int piece = 0; piece < 10; ++piece)
            QCOMPARE(centreOf(rig.list, int(before.size()) + piece + 1),
                     piecesBitmap(10).pixel(16 * piece + 8, 8));
        QCOMPARE(rig.dialogs.shown.size(), 0);
    }

    // Numbers go to exactly the images each file added, also when nothing was selected before the
    // press and the files are appended one after another.
    void numberedKeysStayWithTheirFile_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("empty list") << QStringList() << QStringList{"LEFT:1", "LEFT:2", "RIGHT:1", "RIGHT:2"};
        QTest::newRow("after the first of two")
            << QStringList{"X", "Y"} << QStringList{"X", "RIGHT:1", "RIGHT:2", "LEFT:1", "LEFT:2", "Y"};
    }
    void numberedKeysStayWithTheirFile()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, keys);
        ImagesRig rig(int(before.size()), before);
        rig.page->chkSetKeys->setChecked(true);
        rig.add(
            {rig.file("left.bmp", piecesBitmap(2), "BMP"), rig.file("right.bmp", piecesBitmap(2), "BMP")});
        QCOMPARE(keysOf(rig.list), keys);
    }

    // All frames on Yes, one image on No; a file that yields no frames adds nothing and is reported.
    void animatedCursors_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<app::MsgResult>("answer");
        QTest::addColumn<int>("added");
        QTest::newRow("six frames, all") << animatedCursor(6, sixFrames()) << app::MsgResult::Yes << 6;
        QTest::newRow("six frames, one") << animatedCursor(6, sixFrames()) << app::MsgResult::No << 1;
        QTest::newRow("one declared of six") << animatedCursor(1, sixFrames()) << app::MsgResult::Yes << 1;
        QTest::newRow("none declared") << animatedCursor(0, sixFrames()) << app::MsgResult::Yes << 0;
        QTest::newRow("a still picture, all") << iconFile(5) << app::MsgResult::Yes << 0;
        QTest::newRow("a still picture, one") << iconFile(5) << app::MsgResult::No << 1;
    }
    void animatedCursors()
    {
        QFETCH(QByteArray, contents);
        QFETCH(app::MsgResult, answer);
        QFETCH(int, added);
        ImagesRig rig;
        rig.page->chkSetKeys->setChecked(true);
        const QString path = rig.file("wait.ani", contents);
        rig.dialogs.answers << answer << app::MsgResult::Ok;
        rig.add({path});
        QCOMPARE(rig.dialogs.shown[0].text,
                 QStringLiteral("Do you want to load all frames of the animated cursor file '") + path +
                     QStringLiteral("'?"));
        QCOMPARE(rig.dialogs.shown[0].buttons, app::MsgButtons::YesNo);
        QCOMPARE(rig.dialogs.shown[0].icon, app::MsgIcon::Question);
        QCOMPARE(rig.list.ImageCount(), added);
        QCOMPARE(rig.dialogs.shown.size(), added == 0 ? 2 : 1);
        if (added == 0)
            return;
        if (contents.startsWith("RIFF"))
            for (int i = 0; i < added; ++i)
                QCOMPARE(centreOf(rig.list, i + 1), iconFileColour(i).rgb());
        QCOMPARE(keysOf(rig.list), added == 1 ? QStringList{"WAIT"} : numbered("WAIT", {1, 2, 3, 4, 5, 6}));
    }

    // A file that is no picture is reported by its full path; the other files still come in.
    void fileThatIsNoPictureIsReported()
    {
        ImagesRig rig;
        const QString bad = rig.file("notes.GIF", "these are words, not a picture\n");
        rig.dialogs.answers << app::MsgResult::Ok;
        rig.add({rig.file("a.ico", iconFile(1)), bad, rig.file("b.ico", iconFile(2))});
        QCOMPARE(rig.list.ImageCount(), 2);
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.dialogs.shown[0].text, QStringLiteral("The file '") + bad +
                                                QStringLiteral("' could not be loaded.  Please check whether "
                                                               "this is a valid image."));
        QCOMPARE(rig.dialogs.shown[0].icon, app::MsgIcon::Information);
        QVERIFY(rig.page->Changed());
    }

    // A picture over the size bound is reported as too large, and is never read.
    void pictureOverTheBoundIsReportedTooLarge()
    {
        ImagesRig rig;
        const QString huge = rig.file("huge.ico", iconFile(1));
        QFile file(huge);
        QVERIFY(file.resize(controls::ImageFileSizeLimit + 1)); // sparse: no disk is taken
        rig.dialogs.answers << app::MsgResult::Ok;
        rig.add({huge});
        QCOMPARE(rig.list.ImageCount(), 0);
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(
            rig.dialogs.shown[0].text,
            QStringLiteral("The file '") + huge +
                QStringLiteral("' could not be loaded: it is too large for an image (more than 64 MB)."));
    }

    // A pipe given a picture's name is not a file: it is reported at once, never waited on.
    void pipeIsReportedNotRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<app::MsgResult>("answer"); // the animated cursor's question, when asked
        QTest::newRow("icon") << QStringLiteral("pipe.ico") << app::MsgResult::Ok;
        QTest::newRow("animated cursor, all frames") << QStringLiteral("pipe.ani") << app::MsgResult::Yes;
        QTest::newRow("animated cursor, one") << QStringLiteral("pipe.ani") << app::MsgResult::No;
    }
    void pipeIsReportedNotRead()
    {
        QFETCH(QString, name);
        QFETCH(app::MsgResult, answer);
        ImagesRig rig;
        const QString pipe = rig.folder.filePath(name);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        if (answer != app::MsgResult::Ok)
            rig.dialogs.answers << answer;
        rig.dialogs.answers << app::MsgResult::Ok;
        rig.add({pipe, rig.file("b.ico", iconFile(2))});
        QCOMPARE(rig.list.ImageCount(), 1);
        QVERIFY(rig.dialogs.shown.last().text.startsWith(QStringLiteral("The file '") + pipe));
    }

    // Automatic: each bitmap's top-left colour goes clear; with a colour, that colour does.
    void transparentColourOfBitmaps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("automatic");
        QTest::newRow("bitmap, automatic") << "mark.bmp" << true;
        QTest::newRow("bitmap, magenta") << "mark.bmp" << false;
        QTest::newRow("other picture, automatic") << "mark.png" << true;
        QTest::newRow("other picture, magenta") << "mark.png" << false;
    }
    void transparentColourOfBitmaps()
    {
        QFETCH(QString, name);
        QFETCH(bool, automatic);
        QImage mark(16, 16, QImage::Format_RGB32);
        mark.fill(qRgb(255, 0, 255));
        for (int x = 0; x < 16; ++x)
            mark.setPixel(x, 0, qRgb(0, 128, 0));
        ImagesRig rig;
        if (!automatic) {
            rig.page->optTransparentColour[1]->click();
            rig.page->txtRGB[0]->setText("255");
            rig.page->txtRGB[1]->setText("0");
            rig.page->txtRGB[2]->setText("255");
        }
        rig.add({rig.file(name, mark, name.endsWith("bmp") ? "BMP" : "PNG")});
        QCOMPARE(rig.list.ImageCount(), 1);
        const QImage added = rig.list.image(1);
        QCOMPARE(qAlpha(added.pixel(5, 0)), automatic ? 0 : 255);
        QCOMPARE(qAlpha(added.pixel(5, 8)), automatic ? 255 : 0);
    }
};

TALLYMOOR_TEST(ImagesAddTest)
#include "tst_ppgimages_add.moc"
