// The tape commands wired to the calculator window: menus and keys, the tape's double-click, note
// editing in the tape widget, and the clipboard monitor on Timer1.
#include "app/windowfilter.h"
#include "calculator/tapereentry.h"
#include "mainwindow/colorschemes.h"
#include "mainwindow/frmcalcula.h"
#include "mainwindow/menutree.h"
#include "mainwindow/tapecommands.h"
#include "platform/fieldpastes.h"
#include "platform/pageprinter.h"
#include "platform/portdevice.h"
#include "platform/printjobs.h"
#include "platform/virtualkeys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace mainwindow
{

void frmCalcula::wireTapeCommands()
{
    m_tapeCommands = std::make_shared<TapeCommands>(*this);
    clipboardMonitor = [this] {
        if (m_tapeCommands)
            m_tapeCommands->onTick();
    };
}

TapeCommands::TapeCommands(frmCalcula &window)
    : w(window), m_monitor(window.calc(), this), m_find(window.calc(), this), m_editor(window.calc(), this)
{
    portDevice = [] {
        return std::unique_ptr<platform::PortDevice>(std::make_unique<platform::DevicePort>());
    };

    calculator::TapeOutput::Services services;
    services.settings = &w.s.settings;
    services.saveDialog =
        [this](const calculator::SaveDialogRequest &request) -> std::optional<calculator::SaveDialogAnswer> {
        QString fileName = request.fileName;
        QString fileTitle;
        if (!app::ShowFileDialog(fileName, fileTitle, false, false, false, true, request.filter, 1,
                                 request.initialFolder, request.title, request.defaultExtension, &w,
                                 request.flags, false, fileDialog))
            return std::nullopt;
        return calculator::SaveDialogAnswer{fileName, fileTitle};
    };
    services.pagePrinter = [](const QString &jobName) {
        return std::unique_ptr<platform::PagePrinter>(platform::QtPagePrinter::systemDefault(jobName));
    };
    platform::PrintJobs *jobs = w.s.printJobs;
    if (!jobs) {
        m_ownPrintJobs = std::make_unique<platform::PrintJobs>();
        jobs = m_ownPrintJobs.get();
    }
    services.printJob = [this, jobs](std::function<platform::PrintStatus()> job,
                                     std::function<void(platform::PrintStatus)> answer) {
        jobs->run<platform::PrintStatus>(this, std::move(job), std::move(answer));
    };
    services.portDevice = [this] { return portDevice(); };
    services.processEvents = [] { QCoreApplication::processEvents(); };
    // The program's own folder is read-only: a first save starts in the user's home.
    services.defaultFolder = QDir::homePath();
    m_output = std::make_unique<calculator::TapeOutput>(w.calc(), std::move(services));

    QPlainTextEdit *tape = w.txtFita;
    tape->viewport()->setAcceptDrops(true);
    const auto dirty = [this] {
        if (!m_syncing) {
            m_selectionDirty = true;
            w.wakeTimer1();
        }
    };
    connect(tape, &QPlainTextEdit::cursorPositionChanged, this, dirty);
    connect(tape, &QPlainTextEdit::selectionChanged, this, dirty);

    m_editor.editingChanged.connect([this](bool editing) { showEditing(editing); });
    w.calc().state().tape.foreColour.changed.connect(
        [this](calculator::Colour) { showEditing(m_editor.editing()); });

    wireActions();
    // Installed after the window's key preview, so the tape sees its keys first while edited.
    app::installWindowFilter(w, *this);
}

TapeCommands::~TapeCommands()
{
    app::removeWindowFilter(w, *this);
}

QAction *TapeCommands::action(const char *name)
{
    QAction *a = w.menus().action(QLatin1String(name));
    if (!a)
        m_missing.append(QLatin1String(name));
    return a;
}

void TapeCommands::wireActions()
{
    const auto wire = [this](const char *name, auto handler) {
        if (QAction *a = action(name))
            connect(a, &QAction::triggered, this, handler);
    };
    if (QAction *edit = action("mnuEditar")) {
        connect(edit, &QAction::triggered, this, [this, edit] {
            syncSelection();
            m_editor.mnuEditar_Click();
            edit->setChecked(m_editor.editing());
        });
        m_editor.editingChanged.connect([edit](bool editing) { edit->setChecked(editing); });
    }
    wire("mnuLocalizar", [this] {
        syncSelection();
        m_find.mnuLocalizar_Click();
    });
    wire("mnuAgrupar", [this] { m_find.mnuAgrupar_Click(); });
    wire("mnuCopiar", [this] { m_monitor.mnuCopiar_Click(); });
    wire("mnuSalvar", [this] { m_output->mnuSalvar_Click(); });
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "mnuImprimir" + QByteArray::number(i);
        wire(name.constData(), [this, i] { m_output->mnuImprimir_Click(i); });
    }
    wire("mnuMatricial", [this] { m_output->mnuMatricial_Click(w.windowTitle()); });
}

void TapeCommands::onTick()
{
    // The check mark is the option: read it as the tick comes.
    calculator::Options &o = w.calc().state().options;
    if (w.mnuMonit)
        o.monitor = w.mnuMonit->isChecked();
    if (o.auxiliaryCopy)
        return;
    syncSelection();
    m_monitor.Timer1_Timer();
}

bool TapeCommands::isMinimised() const
{
    return w.isMinimized();
}

QString TapeCommands::caption() const
{
    return w.windowTitle();
}

void TapeCommands::setCaption(const QString &caption)
{
    w.setWindowTitle(caption);
}

void TapeCommands::focusEntry()
{
    w.focusEntry();
}

void TapeCommands::focusTape()
{
    w.txtFita->setFocus(Qt::OtherFocusReason);
}

void TapeCommands::focusTapeAtEnd()
{
    tapeCaretToEnd();
    w.txtFita->setFocus(Qt::OtherFocusReason);
}

void TapeCommands::tapeCaretToEnd()
{
    calculator::Tape &tape = w.calc().state().tape;
    tape.setSelection(tape.length(), 0);
    m_selectionDirty = false;
}

void TapeCommands::showEditing(bool editing)
{
    QPlainTextEdit *tape = w.txtFita;
    tape->viewport()->setAcceptDrops(editing);
    QFont font = tape->font();
    if (font.bold() == editing) {
        font.setBold(!editing);
        tape->setFont(font);
    }
    const calculator::Colour c = w.calc().state().tape.foreColour.value();
    QPalette palette = tape->palette();
    palette.setColor(QPalette::Text, toQColor(c));
    tape->setPalette(palette);
}

// Line ends are one character in the widget and CR LF (or a lone CR or LF) on the tape; counted
// from the end, because the caret is nearly always near it.
qsizetype TapeCommands::tapePosition(int viewPosition) const
{
    const QString &text = w.calc().state().tape.text();
    qsizetype fromEnd = qsizetype(w.txtFita->document()->characterCount() - 1) - viewPosition;
    qsizetype i = text.size();
    while (fromEnd > 0 && i > 0) {
        --i;
        if (text[i] == u'\n' && i > 0 && text[i - 1] == u'\r')
            --i;
        --fromEnd;
    }
    return i;
}

void TapeCommands::syncSelection()
{
    if (!m_selectionDirty || m_syncing)
        return;
    m_selectionDirty = false;
    const QTextCursor cursor = w.txtFita->textCursor();
    const qsizetype start = tapePosition(cursor.selectionStart());
    const qsizetype end = tapePosition(cursor.selectionEnd());
    calculator::Tape &tape = w.calc().state().tape;
    if (tape.selStart() == start && tape.selLength() == end - start)
        return;
    m_syncing = true;
    tape.setSelection(start, end - start);
    w.txtFita->setTextCursor(cursor); // keeps the side the user extends the selection from
    m_syncing = false;
}

void TapeCommands::insertAtSelection(const QString &text)
{
    calculator::Tape &tape = w.calc().state().tape;
    const qsizetype start = tape.selStart();
    const qsizetype end = start + tape.selLength();
    tape.replaceEnd(tape.length() - start, text + tape.text().mid(end));
    tape.setSelection(start + text.size(), 0);
    m_selectionDirty = false;
}

// Backspace (-1) or Delete (+1): the selection, or one character; a line end is one character.
void TapeCommands::deleteSelectionOr(int direction)
{
    calculator::Tape &tape = w.calc().state().tape;
    const QString &text = tape.text();
    qsizetype start = tape.selStart();
    qsizetype end = start + tape.selLength();
    if (start == end) {
        if (direction < 0 && start > 0) {
            start -= (start >= 2 && text[start - 1] == u'\n' && text[start - 2] == u'\r') ? 2 : 1;
        } else if (direction > 0 && end < text.size()) {
            end += (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n') ? 2 : 1;
        }
        if (start == end)
            return;
        tape.setSelection(start, end - start);
    }
    insertAtSelection(QString());
}

// The clipboard's or the selection's text, through the tape's key filter, once it is known: into
// the tape that still has the focus and is still edited.
void TapeCommands::pasteIntoTape(platform::Clipboard::Source source)
{
    platform::FieldPastes::whenPasted(w.s.clipboard, source, *w.txtFita, [this](const QString &text) {
        if (!w.calc().state().tape.locked())
            insertFiltered(text);
    });
}

void TapeCommands::insertFiltered(const QString &text)
{
    syncSelection();
    const QString allowed = m_editor.filterInsertedText(text);
    if (!allowed.isEmpty())
        insertAtSelection(allowed);
}

// While the tape is edited the window's key preview is off: every key goes to the tape, and only
// what the key filter lets through reaches the model. The widget itself stays read-only.
bool TapeCommands::tapeKey(QKeyEvent *e)
{
    QObject *widget = w.txtFita;
    if (e->type() == QEvent::KeyRelease) {
        widget->event(e);
        return true;
    }
    syncSelection();
    if (e->matches(QKeySequence::Paste)) {
        pasteIntoTape(platform::Clipboard::Source::Clipboard);
        return true;
    }
    if (e->matches(QKeySequence::Cut)) {
        const calculator::Tape &tape = w.calc().state().tape;
        if (tape.selLength() > 0) {
            w.s.clipboard.setText(tape.text().mid(tape.selStart(), tape.selLength()));
            deleteSelectionOr(0);
        }
        return true;
    }
    if (e->key() == Qt::Key_Delete && !(e->modifiers() & Qt::ControlModifier)) {
        deleteSelectionOr(1);
        return true;
    }
    const bool plainText = !platform::isShortcutChord(e->modifiers());
    QString typed = plainText ? e->text() : QString();
    if (e->key() == Qt::Key_Backspace)
        typed = QStringLiteral("\b");
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        typed = QStringLiteral("\r");
    if (typed.isEmpty()) {
        widget->event(e); // caret movement and selection
        return true;
    }
    for (const QChar ch : typed) {
        int KeyAscii = ch == u'\n' ? 13 : ch.unicode();
        m_editor.txtFita_KeyPress(KeyAscii);
        if (KeyAscii == 8)
            deleteSelectionOr(-1);
        else if (KeyAscii >= 32 && KeyAscii != 127)
            insertAtSelection(QString(QChar(KeyAscii)));
        if (!m_editor.editing())
            break;
    }
    return true;
}

void TapeCommands::tapeDoubleClick(const QPoint &pos)
{
    calculator::Tape &tape = w.calc().state().tape;
    const qsizetype at = tapePosition(w.txtFita->cursorForPosition(pos).position());
    const calculator::TapeWord word = calculator::wordAt(tape.text(), at);
    if (word.length == 0)
        return;
    const qsizetype end = word.start + word.length;
    const bool blankAfter = end < tape.length() && tape.text()[end] == u' ';
    tape.setSelection(word.start, word.length + (blankAfter ? 1 : 0));
    m_selectionDirty = false;
    calculator::txtFita_DblClick(w.calc(), word.start, tape.text().mid(word.start, word.length));
}

// Another control of the window gets the focus while the tape is the window's focused control:
// the tape has lost it, though it saw no focus-out when the move came while the window was not
// active (the activation gives the entry the focus, and the window's own boxes never take it).
bool TapeCommands::tapeLostFocusTo(QObject *watched, const QFocusEvent *e)
{
    if (!m_tapeFocused || e->reason() == Qt::PopupFocusReason)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &w)
        return false;
    m_tapeFocused = false;
    m_editor.txtFita_LostFocus();
    return true;
}

bool TapeCommands::eventFilter(QObject *watched, QEvent *e)
{
    if (w.isUnloading() || !w.m_calc)
        return false;
    QPlainTextEdit *tape = w.txtFita;
    const bool editing = !w.calc().state().tape.locked();
    if (e->type() == QEvent::FocusIn && watched != tape &&
        tapeLostFocusTo(watched, static_cast<QFocusEvent *>(e)))
        return false;
    if (watched == tape) {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (!editing || !tapeKey(static_cast<QKeyEvent *>(e)))
                return false;
            // Accepted, or the key would go on to the window's key preview through the parents.
            e->accept();
            return true;
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason) {
                m_tapeFocused = true;
                m_editor.txtFita_GotFocus();
            }
            return false;
        case QEvent::FocusOut: {
            // A menu, one of the program's boxes or another application taking the focus is
            // no focus move within the window: the edit and the search go on.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                return false;
            const QWidget *next = QApplication::focusWidget();
            if (next && next->window() != &w)
                return false;
            m_tapeFocused = false;
            m_editor.txtFita_LostFocus();
            return false;
        }
        default:
            return false;
        }
    }
    if (editing && e->type() == QEvent::MouseButtonPress) {
        // The keypad keys take no focus, yet a click on one leaves the tape as a focus move would:
        // the edit ends before the key runs, so its line is added, not written into the notes.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && w.fraTeclado && w.fraTeclado->isAncestorOf(widget)) {
            focusEntry();
            if (!w.calc().state().tape.locked())
                m_editor.txtFita_LostFocus();
        }
        return false;
    }
    if (watched != tape->viewport())
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(e);
        if (editing || mouse->button() != Qt::LeftButton)
            return false;
        tapeDoubleClick(mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(e);
        if (!editing || mouse->button() != Qt::MiddleButton)
            return false;
        if (QGuiApplication::clipboard()->supportsSelection()) {
            tape->setTextCursor(tape->cursorForPosition(mouse->position().toPoint()));
            pasteIntoTape(platform::Clipboard::Source::Selection);
        }
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(e);
        if (editing && drag->mimeData()->hasText()) {
            drag->acceptProposedAction();
            return true;
        }
        drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(e);
        if (!editing || !drop->mimeData()->hasText())
            return true;
        tape->setTextCursor(tape->cursorForPosition(drop->position().toPoint()));
        insertFiltered(drop->mimeData()->text());
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}

} // namespace mainwindow
