// Clearing with its backup record and the option commands the load applies.
#include "mainwindow/frmcalcula.h"

#include "calculator/tapeformat.h"
#include "controls/button/xpbutton.h"
#include "mainwindow/keynotes.h"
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

void frmCalcula::mnuLimpar_Click()
{
    calculator::CalculatorState &st = m_calc->state();
    if (mnuBackup->isChecked() && st.tape.length() > HeaderLineLength) {
        const QString path = backupPath();
        if (!appendToFile(path, backupRecord(st.tape.text(), s.now().time(), s.locale))) {
            // The day's work would be lost without a word: keep it unless the user agrees.
            silenceNote();
            if (s.dialogs.message(backupFailedText(s.catalogue, path), app::MsgButtons::YesNo,
                                  app::MsgIcon::Exclamation, app::defaultBoxTitle(),
                                  2) != app::MsgResult::Yes)
                return;
        } else if (isVisible() && QFileInfo(path).size() > BackupWarnSize) {
            s.dialogs.message(s.catalogue.GetMessageText(173), app::MsgButtons::Ok,
                              app::MsgIcon::Exclamation);
            mnuMostraBack_Click();
            st.keypad.setValue(PadKey::CE, false);
        }
    }
    st.tape.setText(calculator::datedHeaderLine(s.now().date(), s.locale));
    m_calc->LimpaTudo();
}

void frmCalcula::mnuBackup_Click()
{
    mnuBackup->setChecked(!mnuBackup->isChecked());
}

void frmCalcula::mnuMostraBack_Click()
{
    silenceNote();
    const QString path = backupPath();
    if (!QFileInfo::exists(path)) {
        s.dialogs.message(s.catalogue.GetMessageText(171), app::MsgButtons::Ok, app::MsgIcon::Information);
        return;
    }
    if (!app::OpenDocument(path, s.opener)) {
        s.dialogs.message(backupOpenFailedText(s.catalogue, path), app::MsgButtons::Ok,
                          app::MsgIcon::Critical);
        return;
    }
    showMinimized();
}

void frmCalcula::mnuNumeral_Click(int Index)
{
    m_calc->mnuNumeral_Click(Index);
    if (isVisible() && Index >= 0 && Index <= 2)
        s.settings.save(Configura, QStringLiteral("Formato"), QString::number(Index));
}

namespace
{
void checkOnly(QAction *chosen, std::initializer_list<QAction *> group)
{
    for (QAction *a : group)
        a->setChecked(a == chosen);
}
} // namespace

// The colour schemes themselves are applied by the colour part of the window; the scheme's
// mark and its stored number are kept here, as every run of a scheme handler stores it.
void frmCalcula::mnuCor1_Click()
{
    checkOnly(mnuCor1, {mnuCor1, mnuCor2, mnuCor3, mnuCor4});
    s.settings.save(Configura, QStringLiteral("Cor"), QStringLiteral("1"));
}

void frmCalcula::mnuCor2_Click()
{
    checkOnly(mnuCor2, {mnuCor1, mnuCor2, mnuCor3, mnuCor4});
    s.settings.save(Configura, QStringLiteral("Cor"), QStringLiteral("2"));
}

void frmCalcula::mnuCor3_Click()
{
    checkOnly(mnuCor3, {mnuCor1, mnuCor2, mnuCor3, mnuCor4});
    s.settings.save(Configura, QStringLiteral("Cor"), QStringLiteral("3"));
}

void frmCalcula::mnuCor4_Click()
{
    checkOnly(mnuCor4, {mnuCor1, mnuCor2, mnuCor3, mnuCor4});
    s.settings.save(Configura, QStringLiteral("Cor"), QStringLiteral("4"));
}

void frmCalcula::mnuPortuguese_Click()
{
    s.globals.UiLanguage = app::Portuguese;
    ApplyLanguage();
}

void frmCalcula::mnuEnglish_Click()
{
    s.globals.UiLanguage = app::English;
    ApplyLanguage();
}

void frmCalcula::mnuSpanish_Click()
{
    s.globals.UiLanguage = app::Spanish;
    ApplyLanguage();
}

// The captions of the menus come with the language part of the window.
void frmCalcula::ApplyLanguage()
{
    s.catalogue.setLanguage(s.globals.UiLanguage);
    checkOnly(s.globals.UiLanguage == app::Portuguese ? mnuPortuguese
              : s.globals.UiLanguage == app::Spanish  ? mnuSpanish
                                                      : mnuEnglish,
              {mnuPortuguese, mnuEnglish, mnuSpanish});
    if (firstCopy())
        setWindowTitle(QStringLiteral(" Tallymoor"));
}

void frmCalcula::mnuSemSom_Click()
{
    if (!mnuSemSom->isChecked()) {
        s.midi.close();
        s.settings.save(Configura, QStringLiteral("Sons"), QStringLiteral("1"));
    }
    checkOnly(mnuSemSom, {mnuSemSom, mnuBeep, mnuSom});
    syncOptions();
}

void frmCalcula::mnuBeep_Click()
{
    const bool opened = mnuSemSom->isChecked();
    if (opened && !s.midi.open()) {
        if (isVisible())
            s.dialogs.message(s.catalogue.GetMessageText(9), app::MsgButtons::Ok, app::MsgIcon::Exclamation);
        mnuSemSom_Click();
        return;
    }
    s.midi.shortMessage(programChange(0));
    checkOnly(mnuBeep, {mnuSemSom, mnuBeep, mnuSom});
    if (isVisible())
        s.settings.save(Configura, QStringLiteral("Sons"), QStringLiteral("2"));
    syncOptions();
}

// The instrument question and the musical mode come with the sound part of the window.
void frmCalcula::mnuSom_Click()
{
    syncOptions();
}

void frmCalcula::mnuEnter_Click()
{
    if (mnuEnter->isChecked())
        return;
    checkOnly(mnuEnter, {mnuEnter, mnuIgual});
    s.settings.save(Configura, QStringLiteral("CalcEnter"), QStringLiteral("True"));
    const auto &places = keypadPlaces();
    const auto index = [&](PadKey k) {
        std::size_t i = 0;
        while (places[i].key != k)
            ++i;
        return i;
    };
    TwipRect &plus = m_layout.keys[index(PadKey::Mais)];
    plus.top = m_layout.keys[index(PadKey::Menos)].top;
    plus.height = mnuGrande->isChecked() ? 1095 : 675;
    controls::XPButton *mais = key(PadKey::Mais);
    mais->setCaption(QStringLiteral("EN TER"));
    mais->raise();
    applyLayout();
    syncOptions();
    if (mais->property("tag").toString().isEmpty()) {
        mais->setProperty("tag", QStringLiteral("ok"));
        if (isVisible())
            s.dialogs.message(s.catalogue.GetMessageText(14), app::MsgButtons::Ok, app::MsgIcon::Information);
    }
}

void frmCalcula::mnuIgual_Click()
{
    if (mnuIgual->isChecked())
        return;
    checkOnly(mnuIgual, {mnuEnter, mnuIgual});
    const auto &places = keypadPlaces();
    const auto index = [&](PadKey k) {
        std::size_t i = 0;
        while (places[i].key != k)
            ++i;
        return i;
    };
    TwipRect &plus = m_layout.keys[index(PadKey::Mais)];
    plus.top = m_layout.keys[index(PadKey::Igual)].top;
    plus.height = m_layout.keys[index(PadKey::Menos)].height;
    key(PadKey::Mais)->setCaption(QStringLiteral("+"));
    applyLayout();
    s.settings.save(Configura, QStringLiteral("CalcEnter"), QStringLiteral("False"));
    syncOptions();
}

void frmCalcula::mnuVisivel_Click()
{
    const bool onTop = !mnuVisivel->isChecked();
    mnuVisivel->setChecked(onTop);
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible)
        show();
}

void frmCalcula::mnuTempo_Click()
{
    m_calc->mnuTempo_Click();
    syncOptions();
}

} // namespace mainwindow
