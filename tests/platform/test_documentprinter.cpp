#include "platform/documentprinter.h"
#include "platform/pagewidgets.h"
#include "platform/printers.h"
#include "support/desktopwait.h"
#include "support/pdfwords.h"
#include "support/testregistry.h"

#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::PageText;
using platform::PrintStatus;
using platform::PrintTarget;

namespace
{

constexpr double PointsPerPixel = 0.75;
constexpr double Tolerance = 1.0; // points

// A place on a sheet that is printable to its edges.
double pageX(double pixels, double unprintable = 0)
{
    return unprintable + pixels * PointsPerPixel;
}

PageText item(QRect rect, const QString &text, Qt::Alignment alignment = Qt::AlignLeft,
              QFont::Weight weight = QFont::Normal)
{
    return {rect, text, u"Arial"_s, 13, weight, alignment};
}

} // namespace

class TestDocumentPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void placement_data();
    void placement();
    void orientation_data();
    void orientation();
    void outOfReach_data();
    void outOfReach();
    void jobName();
    void bold();
    void fitAgreesWithPrint();
    void image();
    void fromWidgets();
    void failures();
    void noPrintSystem();

private:
    QList<tmtest::PdfWord> printAndRead(const platform::Page &page, double unprintable = 0);
    QTemporaryDir m_dir;
    int m_files = 0;
};

void TestDocumentPrinter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The places below hold at any screen resolution; ctest runs this class at 96 and at 192 dpi.
    qInfo("screen: %g dpi", QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

// Skipped test by test: a skip of the whole class would also skip the test classes run after it.
void TestDocumentPrinter::init()
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
}

QList<tmtest::PdfWord> TestDocumentPrinter::printAndRead(const platform::Page &page, double unprintable)
{
    const QString path = m_dir.filePath(u"page%1.pdf"_s.arg(++m_files));
    platform::SystemDocumentPrinter printer;
    if (printer.print(PrintTarget::pdfFile(path, unprintable), page) != PrintStatus::Ok)
        return {};
    return tmtest::pdfWords(path);
}

void TestDocumentPrinter::placement_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("unprintable"); // points at each edge of the sheet
    QTest::addColumn<double>("expectedX");   // the text's left edge, right edge or centre, points

    const QRect left(120, 40, 300, 21), right(400, 210, 150, 21), centred(50, 330, 400, 27);
    QTest::newRow("left") << left << u"PAGUE POR ESTE"_s << int(Qt::AlignLeft) << 0.0
                          << pageX(left.left() + platform::FieldTextMargin);
    QTest::newRow("right") << right << u"1.234,56"_s << int(Qt::AlignRight) << 0.0
                           << pageX(right.left() + right.width() - platform::FieldTextMargin);
    QTest::newRow("centred") << centred << u"JOANA DE SOUZA"_s << int(Qt::AlignHCenter) << 0.0
                             << pageX(centred.left() + centred.width() / 2.0);
    // At the very corner of the sheet, and at the corner of a printer's printable area.
    const QRect corner(0, 0, 200, 21);
    QTest::newRow("sheet's corner") << corner << u"00001"_s << int(Qt::AlignLeft) << 0.0
                                    << pageX(platform::FieldTextMargin);
    QTest::newRow("printable area's corner")
        << corner << u"00001"_s << int(Qt::AlignLeft) << 12.0 << pageX(platform::FieldTextMargin, 12);
}

// A field's text lands at its window place, 1/96 inch a pixel, from the printable area's corner
// (not inside margins of the toolkit's own); its line is centred on the field's height.
void TestDocumentPrinter::placement()
{
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(double, unprintable);
    QFETCH(double, expectedX);
    const auto words = printAndRead({{}, {item(rect, text, Qt::Alignment(alignment))}}, unprintable);
    QStringList printed;
    for (const auto &w : words)
        printed << w.text;
    QCOMPARE(printed.join(u' '), text);
    const QRectF first = words.first().box, last = words.last().box;
    const double x = alignment == Qt::AlignLeft    ? first.left()
                     : alignment == Qt::AlignRight ? last.right()
                                                   : (first.left() + last.right()) / 2;
    QVERIFY2(std::abs(x - expectedX) <= Tolerance, qPrintable(u"x %1, expected %2"_s.arg(x).arg(expectedX)));
    const double centreY = pageX(rect.top() + rect.height() / 2.0, unprintable);
    QVERIFY2(std::abs(first.center().y() - centreY) <= Tolerance,
             qPrintable(u"y %1, expected %2"_s.arg(first.center().y()).arg(centreY)));
}

void TestDocumentPrinter::orientation_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("near the corner, upright") << QRect(20, 40, 200, 21) << false;
    QTest::newRow("near the corner, turned") << QRect(20, 40, 200, 21) << true;
    // The default cheque's amount, and the default note's amount in figures.
    QTest::newRow("the cheque's reach, upright") << QRect(454, 10, 177, 17) << false;
    QTest::newRow("the note's reach, turned") << QRect(546, 38, 213, 17) << true;
}

// The sheet lies as the page says, never as its items reach nor as the printer has it: the same
// page prints the same way on A4 and on Letter, printable to the edges or leaving 6.35 mm
// (18 points) at each, and its text lands at the same place from the printable area's corner.
void TestDocumentPrinter::orientation()
{
    QFETCH(QRect, rect);
    QFETCH(bool, landscape);
    platform::Page page{{}, {item(rect, u"***1.234,56"_s)}};
    page.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        for (const double unprintable : {0.0, 18.0}) {
            const QString path = m_dir.filePath(u"orientation%1.pdf"_s.arg(++m_files));
            QCOMPARE(
                platform::SystemDocumentPrinter().print(PrintTarget::pdfFile(path, unprintable, paper), page),
                PrintStatus::Ok);
            const QSizeF size = tmtest::pdfPageSize(path);
            QVERIFY(!size.isEmpty());
            QCOMPARE(size.width() > size.height(), landscape);
            const QRectF box = tmtest::pdfWords(path).first().box;
            QVERIFY2(std::abs(box.left() - pageX(rect.left() + platform::FieldTextMargin, unprintable)) <=
                         Tolerance,
                     qPrintable(u"x %1"_s.arg(box.left())));
        }
    }
}

void TestDocumentPrinter::outOfReach_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("unprintable"); // points at each edge of an A4 sheet
    QTest::addColumn<bool>("prints");
    const int left = Qt::AlignLeft;
    const QString x = u"X"_s, many = QString(40, u'X');
    // 200 points unprinted at each edge leave 195 × 442 points of an upright A4 sheet (260 × 589
    // pixels).
    QTest::newRow("within reach") << QRect(0, 0, 250, 21) << x << left << false << 200.0 << true;
    QTest::newRow("a short text in a long box")
        << QRect(0, 0, 300, 21) << x << left << false << 200.0 << true;
    QTest::newRow("a text printed beyond the edge")
        << QRect(0, 0, 300, 21) << many << left << false << 200.0 << false;
    QTest::newRow("a short text at the far end of a long box")
        << QRect(0, 0, 300, 21) << x << int(Qt::AlignRight) << false << 200.0 << false;
    // The cheque's payee box dragged right: 873 pixels of box, where the sheet holds 745.
    QTest::newRow("the payee's box beyond, its name within")
        << QRect(300, 86, 573, 17) << u"ZECA"_s << left << false << 18.0 << true;
    QTest::newRow("left of the printable corner")
        << QRect(-20, 0, 100, 21) << x << left << false << 18.0 << false;
    QTest::newRow("above the printable corner")
        << QRect(0, -20, 100, 21) << x << left << false << 18.0 << false;
    // Lower than a turned sheet reaches (793 pixels), though an upright one would hold it.
    QTest::newRow("below a turned sheet") << QRect(0, 988, 300, 21) << x << left << true << 0.0 << false;
    QTest::newRow("an empty field below a turned sheet")
        << QRect(0, 988, 300, 21) << QString() << left << true << 0.0 << true;
}

// A printer whose printable area cannot hold what the items print, in the page's own orientation,
// prints nothing rather than a page with texts cut off; the sheet is not turned to make room. What
// counts is the printed text, not the field's box around it.
void TestDocumentPrinter::outOfReach()
{
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(bool, landscape);
    QFETCH(double, unprintable);
    QFETCH(bool, prints);
    const QString path = m_dir.filePath(u"reach%1.pdf"_s.arg(++m_files));
    platform::Page page{{}, {item(rect, text, Qt::Alignment(alignment))}};
    page.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    QCOMPARE(platform::SystemDocumentPrinter().print(PrintTarget::pdfFile(path, unprintable), page),
             prints ? PrintStatus::Ok : PrintStatus::OutOfReach);
    QCOMPARE(QFile::exists(path), prints);
}

// Each job carries the name the page gives it, or the program's name.
void TestDocumentPrinter::jobName()
{
    const QString named = m_dir.filePath(u"named.pdf"_s), unnamed = m_dir.filePath(u"unnamed.pdf"_s);
    platform::Page page{{}, {item({0, 0, 100, 20}, u"X"_s)}};
    QCOMPARE(platform::SystemDocumentPrinter().print(PrintTarget::pdfFile(unnamed), page), PrintStatus::Ok);
    page.jobName = u"Tallymoor - Cheque"_s;
    QCOMPARE(platform::SystemDocumentPrinter().print(PrintTarget::pdfFile(named), page), PrintStatus::Ok);
    QCOMPARE(tmtest::pdfTitle(named), u"Tallymoor - Cheque"_s);
    QCOMPARE(tmtest::pdfTitle(unnamed), u"Tallymoor"_s);
}

void TestDocumentPrinter::bold()
{
    const QString path = m_dir.filePath(u"bold.pdf"_s);
    platform::SystemDocumentPrinter printer;
    const platform::Page page{{},
                              {item({10, 10, 200, 21}, u"NEGRITO"_s, Qt::AlignLeft, QFont::Bold),
                               item({10, 40, 200, 21}, u"normal"_s)}};
    QCOMPARE(printer.print(PrintTarget::pdfFile(path), page), PrintStatus::Ok);
    const QStringList fonts = tmtest::pdfFontNames(path);
    QCOMPARE(fonts.filter(u"Bold"_s).size(), 1);
    QCOMPARE(fonts.size(), 2);
}

// What the fit answer accepts prints whole; one character more and only what fits prints, inside
// the field.
void TestDocumentPrinter::fitAgreesWithPrint()
{
    const QRect rect(200, 100, 90, 21);
    const PageText longText = item(rect, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s);
    const QString fitting = platform::printedText(longText);
    QVERIFY(!fitting.isEmpty() && fitting.size() < longText.text.size());
    QVERIFY(platform::textFits(item(rect, fitting)));
    QVERIFY(!platform::textFits(item(rect, fitting + u'W')));
    QVERIFY(platform::textFits(item(rect, QString())));

    for (const QString &text : {fitting, longText.text}) {
        const auto words = printAndRead({{}, {item(rect, text)}});
        QCOMPARE(words.size(), 1);
        QCOMPARE(words.first().text, fitting);
        QVERIFY(words.first().box.right() <=
                pageX(rect.left() + rect.width() - platform::FieldTextMargin) + 0.2);
    }
    // A centred text that does not fit prints its start too.
    const auto words = printAndRead({{}, {item(rect, longText.text, Qt::AlignHCenter)}});
    QCOMPARE(words.size(), 1);
    QCOMPARE(words.first().text, fitting);
}

// An image prints at its screen size: a 192 × 96 image fills 144 × 72 points of the page.
void TestDocumentPrinter::image()
{
    QImage picture(192, 96, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.fillRect(0, 0, 192, 96, Qt::black);
    }
    const QString path = m_dir.filePath(u"image.pdf"_s);
    platform::SystemDocumentPrinter printer;
    QCOMPARE(printer.print(PrintTarget::pdfFile(path), {{{QPoint(96, 48), picture}}, {}}), PrintStatus::Ok);
    // Rendered back at 72 dpi: the black block covers exactly its points.
    QTemporaryDir out;
    QProcess render;
    render.start(u"pdftoppm"_s,
                 {u"-r"_s, u"72"_s, u"-png"_s, u"-singlefile"_s, path, out.filePath(u"page"_s)});
    QVERIFY(render.waitForFinished(tmtest::PatienceMs) && render.exitCode() == 0);
    const QImage page(out.filePath(u"page.png"_s));
    QVERIFY(!page.isNull());
    const int x0 = int(pageX(96)), y0 = int(pageX(48));
    QCOMPARE(QColor(page.pixel(x0 + 2, y0 + 2)), QColor(Qt::black));
    QCOMPARE(QColor(page.pixel(x0 + 141, y0 + 69)), QColor(Qt::black));
    QCOMPARE(QColor(page.pixel(x0 + 147, y0 + 36)), QColor(Qt::white));
    QCOMPARE(QColor(page.pixel(x0 + 72, y0 + 75)), QColor(Qt::white));
    QCOMPARE(QColor(page.pixel(x0 - 3, y0 + 36)), QColor(Qt::white));
}

// A field sized in points is read at the window's 96 pixels an inch, whatever the screen.
void TestDocumentPrinter::fromWidgets()
{
    QWidget window;
    window.resize(300, 200);
    auto *frame = new QWidget(&window);
    frame->setGeometry(10, 20, 200, 100);
    auto *field = new QLineEdit(u"1.234,56"_s, frame);
    field->setGeometry(30, 40, 120, 21);
    QFont font(u"Arial"_s);
    font.setPointSizeF(8.25);
    font.setBold(true);
    field->setFont(font);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const PageText text = platform::fieldText(*field, window);
    QCOMPARE(text.rect, QRect(40, 60, 120, 21));
    QCOMPARE(text.text, u"1.234,56"_s);
    QCOMPARE(text.family, u"Arial"_s);
    QCOMPARE(text.pixelSize, 11);
    QCOMPARE(text.weight, QFont::Bold);
    QCOMPARE(text.alignment, Qt::Alignment(Qt::AlignRight));
    const platform::PageImage image = platform::windowImage(window);
    QCOMPARE(image.image.deviceIndependentSize(), QSizeF(300, 200));
}

void TestDocumentPrinter::failures()
{
    platform::SystemDocumentPrinter printer;
    const platform::Page page{{}, {item({0, 0, 100, 20}, u"X"_s)}};
    QCOMPARE(printer.print(PrintTarget::pdfFile(m_dir.filePath(u"no/such/folder/x.pdf"_s)), page),
             PrintStatus::Failed);
    // The tests see no print system (CUPS_SERVER names no server): no printer, of any name.
    QCOMPARE(printer.print(PrintTarget::systemDefault(), page), PrintStatus::NoPrinter);
    QCOMPARE(printer.print(PrintTarget::printer(u"Cheques"_s), page), PrintStatus::NoPrinter);
}

// Without a print system the list is empty.
void TestDocumentPrinter::noPrintSystem()
{
    QCOMPARE(qgetenv("CUPS_SERVER"), QByteArray("/nonexistent/tallymoor-cups.sock"));
    const platform::SystemPrinterList list;
    QVERIFY(list.printers().isEmpty());
    QVERIFY(list.defaultPrinterName().isEmpty());
}

TALLYMOOR_TEST(TestDocumentPrinter)
#include "test_documentprinter.moc"
