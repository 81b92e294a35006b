// frmCheque's payee list: the search as the payee is typed, the pick list's keys and focus.
#include "documents/frmcheque_p.h"
#include "documents/payees.h"

#include "app/focussteps.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>

namespace documents
{

namespace
{
// Key codes as the key preview reports them.
constexpr int VkUp = 38, VkDown = 40, VkDelete = 46;
} // namespace

void frmCheque::txtFavorecido_Change()
{
    // With an empty list the row is left alone; otherwise the current row follows the search for
    // the typed text in m_payees, which holds the entries in the list's order.
    if (lstFavorecido->count() == 0)
        return;
    lstFavorecido->setCurrentRow(findPayee(m_payees, m_fields[Favorecido]->text()));
}

void frmCheque::txtFavorecido_KeyDown(int KeyCode)
{
    // Up or Down enters the list only if it already shows; any key then shows and raises it, so
    // the first arrow press shows the list and the next one moves into it.
    if ((KeyCode == VkDown || KeyCode == VkUp) && lstFavorecido->isVisible())
        lstFavorecido->setFocus(Qt::OtherFocusReason);
    lstFavorecido->show();
    lstFavorecido->raise();
}

void frmCheque::lstFavorecido_Click()
{
    const QString text = m_payees.value(lstFavorecido->currentRow());
    // m_listTag is set only while the list has the focus, so a row change made by the search while
    // typing never writes back into the payee field; an empty entry is never copied.
    if (!m_listTag.isEmpty() && !text.isEmpty())
        setFieldText(Favorecido, text);
}

void frmCheque::lstFavorecido_GotFocus()
{
    m_listTag = QStringLiteral("1");
    if (lstFavorecido->count() == 0)
        return;
    // With no current row the top row is scrolled to, and the field gets an empty text, since
    // m_payees.value(-1) returns an empty string.
    const int row = std::max(0, lstFavorecido->currentRow());
    lstFavorecido->scrollToItem(lstFavorecido->item(row), QAbstractItemView::PositionAtTop);
    setFieldText(Favorecido, m_payees.value(lstFavorecido->currentRow()));
}

void frmCheque::lstFavorecido_LostFocus()
{
    m_listTag.clear();
}

void frmCheque::lstFavorecido_KeyDown(int KeyCode)
{
    if (KeyCode != VkDelete)
        return;
    c.dialogs.message(
        QStringLiteral("Para excluir (deletar) algum favorecido, é necessário que você edite o arquivo "
                       "FAVORECIDOS.TXT, disponível no seguinte local:") +
            c.globals.ParagraphBreak + payeeFilePath(c.globals.WindowsFolder),
        app::MsgButtons::Ok, app::MsgIcon::Information);
}

void frmCheque::txtCidade_GotFocus()
{
    m_fields[Cidade]->selectAll();
    lstFavorecido->hide();
}

bool frmCheque::payeeEvent(QObject *watched, QEvent *event)
{
    // Only focus changes that isFocusStep accepts reach the focus handlers, and no event is ever
    // consumed here.
    if (!app::isFocusStep(watched, *event))
        return false;
    if (event->type() == QEvent::FocusIn) {
        if (watched == lstFavorecido)
            lstFavorecido_GotFocus();
        else if (watched == m_fields[Favorecido])
            QMetaObject::invokeMethod(m_fields[Favorecido], &QLineEdit::selectAll, Qt::QueuedConnection);
        else if (watched == m_fields[Cidade]) {
            txtCidade_GotFocus();
            QMetaObject::invokeMethod(m_fields[Cidade], &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    } else if (event->type() == QEvent::FocusOut && watched == lstFavorecido) {
        lstFavorecido_LostFocus();
    }
    return false;
}

} // namespace documents
