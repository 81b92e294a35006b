// The window's load with the stored options, the tape file, and the unload.
#include "mainwindow/frmcalcula.h"

#include "controls/button/xpbutton.h"
#include "mainwindow/colorschemes.h"
#include "mainwindow/keynotes.h"
#include "mainwindow/menutree.h"
#include "mainwindow/tapefile.h"
#include "mainwindow/tapesaver.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace mainwindow
{

using calculator::PadKey;

namespace
{
// Out of the way before the first save could replace it. What to tell the user: where it went.
QString keepOversizedTapeAside(const CalculaServices &s, const QString &tapePath)
{
    const QString kept = keepOversizedTape(tapePath, s.now());
    const QString limit = QString::number(TapeFileSizeLimit >> 20);
    return kept.isEmpty() ? s.catalogue.GetMessageText(1361, tapePath, limit)
                          : s.catalogue.GetMessageText(1360, tapePath, kept, limit);
}
} // namespace

void frmCalcula::fixDecimalSymbol()
{
    // A locale whose decimal symbol equals its thousands symbol cannot tell them apart. Only
    // this program's own copy of the locale is repaired; the user's settings stay as they are.
    platform::Locale &loc = s.locale;
    if (!s.globals.DecimalSeparator.isEmpty())
        loc.decimal = s.globals.DecimalSeparator;
    if (!s.globals.ShortDateFormat.isEmpty())
        loc.shortDateFormat = s.globals.ShortDateFormat;
    if (!loc.group.isEmpty() && loc.decimal == loc.group) {
        loc.decimal = loc.group == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
        s.globals.DecimalSeparator = loc.decimal;
    }
}

void frmCalcula::Form_Load()
{
    // The menu control loads with the window and decides then whether it draws the menus.
    if (s.menuSkin)
        s.menuSkin->load(this);
    fixDecimalSymbol();
    m_calc = std::make_unique<calculator::Calculator>(s.locale, s.clipboard, s.dialogs, s.catalogue);
    bindModel();
    wireTapeCommands();
    m_lastActivateTime = 0;

    // The stored and default geometry is the outer frame's: the frame is asked for first.
    learnFrame(platform::askFrameExtents(*this));
    const StoredOptions options = readStoredOptions(
        s.settings, {windowHeight(), screenWidth() - 900 - windowWidth(), s.globals.AppFolder}, s.locale);

    s.clipboard.clear();
    key(PadKey::Virgula)->setCaption(m_calc->DecimalSeparator());
    txtEntrada->setGeometry(0, toPixels(EntryTop), 1, 1);

    mnuNumeral_Click(formatIndex(options.Formato, s.locale));

    switch (schemeForStoredCor(options.Cor, quint16(s.globals.UserLangId))) {
    case 2:
        mnuCor2_Click();
        break;
    case 3:
        mnuCor3_Click();
        break;
    case 4:
        mnuCor4_Click();
        break;
    default:
        mnuCor1_Click();
        break;
    }

    switch (s.globals.UiLanguage) {
    case app::Portuguese:
        mnuPortuguese_Click();
        break;
    case app::English:
        mnuEnglish_Click();
        break;
    case app::Spanish:
        mnuSpanish_Click();
        break;
    default:
        break;
    }

    if (firstCopy()) {
        applyStoredGeometry(options);
        if (flagOrTrue(options.Letrona))
            mnuGrande_Click();
        const bool beep = options.Sons == QLatin1String("2");
        if (options.Sons == QLatin1String("1")) {
            mnuSemSom_Click();
        } else if ((beep || options.Sons == QLatin1String("3")) && s.midi.openDeferred()) {
            // Not waiting for the synthesiser keeps its load off the first window's path.
            if (beep)
                s.midi.shortMessage(programChange(0));
            else if (const auto instrument = instrumentNumber(options.Instrumento, s.locale))
                s.midi.shortMessage(programChange(*instrument));
            m_menus->checkOnly(beep ? mnuBeep : mnuSom);
        }
        if (const auto ficar = platform::toFlag(options.FicarSystray))
            mnuFicar->setChecked(*ficar);
        // The tray window holds the key for the whole run, so that it also brings the calculator
        // back from the tray; while this window is shown the key brings this window up.
        if (s.useHotKey)
            s.tray.setWindowHotKey(this);
        if (flagOrTrue(options.Oculte)) {
            fraTeclado->setVisible(false);
            mnuOcultar->setChecked(true);
        }
    } else {
        setWindowTitle(QStringLiteral(" Tallymoor [Aux]"));
        mnu1->setEnabled(false);
        mnuConfig->setEnabled(false);
        mnu9->setEnabled(false);
    }

    // Without the display's own face (any other would stand in for it), the display and the time
    // display take Tahoma. The list of installed faces answers without loading one that is never
    // drawn.
    if (!platform::familyInstalled(QStringLiteral("Verdana"))) {
        for (int i : {0, 2}) {
            QFont font = lblVisor[i]->font();
            font.setFamily(QStringLiteral("Tahoma"));
            lblVisor[i]->setFont(platform::drawnFont(font));
        }
    }

    if (flagOrTrue(options.CalcEnter))
        mnuEnter_Click();
    else
        mnuIgual_Click();
    if (flagOrTrue(options.Visivel))
        mnuVisivel_Click();

    const std::pair<QAction *, const QString *> marks[] = {{mnuBackup, &options.Backup},
                                                           {mnuNumLock, &options.NumLock},
                                                           {mnuMonit, &options.Monitor},
                                                           {mnuXP, &options.MenuXP}};
    for (const auto &[action, text] : marks)
        if (const auto flag = platform::toFlag(*text))
            action->setChecked(*flag);
    syncOptions();

    restoreTape();
    m_loaded = true;
}

void frmCalcula::applyStoredGeometry(const StoredOptions &options)
{
    // A height too small for the menu bar, the display row and the keypad (unless the stored
    // option hides it) would be written back at every close: it counts as not stored.
    const double least =
        toTwips(menuBar()->sizeHint().height() + m_frame.top() + m_frame.bottom()) +
        heightUnderTape(m_layout.visor[0].height, m_layout.frame.height, !flagOrTrue(options.Oculte));
    // The default (the height the window has) changes nothing: the designed height is the client area's.
    if (const auto height = twipsValue(options.CalcHeight, s.locale);
        height && *height >= least && *height != windowHeight())
        setWindowHeight(*height);
    double top = toTwips(pos().y());
    if (const auto stored = twipsValue(options.CalcTop, s.locale))
        top = *stored;
    top = clampToScreen(top, windowHeight(), screenHeight());
    double left = toTwips(pos().x());
    if (const auto stored = twipsValue(options.CalcLeft2, s.locale))
        left = *stored;
    left = clampToScreen(left, windowWidth(), screenWidth());
    move(toPixels(left), toPixels(top));
}

void frmCalcula::restoreTape()
{
    calculator::CalculatorState &st = m_calc->state();
    const QDate today = s.now().date();
    const QString path = tapePath();
    TapeFile file = readTapeFile(path).value_or(TapeFile());
    if (file.tooLarge) {
        // Told over the shown window, once the start has come to its end.
        QTimer::singleShot(0, this, [this, notice = keepOversizedTapeAside(s, path)] {
            s.dialogs.message(notice, app::MsgButtons::Ok, app::MsgIcon::Exclamation);
        });
    }
    // Kept before anything else: the unload replaces the file with what was read from it.
    if (!file.unread.isEmpty() &&
        keepUnreadTape(path, backupPath(), file.unread, s.now(), s.locale).isEmpty())
        qWarning("the unreadable tape file %s could not be copied", qPrintable(path));
    const bool sameDay = isSameDayRecord(file.fields, today, s.locale);
    const bool wholeFile = file.unread.isEmpty();
    // A record that is not whole is kept above, bytes and all.
    const bool otherSymbols = wholeFile && isTodaysRecordOfOtherSymbols(file.fields, today, s.locale);
    TapeRecord record = tapeRecordOf(file.fields);
    // The record holds the only copy of a long tape, which the model then takes without copying.
    file = TapeFile();
    if (otherSymbols) {
        keepTapeOfOtherSymbols(record.tape);
        record.tape.clear(); // kept: the clearing below has nothing left to back up
    }
    st.tape.setText(std::move(record.tape));
    if (!sameDay) {
        mnuLimpar_Click();
        return;
    }
    st.total.setText(record.total);
    st.pending = record.pending;
    st.entry.setText(record.entry);
    st.display.setText(record.display);
    st.counter.setText(record.counter);
    // The file holds just this; a cleared or damaged tape is written back soon.
    if (wholeFile)
        m_tapeSaver->cancel();
}

// The day's tape in other number symbols goes where an unreadable tape goes, and the user hears
// where, over the shown window once the start has come to its end.
void frmCalcula::keepTapeOfOtherSymbols(const QString &tape)
{
    const QString path = tapePath();
    const QString kept = keepUnreadTape(path, backupPath(), tape.toUtf8(), s.now(), s.locale);
    const QString notice =
        kept.isEmpty() ? s.catalogue.GetMessageText(1363, path) : s.catalogue.GetMessageText(1362, kept);
    QTimer::singleShot(0, this, [this, notice] {
        s.dialogs.message(notice, app::MsgButtons::Ok, app::MsgIcon::Exclamation);
    });
}

void frmCalcula::scheduleTapeSave()
{
    m_sinceChange.start();
    if (!m_tapeKept)
        m_tapeSaver->changed();
}

bool frmCalcula::isTapeSavePending() const
{
    return m_tapeSaver->pending();
}

QString frmCalcula::tapePath() const
{
    return tapeFilePath(s.globals.WindowsFolder, s.tray.Tag());
}

TapeRecord frmCalcula::tapeRecord() const
{
    const calculator::CalculatorState &st = m_calc->state();
    return {platform::shortDateText(s.now().date(), s.locale),
            st.tape.text(),
            st.total.text(),
            st.pending,
            st.entry.text(),
            st.display.text(),
            st.counter.text(),
            numberSymbols(s.locale)};
}

void frmCalcula::tapeSaveFailed(const platform::SaveOutcome &outcome)
{
    qWarning("the tape could not be kept in %s", qPrintable(tapePath()));
    m_untoldSaveFailure = outcome;
    m_sinceSaveFailure.start();
    m_saveFailureTell.start();
}

// A box shown while the user types would take the next keys (Enter would close it unread), so it
// waits for a pause in the typing into the active calculator; a calculator that is not active
// (the user works elsewhere, or the desktop never made it active) or a user who never pauses is
// told after a longer wait. Never over another box or an open menu.
void frmCalcula::tellTapeSaveFailure()
{
    if (!m_untoldSaveFailure || m_unloading || m_tapeKept)
        return;
    const bool wasActive = isActiveWindow();
    const bool paused = !m_sinceChange.isValid() || m_sinceChange.hasExpired(TapeSaveFailurePauseMs);
    const bool due = (wasActive && paused) || m_sinceSaveFailure.hasExpired(TapeSaveFailureLongestWaitMs);
    if (!due || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_saveFailureTell.start();
        return;
    }
    const platform::SaveOutcome outcome = *std::exchange(m_untoldSaveFailure, std::nullopt);
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const QPointer<frmCalcula> self(this);
    s.dialogs.message(tapeSaveFailureText(tapePath(), outcome, s.catalogue), app::MsgButtons::Ok,
                      app::MsgIcon::Exclamation);
    // The typing goes on where it was: the calculator active again, the focus where it was.
    if (!self || m_unloading || !wasActive)
        return;
    if (!isActiveWindow())
        activateWindow();
    if (focused && focused->window() == this)
        focused->setFocus(Qt::ActiveWindowFocusReason);
}

bool frmCalcula::tapeLetsClose()
{
    if (!m_loaded || m_tapeKept || m_tapeLossAccepted)
        return true;
    const platform::SaveOutcome outcome = m_tapeSaver->saveNow();
    if (outcome.saved())
        return true;
    qWarning("the tape could not be kept in %s", qPrintable(tapePath()));
    m_untoldSaveFailure.reset(); // told here
    silenceNote();
    m_tapeLossAccepted =
        s.dialogs.message(tapeCloseFailureText(tapePath(), outcome, s.catalogue), app::MsgButtons::YesNo,
                          app::MsgIcon::Exclamation, app::defaultBoxTitle(), 2) == app::MsgResult::Yes;
    return m_tapeLossAccepted;
}

void frmCalcula::keepTape()
{
    if (!m_loaded || m_tapeKept)
        return;
    m_tapeKept = true;
    m_saveFailureTell.stop();
    if (m_calc->state().options.timeMode) {
        mnuTempo_Click();
        m_tapeSaver->changed();
    }
    // A failed last write never holds up the closing; the user hears of it unless the end was
    // forced (a signal, the end of the session) or the user already let the tape go.
    const platform::SaveOutcome outcome = m_tapeSaver->finish();
    if (outcome.saved())
        return;
    qWarning("the tape could not be kept in %s", qPrintable(tapePath()));
    if (m_tapeLossAccepted || s.globals.ExitForcedBySignal || qApp->isSavingSession())
        return;
    silenceNote();
    s.dialogs.message(tapeEndFailureText(tapePath(), outcome, s.catalogue), app::MsgButtons::Ok,
                      app::MsgIcon::Exclamation);
}

void frmCalcula::Form_Unload()
{
    keepTape();

    if (!firstCopy()) {
        s.tray.mnuSair_Click();
        return;
    }
    QList<std::pair<QString, QString>> options{
        {QStringLiteral("CalcEnter"), platform::flagText(mnuEnter->isChecked())},
        {QStringLiteral("Oculte"), platform::flagText(mnuOcultar->isChecked())},
        {QStringLiteral("Visivel"), platform::flagText(mnuVisivel->isChecked())},
        {QStringLiteral("Backup"), platform::flagText(mnuBackup->isChecked())},
        {QStringLiteral("Idiomas2"), QString::number(s.globals.UiLanguage)},
        // Minimised too (without a notification area Esc minimises): X11 keeps the place and the
        // height the window comes back to, which are the ones the user chose.
        heightOption(),
        {QStringLiteral("CalcTop"), platform::numberText(toTwips(pos().y()), s.locale)},
        {QStringLiteral("CalcLeft2"), platform::numberText(toTwips(pos().x()), s.locale)},
        {QStringLiteral("Letrona"), platform::flagText(mnuGrande->isChecked())}};
    s.settings.save(Configura, options);
    if (!mnuSemSom->isChecked())
        s.midi.close();
    s.tray.setWindowHotKey(nullptr);
    if (mnuFicar->isChecked()) {
        app::WriteRegistryValue(
            s.registry, QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
            QStringLiteral("Tallym"), u'"' + s.executablePath + QStringLiteral("\" systray"), 7,
            app::RegistryTextType, s.locale);
        s.tray.startBlinking();
    } else {
        s.tray.mnuSair_Click();
    }
    if (mnuGrande->isChecked()) {
        hide();
        ScaleLayout(false);
    }
}

} // namespace mainwindow
