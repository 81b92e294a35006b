#pragma once
// The program's boxes owned by the window that is active when they open, so that a box stays
// above a topmost tool window and counts as that window's own.
#include "app/widgetdialogs.h"

#include <QApplication>

namespace tools
{

class OwnerDialogs final : public app::Dialogs
{
public:
    app::MsgResult message(const QString &text, app::MsgButtons buttons, app::MsgIcon icon,
                           const QString &title = app::defaultBoxTitle(), int defaultButton = 1) override
    {
        return app::WidgetDialogs(QApplication::activeWindow())
            .message(text, buttons, icon, title, defaultButton);
    }
    QString input(const QString &prompt, const QString &title = app::defaultBoxTitle(),
                  const QString &defaultText = QString()) override
    {
        return app::WidgetDialogs(QApplication::activeWindow()).input(prompt, title, defaultText);
    }
};

} // namespace tools
