// The window face "Tahoma": a bold that is bold at every size the windows use, with letters
// spaced as the regular weight spaces them.
#include "platform/fonts.h"
#include "support/testregistry.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace
{

QImage drawn(const QFont &font, const QString &text)
{
    QImage image(600, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, 60, text);
    return image;
}

// How dark the text is, all pixels summed.
qint64 inkOf(const QImage &image)
{
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

// The rightmost inked column, or -1.
int lastInk(const QImage &image)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 160)
                return x;
    return -1;
}

// The blank columns between the ink of the text's first `n` characters and the ink of the
// character that follows them (0 where they touch).
int gapAfter(const QFont &font, const QString &text, int n)
{
    const int end = lastInk(drawn(font, text.left(n)));
    const QImage next = drawn(font, text.left(n + 1));
    for (int x = end + 1; x < next.width(); ++x)
        for (int y = 0; y < next.height(); ++y)
            if (qGray(next.pixel(x, y)) < 160)
                return x - end - 1;
    return -1;
}

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::loadWindowFonts(); }
    void boldIsBoldAtEverySize_data();
    void boldIsBoldAtEverySize();
    void boldKeepsTheRegularSpacing_data();
    void boldKeepsTheRegularSpacing();
    void familyInstalledReadsTheInstalledList();
    void installedFamilyIsTheFaceTheToolkitFinds();
    // Last: it takes the program's own faces away.
    void familyInstalledSeesFacesAddedAndTakenAway();
};

// Any letter case, with or without a foundry in the list; a part of a name or an unknown name is
// not a family.
void TestFonts::familyInstalledReadsTheInstalledList()
{
    const QStringList families = QFontDatabase::families();
    QVERIFY2(!families.isEmpty(), "no face is installed");
    for (const QString &listed : families) {
        const QString family = listed.section(QStringLiteral(" ["), 0, 0);
        QVERIFY2(platform::familyInstalled(family), qPrintable(listed));
        QVERIFY2(platform::familyInstalled(family.toUpper()), qPrintable(listed));
    }
    const QString first = families.first().section(QStringLiteral(" ["), 0, 0);
    if (!families.contains(first.left(first.size() - 1)))
        QVERIFY(!platform::familyInstalled(first.left(first.size() - 1)));
    QVERIFY(!platform::familyInstalled(QStringLiteral("No Such Face Tallymoor")));
}

// A face asked for by its stand-in's name is the face that the toolkit draws for the missing one,
// in the weights the windows use; a family the system lacks without a stand-in of its measures
// is left to the toolkit.
void TestFonts::installedFamilyIsTheFaceTheToolkitFinds()
{
    for (const QString &family : {QStringLiteral("Arial"), QStringLiteral("Courier New")}) {
        const QString installed = platform::installedFamily(family);
        QVERIFY2(platform::familyInstalled(installed), qPrintable(family + QStringLiteral(": ") + installed));
        for (const bool bold : {false, true}) {
            QFont asked(family), named(installed);
            asked.setBold(bold);
            named.setBold(bold);
            QCOMPARE(QFontInfo(named).family(), QFontInfo(asked).family());
        }
    }
    for (const QString &family : {QStringLiteral("Verdana"), QStringLiteral("No Such Face Tallymoor")})
        QCOMPARE(platform::installedFamily(family), family);
}

void TestFonts::boldIsBoldAtEverySize_data()
{
    QTest::addColumn<double>("points");
    for (double points : {8.25, 9.0, 9.75, 11.25, 12.0, 14.25, 16.5, 24.0})
        QTest::newRow(qPrintable(QString::number(points))) << points;
}

void TestFonts::boldIsBoldAtEverySize()
{
    QFETCH(double, points);
    const QString text = QStringLiteral("01/01/2004 Agosto");
    const qint64 bold = inkOf(drawn(platform::tahoma(points, true), text));
    const qint64 regular = inkOf(drawn(platform::tahoma(points, false), text));
    QVERIFY2(bold > regular * 6 / 5,
             qPrintable(QStringLiteral("bold %1, regular %2").arg(bold).arg(regular)));
}

void TestFonts::boldKeepsTheRegularSpacing_data()
{
    QTest::addColumn<double>("points");
    for (double points : {8.25, 9.75, 12.0, 16.5, 24.0})
        QTest::newRow(qPrintable(QString::number(points))) << points;
}

// "01/01/2004" in bold leaves no wider gap after any mark than the regular weight does: a bold
// drawn with regular letters at the bold face's wider advances opens a gap after every slash
// ("01/ 01/ 2004") and after every digit.
void TestFonts::boldKeepsTheRegularSpacing()
{
    QFETCH(double, points);
    const QFont bold = platform::tahoma(points, true), regular = platform::tahoma(points, false);
    const QString date = QStringLiteral("01/01/2004");
    for (int n = 1; n < date.size(); ++n) {
        const int boldGap = gapAfter(bold, date, n), regularGap = gapAfter(regular, date, n);
        QVERIFY2(boldGap >= 0 && boldGap <= regularGap + 1,
                 qPrintable(QStringLiteral("after \"%1\": %2 blank columns in bold, %3 in regular")
                                .arg(date.left(n))
                                .arg(boldGap)
                                .arg(regularGap)));
    }
}

// Faces added or taken away while the program runs are seen at the next question.
void TestFonts::familyInstalledSeesFacesAddedAndTakenAway()
{
    const QString marlett = QStringLiteral("Marlett");
    const QString path = QStringLiteral("/usr/share/wine/fonts/marlett.ttf");
    if (!QFile::exists(path))
        QSKIP("no Marlett face to add");
    QFontDatabase::removeAllApplicationFonts();
    if (QFontDatabase::families().contains(marlett, Qt::CaseInsensitive))
        QSKIP("the system has Marlett installed");
    QVERIFY(!platform::familyInstalled(marlett));
    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY(id >= 0);
    QVERIFY(platform::familyInstalled(marlett));
    QVERIFY(QFontDatabase::removeApplicationFont(id));
    QVERIFY(!platform::familyInstalled(marlett));
}

TALLYMOOR_TEST(TestFonts)
#include "test_fonts.moc"
