/*
 * Builds the real calculator window around the recording fakes declared in the header. The
 * constructor copies the locale into the globals. services() bundles the fakes and the callbacks
 * into the window's services, and the host calls it whenever it loads. The destructor unloads the
 * window and turns any unanswered question box into a test failure. open() and type() drive the
 * window as a user would.
 */
#include "windowrig.h"

#include "calculator/tapeformat.h"

#include <QApplication>
#include <QTest>

namespace mwtest
{

WindowRig::WindowRig(const QString &localeName) : locale(platform::Locale::fromName(localeName))
{
    globals.UserLangId = qint16(locale.langId);
    globals.UiLanguage = app::English;
    globals.AppFolder = QStringLiteral("/opt/tallymoor/");
    globals.WindowsFolder = dataFolder();
    globals.DecimalSeparator = locale.decimal;
    globals.ShortDateFormat = locale.shortDateFormat;
}

WindowRig::~WindowRig()
{
    if (host.isLoaded())
        host.unload();
    // Widgets queued with deleteLater are destroyed here, while the rig's fakes they may still use
    // are alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A box that the test did not script is a failure, whatever the test checked.
    if (dialogs.unscripted > 0 && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("%1 box(es) nobody scripted; last: %2")
                                    .arg(dialogs.unscripted)
                                    .arg(dialogs.shown.isEmpty() ? QString() : dialogs.shown.last())),
                     __FILE__, __LINE__);
}

mainwindow::CalculaServices WindowRig::services()
{
    // A replacement tray or clipboard, when one is set, is used in place of the rig's own
    // recording one.
    mainwindow::CalculaServices s{globals,
                                  settings,
                                  catalogue,
                                  trayLink ? *trayLink : tray,
                                  dialogs,
                                  desktopClipboard ? *desktopClipboard : clipboard,
                                  registry,
                                  midi,
                                  locale,
                                  {},
                                  {},
                                  {},
                                  QStringLiteral("/usr/bin/tallymoor"),
                                  false};
    // The opener answers synchronously, with whatever openerAccepts holds at the time of the call.
    s.opener = [this](const QUrl &url, app::OpenAnswer answer) {
        opened.append(url);
        answer(openerAccepts);
    };
    // Every request is counted, and each one reports NumLock as not available.
    s.ensureNumLockOn = [this](bool) {
        ++numLockCalls;
        return app::NumLockOutcome::NotAvailable;
    };
    // The clock reads rig.now at each call, so a test can move the time after the window is open.
    s.now = [this] { return now; };
    s.commandLine = commandLine;
    s.useHotKey = useHotKey;
    s.menuSkin = skin;
    s.tools = tools;
    // An empty rectangle leaves availableArea unset, so the window uses the screen's own area.
    if (!availableArea.isEmpty())
        s.availableArea = [this] { return availableArea; };
    s.startProgram = [this](const QString &program, const QStringList &arguments) {
        launched.append({program, arguments});
        return launchSucceeds;
    };
    s.executableSearchPaths = searchPaths;
    return s;
}

mainwindow::frmCalcula &WindowRig::open()
{
    host.show();
    mainwindow::frmCalcula *window = host.window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Processing events lets the show and the activation take effect before the test sends keys.
    QCoreApplication::processEvents();
    return *window;
}

void WindowRig::close()
{
    host.window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowRig::type(const QString &keys)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = w();
    for (const QChar ch : keys) {
        // Letters and digits map to their Qt key by their upper-case code, for example 'a' gives
        // Qt::Key_A.
        Qt::Key key = Qt::Key(ch.toUpper().unicode());
        if (ch == u'=')
            key = Qt::Key_Equal;
        QTest::keyClick(target, key, Qt::NoModifier);
        // The focus is read again after each key, because a key can move the focus to another
        // widget.
        target = QApplication::focusWidget() ? QApplication::focusWidget() : w();
    }
}

QString WindowRig::header() const
{
    platform::Locale loc = locale;
    // The header uses the fixed clock's date, so its expected text does not depend on the day the
    // test runs.
    return calculator::datedHeaderLine(now.date(), loc);
}

} // namespace mwtest
