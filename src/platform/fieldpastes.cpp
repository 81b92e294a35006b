#include "platform/fieldpastes.h"

#include "platform/clipboard.h"
#include "platform/texts.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTextEdit>
#include <memory>
#include <type_traits>

namespace platform
{

namespace
{

// The field an event to `watched` is meant for: an editable combo box's keys and menu come to the
// box, a text box's mouse clicks to its viewport.
struct Field {
    QLineEdit *line = nullptr;
    QPlainTextEdit *plain = nullptr;
    QTextEdit *rich = nullptr;
    QWidget *owner = nullptr; // whose context menu policy counts
    // The widget that holds the text.
    QWidget *edit() const
    {
        return line ? static_cast<QWidget *>(line) : plain ? static_cast<QWidget *>(plain) : rich;
    }
};

Field fieldOf(QObject *watched)
{
    if (!watched->isWidgetType())
        return {};
    auto *widget = static_cast<QWidget *>(watched);
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return {line, nullptr, nullptr, widget};
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit() ? Field{combo->lineEdit(), nullptr, nullptr, widget} : Field{};
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget());
        area && area->viewport() == widget)
        widget = area;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        return {nullptr, plain, nullptr, widget};
    if (auto *rich = qobject_cast<QTextEdit *>(widget))
        return {nullptr, nullptr, rich, widget};
    return {};
}

// A field's paste rule, a child of the field so that it goes with it.
class PasteRule final : public QObject
{
public:
    PasteRule(QWidget &field, FieldPastes::Rule rule, FieldPastes::CtrlV ctrlV)
        : QObject(&field), rule(std::move(rule)), ctrlV(ctrlV)
    {
        setObjectName(name());
    }
    static QString name() { return QStringLiteral("tallymoor-paste-rule"); }
    static PasteRule *of(const QWidget &field)
    {
        return dynamic_cast<PasteRule *>(field.findChild<QObject *>(name(), Qt::FindDirectChildrenOnly));
    }

    FieldPastes::Rule rule;
    FieldPastes::CtrlV ctrlV;
};

// The text reaches the field through its rule where it has one, else as the toolkit pastes; a
// one-line field takes only its first line, so that a copied column never runs its numbers together.
template <typename Edit> void deliver(Edit &field, const QString &text)
{
    const QString taken = std::is_same_v<Edit, QLineEdit> ? firstLine(text) : text;
    if (const PasteRule *own = PasteRule::of(field)) {
        const FieldPastes::Rule rule = own->rule; // the rule may replace itself
        rule(taken);
        return;
    }
    FieldPastes::paste(field, taken);
}

void deliverToField(const Field &f, const QString &text)
{
    if (f.line)
        deliver(*f.line, text);
    else if (f.plain)
        deliver(*f.plain, text);
    else
        deliver(*f.rich, text);
}

bool editable(const Field &f)
{
    if (f.line)
        return !f.line->isReadOnly();
    if (f.plain)
        return f.plain->textInteractionFlags().testFlag(Qt::TextEditable);
    return f.rich && f.rich->textInteractionFlags().testFlag(Qt::TextEditable);
}

// A text box's own paste steps, which a subclass may have changed (what it accepts, how it inserts).
template <typename Edit> struct MimeSteps : Edit {
    static bool canInsert(const Edit &edit, const QMimeData *data)
    {
        return (edit.*&MimeSteps::canInsertFromMimeData)(data);
    }
    static void insert(Edit &edit, const QMimeData *data) { (edit.*&MimeSteps::insertFromMimeData)(data); }
};

std::unique_ptr<QMimeData> textData(const QString &text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

// The key shown beside a menu entry, as the toolkit shows a standard entry's.
QString withKey(const QString &text, const QKeySequence &key)
{
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return text;
    return text + QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
}

QString withKey(const QString &text, QKeySequence::StandardKey key)
{
    return withKey(text, QKeySequence(key));
}

// The paste key shown beside Paste in the field's menu: one that pastes there.
QKeySequence pasteKey(const QWidget &field)
{
    const PasteRule *own = PasteRule::of(field);
    if (own && own->ctrlV == FieldPastes::CtrlV::Dropped)
        return QKeySequence(Qt::SHIFT | Qt::Key_Insert);
    return QKeySequence(QKeySequence::Paste);
}

QAction *addEntry(QMenu &menu, const QString &text, const char *name, const char *icon, bool enabled)
{
    QAction *action = menu.addAction(text);
    action->setObjectName(QLatin1String(name));
    if (const QIcon themed = QIcon::fromTheme(QLatin1String(icon)); !themed.isNull())
        action->setIcon(themed);
    action->setEnabled(enabled);
    return action;
}

QString textControlTr(const char *text)
{
    return QCoreApplication::translate("QWidgetTextControl", text);
}

// The clipboard's text as a menu's Paste takes it: a text on its way may be pasted when it arrives.
void pasteFromClipboard(const Clipboard &clipboard, const Field &f)
{
    FieldPastes::whenPasted(clipboard, Clipboard::Source::Clipboard, *f.owner,
                            [f](const QString &text) { deliverToField(f, text); });
}

// The text box's standard menu (that of an editable box: undo, redo, cut, copy, paste, delete, select
// all), whose Paste inserts the clipboard's text.
template <typename Edit> QMenu *textBoxMenu(Edit &field, const Clipboard &clipboard)
{
    auto *menu = new QMenu(&field);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool selected = field.textCursor().hasSelection();
    const QTextDocument &doc = *field.document();
    QObject::connect(addEntry(*menu, withKey(textControlTr("&Undo"), QKeySequence::Undo), "edit-undo",
                              "edit-undo", doc.isUndoAvailable()),
                     &QAction::triggered, &field, &Edit::undo);
    QObject::connect(addEntry(*menu, withKey(textControlTr("&Redo"), QKeySequence::Redo), "edit-redo",
                              "edit-redo", doc.isRedoAvailable()),
                     &QAction::triggered, &field, &Edit::redo);
    menu->addSeparator();
    QObject::connect(
        addEntry(*menu, withKey(textControlTr("Cu&t"), QKeySequence::Cut), "edit-cut", "edit-cut", selected),
        &QAction::triggered, &field, &Edit::cut);
    QObject::connect(addEntry(*menu, withKey(textControlTr("&Copy"), QKeySequence::Copy), "edit-copy",
                              "edit-copy", selected),
                     &QAction::triggered, &field, &Edit::copy);
    const std::optional<QString> known = clipboard.knownText();
    const bool pastes = !known || MimeSteps<Edit>::canInsert(field, textData(*known).get());
    QObject::connect(addEntry(*menu, withKey(textControlTr("&Paste"), pasteKey(field)), "edit-paste",
                              "edit-paste", pastes),
                     &QAction::triggered, &field,
                     [&field, &clipboard] { pasteFromClipboard(clipboard, fieldOf(&field)); });
    QObject::connect(addEntry(*menu, textControlTr("Delete"), "edit-delete", "edit-delete", selected),
                     &QAction::triggered, &field, [&field] {
                         QTextCursor cursor = field.textCursor();
                         cursor.removeSelectedText();
                     });
    menu->addSeparator();
    QObject::connect(addEntry(*menu, withKey(textControlTr("Select All"), QKeySequence::SelectAll),
                              "select-all", "edit-select-all", !doc.isEmpty()),
                     &QAction::triggered, &field, &Edit::selectAll);
    return menu;
}

template <typename Edit> void pasteIntoTextBox(Edit &field, const QString &text)
{
    MimeSteps<Edit>::insert(field, textData(text).get());
}

// The toolkit closes a line edit's undo step whenever the cursor moves; so does this, with the cursor
// back where it was and nobody told of the round trip. Removing a selection closes the step itself.
void closeUndoStep(QLineEdit &field)
{
    if (field.hasSelectedText() || field.text().isEmpty())
        return;
    const QSignalBlocker quiet(field);
    const int at = field.cursorPosition();
    field.setCursorPosition(at > 0 ? at - 1 : at + 1);
    field.setCursorPosition(at);
}

// The toolkit's drop into a line edit, of the dropped text's first line.
void dropFirstLine(QLineEdit &field, QDropEvent &drop)
{
    QMimeData firstOnly;
    firstOnly.setText(firstLine(drop.mimeData()->text()));
    QDropEvent inner(drop.position(), drop.possibleActions(), &firstOnly, drop.buttons(), drop.modifiers());
    inner.setDropAction(drop.dropAction());
    QApplication::sendEvent(&field, &inner);
    drop.setDropAction(inner.dropAction());
    drop.setAccepted(inner.isAccepted());
}

void showMenu(QMenu *menu, const QPoint &at)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}

} // namespace

FieldPastes::FieldPastes(const Clipboard &clipboard, QObject *parent)
    : QObject(parent), m_clipboard(clipboard)
{
    qApp->installEventFilter(this);
}

FieldPastes::~FieldPastes()
{
    qApp->removeEventFilter(this);
}

void FieldPastes::setRule(QWidget &field, Rule rule, CtrlV ctrlV)
{
    delete PasteRule::of(field);
    if (rule)
        new PasteRule(field, std::move(rule), ctrlV);
}

FieldPastes::Place FieldPastes::pastePlace(const QLineEdit &field)
{
    if (field.hasSelectedText())
        return {field.selectionStart(), field.selectedText().size()};
    return {field.cursorPosition(), 0};
}

void FieldPastes::pasteFromOutside(QLineEdit &field, const QString &text)
{
    deliver(field, text);
}

void FieldPastes::whenPasted(const Clipboard &clipboard, Clipboard::Source source, QWidget &field,
                             Clipboard::Use paste)
{
    auto asking = std::make_shared<bool>(true);
    clipboard.whenText(source, field,
                       [asking, &clipboard, source, &field, paste = std::move(paste)](const QString &text) {
                           if (*asking || field.hasFocus()) {
                               clipboard.markPasted(source);
                               paste(text);
                           }
                       });
    *asking = false;
}

void FieldPastes::paste(QLineEdit &field, const QString &text)
{
    if (text.isEmpty() && !field.hasSelectedText())
        return;
    closeUndoStep(field);
    field.insert(text);
    closeUndoStep(field);
}

void FieldPastes::pasteNumber(QLineEdit &field, const QString &pasted, const NumberJudge &judge)
{
    const Place place = pastePlace(field);
    const std::optional<NumberPaste> taken = judge(field.text(), place.at, place.removed, pasted);
    if (!taken)
        return;
    if (taken->at != place.at || taken->removed != place.removed) {
        if (taken->removed > 0)
            field.setSelection(int(taken->at), int(taken->removed));
        else
            field.setCursorPosition(int(taken->at));
    }
    paste(field, taken->text);
}

void FieldPastes::paste(QPlainTextEdit &field, const QString &text)
{
    pasteIntoTextBox(field, text);
}

void FieldPastes::paste(QTextEdit &field, const QString &text)
{
    pasteIntoTextBox(field, text);
}

QMenu *FieldPastes::contextMenu(QLineEdit &field) const
{
    auto *menu = new QMenu(&field);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool shown = field.echoMode() == QLineEdit::Normal;
    const bool selected = field.hasSelectedText();
    QObject::connect(addEntry(*menu, withKey(QLineEdit::tr("&Undo"), QKeySequence::Undo), "edit-undo",
                              "edit-undo", field.isUndoAvailable()),
                     &QAction::triggered, &field, &QLineEdit::undo);
    QObject::connect(addEntry(*menu, withKey(QLineEdit::tr("&Redo"), QKeySequence::Redo), "edit-redo",
                              "edit-redo", field.isRedoAvailable()),
                     &QAction::triggered, &field, &QLineEdit::redo);
    menu->addSeparator();
    QObject::connect(addEntry(*menu, withKey(QLineEdit::tr("Cu&t"), QKeySequence::Cut), "edit-cut",
                              "edit-cut", selected && shown),
                     &QAction::triggered, &field, &QLineEdit::cut);
    QObject::connect(addEntry(*menu, withKey(QLineEdit::tr("&Copy"), QKeySequence::Copy), "edit-copy",
                              "edit-copy", selected && shown),
                     &QAction::triggered, &field, &QLineEdit::copy);
    const std::optional<QString> known = m_clipboard.knownText();
    QObject::connect(addEntry(*menu, withKey(QLineEdit::tr("&Paste"), pasteKey(field)), "edit-paste",
                              "edit-paste", !known || !known->isEmpty()),
                     &QAction::triggered, &field, [&field, this] {
                         pasteFromClipboard(m_clipboard, Field{&field, nullptr, nullptr, &field});
                     });
    QObject::connect(addEntry(*menu, QLineEdit::tr("Delete"), "edit-delete", "edit-delete", selected),
                     &QAction::triggered, &field, [&field] {
                         field.del();
                         closeUndoStep(field);
                     });
    menu->addSeparator();
    QObject::connect(addEntry(*menu, withKey(QLineEdit::tr("Select All"), QKeySequence::SelectAll),
                              "select-all", "edit-select-all",
                              !field.text().isEmpty() && field.selectedText().size() != field.text().size()),
                     &QAction::triggered, &field, &QLineEdit::selectAll);
    return menu;
}

QMenu *FieldPastes::contextMenu(QPlainTextEdit &field) const
{
    return textBoxMenu(field, m_clipboard);
}

QMenu *FieldPastes::contextMenu(QTextEdit &field) const
{
    return textBoxMenu(field, m_clipboard);
}

bool FieldPastes::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the program passes here: what is no paste and no context menu leaves at once,
    // before the widget is looked at.
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return false;
    } else if (type == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
    } else if (type != QEvent::ContextMenu && type != QEvent::Drop) {
        return false;
    }
    const Field field = fieldOf(watched);
    if (!field.owner || !editable(field))
        return false;
    if (type == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData()->hasText())
            return false;
        if (!PasteRule::of(*field.edit())) {
            // A drop on a field without a rule is the toolkit's: the dropped text is no
            // clipboard's. A one-line field gets only the first line of it.
            if (!field.line || !hasLineEnd(drop->mimeData()->text()))
                return false;
            dropFirstLine(*field.line, *drop);
            return true;
        }
        const QPoint at = drop->position().toPoint();
        if (field.line)
            field.line->setCursorPosition(field.line->cursorPositionAt(at));
        else if (field.plain)
            field.plain->setTextCursor(field.plain->cursorForPosition(at));
        else
            field.rich->setTextCursor(field.rich->cursorForPosition(at));
        // A copy, so that a drag out of a field of the program leaves its text there.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        deliverToField(field, drop->mimeData()->text());
        return true;
    }
    Clipboard::Source source = Clipboard::Source::Selection;
    if (type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (const PasteRule *own = PasteRule::of(*field.edit());
            own && own->ctrlV == CtrlV::Dropped && key->key() == Qt::Key_V) {
            event->accept();
            return true;
        }
        // Ctrl+Shift+Insert pastes the selection where the desktop has one.
        const bool selection = key->key() == Qt::Key_Insert &&
                               key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        source = selection ? Clipboard::Source::Selection : Clipboard::Source::Clipboard;
    } else if (type == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The line edit put its cursor under the button when it went down; a text box does it now.
        if (field.line) {
            field.line->deselect();
        } else if (field.plain) {
            field.plain->setTextCursor(field.plain->cursorForPosition(mouse->position().toPoint()));
        } else {
            field.rich->setTextCursor(field.rich->cursorForPosition(mouse->position().toPoint()));
        }
    } else {
        if (field.owner->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        const QPoint at = static_cast<QContextMenuEvent *>(event)->globalPos();
        if (field.line)
            showMenu(contextMenu(*field.line), at);
        else if (field.plain)
            showMenu(contextMenu(*field.plain), at);
        else
            showMenu(contextMenu(*field.rich), at);
        event->accept();
        return true;
    }
    whenPasted(m_clipboard, source, *field.owner,
               [field](const QString &text) { deliverToField(field, text); });
    event->accept();
    return true;
}

} // namespace platform
