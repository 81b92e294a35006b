#pragma once
// The tool windows that the calculator's menu opens. The windows live in the layer above; the
// calculator window only asks for one by name and waits until it has closed.
#include <QString>

namespace mainwindow
{

enum class Tool { Juro, Data, Regra, Converte, Cheque, Promissoria };

// What the calculator hands to a document window after its load and before it is shown.
struct DocumentHandOver {
    QString txtValor; // "***", the amount formatted as money (the cheque adds one blank)
    QString Tag;      // "(", the amount in words, ")"
    QString sCorta;   // the promissory note's due date as typed
};

class ToolWindows
{
public:
    virtual ~ToolWindows() = default;
    // Shows a fresh `frmJuro`, `frmData`, `frmRegra` or `frmConverte` modally; returns when it has
    // closed. A tool that is not installed does nothing.
    virtual void showModal(Tool tool) = 0;
    // The same for the cheque and the promissory note: the fresh window is loaded, receives the
    // hand-over, and only then shows.
    virtual void showDocument(Tool tool, const DocumentHandOver &handOver)
    {
        (void)tool;
        (void)handOver;
    }
};

} // namespace mainwindow
