// The images page: its controls, the host's events, keys, order, removal and the transparent colour.
#include "imagelisteditor/ppgimages.h"

#include "app/dialogs.h"
#include "controls/imagelist/pagelogic.h"
#include "platform/fonts.h"
#include "platform/olecolor.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace imagelisteditor
{

namespace
{

// Values of m_keyTag: KeyPopulating while setKeyBoxText writes the key box, KeyChanged after the
// user edited the box since the last commit, and empty otherwise. ApplyItemKey writes a key only
// in the KeyChanged state.
const QString KeyPopulating = QStringLiteral("POPULATE");
const QString KeyChanged = QStringLiteral("CHANGED");

QColor colourOf(quint32 oleColour)
{
    // translateColor turns an OLE colour, including a system colour code, into a plain colour
    // value, and rgbFromBgr reorders its bytes for QColor.
    return QColor::fromRgb(platform::rgbFromBgr(platform::translateColor(oleColour)));
}

quint32 systemCode(int index)
{
    // The OLE code of the system colour at `index`, which colourOf resolves when the colour is
    // drawn.
    return platform::systemColorCode(index);
}

void setColour(QWidget *widget, QPalette::ColorRole role, quint32 oleColour)
{
    // Changes a copy of the palette, so the other roles stay as they were.
    QPalette palette = widget->palette();
    palette.setColor(role, colourOf(oleColour));
    widget->setPalette(palette);
}

// A control at its place in twips, named as the page names it.
template <typename W>
W *place(QWidget *parent, const QString &name, int left, int top, int width, int height,
         const QString &text = {})
{
    auto *widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(platform::twips(left, top, width, height));
    // Frames and scroll bars have no setText, so text is set only on the other control types.
    if constexpr (!std::is_same_v<W, QFrame> && !std::is_same_v<W, QScrollBar>)
        widget->setText(text);
    return widget;
}

QPushButton *commandButton(QWidget *parent, const QString &name, int left, int top, int side,
                           const QString &caption, const QString &tip)
{
    // A side of 0 means the standard width of 1035 twips; every command button is 315 twips high.
    auto *button = place<QPushButton>(parent, name, left, top, side == 0 ? 1035 : side, 315, caption);
    button->setToolTip(tip);
    return button;
}

// Back and Next show the symbol face's arrow glyphs; without the face the arrow is drawn.
void arrowCaption(QPushButton *button, const QString &glyph, bool left)
{
    // marlett gives a font only when the symbol face is available; with it, the button shows the
    // given glyph as text.
    if (const std::optional<QFont> symbols = platform::marlett(9)) {
        button->setFont(*symbols);
        button->setText(glyph);
        return;
    }
    // The fallback is an 8 x 8 transparent pixmap holding a filled triangle in the button's text
    // colour, pointing left or right as `left` says.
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

// The file and colour dialogs start as the Qt ones; tests replace them through the setters.
ppgImages::ppgImages(app::Dialogs &dialogs, QWidget *parent)
    : PropertyPage(dialogs, parent), m_fileDialog(app::qtFileDialogRunner()),
      m_colorDialog(app::qtColorDialogRunner())
{
    platform::loadWindowFonts();
    setFont(platform::tahoma(8.25));
    const QRect client = platform::twips(0, 0, 5790, 4650);
    setMinimumSize(client.size());
    resize(client.size());
    // m_surface covers the whole client area and starts transparent, so no strip shows before
    // DrawImageStrip first draws.
    m_surface = QImage(client.size(), QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(Qt::transparent);
    buildControls();
}

ppgImages::~ppgImages() = default;

void ppgImages::buildControls()
{
    const auto indexed = [](const char *name, int i) {
        return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i);
    };
    fraTransparentColour = place<QFrame>(this, u"fraTransparentColour"_s, 60, 0, 5655, 2055);
    fraTransparentColour->setFrameStyle(QFrame::Box | QFrame::Sunken);
    QFrame *const c = fraTransparentColour;
    lblBitmapColour = place<QLabel>(c, u"lblBitmapColour"_s, 120, 180, 5355, 315,
                                    u"Bitmap &Transparent Colour (set before adding bitmaps or GIFs):"_s);
    optTransparentColour[0] = place<QRadioButton>(c, indexed("optTransparentColour", 0), 180, 420, 5115, 255,
                                                  u"&Set Automatically from Top-Left Pixel of Image"_s);
    optTransparentColour[1] =
        place<QRadioButton>(c, indexed("optTransparentColour", 1), 180, 660, 5115, 195, u"Use Co&lour:"_s);
    // The automatic choice starts checked while its toggled signal is not yet connected, so
    // PropertyPage_Initialize applies its look by calling optTransparentColour_Click itself.
    optTransparentColour[0]->setChecked(true);
    lblBitmapColour->setBuddy(optTransparentColour[0]);
    // Captions, label widths and starting texts for the red, green and blue rows, which are placed
    // 300 twips apart.
    const QString rgbCaptions[3] = {u"Re&d:"_s, u"&Green:"_s, u"&Blue:"_s};
    const int labelWidths[3] = {495, 555, 555};
    const QString rgbDesign[3] = {u"0"_s, u"255"_s, u"255"_s};
    for (int i = 0; i < 3; ++i) {
        lblRGB[i] =
            place<QLabel>(c, indexed("lblRGB", i), 480, 960 + 300 * i, labelWidths[i], 195, rgbCaptions[i]);
        txtRGB[i] = place<QLineEdit>(c, indexed("txtRGB", i), 1080, 900 + 300 * i, 795, 315, rgbDesign[i]);
        lblRGB[i]->setBuddy(txtRGB[i]);
    }
    lblColor = place<QLabel>(c, u"lblColor"_s, 1980, 900, 1155, 915);
    // lblColor shows the colour through its Window palette role, which is painted only when auto
    // fill is on.
    lblColor->setAutoFillBackground(true);
    cmdPickColour =
        commandButton(c, u"cmdPickColour"_s, 3180, 900, 0, u"&Pick..."_s, u"Choose Transparent Colour"_s);

    fraCurrent = place<QFrame>(this, u"fraCurrent"_s, 60, 2040, 5655, 915);
    fraCurrent->setFrameStyle(QFrame::Box | QFrame::Sunken);
    QFrame *const f = fraCurrent;
    lblItemIndex = place<QLabel>(f, u"lblItemIndex"_s, 120, 240, 555, 195, u"I&ndex:"_s);
    txtIndex = place<QLineEdit>(f, u"txtIndex"_s, 720, 180, 1215, 315);
    // The index box only shows the selection and is greyed with the button face colour.
    txtIndex->setReadOnly(true);
    setColour(txtIndex, QPalette::Base, systemCode(platform::ColorBtnFace));
    lblItemIndex->setBuddy(txtIndex);
    cmdBack = commandButton(f, u"cmdBack"_s, 2040, 180, 315, {}, u"Select Previous Icon"_s);
    arrowCaption(cmdBack, u"3"_s, true);
    cmdNext = commandButton(f, u"cmdNext"_s, 2355, 180, 315, {}, u"Select Next Icon"_s);
    arrowCaption(cmdNext, u"4"_s, false);
    lblItemKey = place<QLabel>(f, u"lblItemKey"_s, 2820, 240, 435, 195, u"&Key:"_s);
    txtKey = place<QLineEdit>(f, u"txtKey"_s, 3240, 180, 2175, 345);
    setColour(txtKey, QPalette::Base, systemCode(platform::ColorBtnFace));
    lblItemKey->setBuddy(txtKey);

    hscScroll = place<QScrollBar>(this, u"hscScroll"_s, 90, 3840, 5610, 195);
    hscScroll->setOrientation(Qt::Horizontal);
    // The bar starts with an empty range.
    hscScroll->setRange(0, 0);
    cmdAdd = commandButton(this, u"cmdAdd"_s, 120, 4260, 0, u"&Add..."_s, u"Add One or More Images"_s);
    cmdRemove =
        commandButton(this, u"cmdRemove"_s, 1200, 4260, 0, u"&Remove..."_s, u"Remove Selected Image"_s);
    cmdMoveDown =
        commandButton(this, u"cmdMoveDown"_s, 2340, 4260, 0, u"<<"_s, u"Move Selected Image Back"_s);
    cmdMoveUp = commandButton(this, u"cmdMoveUp"_s, 3420, 4260, 0, u">>"_s, u"Move Selected Image Forward"_s);
    cmdClear = commandButton(this, u"cmdClear"_s, 4680, 4260, 0, u"&Clear..."_s, u"Clear the Image List"_s);
    // The check box belongs to the current-image frame, below the key box, though it is made after
    // the bottom buttons.
    chkSetKeys = place<QCheckBox>(f, u"chkSetKeys"_s, 3240, 600, 2235, 195, u"&Set Keys from Filename(s)"_s);
    // The box is drawn taller than its place at this resolution: it grows down so as not to be cut.
    chkSetKeys->resize(chkSetKeys->width(), std::max(chkSetKeys->height(), chkSetKeys->sizeHint().height()));
    // The strip scrolls from the keyboard too, once the bar is reached with Tab.
    hscScroll->setFocusPolicy(Qt::TabFocus);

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
                              hscScroll,
                              cmdAdd,
                              cmdRemove,
                              cmdMoveDown,
                              cmdMoveUp,
                              cmdClear,
                              chkSetKeys};
    // Chains each control after the one before it, so Tab follows the array from the first radio
    // button to the check box.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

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
    // A list counts only when it is selected and its hIml is nonzero.
    return list && list->hIml() != 0;
}

qint32 ppgImages::transparentColour() const
{
    // -1 stands for the top-left-pixel choice; otherwise the colour box's OLE colour is passed as
    // a signed value.
    return optTransparentColour[0]->isChecked() ? -1 : qint32(m_colourBox);
}

void ppgImages::PropertyPage_Initialize()
{
    m_selected = 0;
    // Refreshes the preview from the boxes; with no key edited, the ApplyItemKey call inside it
    // writes nothing.
    txtRGB_Change(0);
    hscScroll->setEnabled(false);
    optTransparentColour_Click(0);
}

void ppgImages::PropertyPage_SelectionChanged()
{
    const controls::rkonImageList *list = SelectedControls(0);
    // The key box is white only when a selected list holds at least one image.
    showKeyBoxAs(list && list->ImageCount() > 0);
    DrawImageStrip();
}

void ppgImages::showKeyBoxAs(bool holdsImages)
{
    setColour(txtKey, QPalette::Base,
              systemCode(holdsImages ? platform::ColorWindow : platform::ColorBtnFace));
}

void ppgImages::PropertyPage_ApplyChanges()
{
    // A refused key keeps the dialog open on this page, so the box shows the key the image kept.
    if (m_selected > -1 && !ApplyItemKey())
        refuseApply();
    // The strip is drawn again whether or not the key was taken, so it shows the list as it now
    // stands.
    DrawImageStrip();
}

void ppgImages::txtKey_Change()
{
    // Text written by setKeyBoxText neither marks the page changed nor counts as a key to commit.
    if (m_keyTag == KeyPopulating)
        return;
    setChanged(true);
    m_keyTag = KeyChanged;
}

void ppgImages::setKeyBoxText(const QString &text)
{
    // The tag guards the textChanged handler during the write and is cleared right after it.
    m_keyTag = KeyPopulating;
    txtKey->setText(text);
    m_keyTag.clear();
}

bool ppgImages::ApplyItemKey()
{
    controls::rkonImageList *list = SelectedControls(0);
    // Having nothing to commit counts as taken, so callers learn only of a key the list refused.
    bool taken = true;
    if (m_keyTag == KeyChanged && m_selected >= 0 && list) {
        // ItemKey counts images from 1, hence m_selected + 1; the outcome is then read from
        // lastError, and any error refuses the key.
        list->ItemKey(m_selected + 1, txtKey->text());
        if (const std::optional<controls::ControlError> &error = list->lastError()) {
            QString text = error->description;
            // The stored forms keep a key one byte per character, the separator excepted.
            if (error->number == 380)
                text += QStringLiteral("\r\n\r\nA key can hold only characters of the Western European "
                                       "(Windows-1252) character set, other than \u00FF.");
            message(text, app::MsgButtons::Ok, app::MsgIcon::Information);
            taken = false;
        }
    }
    // The tag is cleared even on refusal, so a refused key is not written again until the box is
    // edited once more.
    m_keyTag.clear();
    return taken;
}

void ppgImages::cmdMoveUp_Click()
{
    controls::rkonImageList *list = SelectedControls(0);
    // hasList is checked first, so list is non-null when used. Nothing moves when the selected
    // image is the last; with three images and m_selected 0, images 1 and 2 swap and the selection
    // moves to 1.
    if (!hasList() || m_selected < 0 || list->ImageCount() <= m_selected + 1)
        return;
    // A pending key is committed first, so it goes to the image it was typed for before that image
    // moves.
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
    // The first image, m_selected 0, cannot move back.
    if (!hasList() || m_selected < 1 || list->ImageCount() <= 0)
        return;
    ApplyItemKey();
    // Swaps the selected image (1-based m_selected + 1) with the one before it; for example,
    // m_selected 2 swaps images 3 and 2 and leaves position 1 selected.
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
    // Removes the selected image by its 1-based position; with no images, the button is disabled
    // instead.
    if (list->ImageCount() > 0)
        list->RemoveImage(m_selected + 1);
    else
        cmdRemove->setEnabled(false);
    DrawImageStrip();
}

void ppgImages::cmdClear_Click()
{
    // Any answer but Yes leaves the list as it is.
    if (message(QStringLiteral("Are you sure you want to remove all icons?"), app::MsgButtons::YesNo,
                app::MsgIcon::Question) != app::MsgResult::Yes)
        return;
    // The list is cleared only when one is selected; the strip is redrawn and the page marked
    // changed in any case.
    if (controls::rkonImageList *list = SelectedControls(0))
        list->Clear();
    DrawImageStrip();
    setChanged(true);
}

void ppgImages::optTransparentColour_Click(int index)
{
    const bool automatic = index == 0;
    for (int i = 0; i < 3; ++i) {
        // For the automatic choice the three boxes are read-only and greyed; for an explicit
        // colour they are editable in window colours.
        txtRGB[i]->setReadOnly(automatic);
        setColour(txtRGB[i], QPalette::Base,
                  systemCode(automatic ? platform::ColorBtnFace : platform::ColorWindow));
        setColour(txtRGB[i], QPalette::Text,
                  systemCode(automatic ? platform::ColorBtnShadow : platform::ColorWindowText));
        setColour(lblRGB[i], QPalette::WindowText,
                  systemCode(automatic ? platform::ColorBtnShadow : platform::ColorWindowText));
    }
    // The automatic choice shows button face in the colour box; an explicit choice shows the
    // colour built from the three boxes.
    if (automatic)
        setColourBox(systemCode(platform::ColorBtnFace));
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
    // m_colourBox is what transparentColour returns for an explicit colour and what Pick starts
    // the dialog from.
    m_colourBox = oleColour;
    setColour(lblColor, QPalette::Window, oleColour);
}

void ppgImages::UpdateColourPreview()
{
    // The colour is built as red + 256 x green + 65536 x blue, the byte order of an OLE colour:
    // components 0, 255 and 255 give 16776960.
    if (optTransparentColour[1]->isChecked())
        setColourBox(quint32(controls::ParseColourComponent(txtRGB[0]->text())) +
                     256u * quint32(controls::ParseColourComponent(txtRGB[1]->text())) +
                     65536u * quint32(controls::ParseColourComponent(txtRGB[2]->text())));
    else
        setColourBox(systemCode(platform::ColorBtnFace));
}

void ppgImages::cmdPickColour_Click()
{
    // translateColor resolves a system colour code into the colour it names before the dialog
    // starts from it.
    qint32 colour = qint32(platform::translateColor(m_colourBox));
    if (!app::ShowColorDialog(colour, true, true, false, cmdPickColour, 0, app::programCustomColors(),
                              m_colorDialog))
        return;
    // The chosen colour is split back into its bytes, red lowest: 16776960 gives red 0, green 255
    // and blue 255. Each write also runs txtRGB_Change.
    txtRGB[0]->setText(QString::number(colour & 0xFF));
    txtRGB[1]->setText(QString::number((colour & 0xFF00) / 256));
    txtRGB[2]->setText(QString::number((colour & 0xFF0000) / 65536));
    UpdateColourPreview();
}

} // namespace imagelisteditor
