#pragma once
// Event filters of one window: a filter sees the events of the window and of the widgets inside
// it (those added later included, from their polishing on), and nothing of the rest of the
// program. The filters of a window run on each of its widgets in one order: the last added first.
// Before any of them, what no handler of the window may see stops (app/focussteps.h: a key release
// whose press went to another window).
class QObject;
class QWidget;

namespace app
{

// Installs `filter` on `window` and on every widget inside it that is not a window of its own.
// Install it once the window is whole: the filter's handlers run from then on.
void installWindowFilter(QWidget &window, QObject &filter);
// Removes `filter` from the window and its widgets; nothing when it is not installed.
void removeWindowFilter(QWidget &window, QObject &filter);

} // namespace app
