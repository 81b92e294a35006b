// The colour schemes, the USA scheme's flag picture and the menu-style option.
#include "mainwindow/frmcalcula.h"

#include "controls/button/xpbutton.h"
#include "mainwindow/colorschemes.h"
#include "mainwindow/menutree.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>

namespace mainwindow
{

using calculator::PadKey;

namespace
{
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}
} // namespace

void frmCalcula::buildFlag()
{
    imgUSA = new QLabel(fraTeclado);
    imgUSA->setObjectName(QStringLiteral("imgUSA"));
    imgUSA->setPixmap(QPixmap::fromImage(mainwindow::imgUSA()));
    imgUSA->setGeometry(toPixels(kFlagLeft), toPixels(kFlagTop), toPixels(kFlagSize), toPixels(kFlagSize));
    imgUSA->setAttribute(Qt::WA_TransparentForMouseEvents); // a double-click reaches the frame
    imgUSA->lower();                                        // beneath the keys, as a picture is
    imgUSA->hide();

    m_client->setAutoFillBackground(true);
    fraTeclado->setAutoFillBackground(true);
    // The client's colour must not reach the tape's frame and scroll bars.
    const QPalette desktop = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        setColour(txtFita, role, desktop.color(role));
    // The tape's designed text colour.
    setColour(txtFita, QPalette::Text, toQColor(0xFF0000));
}

void frmCalcula::applyScheme(int number)
{
    const ColourScheme &scheme = colourScheme(number);
    const QPalette desktop = QApplication::palette();
    const auto colour = [&desktop](OleColor c) { return toQColor(c, &desktop); };

    setColour(m_client, QPalette::Window, colour(scheme.window));
    setColour(fraTeclado, QPalette::Window, colour(scheme.keypadFrame));
    setColour(txtFita, QPalette::Base, colour(scheme.tapeBack));
    if (scheme.tapeFore) {
        // The tape's model keeps its text colour (editing a line changes it for a while).
        if (m_calc)
            m_calc->state().tape.foreColour.setValue(*scheme.tapeFore);
        setColour(txtFita, QPalette::Text, colour(*scheme.tapeFore));
    }

    const PadKey operators[] = {PadKey::Dividir, PadKey::Vezes, PadKey::Menos, PadKey::Mais};
    for (PadKey k : operators)
        key(k)->setBackColor(scheme.operatorKeys);
    for (PadKey k : operators)
        key(k)->setBackOver(scheme.operatorKeys);

    m_displayBack = colour(scheme.displayLabels);
    setColour(lblVisor[1], QPalette::Window, m_displayBack);
    if (m_calc)
        showDisplays(); // the display and the time display with their text colours
    else
        for (int i : {0, 2})
            setColour(lblVisor[i], QPalette::Window, m_displayBack);

    m_menus->checkOnly(number == 2 ? mnuCor2 : number == 3 ? mnuCor3 : number == 4 ? mnuCor4 : mnuCor1);
    imgUSA->setVisible(scheme.showFlag);
    // Saved on every call, the load's included: that one once the window shows, off the start's
    // path.
    const auto save = [this, cor = QString::fromLatin1(scheme.cor)] {
        s.settings.save(Configura, QStringLiteral("Cor"), cor);
    };
    if (m_loaded)
        save();
    else
        QTimer::singleShot(0, this, save);
}

void frmCalcula::mnuCor1_Click()
{
    applyScheme(1);
}

void frmCalcula::mnuCor2_Click()
{
    applyScheme(2);
}

void frmCalcula::mnuCor3_Click()
{
    applyScheme(3);
}

void frmCalcula::mnuCor4_Click()
{
    applyScheme(4);
}

// Takes effect at the next start: the menus keep the style they were built with.
void frmCalcula::mnuXP_Click()
{
    mnuXP->setChecked(!mnuXP->isChecked());
    s.settings.save(Configura, QStringLiteral("MenuXP"), platform::flagText(mnuXP->isChecked()));
    silenceNote();
    s.dialogs.message(s.catalogue.GetMessageText(218), app::MsgButtons::Ok, app::MsgIcon::Information);
}

} // namespace mainwindow
