// Runs every test class of one test executable. Arguments that name registered classes
// select those classes; the remaining arguments go to QTest.
#include "support/testenv.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

namespace tmtest
{
std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}
} // namespace tmtest

int main(int argc, char **argv)
{
    tmtest::isolateHome();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tallymoor-tests"));

    QStringList selected;
    std::vector<char *> qtestArgs{argv[0]};
    for (int i = 1; i < argc; ++i) {
        bool isClass = false;
        for (const auto &e : tmtest::registry())
            isClass = isClass || QLatin1String(e.name) == QLatin1String(argv[i]);
        if (isClass)
            selected << QString::fromLatin1(argv[i]);
        else
            qtestArgs.push_back(argv[i]);
    }

    int failures = 0;
    for (const auto &e : tmtest::registry()) {
        if (!selected.isEmpty() && !selected.contains(QLatin1String(e.name)))
            continue;
        auto test = e.make();
        failures += QTest::qExec(test.get(), int(qtestArgs.size()), qtestArgs.data());
    }
    return failures == 0 ? 0 : 1;
}
