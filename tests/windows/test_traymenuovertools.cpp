// The tray menu opens on a right click at the icon while a tool window is open, as the desktop's
// pointer clicks it on a real X server (with and without a window manager); the tool window stays
// modal towards the calculator.
#include "support/desktopwait.h"
#include "support/printfakes.h"
#include "support/testregistry.h"
#include "tools/common/calculalink.h"
#include "tools/common/toolhost.h"
#include "tools/finance/frmjuro.h"
#include "tools/finance/frmregra.h"
#include "tools/units/frmconverte.h"
#include "trayrig.h"

#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

using mainwindow::Tool;
using namespace Qt::StringLiterals;

class TestTrayMenuOverTools : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("needs an X server");
    }

    void rightClickOpensTheMenu_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("rule of three") << int(Tool::Regra);
        QTest::newRow("converter") << int(Tool::Converte);
        QTest::newRow("interest") << int(Tool::Juro);
    }

    void rightClickOpensTheMenu()
    {
        QFETCH(int, tool);
        mwtest::WindowRig calcula;
        tmtest::TrayRig rig(calcula);
        rig.start();
        QVERIFY(rig.tray.trayIcon().isShown());
        QWidget *icon = rig.exposedIcon();
        QVERIFY2(icon, "the icon's window exposed");
        // Without a tool window the click opens the menu.
        QMenu *menu = rig.tray.mnu0();
        QVERIFY(tmtest::click(*icon, Qt::RightButton, 0));
        QVERIFY2(tmtest::waitFor([menu] { return menu->isVisible(); }, "the tray menu"),
                 "the tray menu shown");
        menu->hide();

        tmtest::RecordingDocumentPrinter printer;
        tools::CalculaLink link{calcula.host};
        const auto context = [&] {
            return tools::ToolContext{
                calcula.globals, calcula.settings, calcula.catalogue, calcula.dialogs, link, calcula.locale};
        };
        app::OwnedWindows windows;
        tools::ToolLauncher launcher;
        launcher.install(Tool::Juro, windows.frmJuro, [&] { return new tools::finance::frmJuro(context()); });
        launcher.install(Tool::Converte, windows.frmConverte,
                         [&] { return new tools::frmConverte(context()); });
        launcher.install(Tool::Regra, windows.frmRegra,
                         [&] { return new tools::finance::frmRegra(context(), printer, printer.printJobs); });

        bool toolShown = false;
        bool menuShown = false;
        bool calculatorBlocked = false;
        QTimer::singleShot(0, [&] {
            const QPointer<tools::ToolWindow> window =
                qobject_cast<tools::ToolWindow *>(QApplication::activeModalWidget());
            if (!window)
                return;
            // The tool may have closed itself meanwhile (one that closes when it loses the activation).
            const auto closing = qScopeGuard([&] {
                menu->hide();
                if (window)
                    window->unloadWindow();
            });
            toolShown = tmtest::waitExposed(window);
            // The notification area stays above the windows, the topmost tool windows included.
            rig.area.show(*icon);
            if (!toolShown || !tmtest::click(*icon, Qt::RightButton, 1))
                return;
            menuShown = tmtest::waitFor([menu] { return menu->isVisible(); }, "the tray menu");
            menu->hide();
            // Still modal towards the calculator: its keys take no click. The menu opened again by a
            // later click tells that the X server's events up to it were handled.
            const QString display = calcula.w()->calc().state().display.text();
            auto *seven = calcula.w()->findChild<QWidget *>(u"chkNum7"_s);
            if (seven && tmtest::click(*seven, Qt::LeftButton) && tmtest::click(*icon, Qt::RightButton, 2) &&
                tmtest::waitFor([menu] { return menu->isVisible(); }, "the tray menu again"))
                calculatorBlocked = calcula.w()->calc().state().display.text() == display;
        });
        launcher.showModal(Tool(tool));
        QVERIFY2(toolShown, "the tool window shown");
        QVERIFY2(menuShown, "the tray menu shown over the tool window");
        QVERIFY2(calculatorBlocked, "the calculator's keys blocked by the tool window");
    }
};

TALLYMOOR_TEST(TestTrayMenuOverTools)
#include "test_traymenuovertools.moc"
