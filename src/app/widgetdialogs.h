#pragma once
// The message and input boxes of the running program, on QMessageBox and QInputDialog.
#include "app/dialogs.h"

#include <QMessageBox>

class QWidget;

namespace app
{

class WidgetDialogs final : public Dialogs
{
public:
    // Boxes are centred on `parent` when given; `toFront` raises them over every other window
    // (the boxes of the hidden tray window, which no window of the program is in front of; they
    // count as that window's, not as boxes of the window that is active).
    explicit WidgetDialogs(QWidget *parent = nullptr, bool toFront = false)
        : m_parent(parent), m_toFront(toFront)
    {
    }

    MsgResult message(const QString &text, MsgButtons buttons, MsgIcon icon,
                      const QString &title = defaultBoxTitle(), int defaultButton = 1) override;
    QString input(const QString &prompt, const QString &title = defaultBoxTitle(),
                  const QString &defaultText = QString()) override;

private:
    void comeToFront(QWidget &box) const;

    QWidget *m_parent;
    bool m_toFront;
};

// The box's buttons in their order on screen, and what each one answers.
QList<QMessageBox::StandardButton> messageButtons(MsgButtons buttons);
MsgResult messageResult(QMessageBox::StandardButton button);
// Texts come with CR LF line breaks; a box shows "\n".
QString boxText(const QString &text);

} // namespace app
