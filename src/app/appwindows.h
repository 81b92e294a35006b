#pragma once
// What the start-up and the shutdown need of the program's windows. The windows themselves live
// in the layers above; main.cpp hands them over.
#include <memory>

namespace app
{

class ManagedWindow
{
public:
    virtual ~ManagedWindow() = default;

    // False also from the moment the window's own unload has begun.
    virtual bool isLoaded() const = 0;
    // Runs the window's closing work and closes it. Must not delete the object: a modal loop of
    // the window may still be on the stack when the program shuts down.
    virtual void unload() = 0;
};

class CalculatorWindow : public ManagedWindow
{
public:
    // Loads the window first when it is not loaded; the load reads the globals and the instance tag.
    virtual void show() = 0;
    // Back to the normal (not minimised) state, then the focus.
    virtual void showNormalFocused() = 0;
    // Loaded and shown (a minimised window counts as shown).
    virtual bool isShown() const = 0;
    virtual void mnuTempo_Click() = 0;
    // Writes the tape file now, unless this load of the window has written it already: the last
    // step of a shutdown that is cut short.
    virtual void keepTape() = 0;
    // Before an end the user chose and may still take back: writes the tape file and, when that
    // fails, asks whether to end all the same. False: nothing ends.
    virtual bool tapeLetsClose() { return true; }
};

// The windows the companion controller closes at exit; a missing one counts as not loaded.
struct AppWindows {
    CalculatorWindow *frmCalcula = nullptr;
    ManagedWindow *frmRegra = nullptr;
    ManagedWindow *frmCheque = nullptr;
    ManagedWindow *frmPromissoria = nullptr;
    ManagedWindow *frmData = nullptr;
    ManagedWindow *frmJuro = nullptr;
    ManagedWindow *frmConverte = nullptr;
};

// The same windows, owned.
struct OwnedWindows {
    std::unique_ptr<CalculatorWindow> frmCalcula;
    std::unique_ptr<ManagedWindow> frmRegra, frmCheque, frmPromissoria, frmData, frmJuro, frmConverte;

    AppWindows view() const
    {
        return {frmCalcula.get(), frmRegra.get(), frmCheque.get(),  frmPromissoria.get(),
                frmData.get(),    frmJuro.get(),  frmConverte.get()};
    }
};

} // namespace app
