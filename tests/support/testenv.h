#pragma once
// A private HOME and XDG tree for one test run, so no test touches the user's files.
#include <QString>

namespace tmtest
{

// Points HOME and every XDG_* directory at folders under a fresh temporary directory.
// Called once by the test main before the application object exists.
void isolateHome();

// The temporary root that isolateHome() created.
QString homeRoot();

} // namespace tmtest
