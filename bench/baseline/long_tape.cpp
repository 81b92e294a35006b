// Writes today's tape file with a tape of about the given size, as the calculator leaves it at
// its close: bench/startup_memory.sh measures the start that restores it.
// Usage: bench_long_tape <file> <characters>
#include "calculator/tapeformat.h"
#include "mainwindow/tapefile.h"
#include "platform/dates.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 3)
        return 2;
    const platform::Locale locale = platform::Locale::system();
    const QDate today = QDate::currentDate();
    QString tape = calculator::datedHeaderLine(today, locale);
    const QString line = calculator::numberLine(QStringLiteral("1,234.56"), QStringLiteral("+"));
    const qsizetype size = QString::fromLocal8Bit(argv[2]).toLongLong();
    while (tape.size() < size)
        tape += line;
    const mainwindow::TapeRecord record{platform::shortDateText(today, locale),
                                        tape,
                                        QStringLiteral("0.00"),
                                        QStringLiteral("+"),
                                        QStringLiteral("0"),
                                        QStringLiteral("0.00"),
                                        QStringLiteral("000")};
    return mainwindow::writeTapeFile(QString::fromLocal8Bit(argv[1]), record) ? 0 : 1;
}
