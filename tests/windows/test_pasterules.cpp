// Every way of pasting into the tool windows' fields (the paste keys, the selection's key and middle
// button, the context menu, a drop) takes the text from the program's clipboard reader through the
// window's own rules for the field: what the field then holds, and what the window's closing writes
// to the tape, are the same whichever way the text came.
#include "calculator/calculator.h"
#include "controls/button/xpbutton.h"
#include "platform/fieldpastes.h"
#include "platform/systemclipboard.h"
#include "support/desktopwait.h"
#include "support/pasteroutes.h"
#include "support/printfakes.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/dates/frmdata.h"
#include "tools/finance/frmjuro.h"
#include "tools/finance/frmregra.h"
#include "tools/units/frmconverte.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest>

// Last: the X11 headers' macros would spoil the others.
#include "platform/clipboardowner.h"

using namespace Qt::StringLiterals;

namespace
{

// The program's clipboard reader as the field pastes see it: the rig's clipboard, whose text is
// also the desktop's selection.
class Reader final : public platform::Clipboard
{
public:
    explicit Reader(platform::Clipboard &clipboard) : m_clipboard(clipboard) {}
    std::optional<QString> knownText() const override { return m_clipboard.knownText(); }
    void setText(const QString &text) override { m_clipboard.setText(text); }
    void clear() override { m_clipboard.clear(); }
    void whenText(Source, const QObject &receiver, Use use) const override
    {
        m_clipboard.whenText(Source::Clipboard, receiver, std::move(use));
    }

private:
    platform::Clipboard &m_clipboard;
};

const QStringList Routes{u"Ctrl+V"_s,        u"Shift+Insert"_s, u"Ctrl+Shift+Insert"_s,
                         u"middle button"_s, u"menu"_s,         u"drop"_s};

// At the field's left edge, before its first character: a click or a drop there puts the caret
// where the keys put it.
QPoint leftEdge(const QLineEdit &field)
{
    return {2, field.height() / 2};
}

void pasteBy(const QString &route, QLineEdit *field, const QString &text)
{
    if (route == u"Ctrl+V") {
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (route == u"Shift+Insert") {
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == u"Ctrl+Shift+Insert") {
        QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (route == u"middle button") {
        QTest::mouseClick(field, Qt::MiddleButton, {}, leftEdge(*field));
    } else if (route == u"menu") {
        QVERIFY(tmtest::pasteByMenu(*field, leftEdge(*field)));
    } else {
        tmtest::dropText(*field, text, leftEdge(*field));
    }
}

QWidget *openWindow(const QString &window, tmtest::ToolRig &rig, tmtest::RecordingDocumentPrinter &printer)
{
    QWidget *w = nullptr;
    if (window == u"interest") {
        w = tmtest::openTool<tools::finance::frmJuro>(rig);
    } else if (window == u"date") {
        w = tmtest::openTool<tools::frmData>(rig);
    } else if (window == u"converter") {
        w = tmtest::openTool<tools::frmConverte>(rig);
    } else {
        auto *regra = new tools::finance::frmRegra(rig.context(), printer, printer.printJobs);
        regra->Form_Load();
        regra->show();
        regra->activateWindow();
        if (!tmtest::waitActive(regra))
            qWarning("the window did not become active");
        w = regra;
    }
    return w;
}

// The steps before the paste, as typed keys and clicks.
void prepare(const QString &steps, QWidget *w)
{
    if (steps.isEmpty())
        return;
    // The dates 01/01/2004 and 01/01/2005; "years" then asks for the period in years.
    auto *initial = tmtest::control<QLineEdit>(w, u"txtData(0)"_s);
    auto *final = tmtest::control<QLineEdit>(w, u"txtData(1)"_s);
    QTest::keyClicks(initial, u"01012004"_s);
    final->setFocus();
    QTest::keyClick(final, Qt::Key_Home);
    QTest::keyClicks(final, u"01012005"_s);
    if (steps == u"dates, years")
        QTest::mouseClick(tmtest::control<controls::XPButton>(w, u"cmdCalcula(0)"_s), Qt::LeftButton);
}

} // namespace

class TestPasteRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        tmtest::deleteToolWindows();
        QApplication::clipboard()->clear();
    }

    void everyRouteTakesTheFieldsRules_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tape"); // what the window's closing adds to the tape
        const QString digits30 = u"123456789012345678901234567890"_s;
        // A box whose key filter drops the control character that Ctrl+V types keeps its text
        // (empty here) on that key, as typing it did.
        struct Case {
            const char *name, *window, *steps, *field;
            QString copied, text, tape;
            bool ctrlVDropped = false;
            const char *locale = "en_US";
        };
        const Case cases[] = {
            {"date, letters", "date", "dates", "txtData(0)", u"ab12"_s, u"12/01/2004"_s, {}},
            {"date, too long", "date", "dates", "txtData(0)", digits30, u"12/34/5678"_s, {}},
            {"date, letter in the middle", "date", "dates", "txtData(1)", u"x3"_s, u"31/01/2005"_s, {}},
            // A period typed or pasted after a difference asks for a final date: none is written.
            {"date, period into a period box", "date", "dates, years", "txtMeses", u"3"_s, u"30"_s, {}},
            // A number field takes a number it can hold, or nothing: a text that is no number is refused
            // whole, never filtered into another number.
            {"converter, letter after", "converter", "", "txtValor1", u"5x"_s, {}, {}, true},
            {"converter, negative with a letter", "converter", "", "txtValor1", u"-3x"_s, {}, {}, true},
            {"converter, negative", "converter", "", "txtValor1", u"-3"_s, u"-3"_s, {}, true},
            {"converter, too long", "converter", "", "txtValor1", digits30, {}, {}, true},
            {"converter, digits", "converter", "", "txtValor1", u"12.5"_s, u"12.5"_s, {}, true},
            {"rule of three, letters", "rule of three", "", "txtValor_0", u"a1b2.5.c"_s, {}, {}, true},
            {"rule of three, the US form in Brazil",
             "rule of three",
             "",
             "txtValor_0",
             u"1,234.56"_s,
             {},
             {},
             true,
             "pt_BR"},
            {"rule of three, exponent", "rule of three", "", "txtValor_0", u"1e3"_s, u"1000"_s, {}, true},
            {"converter, exponent", "converter", "", "txtValor1", u"1e3"_s, u"1000"_s, {}, true},
            {"interest, the Brazilian form in the US", "interest", "", "txtValVista", u"-1.234,56"_s, {}, {}},
            {"interest, exponent", "interest", "", "txtJuroAp", u"2.5E-1"_s, u"0.25"_s, {}},
            {"date, a currency into a period box",
             "date",
             "",
             "txtDias",
             u"R$ 10,00"_s,
             {},
             {},
             false,
             "pt_BR"},
            {"date, exponent into a period box", "date", "", "txtDias", u"1e3"_s, u"1000"_s, {}},
            // A number is never cut to another: one too long for its box is refused whole.
            {"rule of three, too long", "rule of three", "", "txtValor_0", digits30, {}, {}, true},
            {"rule of three, description", "rule of three", "", "txtCond_0", u"ab 12"_s, u"ab 12"_s, {}},
            // A pasted number is taken as the number it is, grouping and all, in every value field; one
            // that the field cannot hold is refused whole. Typed one key at a time, "1.234,56" would
            // have become 1,23456 and "1,5" instalments 15.
            {"rule of three, grouped",
             "rule of three",
             "",
             "txtValor_0",
             u"1.234,56"_s,
             u"1.234,56"_s,
             {},
             true,
             "pt_BR"},
            {"rule of three, grouped in the US",
             "rule of three",
             "",
             "txtValor_0",
             u"1,234.56"_s,
             u"1,234.56"_s,
             {},
             true},
            {"rule of three, negative", "rule of three", "", "txtValor_0", u"-5"_s, u"-5"_s, {}, true},
            {"interest, grouped",
             "interest",
             "",
             "txtValVista",
             u"1.234,56"_s,
             u"1.234,56"_s,
             {},
             false,
             "pt_BR"},
            {"interest, grouped in the US", "interest", "", "txtValPrest", u"1,234.56"_s, u"1,234.56"_s, {}},
            {"interest, negative", "interest", "", "txtValVista", u"-5"_s, {}, {}},
            {"interest, too long", "interest", "", "txtValVista", digits30, {}, {}},
            {"interest, fraction of instalments",
             "interest",
             "",
             "txtParcelas",
             u"1,5"_s,
             {},
             {},
             false,
             "pt_BR"},
            {"interest, fraction of days", "interest", "", "txtDias", u"2.5"_s, u"30"_s, {}},
            {"interest, letters", "interest", "", "txtJuroAp", u"x1.2.5"_s, {}, {}},
            {"date, fraction into a period box", "date", "", "txtMeses", u"1,5"_s, {}, {}, false, "pt_BR"},
            {"date, grouped into a period box",
             "date",
             "",
             "txtSemanas",
             u"1.234"_s,
             u"1234"_s,
             {},
             false,
             "pt_BR"},
            {"converter, grouped",
             "converter",
             "",
             "txtValor1",
             u"1.234,56"_s,
             u"1.234,56"_s,
             {},
             true,
             "pt_BR"},
            // A column copied in another program pastes its first line, whatever ends its lines:
            // the numbers never run together.
            {"interest, column", "interest", "", "txtValVista", u"1.25\n2.25\n"_s, u"1.25"_s, {}},
            {"interest, column in Brazil",
             "interest",
             "",
             "txtValVista",
             u"1234,56\n7"_s,
             u"1234,56"_s,
             {},
             false,
             "pt_BR"},
            {"interest, CR LF column", "interest", "", "txtParcelas", u"12\r\n24\r\n"_s, u"12"_s, {}},
            {"date, lone CR column", "date", "", "txtData(0)", u"03152024\r01012000"_s, u"03/15/2024"_s, {}},
            {"converter, CR LF column", "converter", "", "txtValor1", u"12.5\r\n3"_s, u"12.5"_s, {}, true},
            {"rule of three, column", "rule of three", "", "txtValor_0", u"2.5\n7"_s, u"2.5"_s, {}, true},
            {"rule of three, two lines of description",
             "rule of three",
             "",
             "txtCond_0",
             u"ab\ncd"_s,
             u"ab"_s,
             {}},
        };
        for (const Case &c : cases)
            for (const QString &route : Routes)
                QTest::addRow("%s, %s", c.name, qPrintable(route))
                    << QString::fromLatin1(c.locale) << QString::fromLatin1(c.window)
                    << QString::fromLatin1(c.steps) << QString::fromLatin1(c.field) << route << c.copied
                    << (c.ctrlVDropped && route == u"Ctrl+V" ? QString() : c.text) << c.tape;
    }
    void everyRouteTakesTheFieldsRules()
    {
        QFETCH(QString, locale);
        QFETCH(QString, window);
        QFETCH(QString, steps);
        QFETCH(QString, field);
        QFETCH(QString, route);
        QFETCH(QString, copied);
        QFETCH(QString, text);
        QFETCH(QString, tape);
        const bool selection = route == u"middle button" || route == u"Ctrl+Shift+Insert";
        if (selection && !QGuiApplication::clipboard()->supportsSelection())
            QSKIP("no selection to paste on this desktop");
        tmtest::ToolRig rig(locale, app::English);
        tmtest::RecordingDocumentPrinter printer;
        Reader reader(rig.clipboard);
        // The toolkit's clipboard holds another text: a field shows which one it read.
        QApplication::clipboard()->setText(u"999"_s);
        const platform::FieldPastes pastes(reader);
        QWidget *w = openWindow(window, rig, printer);
        prepare(steps, w);
        auto *box = tmtest::control<QLineEdit>(w, field);
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_Home);
        rig.clipboard.copied(copied);
        const QString before = rig.calc.state().tape.text();
        pasteBy(route, box, copied);
        QCOMPARE(box->text(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(rig.calc.state().tape.text().mid(before.size()), tape);
    }

    // A paste asked while another program's text is on its way takes the field's rules once the text
    // arrives, by every route; a field that lost the focus meanwhile takes nothing.
    void textOnItsWayTakesTheFieldsRules_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("text");
        struct Case {
            const char *name, *window, *field;
            QString copied, text;
        };
        const Case cases[] = {
            {"interest, column", "interest", "txtValVista", u"1.25\n2.25\n"_s, u"1.25"_s},
            {"date, letters", "date", "txtData(0)", u"ab12"_s, u"12/01/2004"_s},
            {"converter", "converter", "txtValor1", u"12.5"_s, u"12.5"_s},
            {"rule of three", "rule of three", "txtValor_0", u"2.5"_s, u"2.5"_s},
        };
        for (const Case &c : cases)
            for (const QString &route : Routes)
                if (route != u"drop" && route != u"Ctrl+V")
                    QTest::addRow("%s, %s", c.name, qPrintable(route))
                        << QString::fromLatin1(c.window) << QString::fromLatin1(c.field) << route << c.copied
                        << c.text;
        QTest::newRow("interest, focus moved")
            << u"interest"_s << u"txtValVista"_s << u"focus moved"_s << u"1.25"_s << QString();
    }
    void textOnItsWayTakesTheFieldsRules()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, route);
        QFETCH(QString, copied);
        QFETCH(QString, text);
        const bool selection = route == u"middle button" || route == u"Ctrl+Shift+Insert";
        if (selection && !QGuiApplication::clipboard()->supportsSelection())
            QSKIP("no selection to paste on this desktop");
        tmtest::ToolRig rig(u"en_US"_s, app::English);
        tmtest::RecordingDocumentPrinter printer;
        Reader reader(rig.clipboard);
        const platform::FieldPastes pastes(reader);
        QWidget *w = openWindow(window, rig, printer);
        prepare(window == u"date" ? u"dates"_s : QString(), w);
        auto *box = tmtest::control<QLineEdit>(w, field);
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_Home);
        const QString before = box->text();
        rig.clipboard.copiedSlowly(copied);
        const bool focusMoves = route == u"focus moved";
        pasteBy(focusMoves ? u"Shift+Insert"_s : route, box, copied);
        QCOMPARE(box->text(), before);
        if (focusMoves) {
            QTest::keyClick(box, Qt::Key_Tab);
            TM_TRY_VERIFY2(!box->hasFocus(), "the focus in the next field");
        }
        const QString left = box->text(); // as the field's own focus steps left it
        rig.clipboard.arrives();
        QCOMPARE(box->text(), focusMoves ? left : text);
    }

    // A box's menu shows beside Paste a key that pastes there: never Ctrl+V where the box drops it.
    void menuShowsAKeyThatPastes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("ctrlV");
        QTest::newRow("rule of three, value") << u"rule of three"_s << u"txtValor_0"_s << false;
        QTest::newRow("rule of three, description") << u"rule of three"_s << u"txtCond_0"_s << true;
        QTest::newRow("converter") << u"converter"_s << u"txtValor1"_s << false;
        QTest::newRow("interest") << u"interest"_s << u"txtValVista"_s << true;
    }
    void menuShowsAKeyThatPastes()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(bool, ctrlV);
        QStyleHints &hints = *QGuiApplication::styleHints();
        const bool shown = hints.showShortcutsInContextMenus();
        hints.setShowShortcutsInContextMenus(true);
        const auto restore = qScopeGuard([&] { hints.setShowShortcutsInContextMenus(shown); });
        tmtest::ToolRig rig(u"pt_BR"_s, app::Portuguese);
        tmtest::RecordingDocumentPrinter printer;
        Reader reader(rig.clipboard);
        rig.clipboard.copied(u"5"_s);
        const platform::FieldPastes pastes(reader);
        QWidget *w = openWindow(window, rig, printer);
        auto *box = tmtest::control<QLineEdit>(w, field);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, leftEdge(*box),
                                    box->mapToGlobal(leftEdge(*box)));
        QApplication::sendEvent(box, &menuEvent);
        auto *menu = box->findChild<QMenu *>(u"qt_edit_menu"_s);
        QVERIFY(menu);
        auto *paste = menu->findChild<QAction *>(u"edit-paste"_s);
        QVERIFY(paste);
        const QString key =
            (ctrlV ? QKeySequence(Qt::CTRL | Qt::Key_V) : QKeySequence(Qt::SHIFT | Qt::Key_Insert))
                .toString(QKeySequence::NativeText);
        QVERIFY2(paste->text().endsWith(u'\t' + key), qPrintable(paste->text()));
        delete menu;
    }

    // Another program that offers only an image: its bytes hold digits, and no box takes them.
    void anImageIsNoText_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::newRow("interest amount") << u"interest"_s << u"txtValVista"_s;
        QTest::newRow("date") << u"date"_s << u"txtData(0)"_s;
        QTest::newRow("period") << u"date"_s << u"txtMeses"_s;
    }
    void anImageIsNoText()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server");
        tmtest::ToolRig rig(u"en_US"_s, app::English);
        platform::SystemClipboard clipboard;
        const platform::FieldPastes pastes(clipboard);
        QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::dataChanged);
        const tmtest::ClipboardOwner owner(
            tmtest::ClipboardOwner::Answers::ImageOnly,
            QString::fromLatin1("\x89PNG\r\n\x1a\n 2024 IHDR 12,50 \x01\x02", 27));
        QVERIFY(owner.owns());
        QVERIFY(changed.wait(tmtest::PatienceMs));
        QWidget *w = window == u"interest"
                         ? static_cast<QWidget *>(tmtest::openTool<tools::finance::frmJuro>(rig))
                         : tmtest::openTool<tools::frmData>(rig);
        auto *box = tmtest::control<QLineEdit>(w, field);
        box->setFocus(Qt::MouseFocusReason);
        const QString before = box->text();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), before);
        QVERIFY(tmtest::pasteByMenu(*box, leftEdge(*box)));
        QCOMPARE(box->text(), before);
    }
};

TALLYMOOR_TEST(TestPasteRules)
#include "test_pasterules.moc"
