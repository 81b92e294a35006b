// The images page: its controls, the host's events, keys, order, removal and the transparent colour.
#include "imagelisteditor/ppgimages.h"

#include "app/dialogs.h"
#include "controls/imagelist/pagelogic.h"
#include "platform/fonts.h"
#include "platform/olecolor.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace imagelisteditor
{

namespace
{

const QString KeyPopulating = QStringLiteral("POPULATE");
const QString KeyChanged = QStringLiteral("CHANGED");

QColor colourOf(quint32 oleColour)
{
    return QColor::fromRgb(platform::rgbFromBgr(platform::translateColor(oleColour)));
}

quint32 systemColour(int index)
{
    return platform::systemColorCode(index);
}

void setColour(QWidget *widget, QPalette::ColorRole role, quint32 oleColour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colourOf(oleColour));
    widget->setPalette(palette);
}

template <typename W>
W *place(QWidget *parent, int left, int top, int width, int height, const QString &text = {})
{
    auto *widget = new W(parent);
    widget->setGeometry(pixelsOfTwips(left, top, width, height));
    if constexpr (!std::is_same_v<W, QFrame> && !std::is_same_v<W, QScrollBar>)
        widget->setText(text);
    return widget;
}

QPushButton *commandButton(QWidget *parent, int left, int top, const QString &caption, const QString &tip)
{
    auto *button = place<QPushButton>(parent, left, top, 1035, 315, caption);
    button->setToolTip(tip);
    return button;
}

// Back and Next show the symbol face's arrow glyphs; without the face the arrow is drawn.
void arrowCaption(QPushButton *button, const QString &glyph, bool left)
{
    if (const std::optional<QFont> symbols = platform::marlett(9)) {
        button->setFont(*symbols);
        button->setText(glyph);
        return;
    }
    QPixmap arrow(8, 8);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(button->palette().color(QPalette::ButtonText));
    const QPolygon shape = left ? QPolygon({QPoint(6, 0), QPoint(6, 7), QPoint(2, 3)})
                                : QPolygon({QPoint(2, 0), QPoint(2, 7), QPoint(6, 3)});
    p.drawPolygon(shape);
    p.end();
    button->setIcon(QIcon(arrow));
}

} // namespace

ppgImages::ppgImages(app::Dialogs &dialogs, QWidget *parent)
    : PropertyPage(dialogs, parent), m_fileDialog(app::qtFileDialogRunner()),
      m_colorDialog(app::qtColorDialogRunner())
{
    platform::loadWindowFonts();
    setFont(platform::tahoma(8.25));
    const QRect client = pixelsOfTwips(0, 0, 5790, 4650);
    setMinimumSize(client.size());
    resize(client.size());
    m_surface = QImage(client.size(), QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(Qt::transparent);
    buildControls();
}

ppgImages::~ppgImages() = default;

void ppgImages::buildControls()
{
    fraTransparentColour = place<QFrame>(this, 60, 0, 5655, 2055);
    fraTransparentColour->setFrameStyle(QFrame::Box | QFrame::Sunken);
    QFrame *const c = fraTransparentColour;
    lblBitmapColour =
        place<QLabel>(c, 120, 180, 5355, 315,
                      QStringLiteral("Bitmap &Transparent Colour (set before adding bitmaps or GIFs):"));
    optTransparentColour[0] = place<QRadioButton>(
        c, 180, 420, 5115, 255, QStringLiteral("&Set Automatically from Top-Left Pixel of Image"));
    optTransparentColour[1] = place<QRadioButton>(c, 180, 660, 5115, 195, QStringLiteral("Use Co&lour:"));
    optTransparentColour[0]->setChecked(true);
    const QString rgbCaptions[3] = {QStringLiteral("Re&d:"), QStringLiteral("&Green:"),
                                    QStringLiteral("&Blue:")};
    const int labelWidths[3] = {495, 555, 555};
    const QString rgbDesign[3] = {QStringLiteral("0"), QStringLiteral("255"), QStringLiteral("255")};
    for (int i = 0; i < 3; ++i) {
        lblRGB[i] = place<QLabel>(c, 480, 960 + 300 * i, labelWidths[i], 195, rgbCaptions[i]);
        txtRGB[i] = place<QLineEdit>(c, 1080, 900 + 300 * i, 795, 315, rgbDesign[i]);
        lblRGB[i]->setBuddy(txtRGB[i]);
    }
    lblColor = place<QLabel>(c, 1980, 900, 1155, 915);
    lblColor->setAutoFillBackground(true);
    cmdPickColour = place<QPushButton>(c, 3180, 900, 1035, 315, QStringLiteral("&Pick..."));
    cmdPickColour->setToolTip(QStringLiteral("Choose Transparent Colour"));

    fraCurrent = place<QFrame>(this, 60, 2040, 5655, 915);
    fraCurrent->setFrameStyle(QFrame::Box | QFrame::Sunken);
    QFrame *const f = fraCurrent;
    lblItemIndex = place<QLabel>(f, 120, 240, 555, 195, QStringLiteral("I&ndex:"));
    txtIndex = place<QLineEdit>(f, 720, 180, 1215, 315);
    txtIndex->setReadOnly(true);
    setColour(txtIndex, QPalette::Base, systemColour(platform::ColorBtnFace));
    lblItemIndex->setBuddy(txtIndex);
    cmdBack = place<QPushButton>(f, 2040, 180, 315, 315);
    cmdBack->setToolTip(QStringLiteral("Select Previous Icon"));
    arrowCaption(cmdBack, QStringLiteral("3"), true);
    cmdNext = place<QPushButton>(f, 2355, 180, 315, 315);
    cmdNext->setToolTip(QStringLiteral("Select Next Icon"));
    arrowCaption(cmdNext, QStringLiteral("4"), false);
    lblItemKey = place<QLabel>(f, 2820, 240, 435, 195, QStringLiteral("&Key:"));
    txtKey = place<QLineEdit>(f, 3240, 180, 2175, 345);
    setColour(txtKey, QPalette::Base, systemColour(platform::ColorBtnFace));
    lblItemKey->setBuddy(txtKey);

    hscScroll = place<QScrollBar>(this, 90, 3840, 5610, 195);
    hscScroll->setOrientation(Qt::Horizontal);
    hscScroll->setRange(0, 0);
    cmdAdd =
        commandButton(this, 120, 4260, QStringLiteral("&Add..."), QStringLiteral("Add One or More Images"));
    cmdRemove = commandButton(this, 1200, 4260, QStringLiteral("&Remove..."),
                              QStringLiteral("Remove Selected Image"));
    cmdMoveDown =
        commandButton(this, 2340, 4260, QStringLiteral("<<"), QStringLiteral("Move Selected Image Back"));
    cmdMoveUp =
        commandButton(this, 3420, 4260, QStringLiteral(">>"), QStringLiteral("Move Selected Image Forward"));
    cmdClear =
        commandButton(this, 4680, 4260, QStringLiteral("&Clear..."), QStringLiteral("Clear the Image List"));
    chkSetKeys = place<QCheckBox>(f, 3240, 600, 2235, 195, QStringLiteral("&Set Keys from Filename(s)"));

    // Tab order as the page lists its controls.
    QWidget *const order[] = {optTransparentColour[0],
                              optTransparentColour[1],
                              txtRGB[0],
                              txtRGB[1],
                              txtRGB[2],
                              cmdPickColour,
                              txtIndex,
                              cmdBack,
                              cmdNext,
                              txtKey,
                              chkSetKeys,
                              hscScroll,
                              cmdAdd,
                              cmdRemove,
                              cmdMoveDown,
                              cmdMoveUp,
                              cmdClear};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    const auto name = [](QObject *o, const char *n) { o->setObjectName(QLatin1String(n)); };
    name(fraTransparentColour, "fraTransparentColour");
    name(lblBitmapColour, "lblBitmapColour");
    name(lblColor, "lblColor");
    name(cmdPickColour, "cmdPickColour");
    name(fraCurrent, "fraCurrent");
    name(lblItemIndex, "lblItemIndex");
    name(txtIndex, "txtIndex");
    name(cmdBack, "cmdBack");
    name(cmdNext, "cmdNext");
    name(lblItemKey, "lblItemKey");
    name(txtKey, "txtKey");
    name(chkSetKeys, "chkSetKeys");
    name(hscScroll, "hscScroll");
    name(cmdAdd, "cmdAdd");
    name(cmdRemove, "cmdRemove");
    name(cmdMoveDown, "cmdMoveDown");
    name(cmdMoveUp, "cmdMoveUp");
    name(cmdClear, "cmdClear");
    for (int i = 0; i < 2; ++i)
        optTransparentColour[i]->setObjectName(QStringLiteral("optTransparentColour_%1").arg(i));
    for (int i = 0; i < 3; ++i) {
        lblRGB[i]->setObjectName(QStringLiteral("lblRGB_%1").arg(i));
        txtRGB[i]->setObjectName(QStringLiteral("txtRGB_%1").arg(i));
    }

    connect(cmdBack, &QPushButton::clicked, this, &ppgImages::cmdBack_Click);
    connect(cmdNext, &QPushButton::clicked, this, &ppgImages::cmdNext_Click);
    connect(cmdMoveUp, &QPushButton::clicked, this, &ppgImages::cmdMoveUp_Click);
    connect(cmdMoveDown, &QPushButton::clicked, this, &ppgImages::cmdMoveDown_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &ppgImages::cmdRemove_Click);
    connect(cmdClear, &QPushButton::clicked, this, &ppgImages::cmdClear_Click);
    connect(cmdPickColour, &QPushButton::clicked, this, &ppgImages::cmdPickColour_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &ppgImages::cmdAdd_Click);
    connect(hscScroll, &QScrollBar::valueChanged, this, &ppgImages::hscScroll_Change);
    connect(txtKey, &QLineEdit::textChanged, this, &ppgImages::txtKey_Change);
    for (int i = 0; i < 2; ++i)
        connect(optTransparentColour[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optTransparentColour_Click(i);
        });
    for (int i = 0; i < 3; ++i)
        connect(txtRGB[i], &QLineEdit::textChanged, this, [this, i] { txtRGB_Change(i); });
}

bool ppgImages::hasList() const
{
    const controls::rkonImageList *list = SelectedControls(0);
    return list && list->hIml() != 0;
}

qint32 ppgImages::transparentColour() const
{
    return optTransparentColour[0]->isChecked() ? -1 : qint32(m_colourBox);
}

void ppgImages::PropertyPage_Initialize()
{
    m_selected = 0;
    txtRGB_Change(0);
    hscScroll->setEnabled(false);
    optTransparentColour_Click(0);
}

void ppgImages::PropertyPage_SelectionChanged()
{
    const controls::rkonImageList *list = SelectedControls(0);
    const bool holdsImages = list && list->ImageCount() > 0;
    setColour(txtKey, QPalette::Base,
              systemColour(holdsImages ? platform::ColorWindow : platform::ColorBtnFace));
    DrawImageStrip();
}

void ppgImages::PropertyPage_ApplyChanges()
{
    if (m_selected > -1)
        ApplyItemKey();
    DrawImageStrip();
}

void ppgImages::txtKey_Change()
{
    if (m_keyTag == KeyPopulating)
        return;
    setChanged(true);
    m_keyTag = KeyChanged;
}

void ppgImages::setKeyBoxText(const QString &text)
{
    m_keyTag = KeyPopulating;
    txtKey->setText(text);
    m_keyTag.clear();
}

void ppgImages::ApplyItemKey()
{
    controls::rkonImageList *list = SelectedControls(0);
    if (m_keyTag == KeyChanged && m_selected >= 0 && list) {
        list->ItemKey(m_selected + 1, txtKey->text());
        if (list->lastError())
            dialogs().message(list->lastError()->description, app::MsgButtons::Ok, app::MsgIcon::Information,
                              editorName());
    }
    m_keyTag.clear();
}

void ppgImages::cmdMoveUp_Click()
{
    controls::rkonImageList *list = SelectedControls(0);
    if (!hasList() || m_selected < 0 || list->ImageCount() <= m_selected + 1)
        return;
    ApplyItemKey();
    list->SwapOrCopyImage(m_selected + 1, m_selected + 2);
    ++m_selected;
    ScrollSelectionIntoView(1);
    DrawImageStrip();
    setChanged(true);
}

void ppgImages::cmdMoveDown_Click()
{
    controls::rkonImageList *list = SelectedControls(0);
    if (!hasList() || m_selected < 1 || list->ImageCount() <= 0)
        return;
    ApplyItemKey();
    list->SwapOrCopyImage(m_selected + 1, m_selected);
    --m_selected;
    ScrollSelectionIntoView(-1);
    DrawImageStrip();
    setChanged(true);
}

void ppgImages::cmdRemove_Click()
{
    if (!hasList())
        return;
    controls::rkonImageList *list = SelectedControls(0);
    if (list->ImageCount() > 0)
        list->RemoveImage(m_selected + 1);
    else
        cmdRemove->setEnabled(false);
    DrawImageStrip();
}

void ppgImages::cmdClear_Click()
{
    if (dialogs().message(QStringLiteral("Are you sure you want to remove all icons?"),
                          app::MsgButtons::YesNo, app::MsgIcon::Question,
                          editorName()) != app::MsgResult::Yes)
        return;
    if (controls::rkonImageList *list = SelectedControls(0))
        list->Clear();
    DrawImageStrip();
    setChanged(true);
}

void ppgImages::optTransparentColour_Click(int index)
{
    const bool automatic = index == 0;
    for (int i = 0; i < 3; ++i) {
        txtRGB[i]->setReadOnly(automatic);
        setColour(txtRGB[i], QPalette::Base,
                  systemColour(automatic ? platform::ColorBtnFace : platform::ColorWindow));
        setColour(txtRGB[i], QPalette::Text,
                  systemColour(automatic ? platform::ColorBtnShadow : platform::ColorWindowText));
        setColour(lblRGB[i], QPalette::WindowText,
                  systemColour(automatic ? platform::ColorBtnShadow : platform::ColorWindowText));
    }
    if (automatic)
        setColourBox(systemColour(platform::ColorBtnFace));
    else
        UpdateColourPreview();
    cmdPickColour->setEnabled(!automatic);
}

void ppgImages::txtRGB_Change(int)
{
    ApplyItemKey();
    UpdateColourPreview();
}

void ppgImages::setColourBox(quint32 oleColour)
{
    m_colourBox = oleColour;
    setColour(lblColor, QPalette::Window, oleColour);
}

void ppgImages::UpdateColourPreview()
{
    if (optTransparentColour[1]->isChecked())
        setColourBox(quint32(controls::ParseColourComponent(txtRGB[0]->text())) +
                     256u * quint32(controls::ParseColourComponent(txtRGB[1]->text())) +
                     65536u * quint32(controls::ParseColourComponent(txtRGB[2]->text())));
    else
        setColourBox(systemColour(platform::ColorBtnFace));
}

void ppgImages::cmdPickColour_Click()
{
    qint32 colour = qint32(platform::translateColor(m_colourBox));
    if (!app::ShowColorDialog(colour, true, true, false, cmdPickColour, 0, app::programCustomColors(),
                              m_colorDialog))
        return;
    txtRGB[0]->setText(QString::number(colour & 0xFF));
    txtRGB[1]->setText(QString::number((colour & 0xFF00) / 256));
    txtRGB[2]->setText(QString::number((colour & 0xFF0000) / 65536));
    UpdateColourPreview();
}

} // namespace imagelisteditor
