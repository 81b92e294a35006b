// The calculator window's menu tree: captions in the three languages, the Portuguese-only items,
// shortcuts (also over a text box's own keys), marks, and the owner-drawn set-up.
#include "app/messages.h"
#include "mainwindow/menuskin.h"
#include "mainwindow/menutree.h"
#include "platform/settings.h"
#include "support/testregistry.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace mainwindow;

namespace
{

// Knows the keys of the items visible when it takes the menus over, as the menu control does.
class RecordingSkin final : public MenuSkin
{
public:
    // Keeps the pointer so ownerDrawnSetUp can check that the rig's own image list was passed
    // through.
    void setImageList(const MenuImageList *images) override
    {
        calls << u"ImageList"_s;
        imageList = images;
    }
    // Rebuilds the known keys from the items visible at this moment, in skin-key form such as
    // "mnuImprimir(0)". Items hidden before this call are never known, so later icon or radio
    // calls for them return false.
    void SubClassMenu(QWidget *, const MenuTree &menus) override
    {
        calls << u"SubClassMenu"_s;
        known.clear();
        for (const MenuItemSpec &item : MenuTree::items())
            if (menus.action(QLatin1String(item.name))->isVisible())
                known << MenuTree::skinKey(item);
    }
    // Logs "key=index" and answers only for keys that were known at take-over.
    bool setItemIcon(const QString &key, int iconIndex) override
    {
        calls << key + u'=' + QString::number(iconIndex);
        return known.contains(key);
    }
    bool setItemRadio(const QString &key, int value) override
    {
        // Logged as "key:radioN" so radio calls can be told apart from icon calls in the one log.
        calls << key + u":radio"_s + QString::number(value);
        return known.contains(key);
    }
    // Every call in order since the last clear; ownerDrawnSetUp checks both its length and the
    // order of its entries.
    QStringList calls;
    QStringList known;
    const MenuImageList *imageList = nullptr;
};

// A bare main window with the menu tree on its menu bar. The two named children stand for the
// window's chkCE and chkNeg controls, whose tooltips the language step sets.
struct MenuRig {
    QMainWindow window;
    MenuTree tree{window.menuBar()};
    app::MessageCatalogue catalogue;
    // Parented to the window, which deletes them.
    QWidget *chkCE = new QWidget(&window);
    QWidget *chkNeg = new QWidget(&window);
    // Counts the tray callback's runs; trayFollowsOnlyWhileTheWindowShows reads it.
    int trayTranslations = 0;
    RecordingSkin skin;
    EmptyImageList images;

    MenuRig()
    {
        chkCE->setObjectName(u"chkCE"_s);
        chkNeg->setObjectName(u"chkNeg"_s);
    }
    // Stops the whole run with a message on an unknown name, instead of dereferencing a null
    // action further on.
    QAction *item(const char *name) const
    {
        QAction *a = tree.action(QLatin1String(name));
        if (!a)
            qFatal("no menu item %s", name);
        return a;
    }
    // Skin and images are always handed over, so whether the skin sees any call depends only on
    // the ownerDrawn flag.
    void apply(int language, bool ownerDrawn = false)
    {
        LanguageTargets targets;
        targets.window = &window;
        targets.translateTray = [this] { ++trayTranslations; };
        targets.ownerDrawn = ownerDrawn;
        targets.skin = &skin;
        targets.images = &images;
        ApplyLanguage(tree, catalogue, language, targets);
    }
};

} // namespace

class TestMenuTree : public QObject
{
    Q_OBJECT
    std::unique_ptr<MenuRig> rig;

private Q_SLOTS:
    // A fresh rig for each test and row, so the language, marks, visibility and skin log never
    // carry over.
    void init() { rig = std::make_unique<MenuRig>(); }
    void cleanup() { rig.reset(); }

    void captions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        struct Row {
            const char *item;
            const char16_t *pt, *en, *es;
        };
        const Row rows[] = {
            {"mnu1", u"&Opções", u"&Options", u"&Opciones"},
            {"mnuOutra", u"Abrir O&utra Tallymoor", u"&Open Another Tallymoor", u"Abrir &Otra Tallymoor"},
            {"mnuTempo", u"Calcular Temp&o", u"C&alculate Time", u"Calcular &Tiempo"},
            {"mnuUndo", u"Desfa&zer", u"&Undo", u"&Deshacer"},
            {"mnuUtil", u"Utilitários", u"Tools", u"Herramientas"},
            {"mnuLimpar", u"&Limpar (apagar cálculos)", u"Clean (erase ca&lculations)",
             u"&Limpiar (borrar cálculos)"},
            {"mnuSalvar", u"&Salvar em Arquivo", u"&Save in File", u"&Salvar en Archivo"},
            {"mnuImprimir2", u"Imprimir com fonte &Grande", u"Print with Lar&ge Fonts",
             u"Imprimir con Letra &Grande"},
            {"mnuMatricial", u"Imprimir em &Bobina", u"Print in Paper Roll (&Bobbin)",
             u"Imprimir en Papel Continuo (&Bobina)"},
            {"mnuFicar", u"Ficar na Bandeja do &Sistema", u"Stay on &System Tray",
             u"Fijar en la Barra de &Herramientas"},
            {"mnuNumLock", u"\"N&umLock\" sempre ligado", u"\"N&umLock\" always ON",
             u"\"N&umLock\" siempre ligado"},
            {"mnuGrande", u"E&xibir com Letra Grande", u"S&how with Large Font",
             u"Mo&strar con Letra Grande"},
            {"mnuNumeral1", u"Moeda com Símbolo Decimal &Fixo", u"Fixed &Point Currency",
             u"Con &Decimal Fijo"},
            {"mnuEsquema", u"&Esquema de Cor (Aparência)", u"Color Sch&eme (Appearance)", u"&Color de Fondo"},
            {"mnuCor1", u"&Padrão", u"&Standard", u"&Padrón"},
            {"mnuSemSom", u"&Nenhum", u"&None", u"Si&n Sonido"},
            {"mnu4", u"&Função da Tecla \"ENTER\"", u"\"ENTER\" Key &Function", u"&Función Tecla \"ENTER\""},
            {"mnuIgual", u"&Resultado (Modo Tradicional)", u"&Result (Standard Mode)",
             u"&Total (Modo Tradicional)"},
            {"mnuEmail", u"&Enviar e-mail ao suporte técnico", u"&Email technical support",
             u"&Envie un e-mail al suporte técnico"},
            // The same in every language.
            {"mnu9", u"?", u"?", u"?"},
            {"mnuBeep", u"&Beep, Beep...", u"&Beep, Beep...", u"&Beep, Beep..."},
            {"mnuXP", u"Office XP menu", u"Office XP menu", u"Office XP menu"},
            {"mnuSpanish", u"E&spañol", u"E&spañol", u"E&spañol"},
            {"mnuPortuguese", u"&Português", u"&Português", u"&Português"},
            // Designed, never changed (hidden outside Portuguese).
            {"mnuExtenso", u"Copiar o Visor por &Extenso", u"Copiar o Visor por &Extenso",
             u"Copiar o Visor por &Extenso"},
            {"mnuPromissoria", u"Imprimir &Nota Promissória", u"Imprimir &Nota Promissória",
             u"Imprimir &Nota Promissória"},
        };
        // Index 0 is unused because the languages are numbered 1 = pt, 2 = en, 3 = es; row names
        // come out like "mnu1-en".
        const char *languageNames[] = {"", "pt", "en", "es"};
        for (const Row &row : rows) {
            const char16_t *texts[] = {nullptr, row.pt, row.en, row.es};
            for (int language = 1; language <= 3; ++language)
                QTest::addRow("%s-%s", row.item, languageNames[language])
                    << QString::fromLatin1(row.item) << language << QString::fromUtf16(texts[language]);
        }
    }
    void captions()
    {
        QFETCH(QString, item);
        QFETCH(int, language);
        QFETCH(QString, caption);
        // From another language first, so that a caption left over would show.
        rig->apply(language == 2 ? 3 : 2);
        rig->apply(language);
        // The title is " Tallymoor", with its leading space, in every language, and the catalogue
        // switches to the language applied.
        QCOMPARE(rig->tree.action(item)->text(), caption);
        QCOMPARE(rig->window.windowTitle(), u" Tallymoor"_s);
        QCOMPARE(rig->catalogue.language(), language);
    }

    // A base missing from the string table would leave an empty caption.
    void everyCaptionHasText()
    {
        // Separators are skipped. "#" is the caption an item has before any language is applied
        // (see the next test), so finding it means the language step left that item alone.
        for (int language = 1; language <= 3; ++language) {
            rig->apply(language);
            for (const MenuItemSpec &item : MenuTree::items()) {
                if (item.kind == MenuKind::Separator)
                    continue;
                const QString text = rig->tree.action(QLatin1String(item.name))->text();
                QVERIFY2(!text.isEmpty() && text != u"#", item.name);
            }
        }
    }

    void designedCaptionsBeforeTheLanguage()
    {
        // Read before any apply(): the designed captions.
        QCOMPARE(rig->item("mnuOutra")->text(), u"#"_s);
        QCOMPARE(rig->item("mnuCheque")->text(), u"&Imprimir Cheque"_s);
        QCOMPARE(rig->item("mnu9")->text(), u"?"_s);
    }

    void portugueseOnlyItems_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("visible");
        QTest::newRow("pt") << 1 << true;
        QTest::newRow("en") << 2 << false;
        QTest::newRow("es") << 3 << false;
    }
    void portugueseOnlyItems()
    {
        QFETCH(int, language);
        QFETCH(bool, visible);
        rig->apply(language);
        for (const char *name : {"mnuExtenso", "mnuCheque", "mnuPromissoria", "mnuConverte"})
            QCOMPARE(rig->item(name)->isVisible(), visible);
        QVERIFY(rig->item("mnuCopiar")->isVisible());
        // Hidden items keep no working shortcut.
        QCOMPARE(rig->tree.actionForShortcut(QKeySequence(u"Ctrl+I"_s)) != nullptr, visible);
    }

    void portugueseAfterEnglishBringsTheItemsBack()
    {
        // Hiding for English and then applying Portuguese restores both the visibility and the
        // Portuguese caption.
        rig->apply(2);
        rig->apply(1);
        QVERIFY(rig->item("mnuConverte")->isVisible());
        QCOMPARE(rig->item("mnuConverte")->text(), u"Converter &Pesos e Medidas"_s);
    }

    void tooltips_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("ce");
        QTest::addColumn<QString>("neg");
        QTest::newRow("pt") << 1 << u" Limpar "_s << u" Positivo/Negativo "_s;
        QTest::newRow("en") << 2 << u" Clear "_s << u" Positive/Negative "_s;
        // The Spanish CE text has no trailing space, and the comparison is exact.
        QTest::newRow("es") << 3 << u" Limpiar"_s << u" Positivo/Negativo "_s;
    }
    void tooltips()
    {
        QFETCH(int, language);
        QFETCH(QString, ce);
        QFETCH(QString, neg);
        rig->apply(language);
        QCOMPARE(rig->chkCE->toolTip(), ce);
        QCOMPARE(rig->chkNeg->toolTip(), neg);
    }

    // Applying a language while the window is hidden does not run the tray callback; once the
    // window is exposed, one apply runs it once.
    void trayFollowsOnlyWhileTheWindowShows()
    {
        rig->apply(2);
        QCOMPARE(rig->trayTranslations, 0);
        rig->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig->window));
        rig->apply(3);
        QCOMPARE(rig->trayTranslations, 1);
    }

    void shortcuts_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("keys");
        // An empty string builds an empty key sequence, so those four rows check that the item has
        // no shortcut.
        const std::pair<const char *, const char *> rows[] = {
            {"mnuOutra", "F6"},
            {"mnuWindows", "F7"},
            {"mnuData", "F5"},
            {"mnuTempo", "F8"},
            {"mnuJuro", "Ctrl+J"},
            {"mnuRegra", "Ctrl+T"},
            {"mnuUndo", "Ctrl+Z"},
            {"mnuRedo", "Ctrl+R"},
            {"mnuCopiar", "Ctrl+C"},
            {"mnuExtenso", "Ctrl+E"},
            {"mnuCheque", "Ctrl+I"},
            {"mnuPromissoria", "Ctrl+N"},
            {"mnuConverte", "Ctrl+O"},
            {"mnuEditar", "F2"},
            {"mnuLocalizar", "F3"},
            {"mnuAgrupar", "Ctrl+A"},
            {"mnuSalvar", "Ctrl+V"},
            {"mnuLimpar", "Ctrl+L"},
            {"mnuMostraBack", "Ctrl+K"},
            {"mnuImprimir0", "Ctrl+P"},
            {"mnuImprimir1", "Ctrl+M"},
            {"mnuImprimir2", "Ctrl+G"},
            {"mnuMatricial", "Ctrl+Y"},
            {"mnuBeep", "Ctrl+B"},
            {"mnuSom", "Ctrl+S"},
            {"mnuEnter", "F4"},
            {"mnuIgual", "F9"},
            {"mnuAjuda", "F1"},
            {"mnuCalc", "F11"},
            {"mnuUtil", ""},
            {"mnuEmail", ""},
            {"mnuBackup", ""},
            {"mnuSemSom", ""},
        };
        for (const auto &[item, keys] : rows)
            QTest::newRow(item) << QString::fromLatin1(item) << QString::fromLatin1(keys);
    }
    void shortcuts()
    {
        QFETCH(QString, item);
        QFETCH(QString, keys);
        QCOMPARE(rig->tree.action(item)->shortcut(), QKeySequence(keys));
    }

    // Reads the spec table, not the actions. The 29 distinct shortcuts match the 29 non-empty rows
    // of shortcuts_data.
    void noShortcutTwice()
    {
        QSet<QString> seen;
        for (const MenuItemSpec &item : MenuTree::items()) {
            if (!item.shortcut)
                continue;
            QVERIFY2(!seen.contains(QLatin1String(item.shortcut)), item.shortcut);
            seen.insert(QLatin1String(item.shortcut));
        }
        QCOMPARE(seen.size(), 29);
    }

    void treeShape()
    {
        QCOMPARE(rig->window.menuBar()->actions(),
                 (QList<QAction *>{rig->item("mnu1"), rig->item("mnuConfig"), rig->item("mnu9")}));
        // mnuFita has 13 entries, with a separator at index 5 and mnuImprimir0 at index 9. Its
        // menu action is the tree's own mnuFita action.
        const QMenu *fita = rig->tree.menu(u"mnuFita"_s);
        QCOMPARE(fita->menuAction(), rig->item("mnuFita"));
        QCOMPARE(fita->actions().size(), 13);
        QVERIFY(fita->actions().at(5)->isSeparator());
        QCOMPARE(fita->actions().at(9)->objectName(), u"mnuImprimir0"_s);
        // Array members answer to their key form too.
        QCOMPARE(rig->tree.action(u"mnuImprimir(1)"_s), rig->item("mnuImprimir1"));
        QCOMPARE(MenuTree::skinKey(*MenuTree::spec(u"mnuNumeral2"_s)), u"mnuNumeral(2)"_s);
        QCOMPARE(rig->tree.menu(u"mnu4"_s)->actions(),
                 (QList<QAction *>{rig->item("mnuEnter"), rig->item("mnuIgual")}));
        QCOMPARE(rig->window.findChild<QMenu *>(u"mnuForm"_s), rig->tree.menu(u"mnuForm"_s));
        QCOMPARE(rig->window.findChild<QAction *>(u"mnuSom"_s), rig->item("mnuSom"));
        // An unknown name gives null rather than a new action.
        QVERIFY(rig->tree.action(u"mnuNothing"_s) == nullptr);
    }

    void designedMarksAndStates()
    {
        QStringList checked, disabled;
        // The lists come out in spec-table order, which is why the expected lists are compared as
        // ordered.
        for (const MenuItemSpec &item : MenuTree::items()) {
            QAction *a = rig->tree.action(QLatin1String(item.name));
            if (a->isChecked())
                checked << a->objectName();
            if (!a->isEnabled())
                disabled << a->objectName();
        }
        QCOMPARE(checked, (QStringList{u"mnuBackup"_s, u"mnuFicar"_s, u"mnuMonit"_s, u"mnuNumeral0"_s,
                                       u"mnuCor1"_s, u"mnuSemSom"_s, u"mnuPortuguese"_s, u"mnuIgual"_s}));
        // Undo and Redo are the only items that start disabled.
        QCOMPARE(disabled, (QStringList{u"mnuUndo"_s, u"mnuRedo"_s}));
        for (const char *name : {"mnuTempo", "mnuOcultar", "mnuGrande", "mnuNumLock", "mnuXP", "mnuVisivel"})
            QVERIFY2(rig->item(name)->isCheckable(), name);
        for (const char *name : {"mnuLimpar", "mnuCopiar", "mnuAjuda"})
            QVERIFY2(!rig->item(name)->isCheckable(), name);
    }

    void groups_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("members");
        QTest::newRow("number format") << int(MarkGroup::NumberFormat)
                                       << QStringList{u"mnuNumeral0"_s, u"mnuNumeral1"_s, u"mnuNumeral2"_s};
        QTest::newRow("colour") << int(MarkGroup::ColourScheme)
                                << QStringList{u"mnuCor1"_s, u"mnuCor2"_s, u"mnuCor3"_s, u"mnuCor4"_s};
        QTest::newRow("sound") << int(MarkGroup::Sound)
                               << QStringList{u"mnuSemSom"_s, u"mnuBeep"_s, u"mnuSom"_s};
        QTest::newRow("language") << int(MarkGroup::Language)
                                  << QStringList{u"mnuPortuguese"_s, u"mnuEnglish"_s, u"mnuSpanish"_s};
        QTest::newRow("enter") << int(MarkGroup::EnterKey) << QStringList{u"mnuEnter"_s, u"mnuIgual"_s};
    }
    void groups()
    {
        QFETCH(int, group);
        QFETCH(QStringList, members);
        // Members come back in table order. The loop below picks the last one twice, so
        // re-choosing an already checked item must still leave exactly one mark.
        const QList<QAction *> actions = rig->tree.group(MarkGroup(group));
        QStringList names;
        for (QAction *a : actions)
            names << a->objectName();
        QCOMPARE(names, members);
        // Exactly one checked, whichever is chosen, also choosing the checked one again.
        for (QAction *chosen : actions + QList<QAction *>{actions.last()}) {
            rig->tree.checkOnly(chosen);
            for (QAction *a : actions)
                QCOMPARE(a->isChecked(), a == chosen);
        }
        // Only the number-format and colour items are radio items.
        const bool radio =
            MarkGroup(group) == MarkGroup::NumberFormat || MarkGroup(group) == MarkGroup::ColourScheme;
        // Radio is a property of the spec, not of the group: only the NumberFormat and
        // ColourScheme groups carry it.
        for (const QString &name : members)
            QCOMPARE(MenuTree::spec(name)->radio, radio);
    }

    void checkOnlyLeavesOtherGroupsAlone()
    {
        // Choosing a colour leaves the number-format and sound marks set.
        rig->tree.checkOnly(rig->item("mnuCor3"));
        QVERIFY(rig->item("mnuNumeral0")->isChecked());
        QVERIFY(rig->item("mnuSemSom")->isChecked());
        rig->tree.checkOnly(rig->item("mnuTempo")); // no group: just its own mark
        QVERIFY(rig->item("mnuTempo")->isChecked());
        QVERIFY(rig->item("mnuCor3")->isChecked());
    }

    // Every icon the tree names reaches the menu control once, and nothing else does.
    void skinStepsMatchTheTree()
    {
        // Counts every step by name, then requires exactly one icon step for each item with icon ≥
        // 0 and one radio step for each radio item, carrying the spec's icon index. The 7 radio
        // names are the 3 number formats plus the 4 colours.
        QMap<QString, int> icons, radios;
        for (const SkinStep &step : skinSteps())
            (step.radio ? radios : icons)[QLatin1String(step.name)] += 1;
        for (const MenuItemSpec &item : MenuTree::items()) {
            const QString name = QLatin1String(item.name);
            QCOMPARE(icons.value(name), item.icon >= 0 ? 1 : 0);
            QCOMPARE(radios.value(name), item.radio ? 1 : 0);
        }
        for (const SkinStep &step : skinSteps())
            if (!step.radio)
                QCOMPARE(MenuTree::spec(QLatin1String(step.name))->icon, step.icon);
        QCOMPARE(icons.size(), 42);
        QCOMPARE(radios.size(), 7);
    }

    void ownerDrawnSetUp()
    {
        // English hides the Portuguese-only items before SubClassMenu runs. The 51 calls are
        // ImageList, SubClassMenu, 42 icons and 7 radios, in skinSteps order: the radio steps
        // start right after mnuImprimir(2)=21, mnuExtenso follows mnuRedo, and mnuConverte comes
        // last.
        rig->apply(2, true);
        const QStringList &calls = rig->skin.calls;
        QCOMPARE(calls.size(), 2 + 42 + 7);
        QCOMPARE(calls.mid(0, 3), (QStringList{u"ImageList"_s, u"SubClassMenu"_s, u"mnuOutra=1"_s}));
        QCOMPARE(rig->skin.imageList, &rig->images);
        QVERIFY(calls.indexOf(u"mnuImprimir(2)=21"_s) + 1 == calls.indexOf(u"mnuNumeral(0):radio0"_s));
        QCOMPARE(calls.at(calls.indexOf(u"mnuRedo=43"_s) + 1), u"mnuExtenso=8"_s);
        QCOMPARE(calls.last(), u"mnuConverte=41"_s);
        // The skin took the menus over after the items were hidden, so it knows none of them.
        QVERIFY(!rig->skin.known.contains(u"mnuExtenso"_s));
        QVERIFY(rig->skin.known.contains(u"mnuImprimir(0)"_s));

        // Each call repeats the whole set-up.
        rig->skin.calls.clear();
        // Portuguese shows the hidden items before the take-over, so this time mnuExtenso is
        // known.
        rig->apply(1, true);
        QCOMPARE(rig->skin.calls.size(), 2 + 42 + 7);
        QVERIFY(rig->skin.known.contains(u"mnuExtenso"_s));
    }

    void plainMenusTouchNoSkin()
    {
        // With ownerDrawn off, the recording skin gets no call at all.
        rig->apply(1, false);
        QVERIFY(rig->skin.calls.isEmpty());
        // The plain skin accepts every call.
        PlainMenuSkin plain;
        // Only the window, the ownerDrawn flag and the plain skin are set here; the captions are
        // still applied, and the Spanish mnuCor4 reads "&Rosa".
        LanguageTargets targets;
        targets.window = &rig->window;
        targets.ownerDrawn = true;
        targets.skin = &plain;
        ApplyLanguage(rig->tree, rig->catalogue, 3, targets);
        QCOMPARE(rig->item("mnuCor4")->text(), u"&Rosa"_s);
    }

    void ownerDrawnConditions_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("menuXP"); // "" leaves it unset
        QTest::addColumn<bool>("ownerDrawn");
        // Nothing stored means owner-drawn. Stored "False", "false" or "0" turns it off, while
        // "abc" does not. Tag "2" turns it off even with "True" stored. The command line turns it
        // off only when it is exactly "debugar": "Debugar" and "debugar x" leave it on.
        QTest::newRow("default") << u"1"_s << QString() << QString() << true;
        QTest::newRow("stored true") << u"1"_s << u"systray"_s << u"True"_s << true;
        QTest::newRow("stored false") << u"1"_s << QString() << u"False"_s << false;
        QTest::newRow("stored false lower") << u"1"_s << QString() << u"false"_s << false;
        QTest::newRow("stored 0") << u"1"_s << QString() << u"0"_s << false;
        QTest::newRow("not a flag") << u"1"_s << QString() << u"abc"_s << true;
        QTest::newRow("auxiliary") << u"2"_s << QString() << u"True"_s << false;
        QTest::newRow("debugar") << u"1"_s << u"debugar"_s << u"True"_s << false;
        QTest::newRow("Debugar") << u"1"_s << u"Debugar"_s << u"True"_s << true;
        QTest::newRow("debugar and more") << u"1"_s << u"debugar x"_s << u"True"_s << true;
    }
    void ownerDrawnConditions()
    {
        QFETCH(QString, tag);
        QFETCH(QString, commandLine);
        QFETCH(QString, menuXP);
        QFETCH(bool, ownerDrawn);
        // A new temporary directory per row, so no MenuXP value leaks from one row into the next.
        QTemporaryDir dir;
        platform::SettingsStore settings(dir.filePath(u"Tallym.ini"_s));
        if (!menuXP.isEmpty())
            settings.save(u"Configura"_s, u"MenuXP"_s, menuXP);
        QCOMPARE(ownerDrawnMenus(tag, commandLine, settings), ownerDrawn);
    }

    // A text box keeps Ctrl+C, Ctrl+A, Ctrl+V and Ctrl+Z for itself unless the filter refuses them.
    void menuShortcutsWinOverTheTextBox_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("enable");
        QTest::newRow("copy") << u"mnuCopiar"_s << u"Ctrl+C"_s << false;
        QTest::newRow("group") << u"mnuAgrupar"_s << u"Ctrl+A"_s << false;
        QTest::newRow("save") << u"mnuSalvar"_s << u"Ctrl+V"_s << false;
        // mnuUndo starts disabled, so this row enables it first; a disabled item would leave
        // Ctrl+Z to the box.
        QTest::newRow("undo") << u"mnuUndo"_s << u"Ctrl+Z"_s << true;
        QTest::newRow("clear") << u"mnuLimpar"_s << u"Ctrl+L"_s << false;
        QTest::newRow("F2") << u"mnuEditar"_s << u"F2"_s << false;
    }
    void menuShortcutsWinOverTheTextBox()
    {
        QFETCH(QString, item);
        QFETCH(QString, keys);
        QFETCH(bool, enable);
        auto *tape = new QPlainTextEdit(&rig->window);
        rig->window.setCentralWidget(tape);
        // The text stays unchanged after the key only if the filter took it from the box before
        // the box could copy, select, paste or undo.
        tape->setPlainText(u"  12\r\n+ 3"_s);
        MenuShortcutFilter filter(rig->tree);
        tape->installEventFilter(&filter);
        rig->apply(1);
        rig->window.show();
        rig->window.activateWindow();
        // The window must be active and the box focused, or the shortcut would never reach the
        // filter or the action.
        QVERIFY(QTest::qWaitForWindowActive(&rig->window));
        tape->setFocus();
        QAction *action = rig->tree.action(item);
        if (enable)
            action->setEnabled(true);
        QSignalSpy triggered(action, &QAction::triggered);
        const QKeySequence sequence(keys);
        const QString before = tape->toPlainText();
        QTest::keyClick(tape, sequence[0].key(), sequence[0].keyboardModifiers());
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(tape->toPlainText(), before);

        // A disabled item leaves the key to the box.
        action->setEnabled(false);
        // With the item disabled, the count stays at 1; the box's own handling of the key is not
        // checked here.
        QTest::keyClick(tape, sequence[0].key(), sequence[0].keyboardModifiers());
        QCOMPARE(triggered.size(), 1);
    }

    void disabledMenuBlocksItsShortcuts()
    {
        auto *tape = new QPlainTextEdit(&rig->window);
        rig->window.setCentralWidget(tape);
        MenuShortcutFilter filter(rig->tree);
        tape->installEventFilter(&filter);
        rig->window.show();
        rig->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig->window));
        tape->setFocus();
        QSignalSpy limpar(rig->item("mnuLimpar"), &QAction::triggered);
        QSignalSpy igual(rig->item("mnuIgual"), &QAction::triggered);
        // Disabling the two top-level menus makes their items unreachable, so neither Ctrl+L nor
        // F9 fires. Re-enabling only mnu1 brings Ctrl+L back, which places mnuLimpar under mnu1.
        rig->item("mnu1")->setEnabled(false);
        rig->item("mnuConfig")->setEnabled(false);
        QVERIFY(!rig->tree.reachable(rig->item("mnuLimpar")));
        QTest::keyClick(tape, Qt::Key_L, Qt::ControlModifier);
        QTest::keyClick(tape, Qt::Key_F9);
        QCOMPARE(limpar.size(), 0);
        QCOMPARE(igual.size(), 0);
        rig->item("mnu1")->setEnabled(true);
        QTest::keyClick(tape, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(limpar.size(), 1);
    }
};

TALLYMOOR_TEST(TestMenuTree)
#include "test_menutree.moc"
