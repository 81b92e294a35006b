// Jobs on real print queues, of a scheduler of the test's own: each job is on the paper that its
// queue loads by default, turned only as the document says. A printer loaded with Letter that is
// sent an A4 job may stop and ask for A4.
#include "platform/documentprinter.h"
#include "platform/pageprinter.h"
#include "support/desktopwait.h"
#include "support/pdfwords.h"
#include "support/privatecups.h"
#include "support/testregistry.h"

#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using platform::PrintStatus;
using platform::PrintTarget;

Q_DECLARE_METATYPE(platform::PrintTarget)

namespace
{
const QSizeF LetterUpright(612, 792), A4Upright(595, 842);
} // namespace

class TestPrintQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase() { m_cups.reset(); }
    void documentOnTheQueuesPaper_data();
    void documentOnTheQueuesPaper();
    void tapeOnTheQueuesPaper();
    void placesFromThePrintableCorner_data();
    void placesFromThePrintableCorner();
    void reachOfATurnedSheetWithUnevenEdges();
    void aJobNotTakenIsNotReportedSent_data();
    void aJobNotTakenIsNotReportedSent();

private:
    // Waits for the next job and gives its document's first page size and the paper it asked for.
    void nextJob(QSizeF &sheet, QString &media);
    std::unique_ptr<tmtest::PrivateCups> m_cups;
    int m_jobs = 0;
};

void TestPrintQueue::initTestCase()
{
    // The default queue is loaded with Letter, the others with A4; the inkjet's printable area is
    // "18 36 577 806": it leaves 36 points at the upright sheet's top and bottom, 18 at its sides.
    m_cups = tmtest::startPrivateCups({{u"LetterQueue"_s, u"Letter"_s},
                                       {u"A4Queue"_s, u"A4"_s},
                                       {u"InkjetQueue"_s, u"A4"_s, 36},
                                       {u"RefusingQueue"_s, u"A4"_s, 18, false},
                                       {u"StoppedQueue"_s, u"A4"_s, 18, true, true}});
    if (m_cups)
        QVERIFY2(m_cups->isRunning(), qPrintable(m_cups->error()));
}

void TestPrintQueue::init()
{
    TM_SKIP_WITHOUT_CUPS(m_cups);
}

void TestPrintQueue::nextJob(QSizeF &sheet, QString &media)
{
    ++m_jobs;
    QTRY_VERIFY_WITH_TIMEOUT(!m_cups->jobDocument(m_jobs).isEmpty(), tmtest::PatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_cups->jobMedia(m_jobs).isEmpty(), tmtest::PatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(!tmtest::pdfPageSize(m_cups->jobDocument(m_jobs)).isEmpty(), tmtest::PatienceMs);
    sheet = tmtest::pdfPageSize(m_cups->jobDocument(m_jobs));
    media = m_cups->jobMedia(m_jobs);
}

void TestPrintQueue::documentOnTheQueuesPaper_data()
{
    QTest::addColumn<PrintTarget>("target");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<QSizeF>("sheet");
    QTest::addColumn<QString>("media");
    const auto portrait = QPageLayout::Portrait, landscape = QPageLayout::Landscape;
    QTest::newRow("the default queue, upright")
        << PrintTarget::systemDefault() << portrait << LetterUpright << u"Letter"_s;
    QTest::newRow("the default queue, turned")
        << PrintTarget::systemDefault() << landscape << LetterUpright.transposed() << u"Letter"_s;
    QTest::newRow("the Letter queue by name, turned")
        << PrintTarget::printer(u"LetterQueue"_s) << landscape << LetterUpright.transposed() << u"Letter"_s;
    QTest::newRow("the A4 queue by name, upright")
        << PrintTarget::printer(u"A4Queue"_s) << portrait << A4Upright << u"A4"_s;
}

// The cheque's, the note's and the rule of three's jobs.
void TestPrintQueue::documentOnTheQueuesPaper()
{
    QFETCH(PrintTarget, target);
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(QSizeF, sheet);
    QFETCH(QString, media);
    platform::Page page{{}, {{QRect(20, 40, 200, 21), u"***1.234,56"_s, u"Arial"_s, 13}}};
    page.orientation = orientation;
    QCOMPARE(platform::SystemDocumentPrinter().print(target, page), PrintStatus::Ok);
    QSizeF printed;
    QString asked;
    nextJob(printed, asked);
    QCOMPARE(printed, sheet);
    QCOMPARE(asked, media);
}

// The tape's job, of several pages, each of them as the queue's paper holds.
void TestPrintQueue::tapeOnTheQueuesPaper()
{
    const auto printer = platform::QtPagePrinter::systemDefault(u"Tallymoor - Tape"_s);
    QVERIFY(printer->available());
    const int lines = printer->linesPerPage(u"Courier New"_s, 12);
    // The 10.5 printable inches of Letter hold 55 lines of 12 points; A4's 11.2 would hold 59.
    QVERIFY2(lines >= 52 && lines <= 55, qPrintable(QString::number(lines)));
    QCOMPARE(printer->printPages({{u"1 +"_s}, {u"2 +"_s}}, u"Courier New"_s, 12), PrintStatus::Ok);
    QSizeF printed;
    QString asked;
    nextJob(printed, asked);
    QCOMPARE(printed, LetterUpright);
    QCOMPARE(asked, u"Letter"_s);
}

void TestPrintQueue::placesFromThePrintableCorner_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<QPointF>("corner"); // of the printable area on the sheet as it lies, points
    QTest::newRow("uneven edges, turned") << u"InkjetQueue"_s << QPageLayout::Landscape << QPointF(36, 18);
    QTest::newRow("uneven edges, upright") << u"InkjetQueue"_s << QPageLayout::Portrait << QPointF(18, 36);
    QTest::newRow("even edges, turned") << u"A4Queue"_s << QPageLayout::Landscape << QPointF(18, 18);
}

// Every field lands as far from the printable area's corner of the sheet, as it lies, as it does
// on a sheet printable to its edges: the unprintable edges turn with the sheet.
void TestPrintQueue::placesFromThePrintableCorner()
{
    QFETCH(QString, queue);
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(QPointF, corner);
    // A field at the window's corner, and the note's amount where the design has it.
    const QRect atCorner(0, 0, 200, 21), amount(546, 38, 213, 17);
    platform::Page page{{},
                        {{atCorner, u"00001"_s, u"Arial"_s, 13}, {amount, u"***1.234,56"_s, u"Arial"_s, 13}}};
    page.orientation = orientation;
    QCOMPARE(platform::SystemDocumentPrinter().print(PrintTarget::printer(queue), page), PrintStatus::Ok);
    QSizeF sheet;
    QString media;
    nextJob(sheet, media);
    const QList<tmtest::PdfWord> words = tmtest::pdfWords(m_cups->jobDocument(m_jobs));
    QCOMPARE(words.size(), 2);
    for (const tmtest::PdfWord &word : words) {
        const QRect field = word.text == u"00001"_s ? atCorner : amount;
        const QPointF expected(corner.x() + (field.left() + platform::FieldTextMargin) * 0.75,
                               corner.y() + (field.top() + field.height() / 2.0) * 0.75);
        const QPointF at(word.box.left(), word.box.center().y());
        QVERIFY2((at - expected).manhattanLength() <= 1.5,
                 qPrintable(u"%1 at (%2, %3), expected (%4, %5)"_s.arg(word.text)
                                .arg(at.x())
                                .arg(at.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }
}

// A turned A4 sheet with 36 points unprintable at its sides holds 770 × 559 points (1026 × 745
// pixels): what would print beyond is refused, not printed into the unprintable strip.
void TestPrintQueue::reachOfATurnedSheetWithUnevenEdges()
{
    const auto turned = [](const QRect &rect, const QString &text) {
        platform::Page page{{}, {{rect, text, u"Arial"_s, 13}}};
        page.orientation = QPageLayout::Landscape;
        return platform::SystemDocumentPrinter().print(PrintTarget::printer(u"InkjetQueue"_s), page);
    };
    const int jobs = m_cups->jobCount();
    QCOMPARE(turned(QRect(1030, 100, 60, 21), u"X"_s), PrintStatus::OutOfReach);
    QCOMPARE(turned(QRect(100, 740, 60, 21), u"X"_s), PrintStatus::OutOfReach);
    QCOMPARE(m_cups->jobCount(), jobs);
    QCOMPARE(turned(QRect(1000, 700, 60, 21), u"X"_s), PrintStatus::Ok);
    QSizeF sheet;
    QString media;
    nextJob(sheet, media);
}

void TestPrintQueue::aJobNotTakenIsNotReportedSent_data()
{
    QTest::addColumn<bool>("tape");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("queue");
    QTest::addColumn<PrintStatus>("status");
    for (const QString &queue : {u"RefusingQueue"_s, u"StoppedQueue"_s}) {
        // The refusal is the print server's answer to the job; a stopped queue is not sent one.
        const PrintStatus document = PrintStatus::Failed;
        const PrintStatus tape = queue == u"RefusingQueue"_s ? PrintStatus::Failed : PrintStatus::NoPrinter;
        QTest::addRow("a document, %s by name", qPrintable(queue)) << false << true << queue << document;
        QTest::addRow("a document, %s the default", qPrintable(queue)) << false << false << queue << document;
        QTest::addRow("the tape, %s the default", qPrintable(queue)) << true << false << queue << tape;
    }
}

// A queue that accepts no jobs, or that is stopped (it would hold the job), prints nothing now:
// no print path reports such a job as printed, and none is left in the queue.
void TestPrintQueue::aJobNotTakenIsNotReportedSent()
{
    QFETCH(bool, tape);
    QFETCH(bool, byName);
    QFETCH(QString, queue);
    QFETCH(PrintStatus, status);
    if (!byName)
        m_cups->chooseDefault(queue);
    const auto restore = qScopeGuard([this] { m_cups->chooseDefault(QString()); });
    const int jobs = m_cups->jobCount();
    if (tape) {
        const auto printer = platform::QtPagePrinter::systemDefault(u"Tallymoor - Tape"_s);
        QCOMPARE(printer->printPages({{u"1 +"_s}}, u"Courier New"_s, 12), status);
    } else {
        const platform::Page page{{}, {{QRect(20, 40, 200, 21), u"***1.234,56"_s, u"Arial"_s, 13}}};
        const PrintTarget target = byName ? PrintTarget::printer(queue) : PrintTarget::systemDefault();
        QCOMPARE(platform::SystemDocumentPrinter().print(target, page), status);
    }
    QCOMPARE(m_cups->jobCount(), jobs);
}

TALLYMOOR_TEST(TestPrintQueue)
#include "test_printqueue.moc"
