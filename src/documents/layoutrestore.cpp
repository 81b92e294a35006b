#include "documents/layoutrestore.h"

#include "app/dialogs.h"
#include "documents/layoutexport.h"
#include "platform/regedit4.h"
#include "platform/settings.h"

#include <QFileInfo>

namespace documents
{

namespace
{
// Why nothing was restored, in the words of the program's other file boxes.
QString refusalText(std::optional<platform::Regedit4Refusal> refusal)
{
    if (!refusal)
        return QStringLiteral("Nenhuma configuração de cheque foi encontrada neste arquivo");
    switch (*refusal) {
    case platform::Regedit4Refusal::TooLarge:
        return QStringLiteral("Este arquivo é grande demais para ser um backup das configurações dos "
                              "cheques (mais de %1 MB)")
            .arg(platform::Regedit4SizeLimit >> 20);
    case platform::Regedit4Refusal::NotRegedit4:
        return QStringLiteral("Este arquivo não é um backup das configurações dos cheques");
    case platform::Regedit4Refusal::Unreadable:
        break;
    }
    return QStringLiteral("Não foi possível ler o arquivo");
}
} // namespace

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
    const platform::Regedit4File read = platform::readRegedit4File(file);
    const int merged = read.refusal ? 0 : mergeLayoutSections(read.keys, chequeLayout(), store);
    if (merged == 0)
        dialogs.message(refusalText(read.refusal) + QStringLiteral(":\r\n\r\n") + file, app::MsgButtons::Ok,
                        app::MsgIcon::Critical);
    return merged;
}

} // namespace documents
