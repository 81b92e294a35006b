/*
 * Lets the user pick the printer for cheques and promissory notes, or the system default, and
 * stores the choice. The constructor places the controls at twip positions and filters every
 * child's keys so Escape closes the dialog from anywhere. Form_Load asks the print jobs for the
 * installed printers, and showPrinters later fills the combo, sorted without case, and selects the
 * stored name. Picking a printer clears the default option and the option clears the combo;
 * setOptPadrao runs the option's click handler whenever it sets the option. cmdOK_Click stores the
 * combo's text, which is empty for the default, and showPrinterChoice then runs the caller's
 * activation step.
 */
#include "documents/frmimp.h"
#include "app/activation.h"
#include "app/commandchords.h"
#include "app/focussteps.h"
#include "controls/button/storedbuttons.h"
#include "controls/button/xpbutton.h"
#include "documents/currentprinter.h"
#include "mainwindow/layout.h"
#include "platform/fonts.h"
#include "platform/windowframe.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace documents
{

namespace
{

using mainwindow::twips;
using platform::tahoma;

// An option button whose caption wraps inside its width; a click only ever sets it.
class OptionButton final : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    // A click on a checked option keeps it checked, so the user can never uncheck it by clicking.
    void nextCheckState() override { setChecked(true); }
    // The whole widget, the wrapped caption included, takes the click.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect contents = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
        QStyleOptionButton indicator = option;
        indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
        painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);
        // The caption wraps inside the contents rectangle, and the focus frame surrounds the
        // wrapped text's bounds, widened by one pixel on each side.
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        painter.drawItemText(contents, flags, palette(), isEnabled(), text(), QPalette::WindowText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = painter.boundingRect(contents, flags, text()).adjusted(-1, 0, 1, 0);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
};

// Every label made here wraps and aligns top left; callers change whatever differs.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

frmImp::frmImp(ImpServices services) : QDialog(nullptr), m_sv(services)
{
    platform::loadWindowFonts();
    setObjectName(QStringLiteral("frmImp"));
    setWindowTitle(QStringLiteral(" Selecionar Impressora"));
    setWindowFlags(platform::fixedDialogFrame(Qt::Dialog | Qt::WindowStaysOnTopHint));
    setWindowModality(Qt::ApplicationModal);
    setFont(tahoma(8.25, true));
    setFixedSize(twips(0, 0, 4380, 4410).size());

    Label1_0 =
        label(this, "Label1_0",
              QStringLiteral("Selecione a impressora apropriada para imprimir CHEQUES e NOTAS PROMISSÓRIAS"),
              twips(120, 150, 4035, 435));
    cbImpressora = new QComboBox(this);
    cbImpressora->setObjectName(QStringLiteral("cbImpressora"));
    cbImpressora->setGeometry(twips(90, 630, 4155, 315));
    // Its width and height are zero, so the label is unwrapped and sized to its text instead.
    Label1_3 = label(this, "Label1_3", QStringLiteral("Local da Impressora"), twips(90, 2700, 0, 0));
    Label1_3->setWordWrap(false);
    Label1_3->adjustSize();
    txtEndereco = new QLineEdit(this);
    txtEndereco->setObjectName(QStringLiteral("txtEndereco"));
    txtEndereco->setGeometry(twips(90, 2970, 4155, 315));
    txtEndereco->setReadOnly(true);
    // It takes focus only by a click, so Tab passes over it although it is in the tab order below.
    txtEndereco->setFocusPolicy(Qt::ClickFocus);
    optPadrao = new OptionButton(
        QStringLiteral("ou, marque aqui para &usar sempre a impressora padrão do Windows"), this);
    optPadrao->setObjectName(QStringLiteral("optPadrão"));
    optPadrao->setGeometry(twips(90, 3420, 4035, 405));
    // A checked auto-exclusive button ignores setChecked(false), which setOptPadrao(false) relies
    // on.
    optPadrao->setAutoExclusive(false);
    cmdOK = controls::XPButton::fromProperties(
        controls::commandButtonBag(QStringLiteral("&Salvar Alterações"), true), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(90, 3930, 4185, 405));

    QPalette red = palette();
    red.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    Label2 = label(this, "Label2", QStringLiteral("DICA"), twips(60, 1020, 4215, 345));
    Label2->setFont(tahoma(9.75, true));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setPalette(red);
    lblDica = label(this, "lblDica", QString(), twips(60, 1290, 4215, 1335));
    lblDica->setFont(tahoma(8.25, false));
    lblDica->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblDica->setPalette(red);

    setTabOrder(cbImpressora, txtEndereco);
    setTabOrder(txtEndereco, optPadrao);
    setTabOrder(optPadrao, cmdOK);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    app::dropCommandChords(*this);

    connect(cbImpressora, &QComboBox::currentIndexChanged, this, &frmImp::cbImpressora_Click);
    connect(optPadrao, &QRadioButton::clicked, this, &frmImp::optPadrao_Click);
    connect(cmdOK, &controls::XPButton::Click, this, &frmImp::cmdOK_Click);

    // It has no owner window: it shows in the middle of the screen.
    platform::centreOnScreen(*this);
}

void frmImp::Form_Load()
{
    lblDica->setText(
        QStringLiteral("Vá no PAINEL DE CONTROLE do Windows na pasta IMPRESSORAS e adicione sua impressora "
                       "novamente, ficando "
                       "então com duas impressoras repetidas, sendo a sua padrão para imprimir documentos em "
                       "geral e a segunda "
                       "impressora devidamente configurada para imprimir seus CHEQUES e NOTAS PROMISSÓRIAS"));
    cbImpressora->setFocus();
    const platform::PrinterList &printers = m_sv.printers;
    // The list arrives later through the jobs runner; the lambda captures printers by reference,
    // and showPrinters receives the result.
    m_sv.jobs.run<QList<platform::InstalledPrinter>>(
        this, [&printers] { return printers.printers(); },
        [this](const QList<platform::InstalledPrinter> &list) { showPrinters(list); });
}

void frmImp::showPrinters(const QList<platform::InstalledPrinter> &printers)
{
    // m_printers keeps the platform's order for the lookup in cbImpressora_Click; only the shown
    // names are sorted.
    m_printers = printers;
    QStringList names;
    for (const platform::InstalledPrinter &printer : m_printers)
        names << printer.deviceName;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // stable_sort keeps names that compare equal without case, such as "hp" and "HP", in the order
    // they were listed.
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    {
        // Filling the list selects nothing.
        const QSignalBlocker quiet(cbImpressora);
        cbImpressora->addItems(names);
        cbImpressora->setCurrentIndex(-1);
    }
    // The user who chose the default printer while the list was coming keeps that choice.
    if (optPadrao->isChecked())
        return;
    const QString stored = storedPrinterName(m_sv.settings);
    // The stored name must match exactly, case included; an empty or unknown name leaves nothing
    // selected.
    const int index = cbImpressora->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!stored.isEmpty() && index >= 0)
        cbImpressora->setCurrentIndex(index);

    // With no printer selected the default option gets checked; its click handler then finds the
    // combo empty and stops.
    if (cbImpressora->currentText().isEmpty())
        setOptPadrao(true);
}

void frmImp::Form_KeyPress(int KeyAscii)
{
    // 27 is the Escape key; reject closes the dialog without storing anything.
    if (KeyAscii == 27)
        reject();
}

void frmImp::cbImpressora_Click()
{
    const QString name = cbImpressora->currentText();
    // The first printer with that device name gives the location; a name not in the list leaves
    // the previous text.
    for (const platform::InstalledPrinter &printer : m_printers) {
        if (printer.deviceName == name) {
            txtEndereco->setText(printer.location);
            break;
        }
    }
    if (!name.isEmpty())
        setOptPadrao(false);
}

void frmImp::optPadrao_Click()
{
    // With the combo already empty the option simply stays checked as the click left it.
    if (cbImpressora->currentText().isEmpty())
        return;
    setOptPadrao(true);
    // Index -1 runs cbImpressora_Click with an empty name, which leaves the option checked.
    cbImpressora->setCurrentIndex(-1);
    txtEndereco->clear();
}

void frmImp::cmdOK_Click()
{
    // A save needs either a printer or the default option; without one the focus goes back to the
    // combo.
    if (cbImpressora->currentIndex() < 0 && !optPadrao->isChecked()) {
        m_sv.dialogs.message(
            QStringLiteral("Selecione o dispositivo de impressão apropriado para imprimir os cheques "
                           "e promissórias ou marque a opção USAR IMPRESSORA PADRÃO DO WINDOWS."),
            app::MsgButtons::Ok, app::MsgIcon::Information);
        app::setFocus(*cbImpressora);
        return;
    }
    // With the default option the combo is empty, so the stored name is the empty text.
    m_sv.settings.save(ImpDispoSection, ImpDispoKey, cbImpressora->currentText());
    accept();
}

bool frmImp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            Form_KeyPress(27);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Setting the option by program runs its click handler when the value changes, as a click would.
void frmImp::setOptPadrao(bool value)
{
    // Nothing runs when the value is unchanged, and only setting it to true calls the click
    // handler.
    if (optPadrao->isChecked() == value)
        return;
    optPadrao->setChecked(value);
    if (value)
        optPadrao_Click();
}

void showPrinterChoice(ImpServices services, const std::function<void()> &activate)
{
    frmImp window(services);
    // Form_Load runs before exec, so the printer request is already under way when the dialog
    // shows.
    window.Form_Load();
    // Opened from the active window (a document window), as one of its own.
    app::setOpener(window, QApplication::activeWindow());
    window.exec();
    // activate runs after the dialog closes, whether it was accepted or rejected.
    if (activate)
        activate();
}

} // namespace documents
