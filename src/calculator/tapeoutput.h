#pragma once
// The tape taken out of the program: saved to a text file, printed on the page printer in one
// of three sizes, or sent raw, line by line, to a paper-roll printer on a port.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace platform
{
struct Locale;
enum class PrintStatus;
class PagePrinter;
class PortDevice;
class SettingsStore;
} // namespace platform

namespace calculator
{

class Calculator;

// --- Save ---

// What the save dialog is asked; the window shows it through ShowFileDialog.
struct SaveDialogRequest {
    QString fileName; // the proposed full name
    QString initialFolder;
    QString filter; // "Text Document (*.txt)|*.txt"
    QString title;  // " Save in File"
    QString defaultExtension = QStringLiteral("*.txt");
    quint32 flags = 2050; // ask before overwriting; the folder must exist
};
struct SaveDialogAnswer {
    QString fileName;  // full name
    QString fileTitle; // the name without its folder
};
// Nothing when the user cancels.
using SaveDialog = std::function<std::optional<SaveDialogAnswer>(const SaveDialogRequest &)>;

// The saved file: the tape text and one more CR LF, in UTF-8.
QByteArray savedFileBytes(const QString &tape);

// --- Page printer ---

inline const QString PrintFontFamily = QStringLiteral("Courier New");
// Menu index 0, 1, 2 -> 8, 10, 12 points; 0 for any other index.
int printPointSize(int index);
// The printed lines: two empty lines, then the tape's lines; the final line break ends the last.
QStringList printLines(const QString &tape);
QList<QStringList> paginate(const QStringList &lines, int linesPerPage);

// --- Paper roll ---

// A port the user may name, and the device that stands for it on this system.
struct PortEntry {
    QString name;   // "LPT1", ...
    QString device; // "/dev/lp0", ...
};
using PortTable = QList<PortEntry>;
// LPT1, LPT2 -> /dev/lp0, /dev/lp1; COM1 to COM4 -> /dev/ttyS0 to /dev/ttyS3.
PortTable defaultPorts();
// The typed answer in upper case, matched exactly against the names; it is never a path.
std::optional<PortEntry> matchPort(const QString &answer, const PortTable &ports);

// The paper-roll text in Windows-1252, "×" as "*" and "÷" as "/": an empty line, the tape,
// two empty lines; each line with its CR LF. The printer has only the code page's characters:
// every blank goes out as a plain blank (a group symbol of a no-break or narrow space), and the
// locale's decimal and group symbols that the code page lacks (U+066B, U+066C) as "." and ",".
QList<QByteArray> paperRollLines(const QString &tape, const platform::Locale &loc);

// Serial ports pause for the user after every 25 lines (the first time after 26).
inline constexpr int LinesBetweenPauses = 25;

// The three commands of the tape menu.
class TapeOutput
{
public:
    struct Services {
        platform::SettingsStore *settings = nullptr;
        SaveDialog saveDialog;
        // The page printer for one print (the default printer may change between prints), its job
        // named `jobName` in the print queue. It is made where the print job runs: it may use
        // nothing of the window.
        std::function<std::unique_ptr<platform::PagePrinter>(const QString &jobName)> pagePrinter;
        // Runs a print job where waiting for the print system holds up no window, then its answer
        // back on the window's thread; none: both at once.
        std::function<void(std::function<platform::PrintStatus()> job,
                           std::function<void(platform::PrintStatus)> answer)>
            printJob;
        std::function<std::unique_ptr<platform::PortDevice>()> portDevice;
        // Lets pending window events run between paper-roll lines.
        std::function<void()> processEvents;
        PortTable ports = defaultPorts();
        // The save dialog's first folder when none is stored.
        QString defaultFolder;
    };

    TapeOutput(Calculator &calc, Services services) : c(calc), m(std::move(services)) {}

    void mnuSalvar_Click();
    void mnuImprimir_Click(int Index);
    // `windowCaption` is the main window's caption, the input box's title after a blank.
    void mnuMatricial_Click(const QString &windowCaption);

private:
    void releaseNote();
    enum class Sent { All, Cancelled, Failed };
    Sent sendToPort(platform::PortDevice &port, const PortEntry &entry, const QList<QByteArray> &lines);

    void printAnswered(platform::PrintStatus status);

    Calculator &c;
    Services m;
    bool m_sending = false;
    bool m_printing = false; // a print job waits for its answer
};

} // namespace calculator
