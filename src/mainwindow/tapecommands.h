#pragma once
// The tape commands of frmCalcula (find, group, notes, re-entry, save, print, paper roll) and the
// clipboard monitor, wired to the window's menus, keys and tape widget.
#include "app/commondialog.h"
#include "calculator/clipboardmonitor.h"
#include "calculator/tapeedit.h"
#include "calculator/tapefind.h"
#include "calculator/tapeoutput.h"
#include "platform/clipboard.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QFocusEvent;
class QKeyEvent;

namespace platform
{
class PortDevice;
class PrintJobs;
} // namespace platform

namespace mainwindow
{

class frmCalcula;

class TapeCommands final : public QObject,
                           public calculator::MonitorWindow,
                           public calculator::TapeFindView,
                           public calculator::TapeEditView
{
public:
    explicit TapeCommands(frmCalcula &window);
    ~TapeCommands() override;

    // Stand-ins for the save dialog and the port device; tests replace them.
    app::FileDialogRunner fileDialog = app::qtFileDialogRunner();
    std::function<std::unique_ptr<platform::PortDevice>()> portDevice;

    calculator::TapeEditor &editor() { return m_editor; }
    // Menu items that the window did not have when the commands were wired.
    const QStringList &missingActions() const { return m_missing; }
    // Timer1's tick: the monitor in the first copy of the program.
    void onTick();
    bool monitorIdle() const { return m_monitor.idle(); }

    // MonitorWindow
    bool isMinimised() const override;
    QString caption() const override;
    void setCaption(const QString &caption) override;
    // MonitorWindow and TapeEditView
    void focusEntry() override;
    // TapeFindView
    void focusTape() override;
    // TapeEditView
    void focusTapeAtEnd() override;
    void tapeCaretToEnd() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wireActions();
    QAction *action(const char *name);
    bool tapeKey(QKeyEvent *event);
    void tapeDoubleClick(const QPoint &pos);
    bool tapeLostFocusTo(QObject *watched, const QFocusEvent *event);
    // The tape position of a position in the tape widget.
    qsizetype tapePosition(int viewPosition) const;
    // Writes the widget's selection to the tape model when it has moved.
    void syncSelection();
    void insertAtSelection(const QString &text);
    void deleteSelectionOr(int direction);
    void insertFiltered(const QString &text);
    void pasteIntoTape(platform::Clipboard::Source source);
    void showEditing(bool editing);

    frmCalcula &w;
    calculator::ClipboardMonitor m_monitor;
    calculator::TapeFind m_find;
    calculator::TapeEditor m_editor;
    // The window's own print thread, when the program gave it none.
    std::unique_ptr<platform::PrintJobs> m_ownPrintJobs;
    std::unique_ptr<calculator::TapeOutput> m_output;
    QStringList m_missing;
    bool m_selectionDirty = true;
    bool m_syncing = false;
    // The tape is the window's focused control: it keeps that while a menu, one of the program's
    // boxes or another application has the keyboard, and loses it when another control of the
    // window gets the focus, also one given it while the window was not active.
    bool m_tapeFocused = false;
};

} // namespace mainwindow
