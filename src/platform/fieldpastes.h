#pragma once
// Pastes into the program's text fields take their text from platform::Clipboard, which asks another
// program within a bound, never from the toolkit's clipboard, which waits seconds on an owner that
// never answers. The paste keys (Ctrl+V, Shift+Insert), the middle button and the context menu of an
// editable line edit, editable combo box or text box are served here; everything else about the field
// (undo, replacing the selection, maximum length, validator, input mask) stays the toolkit's.
#include <QObject>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QString;
class QTextEdit;
class QWidget;

namespace platform
{

class Clipboard;

class FieldPastes final : public QObject
{
    Q_OBJECT
public:
    // Watches the application's events for as long as it lives. Made before the windows: their key
    // previews are application filters too, installed later and so asked first, and they take or
    // refuse a paste key before it gets here.
    explicit FieldPastes(const Clipboard &clipboard, QObject *parent = nullptr);
    ~FieldPastes() override;

    // What the toolkit's paste does, with `text` in place of the clipboard's.
    static void paste(QLineEdit &field, const QString &text);
    static void paste(QPlainTextEdit &field, const QString &text);
    static void paste(QTextEdit &field, const QString &text);

    // The field's standard context menu, whose Paste is enabled by and takes the bounded text. The
    // caller owns the menu.
    QMenu *contextMenu(QLineEdit &field) const;
    QMenu *contextMenu(QPlainTextEdit &field) const;
    QMenu *contextMenu(QTextEdit &field) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const Clipboard &m_clipboard;
};

} // namespace platform
