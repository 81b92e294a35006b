// The key sound modes: silent, beep and musical with the instrument the user chooses.
#include "mainwindow/frmcalcula.h"

#include "mainwindow/keynotes.h"
#include "mainwindow/menutree.h"

#include <QAction>

namespace mainwindow
{

void frmCalcula::mnuSemSom_Click()
{
    if (!mnuSemSom->isChecked()) {
        s.midi.close();
        s.settings.save(Configura, QStringLiteral("Sons"), QStringLiteral("1"));
    }
    m_menus->checkOnly(mnuSemSom);
    syncOptions();
}

// No output, or it failed on the way out of silence: back to silent.
void frmCalcula::soundFailure(bool opened)
{
    if (isVisible())
        s.dialogs.message(s.catalogue.GetMessageText(9), app::MsgButtons::Ok, app::MsgIcon::Exclamation);
    if (opened)
        s.midi.close();
    mnuSemSom_Click();
}

void frmCalcula::mnuBeep_Click()
{
    if (mnuSemSom->isChecked() && !s.midi.open()) {
        soundFailure(false);
        return;
    }
    s.midi.shortMessage(programChange(0));
    m_menus->checkOnly(mnuBeep);
    if (isVisible())
        s.settings.save(Configura, QStringLiteral("Sons"), QStringLiteral("2"));
    syncOptions();
}

void frmCalcula::mnuSom_Click()
{
    const bool visible = isVisible();
    const bool wasSilent = mnuSemSom->isChecked();
    if (!wasSilent && visible)
        playNote(m_calc->state().vars.NoteIndex, 0); // no note hangs on while the question shows
    if (wasSilent && !s.midi.open()) {
        soundFailure(false);
        return;
    }

    const QString stored = s.settings.get(Configura, QStringLiteral("Instrumento"), QStringLiteral("0"));
    QString answer = stored;
    std::optional<int> program;
    if (visible) {
        // Asked again, without a word, until the answer is a program or empty.
        while (!program) {
            answer = s.dialogs.input(s.catalogue.GetMessageText(57), s.catalogue.GetMessageText(58), stored);
            if (answer.isEmpty()) {
                if (wasSilent)
                    s.midi.close();
                mnuSemSom_Click();
                return;
            }
            program = instrumentFromAnswer(answer, s.locale);
        }
    } else {
        program = instrumentFromAnswer(stored, s.locale);
        if (!program) {
            soundFailure(wasSilent);
            return;
        }
    }

    s.midi.shortMessage(programChange(*program));
    if (visible)
        s.settings.save(Configura, QStringLiteral("Instrumento"), answer);
    m_menus->checkOnly(mnuSom);
    if (visible)
        s.settings.save(Configura, QStringLiteral("Sons"), QStringLiteral("3"));
    syncOptions();
}

} // namespace mainwindow
