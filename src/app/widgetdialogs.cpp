#include "app/widgetdialogs.h"

#include "app/activation.h"

#include <QInputDialog>
#include <QPushButton>
#include <QTimer>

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

void WidgetDialogs::comeToFront(QWidget &box) const
{
    if (!m_toFront)
        return;
    markTrayBox(box);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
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
    comeToFront(box);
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
    comeToFront(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

} // namespace app
