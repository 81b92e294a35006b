/*
 * The variable is read once, on the first call; each event then reopens the file and appends one
 * UTF-8 line.
 */
#include "app/trace.h"

#include <QFile>

namespace app
{

void trace(const QString &event)
{
    static const QString path = qEnvironmentVariable("TALLYMOOR_TEST_TRACE");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(event.toUtf8() + '\n');
}

} // namespace app
