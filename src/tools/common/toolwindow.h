#pragma once
// The common behaviour of the tool windows: topmost, a key preview that sees every typed
// character before the focused control (Esc unloads, Enter moves on as Tab), key-up with
// EnsureNumLockOn, unloading once with the closing work first, and, where the window wants it,
// closing when another window of the program becomes active and the focus back to the
// calculator on closing.
#include "app/activation.h"
#include "mainwindow/toolwindows.h"
#include "tools/common/toolcontext.h"

#include <QWidget>

namespace tools
{

struct ToolBehaviour {
    bool closesOnDeactivation = false; // frmJuro, frmData
    // The activation back to the calculator on closing: frmJuro, frmData and the document windows
    // ask for it themselves; for frmRegra and frmConverte it is what the desktop does when the
    // modal window that the calculator opened closes, which without a window manager nothing else
    // would do (the keyboard focus would be nowhere).
    bool focusesCalculatorOnClose = false;
    bool ensuresNumLockOnKeyUp = false; // frmJuro, frmData
};

class ToolWindow : public QWidget
{
    Q_OBJECT
public:
    ToolWindow(ToolContext context, ToolBehaviour behaviour, QWidget *parent = nullptr);
    ~ToolWindow() override;

    // The window's own loading, once, before it is first shown.
    virtual void Form_Load() {}
    // A document window's values from the calculator, after its load and before it shows.
    virtual void receive(const mainwindow::DocumentHandOver &) {}
    // Unloads once: Form_QueryUnload, the window hides, Form_Unload, the focus back to the
    // calculator (when the behaviour says so), then `unloaded` and the object goes (deleted later).
    void unloadWindow();
    bool isUnloading() const { return m_unloading; }
    const ToolContext &context() const { return m_context; }

Q_SIGNALS:
    void unloaded();

protected:
    // The window's activation and deactivation; its own boxes and the windows it opened coming
    // and going are neither.
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // The closing work, while the window is still shown.
    virtual void Form_QueryUnload() {}
    virtual void Form_Unload() {}
    // The key preview: every typed character (8 Backspace, 13 Enter, 27 Esc and printable
    // characters; Ctrl combinations and Alt chords are not characters, and an Alt chord's character
    // reaches no control). Set `keyAscii` to 0 to drop the key, or to another character to type
    // that one instead. By default Esc unloads the window and Enter sends a Tab, the Enter itself
    // going on to the control.
    virtual void Form_KeyPress(int &keyAscii);
    // The focused control's own key filter, after the window's, with the character it mapped.
    virtual void controlKeyPress(QWidget *control, int &keyAscii);
    // Key codes as platform::virtualKeyCode gives them; auto-repeated releases are not seen.
    virtual void Form_KeyDown(int keyCode);
    virtual void Form_KeyUp(int keyCode);

    // The keystroke Tab: the focus moves to the next control in tab order.
    void sendTab();
    // True while a handler of the window runs that the window must outlive (printing): an unload
    // asked meanwhile waits, and the handler calls unloadWindow() itself when it ends.
    virtual bool unloadMustWait() const { return false; }
    bool unloadPending() const { return m_unloadPending; }

    bool event(QEvent *event) override;
    // The key preview and the windows' other handlers of their controls' events run from a filter
    // on the window's own widgets, from its first showing until its unloading. A window's
    // destructor ends it first when the handlers use what the window itself holds.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void stopKeyPreview();
    void closeEvent(QCloseEvent *event) override;

private:
    void startKeyPreview();
    bool keyPreview(QWidget *receiver, QKeyEvent *event);

    ToolContext m_context;
    ToolBehaviour m_behaviour;
    app::WindowActivation *m_activation = nullptr;
    bool m_unloading = false;
    bool m_unloadPending = false;
    bool m_previewing = false;
    bool m_forwarding = false; // a mapped character on its way to the control
};

} // namespace tools
