#include "platform/pageprinter.h"
#include "support/pdfwords.h"
#include "support/testregistry.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace
{

const QString Family = u"Courier New"_s;

// Page objects of a PDF file ("/Type /Page", not the "/Type /Pages" tree).
int pdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    static const QRegularExpression page(u"/Type\\s*/Page(?!s)"_s);
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

QList<QStringList> pagesOf(int lines, int perPage)
{
    QList<QStringList> pages;
    for (int i = 0; i < lines; i += perPage) {
        QStringList page;
        for (int j = i; j < std::min(lines, i + perPage); ++j)
            page << QString::number(j + 1).rightJustified(24, u' ') + u" +"_s;
        pages << page;
    }
    return pages;
}

} // namespace

class TestPagePrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesPerPage();
    void pdfPages_data();
    void pdfPages();
    void firstLineAtTheCorner();
    void jobName();
};

// The same A4 page holds more lines of a smaller face; 12 points leave room for about 56.
void TestPagePrinter::linesPerPage()
{
    QTemporaryDir dir;
    const auto printer = platform::QtPagePrinter::pdfFile(dir.filePath(u"x.pdf"_s));
    QVERIFY(printer->available());
    const int small = printer->linesPerPage(Family, 8);
    const int medium = printer->linesPerPage(Family, 10);
    const int large = printer->linesPerPage(Family, 12);
    QVERIFY2(small > medium && medium > large, qPrintable(u"%1 %2 %3"_s.arg(small).arg(medium).arg(large)));
    QVERIFY2(large >= 45 && large <= 65, qPrintable(QString::number(large)));
    // Line spacing grows with the size: 8/12 of the large size's spacing, within rounding.
    QVERIFY(std::abs(small * 8 - large * 12) <= 12 * 2);
}

void TestPagePrinter::pdfPages_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("extraLines"); // beyond whole pages
    QTest::addColumn<int>("wholePages");
    QTest::newRow("one full page, 12 points") << 12 << 0 << 1;
    QTest::newRow("one line over, 12 points") << 12 << 1 << 1;
    QTest::newRow("three pages, 8 points") << 8 << 5 << 2;
}

void TestPagePrinter::pdfPages()
{
    QFETCH(int, size);
    QFETCH(int, extraLines);
    QFETCH(int, wholePages);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tape.pdf"_s);
    const auto printer = platform::QtPagePrinter::pdfFile(path);
    const int perPage = printer->linesPerPage(Family, size);
    QVERIFY(perPage > 0);
    const QList<QStringList> pages = pagesOf(perPage * wholePages + extraLines, perPage);
    QCOMPARE(printer->printPages(pages, Family, size), platform::PrintStatus::Ok);
    QCOMPARE(pdfPageCount(path), wholePages + (extraLines > 0 ? 1 : 0));
}

// The tape's first line starts at the corner of what the printer reaches, here the sheet's own
// corner, not inside margins of the toolkit's own.
void TestPagePrinter::firstLineAtTheCorner()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tape.pdf"_s);
    const auto printer = platform::QtPagePrinter::pdfFile(path);
    QCOMPARE(printer->printPages({{u"TOTAL 1.234,56"_s}}, Family, 12), platform::PrintStatus::Ok);
    const QList<tmtest::PdfWord> words = tmtest::pdfWords(path);
    if (words.isEmpty())
        QSKIP("pdftotext is not installed");
    QCOMPARE(words.first().text, u"TOTAL"_s);
    QVERIFY2(words.first().box.left() < 1 && words.first().box.top() < 3,
             qPrintable(u"%1, %2"_s.arg(words.first().box.left()).arg(words.first().box.top())));
}

// The print queue lists the tape's job by its name; a printer given none names it after the program.
void TestPagePrinter::jobName()
{
    QTemporaryDir dir;
    const QString named = dir.filePath(u"named.pdf"_s), unnamed = dir.filePath(u"unnamed.pdf"_s);
    const auto printer = platform::QtPagePrinter::pdfFile(named, u"Tallymoor - Calculation tape"_s);
    QCOMPARE(printer->jobName(), u"Tallymoor - Calculation tape"_s);
    QCOMPARE(printer->printPages({{u"1"_s}}, Family, 12), platform::PrintStatus::Ok);
    QCOMPARE(platform::QtPagePrinter::pdfFile(unnamed)->printPages({{u"1"_s}}, Family, 12),
             platform::PrintStatus::Ok);
    if (QStandardPaths::findExecutable(u"pdfinfo"_s).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QCOMPARE(tmtest::pdfTitle(named), u"Tallymoor - Calculation tape"_s);
    QCOMPARE(tmtest::pdfTitle(unnamed), u"Tallymoor"_s);
}

TALLYMOOR_TEST(TestPagePrinter)
#include "test_pageprinter.moc"
