// Showing a popup of 20 items, painted by the program's own menu control, beside the same popup in
// Qt's own style. Each iteration opens the menu, paints it whole and closes it.
#include "controls/menu/popmenu.h"
#include "offscreen_main.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

// The fixture is a shown main window with a Tools menu of 20 items. Separators are added before
// items 7 and 14, where i % 7 == 0. Items 5, 10, 15 and 20 are checkable, and 10 and 20 are
// checked. The shortcut text uses i % 10, so item 10 reads "Ctrl+0".
struct TwentyItems {
    QMainWindow window;
    QMenu *menu = nullptr;

    TwentyItems()
    {
        platform::loadWindowFonts();
        // The font is set for the QMenu class before the menu is built, so both benchmarks paint
        // with the same font.
        QApplication::setFont(platform::tahoma(8.25), "QMenu");
        menu = window.menuBar()->addMenu(QStringLiteral("&Tools"));
        menu->menuAction()->setObjectName(QStringLiteral("mnuTools"));
        for (int i = 1; i <= 20; ++i) {
            if (i % 7 == 0)
                menu->addSeparator();
            QAction *item = menu->addAction(QStringLiteral("Item &%1\tCtrl+%2").arg(i).arg(i % 10));
            item->setObjectName(QStringLiteral("mnuItem%1").arg(i));
            item->setCheckable(i % 5 == 0);
            item->setChecked(i % 10 == 0);
        }
        window.show();
    }
};

// Each iteration pops the menu up at (10,10) and renders it whole into a pixmap with grab(). It
// then hides the menu, so the next iteration opens it again rather than finding it already shown.
void showAndPaint(benchmark::State &state, QMenu *menu)
{
    for (auto _ : state) {
        menu->popup(QPoint(10, 10));
        benchmark::DoNotOptimize(menu->grab());
        menu->hide();
    }
}

void BM_ShowMenuQtStyle(benchmark::State &state)
{
    TwentyItems f;
    showAndPaint(state, f.menu);
}
BENCHMARK(BM_ShowMenuQtStyle)->Unit(benchmark::kMicrosecond);

void BM_ShowMenuOwnerDrawn(benchmark::State &state)
{
    TwentyItems f;
    controls::PopMenu control;
    // The colours are plain integers: 0 for both text colours and 0xFFFFFF for the background.
    const platform::PropertyBag bag{{QStringLiteral("OfficeXpStyle"), true},
                                    {QStringLiteral("ActiveMenuForeColor"), 0},
                                    {QStringLiteral("InActiveMenuForeColor"), 0},
                                    {QStringLiteral("MenuBackgroundColor"), 0xFFFFFF}};
    // The properties are read before SubClassMenu is called on the same window, and only then is
    // the menu shown.
    control.UserControl_ReadProperties(bag, &f.window, controls::MenuRunContext{});
    control.SubClassMenu(&f.window);
    showAndPaint(state, f.menu);
}
BENCHMARK(BM_ShowMenuOwnerDrawn)->Unit(benchmark::kMicrosecond);

} // namespace

// Expands to the offscreen main function of offscreen_main.h.
TALLYMOOR_OFFSCREEN_BENCHMARK_MAIN()
