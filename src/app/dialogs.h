#pragma once
// Message and input boxes. Every box of the program goes through this interface, so that tests
// can script the answers; the widget implementation lives with the windows.
#include <QString>

namespace app
{

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

// The application title that a box shows when its caller names none.
inline QString defaultBoxTitle()
{
    return QStringLiteral(" Tallymoor");
}

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // MsgBox: `defaultButton` is 1 for the first button, 2 for the second, ...
    virtual MsgResult message(const QString &text, MsgButtons buttons, MsgIcon icon,
                              const QString &title = defaultBoxTitle(), int defaultButton = 1) = 0;

    // InputBox: the typed text, or the empty text when the user cancels.
    virtual QString input(const QString &prompt, const QString &title = defaultBoxTitle(),
                          const QString &defaultText = QString()) = 0;
};

} // namespace app
