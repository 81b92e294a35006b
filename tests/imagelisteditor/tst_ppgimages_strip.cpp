// The images page's strip: its box and edges, the images and the selection drawn in it, the
// scroll bar's range, scrolling the selection into view, and selecting by mouse, Back and Next.
#include "controls/imagelist/iconfixture.h"
#include "imagesrig.h"
#include "support/testregistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using imagelisteditor::StripRect;
using imagelisttest::ImagesRig;
using imagelisttest::testPicture;

namespace
{

constexpr QRgb Window = 0xFFFFFFFF, Shadow = 0xFF808080, Highlight = 0xFFFFFFFF, DarkShadow = 0xFF000000,
               Light = 0xFFC0C0C0;

// Where image `cell` shows with the strip scrolled by `scroll`.
QPoint cellOrigin(int cell, int scroll = 0)
{
    return QPoint(6 + 18 * cell - scroll, 209);
}

QRgb pictureAt(int seed, QPoint p)
{
    return testPicture(16, 16, seed).pixel(p);
}

// The two lines of an edge on each side of the rectangle, outer then inner: top and bottom taken at
// x = `across`, left and right at y = `down`.
QList<QRgb> edgeOf(const QImage &shown, const StripRect &r, int across, int down)
{
    return {shown.pixel(across, r.top),        shown.pixel(across, r.top + 1),
            shown.pixel(r.left, down),         shown.pixel(r.left + 1, down),
            shown.pixel(across, r.bottom - 1), shown.pixel(across, r.bottom - 2),
            shown.pixel(r.right - 1, down),    shown.pixel(r.right - 2, down)};
}

const QList<QRgb> Sunken{Shadow, DarkShadow, Shadow, DarkShadow, Highlight, Light, Highlight, Light};

} // namespace

class ImagesStripTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyListShowsABlankSunkenStrip()
    {
        ImagesRig rig;
        QCOMPARE(rig.page->recordedStripBox(), (StripRect{4, 205, 381, 271}));
        const QImage shown = rig.shown();
        QCOMPARE(edgeOf(shown, {4, 205, 381, 271}, 100, 230), Sunken);
        QCOMPARE(shown.pixel(100, 230), Window);
        QCOMPARE(shown.pixel(cellOrigin(0) + QPoint(5, 5)), Window);

        QCOMPARE(rig.page->selectedPosition(), -1);
        QVERIFY(!rig.page->hscScroll->isEnabled());
        QCOMPARE(rig.page->hscScroll->value(), 0);
        QVERIFY(rig.page->txtIndex->text().isEmpty() && !rig.page->txtIndex->isEnabled());
        QVERIFY(rig.page->txtKey->text().isEmpty() && !rig.page->txtKey->isEnabled());
        QCOMPARE(rig.buttonStates(), QStringLiteral("Add Clear"));
    }

    // The images side by side at the pitch, the selected one raised, all clipped to the inner box.
    void imagesAndSelectionAreDrawn()
    {
        ImagesRig rig(3);
        QImage shown = rig.shown();
        for (int cell = 0; cell < 3; ++cell)
            QCOMPARE(shown.pixel(cellOrigin(cell) + QPoint(5, 5)), pictureAt(cell + 1, {5, 5}));
        QCOMPARE(shown.pixel(cellOrigin(0)), Window); // the picture's clear corner
        // Raised round cell 0, from (4, 207) to (24, 227); its left side lies outside the clip, where
        // the strip's own edge stays.
        const QList<QRgb> raised{Light,      Highlight, Shadow,     DarkShadow,
                                 DarkShadow, Shadow,    DarkShadow, Shadow};
        QCOMPARE(edgeOf(shown, {4, 207, 24, 227}, 10, 215), raised);
        // The next cell is not raised; on its left stands the selected cell's right side.
        QCOMPARE(edgeOf(shown, {22, 207, 42, 227}, 30, 215),
                 QList<QRgb>({Window, Window, Shadow, DarkShadow, Window, Window, Window, Window}));

        rig.page->cmdNext->click();
        shown = rig.shown();
        QCOMPARE(shown.pixel(10, 207), Window);
        QCOMPARE(edgeOf(shown, {22, 207, 42, 227}, 30, 215),
                 QList<QRgb>({Light, Highlight, Light, Highlight, DarkShadow, Shadow, DarkShadow, Shadow}));
    }

    void cellsAreClippedToTheInnerBox()
    {
        ImagesRig rig(21);
        // The 21st cell starts at 366 and would reach 381: the inner box ends before 377.
        QImage shown = rig.shown();
        QCOMPARE(shown.pixel(cellOrigin(20) + QPoint(5, 5)), pictureAt(21, {5, 5}));
        QCOMPARE(shown.pixel(377, 215), Window);
        QCOMPARE(shown.pixel(378, 215), Window);
        // Scrolled by 10, the first cell starts at -4: drawn, but not over the edge.
        rig.page->hscScroll->setValue(10);
        shown = rig.shown();
        QCOMPARE(shown.pixel(6, 215), pictureAt(1, {10, 6}));
        QCOMPARE(shown.pixel(5, 215), DarkShadow);
        QCOMPARE(shown.pixel(4, 215), Shadow);
    }

    void scrollRange_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("maximum");
        QTest::newRow("20 fit") << 20 << false << 0;
        QTest::newRow("21: one cell hidden") << 21 << true << 18;
        QTest::newRow("1000") << 1000 << true << 980 * 18;
    }
    void scrollRange()
    {
        QFETCH(int, count);
        QFETCH(bool, enabled);
        QFETCH(int, maximum);
        ImagesRig rig(count);
        QCOMPARE(rig.page->hscScroll->isEnabled(), enabled);
        if (enabled) {
            QCOMPARE(rig.page->hscScroll->maximum(), maximum);
            QCOMPARE(rig.page->hscScroll->singleStep(), 18);
            QCOMPARE(rig.page->hscScroll->pageStep(), 144);
        }
        QCOMPARE(rig.page->hscScroll->value(), 0);
    }

    // The bar's values are 16-bit: a maximum past 32767 is not set and the previous one stays.
    void scrollMaximumBeyondSixteenBitsKeepsThePreviousOne()
    {
        ImagesRig rig(1000);
        QImage wide(16 * 900, 16, QImage::Format_ARGB32);
        wide.fill(Qt::red);
        rig.list.AddFromHandle(wide, controls::ImageBitmap);
        QCOMPARE(rig.list.ImageCount(), 1900);
        rig.page->PropertyPage_SelectionChanged();
        QVERIFY(rig.page->hscScroll->isEnabled());
        QCOMPARE(rig.page->hscScroll->maximum(), 980 * 18);
    }

    // Next past the right edge scrolls by the icon width and 4, or to the maximum; Back past the left
    // edge scrolls back the same, or to 0.
    void selectionScrollsIntoView_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("startScroll");
        QTest::addColumn<int>("clickX");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("scroll");
        QTest::newRow("30: next from the 20th") << 30 << 0 << 347 << true << 20 << 20;
        QTest::newRow("21: next from the 20th") << 21 << 0 << 347 << true << 20 << 18;
        QTest::newRow("30: next inside the box") << 30 << 0 << 330 << true << 19 << 0;
        QTest::newRow("30: back past the left edge") << 30 << 20 << 24 << false << 1 << 0;
        QTest::newRow("30: back far past it") << 30 << 60 << 10 << false << 2 << 40;
        QTest::newRow("30: back inside the box") << 30 << 20 << 100 << false << 5 << 20;
    }
    void selectionScrollsIntoView()
    {
        QFETCH(int, count);
        QFETCH(int, startScroll);
        QFETCH(int, clickX);
        QFETCH(bool, next);
        QFETCH(int, selected);
        QFETCH(int, scroll);
        ImagesRig rig(count);
        rig.page->hscScroll->setValue(startScroll);
        rig.click(QPoint(clickX, 230));
        (next ? rig.page->cmdNext : rig.page->cmdBack)->click();
        QCOMPARE(rig.page->selectedPosition(), selected);
        QCOMPARE(rig.page->hscScroll->value(), scroll);
        QCOMPARE(rig.page->txtIndex->text(), QStringLiteral("%1 of %2").arg(selected + 1).arg(count));
        // What shows follows the bar.
        QCOMPARE(rig.shown().pixel(cellOrigin(selected, scroll).x() + 8, 215),
                 pictureAt(selected + 1, {8, 6}));
    }

    void clicksSelectByCell_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("selected");
        QTest::newRow("on the left edge") << QPoint(4, 230) << Qt::LeftButton << 0;
        QTest::newRow("third cell") << QPoint(57, 215) << Qt::LeftButton << 2;
        QTest::newRow("right button") << QPoint(30, 215) << Qt::RightButton << 1;
        QTest::newRow("just right of the last: the last") << QPoint(70, 230) << Qt::LeftButton << 2;
        QTest::newRow("further right: nothing") << QPoint(76, 230) << Qt::LeftButton << 1;
        QTest::newRow("on the top edge") << QPoint(40, 205) << Qt::LeftButton << 2;
        QTest::newRow("on the bottom edge") << QPoint(40, 271) << Qt::LeftButton << 2;
        QTest::newRow("above the box: nothing") << QPoint(40, 204) << Qt::LeftButton << 1;
        QTest::newRow("below the box: nothing") << QPoint(40, 272) << Qt::LeftButton << 1;
    }
    void clicksSelectByCell()
    {
        QFETCH(QPoint, at);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, selected);
        ImagesRig rig(3);
        rig.page->cmdNext->click();
        rig.click(at, button);
        QCOMPARE(rig.page->selectedPosition(), selected);
        QCOMPARE(rig.page->txtIndex->text(), QStringLiteral("%1 of 3").arg(selected + 1));
    }

    void clickOnAScrolledStripCountsTheScroll()
    {
        ImagesRig rig(30);
        rig.page->hscScroll->setValue(40);
        rig.page->PropertyPage_MouseDown(Qt::LeftButton, {}, 4 * 15, 230 * 15);
        QCOMPARE(rig.page->selectedPosition(), 2);
        QCOMPARE(rig.page->hscScroll->value(), 40);
    }

    // Each command leaves the buttons as the selection and the count say.
    void buttonsFollowTheSelection()
    {
        ImagesRig rig(3, {"A", "B", "C"});
        const auto state = [&] {
            return rig.buttonStates() + u'|' + rig.page->txtIndex->text() + u'|' + rig.page->txtKey->text();
        };
        QCOMPARE(state(), QStringLiteral("Next MoveUp Remove Add Clear|1 of 3|A"));
        rig.page->cmdNext->click();
        QCOMPARE(state(), QStringLiteral("Back Next MoveDown MoveUp Remove Add Clear|2 of 3|B"));
        rig.page->cmdNext->click();
        QCOMPARE(state(), QStringLiteral("Back MoveDown Remove Add Clear|3 of 3|C"));
        rig.page->cmdBack->click();
        QCOMPARE(state(), QStringLiteral("Back Next MoveDown MoveUp Remove Add Clear|2 of 3|B"));
        QVERIFY(!rig.page->Changed());
    }

    void backAndNextShowArrowGlyphs()
    {
        ImagesRig rig;
        QCOMPARE(rig.page->cmdBack->text(), QStringLiteral("3"));
        QCOMPARE(rig.page->cmdNext->text(), QStringLiteral("4"));
        QCOMPARE(rig.page->cmdBack->font().family(), QStringLiteral("Marlett"));
        QCOMPARE(rig.page->cmdBack->toolTip(), QStringLiteral("Select Previous Icon"));
        QCOMPARE(rig.page->cmdNext->toolTip(), QStringLiteral("Select Next Icon"));
    }

    // A list without its image list shows an empty strip and offers nothing but Add and Clear.
    void listWithoutImageList()
    {
        ImagesRig rig(3);
        rig.page->cmdNext->click();
        rig.list.Destroy();
        rig.page->PropertyPage_SelectionChanged();
        QCOMPARE(rig.buttonStates(), QStringLiteral("Add Clear"));
        QVERIFY(!rig.page->txtIndex->isEnabled() && !rig.page->txtKey->isEnabled());
        QCOMPARE(rig.shown().pixel(cellOrigin(0) + QPoint(5, 5)), Window);
        rig.click(QPoint(10, 215));
        rig.page->cmdNext_Click();
        rig.page->cmdBack_Click();
        rig.page->cmdRemove_Click();
        QCOMPARE(rig.buttonStates(), QStringLiteral("Add Clear"));
        QCOMPARE(rig.dialogs.shown.size(), 0);
    }
};

TALLYMOOR_TEST(ImagesStripTest)
#include "tst_ppgimages_strip.moc"
