#pragma once
// One line per start-up event, appended to the file named by TALLYMOOR_TEST_TRACE, so that the
// two-process tests can see from outside which role a start took. Silent when the variable is unset.
#include <QString>

namespace app
{

void trace(const QString &event);

} // namespace app
