// The owner-drawn menus as the user sees them: items renamed at run time, submenu arrows, captions
// drawn as the program's other texts are, and the menu bar as one band.
#include "menufixture.h"
#include "support/testregistry.h"

#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

using namespace controls;

namespace
{

// System colour codes in &HBBGGRR form. translateMenuColor turns them into real colours.
const qint32 kFace = qint32(0x8000000F), kShadow = qint32(0x80000010);

// Gives the QRgb that the grabbed pixels hold for a colour or system code: first translated, then
// swapped out of BGR order.
QRgb ole(qint32 c)
{
    return platform::rgbFromBgr(quint32(translateMenuColor(c)));
}

QImage shot(QWidget *widget)
{
    // Converting to RGB32 lets two grabs be compared pixel by pixel, whatever format each grab
    // came in.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts exact matches. The right and bottom edges of the area are included.
int countOf(const QImage &image, QRgb colour, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// The smallest rectangle holding every pixel that is not the background.
QRect inkOf(const QImage &image, QRgb background, const QRect &area)
{
    // Starts as a null rectangle, so the result stays null when the area holds no ink.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Returns the largest difference in any one channel over the whole of a. b must be at least as
// large as a.
int largestDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

class MenuLookTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void renamedItemIsDrawnWithItsNewText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("open");
        // key names the action to rename. open says whether its popup is showing at the time of
        // the rename.
        QTest::newRow("closed popup") << "mnuOpen"
                                      << "Sound Alarm at 14:30:00 hs." << false;
        QTest::newRow("open popup") << "mnuOpen"
                                    << "Sound Alarm at 14:30:00 hs." << true;
        QTest::newRow("shortcut dropped") << "mnuSave"
                                          << "&Store" << false;
        QTest::newRow("submenu entry") << "mnuMore"
                                       << "Number Display &Format" << false;
    }
    void renamedItemIsDrawnWithItsNewText()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, open);
        MenuFixture renamed;
        if (open) {
            renamed.file->popup(QPoint(10, 10));
            QVERIFY(QTest::qWaitForWindowExposed(renamed.file));
        }
        // Finds the action by object name inside the fixture's window.
        const auto actionOf = [&key](MenuFixture &f) { return f.window.findChild<QAction *>(key); };
        // This action is renamed after the control has taken the menus over.
        actionOf(renamed)->setText(text);
        // The same menu taken over after the change.
        MenuFixture fresh;
        // The same text is set in a second fixture, which is then taken over again, so its records
        // are built from the new text.
        actionOf(fresh)->setText(text);
        fresh.menu.SubClassMenu(&fresh.window);

        const MenuItem &item = renamed.menu.item(renamed.menu.MenuIndex(key));
        const MenuItem &expected = fresh.menu.item(fresh.menu.MenuIndex(key));
        // The renamed item's parsed fields must match the ones built from scratch.
        QCOMPARE(item.Caption, expected.Caption);
        QCOMPARE(item.ShortcutText, expected.ShortcutText);
        QCOMPARE(item.AccessKey, expected.AccessKey);
        if (open)
            fresh.file->resize(fresh.file->sizeHint());
        QCOMPARE(renamed.file->size(), fresh.file->size());
        // Comparing grabs checks that the drawn pixels are identical, not just the records.
        QVERIFY(shot(renamed.file) == shot(fresh.file));
        renamed.file->hide();
    }

    void captionGivenByTheCallerStaysWhenOnlyTheCheckChanges()
    {
        MenuFixture f;
        f.open->setCheckable(true);
        PopMenu::Replacement given;
        given.caption = QStringLiteral("&Given");
        // The replacement caption is kept when only the check mark changes. A later change of the
        // action's text does overwrite it.
        f.menu.ReplaceItem(QStringLiteral("mnuOpen"), given);
        f.open->setChecked(true);
        QCOMPARE(f.menu.item(f.menu.MenuIndex(QStringLiteral("mnuOpen"))).Caption, QStringLiteral("&Given"));
        f.open->setText(QStringLiteral("&Renamed"));
        QCOMPARE(f.menu.item(f.menu.MenuIndex(QStringLiteral("mnuOpen"))).Caption,
                 QStringLiteral("&Renamed"));
    }

    void submenuEntryShowsAnArrow_data()
    {
        QTest::addColumn<bool>("officeXp");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<qint32>("colour");
        // colour is the expected arrow colour: black (0) when the entry is enabled, the shadow
        // colour when it is disabled.
        QTest::newRow("office xp") << true << true << qint32(0);
        QTest::newRow("office xp disabled") << true << false << kShadow;
        QTest::newRow("classic") << false << true << qint32(0);
    }
    void submenuEntryShowsAnArrow()
    {
        QFETCH(bool, officeXp);
        QFETCH(bool, enabled);
        QFETCH(qint32, colour);
        MenuFixture f(officeXp);
        f.sub->menuAction()->setEnabled(enabled);
        f.file->resize(f.file->sizeHint());
        const QImage image = shot(f.file);
        // The arrow sits at the right end of the entry, where a plain item shows nothing.
        const auto rightEnd = [&f](QAction *action) {
            const QRect r = f.file->actionGeometry(action);
            // A 14-pixel-wide strip ending 2 pixels before the item's right edge, inset 2 rows top
            // and bottom.
            return QRect(r.right() - 16, r.top() + 2, 14, r.height() - 4);
        };
        // At least 6 arrow-coloured pixels must show on the submenu entry, and none at the same
        // place on a plain item.
        QVERIFY(countOf(image, ole(colour), rightEnd(f.sub->menuAction())) >= 6);
        QCOMPARE(countOf(image, ole(colour), rightEnd(f.open)), 0);
        if (!enabled)
            QCOMPARE(countOf(image, qRgb(0, 0, 0), rightEnd(f.sub->menuAction())), 0);
    }

    void captionIsDrawnAsALabelDrawsIt()
    {
        const QString text = QStringLiteral("Number Display Format");
        MenuFixture f;
        f.open->setText(text);
        f.file->resize(f.file->sizeHint());
        const QImage menu = shot(f.file);
        const QRect row = f.file->actionGeometry(f.open);
        // Skips a square as wide as the row is high, plus 4 pixels, to clear the icon box. It
        // stops 20 pixels short of the right edge. For a 24-high row it starts at x = 28.
        const QRect caption(row.left() + row.height() + 4, row.top() + 2, row.width() - row.height() - 24,
                            row.height() - 4);
        const QRect menuInk = inkOf(menu, qRgb(255, 255, 255), caption);

        QLabel label(text);
        // The label is set up to match the menu: Tahoma 8.25, black text on white.
        label.setFont(platform::tahoma(8.25));
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        label.setPalette(palette);
        label.setAutoFillBackground(true);
        label.adjustSize();
        const QImage shown = shot(&label);
        const QRect labelInk = inkOf(shown, qRgb(255, 255, 255), shown.rect());

        // Same glyphs, same places, same smoothing: anti-aliased, and spaced as the font lays them out.
        QCOMPARE(menuInk.size(), labelInk.size());
        // A difference of 0 means the two cropped inks are identical pixel for pixel.
        QCOMPARE(largestDifference(menu.copy(menuInk), shown.copy(labelInk)), 0);
    }

    void menuBarIsOneBand_data()
    {
        QTest::addColumn<bool>("officeXp");
        QTest::newRow("office xp") << true;
        QTest::newRow("classic") << false;
    }
    void menuBarIsOneBand()
    {
        QFETCH(bool, officeXp);
        // Adds two more titles so there are gaps between titles to check.
        MenuFixture f(officeXp);
        QMenuBar *bar = f.window.menuBar();
        bar->addMenu(QStringLiteral("&Edit"));
        bar->addMenu(QStringLiteral("&Tools"));
        f.menu.SubClassMenu(&f.window);
        f.window.resize(400, 200);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const QImage image = shot(bar);
        const QRgb face = ole(kFace);
        // Only the titles' letters differ from the face colour: no box around a title, no gap
        // between titles, no other colour after the last one.
        QRect letters;
        for (QAction *title : bar->actions()) {
            const QRect r = bar->actionGeometry(title);
            // Each title's ink is gathered from its own rectangle, inset 2 rows top and bottom.
            letters |= inkOf(image, face, r.adjusted(0, 2, 0, -2));
        }
        QVERIFY(!letters.isEmpty());
        // The ink of the whole bar must equal the ink of the titles alone. Any pixel that differs
        // from the face colour outside them makes this fail.
        QCOMPARE(inkOf(image, face, image.rect()), letters);
    }

    void sharpOnAScaledScreen()
    {
        MenuFixture f;
        // 400x48 device pixels at ratio 2 is a 200x24 logical surface, the size of one item row.
        QImage screen(400, 48, QImage::Format_RGB32);
        screen.setDevicePixelRatio(2);
        screen.fill(Qt::white);
        QPainter painter(&screen);
        f.menu.paint(painter, f.menu.MenuIndex(QStringLiteral("mnuOpen")), ItemState{}, QRect(0, 0, 200, 24));
        painter.end();
        // Drawn at the screen's own pixels, not one picture pixel blown up to two by two.
        int detailed = 0;
        // Looks at each 2x2 block of device pixels. A block with any differing pixel shows detail
        // finer than one logical pixel. The scan starts at x = 60, past the icon gutter.
        for (int y = 0; y + 1 < screen.height(); y += 2)
            for (int x = 60; x + 1 < screen.width(); x += 2) {
                const QRgb p = screen.pixel(x, y);
                detailed += screen.pixel(x + 1, y) != p || screen.pixel(x, y + 1) != p ||
                            screen.pixel(x + 1, y + 1) != p;
            }
        QVERIFY(detailed > 10);
    }
};

TALLYMOOR_TEST(MenuLookTest)
#include "tst_menulook.moc"
