/*
 * Sets the application name the toolkit reports, and nothing else.
 */
#include "app/programname.h"

#include <QGuiApplication>
#include <QString>

namespace app
{

void nameProgram(const QString &name)
{
    QCoreApplication::setApplicationName(name);
}

} // namespace app
