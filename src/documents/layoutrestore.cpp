/*
 * Decides whether the program's single argument is a layout file and, if so, offers to restore it.
 * The file is read as a REGEDIT4 file, and a reported refusal ends the process with a reason box.
 * Otherwise the user is asked Yes or No, and on Yes its keys are merged into the settings store
 * using the cheque table. Every box ends with the file's absolute path after a blank line. The
 * count of merged sections goes back to the caller, and is 0 after a refusal or a No.
 */
#include "documents/layoutrestore.h"

#include "app/dialogs.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/toolkittranslation.h"
#include "documents/layoutexport.h"
#include "platform/regedit4.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>

namespace documents
{

namespace
{
// Why nothing was restored, in the words of the program's other file boxes.
QString refusalText(platform::Regedit4Refusal refusal)
{
    // Unreadable, and any value outside the four named cases, falls through to the general read
    // failure after the switch.
    switch (refusal) {
    case platform::Regedit4Refusal::Missing:
        return QStringLiteral("O arquivo não foi encontrado");
    case platform::Regedit4Refusal::TooLarge:
        // Shifting right by 20 turns the byte limit into whole megabytes, rounded down.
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

QString skippedText(int lines)
{
    // Only exactly one line takes the singular wording; 3 gives "3 linhas deste arquivo não
    // puderam ser lidas e foram ignoradas".
    return lines == 1
               ? QStringLiteral("1 linha deste arquivo não pôde ser lida e foi ignorada")
               : QStringLiteral("%1 linhas deste arquivo não puderam ser lidas e foram ignoradas").arg(lines);
}

// A name ending in ".reg" is a file whatever else it reads as; otherwise the command line's words
// keep their meaning even where a file of that name happens to be in the folder.
bool isCommandWord(const QString &argument)
{
    // The lone argument is parsed as a whole command line, so any of these five recognised words
    // marks it as a command.
    const app::CommandLine line{argument};
    return line.sendsClose() || line.asksForAuxiliary() || line.asksForTimeMode() || line.trayOnly() ||
           line.plainMenus();
}
} // namespace

bool isLayoutFileArgument(const QStringList &arguments)
{
    // No arguments, or more than one, is never a layout file.
    if (arguments.size() != 1)
        return false;
    const QString &argument = arguments.first();
    // The suffix decides before any disk check, so a missing ".reg" file still reaches the restore
    // offer and gets the "not found" refusal there.
    if (argument.endsWith(QLatin1String(".reg"), Qt::CaseInsensitive))
        return true;
    const QFileInfo file(argument);
    // isSymLink also admits a link whose target is missing, for which exists reports false.
    return !isCommandWord(argument) && (file.exists() || file.isSymLink());
}

int offerLayoutRestore(const QString &path, app::Dialogs &dialogs, platform::SettingsStore &store)
{
    // The program's translations are not loaded yet: the question's buttons speak the box's language.
    app::ToolkitTranslation portuguese;
    // The object stays in scope to the end of the function, so every box below is shown while the
    // Portuguese toolkit texts apply.
    portuguese.apply(app::Portuguese);
    const QString file = QFileInfo(path).absoluteFilePath();
    const platform::Regedit4File read = platform::readRegedit4File(file);
    // Each report uses the same shape: the text, a colon, a blank line, the path and an OK button.
    const auto tell = [&dialogs, &file](const QString &text, app::MsgIcon icon) {
        dialogs.message(text + QStringLiteral(":\r\n\r\n") + file, app::MsgButtons::Ok, icon);
    };
    if (read.refusal) {
        tell(refusalText(*read.refusal), app::MsgIcon::Critical);
        return 0;
    }
    // The trailing 2 makes the second button, No, the default answer.
    const auto answer = dialogs.message(
        QStringLiteral("Deseja restaurar as configurações dos cheques a partir deste arquivo?\r\n\r\n") +
            file,
        app::MsgButtons::YesNo, app::MsgIcon::Question, app::defaultBoxTitle(), 2);
    if (answer != app::MsgResult::Yes)
        return 0;
    bool saved = true;
    const int merged = mergeLayoutSections(read.keys, chequeLayout(), store, &saved);
    // A failed write is reported before the merge count is looked at.
    if (!saved) {
        tell(QStringLiteral("Não foi possível gravar as configurações dos cheques no arquivo de "
                            "configurações (%1), que não pode ser alterado ou está num disco cheio. Nada "
                            "foi restaurado deste arquivo")
                 .arg(QDir::toNativeSeparators(store.filePath())),
             app::MsgIcon::Critical);
    } else if (merged == 0) {
        // Nothing merged is an error; any unread lines are added in brackets because they may
        // explain why.
        QString text = QStringLiteral("Nenhuma configuração de cheque foi encontrada neste arquivo");
        if (read.skippedLines > 0)
            text += QStringLiteral(" (") + skippedText(read.skippedLines) + u')';
        tell(text, app::MsgIcon::Critical);
    } else if (read.skippedLines > 0) {
        tell(QStringLiteral("As configurações dos cheques foram restauradas, mas ") +
                 skippedText(read.skippedLines),
             app::MsgIcon::Exclamation);
    }
    return merged;
}

} // namespace documents
