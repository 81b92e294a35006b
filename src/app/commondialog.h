#pragma once
// The open, save and colour dialogs behind two functions with plain arguments. The dialogs themselves
// are Qt's own widgets; the argument handling is split out so that it can be tested without them.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace app
{

// The file dialog flags the callers pass (the values the program has always used).
namespace ofn
{
inline constexpr quint32 ReadOnly = 0x1;
inline constexpr quint32 OverwritePrompt = 0x2;
inline constexpr quint32 HideReadOnly = 0x4;
inline constexpr quint32 EnableHook = 0x20;
inline constexpr quint32 EnableTemplate = 0x40;
inline constexpr quint32 AllowMultiSelect = 0x200;
inline constexpr quint32 PathMustExist = 0x800;
inline constexpr quint32 FileMustExist = 0x1000;
inline constexpr quint32 Explorer = 0x80000;
} // namespace ofn

// The colour dialog flags.
namespace cc
{
inline constexpr quint32 RgbInit = 0x1;
inline constexpr quint32 FullOpen = 0x2;
inline constexpr quint32 PreventFullOpen = 0x4;
inline constexpr quint32 EnableHook = 0x10;
inline constexpr quint32 EnableTemplate = 0x20;
inline constexpr quint32 SolidColor = 0x80;
inline constexpr quint32 AnyColor = 0x100;
} // namespace cc

// TrimAtNul: the text up to, not including, its first NUL (the whole text when it has none).
QString TrimAtNul(const QString &text);

struct DialogFilter {
    QString description;
    QString patterns; // as given: "*.ICO;*.CUR"
    friend bool operator==(const DialogFilter &, const DialogFilter &) = default;
};

// The filter text as description/pattern pairs: every "|" and every ":" separates items, an empty
// item ends the list (as the double NUL did), and a description without its pattern is dropped.
QList<DialogFilter> splitDialogFilter(const QString &filter);
// A pair as a Qt name filter "Description (*.a *.b)". A description that already ends with the
// same patterns in parentheses is not given them twice.
QString qtNameFilter(const DialogFilter &filter);

// Everything the file dialog is opened with.
struct FileDialogSetup {
    bool open = true;
    bool multiSelect = false;      // the final flags hold AllowMultiSelect
    bool fileMustExist = false;    // FileMustExist (open dialog)
    bool confirmOverwrite = false; // OverwritePrompt (save dialog)
    QStringList nameFilters;
    int selectedFilter = -1; // index into nameFilters, -1 for none
    QString directory;
    QString fileName; // the initial name (TrimAtNul of FileName)
    QString title;
    QString defaultSuffix; // DefExt without "*" and "." in front
};

// The flags the dialog gets: the four options added to the caller's flags, hook and template removed.
quint32 fileDialogFlags(bool FileMustExist, bool MultiSelect, bool ReadOnly, bool HideReadOnly,
                        quint32 Flags);
FileDialogSetup fileDialogSetup(const QString &FileName, bool FileMustExist, bool MultiSelect, bool ReadOnly,
                                bool HideReadOnly, const QString &Filter, int FilterIndex,
                                const QString &InitDir, const QString &Title, const QString &DefExt,
                                quint32 Flags, bool OpenDialog);
// FileName and FileTitle from the chosen files. With multiSelect: FileTitle empty, FileName the full
// path of a single file, or the folder followed by each name, all separated by NUL characters.
// Otherwise the full path and the name without its folder.
void fileDialogResult(const QStringList &chosen, bool multiSelect, QString &FileName, QString &FileTitle);

// Shows the dialog; the chosen files (absolute paths), or nothing when cancelled.
using FileDialogRunner = std::function<std::optional<QStringList>(const FileDialogSetup &, QWidget *owner)>;
FileDialogRunner qtFileDialogRunner();

// ShowFileDialog: true when the user confirmed a file; otherwise false with FileName and FileTitle
// emptied. Owner may be null. Paths are the system's, with "/".
bool ShowFileDialog(QString &FileName, QString &FileTitle, bool FileMustExist, bool MultiSelect,
                    bool ReadOnly, bool HideReadOnly, const QString &Filter, int FilterIndex,
                    const QString &InitDir, const QString &Title, const QString &DefExt, QWidget *Owner,
                    quint32 Flags, bool OpenDialog, const FileDialogRunner &run = qtFileDialogRunner());

// The colour dialog's sixteen custom colours (&H00BBGGRR): filled from the system colours 0 to 15
// on first use, then kept as the dialogs leave them, for this run only. Never saved.
struct CustomColorTable {
    std::array<qint32, 16> colors{};
    bool ready = false;
};
// The table every colour dialog of the program shares.
CustomColorTable &programCustomColors();
// The system colour of an index 0 to 15 (scroll bar, desktop, captions, menu, window, ...) from the
// application palette, as &H00BBGGRR.
qint32 systemColor(int index);

struct ColorDialogSetup {
    qint32 color = 0;  // the start colour, &H00BBGGRR
    quint32 flags = 0; // RgbInit, AnyColor or SolidColor, FullOpen, PreventFullOpen, caller's flags
    std::array<qint32, 16> customColors{}; // in: shown; out: as the dialog left them
};
// Shows the dialog; the chosen colour, or nothing when cancelled. Writes back the custom colours.
using ColorDialogRunner = std::function<std::optional<qint32>(ColorDialogSetup &, QWidget *owner)>;
ColorDialogRunner qtColorDialogRunner();

quint32 colorDialogFlags(bool AnyColor, bool FullOpen, bool DisableFullOpen, quint32 Flags);

// ShowColorDialog: true with Color the chosen colour, or false with Color = -1.
bool ShowColorDialog(qint32 &Color, bool AnyColor, bool FullOpen, bool DisableFullOpen, QWidget *Owner,
                     quint32 Flags, CustomColorTable &custom = programCustomColors(),
                     const ColorDialogRunner &run = qtColorDialogRunner());

} // namespace app
