// Key preview, key notes, and the window's activation and deactivation.
#include "mainwindow/frmcalcula.h"

#include "app/activation.h"
#include "app/composedtyping.h"
#include "mainwindow/keynotes.h"
#include "platform/numbers.h"
#include "platform/virtualkeys.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <QTime>
#include <QWindow>
#include <utility>

namespace mainwindow
{

namespace
{
bool isScrollKey(int code)
{
    return code >= 33 && code <= 40;
}
} // namespace

// Clicks as the window's controls report them: Click on the release of the left button, DblClick
// on the second press, and no second Click for the release that ends a double-click.
frmCalcula::MouseAction frmCalcula::clickOf(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::MouseButtonDblClick && e->type() != QEvent::MouseButtonRelease)
        return MouseAction::None;
    const auto *mouse = static_cast<QMouseEvent *>(e);
    switch (e->type()) {
    case QEvent::MouseButtonDblClick:
        if (mouse->button() != Qt::LeftButton)
            return MouseAction::None;
        m_doubleClicked = watched;
        return MouseAction::DblClick;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton)
            return MouseAction::None;
        if (std::exchange(m_doubleClicked, nullptr) == watched)
            return MouseAction::None;
        return MouseAction::Click;
    default:
        return MouseAction::None;
    }
}

bool frmCalcula::eventFilter(QObject *watched, QEvent *e)
{
    // A key or a click can change what the monitor's next tick sees (the tape's selection, its
    // editing); the timer sleeps otherwise.
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        wakeTimer1();
        break;
    default:
        break;
    }
    if (watched == fraTeclado) {
        const MouseAction action = clickOf(watched, e);
        if (action == MouseAction::Click)
            fraTeclado_Click();
        else if (action == MouseAction::DblClick)
            fraTeclado_DblClick();
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != lblVisor[i])
            continue;
        const MouseAction action = clickOf(watched, e);
        if (action == MouseAction::Click)
            lblVisor_Click(i);
        else if (action == MouseAction::DblClick)
            lblVisor_DblClick(i);
        return false;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease && e->type() != QEvent::InputMethod)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this || !m_calc || m_unloading)
        return false;
    // A composed letter comes back through here as the key presses it stands for.
    if (e->type() == QEvent::InputMethod)
        return app::typeComposedText(*widget, *static_cast<QInputMethodEvent *>(e));
    // The menu bar's own keys: an open menu hands it the arrows that move to the next menu, and
    // after Alt or F10 it has the focus itself.
    if (widget == menuBar() || menuBar()->isAncestorOf(widget))
        return false;
    auto *key = static_cast<QKeyEvent *>(e);
    if (e->type() == QEvent::KeyPress && key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
        selectMenuBar();
        return true;
    }
    return handleKeyEvent(key, e->type() == QEvent::KeyPress);
}

// F10 does what a tap of Alt does: the menu bar's own Alt handling selects its first menu.
// Where the style has no Alt navigation, the first menu opens instead.
void frmCalcula::selectMenuBar()
{
    QMenuBar *bar = menuBar();
    // The event's own key counts among its modifiers: this reads as Alt held.
    QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(this, &altDown);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(bar, &altUp);
    if (bar->activeAction())
        return;
    for (QAction *a : bar->actions()) {
        if (a->isVisible() && a->isEnabled() && a->menu()) {
            bar->setActiveAction(a);
            return;
        }
    }
}

// The window sees every key before the focused control: key-down, then the character through
// the key engine to the entry; key-up without the releases of auto-repeat.
bool frmCalcula::handleKeyEvent(QKeyEvent *e, bool press)
{
    const int code = virtualKeyCode(e->key(), e->modifiers().testFlag(Qt::KeypadModifier));
    if (!press) {
        if (!e->isAutoRepeat())
            Form_KeyUp(code);
        return true;
    }
    Form_KeyDown(code);
    if (m_unloading)
        return true;
    // Ctrl combinations and Alt chords are the menus' shortcuts, not characters.
    if (!platform::isShortcutChord(e->modifiers())) {
        for (const QChar ch : e->text()) {
            const int c = ch == u'\n' ? 13 : ch.unicode();
            if (c == 8 || c == 13 || (c >= 32 && c != 127))
                m_calc->typeKey(c);
            if (m_unloading)
                return true;
        }
    }
    // Scrolling keys go on to the tape when it has the focus.
    const bool toTape = isScrollKey(code) && QApplication::focusWidget() == txtFita;
    // The entry's own key-down: End, Home and the arrows hand the focus to the tape, so that
    // the following keys move through it.
    if (code >= 35 && code <= 40 && QApplication::focusWidget() == txtEntrada)
        txtFita->setFocus(Qt::OtherFocusReason);
    return !toTape;
}

void frmCalcula::Form_KeyDown(int KeyCode)
{
    if (!isNormalState())
        return;
    calculator::WindowVars &v = m_calc->state().vars;
    switch (KeyCode) {
    case 27:
        m_calc->Form_KeyDown(KeyCode); // unloads the window
        return;
    case 46:
    case 144:
        m_calc->Form_KeyDown(KeyCode);
        break;
    case 18: // Alt alone selects the menu bar; a focus change would end that
    case 37:
    case 38:
    case 39:
    case 40:
        break;
    default:
        if (!isScrollKey(KeyCode))
            focusEntry();
        break;
    }
    if (mnuBeep->isChecked()) {
        v.NoteIndex = BeepNoteIndex;
    } else {
        if (!mnuSom->isChecked() || KeyCode == v.LastKeyCode)
            return;
        const auto note = noteIndexOf(KeyCode);
        if (!note)
            return;
        v.NoteIndex = *note;
    }
    playNote(v.NoteIndex, NoteOnVelocity);
    v.LastKeyCode = KeyCode;
}

void frmCalcula::Form_KeyUp(int KeyCode)
{
    if (!isNormalState())
        return;
    s.ensureNumLockOn(mnuNumLock->isChecked());
    m_calc->Form_KeyUp(KeyCode);
    calculator::WindowVars &v = m_calc->state().vars;
    if (mnuBeep->isChecked()) {
        v.NoteIndex = BeepNoteIndex;
    } else {
        if (!mnuSom->isChecked())
            return;
        playNote(v.NoteIndex, 0); // the note of the key that sounded last
        const auto note = noteIndexOf(KeyCode);
        if (!note)
            return;
        v.NoteIndex = *note;
    }
    playNote(v.NoteIndex, 0);
    v.LastKeyCode = 0;
}

void frmCalcula::playNote(int noteIndex, int velocity)
{
    s.midi.shortMessage(noteMessage(noteIndex, velocity));
}

void frmCalcula::silenceNote()
{
    if (m_calc && !mnuSemSom->isChecked())
        playNote(m_calc->state().vars.NoteIndex, 0);
}

void frmCalcula::Form_Activate()
{
    // The tray window is never shown here, so there is nothing to hide. The hot key need not
    // be pressed either: its X11 grab raises this window directly.
    const int now = s.now().time().msecsSinceStartOfDay() / 1000;
    if (now == m_lastActivateTime)
        return;
    m_lastActivateTime = now;
    focusEntry();
    m_calc->SelectEntry();
    s.ensureNumLockOn(mnuNumLock->isChecked());
    // Amounts copied in the program the user comes from are what the monitor is there to enter;
    // any other text copied there (an order number, a date, an address) is the user's for
    // elsewhere and is noted as known. So is any text that is no number when the user comes from
    // a window of the program, or that was left from before the window was shown.
    m_calc->noteClipText(m_activation->cameFrom() == app::ActivatedFrom::OtherApplication
                             ? calculator::Calculator::ClipNote::NotAmounts
                             : calculator::Calculator::ClipNote::NotNumbers);
    m_timer1Enabled = true;
    Timer1.start();
}

void frmCalcula::Form_Deactivate()
{
    // The tray window's menu and boxes leave the monitor running.
    const QWidget *active = QApplication::activeWindow();
    if (!active || active == this || !(s.tray.isTrayWindow(active) || app::isTrayBox(active))) {
        m_timer1Enabled = false;
        Timer1.stop();
    }
    silenceNote();
}

} // namespace mainwindow
