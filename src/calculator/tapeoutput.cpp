/*
 * Sends the tape out in three ways: saved as a UTF-8 file, printed in pages through a print job,
 * or written line by line as code page 1252 bytes to a parallel or serial port. Pure helpers build
 * the bytes, lines and pages. TapeOutput's handlers ask through the dialogs, keep the last file,
 * folder and port in the settings section, and stop a second print or send from starting while one
 * runs. Each handler first silences any sounding note.
 */
#include "calculator/tapeoutput.h"

#include "app/dialogs.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "calculator/tapeformat.h"
#include "platform/cp1252.h"
#include "platform/locale.h"
#include "platform/pageprinter.h"
#include "platform/portdevice.h"
#include "platform/savefile.h"
#include "platform/settings.h"
#include "platform/texts.h"

#include <QFileInfo>

namespace calculator
{

namespace
{

const QString Section = QStringLiteral("Configura");
const QString ParagraphBreak = QStringLiteral("\r\n\r\n");

// A file in a folder we may not create files in is still written in place.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    return platform::saveWholeFile(path, bytes, platform::WriteInPlace::WhenFolderRefusesNewFiles);
}

} // namespace

QByteArray savedFileBytes(const QString &tape)
{
    return (tape + CrLf).toUtf8();
}

// Menu index 0, 1 or 2 gives 8, 10 or 12 points; any other index gives 0, which mnuImprimir_Click
// treats as no print.
int printPointSize(int index)
{
    switch (index) {
    case 0:
        return 8;
    case 1:
        return 10;
    case 2:
        return 12;
    default:
        return 0;
    }
}

QStringList printLines(const QString &tape)
{
    return platform::textLines(ParagraphBreak + tape);
}

QList<QStringList> paginate(const QStringList &lines, int linesPerPage)
{
    QList<QStringList> pages;
    // A page size of zero or less gives no pages instead of a loop that never advances.
    if (linesPerPage <= 0)
        return pages;
    // E.g. 130 lines at 60 per page give pages of 60, 60 and 10.
    for (qsizetype i = 0; i < lines.size(); i += linesPerPage)
        pages.append(lines.mid(i, linesPerPage));
    return pages;
}

PortTable defaultPorts()
{
    return {{QStringLiteral("LPT1"), QStringLiteral("/dev/lp0")},
            {QStringLiteral("LPT2"), QStringLiteral("/dev/lp1")},
            {QStringLiteral("COM1"), QStringLiteral("/dev/ttyS0")},
            {QStringLiteral("COM2"), QStringLiteral("/dev/ttyS1")},
            {QStringLiteral("COM3"), QStringLiteral("/dev/ttyS2")},
            {QStringLiteral("COM4"), QStringLiteral("/dev/ttyS3")}};
}

std::optional<PortEntry> matchPort(const QString &answer, const PortTable &ports)
{
    // Matching upper-cases only the answer, so a table name must be written in upper case to
    // match.
    const QString name = answer.toUpper();
    for (const PortEntry &entry : ports) {
        if (entry.name == name)
            return entry;
    }
    return std::nullopt;
}

namespace
{

// The decimal and group symbols as the printer writes them: the locale's own where the code page
// has them, else "." and "," (or "," and "." where the group symbol is a point).
std::pair<QChar, QChar> printedSymbols(const platform::Locale &loc)
{
    const QChar decimal = loc.decimal.size() == 1 ? loc.decimal.front() : QChar(u'.');
    const QChar group = loc.group.size() == 1 ? loc.group.front() : QChar(u',');
    // A decimal symbol outside code page 1252 prints as ',' when the group symbol is '.', else as
    // '.'; such a group symbol then takes whichever of the two the decimal does not.
    const QChar printedDecimal = platform::inCp1252(decimal) ? decimal
                                 : group == u'.'             ? QChar(u',')
                                                             : QChar(u'.');
    const QChar printedGroup = platform::inCp1252(group) ? group
                               : printedDecimal == u'.'  ? QChar(u',')
                                                         : QChar(u'.');
    return {printedDecimal, printedGroup};
}

} // namespace

QList<QByteArray> paperRollLines(const QString &tape, const platform::Locale &loc)
{
    // One line break before the tape and a paragraph break after it become empty lines on the
    // roll.
    QString text = CrLf + tape + ParagraphBreak;
    text.replace(SymbolTimes, QStringLiteral("*"));
    text.replace(SymbolDivide, QStringLiteral("/"));
    const auto [printedDecimal, printedGroup] = printedSymbols(loc);
    for (QChar &ch : text) {
        // Every kind of space, such as a no-break group separator, becomes a plain blank; this
        // test comes before the symbol tests, so a space group symbol prints as a blank.
        if (ch.category() == QChar::Separator_Space)
            ch = u' ';
        else if (loc.decimal.size() == 1 && ch == loc.decimal.front())
            ch = printedDecimal;
        else if (loc.group.size() == 1 && ch == loc.group.front())
            ch = printedGroup;
    }
    QList<QByteArray> lines;
    // Each piece keeps its CR LF, and a last piece without one gets it added; a text ending in CR
    // LF leaves no empty trailing piece, because pos then equals the size.
    for (qsizetype pos = 0; pos < text.size();) {
        qsizetype end = text.indexOf(CrLf, pos);
        end = end < 0 ? text.size() : end + 2;
        QByteArray line = platform::toCp1252(QStringView(text).mid(pos, end - pos));
        if (!line.endsWith("\r\n"))
            line += "\r\n";
        lines.append(line);
        pos = end;
    }
    return lines;
}

void TapeOutput::releaseNote()
{
    if (c.state().options.sound != SoundMode::Silent && c.hooks.silenceNote)
        c.hooks.silenceNote();
}

void TapeOutput::mnuSalvar_Click()
{
    releaseNote();
    const app::MessageCatalogue &msg = c.messages();
    SaveDialogRequest request;
    // The default file and folder come from the settings, falling back to a fixed name and the
    // default folder.
    request.fileName = m.settings->get(Section, QStringLiteral("UltimoArq"), QStringLiteral("Tallymoor.txt"));
    request.initialFolder = m.settings->get(Section, QStringLiteral("UltimoPath"), m.defaultFolder);
    request.filter = (msg.language() == app::English ? QStringLiteral("Text Document")
                                                     : QStringLiteral("Documento Texto")) +
                     QStringLiteral(" (*.txt)|*.txt");
    request.title = u' ' + msg.GetMessageText(208);

    // No dialog, a cancelled dialog and an empty name all end without saving.
    const auto answer = m.saveDialog ? m.saveDialog(request) : std::nullopt;
    if (!answer || answer->fileName.isEmpty())
        return;
    if (!writeFile(answer->fileName, savedFileBytes(c.state().tape.text()))) {
        c.dialogs().message(msg.GetMessageText(30), app::MsgButtons::Ok, app::MsgIcon::Critical);
        return;
    }
    const QString &name = answer->fileName;
    const QString &title = answer->fileTitle;
    // The folder is the name minus the title when the name ends with it; otherwise it is the
    // file's absolute path plus '/'. E.g. /a/b/t.txt with title t.txt gives /a/b/.
    const QString folder = !title.isEmpty() && name.endsWith(title) && name.size() > title.size()
                               ? name.left(name.size() - title.size())
                               : QFileInfo(name).absolutePath() + u'/';
    // The settings change only after a successful write, so a failed save keeps the previous file
    // and folder.
    m.settings->save(Section, QStringLiteral("UltimoArq"), name);
    m.settings->save(Section, QStringLiteral("UltimoPath"), folder);
}

void TapeOutput::mnuImprimir_Click(int Index)
{
    releaseNote();
    const int size = printPointSize(Index);
    // One tape print at a time: a Print while one waits for its answer starts no other.
    if (size == 0 || m_printing)
        return;
    // The print queue lists the job under the tape's own name, that of its menu.
    const QString jobName = QStringLiteral("Tallymoor - ") + c.messages().GetMessageText(96).remove(u'&');
    // The job captures the printer factory, the name, the lines and the size by value and not
    // this, so it reads neither the tape nor the handler's members when it runs.
    auto job = [makePrinter = m.pagePrinter, jobName, lines = printLines(c.state().tape.text()), size] {
        const auto printer = makePrinter ? makePrinter(jobName) : nullptr;
        if (!printer)
            return platform::PrintStatus::NoPrinter;
        const int perPage = printer->linesPerPage(PrintFontFamily, size);
        if (perPage <= 0)
            return platform::PrintStatus::NoPrinter;
        return printer->printPages(paginate(printer->printedLines(lines, PrintFontFamily, size), perPage),
                                   PrintFontFamily, size);
    };
    // The guard is set before the job is handed over and cleared only in printAnswered, so the
    // answer releases it whether it comes at once or later.
    m_printing = true;
    if (m.printJob)
        m.printJob(std::move(job), [this](platform::PrintStatus status) { printAnswered(status); });
    else
        printAnswered(job());
}

void TapeOutput::printAnswered(platform::PrintStatus status)
{
    // Any status other than Ok, NoPrinter included, shows the failure message.
    m_printing = false;
    const app::MessageCatalogue &msg = c.messages();
    if (status == platform::PrintStatus::Ok)
        c.dialogs().message(msg.GetMessageText(16), app::MsgButtons::Ok, app::MsgIcon::Information);
    else
        c.dialogs().message(msg.GetMessageText(17), app::MsgButtons::Ok, app::MsgIcon::Critical);
}

void TapeOutput::mnuMatricial_Click(const QString &windowCaption)
{
    // Pending events run between lines; the command must not start again inside itself.
    if (m_sending)
        return;
    releaseNote();
    const app::MessageCatalogue &msg = c.messages();
    const QString answer =
        c.dialogs().input(msg.GetMessageText(176), u' ' + windowCaption,
                          m.settings->get(Section, QStringLiteral("Porta"), QStringLiteral("LPT1")));
    // An answer not in the port table fails before anything is saved or sent.
    const auto entry = matchPort(answer, m.ports);
    if (!entry) {
        c.dialogs().message(msg.GetMessageText(30), app::MsgButtons::Ok, app::MsgIcon::Critical);
        return;
    }
    m.settings->save(Section, QStringLiteral("Porta"), entry->name);

    const QList<QByteArray> lines = paperRollLines(c.state().tape.text(), c.locale());
    const auto port = m.portDevice ? m.portDevice() : nullptr;
    // The guard covers only sendToPort, where processEvents and the pause dialog can run this
    // handler again.
    m_sending = true;
    const Sent sent = port ? sendToPort(*port, *entry, lines) : Sent::Failed;
    m_sending = false;
    // A cancelled send shows no message.
    if (sent == Sent::All)
        c.dialogs().message(msg.GetMessageText(16), app::MsgButtons::Ok, app::MsgIcon::Information);
    else if (sent == Sent::Failed)
        c.dialogs().message(msg.GetMessageText(17), app::MsgButtons::Ok, app::MsgIcon::Critical);
}

// Stops at the first error: a printer that is off or elsewhere gets nothing more.
TapeOutput::Sent TapeOutput::sendToPort(platform::PortDevice &port, const PortEntry &entry,
                                        const QList<QByteArray> &lines)
{
    // Only COM ports pause, closing the port until the user confirms. The first pause comes after
    // LinesBetweenPauses + 1 lines, because n is tested before it counts the line; later pauses
    // come every LinesBetweenPauses lines.
    const bool serial = entry.name.startsWith(QLatin1String("COM"));
    const QString pause =
        QStringLiteral("Aguarde o término da impressão e então pressione OK para continuar...") +
        ParagraphBreak + QStringLiteral("Await the end of the print and then press OK to continue...");
    if (!port.open(entry.device))
        return Sent::Failed;
    int n = 0;
    for (const QByteArray &line : lines) {
        // A failed write closes the port before reporting, while a failed close at a pause reports
        // without reopening.
        if (!port.write(line)) {
            port.close();
            return Sent::Failed;
        }
        if (m.processEvents)
            m.processEvents();
        if (n >= LinesBetweenPauses && serial) {
            if (!port.close())
                return Sent::Failed;
            n = 0;
            const app::MsgResult r =
                c.dialogs().message(pause, app::MsgButtons::OkCancel, app::MsgIcon::Information);
            // Any answer but OK stops the send, with the port left closed.
            if (r != app::MsgResult::Ok)
                return Sent::Cancelled;
            if (!port.open(entry.device))
                return Sent::Failed;
        }
        ++n;
    }
    // Success also needs the final close to succeed.
    return port.close() ? Sent::All : Sent::Failed;
}

} // namespace calculator
