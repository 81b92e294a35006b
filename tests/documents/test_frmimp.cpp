/*
 * Tests the printer-choice window frmImp against fake settings in a temporary file, scripted
 * message boxes, a fake list of installed printers and the print-job queue, with the settings,
 * dialogs and printers rebuilt by init for each test. Each test builds the window from services(),
 * calls Form_Load and then waits with listed() until the job queue is idle before reading any
 * control. The data-driven choice test drives the list, the option, the button, Escape and the
 * title bar, then compares the stored ImpDispo value and the dialog result. The other tests check
 * the sort order, the refusal to save with no choice, the fixed layout and tab order, and the
 * modal opening through showPrinterChoice. cleanup requires that no dialog call went unscripted.
 */
#include "controls/button/xpbutton.h"
#include "documents/currentprinter.h"
#include "documents/frmimp.h"
#include "support/desktopwait.h"
#include "support/fakes.h"
#include "support/modal.h"
#include "support/printfakes.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using documents::frmImp;

namespace
{

// Marks a row that writes nothing before the window opens, and is what stored() returns when the
// key is absent, so it must differ from every printer name and from the empty string, which the
// rows expect after saving with the default-printer option.
const QString NotStored = u"<not stored>"_s;

QList<platform::InstalledPrinter> printersOf(const QStringList &entries) // "name=location"
{
    QList<platform::InstalledPrinter> list;
    for (const QString &entry : entries)
        list.append({entry.section(u'=', 0, 0), entry.section(u'=', 1)});
    return list;
}

} // namespace

class TestFrmImp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void choice_data();
    void choice();
    void alphabeticalList();
    void saveWithoutChoice();
    void design();
    void modalFromDocumentWindow();

private:
    QString stored() const
    {
        // Checking contains() first lets a test tell a key that was never written from one saved
        // as an empty name.
        return m_settings->contains(documents::ImpDispoSection, documents::ImpDispoKey)
                   ? documents::storedPrinterName(*m_settings)
                   : NotStored;
    }
    // Dereferences m_settings, so it can only be called after init has created the store.
    documents::ImpServices services() { return {*m_settings, m_dialogs, m_printers, m_jobs}; }
    // Waits until the print system's list has come to the window.
    bool listed()
    {
        // qWaitFor gives false once tmtest::PatienceMs runs out, so each caller wraps this in
        // QVERIFY.
        return QTest::qWaitFor([this] { return m_jobs.idle(); }, tmtest::PatienceMs);
    }
    template <typename T> T *control(frmImp &window, const QString &name)
    {
        // A missing control stops the whole run with qFatal, so callers never get a null pointer;
        // names must match exactly, accents included, as in "optPadrão".
        auto *c = window.findChild<T *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }

    // A fresh directory per test keeps the ini file from carrying values between tests.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::SettingsStore> m_settings;
    tmtest::ScriptedDialogs m_dialogs;
    tmtest::FakePrinterList m_printers;
    platform::PrintJobs m_jobs;
};

void TestFrmImp::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The settings file lives in this test's own directory, so every test starts with no ImpDispo
    // key.
    m_settings = std::make_unique<platform::SettingsStore>(m_dir->filePath(u"Tallym.ini"_s));
    m_dialogs = {};
    m_printers = {};
}

void TestFrmImp::cleanup()
{
    // Fails a test that triggered a dialog for which no answer had been scripted.
    QCOMPARE(m_dialogs.unscripted, 0);
}

void TestFrmImp::choice_data()
{
    QTest::addColumn<QStringList>("printers"); // "device name=location", in the platform's order
    QTest::addColumn<QString>("impDispo");     // as stored before the window opens
    QTest::addColumn<QStringList>("loaded");   // list text, location, option "1"/"0" after the load
    QTest::addColumn<QStringList>("actions");  // "pick:<name>", "option", "ok", "esc", "close"
    QTest::addColumn<QStringList>("shown");    // list text, location, option before the last action
    QTest::addColumn<QString>("saved");        // ImpDispo after the window closes

    // Example: "missing name, Esc" stores "Gone", which is not installed, so the load shows the
    // default option checked and an empty list, and Escape closes without saving, leaving "Gone";
    // with OK instead, "" replaces it.
    const QStringList two{u"Laser=Sala 2"_s, u"Cheques=usb://forms"_s};
    const QStringList dflt{u""_s, u""_s, u"1"_s};
    const QStringList cheques{u"Cheques"_s, u"usb://forms"_s, u"0"_s};
    const QStringList laser{u"Laser"_s, u"Sala 2"_s, u"0"_s};
    QTest::newRow("nothing stored") << two << NotStored << dflt << QStringList{u"ok"_s} << dflt << u""_s;
    QTest::newRow("installed name") << two << u"Cheques"_s << cheques << QStringList{u"ok"_s} << cheques
                                    << u"Cheques"_s;
    QTest::newRow("missing name, OK") << two << u"Gone"_s << dflt << QStringList{u"ok"_s} << dflt << u""_s;
    QTest::newRow("missing name, Esc")
        << two << u"Gone"_s << dflt << QStringList{u"esc"_s} << dflt << u"Gone"_s;
    QTest::newRow("printer after option")
        << two << NotStored << dflt << QStringList{u"pick:Laser"_s, u"ok"_s} << laser << u"Laser"_s;
    QTest::newRow("option after printer")
        << two << u"Cheques"_s << cheques << QStringList{u"option"_s, u"ok"_s} << dflt << u""_s;
    QTest::newRow("option when set") << two << NotStored << dflt << QStringList{u"option"_s, u"ok"_s} << dflt
                                     << u""_s;
    QTest::newRow("printer to printer")
        << two << u"Cheques"_s << cheques << QStringList{u"pick:Laser"_s, u"ok"_s} << laser << u"Laser"_s;
    QTest::newRow("Esc after a change")
        << two << u"Cheques"_s << cheques << QStringList{u"pick:Laser"_s, u"esc"_s} << laser << u"Cheques"_s;
    // Closing from the title bar rejects like Escape, so "Laser" survives even though the option
    // had been clicked.
    QTest::newRow("title bar after a change")
        << two << u"Laser"_s << laser << QStringList{u"option"_s, u"close"_s} << dflt << u"Laser"_s;
    const QStringList cased{u"HP=lpd://first"_s, u"hp=lpd://second"_s};
    // Matching is case-sensitive: the stored "hp" selects the second entry and shows its location,
    // and picking "HP" then stores "HP".
    QTest::newRow("names differing in case")
        << cased << u"hp"_s << QStringList{u"hp"_s, u"lpd://second"_s, u"0"_s}
        << QStringList{u"pick:HP"_s, u"ok"_s} << QStringList{u"HP"_s, u"lpd://first"_s, u"0"_s} << u"HP"_s;
    // With only "HP" installed, the stored "hp" matches nothing, so the window falls back to the
    // option and OK stores "".
    QTest::newRow("stored in another case")
        << cased.mid(0, 1) << u"hp"_s << dflt << QStringList{u"ok"_s} << dflt << u""_s;
    // With no printer installed, any stored name falls back to the option.
    QTest::newRow("no printer") << QStringList() << u"Laser"_s << dflt << QStringList{u"ok"_s} << dflt
                                << u""_s;
}

void TestFrmImp::choice()
{
    QFETCH(QStringList, printers);
    QFETCH(QString, impDispo);
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, shown);
    QFETCH(QString, saved);
    m_printers.installed = printersOf(printers);
    if (impDispo != NotStored)
        m_settings->save(documents::ImpDispoSection, documents::ImpDispoKey, impDispo);

    frmImp window(services());
    auto *list = control<QComboBox>(window, u"cbImpressora"_s);
    auto *location = control<QLineEdit>(window, u"txtEndereco"_s);
    auto *option = control<QRadioButton>(window, u"optPadrão"_s);
    auto *ok = control<controls::XPButton>(window, u"cmdOK"_s);
    // The option becomes "1" or "0" so the whole visible state compares against one row column.
    const auto state = [&] {
        return QStringList{list->currentText(), location->text(), option->isChecked() ? u"1"_s : u"0"_s};
    };
    window.Form_Load();
    QVERIFY(listed());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(state(), loaded);
    // An empty list text must mean no current item, not a selected item with empty text.
    QCOMPARE(list->currentIndex() >= 0, !loaded[0].isEmpty());

    for (qsizetype i = 0; i < actions.size(); ++i) {
        const QString &action = actions[i];
        // The state is checked just before the last action, so for a one-action row "shown" equals
        // "loaded".
        if (i == actions.size() - 1)
            QCOMPARE(state(), shown);
        if (action.startsWith(u"pick:"_s)) {
            // As the user picks from the open list: keys in the closed list move the selection.
            list->setFocus();
            // Exact, case-sensitive search keeps "HP" and "hp" apart.
            const int target = list->findText(action.mid(5), Qt::MatchExactly | Qt::MatchCaseSensitive);
            QVERIFY(target >= 0);
            // From no selection, Home selects the first entry; arrow keys then step one index at a
            // time, so the change arrives through the combo's own key handling rather than
            // setCurrentIndex.
            if (list->currentIndex() < 0)
                QTest::keyClick(list, Qt::Key_Home);
            while (list->currentIndex() < target)
                QTest::keyClick(list, Qt::Key_Down);
            while (list->currentIndex() > target)
                QTest::keyClick(list, Qt::Key_Up);
        } else if (action == u"option") {
            // Clicks six pixels from the left edge at half height.
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        } else if (action == u"ok") {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else if (action == u"esc") {
            // Escape is sent to the focused list and reaches the dialog from there.
            QTest::keyClick(list, Qt::Key_Escape);
        } else if (action == u"close") {
            window.close();
        }
    }
    // Every row ends with an action that closes the window; only "ok" accepts it.
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), actions.last() == u"ok" ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(stored(), saved);
    // No row is expected to raise a message box.
    QVERIFY(m_dialogs.shown.isEmpty());
}

// The user's alphabetical order, letter case ignored; names equal but for case keep the
// platform's order.
void TestFrmImp::alphabeticalList()
{
    // Case-insensitive sorting gives Alpha, beta, Cheques, then laser and LASER in the order
    // supplied; a case-sensitive sort would put "Alpha", "Cheques" and "LASER" ahead of the
    // lowercase names.
    m_printers.installed =
        printersOf({u"laser=a"_s, u"Cheques=b"_s, u"beta=c"_s, u"LASER=d"_s, u"Alpha=e"_s});
    frmImp window(services());
    window.Form_Load();
    QVERIFY(listed());
    auto *list = control<QComboBox>(window, u"cbImpressora"_s);
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    QCOMPARE(items, (QStringList{u"Alpha"_s, u"beta"_s, u"Cheques"_s, u"laser"_s, u"LASER"_s}));
}

// With neither a printer nor the option, saving asks for a choice and keeps the window open.
void TestFrmImp::saveWithoutChoice()
{
    m_printers.installed = printersOf({u"Laser=x"_s});
    frmImp window(services());
    window.Form_Load();
    QVERIFY(listed());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Clearing the option with no printer picked leaves nothing to save, and moving the focus away
    // lets the test see the handler put it back on the list.
    control<QRadioButton>(window, u"optPadrão"_s)->setChecked(false);
    control<QLineEdit>(window, u"txtEndereco"_s)->setFocus();
    // One scripted Ok answers the single information box the handler raises.
    m_dialogs.answers = {app::MsgResult::Ok};
    window.cmdOK_Click();
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].text,
             u"Selecione o dispositivo de impressão apropriado para imprimir os cheques e "
             u"promissórias ou marque a opção USAR IMPRESSORA PADRÃO DO WINDOWS."_s);
    QCOMPARE(m_dialogs.shown[0].icon, app::MsgIcon::Information);
    QCOMPARE(m_dialogs.shown[0].title, u" Tallymoor"_s);
    // The window stays open and nothing is written after the refusal.
    QVERIFY(window.isVisible());
    QCOMPARE(window.focusWidget(), control<QComboBox>(window, u"cbImpressora"_s));
    QCOMPARE(stored(), NotStored);
}

void TestFrmImp::design()
{
    frmImp window(services());
    window.Form_Load();
    QVERIFY(listed());
    QCOMPARE(window.windowTitle(), u" Selecionar Impressora"_s);
    // These and the geometries below are pixel sizes; equal minimum and maximum make the size
    // fixed.
    QCOMPARE(window.size(), QSize(292, 294));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!window.parentWidget());
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(window.windowModality(), Qt::ApplicationModal);
    QCOMPARE(window.font().family(), u"Tahoma"_s);
    QCOMPARE(window.font().pointSizeF(), 8.25);
    QVERIFY(window.font().bold());

    struct Place {
        const char *name;
        QRect rect;
        QString text;
    };
    const Place places[] = {
        {"Label1_0",
         {8, 10, 269, 29},
         u"Selecione a impressora apropriada para imprimir CHEQUES e NOTAS PROMISSÓRIAS"_s},
        {"cbImpressora", {6, 42, 277, 21}, {}},
        {"txtEndereco", {6, 198, 277, 21}, {}},
        {"optPadrão",
         {6, 228, 269, 27},
         u"ou, marque aqui para &usar sempre a impressora padrão do Windows"_s},
        {"cmdOK", {6, 262, 279, 27}, {}},
        {"Label2", {4, 68, 281, 23}, u"DICA"_s},
        {"lblDica",
         {4, 86, 281, 89},
         u"Vá no PAINEL DE CONTROLE do Windows na pasta IMPRESSORAS e adicione sua impressora novamente, "
         u"ficando "
         u"então com duas impressoras repetidas, sendo a sua padrão para imprimir documentos em geral e a "
         u"segunda "
         u"impressora devidamente configurada para imprimir seus CHEQUES e NOTAS PROMISSÓRIAS"_s},
    };
    for (const Place &p : places) {
        QWidget *w = window.findChild<QWidget *>(QString::fromUtf8(p.name));
        QVERIFY2(w, p.name);
        QCOMPARE(w->geometry(), p.rect);
        // Text is compared only for labels and radio buttons; the empty texts listed for other
        // controls are not checked.
        if (auto *l = qobject_cast<QLabel *>(w))
            QCOMPARE(l->text(), p.text);
        if (auto *b = qobject_cast<QRadioButton *>(w))
            QCOMPARE(b->text(), p.text);
    }
    QCOMPARE(control<controls::XPButton>(window, u"cmdOK"_s)->caption(), u"&Salvar Alterações"_s);
    auto *heading3 = control<QLabel>(window, u"Label1_3"_s);
    QCOMPARE(heading3->text(), u"Local da Impressora"_s);
    QCOMPARE(heading3->pos(), QPoint(6, 180));
    QVERIFY(control<QLineEdit>(window, u"txtEndereco"_s)->isReadOnly());

    auto *hint = control<QLabel>(window, u"lblDica"_s);
    auto *hintTitle = control<QLabel>(window, u"Label2"_s);
    QCOMPARE(hint->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    QCOMPARE(hintTitle->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    QCOMPARE(hintTitle->font().pointSizeF(), 9.75);
    QVERIFY(hintTitle->font().bold());
    QVERIFY(!hint->font().bold());
    QVERIFY(hint->alignment() & Qt::AlignHCenter && hintTitle->alignment() & Qt::AlignHCenter);

    // Tab order: the list, the option, the button; the location box is no tab stop.
    QStringList chain;
    QWidget *w = control<QComboBox>(window, u"cbImpressora"_s);
    // Walks the focus chain from the list, skipping widgets without tab focus or that are
    // disabled, and collects the first three that take Tab.
    for (int i = 0; i < 3; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled())
            w = w->nextInFocusChain();
        chain << w->objectName();
    }
    QCOMPARE(chain, (QStringList{u"cbImpressora"_s, u"optPadrão"_s, u"cmdOK"_s}));
}

// Opened by a document window: modal, no owner, centred on the screen, the focus on the list; the
// window's activation runs again once it closes.
void TestFrmImp::modalFromDocumentWindow()
{
    m_printers.installed = printersOf({u"Laser=Sala 2"_s});
    int activations = 0;
    bool checked = false;
    // The callback runs once the frmImp is shown, while showPrinterChoice is still blocked in its
    // modal loop, so the checks and clicks happen with the window open.
    tmtest::whenShown<frmImp>([&](frmImp *window) {
        QVERIFY(window->isModal());
        QVERIFY(!window->parentWidget());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Allows the frame centre to be up to 40 pixels (Manhattan distance) from the screen
        // centre.
        QVERIFY((window->frameGeometry().center() - screen.center()).manhattanLength() <= 40);
        QTRY_COMPARE(QApplication::focusWidget(), window->findChild<QWidget *>(u"cbImpressora"_s));
        QVERIFY(listed());
        // The activation callback must not run while the window is still open.
        QCOMPARE(activations, 0);
        checked = true;
        // Down on the focused list selects the single printer, so the OK click then stores
        // "Laser".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::mouseClick(window->findChild<QWidget *>(u"cmdOK"_s), Qt::LeftButton);
    });
    // Returns after the window closes; the callback given here must have run exactly once by then.
    documents::showPrinterChoice(services(), [&] { ++activations; });
    QVERIFY(checked);
    QCOMPARE(activations, 1);
    QCOMPARE(stored(), u"Laser"_s);
}

TALLYMOOR_TEST(TestFrmImp)
#include "test_frmimp.moc"
