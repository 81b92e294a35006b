#pragma once
// The values the program's windows store for their buttons: "Tahoma" 8.25 pt, white face and
// hover face, raised caption, focus frame on, no pictures. A window builds each button with
// XPButton::fromProperties(bag) and adjusts the bag where one button differs.
#include "platform/propertybag.h"

#include <QFont>
#include <QString>

namespace controls
{

// "Tahoma" 8.25 pt, bold (weight 700) when asked.
QFont storedCaptionFont(bool bold = false);

// A keypad key: blue caption, mask &HE0E0E0; the decimal key is the only toggle.
platform::PropertyBag keypadKeyBag(const QString &caption, bool toggle = false);
// An operator key (+, -, x, /): as a keypad key with a red caption.
platform::PropertyBag operatorKeyBag(const QString &caption);
// A command button of the tool and document windows: black caption, mask &HC0C0C0.
platform::PropertyBag commandButtonBag(const QString &caption, bool bold = false, bool enabled = true);

} // namespace controls
