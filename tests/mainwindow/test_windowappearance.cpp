// The calculator window's looks on the real widgets: the colour schemes with the flag picture and
// the keypad frame's double-click, the menu style option, captions and tooltips in each language
// and at a run-time switch, the owner-drawn menus' conditions, and menu keys over the tape's own.
#include "controls/button/xpbutton.h"
#include "mainwindow/colorschemes.h"
#include "mainwindow/menutree.h"
#include "platform/fonts.h"
#include "support/ink.h"
#include "support/testregistry.h"
#include "windowrig.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using mwtest::WindowRig;

namespace
{

// Knows the keys of the items visible when it takes the menus over, as the menu control does.
class RecordingSkin final : public mainwindow::MenuSkin
{
public:
    // Ignores the image list: the tests check only which keys get an icon index or a radio mark,
    // never the pictures.
    void setImageList(const mainwindow::MenuImageList *) override {}
    // Each take-over starts the record afresh, so after a language switch the sets hold only what
    // was visible at the latest take-over; an item hidden at that moment, such as a
    // Portuguese-only one under English, gets no key.
    void SubClassMenu(QWidget *, const mainwindow::MenuTree &menus) override
    {
        ++takeOvers;
        keys.clear();
        icons.clear();
        radios.clear();
        // Walks every item the menu tree knows, not only the ones the window shows, and keeps the
        // key of each whose action exists and is visible.
        for (const mainwindow::MenuItemSpec &item : mainwindow::MenuTree::items()) {
            const QAction *a = menus.action(QLatin1String(item.name));
            if (a && a->isVisible())
                keys.insert(mainwindow::MenuTree::skinKey(item));
        }
    }
    // Refuses, returning false, a key not recorded at the last take-over, so an icon for a hidden
    // item never lands in the map.
    bool setItemIcon(const QString &key, int index) override
    {
        if (!keys.contains(key))
            return false;
        icons.insert(key, index);
        return true;
    }
    // Same rule as for icons; the radio index is not kept, only that the key got a mark.
    bool setItemRadio(const QString &key, int) override
    {
        if (!keys.contains(key))
            return false;
        radios.insert(key);
        return true;
    }
    // Number of SubClassMenu calls on this skin; the tests read it to tell whether and when the
    // window took its menus over for owner drawing.
    int takeOvers = 0;
    QSet<QString> keys;
    QHash<QString, int> icons;
    QSet<QString> radios;
};

// Reads the colour the widget's own palette holds for the role, which is what a scheme sets on
// each widget.
QColor paletteColour(const QWidget *w, QPalette::ColorRole role)
{
    return w->palette().color(role);
}

// Unpacks a colour stored with red in the low byte and blue in the high byte: qc(0xFF0000) gives
// QColor(0, 0, 255), blue, and qc(0x0000FF) gives red.
QColor qc(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Looks the item up by its object name in the window's menu tree; a name the tree lacks gives a
// null action, which the callers would then dereference.
QAction *item(const mainwindow::frmCalcula &w, const QString &name)
{
    return w.menus().action(name);
}

} // namespace

class TestWindowAppearance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schemesPaintTheWidgets_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("frame");
        QTest::addColumn<QColor>("tapeBack");
        QTest::addColumn<quint32>("operators");
        QTest::addColumn<QColor>("labels");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("cor");

        // The standard scheme paints the window and keypad frame in the system button face, so the
        // expected colour is read from the running application's palette rather than written in.
        const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
        QTest::newRow("standard") << u"mnuCor1"_s << face << face << qc(0xFFFFFF) << 0xFFFFFFu << qc(0xFFFFC0)
                                  << false << u"1"_s;
        // Operator key colours stay packed numbers because XPButton::backColor returns the raw
        // value, compared without going through qc.
        QTest::newRow("usa") << u"mnuCor2"_s << qc(0xFFFFFF) << qc(0x0000FF) << qc(0xFFFFFF) << 0x80C0FFu
                             << qc(0xFFFFC0) << true << u"2"_s;
        QTest::newRow("green") << u"mnuCor3"_s << qc(0x00FFFF) << qc(0xC0FFC0) << qc(0xC0FFC0) << 0xFFFF80u
                               << qc(0x80FF80) << false << u"3"_s;
        QTest::newRow("pink") << u"mnuCor4"_s << qc(0xFFC0FF) << qc(0xFF80FF) << qc(0xC0FFFF) << 0x80C0FFu
                              << qc(0xFFFFFF) << false << u"4"_s;
    }

    void schemesPaintTheWidgets()
    {
        QFETCH(QString, command);
        QFETCH(QColor, window);
        QFETCH(QColor, frame);
        QFETCH(QColor, tapeBack);
        QFETCH(quint32, operators);
        QFETCH(QColor, labels);
        QFETCH(bool, flag);
        QFETCH(QString, cor);

        WindowRig rig; // US English: the load chose USA and stored it
        mainwindow::frmCalcula &w = rig.open();
        // With nothing stored, an en_US load picks scheme 2 and writes it, so the setting exists
        // before any menu command.
        QCOMPARE(rig.settings.get(u"Configura"_s, u"Cor"_s), u"2"_s);
        item(w, command)->trigger();

        QCOMPARE(paletteColour(w.findChild<QWidget *>(u"client"_s), QPalette::Window), window);
        QCOMPARE(paletteColour(w.findChild<QFrame *>(u"fraTeclado"_s), QPalette::Window), frame);
        auto *tape = w.findChild<QPlainTextEdit *>(u"txtFita"_s);
        QCOMPARE(paletteColour(tape, QPalette::Base), tapeBack);
        QCOMPARE(paletteColour(tape, QPalette::Text), qc(0xFF0000)); // blue in every scheme
        // The four operator keys take the scheme's colour both at rest and under the mouse.
        for (const char *name : {"chkDividir", "chkVezes", "chkMenos", "chkMais"}) {
            auto *key = w.findChild<controls::XPButton *>(QLatin1String(name));
            QCOMPARE(key->backColor(), operators);
            QCOMPARE(key->backOver(), operators);
        }
        // The other keys sampled stay white whatever the scheme.
        for (const char *name : {"chkNum7", "chkIgual", "chkCE", "chkVirgula"})
            QCOMPARE(w.findChild<controls::XPButton *>(QLatin1String(name))->backColor(), 0xFFFFFFu);
        for (const char *name : {"lblVisor0", "lblVisor1", "lblVisor2"})
            QCOMPARE(paletteColour(w.findChild<QLabel *>(QLatin1String(name)), QPalette::Window), labels);
        QCOMPARE(w.findChild<QLabel *>(u"imgUSA"_s)->isVisibleTo(&w), flag);
        // The four scheme items behave as a radio group: only the command just triggered stays
        // checked.
        for (const char *name : {"mnuCor1", "mnuCor2", "mnuCor3", "mnuCor4"})
            QCOMPARE(item(w, QLatin1String(name))->isChecked(), QLatin1String(name) == command);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"Cor"_s), cor);
    }

    void negativeDisplayKeepsTheSchemesBackground()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // The green scheme, whose display background is qc(0x80FF80) in the table above.
        w.mnuCor3_Click();
        // 5 - 8 gives -3, a negative result, which turns the figures red; the check below shows
        // the background is not reset along with it.
        rig.type(u"5-8="_s);
        auto *display = w.findChild<QLabel *>(u"lblVisor0"_s);
        QCOMPARE(display->palette().color(QPalette::WindowText), qc(0x0000FF)); // red
        QCOMPARE(display->palette().color(QPalette::Window), qc(0x80FF80));
    }

    // The display's figures are bold in the face that stands in for the display's own, at the
    // normal and the large size: the label drawn in the regular weight has clearly less ink.
    void displayIsDrawnBold_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("normal") << false;
        QTest::newRow("large") << true;
    }
    void displayIsDrawnBold()
    {
        QFETCH(bool, large);
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        if (large)
            w.mnuGrande_Click();
        rig.type(u"1234567="_s);
        auto *display = w.findChild<QLabel *>(u"lblVisor0"_s);
        QVERIFY(display->font().bold());
        // Ink is measured on the label as shown, then again after switching it to the regular
        // weight.
        const qint64 shown = tmtest::inkOf(*display);
        QFont regular = display->font();
        regular.setBold(false);
        display->setFont(platform::drawnFont(regular));
        const qint64 thin = tmtest::inkOf(*display);
        // Bold must carry more than a fifth more ink than regular: with thin = 1000, shown = 1300
        // passes (over 1200) and 1150 fails; the integer division rounds the bound down.
        QVERIFY2(
            shown > thin * 6 / 5,
            qPrintable(u"%1: shown %2, regular %3"_s.arg(display->font().family()).arg(shown).arg(thin)));
    }

    void flagPictureSitsInTheKeypadCorner()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        auto *flag = w.findChild<QLabel *>(u"imgUSA"_s);
        QCOMPARE(flag->parentWidget(), w.findChild<QFrame *>(u"fraTeclado"_s));
        // The flag sits two pixels above the frame's top edge; both pictures are converted to
        // ARGB32 so only a pixel difference, not a storage format, fails the compare.
        QCOMPARE(flag->geometry(), QRect(0, -2, 16, 16));
        QCOMPARE(flag->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 mainwindow::imgUSA().convertToFormat(QImage::Format_ARGB32));
    }

    void loadAppliesAndSavesTheStoredScheme_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored"); // "-" for none
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("saved");

        // A value that is not a scheme number ("5") or carries a leading blank (" 3") is treated
        // as nothing stored: the locale default is applied and written back, USA for en_US and
        // standard for pt_BR.
        QTest::newRow("none, US English") << u"en_US"_s << u"-"_s << u"mnuCor2"_s << u"2"_s;
        QTest::newRow("none, Brazil") << u"pt_BR"_s << u"-"_s << u"mnuCor1"_s << u"1"_s;
        QTest::newRow("pink") << u"en_US"_s << u"4"_s << u"mnuCor4"_s << u"4"_s;
        QTest::newRow("not a scheme, US") << u"en_US"_s << u"5"_s << u"mnuCor2"_s << u"2"_s;
        QTest::newRow("blank, Brazil") << u"pt_BR"_s << u" 3"_s << u"mnuCor1"_s << u"1"_s;
    }

    void loadAppliesAndSavesTheStoredScheme()
    {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QFETCH(QString, checked);
        QFETCH(QString, saved);
        WindowRig rig(locale);
        if (stored != u"-"_s)
            rig.settings.save(u"Configura"_s, u"Cor"_s, stored);
        mainwindow::frmCalcula &w = rig.open();
        QVERIFY(item(w, checked)->isChecked());
        QCOMPARE(rig.settings.get(u"Configura"_s, u"Cor"_s), saved);
        // The flag shows only with the USA scheme, whatever way the load reached it.
        QCOMPARE(w.findChild<QLabel *>(u"imgUSA"_s)->isVisibleTo(&w), checked == u"mnuCor2"_s);
    }

    // The load writes the scheme only where the file does not hold it: a file that does is left
    // byte for byte (a rewrite would drop the comment).
    void loadLeavesAFileThatHoldsTheSchemeAlone()
    {
        WindowRig rig;
        const QByteArray text = "; kept by hand\n[Configura]\nCor=2\n";
        {
            QFile file(rig.settings.filePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        // The stored "2" is taken as is; since the file already holds the scheme, nothing is
        // written and the hand comment survives.
        mainwindow::frmCalcula &w = rig.open();
        QVERIFY(w.mnuCor2->isChecked());
        QFile file(rig.settings.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), text);
    }

    void doubleClickOnTheKeypadStepsThroughTheSchemes()
    {
        WindowRig rig(u"pt_BR"_s);
        mainwindow::frmCalcula &w = rig.open();
        auto *frame = w.findChild<QFrame *>(u"fraTeclado"_s);
        QStringList order;
        // Starting from the standard scheme (pt_BR), five double-clicks give 2, 4, 3, 1, 2: the
        // cycle runs 1, 2, 4, 3 and wraps back to 1.
        for (int i = 0; i < 5; ++i) {
            // The click lands at (1, 1) inside the frame itself, with the matching global point,
            // so the frame and not a child key receives it.
            QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(1, 1), frame->mapToGlobal(QPointF(1, 1)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(frame, &dbl);
            order << rig.settings.get(u"Configura"_s, u"Cor"_s);
        }
        QCOMPARE(order, (QStringList{u"2"_s, u"4"_s, u"3"_s, u"1"_s, u"2"_s}));
    }

    void menuStyleTakesEffectAtTheNextStart()
    {
        RecordingSkin skin;
        WindowRig rig;
        rig.skin = &skin;
        mainwindow::frmCalcula &w = rig.open();
        // One take-over at the load, since the default first copy allows owner-drawn menus.
        QCOMPARE(skin.takeOvers, 1);
        QVERIFY(w.mnuXP->isChecked());

        // Each trigger flips the mark and the stored flag at once and shows the restart notice
        // (message 218) in an information box with the program title.
        w.mnuXP->trigger();
        QVERIFY(!w.mnuXP->isChecked());
        QCOMPARE(rig.settings.get(u"Configura"_s, u"MenuXP"_s), u"False"_s);
        w.mnuXP->trigger();
        QCOMPARE(rig.settings.get(u"Configura"_s, u"MenuXP"_s), u"True"_s);
        const QString restart = rig.catalogue.GetMessageText(218);
        QCOMPARE(rig.dialogs.shown, (QStringList{restart, restart}));
        QCOMPARE(rig.dialogs.titles, (QStringList{u" Tallymoor"_s, u" Tallymoor"_s}));
        QCOMPARE(rig.dialogs.icons.first(), app::MsgIcon::Information);
        QCOMPARE(skin.takeOvers, 1); // the menus look the same until the next start

        // Off, then a language change: it reads the setting, not the mark.
        w.mnuXP->trigger();
        w.mnuEnglish->trigger();
        QCOMPARE(skin.takeOvers, 1);
        rig.close();
        // The reopened window reads "False" at its load, so the mark is clear and the skin is not
        // taken over a second time.
        rig.open();
        QVERIFY(!rig.w()->mnuXP->isChecked());
        QCOMPARE(skin.takeOvers, 1);
    }

    void ownerDrawnMenusOnlyWhenAllowed_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("menuXP"); // "-" for none
        QTest::addColumn<bool>("ownerDrawn");

        // A take-over needs tag "1", a command line other than exactly "debugar" (the match is
        // case-sensitive, so "DEBUGAR" still allows it) and a MenuXP other than "False"; an
        // unrecognised value such as "x" counts as on.
        QTest::newRow("first copy") << u"1"_s << QString() << u"-"_s << true;
        QTest::newRow("auxiliary copy") << u"2"_s << u"outra"_s << u"-"_s << false;
        QTest::newRow("debugar") << u"1"_s << u"debugar"_s << u"-"_s << false;
        QTest::newRow("debugar in capitals") << u"1"_s << u"DEBUGAR"_s << u"-"_s << true;
        QTest::newRow("style off") << u"1"_s << QString() << u"False"_s << false;
        QTest::newRow("style not a flag") << u"1"_s << QString() << u"x"_s << true;
    }

    void ownerDrawnMenusOnlyWhenAllowed()
    {
        QFETCH(QString, tag);
        QFETCH(QString, commandLine);
        QFETCH(QString, menuXP);
        QFETCH(bool, ownerDrawn);
        RecordingSkin skin;
        WindowRig rig;
        rig.skin = &skin;
        rig.tray.tag = tag;
        rig.commandLine = commandLine;
        if (menuXP != u"-"_s)
            rig.settings.save(u"Configura"_s, u"MenuXP"_s, menuXP);
        rig.open();
        QCOMPARE(skin.takeOvers, ownerDrawn ? 1 : 0);
    }

    void portugueseOnlyItemsGetTheirIconsBack()
    {
        RecordingSkin skin;
        WindowRig rig;
        rig.skin = &skin;
        mainwindow::frmCalcula &w = rig.open();
        // Under English these items are hidden, so the skin never recorded their keys and refused
        // their icons.
        for (const char *name : {"mnuExtenso", "mnuCheque", "mnuPromissoria", "mnuConverte"}) {
            QVERIFY(!item(w, QLatin1String(name))->isVisible());
            QVERIFY(!skin.icons.contains(QLatin1String(name)));
        }
        // Items of a control array carry their index in the key, as "mnuImprimir(2)" and
        // "mnuNumeral(1)".
        QCOMPARE(skin.icons.value(u"mnuImprimir(2)"_s), 21);
        QVERIFY(skin.radios.contains(u"mnuNumeral(1)"_s) && skin.radios.contains(u"mnuCor4"_s));

        // Switching to Portuguese takes the menus over again; the items are visible this time, so
        // their icons are set.
        w.mnuPortuguese->trigger();
        QCOMPARE(skin.takeOvers, 2);
        QCOMPARE(skin.icons.value(u"mnuExtenso"_s), 8);
        QCOMPARE(skin.icons.value(u"mnuCheque"_s), 9);
        QCOMPARE(skin.icons.value(u"mnuPromissoria"_s), 10);
        QCOMPARE(skin.icons.value(u"mnuConverte"_s), 41);
    }

    void captionsInEachLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");

        // Double quote used in captions that name the ENTER or NumLock key.
        const QString q = u"\""_s;
        QTest::newRow("pt mnu1") << 1 << u"mnu1"_s << u"&Opções"_s;
        QTest::newRow("pt mnuSalvar") << 1 << u"mnuSalvar"_s << u"&Salvar em Arquivo"_s;
        QTest::newRow("pt mnu4") << 1 << u"mnu4"_s << u"&Função da Tecla "_s + q + u"ENTER"_s + q;
        QTest::newRow("pt mnuNumLock") << 1 << u"mnuNumLock"_s << q + u"N&umLock"_s + q + u" sempre ligado"_s;
        QTest::newRow("pt mnuCheque") << 1 << u"mnuCheque"_s << u"&Imprimir Cheque"_s;
        QTest::newRow("en mnuOutra") << 2 << u"mnuOutra"_s << u"&Open Another Tallymoor"_s;
        QTest::newRow("en mnuImprimir1") << 2 << u"mnuImprimir1"_s << u"Print with &Medium Fonts"_s;
        QTest::newRow("en mnu4") << 2 << u"mnu4"_s << q + u"ENTER"_s + q + u" Key &Function"_s;
        QTest::newRow("en mnuEsquema") << 2 << u"mnuEsquema"_s << u"Color Sch&eme (Appearance)"_s;
        QTest::newRow("en mnuEmail") << 2 << u"mnuEmail"_s << u"&Email technical support"_s;
        QTest::newRow("es mnuFicar") << 3 << u"mnuFicar"_s << u"Fijar en la Barra de &Herramientas"_s;
        QTest::newRow("es mnuSemSom") << 3 << u"mnuSemSom"_s << u"Si&n Sonido"_s;
        QTest::newRow("es mnuRedo") << 3 << u"mnuRedo"_s << u"R&ehacer"_s;
        // These captions are the same in all three languages; row names get the language number in
        // front so each row name stays unique.
        for (int language : {1, 2, 3}) {
            const QByteArray tag = QByteArray::number(language) + ' ';
            QTest::newRow((tag + "mnuBeep").constData()) << language << u"mnuBeep"_s << u"&Beep, Beep..."_s;
            QTest::newRow((tag + "mnuXP").constData()) << language << u"mnuXP"_s << u"Office XP menu"_s;
            QTest::newRow((tag + "mnu9").constData()) << language << u"mnu9"_s << u"?"_s;
            QTest::newRow((tag + "mnuSpanish").constData()) << language << u"mnuSpanish"_s << u"E&spañol"_s;
        }
    }

    void captionsInEachLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        WindowRig rig;
        rig.globals.UiLanguage = quint8(language);
        mainwindow::frmCalcula &w = rig.open();
        QCOMPARE(item(w, name)->text(), caption);
        QCOMPARE(w.windowTitle(), u" Tallymoor"_s);
        // Marks are in language order, so the item at index i is checked only when the language
        // number is i + 1.
        const QList<QAction *> marks{w.mnuPortuguese, w.mnuEnglish, w.mnuSpanish};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(marks[i]->isChecked(), i + 1 == language);
    }

    void switchingTheLanguageWhileShown()
    {
        WindowRig rig(u"pt_BR"_s);
        rig.globals.UiLanguage = app::Portuguese;
        mainwindow::frmCalcula &w = rig.open();
        // Zero here also shows that the load itself does not count as a run-time switch.
        QCOMPARE(rig.tray.translations, 0); // the start-up translates the tray menu itself
        auto *ce = w.findChild<QWidget *>(u"chkCE"_s);
        auto *sign = w.findChild<QWidget *>(u"chkNeg"_s);
        QCOMPARE(ce->toolTip(), u" Limpar "_s);

        w.mnuEnglish->trigger();
        QVERIFY(w.mnuEnglish->isChecked() && !w.mnuPortuguese->isChecked());
        QCOMPARE(rig.globals.UiLanguage, quint8(app::English));
        QCOMPARE(w.mnuTempo->text(), u"C&alculate Time"_s);
        QCOMPARE(ce->toolTip(), u" Clear "_s);
        QCOMPARE(sign->toolTip(), u" Positive/Negative "_s);
        QVERIFY(!w.mnuExtenso->isVisible() && !w.mnuConverte->isVisible());
        QCOMPARE(rig.tray.translations, 1);
        QCOMPARE(w.windowTitle(), u" Tallymoor"_s);

        w.mnuSpanish->trigger();
        QCOMPARE(ce->toolTip(), u" Limpiar"_s);
        QCOMPARE(sign->toolTip(), u" Positivo/Negativo "_s);
        QCOMPARE(w.mnuJuro->text(), u"Calcula Interés Capitali&zado"_s);

        w.mnuPortuguese->trigger();
        // Every trigger retranslates the tray, even of the language already chosen: English 1,
        // Spanish 2, Portuguese 3, Portuguese again 4.
        w.mnuPortuguese->trigger(); // the language already chosen runs again
        QCOMPARE(rig.tray.translations, 4);
        QVERIFY(w.mnuPortuguese->isChecked() && !w.mnuSpanish->isChecked());
        QVERIFY(w.mnuCheque->isVisible() && w.mnuPromissoria->isVisible());
        QCOMPARE(w.mnuPromissoria->text(), u"Imprimir &Nota Promissória"_s);
        QCOMPARE(w.mnuGrande->text(), u"E&xibir com Letra Grande"_s);
        QVERIFY(rig.dialogs.shown.isEmpty());

        // Kept for the next start by the unload.
        rig.close();
        // The Portuguese choice is stored as "1" only when the window unloads.
        QCOMPARE(rig.settings.get(u"Configura"_s, u"Idiomas2"_s), u"1"_s);
    }

    void languageChangeOnWindows95EndsTheProgram()
    {
        WindowRig rig;
        // With this platform value a language change does not relabel the open window; it ends the
        // program instead.
        rig.globals.WinPlatform = 0;
        rig.globals.UiLanguage = app::Portuguese;
        mainwindow::frmCalcula &w = rig.open(); // the load's own language command relabels
        QCOMPARE(w.mnuTempo->text(), u"Calcular Temp&o"_s);
        w.mnuEnglish->trigger();
        // The program exits once; the new language is stored, yet the captions keep the Portuguese
        // text and the tray is never translated.
        QCOMPARE(rig.tray.exits, 1);
        QCOMPARE(rig.globals.UiLanguage, quint8(app::English)); // saved by the unload
        QCOMPARE(w.mnuTempo->text(), u"Calcular Temp&o"_s);
        QCOMPARE(rig.tray.translations, 0);
    }

    void menuKeysWinOverTheTapesOwn_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("menuKeeps");
        QTest::newRow("first copy") << u"1"_s << true;
        QTest::newRow("auxiliary copy, menus disabled") << u"2"_s << false;
    }

    void menuKeysWinOverTheTapesOwn()
    {
        QFETCH(QString, tag);
        QFETCH(bool, menuKeeps);
        WindowRig rig;
        rig.tray.tag = tag;
        mainwindow::frmCalcula &w = rig.open();
        auto *tape = w.findChild<QPlainTextEdit *>(u"txtFita"_s);
        // With a writable tape holding a selection, the tape itself would claim Ctrl+C.
        tape->setReadOnly(false); // as while a line is being edited
        tape->setFocus();
        tape->selectAll();
        // The tape would keep Ctrl+C (copy its selection); the menu's copy item owns it while reachable.
        QKeyEvent copy(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier, u"\x03"_s);
        copy.setAccepted(false); // as the shortcut map sends it
        // An accepted ShortcutOverride means the focused widget keeps the key; the first copy must
        // leave it unaccepted so the menu's copy shortcut fires, while an auxiliary copy with its
        // menus disabled lets the tape have it.
        QApplication::sendEvent(tape, &copy);
        QCOMPARE(copy.isAccepted(), !menuKeeps);
    }
};

// Registers the class with the test runner; the moc include is needed because the Q_OBJECT classes
// are defined in this source file.
TALLYMOOR_TEST(TestWindowAppearance)
#include "test_windowappearance.moc"
