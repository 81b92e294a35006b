#pragma once
// The program-wide values the start-up fills once and every window reads.
#include <QString>
#include <QtGlobal>

namespace app
{

struct Globals {
    qint16 UserLangId = 0x0409; // the user's language id, Windows-style
    quint8 WinPlatform = 2;     // always the NT family here
    quint8 UiLanguage = 2;      // 1 Portuguese, 2 English, 3 Spanish; the language menus change it
    QString AppFolder;          // the program's own, read-only folder, with one trailing "/"
    QString ParagraphBreak;     // CR LF CR LF
    // The per-user data folder ($XDG_DATA_HOME/tallymoor/) with a trailing "/": the tape files,
    // the tape backup and the payee list live here, since the program's folder is read-only.
    QString WindowsFolder;
    QString DecimalSeparator; // the user locale's decimal symbol (the main window may repair it)
    QString ShortDateFormat;  // "dd/mm/yyyy" or "mm/dd/yyyy"
    // The program ends because of a termination signal: windows close without asking anything.
    bool ExitForcedBySignal = false;
};

} // namespace app
