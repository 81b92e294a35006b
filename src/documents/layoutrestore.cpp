#include "documents/layoutrestore.h"

#include "app/dialogs.h"
#include "documents/layoutexport.h"
#include "platform/regedit4.h"
#include "platform/settings.h"

#include <QFileInfo>

namespace documents
{

bool isLayoutFileArgument(const QStringList &arguments)
{
    return arguments.size() == 1 && platform::isRegedit4File(arguments.first());
}

int offerLayoutRestore(const QString &path, app::Dialogs &dialogs, platform::SettingsStore &store)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    const auto answer = dialogs.message(
        QStringLiteral("Deseja restaurar as configurações dos cheques a partir deste arquivo?\r\n\r\n") +
            file,
        app::MsgButtons::YesNo, app::MsgIcon::Question, app::defaultBoxTitle(), 2);
    if (answer != app::MsgResult::Yes)
        return 0;
    const auto keys = platform::readRegedit4File(file);
    const int merged = keys ? mergeLayoutSections(*keys, chequeLayout(), store) : 0;
    if (merged == 0)
        dialogs.message(
            QStringLiteral("Nenhuma configuração de cheque foi encontrada neste arquivo:\r\n\r\n") + file,
            app::MsgButtons::Ok, app::MsgIcon::Critical);
    return merged;
}

} // namespace documents
