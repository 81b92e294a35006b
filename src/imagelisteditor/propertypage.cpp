/*
 * Names the editor, sends a page's boxes through the shared dialogs under that name, and keeps the
 * page's changed mark.
 */
#include "imagelisteditor/propertypage.h"

namespace imagelisteditor
{

QString editorName()
{
    return QStringLiteral("Tallymoor Image List");
}

PropertyPage::PropertyPage(app::Dialogs &dialogs, QWidget *parent) : QWidget(parent), m_dialogs(dialogs) {}

app::MsgResult PropertyPage::message(const QString &text, app::MsgButtons buttons, app::MsgIcon icon) const
{
    return m_dialogs.message(text, buttons, icon, editorName());
}

void PropertyPage::setChanged(bool changed)
{
    // Signals only on a real change, so repeated calls do not refresh the dialog.
    if (m_changed == changed)
        return;
    m_changed = changed;
    Q_EMIT changedMarked(changed);
}

} // namespace imagelisteditor
