#pragma once
// The calculator window's four colour schemes (Standard, USA, Green, Pink): what each paints, the
// scheme a start-up picks from the stored `Cor`, and the small flag the USA scheme shows.
#include "platform/olecolor.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

class QPalette;

namespace mainwindow
{

using platform::OleColor;

inline constexpr OleColor kButtonFace = 0x8000000F;

struct ColourScheme {
    int number;                       // 1 Standard, 2 USA, 3 Green, 4 Pink
    OleColor window;                  // the window's background
    OleColor keypadFrame;             // fraTeclado
    OleColor tapeBack;                // txtFita
    std::optional<OleColor> tapeFore; // set by Standard only; the others leave the tape's text colour
    OleColor operatorKeys;            // BackColor and BackOver of chkDividir, chkVezes, chkMenos, chkMais
    OleColor displayLabels;           // lblVisor(0) to lblVisor(2)
    bool showFlag;                    // imgUSA
    const char *cor;                  // the stored `Cor`
};

// Scheme 1 to 4; any other number gives scheme 1.
const ColourScheme &colourScheme(int number);

// The scheme a load applies for the stored `Cor`: "1" to "4" exactly; any other text USA when the
// user's language id is 1033 (US English), else Standard.
int schemeForStoredCor(const QString &cor, quint16 userLangId);

// An OLE colour as Qt paints it. A system colour takes the palette's matching role when a palette
// is given (the window keeps the desktop's button face) and the classic desktop value otherwise.
QColor toQColor(OleColor colour, const QPalette *palette = nullptr);

// The 16 x 16 flag picture of imgUSA, transparent around it.
QImage imgUSA();

// imgUSA's place inside the keypad frame, in twips.
inline constexpr int kFlagLeft = 0;
inline constexpr int kFlagTop = -30;
inline constexpr int kFlagSize = 240;

} // namespace mainwindow
