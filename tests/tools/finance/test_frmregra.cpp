/*
 * Tests the frmRegra window through an Opened fixture that builds it on a ToolRig with a
 * RecordingDocumentPrinter and an optional print-target source. The tests then drive it with key
 * and mouse events sent to whichever widget has the focus. They check catalogue captions, heading
 * layout, the starting state of the six rows, how typed rows and Tab choose the unknown, the entry
 * filter, clipboard handling, both example buttons, printing and closing. Dialogs never block: the
 * rig records each box and answers from a scripted list. Print jobs are read back from the
 * recording printer and, when poppler-utils are installed, from the written PDF.
 */
#include "controls/button/xpbutton.h"
#include "platform/fieldpastes.h"
#include "support/desktopwait.h"
#include "support/printfakes.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/common/toolhost.h"
#include "tools/finance/frmregra.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using tools::finance::frmRegra;

namespace
{

// Keys as the keyboard delivers them: each press and each release goes to the widget that has
// the focus at that moment. "\t" is Tab, "\r" Enter, "\x1b" Esc.
void type(const QString &keys)
{
    for (QChar c : keys) {
        // Only Tab, Enter and Esc get named keys; every other character goes out as a key code
        // with text.
        const Qt::Key key = c == u'\t'     ? Qt::Key_Tab
                            : c == u'\r'   ? Qt::Key_Return
                            : c == u'\x1b' ? Qt::Key_Escape
                                           : Qt::Key(0);
        if (key != Qt::Key(0)) {
            QTest::keyPress(QApplication::focusWidget(), key);
            // A press such as Esc can close the window and leave no focus widget, in which case
            // the release is skipped.
            if (QApplication::focusWidget())
                QTest::keyRelease(QApplication::focusWidget(), key);
        } else {
            // The upper-case Unicode value matches Qt's key code for letters and digits, and the
            // original character goes along as the event's text.
            const auto code = Qt::Key(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), code, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), code, QString(c),
                                Qt::NoModifier);
        }
    }
}

void click(controls::XPButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    // Processes events after the click so that work the button posted has run before the caller
    // checks.
    QCoreApplication::processEvents();
}

struct Opened {
    // A language of 0 is picked from the locale name: Portuguese for names starting with pt,
    // otherwise English.
    explicit Opened(const QString &localeName, int language = 0,
                    frmRegra::PrintTargetSource target = platform::PrintTarget::systemDefault)
        : rig(localeName, language                         ? language
                          : localeName.startsWith(u"pt"_s) ? app::Portuguese
                                                           : app::English),
          w(new frmRegra(rig.context(), printer, printer.printJobs, std::move(target)))
    {
        // The rig and printer are built before w, so the window gets a finished context, printer
        // and printJobs.
        w->Form_Load();
        w->show();
        w->activateWindow();
        QVERIFY(tmtest::waitActive(w));
    }
    ~Opened()
    {
        // w is null when the window has already deleted itself, as the unload tests expect.
        if (w)
            w->unloadWindow();
        QCoreApplication::processEvents();
    }
    // Aborts the whole run with qFatal instead of returning null, so a renamed child stops at
    // once.
    template <typename T = QLineEdit> T *get(const QString &name) const
    {
        auto *child = w->findChild<T *>(name);
        if (!child)
            qFatal("no child %s", qPrintable(name));
        return child;
    }
    controls::XPButton *button(const QString &name) const { return get<controls::XPButton>(name); }
    QString text(int id) const { return rig.catalogue.GetMessageText(id); }

    tmtest::ToolRig rig;
    tmtest::RecordingDocumentPrinter printer;
    QPointer<frmRegra> w;
};

QString run(const QString &program, const QStringList &arguments)
{
    // Returns an empty string when the program cannot start, runs past PatienceMs or exits
    // nonzero, so callers treat empty output as tool unavailable.
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(tmtest::PatienceMs) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestFrmRegra : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captions_data();
    void captions();
    void headingsShowTheirWholeText_data();
    void headingsShowTheirWholeText();
    void designState();
    void typedProblemSolves();
    void entryFilter_data();
    void entryFilter();
    void clipboardKeysAndPaste();
    void exampleButtons();
    void scriptStopsWhenTheWindowUnloads();
    void printsItsImage();
    void printsOnTheProgramsCurrentPrinter();
    void printFailureClosesTheWindow();
};

void TestFrmRegra::captions_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("texts"); // title, Calculate, Print, Example 1, Example 2

    QTest::newRow("en") << u"en_US"_s
                        << QStringList{u" Rule of Three Calculation"_s, u"&Calculate"_s, u"&Print"_s,
                                       u"Example &1"_s, u"Example &2"_s};
    QTest::newRow("pt") << u"pt_BR"_s
                        << QStringList{u" Cálculo de Regra de Três"_s, u"&Calcular"_s, u"&Imprimir"_s,
                                       u"Exemplo &1"_s, u"Exemplo &2"_s};
}

void TestFrmRegra::captions()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, texts);
    Opened o(locale);
    QCOMPARE(o.w->windowTitle(), texts[0]);
    QCOMPARE(o.button(u"cmdCalcular"_s)->caption(), texts[1]);
    QCOMPARE(o.button(u"cmdImprimir"_s)->caption(), texts[2]);
    QCOMPARE(o.button(u"cmdExemplo"_s)->caption(), texts[3]);
    QCOMPARE(o.button(u"cmdExemplo2"_s)->caption(), texts[4]);
    // Headings come from catalogue messages 202 to 205; rows 0 and 1 share the same quantity and
    // description texts.
    QCOMPARE(o.get<QLabel>(u"lblDados"_s)->text(), o.text(202));
    QCOMPARE(o.get<QLabel>(u"lblEncontrar"_s)->text(), o.text(203));
    for (const QString &b : {u"0"_s, u"1"_s}) {
        QCOMPARE(o.get<QLabel>(u"lblQtd_"_s + b)->text(), o.text(204));
        QCOMPARE(o.get<QLabel>(u"lblDescricao_"_s + b)->text(), o.text(205));
    }
    // The unknown's label has the same fixed text under both locales.
    QCOMPARE(o.get<QLabel>(u"lblIncognita"_s)->text(), u"I&ncógnita"_s);
}

void TestFrmRegra::headingsShowTheirWholeText_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("en") << int(app::English);
    QTest::newRow("pt") << int(app::Portuguese);
    QTest::newRow("es") << int(app::Spanish);
}

// What the window shows is also what it prints.
void TestFrmRegra::headingsShowTheirWholeText()
{
    QFETCH(int, language);
    // The locale stays en_US while the language varies, so only the catalogue texts change.
    Opened o(u"en_US"_s, language);
    const QRect picture = o.get<QLabel>(u"Image1"_s)->geometry();
    const QRect unknown = o.get<QLabel>(u"lblIncognita"_s)->geometry();
    for (const QString &name : {u"lblQtd_0"_s, u"lblQtd_1"_s, u"lblDescricao_0"_s, u"lblDescricao_1"_s,
                                u"lblIncognita"_s, u"lblDados"_s, u"lblEncontrar"_s}) {
        const auto *heading = o.get<QLabel>(name);
        const QRect r = heading->geometry();
        QVERIFY2(r.width() >= heading->sizeHint().width(), qPrintable(name + u" is clipped"_s));
        QVERIFY2(o.w->rect().contains(r), qPrintable(name));
        // lblIncognita always intersects its own rectangle, so it is not tested against the
        // unknown or picture areas.
        if (heading->objectName() != u"lblIncognita")
            QVERIFY2(!r.intersects(picture) && !r.intersects(unknown), qPrintable(name + u" overlaps"_s));
    }
}

void TestFrmRegra::designState()
{
    Opened o(u"en_US"_s);
    QCOMPARE(o.w->size(), QSize(359, 379));
    QVERIFY(!o.w->windowIcon().isNull());
    QVERIFY(o.w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!o.w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(QApplication::focusWidget(), o.get(u"txtValor_0"_s));
    // Only row 0's value and description start enabled; for all six rows the new-value boxes and
    // options start disabled and the marks empty.
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i);
        QCOMPARE(o.get(u"txtValor_"_s + n)->isEnabled(), i == 0);
        QCOMPARE(o.get(u"txtCond_"_s + n)->isEnabled(), i == 0);
        QVERIFY(!o.get(u"txtValor2_"_s + n)->isEnabled());
        QVERIFY(!o.get(u"txtCond2_"_s + n)->isEnabled());
        QVERIFY(!o.get<QRadioButton>(u"optInc_"_s + n)->isEnabled());
        QVERIFY(o.get<QLabel>(u"imgVal_"_s + n)->pixmap().isNull());
    }
    // Calculate and Example 1 start enabled; Print and Example 2 start disabled.
    QVERIFY(o.button(u"cmdCalcular"_s)->buttonEnabled());
    QVERIFY(!o.button(u"cmdImprimir"_s)->buttonEnabled());
    QVERIFY(o.button(u"cmdExemplo"_s)->buttonEnabled());
    QVERIFY(!o.button(u"cmdExemplo2"_s)->buttonEnabled());

    // Calculate on the fresh window: message 197, the focus back in row 0's base value.
    o.get(u"txtCond_0"_s)->setFocus();
    click(o.button(u"cmdCalcular"_s));
    QCOMPARE(o.rig.dialogs.shown.size(), 1);
    QCOMPARE(o.rig.dialogs.shown[0].text, o.text(197));
    QCOMPARE(QApplication::focusWidget(), o.get(u"txtValor_0"_s));

    // Esc hides the window.
    type(u"\x1b"_s);
    QVERIFY(!o.w->isVisible());
}

// Rows typed with Tab between the boxes; Tab into an empty new-value box makes its row the
// unknown, a digit typed there drops the choice again.
void TestFrmRegra::typedProblemSolves()
{
    Opened o(u"pt_BR"_s);
    // Tab and Enter walk the boxes in the window's order; the last description lands in txtCond2_3
    // and txtValor_4 becomes enabled.
    type(u"8\tcarpinteiros\t5\tdias\r6\thoras por dia\t12\tarmários"_s);
    QVERIFY(o.get(u"txtValor_4"_s)->isEnabled());
    QCOMPARE(o.get(u"txtCond2_3"_s)->text(), u"armários"_s);

    o.get(u"txtValor2_0"_s)->setFocus();
    // After 5 in row 0's new value, Tab reaches an empty new-value box, which makes row 1 the
    // unknown and disables row 0's base value.
    type(u"5\t"_s);
    QVERIFY(o.get<QRadioButton>(u"optInc_1"_s)->isChecked());
    QVERIFY(!o.get(u"txtValor_0"_s)->isEnabled());
    type(u"10"_s);
    QVERIFY(!o.get<QRadioButton>(u"optInc_1"_s)->isChecked());
    // The next Tab, 8 and Tab move the choice to row 3 and disable row 4's value box.
    type(u"\t8\t"_s);
    QVERIFY(o.get<QRadioButton>(u"optInc_3"_s)->isChecked());
    QVERIFY(!o.get(u"txtValor_4"_s)->isEnabled());

    // Three Yes answers are queued for the three boxes that Calculate shows.
    o.rig.dialogs.answers = {app::MsgResult::Yes, app::MsgResult::Yes, app::MsgResult::Yes};
    click(o.button(u"cmdCalcular"_s));
    QCOMPARE(o.rig.dialogs.shown.size(), 3);
    QLineEdit *answer = o.get(u"txtValor2_3"_s);
    QCOMPARE(answer->text(), u"20"_s);
    QCOMPARE(QApplication::focusWidget(), answer);
    QCOMPARE(answer->selectedText(), u"20"_s);
    QVERIFY(!o.button(u"cmdCalcular"_s)->buttonEnabled());
    QVERIFY(o.button(u"cmdImprimir"_s)->buttonEnabled());
    // Row 0 gets a mark and the unknown row 3 does not; Calculate turns off and Print turns on.
    QVERIFY(!o.get<QLabel>(u"imgVal_0"_s)->pixmap().isNull());
    QVERIFY(o.get<QLabel>(u"imgVal_3"_s)->pixmap().isNull());
}

void TestFrmRegra::entryFilter_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("point types the comma") << u"pt_BR"_s << u"2.5"_s << u"2,5"_s;
    QTest::newRow("comma types the point") << u"en_US"_s << u"2,5"_s << u"2.5"_s;
    // Only the first separator is kept, whichever key typed it, so 2,5.5, reads 2,55.
    QTest::newRow("second separator dropped") << u"pt_BR"_s << u"2,5.5,"_s << u"2,55"_s;
    QTest::newRow("letters, minus and blanks dropped") << u"en_US"_s << u"a1-2 b"_s << u"12"_s;
    QTest::newRow("ten characters") << u"en_US"_s << u"123456789012"_s << u"1234567890"_s;
}

void TestFrmRegra::entryFilter()
{
    QFETCH(QString, locale);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Opened o(locale);
    type(keys);
    QCOMPARE(o.get(u"txtValor_0"_s)->text(), text);
    // The model's row 0 holds the same text as the box, so the filter also governs what the model
    // stores.
    QCOMPARE(o.w->model().row(0).txtValor.text(), text);
}

void TestFrmRegra::clipboardKeysAndPaste()
{
    Opened o(u"en_US"_s);
    QLineEdit *valor = o.get(u"txtValor_0"_s);
    QLineEdit *cond = o.get(u"txtCond_0"_s);
    QGuiApplication::clipboard()->setText(u"99"_s);
    // Ctrl+V leaves a value box empty but pastes the 99 into a description box.
    QTest::keyClick(valor, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(valor->text().isEmpty());
    cond->setFocus();
    QTest::keyClick(cond, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(cond->text(), u"99"_s);

    // A number too long for a value box is refused whole, never cut to another; a description keeps
    // what fits the typing limit.
    const platform::FieldPastes pastes(o.rig.clipboard);
    o.rig.clipboard.copied(u"1234567890123"_s);
    valor->setFocus();
    // Thirteen digits exceed the value box's ten, so the whole paste is refused.
    QTest::keyClick(valor, Qt::Key_Insert, Qt::ShiftModifier);
    QVERIFY(valor->text().isEmpty());
    o.rig.clipboard.copied(u"1234567890"_s);
    QTest::keyClick(valor, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(valor->text(), u"1234567890"_s);
    QCOMPARE(o.w->model().row(0).txtValor.text(), u"1234567890"_s);
    // Thirty characters pasted over a selected description keep the first 25, and the model's row
    // 0 txtCond2 holds the same 25.
    o.rig.clipboard.copied(QString(30, u'x'));
    cond->setFocus();
    cond->selectAll();
    QTest::keyClick(cond, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(cond->text(), QString(25, u'x'));
    QCOMPARE(o.w->model().row(0).txtCond2.text(), QString(25, u'x'));
}

void TestFrmRegra::exampleButtons()
{
    Opened o(u"en_US"_s);
    o.w->move(200, 100);
    // Example 1 runs a script of nine boxes, moves the window to x 0 while keeping y 100, fills
    // the rows, disables itself and leaves the focus on Calculate.
    click(o.button(u"cmdExemplo"_s));
    QCOMPARE(o.rig.dialogs.shown.size(), 9);
    QCOMPARE(o.w->pos(), QPoint(0, 100));
    QCOMPARE(o.get(u"txtValor_3"_s)->text(), u"12"_s);
    QCOMPARE(o.get(u"txtCond2_2"_s)->text(), u"working hours per day"_s);
    QCOMPARE(o.get(u"txtValor2_1"_s)->text(), u"10"_s);
    QVERIFY(o.get<QRadioButton>(u"optInc_3"_s)->isChecked());
    QVERIFY(!o.get(u"txtValor_4"_s)->isEnabled());
    QVERIFY(!o.button(u"cmdExemplo"_s)->buttonEnabled());
    QVERIFY(o.button(u"cmdExemplo2"_s)->buttonEnabled());
    QCOMPARE(QApplication::focusWidget(), o.button(u"cmdCalcular"_s));

    o.rig.dialogs.answers = {app::MsgResult::Yes, app::MsgResult::Yes, app::MsgResult::Yes};
    click(o.button(u"cmdCalcular"_s));
    QCOMPARE(o.get(u"txtValor2_3"_s)->text(), u"20"_s);

    // Example 2 adds eight more boxes, 17 in all, picks row 2 as the unknown and enables Calculate
    // again while Print stays off.
    click(o.button(u"cmdExemplo2"_s));
    QCOMPARE(o.rig.dialogs.shown.size(), 17);
    QCOMPARE(o.get(u"txtValor2_3"_s)->text(), u"18"_s);
    QVERIFY(o.get<QRadioButton>(u"optInc_2"_s)->isChecked());
    QVERIFY(!o.get<QRadioButton>(u"optInc_3"_s)->isChecked());
    QVERIFY(!o.button(u"cmdExemplo2"_s)->buttonEnabled());
    QVERIFY(o.button(u"cmdCalcular"_s)->buttonEnabled());
    QVERIFY(!o.button(u"cmdImprimir"_s)->buttonEnabled());

    // The arrow keys walk the enabled options, selecting each; row 4's is passed over.
    o.get<QRadioButton>(u"optInc_2"_s)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), o.get<QRadioButton>(u"optInc_0"_s));
    // model().unknown() follows the option the arrows selected.
    QCOMPARE(o.w->model().unknown(), 0);
    QVERIFY(o.get<QRadioButton>(u"optInc_0"_s)->isChecked());
    QVERIFY(!o.get<QRadioButton>(u"optInc_3"_s)->isChecked());
}

// The window goes while a script waits on its box: the script ends there.
void TestFrmRegra::scriptStopsWhenTheWindowUnloads()
{
    Opened o(u"en_US"_s);
    o.rig.dialogs.onMessage = [&o](const tmtest::ScriptedDialogs::Box &) {
        // Unloading inside the third box's callback ends the script with no fourth box, and the
        // window is deleted so the QPointer becomes null.
        if (o.rig.dialogs.shown.size() == 3)
            o.w->unloadWindow();
    };
    click(o.button(u"cmdExemplo"_s));
    QCoreApplication::processEvents();
    QCOMPARE(o.rig.dialogs.shown.size(), 3);
    QVERIFY(!o.w);
}

// The window's image at its screen size, one page on the system's default printer.
void TestFrmRegra::printsItsImage()
{
    Opened o(u"en_US"_s);
    QTemporaryDir pdfs;
    o.printer.pdfFolder = pdfs.path();
    // Calling the model directly sets up a solved problem without clicks; the recorded boxes are
    // cleared so that only the print message is counted.
    o.w->model().cmdExemplo_Click();
    o.rig.dialogs.answers = {app::MsgResult::Yes, app::MsgResult::Yes, app::MsgResult::Yes};
    o.w->model().cmdCalcular_Click();
    o.rig.dialogs.shown.clear();

    click(o.button(u"cmdImprimir"_s));
    // The job runs on printJobs, so the test waits for it to go idle before checking.
    TM_TRY_VERIFY(o.printer.printJobs.idle());
    QCOMPARE(o.printer.jobs.size(), 1);
    const auto &job = o.printer.jobs[0];
    QCOMPARE(job.target, platform::PrintTarget::systemDefault());
    QCOMPARE(job.page.images.size(), 1);
    QVERIFY(job.page.texts.isEmpty());
    // The page holds one image, sized as the window in device-independent units, and no text.
    QCOMPARE(job.page.images[0].image.deviceIndependentSize(), QSizeF(o.w->size()));
    QCOMPARE(job.page.jobName, u"Tallymoor - Rule of Three Calculation"_s);
    QCOMPARE(o.rig.dialogs.shown.size(), 1);
    QCOMPARE(o.rig.dialogs.shown[0].text, o.text(16));
    QCOMPARE(o.rig.dialogs.shown[0].icon, app::MsgIcon::Information);
    QCOMPARE(o.rig.dialogs.shown[0].title, o.w->windowTitle());
    QVERIFY(o.w->isVisible());

    // An empty result means pdfinfo is missing or failed, and the PDF checks are skipped.
    const QString info = run(u"pdfinfo"_s, {job.pdfPath});
    if (info.isEmpty())
        QSKIP("poppler-utils are not installed");
    QVERIFY(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
    const QStringList images =
        run(u"pdfimages"_s, {u"-list"_s, job.pdfPath}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QCOMPARE(images.size(), 1);
    const QStringList columns = images[0].simplified().split(u' ');
    QCOMPARE(columns.value(3).toInt(), o.w->width());
    QCOMPARE(columns.value(4).toInt(), o.w->height());
}

// The program's current printer as it is when the job runs: a cheque or note print may have
// chosen another queue since the window opened.
void TestFrmRegra::printsOnTheProgramsCurrentPrinter()
{
    platform::PrintTarget current = platform::PrintTarget::systemDefault();
    // The lambda captures current by reference, so the window reads whatever value it holds when
    // the job runs.
    Opened o(u"en_US"_s, 0, [&current] { return current; });
    QTemporaryDir pdfs;
    o.printer.pdfFolder = pdfs.path();
    o.w->model().cmdExemplo_Click();
    o.rig.dialogs.answers = {app::MsgResult::Yes, app::MsgResult::Yes, app::MsgResult::Yes};
    o.w->model().cmdCalcular_Click();

    // The target changes after the window opened, and the job's target shows it was read at print
    // time.
    current = platform::PrintTarget::printer(u"Cheques"_s);
    click(o.button(u"cmdImprimir"_s));
    TM_TRY_VERIFY(o.printer.printJobs.idle());
    QCOMPARE(o.printer.jobs.size(), 1);
    QCOMPARE(o.printer.jobs[0].target, platform::PrintTarget::printer(u"Cheques"_s));
}

// A printer that fails: message 17 and the window closes; the next opening starts afresh.
void TestFrmRegra::printFailureClosesTheWindow()
{
    tmtest::ToolRig rig;
    tmtest::RecordingDocumentPrinter printer;
    // The first print is answered with NoPrinter.
    printer.answers = {platform::PrintStatus::NoPrinter};
    // The host calls the factory each time it opens, so the second showModal below gets a new
    // frmRegra.
    tools::ToolHost host([&] { return new frmRegra(rig.context(), printer, printer.printJobs); });
    const auto opened = [] { return qobject_cast<frmRegra *>(QApplication::activeModalWidget()); };

    // showModal blocks until the window closes, so these steps run from a zero timer inside its
    // wait.
    QTimer::singleShot(0, [&] {
        frmRegra *w = opened();
        QVERIFY(w);
        w->model().cmdExemplo_Click();
        rig.dialogs.answers = {app::MsgResult::Yes, app::MsgResult::Yes, app::MsgResult::Yes};
        w->model().cmdCalcular_Click();
        rig.dialogs.shown.clear();
        QTest::mouseClick(w->findChild<controls::XPButton *>(u"cmdImprimir"_s), Qt::LeftButton);
    });
    host.showModal();
    // After the failure the host holds no window, and only the critical message 17 was shown.
    QVERIFY(!host.isLoaded());
    QCOMPARE(rig.dialogs.shown.size(), 1);
    QCOMPARE(rig.dialogs.shown[0].text, rig.catalogue.GetMessageText(17));
    QCOMPARE(rig.dialogs.shown[0].icon, app::MsgIcon::Critical);

    bool fresh = false;
    // The second opening checks the reset state and then unloads itself so showModal returns.
    QTimer::singleShot(0, [&] {
        frmRegra *w = opened();
        QVERIFY(w);
        fresh = w->findChild<QLineEdit *>(u"txtValor_0"_s)->text().isEmpty() &&
                w->findChild<controls::XPButton *>(u"cmdExemplo"_s)->buttonEnabled() &&
                !w->findChild<controls::XPButton *>(u"cmdImprimir"_s)->buttonEnabled() &&
                !w->findChild<QRadioButton *>(u"optInc_3"_s)->isChecked();
        w->unloadWindow();
    });
    host.showModal();
    QVERIFY(fresh);
}

TALLYMOOR_TEST(TestFrmRegra)
#include "test_frmregra.moc"
