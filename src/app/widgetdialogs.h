#pragma once
// The message and input boxes of the running program, on QMessageBox and QInputDialog.
#include "app/dialogs.h"

#include <QMessageBox>

class QDialog;
class QWidget;

namespace app
{

class WidgetDialogs final : public Dialogs
{
public:
    // Boxes belong to `parent` when given, else to the program's active window, and are centred on
    // it; `toFront` keeps them over every other window (the boxes of the hidden tray window, which
    // no window of the program is in front of; they count as that window's, not as boxes of the
    // window that is active).
    explicit WidgetDialogs(QWidget *parent = nullptr, bool toFront = false)
        : m_parent(parent), m_toFront(toFront)
    {
    }

    MsgResult message(const QString &text, MsgButtons buttons, MsgIcon icon,
                      const QString &title = defaultBoxTitle(), int defaultButton = 1) override;
    QString input(const QString &prompt, const QString &title = defaultBoxTitle(),
                  const QString &defaultText = QString()) override;

private:
    QWidget *m_parent;
    bool m_toFront;
};

// Makes `box` open in front of the window that shows it: `owner`, or the program's active window when
// none is given (with `toFront` and no owner: none, the box is a window of its own). A box with no
// parent of its own belongs to that window; it stays on top when any window of the program does (or
// with `toFront`), and it takes the activation once shown.
void showInFront(QDialog &box, QWidget *owner, bool toFront = false);

// The width a title bar needs to show `title` whole beside the window's icon and buttons: an
// estimate, since the window manager draws the title in a face of its own.
int titleBarWidth(const QWidget &window, const QString &title);

// A message box at least as wide as its title bar needs, however short its text.
void widenToTitle(QMessageBox &box);

// An input box sized to its texts: the whole title readable in the title bar, the prompt wrapped
// at a width a reader takes in at a glance.
void fitInputBoxToTexts(QDialog &box, const QString &title, const QString &prompt);

// The box's buttons in their order on screen, and what each one answers.
QList<QMessageBox::StandardButton> messageButtons(MsgButtons buttons);
MsgResult messageResult(QMessageBox::StandardButton button);
// Texts come with CR LF line breaks; a box shows "\n".
QString boxText(const QString &text);

} // namespace app
