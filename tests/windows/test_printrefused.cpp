// Prints to queues of a scheduler of the test's own that print nothing now: one that accepts no
// jobs (as a queue being serviced does) and one stopped (it would hold the job). Each window that
// prints tells the user that the printer did not respond, as for any other failed print, and no
// job is left in the queue.
#include "documents/frmpromissoria.h"
#include "mainwindow/windowrig.h"
#include "printwindows.h"
#include "support/privatecups.h"
#include "support/testregistry.h"

#include <QAction>
#include <QPointer>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

enum class Path { Tape, RuleOfThree, Cheque, Note };

// The texts of the boxes shown once the window printing to `queue` has its answer, and the text
// of the box that tells of a failed print.
void printThrough(Path path, const QString &queue, QStringList &shown, QString &refused)
{
    if (path == Path::Tape) {
        mwtest::WindowRig rig;
        refused = rig.catalogue.GetMessageText(17);
        mainwindow::frmCalcula &w = rig.open();
        rig.type(u"12+"_s);
        w.findChild<QAction *>(u"mnuImprimir0"_s)->trigger();
        const auto answered = [&] { return !rig.dialogs.shown.isEmpty(); };
        TM_TRY_VERIFY2(answered(), "the tape print's box");
        shown = rig.dialogs.shown;
        return;
    }
    if (path == Path::RuleOfThree) {
        tmtest::SolvedRegra r;
        refused = r.rig.catalogue.GetMessageText(17);
        r.print();
        TM_TRY_VERIFY2(r.jobs.idle(), "the print's answer");
        for (const auto &box : r.rig.dialogs.shown)
            shown << box.text;
        return;
    }
    tmtest::ToolRig rig{u"pt_BR"_s, app::Portuguese};
    refused = rig.catalogue.GetMessageText(17);
    tmtest::RealPrinting real;
    rig.settings.save(documents::ImpDispoSection, documents::ImpDispoKey, queue);
    QPointer<tools::ToolWindow> w;
    if (path == Path::Cheque) {
        w = tmtest::openCheque(rig, real.printing);
    } else {
        auto *note = new documents::frmPromissoria(rig.context(), {real.printing, [] { return 1024; }});
        w = note;
        note->Form_Load();
        note->receive({u"***1.234,56"_s, u"(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS)"_s, u"20/04/2024"_s});
        note->show();
    }
    tmtest::pressPrint(w);
    const auto deleteWindow = qScopeGuard([&w] { delete w.data(); });
    TM_TRY_VERIFY2(real.jobs.idle(), "the print's answer");
    for (const auto &box : rig.dialogs.shown)
        shown << box.text;
}

} // namespace

Q_DECLARE_METATYPE(Path)

class TestPrintRefused : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup()
    {
        if (m_cups)
            m_cups->chooseDefault(QString());
    }
    void cleanupTestCase() { m_cups.reset(); }
    void noPrintIsReportedSentThatNoQueueTook_data();
    void noPrintIsReportedSentThatNoQueueTook();

private:
    std::unique_ptr<tmtest::PrivateCups> m_cups;
};

void TestPrintRefused::initTestCase()
{
    m_cups = tmtest::startPrivateCups(
        {{u"Refusing"_s, u"A4"_s, 18, false}, {u"Stopped"_s, u"A4"_s, 18, true, true}});
    if (m_cups)
        QVERIFY2(m_cups->isRunning(), qPrintable(m_cups->error()));
}

void TestPrintRefused::init()
{
    TM_SKIP_WITHOUT_CUPS(m_cups);
}

void TestPrintRefused::noPrintIsReportedSentThatNoQueueTook_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("queue");
    const std::pair<Path, const char *> paths[] = {{Path::Tape, "the tape"},
                                                   {Path::RuleOfThree, "the rule of three"},
                                                   {Path::Cheque, "the cheque"},
                                                   {Path::Note, "the note"}};
    for (const auto &[path, name] : paths)
        for (const QString &queue : {u"Refusing"_s, u"Stopped"_s})
            QTest::addRow("%s, %s", name, qPrintable(queue)) << path << queue;
}

// The tape and the rule of three print on the default printer, the cheque and the note on the
// one chosen for them.
void TestPrintRefused::noPrintIsReportedSentThatNoQueueTook()
{
    QFETCH(Path, path);
    QFETCH(QString, queue);
    m_cups->chooseDefault(queue);
    QStringList shown;
    QString refused;
    printThrough(path, queue, shown, refused);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shown, QStringList{refused});
    QCOMPARE(m_cups->jobCount(), 0);
}

TALLYMOOR_TEST(TestPrintRefused)
#include "test_printrefused.moc"
