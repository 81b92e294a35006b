#pragma once
// A tool window's surroundings without the calculator window: the calculator model with a fake
// clipboard and scripted boxes, a link that records what the tools ask of the calculator window,
// a fresh settings store and a recording NumLock service. A test builds the window with
// `context()`, calls its Form_Load and shows it (or opens it through a tools::ToolHost).
#include "app/globals.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "support/desktopwait.h"
#include "support/fakes.h"
#include "support/testenv.h"
#include "tools/common/toolcontext.h"
#include "tools/common/toolwindow.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace tmtest
{

class FakeCalculatorLink final : public tools::CalculatorLink
{
public:
    calculator::Calculator *calculator() override { return calc; }
    void setFocus() override { ++focusCalls; }
    QPoint position() const override { return pos; }
    bool numLockOption() const override { return numLock; }

    calculator::Calculator *calc = nullptr;
    int focusCalls = 0;
    QPoint pos{120, 90};
    bool numLock = true;
};

struct ToolRig {
    explicit ToolRig(const QString &localeName = QStringLiteral("en_US"), int uiLanguage = app::English)
        : locale(platform::Locale::fromName(localeName)), catalogue(uiLanguage)
    {
        globals.UserLangId = qint16(locale.langId);
        globals.UiLanguage = quint8(uiLanguage);
        globals.WindowsFolder = dir.path() + QStringLiteral("/data/");
        globals.DecimalSeparator = locale.decimal;
        globals.ShortDateFormat = locale.shortDateFormat;
        globals.ParagraphBreak = QStringLiteral("\r\n\r\n");
        calc.hooks.today = [] { return QDate(2024, 3, 15); };
        calc.mnuLimpar_Click(); // the dated header line, as after the window's load
        main.calc = &calc;
    }

    tools::ToolContext context()
    {
        tools::ToolContext c{globals, settings, catalogue, dialogs, main, locale};
        c.ensureNumLockOn = [this](bool option) {
            numLockCalls.append(option);
            return app::NumLockOutcome::NotAvailable;
        };
        c.now = [this] { return now; };
        return c;
    }

    QTemporaryDir dir{homeRoot() + QStringLiteral("/tool-XXXXXX")};
    platform::Locale locale;
    app::Globals globals;
    platform::SettingsStore settings{dir.path() + QStringLiteral("/Tallym.ini")};
    app::MessageCatalogue catalogue;
    ScriptedDialogs dialogs;
    MemoryClipboard clipboard;
    calculator::Calculator calc{locale, clipboard, dialogs, catalogue};
    FakeCalculatorLink main;
    QList<bool> numLockCalls; // the option handed to each EnsureNumLockOn
    QDateTime now{QDate(2024, 3, 15), QTime(10, 0, 0)};
};

// A tool window loaded, shown and active, as the menu opens it.
template <typename Window> Window *showTool(Window *w)
{
    w->Form_Load();
    w->show();
    w->activateWindow();
    if (!tmtest::waitActive(w))
        qWarning("the tool window did not become active");
    return w;
}

// A tool window built over the rig, loaded, shown and active.
template <typename Window> Window *openTool(ToolRig &rig)
{
    return showTool(new Window(rig.context()));
}

// Deletes the tool windows a test left open, and whatever they left to delete later.
inline void deleteToolWindows()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<tools::ToolWindow *>(w))
            delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window's control by its name; the test stops when there is none.
template <typename T> T *control(const QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

} // namespace tmtest
