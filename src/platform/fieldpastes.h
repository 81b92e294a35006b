#pragma once
// Pastes into the program's text fields take their text from platform::Clipboard, which reads another
// program's text off the window's thread, never from the toolkit's clipboard, which waits seconds on an
// owner that never answers. A paste asked while the text is on its way is done when it arrives. The paste
// keys (Ctrl+V, Shift+Insert, Ctrl+Shift+Insert), the middle button and the context menu of an editable line
// edit, editable combo box or text box are served here. A field with a paste rule of its window's takes every
// paste through that rule, drops included; elsewhere everything else about the field (undo, replacing the
// selection, maximum length, validator, input mask) stays the toolkit's. A one-line field takes a pasted or
// dropped text up to its first line end; a text box keeps every line.
#include "platform/clipboard.h"
#include "platform/pastednumber.h"

#include <QObject>
#include <functional>
#include <optional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QString;
class QTextEdit;
class QWidget;

namespace platform
{

class FieldPastes final : public QObject
{
    Q_OBJECT
public:
    // Watches the application's events for as long as it lives. An application filter sees an event
    // before the filters of the windows (their key previews) and the field itself: a window whose
    // fields take pasted text only through rules of their own gives them a paste rule.
    explicit FieldPastes(const Clipboard &clipboard, QObject *parent = nullptr);
    ~FieldPastes() override;

    // What a paste into the field does with the text (from the clipboard, the selection, or dropped
    // on it), in place of the toolkit's insertion; the field is the line edit (an editable combo
    // box's own) or text box that holds the text. The rule goes with the field; an empty one
    // removes it. A rule pastes nothing it refuses. A field whose window's key filter drops the
    // control character that Ctrl+V types takes no paste from that key; the keys that type no
    // character (Shift+Insert, Ctrl+Shift+Insert) still paste through the rule.
    using Rule = std::function<void(const QString &text)>;
    enum class CtrlV { Pastes, Dropped };
    static void setRule(QWidget &field, Rule rule, CtrlV ctrlV = CtrlV::Pastes);

    // What every paste of `text` from outside the field does to a line edit: its first line, through
    // the field's rule where it has one, else as the toolkit pastes. For a field whose window makes
    // its own menu.
    static void pasteFromOutside(QLineEdit &field, const QString &text);

    // Where the toolkit's paste puts its text in a line edit: in place of the selection, else at the
    // cursor, replacing nothing.
    struct Place {
        qsizetype at = 0;
        qsizetype removed = 0;
    };
    static Place pastePlace(const QLineEdit &field);

    // Every paste of the program takes its text through here: `paste` runs at once when the text of
    // `source` is known; else when it arrives, if `field` (the widget whose focus the paste was asked
    // in) still exists and still has the focus, else the paste is dropped. The clipboard's text that
    // a paste takes is the program's own from then on (Clipboard::markPasted).
    static void whenPasted(const Clipboard &clipboard, Clipboard::Source source, QWidget &field,
                           Clipboard::Use paste);

    // What the toolkit's paste does, with `text` in place of the clipboard's.
    static void paste(QLineEdit &field, const QString &text);
    // A paste into a number field's rule: `judge` is given the field's text and where the paste goes,
    // and answers what the field takes (platform::judgeNumberPaste), which goes in as the toolkit
    // pastes; nothing changes when it answers nothing.
    using NumberJudge = std::function<std::optional<NumberPaste>(const QString &text, qsizetype at,
                                                                 qsizetype removed, const QString &pasted)>;
    static void pasteNumber(QLineEdit &field, const QString &pasted, const NumberJudge &judge);
    static void paste(QPlainTextEdit &field, const QString &text);
    static void paste(QTextEdit &field, const QString &text);

    // The field's standard context menu, whose Paste is enabled by the clipboard's text (or while it is
    // on its way) and takes it; beside it a key that pastes there (Shift+Insert where the field drops
    // Ctrl+V). The caller owns the menu.
    QMenu *contextMenu(QLineEdit &field) const;
    QMenu *contextMenu(QPlainTextEdit &field) const;
    QMenu *contextMenu(QTextEdit &field) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const Clipboard &m_clipboard;
};

} // namespace platform
