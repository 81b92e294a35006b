/*
 * Checks that platform::FieldPastes, made over a program clipboard, sends every paste into a
 * QLineEdit, an editable QComboBox or a QPlainTextEdit through that clipboard and through any
 * paste rule set on the field. The ways of pasting are Ctrl+V, Shift+Insert, the context menu's
 * Paste, a drop and, on X11, the middle button. Several tests put one text on the program's
 * clipboard and another on the toolkit's, so the field's final text shows which one was read. Each
 * test builds its clipboard and FieldPastes first, then a Fixture holding one shown, focused
 * field. It acts on Fixture::field and reads Fixture::text(); the X11 tests use a SystemClipboard
 * with a give-up time and a ClipboardOwner playing another program.
 */
#include "platform/clipboard.h"
#include "platform/fieldpastes.h"
#include "platform/systemclipboard.h"
#include "support/desktopwait.h"
#include "support/fakes.h"
#include "support/pasteroutes.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <functional>
#include <memory>

#include "clipboardowner.h"

using namespace Qt::StringLiterals;
using tmtest::ClipboardOwner;

namespace
{

// Only the exact text "Ctrl+V" gives Ctrl+V; any other text, "menu" included, gives Shift+Insert,
// so callers pass it only from rows that paste by key.
QKeySequence pasteKey(const QString &how)
{
    return how == u"Ctrl+V" ? QKeySequence(Qt::CTRL | Qt::Key_V) : QKeySequence(Qt::SHIFT | Qt::Key_Insert);
}

// The program's clipboard, holding another text than the toolkit's: a field shows which one it read.
using ProgramClipboard = tmtest::MemoryClipboard;

// Combo is always made editable, so it has a line edit holding its text like Line; TextBox has
// none.
enum class Kind { Line, Combo, TextBox };

// One field of a kind in a window of its own, shown and focused.
struct Fixture {
    // For Combo, field is the combo box, which gets keys and menu events, while line is its inner
    // line edit, which holds the text; for TextBox line stays null, and text() and openMenu() tell
    // the kinds apart by that.
    explicit Fixture(Kind kind)
    {
        window.resize(300, 120);
        switch (kind) {
        case Kind::Line:
            line = new QLineEdit(&window);
            field = line;
            break;
        case Kind::Combo: {
            auto *combo = new QComboBox(&window);
            // Without setEditable(true) the combo box has no line edit, and line would stay null
            // for a Combo fixture.
            combo->setEditable(true);
            line = combo->lineEdit();
            field = combo;
            break;
        }
        case Kind::TextBox:
            box = new QPlainTextEdit(&window);
            field = box;
            break;
        }
        // The field covers (10,10) to (210,70) of the window, so the point (5,5) used for menus,
        // drops and clicks falls inside it.
        field->setGeometry(10, 10, 200, 60);
        window.show();
        window.activateWindow();
        field->setFocus();
        // A window that never shows only warns; the test goes on and fails later if its events
        // went nowhere.
        if (!tmtest::waitExposed(&window))
            qWarning("the window did not show");
    }
    // A null line means a text box, whose whole multi-line text is returned.
    QString text() const { return line ? line->text() : box->toPlainText(); }
    // The standard menu shown for the field, as a right click shows it.
    QMenu *openMenu()
    {
        // The event carries the field-local point (5,5) and the matching screen point, as a right
        // click at that spot would.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
        // A text box takes mouse and menu events on its viewport, so the event goes there rather
        // than to the box itself.
        QWidget *target = box ? box->viewport() : field;
        QApplication::sendEvent(target, &menuEvent);
        // findChild searches every level below the field, so for a combo box it also finds the
        // menu made under the inner line edit; it gives null when the field made no menu, as with
        // a custom menu policy.
        return field->findChild<QMenu *>(u"qt_edit_menu"_s);
    }

    // The field is made as a child of this window, so it goes with the Fixture.
    QWidget window;
    // Receives key sequences and menu events; the combo box itself for Combo.
    QWidget *field = nullptr;
    // The line edit whose text is read and whose paste rule is set; null for a text box.
    QLineEdit *line = nullptr;
    // Set only for TextBox, where it is both field and text holder.
    QPlainTextEdit *box = nullptr;
};

// A null menu gives a null action, so a single QVERIFY on the result catches a missing menu and a
// missing entry alike.
QAction *action(QMenu *menu, const QString &name)
{
    return menu ? menu->findChild<QAction *>(name) : nullptr;
}

// What a menu offers: each entry's text and whether it can be chosen.
QStringList entries(const QMenu &menu)
{
    // Each entry reads like "&Paste\tCtrl+V on"; a separator is "-", so two menus compare in both
    // order and state.
    QStringList list;
    for (const QAction *a : menu.actions())
        list << (a->isSeparator() ? u"-"_s : a->text() + (a->isEnabled() ? u" on"_s : u" off"_s));
    return list;
}

} // namespace

// The tests that need another program on the clipboard run only under X11 (xcb) and skip
// elsewhere.
class TestFieldPastes : public QObject
{
    Q_OBJECT

    static bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    // Rows of each kind of field with each way of pasting.
    static void kindsAndWays(std::initializer_list<const char *> ways)
    {
        // Each kind is crossed with each way: three ways give nine rows, named like "combo box,
        // Shift+Insert".
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("how");
        for (const auto &[kind, name] :
             {std::pair{Kind::Line, "line edit"}, std::pair{Kind::Combo, "combo box"},
              std::pair{Kind::TextBox, "text box"}})
            for (const char *how : ways)
                QTest::addRow("%s, %s", name, how) << kind << QString::fromLatin1(how);
    }

private Q_SLOTS:
    // Clearing the toolkit clipboard keeps a text set by one test from being seen by the next.
    void cleanup() { QApplication::clipboard()->clear(); }

    // The paste keys and the menu's Paste take the program's clipboard, never the toolkit's.
    void pastesTakeTheProgramsText_data() { kindsAndWays({"Ctrl+V", "Shift+Insert", "menu"}); }
    void pastesTakeTheProgramsText()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, how);
        ProgramClipboard clipboard;
        // "12,5" and "toolkit" differ, so the field's text tells which clipboard the paste read.
        clipboard.setText(u"12,5"_s);
        QApplication::clipboard()->setText(u"toolkit"_s);
        // The FieldPastes lives until the end of the test and is made before the field.
        const platform::FieldPastes pastes(clipboard);
        Fixture f(kind);
        if (how == u"menu") {
            QAction *paste = action(f.openMenu(), u"edit-paste"_s);
            QVERIFY(paste);
            // Paste must be enabled, since the toolkit's own menu would judge it by its own
            // clipboard.
            QVERIFY(paste->isEnabled());
            paste->trigger();
        } else {
            QTest::keySequence(f.field, pasteKey(how));
        }
        QCOMPARE(f.text(), u"12,5"_s);
    }

    // A field with a paste rule gets every paste, the menu's and a drop's included, through its rule
    // and nothing past it.
    void ruleTakesEveryPaste_data() { kindsAndWays({"Ctrl+V", "Shift+Insert", "menu", "drop"}); }
    void ruleTakesEveryPaste()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, how);
        ProgramClipboard clipboard;
        clipboard.setText(u"12,5"_s);
        QApplication::clipboard()->setText(u"toolkit"_s);
        const platform::FieldPastes pastes(clipboard);
        Fixture f(kind);
        QStringList ruled;
        // The rule belongs to the widget holding the text: the inner line edit for a combo box,
        // not the combo box that receives the keys.
        QWidget *edit = f.line ? static_cast<QWidget *>(f.line) : f.box;
        // This rule only records the text, inserting nothing, so the field must stay empty after
        // any paste it takes.
        platform::FieldPastes::setRule(*edit, [&ruled](const QString &text) { ruled << text; });
        if (how == u"menu") {
            QMenu *menu = f.openMenu();
            QAction *paste = action(menu, u"edit-paste"_s);
            QVERIFY(paste);
            paste->trigger();
            delete menu;
        } else if (how == u"drop") {
            QMimeData data;
            data.setText(u"7"_s);
            QWidget *target = f.box ? f.box->viewport() : static_cast<QWidget *>(f.line);
            // A drag-enter must come first: the drop is only accepted if the drag was accepted on
            // entering.
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &enter);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &drop);
            QVERIFY(drop.isAccepted());
            // Copy and Move are both offered, and the copy must be the one chosen, so the dragged
            // source is never told to remove its text.
            QCOMPARE(drop.dropAction(), Qt::CopyAction);
        } else {
            QTest::keySequence(f.field, pasteKey(how));
        }
        // Exactly one call reached the rule, with the dropped "7" or the clipboard's "12,5".
        QCOMPARE(ruled, QStringList{how == u"drop" ? u"7"_s : u"12,5"_s});
        QCOMPARE(f.text(), QString());

        // Without its rule the field pastes as before.
        platform::FieldPastes::setRule(*edit, {});
        QTest::keySequence(f.field, pasteKey(u"Ctrl+V"_s));
        QCOMPARE(f.text(), u"12,5"_s);
        QCOMPARE(ruled.size(), 1);
    }

    // A one-line field takes a pasted or dropped text up to its first line end, of whichever kind,
    // with or without a paste rule; a text box keeps every line.
    void oneLineFieldTakesTheFirstLine_data()
    {
        // copied is what the program's clipboard holds and pasted what the field must end with.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("ruled");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("pasted");
        const struct {
            const char *name;
            QString copied, line;
        } texts[] = {{"LF", u"1.25\n2.25\n"_s, u"1.25"_s},
                     {"CR LF", u"1.234,56\r\n7"_s, u"1.234,56"_s},
                     {"lone CR", u"8\r9"_s, u"8"_s},
                     {"line end first", u"\n5"_s, QString()}};
        // 2 kinds × 4 ways × 2 rule states × 4 texts give 64 rows for one-line fields.
        const char *ways[] = {"Ctrl+V", "Shift+Insert", "menu", "drop"};
        for (const auto &[kind, kindName] :
             {std::pair{Kind::Line, "line edit"}, std::pair{Kind::Combo, "combo box"}})
            for (const char *how : ways)
                for (const bool ruled : {false, true})
                    for (const auto &t : texts)
                        QTest::addRow("%s, %s, %s, %s", kindName, how, ruled ? "rule" : "no rule", t.name)
                            << kind << QString::fromLatin1(how) << ruled << t.copied << t.line;
        // Text boxes get one row per way, without a rule, and keep "1.25\n2.25\n" whole, final
        // line end included.
        for (const char *how : ways)
            QTest::addRow("text box, %s", how) << Kind::TextBox << QString::fromLatin1(how) << false
                                               << u"1.25\n2.25\n"_s << u"1.25\n2.25\n"_s;
    }
    void oneLineFieldTakesTheFirstLine()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, how);
        QFETCH(bool, ruled);
        QFETCH(QString, copied);
        QFETCH(QString, pasted);
        ProgramClipboard clipboard;
        clipboard.setText(copied);
        const platform::FieldPastes pastes(clipboard);
        Fixture f(kind);
        QStringList given;
        if (ruled) {
            // ruled is only true for one-line kinds, so f.line is set here. The rule pastes what
            // it got through FieldPastes::paste, so given must equal the cut first line.
            platform::FieldPastes::setRule(*f.line, [&given, &f](const QString &text) {
                given << text;
                platform::FieldPastes::paste(*f.line, text);
            });
        }
        if (how == u"menu") {
            QVERIFY(tmtest::pasteByMenu(*f.field, QPoint(5, 5)));
        } else if (how == u"drop") {
            tmtest::dropText(f.box ? *f.box->viewport() : *static_cast<QWidget *>(f.line), copied,
                             QPoint(5, 5));
        } else {
            QTest::keySequence(f.field, pasteKey(how));
        }
        // For "line end first" the pasted line is empty, so the field stays empty.
        QCOMPARE(f.text(), pasted);
        if (ruled)
            QCOMPARE(given, QStringList{pasted});
    }

    // A paste through the program's clipboard leaves the field as the toolkit's own paste of the same
    // text does: its rules, the selection it replaces, and undo in steps (the paste is one step, the
    // keys typed before and after are others).
    void lineEditRulesAsTheToolkits_data()
    {
        // rules prepares each line edit before typing: no change, a maximum length, a validator or
        // an input mask.
        QTest::addColumn<std::function<void(QLineEdit &)>>("rules");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selectFrom"); // -1: no selection
        QTest::addColumn<QString>("pasted");
        const std::function<void(QLineEdit &)> none = [](QLineEdit &) {};
        QTest::newRow("after typed keys") << none << u"12"_s << -1 << u"34"_s;
        // "1234" with the two characters from 1 selected ("23"), replaced by "9", gives "194" in
        // both fields.
        QTest::newRow("over a selection") << none << u"1234"_s << 1 << u"9"_s;
        // An empty paste over "12" must leave both fields alike, including whether the selection
        // was removed.
        QTest::newRow("empty text over a selection") << none << u"1234"_s << 0 << QString();
        QTest::newRow("maximum length")
            << std::function<void(QLineEdit &)>([](QLineEdit &e) { e.setMaxLength(5); }) << u"12"_s << -1
            << u"34567"_s;
        QTest::newRow("validator refuses") << std::function<void(QLineEdit &)>([](QLineEdit &e) {
            e.setValidator(new QIntValidator(0, 999, &e));
        }) << u"12"_s << -1 << u"3x"_s;
        QTest::newRow("input mask") << std::function<void(QLineEdit &)>([](QLineEdit &e) {
            e.setInputMask(u"99/99"_s);
        }) << u"1"_s << -1 << u"2a34"_s;
    }
    void lineEditRulesAsTheToolkits()
    {
        QFETCH(std::function<void(QLineEdit &)>, rules);
        QFETCH(QString, typed);
        QFETCH(int, selectFrom);
        QFETCH(QString, pasted);
        ProgramClipboard clipboard;
        clipboard.setText(pasted);
        // Both clipboards hold the same text, so both fields paste the same thing, each by its own
        // route.
        QApplication::clipboard()->setText(pasted);
        const platform::FieldPastes pastes(clipboard);
        // Two separate windows, so the two fields share neither focus nor undo history.
        Fixture ours(Kind::Line), toolkits(Kind::Line);
        // Both fields get the same rules, typed keys and selection before pasting.
        for (QLineEdit *e : {ours.line, toolkits.line}) {
            rules(*e);
            e->setFocus();
            QTest::keyClicks(e, typed);
            if (selectFrom >= 0)
                e->setSelection(selectFrom, 2);
        }
        // QKeySequence::Paste is the platform's paste key, which FieldPastes takes over.
        QTest::keySequence(ours.line, QKeySequence::Paste);
        toolkits.line->paste(); // a call, not a key: the toolkit's own paste
        // Text and cursor position must match; the message names the step and shows both texts.
        auto same = [&](const char *step) {
            QVERIFY2(ours.line->text() == toolkits.line->text() &&
                         ours.line->cursorPosition() == toolkits.line->cursorPosition(),
                     qPrintable(QStringLiteral("%1: \"%2\" against \"%3\"")
                                    .arg(QLatin1String(step), ours.line->text(), toolkits.line->text())));
        };
        same("pasted");
        QTest::keyClicks(ours.line, u"7"_s);
        QTest::keyClicks(toolkits.line, u"7"_s);
        same("typed after");
        // After the typed "7", three undos take back the 7, the paste and the typed keys in turn;
        // a paste merged with typed keys into one undo step would make the fields differ at some
        // step.
        for (const char *step : {"first undo", "second undo", "third undo"}) {
            ours.line->undo();
            toolkits.line->undo();
            same(step);
        }
    }

    // The menu has the toolkit's entries in its order, in the same states.
    void menuAsTheToolkits_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("clip");
        QTest::newRow("line edit") << Kind::Line << u"5"_s;
        // With an empty clipboard Paste's state must match the toolkit's disabled one too.
        QTest::newRow("line edit, empty clipboard") << Kind::Line << QString();
        QTest::newRow("text box") << Kind::TextBox << u"5"_s;
        QTest::newRow("text box, empty clipboard") << Kind::TextBox << QString();
    }
    void menuAsTheToolkits()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, clip);
        ProgramClipboard clipboard;
        clipboard.setText(clip);
        // Both clipboards hold the same text, so the toolkit's menu and ours judge Paste by the
        // same text.
        QApplication::clipboard()->setText(clip);
        const platform::FieldPastes pastes(clipboard);
        Fixture f(kind);
        // The text and the selection enable Cut, Copy and Delete, so those states are compared as
        // well.
        QTest::keyClicks(f.field, u"12 34"_s);
        if (f.line)
            f.line->setSelection(1, 2);
        else
            f.box->selectAll();
        QMenu *menu = f.openMenu();
        QVERIFY(menu);
        // The toolkit's standard menu, built directly and never shown, is the reference; the
        // unique_ptr deletes it.
        const std::unique_ptr<QMenu> toolkits(f.line ? f.line->createStandardContextMenu()
                                                     : f.box->createStandardContextMenu());
        QCOMPARE(entries(*menu), entries(*toolkits));
        menu->close();
    }

    // Beside Paste the menu shows a key that pastes in the field: not Ctrl+V where the field drops it.
    void menuShowsAKeyThatPastes_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("line edit") << Kind::Line;
        QTest::newRow("text box") << Kind::TextBox;
    }
    void menuShowsAKeyThatPastes()
    {
        QFETCH(Kind, kind);
        QStyleHints &hints = *QGuiApplication::styleHints();
        const bool shown = hints.showShortcutsInContextMenus();
        // Keys are only shown beside menu entries with this hint on; the scope guard puts it back
        // however the test ends.
        hints.setShowShortcutsInContextMenus(true);
        const auto restore = qScopeGuard([&] { hints.setShowShortcutsInContextMenus(shown); });
        ProgramClipboard clipboard;
        clipboard.setText(u"5"_s);
        const platform::FieldPastes pastes(clipboard);
        Fixture f(kind);
        QWidget *edit = f.line ? static_cast<QWidget *>(f.line) : f.box;
        const auto pasteEntry = [&] {
            QMenu *menu = f.openMenu();
            QAction *paste = action(menu, u"edit-paste"_s);
            const QString text = paste ? paste->text() : QString();
            delete menu;
            return text;
        };
        // NativeText gives the key text as the menu shows it.
        const QString ctrlV = QKeySequence(Qt::CTRL | Qt::Key_V).toString(QKeySequence::NativeText);
        const QString shiftInsert =
            QKeySequence(Qt::SHIFT | Qt::Key_Insert).toString(QKeySequence::NativeText);
        // With the default Ctrl+V setting the entry must end in a tab and Ctrl+V.
        platform::FieldPastes::setRule(*edit, [](const QString &) {});
        const QString pasting = pasteEntry();
        // CtrlV::Dropped marks a field that does not take Ctrl+V, so its entry must show
        // Shift+Insert with the same label before the tab.
        platform::FieldPastes::setRule(
            *edit, [](const QString &) {}, platform::FieldPastes::CtrlV::Dropped);
        const QString dropping = pasteEntry();
        QVERIFY2(!dropping.contains(ctrlV), qPrintable(dropping));
        QVERIFY2(pasting.endsWith(u'\t' + ctrlV), qPrintable(pasting));
        QVERIFY2(dropping.endsWith(u'\t' + shiftInsert), qPrintable(dropping));
        QCOMPARE(dropping.section(u'\t', 0, 0), pasting.section(u'\t', 0, 0));
    }

    // A field that makes its own menu, or has none, and a read-only one (whose menu has no Paste)
    // keep theirs.
    void menusLeftAlone()
    {
        ProgramClipboard clipboard;
        const platform::FieldPastes pastes(clipboard);
        Fixture own(Kind::Line);
        // A custom menu policy makes the toolkit emit customContextMenuRequested instead of
        // building a menu, so openMenu() finds none and the signal comes once.
        own.line->setContextMenuPolicy(Qt::CustomContextMenu);
        QSignalSpy asked(own.line, &QWidget::customContextMenuRequested);
        QVERIFY(!own.openMenu());
        QCOMPARE(asked.size(), 1);
        Fixture readOnly(Kind::Line);
        // The read-only field's menu must stay the toolkit's: Copy once and no Paste.
        readOnly.line->setReadOnly(true);
        QMenu *menu = readOnly.openMenu();
        QVERIFY(menu);
        const QStringList offered = entries(*menu);
        QVERIFY(offered.filter(u"&Copy"_s).size() == 1);
        QVERIFY(offered.filter(u"&Paste"_s).isEmpty());
        menu->close();
    }

    // A paste asked while another program's text is on its way is done when it arrives, into the
    // field it was asked for while that field has the focus; else it is dropped. The menu offers
    // Paste meanwhile.
    void pasteOnItsWay_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("pasted");
        for (const auto &[kind, name] :
             {std::pair{Kind::Line, "line edit"}, std::pair{Kind::Combo, "combo box"},
              std::pair{Kind::TextBox, "text box"}})
            for (const char *how : {"Ctrl+V", "Shift+Insert", "menu"}) {
                // Each kind and way gets a row that pastes "12,5" on arrival and one where the
                // focus moves first, so nothing is pasted.
                QTest::addRow("%s, %s", name, how)
                    << kind << QString::fromLatin1(how) << QString() << u"12,5"_s;
                QTest::addRow("%s, %s, focus moved", name, how)
                    << kind << QString::fromLatin1(how) << u"focus moved"_s << QString();
            }
        // Field-gone rows destroy the whole fixture before the text arrives.
        QTest::newRow("line edit, field gone") << Kind::Line << u"Ctrl+V"_s << u"field gone"_s << QString();
        QTest::newRow("text box, window gone") << Kind::TextBox << u"menu"_s << u"field gone"_s << QString();
    }
    void pasteOnItsWay()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, how);
        QFETCH(QString, meanwhile);
        QFETCH(QString, pasted);
        ProgramClipboard clipboard;
        const platform::FieldPastes pastes(clipboard);
        // A unique_ptr lets the "field gone" rows destroy the fixture in the middle of the test.
        auto f = std::make_unique<Fixture>(kind);
        // The paste waits for the field that has the focus.
        QVERIFY(tmtest::waitActive(&f->window));
        // A second field in the same window, to take the focus away from the asking one.
        auto *other = new QLineEdit(&f->window);
        other->setGeometry(10, 80, 100, 20);
        other->show();
        clipboard.copiedSlowly(u"12,5"_s);
        if (how == u"menu") {
            QMenu *menu = f->openMenu();
            QAction *paste = action(menu, u"edit-paste"_s);
            QVERIFY(paste);
            QVERIFY(paste->isEnabled());
            paste->trigger();
            delete menu;
        } else {
            QTest::keySequence(f->field, pasteKey(how));
        }
        // The text has not arrived yet, so the paste has put nothing in.
        QCOMPARE(f->text(), QString());
        if (meanwhile == u"focus moved") {
            other->setFocus();
            TM_TRY_VERIFY2(other->hasFocus(), "the focus in the other field");
        } else if (meanwhile == u"field gone") {
            f.reset();
        }
        // Any arrival after the fixture went must not touch it; then only the absence of a crash
        // is checked.
        clipboard.arrives();
        if (f) {
            QCOMPARE(f->text(), pasted);
            // The field that got the focus meanwhile never receives the late text.
            QCOMPARE(other->text(), QString());
        }
    }

    // Another program takes the clipboard and never answers: no way of pasting pastes anything, the
    // menu offers nothing once the reader gave up, and the next program's text pastes.
    void ownerThatNeverAnswers_data() { pastesTakeTheProgramsText_data(); }
    void ownerThatNeverAnswers()
    {
        if (!onX11())
            QSKIP("needs an X server");
        QFETCH(Kind, kind);
        QFETCH(QString, how);
        // The 200 ms give-up time keeps the wait on the stalled owner short.
        platform::SystemClipboard clipboard(std::chrono::milliseconds(200));
        const platform::FieldPastes pastes(clipboard);
        Fixture f(kind);
        // Returns whether a paste was tried: keys always, the menu only when its Paste is enabled.
        auto paste = [&] {
            if (how != u"menu") {
                QTest::keySequence(f.field, pasteKey(how));
                return true;
            }
            QMenu *menu = f.openMenu();
            QAction *entry = action(menu, u"edit-paste"_s);
            const bool enabled = entry && entry->isEnabled();
            if (enabled)
                entry->trigger();
            delete menu;
            return enabled;
        };
        {
            // The block ends the stalled owner's life before the good owner takes the clipboard.
            ClipboardOwner stalled(ClipboardOwner::Answers::Never);
            QVERIFY(stalled.owns());
            TM_TRY_VERIFY2(stalled.asked() > 0, "the stalled program asked for its text");
            paste();
            // knownText() has a value once the reader has given up on the stalled owner.
            TM_TRY_VERIFY2(clipboard.knownText().has_value(), "the reader to give up");
            QCOMPARE(f.text(), QString());
            if (how == u"menu")
                QVERIFY(!paste());
        }
        ClipboardOwner good(ClipboardOwner::Answers::Whole, u"17,5"_s);
        // Waits until the program's clipboard has read the new owner's "17,5" before pasting it.
        TM_TRY_COMPARE(clipboard.knownText().value_or(QString()), u"17,5"_s);
        QVERIFY(paste());
        QCOMPARE(f.text(), u"17,5"_s);
    }

    // A slow program's text, or its selection, is pasted once it arrives.
    void slowOwnerPastesOnArrival_data()
    {
        kindsAndWays({"Ctrl+V", "Shift+Insert", "menu", "middle button"});
    }
    void slowOwnerPastesOnArrival()
    {
        if (!onX11())
            QSKIP("needs an X server");
        QFETCH(Kind, kind);
        QFETCH(QString, how);
        const bool selection = how == u"middle button";
        // A combo box leaves the middle button to its inner line edit, so that row is skipped.
        if (selection && kind == Kind::Combo)
            QSKIP("the middle button is the line edit's own");
        // The give-up time is long enough for the held owner to be released before the reader
        // stops waiting.
        platform::SystemClipboard clipboard(std::chrono::milliseconds(tmtest::PatienceMs));
        const platform::FieldPastes pastes(clipboard);
        Fixture f(kind);
        // The paste waits for the field that has the focus.
        QVERIFY(tmtest::waitActive(&f.window));
        // Held answers only after release(); selection rows own PRIMARY, the others CLIPBOARD.
        ClipboardOwner slow(ClipboardOwner::Answers::Held, u"17,5"_s, selection ? "PRIMARY" : "CLIPBOARD");
        QVERIFY(slow.owns());
        // The program asks for the clipboard's text once it learnt of the change, the selection's at the
        // paste.
        if (!selection)
            TM_TRY_VERIFY2(slow.asked() > 0, "the slow program asked for its text");
        if (selection) {
            QTest::mouseClick(f.box ? f.box->viewport() : f.field, Qt::MiddleButton, {}, QPoint(5, 5));
        } else if (how == u"menu") {
            QAction *entry = action(f.openMenu(), u"edit-paste"_s);
            QVERIFY(entry);
            QVERIFY(entry->isEnabled());
            entry->trigger();
        } else {
            QTest::keySequence(f.field, pasteKey(how));
        }
        // The owner must have been asked before release(), so the release is what delivers the
        // text.
        TM_TRY_VERIFY2(slow.asked() > 0, "the slow program asked for its text");
        QCOMPARE(f.text(), QString());
        // The field was empty until now; once released, the text must arrive in it.
        slow.release();
        TM_TRY_COMPARE(f.text(), u"17,5"_s);
    }

    // The middle button pastes the selection; a program that never answers pastes nothing, and the
    // next program's selection pastes.
    void middleButtonWithStalledSelection_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("line edit") << Kind::Line;
        QTest::newRow("text box") << Kind::TextBox;
    }
    void middleButtonWithStalledSelection()
    {
        if (!onX11())
            QSKIP("needs an X server");
        QFETCH(Kind, kind);
        platform::SystemClipboard clipboard(std::chrono::milliseconds(200));
        const platform::FieldPastes pastes(clipboard);
        Fixture f(kind);
        // A middle click on a text box lands on its viewport.
        QWidget *target = f.box ? f.box->viewport() : f.field;
        {
            // Owns PRIMARY and never answers; the 200 ms give-up time ends the wait.
            ClipboardOwner stalled(ClipboardOwner::Answers::Never, QString(), "PRIMARY");
            QVERIFY(stalled.owns());
            QTest::mouseClick(target, Qt::MiddleButton, {}, QPoint(5, 5));
            TM_TRY_VERIFY2(stalled.asked() > 0, "the stalled program asked for its selection");
            QCOMPARE(f.text(), QString());
        }
        ClipboardOwner good(ClipboardOwner::Answers::Whole, u"3,25"_s, "PRIMARY");
        // A second click after the stalled owner went must paste the new owner's selection.
        QTest::mouseClick(target, Qt::MiddleButton, {}, QPoint(5, 5));
        TM_TRY_COMPARE(f.text(), u"3,25"_s);
    }
};

TALLYMOOR_TEST(TestFieldPastes)
#include "test_fieldpastes.moc"
