#pragma once
// Shows the tape model in a read-only text view. The view gets only what changed at the end of
// the tape (or the whole text after a reset), so a line costs the same on a long tape. CR LF, a
// lone CR and a lone LF each end a line, shown as one character of the view; where each line end
// sits and how wide it was on the tape is remembered, so that a change counted in tape characters
// maps onto the view.
#include <QObject>
#include <QString>
#include <vector>

class QPlainTextEdit;

namespace calculator
{
class Tape;
}

namespace mainwindow
{

class TapeView
{
public:
    TapeView(calculator::Tape &tape, QPlainTextEdit &view);

    // The whole text again (after a reset of the model).
    void reload();

private:
    struct LineEnd {
        int viewPosition;
        unsigned char width; // in tape characters: 2 for CR LF, else 1
    };

    int viewLength() const;
    void replaceEnd(qsizetype removed, const QString &added);
    void insertAtEnd(const QString &text);
    void showSelection(qsizetype start, qsizetype length);
    // The view position of a tape position counted from the tape's end.
    int viewPositionFromEnd(qsizetype fromEnd) const;

    calculator::Tape &m_tape;
    QPlainTextEdit &m_view;
    std::vector<LineEnd> m_lineEnds;
};

} // namespace mainwindow
