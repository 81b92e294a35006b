/*
 * Builds the tray utilities' notices in Portuguese, English or Spanish, picked by the catalogue's
 * current language. Each public function hands the shared `pick` helper its three fixed texts. The
 * functions whose texts hold a `%1` fill it afterwards with QString::arg, so the same value lands
 * in whichever language was picked. Paragraphs are split with "\r\n" pairs, which leave a blank
 * line before the detail or the closing sentence.
 */
#include "tray/traytexts.h"

#include "app/messages.h"

namespace tray
{

namespace
{
// The caller builds all three texts and only one is returned; the order of the parameters is
// Portuguese, English, Spanish, which differs from the order of the switch cases.
QString pick(const app::MessageCatalogue &catalogue, const QString &pt, const QString &en, const QString &es)
{
    switch (catalogue.language()) {
    case app::Portuguese:
        return pt;
    case app::Spanish:
        return es;
    // Any language other than Portuguese or Spanish, including English itself, gets the English
    // text.
    default:
        return en;
    }
}
} // namespace

// The reason goes in parentheses at the end of the first sentence; with a reason of "not
// authorized" the English text reads "...by this program (not authorized)." and is followed by a
// blank line and the cancel notice.
QString shutdownUnavailableText(const app::MessageCatalogue &catalogue, const QString &reason)
{
    return pick(catalogue,
                QStringLiteral("Este computador não pode ser desligado por este programa (%1).\r\n\r\n"
                               "Agendamento Cancelado"),
                QStringLiteral("This computer cannot be turned off by this program (%1).\r\n\r\n"
                               "Schedule Canceled"),
                QStringLiteral("Este ordenador no se puede apagar desde este programa (%1).\r\n\r\n"
                               "Anotación Cancelada"))
        .arg(reason);
}

// The reason gets a paragraph of its own, set off by blank lines, so a long or multi-line answer
// from the session manager stays apart from the closing sentence.
QString shutdownFailedText(const app::MessageCatalogue &catalogue, const QString &reason)
{
    return pick(catalogue,
                QStringLiteral("Não foi possível desligar o computador:\r\n\r\n%1\r\n\r\n"
                               "O agendamento foi cancelado."),
                QStringLiteral("The computer could not be turned off:\r\n\r\n%1\r\n\r\n"
                               "The schedule was canceled."),
                QStringLiteral("No fue posible apagar el ordenador:\r\n\r\n%1\r\n\r\n"
                               "La anotación fue cancelada."))
        .arg(reason);
}

// `time` arrives already formatted by the caller and is inserted unchanged before "hs."; no
// formatting or locale work is done here.
QString shutdownSkippedText(const app::MessageCatalogue &catalogue, const QString &time)
{
    return pick(catalogue,
                QStringLiteral("O computador não foi desligado às %1 hs.: o horário passou sem o aviso "
                               "completo (o computador estava suspenso ou ocupado).\r\n\r\n"
                               "O agendamento foi cancelado."),
                QStringLiteral("The computer was not turned off at %1 hs.: the time passed without the full "
                               "warning (the computer was asleep or busy).\r\n\r\n"
                               "The schedule was canceled."),
                QStringLiteral("El ordenador no se apagó a las %1 hs.: la hora pasó sin el aviso completo "
                               "(el ordenador estaba suspendido u ocupado).\r\n\r\n"
                               "La anotación fue cancelada."))
        .arg(time);
}

// This text has no placeholder, so no arg call follows and the picked text is returned as it
// stands; the same holds for the unlock text below.
QString lockFailedText(const app::MessageCatalogue &catalogue)
{
    return pick(catalogue,
                QStringLiteral("Não foi possível ativar a proteção: uma configuração não pôde ser gravada."
                               "\r\n\r\nNada foi alterado."),
                QStringLiteral("The protection could not be enabled: a setting could not be written."
                               "\r\n\r\nNothing was changed."),
                QStringLiteral("No fue posible activar la protección: una configuración no pudo ser grabada."
                               "\r\n\r\nNada fue cambiado."));
}

QString unlockFailedText(const app::MessageCatalogue &catalogue)
{
    return pick(catalogue,
                QStringLiteral("Não foi possível desativar toda a proteção: algumas configurações não "
                               "puderam ser removidas.\r\n\r\nA proteção continua marcada como ativa."),
                QStringLiteral("The protection could not be fully disabled: some settings could not be "
                               "removed.\r\n\r\nThe protection stays marked as enabled."),
                QStringLiteral("No fue posible desactivar toda la protección: algunas configuraciones no "
                               "pudieron ser borradas.\r\n\r\nLa protección sigue marcada como activa."));
}

// The path of the file that could not be written gets its own paragraph after a blank line.
QString shortcutFailedText(const app::MessageCatalogue &catalogue, const QString &path)
{
    return pick(catalogue, QStringLiteral("Não foi possível criar o atalho no menu:\r\n\r\n%1"),
                QStringLiteral("Could not create the menu shortcut:\r\n\r\n%1"),
                QStringLiteral("No fue posible crear el atajo en el menú:\r\n\r\n%1"))
        .arg(path);
}

} // namespace tray
