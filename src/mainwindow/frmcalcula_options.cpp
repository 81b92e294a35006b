// Clearing with its backup record and the calculator options.
#include "mainwindow/frmcalcula.h"

#include "calculator/tapeformat.h"
#include "controls/button/xpbutton.h"
#include "mainwindow/menutree.h"
#include "mainwindow/tapefile.h"
#include "mainwindow/windowtexts.h"

#include <QFileInfo>
#include <QLabel>

namespace mainwindow
{

using calculator::PadKey;

QString frmCalcula::backupPath() const
{
    return backupFilePath(s.globals.WindowsFolder);
}

// Backs up the tape when the Backup option is checked, then resets the tape to a fresh dated
// header and clears the calculator. A failed append stops the clear unless the user answers Yes.
void frmCalcula::mnuLimpar_Click()
{
    calculator::CalculatorState &st = m_calc->state();
    // A tape longer than its dated header line has something to back up.
    if (mnuBackup->isChecked() && st.tape.length() > calculator::TapeLineLength) {
        const QString path = backupPath();
        if (!appendToFile(path, backupRecord(st.tape.text(), s.now().time(), s.locale))) {
            // The day's work would be lost without a word: keep it unless the user agrees.
            silenceNote();
            // Any answer but Yes returns before the tape is reset, so the tape and the calculator
            // keep everything they held.
            if (s.dialogs.message(backupFailedText(s.catalogue, path), app::MsgButtons::YesNo,
                                  app::MsgIcon::Exclamation, app::defaultBoxTitle(),
                                  2) != app::MsgResult::Yes)
                return;
        } else if (isVisible() && QFileInfo(path).size() > BackupWarnSize) {
            // Reached only after a successful append and only while the window shows. A backup
            // file larger than BackupWarnSize brings a warning, the file is opened for the user,
            // and the CE key's keypad value is reset.
            silenceNote();
            s.dialogs.message(s.catalogue.GetMessageText(173), app::MsgButtons::Ok,
                              app::MsgIcon::Exclamation);
            mnuMostraBack_Click();
            st.keypad.setValue(PadKey::CE, false);
        }
    }
    // Runs after a good backup, with no backup, or after a Yes to the failure box.
    st.tape.setText(calculator::datedHeaderLine(s.now().date(), s.locale));
    m_calc->LimpaTudo();
}

void frmCalcula::keepOptions(const QList<std::pair<QString, QString>> &options)
{
    // Stored only once the window has loaded and firstCopy() holds. Otherwise the menu changes but
    // nothing is saved.
    if (m_loaded && firstCopy())
        s.settings.save(Configura, options);
}

void frmCalcula::mnuBackup_Click()
{
    mnuBackup->setChecked(!mnuBackup->isChecked());
    keepOptions({{QStringLiteral("Backup"), platform::flagText(mnuBackup->isChecked())}});
}

void frmCalcula::mnuMostraBack_Click()
{
    silenceNote();
    const QString path = backupPath();
    // With no backup file yet, the user gets an information box and nothing is opened.
    if (!QFileInfo::exists(path)) {
        s.dialogs.message(s.catalogue.GetMessageText(171), app::MsgButtons::Ok, app::MsgIcon::Information);
        return;
    }
    // The window keeps answering while the desktop looks for a program.
    openThenMinimise(path, [this, path] {
        // Runs only when the file could not be opened. The path is captured by value, so the
        // message still has it after this method returns.
        s.dialogs.message(backupOpenFailedText(s.catalogue, path), app::MsgButtons::Ok,
                          app::MsgIcon::Critical);
    });
}

void frmCalcula::mnuNumeral_Click(int Index)
{
    m_calc->mnuNumeral_Click(Index);
    // Only indexes 0 to 2 are saved, and only while the window shows. A format applied during
    // loading, or any other index, is not stored.
    if (isVisible() && Index >= 0 && Index <= 2)
        s.settings.save(Configura, QStringLiteral("Formato"), QString::number(Index));
}

void frmCalcula::mnuEnter_Click()
{
    // Already chosen: returns before the layout and the settings are touched again.
    if (mnuEnter->isChecked())
        return;
    m_menus->checkOnly(mnuEnter);
    s.settings.save(Configura, QStringLiteral("CalcEnter"), QStringLiteral("True"));
    // Mais is stretched up to start at Menos's top. Its height is 1095 with mnuGrande checked and
    // 675 otherwise.
    TwipRect &plus = m_layout.key(PadKey::Mais);
    plus.top = m_layout.key(PadKey::Menos).top;
    plus.height = mnuGrande->isChecked() ? 1095 : 675;
    controls::XPButton *mais = key(PadKey::Mais);
    mais->setCaption(QStringLiteral("EN TER"));
    // Raised so no neighbouring key is drawn over the taller key.
    mais->raise();
    applyLayout();
    syncOptions();
    // The tag is set on the first switch even while the window is hidden. Message 14 therefore
    // shows at most once per button, and never if that first switch came unseen.
    if (mais->property("tag").toString().isEmpty()) {
        mais->setProperty("tag", QStringLiteral("ok"));
        if (isVisible()) {
            silenceNote(); // the box would take the key's release
            s.dialogs.message(s.catalogue.GetMessageText(14), app::MsgButtons::Ok, app::MsgIcon::Information);
        }
    }
}

void frmCalcula::mnuIgual_Click()
{
    if (mnuIgual->isChecked())
        return;
    m_menus->checkOnly(mnuIgual);
    // Undoes mnuEnter_Click's stretch: Mais goes back to Igual's top and takes Menos's height.
    TwipRect &plus = m_layout.key(PadKey::Mais);
    plus.top = m_layout.key(PadKey::Igual).top;
    plus.height = m_layout.key(PadKey::Menos).height;
    key(PadKey::Mais)->setCaption(QStringLiteral("+"));
    applyLayout();
    s.settings.save(Configura, QStringLiteral("CalcEnter"), QStringLiteral("False"));
    syncOptions();
}

void frmCalcula::mnuVisivel_Click()
{
    // The check mark flips first, and the window flag follows the new state.
    const bool onTop = !mnuVisivel->isChecked();
    mnuVisivel->setChecked(onTop);
    keepOptions({{QStringLiteral("Visivel"), platform::flagText(onTop)}});
    const bool wasVisible = isVisible();
    // Changing a window flag hides a visible Qt window, so it is shown again only if it was
    // showing before.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible)
        show();
}

void frmCalcula::mnuTempo_Click()
{
    m_calc->mnuTempo_Click();
    syncOptions();
}

void frmCalcula::mnuFicar_Click()
{
    if (mnuFicar->isChecked()) {
        mnuFicar->setChecked(false);
        // Unchecking deletes the autostart value under the Run key at once. Checking leaves the
        // registry alone here.
        app::DeleteRegistryValue(s.registry,
                                 QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
                                 QStringLiteral("Tallym"), 7);
        s.tray.SysTray(4);
    } else {
        // The autostart entry comes back when the window next unloads.
        mnuFicar->setChecked(true);
        s.tray.SysTray(3);
    }
    s.settings.save(Configura, QStringLiteral("FicarSystray"), platform::flagText(mnuFicar->isChecked()));
}

void frmCalcula::mnuNumLock_Click()
{
    mnuNumLock->setChecked(!mnuNumLock->isChecked());
    s.settings.save(Configura, QStringLiteral("NumLock"), platform::flagText(mnuNumLock->isChecked()));
    syncOptions();
    // Called after the save and syncOptions, with the new check state.
    s.ensureNumLockOn(mnuNumLock->isChecked());
}

void frmCalcula::mnuMonit_Click()
{
    // A number already on the clipboard is not added when the monitor comes on.
    s.clipboard.clear();
    mnuMonit->setChecked(!mnuMonit->isChecked());
    s.settings.save(Configura, QStringLiteral("Monitor"), platform::flagText(mnuMonit->isChecked()));
    syncOptions();
}

} // namespace mainwindow
