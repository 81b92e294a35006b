/*
 * Turns file and colour dialog requests with plain arguments into setup structs, runs them through
 * a replaceable runner (by default Qt's own widget dialogs), and writes the answer back into the
 * caller's reference arguments. The file path runs through ShowFileDialog, then fileDialogSetup
 * (flags, split filter text, Qt name filters, trimmed start name), then the runner, then
 * fileDialogResult. ShowColorDialog seeds the shared custom colour table from systemColor on first
 * use, then hands a copy to the runner and takes back whatever the dialog left. Colours cross the
 * boundary as &H00BBGGRR integers. QtSettingsDetour redirects Qt's user-scope settings while the
 * colour dialog is destroyed.
 */
#include "app/commondialog.h"
#include "app/widgetdialogs.h"
#include "platform/olecolor.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPalette>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace app
{

QString TrimAtNul(const QString &text)
{
    // indexOf gives -1 when there is no NUL, so the whole text comes back; "a.txt" + NUL + "b"
    // gives "a.txt".
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

namespace
{
QStringList patternList(const QString &patterns)
{
    // Both ";" and blanks separate patterns and empty pieces are skipped: "*.ICO;*.CUR" gives
    // ["*.ICO", "*.CUR"].
    return QString(patterns)
        .replace(QLatin1Char(';'), QLatin1Char(' '))
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

QList<DialogFilter> splitDialogFilter(const QString &filter)
{
    QList<DialogFilter> out;
    QStringList items;
    QString current;
    for (const QChar c : filter) {
        if (c == QLatin1Char('|') || c == QLatin1Char(':')) {
            items << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The text after the last separator is always an item, even when empty, so a trailing "|" ends
    // the list.
    items << current;
    // Items are taken in pairs, and an odd trailing description is dropped. "Icons|*.ico|All|*.*|"
    // gives two pairs; "A|*.a||B|*.b" stops at the empty third item and gives one.
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        if (items[i].isEmpty() || items[i + 1].isEmpty())
            break;
        out.append({items[i], items[i + 1]});
    }
    return out;
}

QString qtNameFilter(const DialogFilter &filter)
{
    const QStringList patterns = patternList(filter.patterns);
    QString description = filter.description.trimmed();
    // With patterns "*.ico;*.cur", "Icons (*.ICO;*.CUR)" matches case-insensitively and in the
    // same order, so the result is "Icons (*.ico *.cur)". A mismatch keeps the description whole
    // and appends the patterns after it.
    if (description.endsWith(QLatin1Char(')'))) {
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0) {
            // The shown patterns skip the "(" and the final ")".
            const QString shown = description.mid(open + 1, description.size() - open - 2);
            const QStringList shownPatterns = patternList(shown);
            const auto lower = [](QStringList l) {
                for (QString &s : l)
                    s = s.toLower();
                return l;
            };
            if (lower(shownPatterns) == lower(patterns))
                description = description.left(open).trimmed();
        }
    }
    return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

quint32 fileDialogFlags(bool FileMustExist, bool MultiSelect, bool ReadOnly, bool HideReadOnly, quint32 Flags)
{
    // Hook and template bits are cleared even when the caller sets them. The four options only add
    // bits: Flags 0x22 with MultiSelect gives 0x202.
    quint32 flags = Flags & ~(ofn::EnableHook | ofn::EnableTemplate);
    if (FileMustExist)
        flags |= ofn::FileMustExist;
    if (MultiSelect)
        flags |= ofn::AllowMultiSelect;
    if (ReadOnly)
        flags |= ofn::ReadOnly;
    if (HideReadOnly)
        flags |= ofn::HideReadOnly;
    return flags;
}

FileDialogSetup fileDialogSetup(const QString &FileName, bool FileMustExist, bool MultiSelect, bool ReadOnly,
                                bool HideReadOnly, const QString &Filter, int FilterIndex,
                                const QString &InitDir, const QString &Title, const QString &DefExt,
                                quint32 Flags, bool OpenDialog)
{
    const quint32 flags = fileDialogFlags(FileMustExist, MultiSelect, ReadOnly, HideReadOnly, Flags);
    FileDialogSetup setup;
    setup.open = OpenDialog;
    // These are read from the final flags, so a caller's Flags bit turns multi-select or
    // must-exist on even when the matching bool is false.
    setup.multiSelect = flags & ofn::AllowMultiSelect;
    setup.fileMustExist = flags & ofn::FileMustExist;
    setup.confirmOverwrite = flags & ofn::OverwritePrompt;
    for (const DialogFilter &f : splitDialogFilter(Filter))
        setup.nameFilters << qtNameFilter(f);
    // FilterIndex counts from 1. With two filters, an index of 3 falls back to the first filter;
    // with no filters, selectedFilter stays -1.
    if (FilterIndex >= 1 && FilterIndex <= setup.nameFilters.size())
        setup.selectedFilter = FilterIndex - 1;
    else if (!setup.nameFilters.isEmpty())
        setup.selectedFilter = 0;
    setup.directory = InitDir;
    setup.fileName = TrimAtNul(FileName);
    setup.title = Title;
    // Callers pass "txt" as well as "*.txt"; a suffix is what follows the dot.
    QString suffix = DefExt.trimmed();
    // "*.txt" and ".txt" both become "txt". "*.*" is stripped to "*", which is then cleared
    // because it holds a wildcard.
    while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    if (suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')))
        suffix.clear();
    setup.defaultSuffix = suffix;
    return setup;
}

void fileDialogResult(const QStringList &chosen, bool multiSelect, QString &FileName, QString &FileTitle)
{
    // Both outputs are cleared first, so an empty choice leaves them empty.
    FileName.clear();
    FileTitle.clear();
    if (chosen.isEmpty())
        return;
    if (!multiSelect) {
        FileName = chosen.first();
        FileTitle = QFileInfo(chosen.first()).fileName();
        return;
    }
    // A multi-select dialog that returns one file gives its full path, with no folder-and-names
    // list.
    if (chosen.size() == 1) {
        FileName = chosen.first();
        return;
    }
    // The folder comes from the first file. "/d/a.txt" and "/d/b.txt" give "/d", NUL, "a.txt",
    // NUL, "b.txt".
    const QString folder = QFileInfo(chosen.first()).absolutePath();
    const QDir dir(folder);
    FileName = folder;
    for (const QString &file : chosen)
        FileName += QChar(0) + dir.relativeFilePath(file);
}

FileDialogRunner qtFileDialogRunner()
{
    return [](const FileDialogSetup &setup, QWidget *owner) -> std::optional<QStringList> {
        QFileDialog dialog(owner);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (!setup.title.isEmpty())
            dialog.setWindowTitle(setup.title);
        dialog.setAcceptMode(setup.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // A save dialog always allows any name; multi-select and must-exist apply only to open
        // dialogs.
        if (setup.open && setup.multiSelect)
            dialog.setFileMode(QFileDialog::ExistingFiles);
        else if (setup.open && setup.fileMustExist)
            dialog.setFileMode(QFileDialog::ExistingFile);
        else
            dialog.setFileMode(QFileDialog::AnyFile);
        // The option is negated: overwrite confirmation is on only when OverwritePrompt was in the
        // flags.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !setup.confirmOverwrite);
        if (!setup.nameFilters.isEmpty()) {
            dialog.setNameFilters(setup.nameFilters);
            // fileDialogSetup sets selectedFilter only within the range of nameFilters, so this
            // at() stays in bounds.
            if (setup.selectedFilter >= 0)
                dialog.selectNameFilter(setup.nameFilters.at(setup.selectedFilter));
        }
        if (!setup.directory.isEmpty())
            dialog.setDirectory(setup.directory);
        if (!setup.fileName.isEmpty())
            dialog.selectFile(setup.fileName);
        dialog.setDefaultSuffix(setup.defaultSuffix);
        showInFront(dialog, owner);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedFiles();
    };
}

bool ShowFileDialog(QString &FileName, QString &FileTitle, bool FileMustExist, bool MultiSelect,
                    bool ReadOnly, bool HideReadOnly, const QString &Filter, int FilterIndex,
                    const QString &InitDir, const QString &Title, const QString &DefExt, QWidget *Owner,
                    quint32 Flags, bool OpenDialog, const FileDialogRunner &run)
{
    const FileDialogSetup setup =
        fileDialogSetup(FileName, FileMustExist, MultiSelect, ReadOnly, HideReadOnly, Filter, FilterIndex,
                        InitDir, Title, DefExt, Flags, OpenDialog);
    // With no runner the call is treated as cancelled.
    const std::optional<QStringList> chosen = run ? run(setup, Owner) : std::nullopt;
    if (!chosen || chosen->isEmpty()) {
        FileName.clear();
        FileTitle.clear();
        return false;
    }
    fileDialogResult(*chosen, setup.multiSelect, FileName, FileTitle);
    return true;
}

namespace
{
// Converts QColor's RGB value into the &H00BBGGRR integer the callers use; fromColorRef below
// converts back.
qint32 colorRef(const QColor &c)
{
    return qint32(platform::bgrFromRgb(c.rgb()));
}

QColor fromColorRef(qint32 ref)
{
    return QColor::fromRgb(platform::rgbFromBgr(quint32(ref)));
}

// Qt keeps the colour dialog's custom colours in QSettings(UserScope, "QtProject") under
// "Qt/customColors/<n>" and writes them whenever a colour dialog is destroyed after they changed.
// The program keeps its custom colours for the run only and must not leave them in the user's
// configuration, so that write goes to a scratch folder while the dialog is destroyed.
class QtSettingsDetour
{
public:
    // When the scratch folder cannot be created, the settings paths are left unchanged.
    QtSettingsDetour()
    {
        if (!m_scratch.isValid())
            return;
        for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(f, QSettings::UserScope, m_scratch.path());
    }
    // Sets both formats' user scope to the generic configuration location, whatever the paths were
    // before construction.
    ~QtSettingsDetour()
    {
        const QString userPath = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(f, QSettings::UserScope, userPath);
    }
    QtSettingsDetour(const QtSettingsDetour &) = delete;
    QtSettingsDetour &operator=(const QtSettingsDetour &) = delete;

private:
    // QTemporaryDir removes the folder when it is destroyed, which happens after the destructor
    // body has reset the paths.
    QTemporaryDir m_scratch;
};
} // namespace

CustomColorTable &programCustomColors()
{
    // A function-local static, created on the first call and shared by every colour dialog for the
    // rest of the run.
    static CustomColorTable table;
    return table;
}

qint32 systemColor(int index)
{
    // The classic system colour indexes 0-15 and the palette roles that play their parts here.
    static const QPalette::ColorRole roles[16] = {
        QPalette::Button,          // scroll bar
        QPalette::Dark,            // desktop
        QPalette::Highlight,       // active caption
        QPalette::Mid,             // inactive caption
        QPalette::Window,          // menu
        QPalette::Base,            // window
        QPalette::Shadow,          // window frame
        QPalette::WindowText,      // menu text
        QPalette::Text,            // window text
        QPalette::HighlightedText, // caption text
        QPalette::Button,          // active border
        QPalette::Button,          // inactive border
        QPalette::Dark,            // application workspace
        QPalette::Highlight,       // highlight
        QPalette::HighlightedText, // highlighted text
        QPalette::Button,          // button face
    };
    // An index outside 0 to 15 gives 0.
    if (index < 0 || index > 15)
        return 0;
    return colorRef(QApplication::palette().color(QPalette::Active, roles[index]));
}

quint32 colorDialogFlags(bool AnyColor, bool FullOpen, bool DisableFullOpen, quint32 Flags)
{
    // RgbInit is always set, with one of AnyColor or SolidColor. AnyColor false with FullOpen and
    // Flags 0x10 gives 0x83, because the hook bit is removed.
    quint32 flags = cc::RgbInit | (AnyColor ? cc::AnyColor : cc::SolidColor);
    if (FullOpen)
        flags |= cc::FullOpen;
    if (DisableFullOpen)
        flags |= cc::PreventFullOpen;
    return flags | (Flags & ~(cc::EnableHook | cc::EnableTemplate));
}

ColorDialogRunner qtColorDialogRunner()
{
    return [](ColorDialogSetup &setup, QWidget *owner) -> std::optional<qint32> {
        // Qt keeps custom colours in a process-wide table, so the program's sixteen are loaded
        // into it before each dialog is shown.
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, fromColorRef(setup.customColors[i]));
        auto dialog = std::make_unique<QColorDialog>(owner);
        dialog->setOption(QColorDialog::DontUseNativeDialog);
        dialog->setCurrentColor(fromColorRef(setup.color));
        showInFront(*dialog, owner);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        // The selected colour is read before the dialog is destroyed below.
        const QColor chosen = dialog->selectedColor();
        // The custom colours are copied back whether or not the dialog was accepted.
        for (int i = 0; i < 16; ++i)
            setup.customColors[i] = colorRef(QColorDialog::customColor(i));
        {
            // The dialog must be destroyed inside this block, while the detour is alive, so that
            // Qt's settings write lands in the scratch folder before the paths are restored.
            const QtSettingsDetour detour;
            dialog.reset();
        }
        if (!accepted || !chosen.isValid())
            return std::nullopt;
        return colorRef(chosen);
    };
}

bool ShowColorDialog(qint32 &Color, bool AnyColor, bool FullOpen, bool DisableFullOpen, QWidget *Owner,
                     quint32 Flags, CustomColorTable &custom, const ColorDialogRunner &run)
{
    // Seeded once from system colours 0 to 15; later calls keep whatever the dialogs left.
    if (!custom.ready) {
        for (int i = 0; i < 16; ++i)
            custom.colors[i] = systemColor(i);
        custom.ready = true;
    }
    ColorDialogSetup setup;
    setup.color = Color;
    setup.flags = colorDialogFlags(AnyColor, FullOpen, DisableFullOpen, Flags);
    setup.customColors = custom.colors;
    const std::optional<qint32> chosen = run ? run(setup, Owner) : std::nullopt;
    // The table takes the dialog's custom colours even when no colour was chosen.
    custom.colors = setup.customColors;
    // A cancelled dialog, or no runner, gives -1.
    Color = chosen ? *chosen : -1;
    return chosen.has_value();
}

} // namespace app
