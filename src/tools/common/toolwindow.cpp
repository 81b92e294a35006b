#include "tools/common/toolwindow.h"

#include "app/activation.h"
#include "app/composedtyping.h"
#include "app/windowfilter.h"
#include "platform/virtualkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>

namespace tools
{

ToolWindow::ToolWindow(ToolContext context, ToolBehaviour behaviour, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(std::move(context)), m_behaviour(behaviour)
{
    // Topmost at every activation: the hint keeps it above the windows that are not.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_activation = new app::WindowActivation(
        *this, [this] { Form_Activate(); },
        [this] {
            if (m_unloading)
                return;
            Form_Deactivate();
            // Closed from the event loop, not from inside the change of the active window.
            if (m_behaviour.closesOnDeactivation && app::lostToAnotherProgramWindow(this))
                QMetaObject::invokeMethod(this, &ToolWindow::unloadWindow, Qt::QueuedConnection);
        });
}

ToolWindow::~ToolWindow()
{
    // Nothing of the window answers an activation change while the widget below it goes.
    delete m_activation;
    stopKeyPreview();
}

void ToolWindow::startKeyPreview()
{
    if (m_previewing || m_unloading)
        return;
    m_previewing = true;
    app::installWindowFilter(*this, *this);
}

void ToolWindow::stopKeyPreview()
{
    if (!m_previewing)
        return;
    m_previewing = false;
    app::removeWindowFilter(*this, *this);
}

void ToolWindow::unloadWindow()
{
    if (m_unloading)
        return;
    if (unloadMustWait()) {
        m_unloadPending = true;
        return;
    }
    m_unloading = true;
    stopKeyPreview();
    Form_QueryUnload();
    hide();
    Form_Unload();
    if (m_behaviour.focusesCalculatorOnClose)
        m_context.main.setFocus();
    Q_EMIT unloaded();
    deleteLater();
}

void ToolWindow::Form_KeyPress(int &keyAscii)
{
    if (keyAscii == 27) {
        keyAscii = 0;
        unloadWindow();
    } else if (keyAscii == 13) {
        sendTab();
    }
}

void ToolWindow::controlKeyPress(QWidget *, int &) {}

void ToolWindow::Form_KeyDown(int) {}

void ToolWindow::Form_KeyUp(int)
{
    if (m_behaviour.ensuresNumLockOnKeyUp)
        m_context.ensureNumLockOn(m_context.main.numLockOption());
}

void ToolWindow::sendTab()
{
    focusNextPrevChild(true);
}

bool ToolWindow::event(QEvent *e)
{
    if (!m_unloading) {
        // Shown, the window is whole: its load has run and every control is there.
        if (e->type() == QEvent::Show) {
            startKeyPreview();
        } else if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) {
            m_activation->windowEvent(e->type());
        } else if (e->type() == app::comingUpEvent()) {
            // Another window of the program is brought up over this modal one: it would have
            // taken the activation. With a box of this window open, the box keeps it.
            if (m_behaviour.closesOnDeactivation && QApplication::activeModalWidget() == this) {
                Form_Deactivate();
                QMetaObject::invokeMethod(this, &ToolWindow::unloadWindow, Qt::QueuedConnection);
                e->ignore(); // not to be brought up with the window
            }
            return true;
        }
    }
    return QWidget::event(e);
}

void ToolWindow::closeEvent(QCloseEvent *e)
{
    e->accept();
    unloadWindow();
}

bool ToolWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::InputMethod && !m_unloading) {
        auto *widget = qobject_cast<QWidget *>(watched);
        return widget && widget->window() == this &&
               app::typeComposedText(*widget, *static_cast<QInputMethodEvent *>(e));
    }
    if (m_unloading || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease))
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    // A key that the control leaves goes on to its parents; the window sees it once, at the
    // control that had the focus.
    const QWidget *focus = QApplication::focusWidget();
    if (widget != (focus ? focus : this))
        return false;
    auto *key = static_cast<QKeyEvent *>(e);
    if (e->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat())
            Form_KeyUp(platform::virtualKeyCode(key->key(), key->modifiers().testFlag(Qt::KeypadModifier)));
        return false;
    }
    return keyPreview(widget, key);
}

namespace
{

// The character a key press types for the key preview, 0 for none.
int keyAsciiOf(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    if (platform::isShortcutChord(e->modifiers()) || e->text().size() != 1)
        return 0;
    const int c = e->text().at(0).unicode();
    return c >= 32 && c != 127 ? c : 0;
}

} // namespace

// True drops the key.
bool ToolWindow::keyPreview(QWidget *receiver, QKeyEvent *e)
{
    if (m_forwarding)
        return false;
    const QPointer<ToolWindow> alive(this);
    Form_KeyDown(platform::virtualKeyCode(e->key(), e->modifiers().testFlag(Qt::KeypadModifier)));
    if (!alive || m_unloading)
        return true;
    // A button acts on the key itself (Space presses it), not on the character: dropping or
    // changing the character leaves its key alone.
    const bool keyNotCharacter = qobject_cast<QAbstractButton *>(receiver) != nullptr;
    const int typed = keyAsciiOf(e);
    if (typed == 0)
        return !keyNotCharacter && platform::typesCommandChord(*e);
    int keyAscii = typed;
    Form_KeyPress(keyAscii);
    if (!alive || m_unloading)
        return true;
    if (keyAscii == 0)
        return !keyNotCharacter;
    // The control that had the focus when the key came (Enter has moved the focus on by now).
    controlKeyPress(receiver, keyAscii);
    if (!alive || m_unloading)
        return true;
    if (keyNotCharacter || keyAscii == typed)
        return false;
    if (keyAscii == 0)
        return true;
    // Another character: the control gets that one in place of the key.
    const QChar ch(keyAscii);
    QKeyEvent mapped(QEvent::KeyPress, ch.toUpper().unicode(), e->modifiers(), QString(ch));
    m_forwarding = true;
    QApplication::sendEvent(receiver, &mapped);
    if (alive)
        m_forwarding = false;
    return true;
}

} // namespace tools
