/*
 * Builds the texts of the two backup-failure boxes, with the file's path put in.
 */
#include "mainwindow/windowtexts.h"

#include "app/messages.h"

namespace mainwindow
{

QString backupFailedText(const app::MessageCatalogue &catalogue, const QString &path)
{
    QString text;
    // Portuguese and Spanish have their own texts, and every other language gets English; %1 takes
    // the path.
    switch (catalogue.language()) {
    case app::Portuguese:
        text = QStringLiteral("Não foi possível gravar o backup dos cálculos em:\r\n\r\n%1\r\n\r\n"
                              "Deseja apagar a lista assim mesmo?");
        break;
    case app::Spanish:
        text = QStringLiteral("No es posible grabar la copia (Backup) de los cálculos en:\r\n\r\n%1\r\n\r\n"
                              "¿Desea borrar la lista de todos modos?");
        break;
    default:
        text = QStringLiteral("Could not write the calculation backup to:\r\n\r\n%1\r\n\r\n"
                              "Do you want to erase the list anyway?");
        break;
    }
    return text.arg(path);
}

QString backupOpenFailedText(const app::MessageCatalogue &catalogue, const QString &path)
{
    QString text = catalogue.GetMessageText(172);
    // The catalogue text carries a fixed path, which is replaced by the real one; a text without
    // it comes back unchanged.
    text.replace(QLatin1String("c:\\calcula.txt"), path);
    return text;
}

} // namespace mainwindow
