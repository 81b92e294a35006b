/*
 * Checks how CurrentPrinter resolves a run of chosen printer names against a fake printer list,
 * and that DocumentPrinting sends each job to the choice current at that print. The data rows
 * apply each name in order, then compare the resulting target and whether it follows the system
 * default. printsOnCurrent takes the choice from a settings file, so chooseStored is called again
 * after the setting changes for the next print to see it.
 */
#include "documents/currentprinter.h"
#include "support/printfakes.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using platform::PrintTarget;

class TestCurrentPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choices_data();
    void choices();
    void printsOnCurrent();
};

void TestCurrentPrinter::choices_data()
{
    QTest::addColumn<QStringList>("choices"); // ImpDispo at each print, in order
    QTest::addColumn<PrintTarget>("target");
    QTest::newRow("nothing chosen") << QStringList() << PrintTarget::systemDefault();
    QTest::newRow("empty") << QStringList{u""_s} << PrintTarget::systemDefault();
    QTest::newRow("named") << QStringList{u"Cheques"_s} << PrintTarget::printer(u"Cheques"_s);
    // A name not in the list leaves the previous target; an empty name resets it to the system
    // default.
    QTest::newRow("missing name") << QStringList{u"Gone"_s} << PrintTarget::systemDefault();
    QTest::newRow("missing after named")
        << QStringList{u"Cheques"_s, u"Gone"_s} << PrintTarget::printer(u"Cheques"_s);
    QTest::newRow("other case after named")
        << QStringList{u"Laser"_s, u"CHEQUES"_s} << PrintTarget::printer(u"Laser"_s);
    QTest::newRow("empty after named") << QStringList{u"Cheques"_s, u""_s} << PrintTarget::systemDefault();
    QTest::newRow("named after named")
        << QStringList{u"Cheques"_s, u"Laser"_s} << PrintTarget::printer(u"Laser"_s);
}

void TestCurrentPrinter::choices()
{
    QFETCH(QStringList, choices);
    QFETCH(PrintTarget, target);
    const tmtest::FakePrinterList printers(
        {{u"Laser"_s, u"Sala 2"_s}, {u"Cheques"_s, u""_s}, {u"cheques"_s, u""_s}}, u"Laser"_s);
    documents::CurrentPrinter current(printers);
    for (const QString &name : choices)
        current.choose(name);
    QCOMPARE(current.target(), target);
    // followsDefault must agree with the kind of the resolved target.
    QCOMPARE(current.followsDefault(), target.kind == PrintTarget::Kind::SystemDefault);
}

// The stored choice reaches the printer; a later empty setting goes back to the default.
void TestCurrentPrinter::printsOnCurrent()
{
    const tmtest::FakePrinterList printers({{u"Cheques"_s, u"usb://forms"_s}});
    tmtest::RecordingDocumentPrinter printer;
    documents::CurrentPrinter current(printers);
    platform::PrintJobs jobs;
    const documents::DocumentPrinting printing{printers, printer, current, jobs};
    QTemporaryDir dir;
    platform::SettingsStore settings(dir.filePath(u"Tallym.ini"_s));
    settings.save(documents::ImpDispoSection, documents::ImpDispoKey, u"Cheques"_s);
    current.chooseStored(settings);
    // Only the first job is answered Failed; the second print expects Ok.
    printer.answers = {platform::PrintStatus::Failed};
    QCOMPARE(printing.printOnCurrent({}), platform::PrintStatus::Failed);
    settings.save(documents::ImpDispoSection, documents::ImpDispoKey, QString());
    current.chooseStored(settings);
    QCOMPARE(printing.printOnCurrent({}), platform::PrintStatus::Ok);
    // The failed job is still recorded, so both prints appear, each with the target current when
    // it printed.
    QCOMPARE(printer.jobs.size(), 2);
    QCOMPARE(printer.jobs[0].target, PrintTarget::printer(u"Cheques"_s));
    QCOMPARE(printer.jobs[1].target, PrintTarget::systemDefault());
}

TALLYMOOR_TEST(TestCurrentPrinter)
#include "test_currentprinter.moc"
