#pragma once
// The tool windows that the calculator's menu opens. The windows live in the layer above; the
// calculator window only asks for one by name and waits until it has closed.

namespace mainwindow
{

enum class Tool { Juro, Data, Regra, Converte };

class ToolWindows
{
public:
    virtual ~ToolWindows() = default;
    // Shows a fresh `frmJuro`, `frmData`, `frmRegra` or `frmConverte` modally; returns when it has
    // closed. A tool that is not installed does nothing.
    virtual void showModal(Tool tool) = 0;
};

} // namespace mainwindow
