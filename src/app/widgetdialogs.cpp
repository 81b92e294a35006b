#include "app/widgetdialogs.h"

#include "app/activation.h"
#include "app/commandchords.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace app
{

QList<QMessageBox::StandardButton> messageButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return {QMessageBox::Ok};
    case MsgButtons::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case MsgButtons::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgButtons::RetryCancel:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

MsgResult messageResult(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    default:
        return MsgResult::Ok;
    }
}

QString boxText(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

namespace
{
bool anyWindowStaysOnTop(const QWidget *besides)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [besides](const QWidget *w) {
        return w != besides && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

// The window that the last closed box handed the activation back to, until it has it again.
QPointer<QWidget> &activationOnItsWayTo()
{
    static QPointer<QWidget> window;
    return window;
}

// The window a box without an owner is shown by: the active one. Right after a box has closed
// the window system may not have handed the activation back yet (no window is active, or the
// closed box still counts as active): the box is shown by the window the activation goes back to.
QWidget *showingWindow()
{
    QWidget *active =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    if (active && active->isVisible())
        return active;
    QWidget *back = activationOnItsWayTo();
    return back && back->isVisible() ? back : nullptr;
}
} // namespace

void showInFront(QDialog &box, QWidget *owner, bool toFront)
{
    // A box brought to the front with no owner is a window of its own (the tray's), not the
    // active window's.
    QWidget *shower = nullptr;
    if (owner)
        shower = owner->window();
    else if (!toFront)
        shower = showingWindow();
    if (shower == &box)
        shower = nullptr;
    if (toFront)
        markTrayBox(box);
    dropCommandChords(box);
    if (toFront || anyWindowStaysOnTop(&box))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Belonging to the window (a transient of it) keeps the box above it where the desktop groups
    // windows, and makes it one of the window's own; a window that stays on top is above every
    // box that does not.
    if (shower)
        setOpener(box, shower);
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    // Closed, the box hands the activation back to the window that showed it, as a window
    // manager does for a window's transient (and nothing does where none runs).
    if (shower) {
        QPointer<QWidget> back = shower;
        QObject::connect(&box, &QDialog::finished, &box, [&box, back] {
            const QWidget *active = QApplication::activeWindow();
            if (!back || !back->isVisible() || (active && active != &box && active != back))
                return;
            activationOnItsWayTo() = back;
            back->activateWindow();
        });
    }
}

int titleBarWidth(const QWidget &window, const QString &title)
{
    // The window manager draws the caption in a bold face of its own, about the window's, beside
    // the window's icon and its buttons (minimise, maximise and close, some with room between).
    QFont titleFont = window.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    return metrics.horizontalAdvance(title) + 6 * metrics.height() + 40;
}

void widenToTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    // The box sizes itself to its layout's least width when it shows: a strut across the layout
    // keeps the title whole however short the text.
    const QMargins margins = grid->contentsMargins();
    int width = titleBarWidth(box, box.windowTitle()) - margins.left() - margins.right();
    if (const QScreen *screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  std::max(1, grid->columnCount()));
}

void fitInputBoxToTexts(QDialog &box, const QString &title, const QString &prompt)
{
    auto *label = box.findChild<QLabel *>();
    if (!label)
        return;
    const QFontMetrics metrics(label->font());
    // About 60 characters a line, and never a line longer than the prompt needs.
    const int wrapAt = metrics.averageCharWidth() * 60;
    const int promptWidth =
        std::min(metrics.boundingRect(QRect(0, 0, wrapAt, 0), Qt::TextWordWrap, prompt).width(), wrapAt);
    const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
    int width = std::max(promptWidth, titleBarWidth(box, title) - margins.left() - margins.right());
    if (const QScreen *screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    label->setWordWrap(true);
    label->setMinimumWidth(width);
    label->setMinimumHeight(label->heightForWidth(width));
}

MsgResult WidgetDialogs::message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                                 int defaultButton)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(boxText(text));
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    const QList<QMessageBox::StandardButton> order = messageButtons(buttons);
    QMessageBox::StandardButtons set;
    for (QMessageBox::StandardButton b : order)
        set |= b;
    box.setStandardButtons(set);
    const int index = defaultButton >= 1 && defaultButton <= order.size() ? defaultButton - 1 : 0;
    box.setDefaultButton(order[index]);
    // Closing the box answers as Cancel would, or as the only button does; a Yes/No box has no
    // Cancel and answers No.
    if (order.contains(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (order.size() == 1)
        box.setEscapeButton(order.first());
    else
        box.setEscapeButton(QMessageBox::No);
    widenToTitle(box);
    showInFront(box, m_parent, m_toFront);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    const QMessageBox::StandardButton answer = clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
    if (answer == QMessageBox::NoButton)
        return messageResult(box.standardButton(box.escapeButton()));
    return messageResult(answer);
}

QString WidgetDialogs::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(boxText(prompt));
    dialog.setTextValue(defaultText);
    dialog.setInputMode(QInputDialog::TextInput);
    fitInputBoxToTexts(dialog, title, dialog.labelText());
    showInFront(dialog, m_parent, m_toFront);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

} // namespace app
