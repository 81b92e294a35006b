// frmCheque's controls, its load and activation, its keys, its two options and its closing.
#include "documents/frmcheque_p.h"

#include "controls/button/storedbuttons.h"
#include "controls/button/xpbutton.h"
#include "documents/layoutmodels.h"
#include "documents/payees.h"
#include "documents/wordlines.h"
#include "mainwindow/layout.h"
#include "platform/dates.h"
#include "platform/fonts.h"
#include "platform/numbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace documents
{

namespace
{
const QString CityDesignText = QStringLiteral("DAVADUR - AD");

QFont tahoma(double points, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

struct FieldDesign {
    const char *name;
    QRect place;
    Qt::Alignment alignment;
    bool editable;
    const char *tooltip;
};

const FieldDesign fieldDesign[frmCheque::FieldCount] = {
    {"txtValor", {454, 10, 177, 17}, Qt::AlignRight, false, " Valor do Cheque "},
    {"txtExtenso1", {68, 38, 563, 17}, Qt::AlignLeft, false, " Extenso na Linha 1 "},
    {"txtExtenso2", {8, 62, 605, 17}, Qt::AlignLeft, false, " Extenso na Linha 2 "},
    {"txtFavorecido", {18, 86, 573, 17}, Qt::AlignLeft, true, " Favorecido "},
    {"txtCidade", {262, 112, 167, 17}, Qt::AlignRight, true, " Cidade Local "},
    {"txtDia", {444, 112, 25, 17}, Qt::AlignHCenter, true, " Dia "},
    {"txtMês", {480, 112, 97, 17}, Qt::AlignHCenter, true, " Mês "},
    {"txtAno", {580, 112, 43, 17}, Qt::AlignRight, true, " Ano "},
};

template <typename W> W *named(W *widget, const char *name, const QRect &place)
{
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(place);
    return widget;
}

controls::XPButton *button(QWidget *parent, const char *name, const QString &caption, bool bold,
                           const QRect &place)
{
    auto *b = controls::XPButton::fromProperties(controls::commandButtonBag(caption, bold), parent);
    return named(b, name, place);
}
} // namespace

frmCheque::frmCheque(tools::ToolContext context, ChequeServices services, QWidget *parent)
    : ToolWindow(std::move(context), {.closesOnDeactivation = true, .focusesCalculatorOnClose = true},
                 parent),
      c(ToolWindow::context()), s(std::move(services))
{
    platform::loadWindowFonts();
    setObjectName(QStringLiteral("frmCheque"));
    setWindowTitle(QStringLiteral(" Imprimir Cheque Bancário "));
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    setFont(tahoma(8.25, true));
    resize(658, 284);
    setMouseTracking(true);
    buildControls();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

frmCheque::~frmCheque() = default;

void frmCheque::buildControls()
{
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(9.75);
    courier.setBold(true);
    for (int i = 0; i < FieldCount; ++i) {
        const FieldDesign &d = fieldDesign[i];
        auto *f = named(new QLineEdit(this), d.name, d.place);
        f->setFrame(false);
        f->setFont(courier);
        f->setAlignment(d.alignment | Qt::AlignVCenter);
        f->setReadOnly(!d.editable);
        f->setFocusPolicy(d.editable ? Qt::StrongFocus : Qt::ClickFocus);
        f->setToolTip(QString::fromUtf8(d.tooltip));
        f->setMouseTracking(true);
        f->setAutoFillBackground(true);
        m_fields[i] = f;
        setSelected(Field(i), false);
        if (d.editable)
            connect(f, &QLineEdit::textEdited, this, [f](const QString &text) {
                if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
                    f->setText(singleLine(text));
            });
    }
    m_fields[Cidade]->setText(CityDesignText);

    lstFavorecido = named(new QListWidget(this), "lstFavorecido", {18, 103, 239, 43});
    lstFavorecido->setFont(tahoma(8.25, false));
    lstFavorecido->setFocusPolicy(Qt::ClickFocus);
    lstFavorecido->setToolTip(QStringLiteral(" Lista dos Favorecidos "));
    lstFavorecido->hide();

    cmdConf = button(this, "cmdConf", QStringLiteral("S&elecionar Impressora"), false, {18, 220, 137, 23});
    cmdImprimir = button(this, "cmdImprimir", QStringLiteral("&Imprimir"), true, {18, 246, 137, 23});
    lblCopias = named(new QLabel(QStringLiteral("Qtd. de &cópias:"), this), "lblCopias", {176, 218, 53, 29});
    lblCopias->setWordWrap(true);
    lstCopias = named(new QComboBox(this), "lstCopias", {176, 248, 39, 22});
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    arial.setBold(true);
    lstCopias->setFont(arial);
    for (int i = 1; i <= 50; ++i)
        lstCopias->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    lblCopias->setBuddy(lstCopias);
    chkNegrito =
        named(new QCheckBox(QStringLiteral("Fonte em &Negrito"), this), "chkNegrito", {256, 216, 133, 19});
    chkNegrito->setChecked(true);
    chkAno = named(new QCheckBox(QStringLiteral("&Usar 4 dígitos para o ANO"), this), "chkAno",
                   {256, 234, 191, 19});
    Check2 = named(new QCheckBox(QStringLiteral("&Ajustar Campos no Cheque  (mover)"), this), "Check2",
                   {256, 252, 237, 19});
    cmdBackup = button(this, "cmdBackup", QStringLiteral("&Backup"), false, {454, 220, 45, 23});
    cbModelo = named(new QComboBox(this), "cbModelo", {502, 220, 137, 21});
    cmdSalvar = button(this, "cmdSalvar", QStringLiteral("&Salvar Alterações"), true, {502, 246, 137, 23});
    lblAviso = named(new QLabel(this), "lblAviso", {24, 148, 615, 75});
    lblAviso->setFont(tahoma(9, true));
    lblAviso->setWordWrap(true);
    lblAviso->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette blue = lblAviso->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
    lblAviso->setPalette(blue);
    lblAviso->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblLocal = named(new QLabel(this), "lblLocal", {4, 2, 0, 0});
    lblLocal->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblLocal->hide();

    QWidget *order[] = {m_fields[Favorecido],
                        m_fields[Cidade],
                        m_fields[Dia],
                        m_fields[Mes],
                        m_fields[Ano],
                        chkNegrito,
                        chkAno,
                        Check2,
                        cmdConf,
                        cmdImprimir,
                        cbModelo,
                        cmdSalvar,
                        lstCopias,
                        cmdBackup};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(chkAno, &QCheckBox::toggled, this, &frmCheque::chkAno_Click);
    connect(chkNegrito, &QCheckBox::toggled, this, &frmCheque::chkNegrito_Click);
    connect(Check2, &QCheckBox::toggled, this, &frmCheque::Check2_Click);
    connect(cbModelo, &QComboBox::currentIndexChanged, this, &frmCheque::cbModelo_Click);
    connect(cmdSalvar, &controls::XPButton::Click, this, &frmCheque::cmdSalvar_Click);
    connect(cmdConf, &controls::XPButton::Click, this, &frmCheque::cmdConf_Click);
    connect(cmdImprimir, &controls::XPButton::Click, this, &frmCheque::cmdImprimir_Click);
    connect(cmdBackup, &controls::XPButton::Click, this, &frmCheque::cmdBackup_Click);
    connect(m_fields[Favorecido], &QLineEdit::textChanged, this, &frmCheque::txtFavorecido_Change);
    connect(lstFavorecido, &QListWidget::currentRowChanged, this, &frmCheque::lstFavorecido_Click);
}

void frmCheque::setValor(const QString &text)
{
    setFieldText(Valor, text);
}

void frmCheque::setFieldText(Field f, const QString &text)
{
    m_fields[f]->setText(singleLine(text));
    // A text longer than its field shows, as it prints, from its start.
    m_fields[f]->setCursorPosition(0);
}

void frmCheque::setSelected(Field f, bool selected)
{
    QPalette p = m_fields[f]->palette();
    p.setColor(QPalette::Base, selected ? selectedColor() : QColor(Qt::white));
    m_fields[f]->setPalette(p);
}

bool frmCheque::isSelected(Field f) const
{
    return m_fields[f]->palette().color(QPalette::Base) == selectedColor();
}

void frmCheque::setSaveEnabled(bool enabled)
{
    cmdSalvar->setButtonEnabled(enabled);
}

void frmCheque::Form_Load()
{
    lblAviso->setText(c.catalogue.GetMessageText(999));
    setFieldText(Cidade, c.settings.get(ChequeSection, QStringLiteral("Cidade"), CityDesignText));
    if (const auto negrito = platform::toNumber(
            c.settings.get(ChequeSection, QStringLiteral("Negrito"), QStringLiteral("1")), c.locale);
        negrito && std::isfinite(*negrito))
        chkNegrito->setChecked(std::nearbyint(*negrito) != 0);

    // The stored size, in twips, kept within the screen.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 658, 284);
    auto stored = [&](const char *key, double current, int limit) {
        const auto value = platform::toNumber(
            c.settings.get(ChequeSection, QLatin1String(key), platform::numberText(current, c.locale)),
            c.locale);
        if (!value || !std::isfinite(*value))
            return mainwindow::toPixels(current);
        return std::clamp(mainwindow::toPixels(std::clamp(*value, -1e9, 1e9)), 1, std::max(1, limit));
    };
    resize(width(), stored("Height", windowHeightTwips(), screen.height()));
    resize(stored("Width", windowWidthTwips(), screen.width()), height());

    {
        const QSignalBlocker quiet(cbModelo);
        cbModelo->addItems(modelNames(c.settings, chequeLayout()));
        cbModelo->setCurrentIndex(-1);
    }
    lstCopias->setCurrentIndex(0);

    const QDate today = c.now().date();
    setFieldText(Dia, platform::formatDate(today, QStringLiteral("dd"), c.locale));
    setFieldText(Mes, platform::formatDate(today, QStringLiteral("mmmm"), c.locale).toUpper());
    setFieldText(
        Ano, platform::formatDate(today, chkAno->isChecked() ? QStringLiteral("yyyy") : QStringLiteral("yy"),
                                  c.locale));
    cbModelo->setCurrentIndex(0);

    m_payees = sortedPayees(readPayeeFile(payeeFilePath(c.globals.WindowsFolder)), QLocale(c.locale.name));
    lstFavorecido->addItems(m_payees);
    lstFavorecido->setCurrentRow(-1);
    if (m_payees.size() < 2)
        setFieldText(Favorecido, c.settings.get(ChequeSection, QStringLiteral("Favorecido"),
                                                m_fields[Favorecido]->text()));
}

double frmCheque::windowHeightTwips() const
{
    return mainwindow::toTwips(height());
}

double frmCheque::windowWidthTwips() const
{
    return mainwindow::toTwips(width());
}

void frmCheque::receive(const mainwindow::DocumentHandOver &handOver)
{
    setValor(handOver.txtValor);
    setTag(handOver.Tag);
}

void frmCheque::Form_Activate()
{
    // Coming back from one of its own boxes or windows is no new activation.
    if (m_returning) {
        m_returning = false;
        return;
    }
    const WordLines lines = withFillers(splitWords(m_tag, ChequeFirstLineLimit, NoBlank::CutAtLimit));
    setFieldText(Extenso1, lines.first);
    setFieldText(Extenso2, lines.second);
    m_fields[Favorecido]->setFocus(Qt::OtherFocusReason);
    m_fields[Favorecido]->selectAll();
}

void frmCheque::Form_Deactivate()
{
    if (m_ownBox > 0)
        m_returning = true;
}

void frmCheque::Form_KeyPress(int &keyAscii)
{
    // Enter in the payee list goes on to the city, as from the payee field.
    if (keyAscii == 13 && QApplication::focusWidget() == lstFavorecido) {
        m_fields[Cidade]->setFocus(Qt::TabFocusReason);
        return;
    }
    ToolWindow::Form_KeyPress(keyAscii);
}

void frmCheque::Form_KeyDown(int keyCode)
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus == m_fields[Favorecido])
        txtFavorecido_KeyDown(keyCode);
    else if (focus == lstFavorecido)
        lstFavorecido_KeyDown(keyCode);
    ToolWindow::Form_KeyDown(keyCode);
}

void frmCheque::chkAno_Click()
{
    const QDate today = c.now().date();
    setFieldText(
        Ano, platform::formatDate(today, chkAno->isChecked() ? QStringLiteral("yyyy") : QStringLiteral("yy"),
                                  c.locale));
    markUnsaved();
}

void frmCheque::chkNegrito_Click()
{
    const bool bold = chkNegrito->isChecked();
    for (QLineEdit *f : m_fields) {
        QFont font = f->font();
        font.setFamily(bold ? QStringLiteral("courier new") : QStringLiteral("courier"));
        font.setBold(bold);
        f->setFont(font);
    }
}

void frmCheque::Form_QueryUnload()
{
    c.settings.save(ChequeSection,
                    {{QStringLiteral("Height"), platform::numberText(windowHeightTwips(), c.locale)},
                     {QStringLiteral("Width"), platform::numberText(windowWidthTwips(), c.locale)}});
    if (cmdSalvar->buttonEnabled() && !c.globals.ExitForcedBySignal) {
        QString answerName = cbModelo->currentText().toUpper();
        app::MsgResult answer;
        {
            const OwnWindow own(*this);
            answer = c.dialogs.message(c.catalogue.GetMessageText(948, answerName), app::MsgButtons::YesNo,
                                       app::MsgIcon::Question, windowTitle(), 2);
        }
        if (answer == app::MsgResult::Yes)
            cmdSalvar_Click();
    }
}

// A key or mouse input to a control of this window.
bool frmCheque::isOwnInput(QObject *watched, QEvent *event) const
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Close:
        break;
    default:
        return false;
    }
    return watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this;
}

bool frmCheque::eventFilter(QObject *watched, QEvent *event)
{
    // While the copies print, input is held off.
    if (m_printing && isOwnInput(watched, event))
        return true;
    if (adjustEvent(watched, event) || payeeEvent(watched, event))
        return true;
    return ToolWindow::eventFilter(watched, event);
}

} // namespace documents
