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

private:
    // Waits for the next job and gives its document's first page size and the paper it asked for.
    void nextJob(QSizeF &sheet, QString &media);
    std::unique_ptr<tmtest::PrivateCups> m_cups;
    int m_jobs = 0;
};

void TestPrintQueue::initTestCase()
{
    if (tmtest::PrivateCups::schedulerProgram().isEmpty())
        return;
    // The default queue is loaded with Letter, the other with A4.
    m_cups = std::make_unique<tmtest::PrivateCups>(
        QList<tmtest::PrivateCups::Queue>{{u"LetterQueue"_s, u"Letter"_s}, {u"A4Queue"_s, u"A4"_s}});
    QVERIFY2(m_cups->isRunning(), qPrintable(m_cups->error()));
}

// Skipped test by test: a skip of the whole class would also skip the test classes run after it.
void TestPrintQueue::init()
{
    if (!m_cups)
        QSKIP("cupsd (cups-daemon) is not installed");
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

TALLYMOOR_TEST(TestPrintQueue)
#include "test_printqueue.moc"
