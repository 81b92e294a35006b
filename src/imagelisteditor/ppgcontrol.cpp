/*
 * Lays out the image list's Properties page and moves the icon size and colour depth between the
 * selected list and the page's controls. Each size box and the depth list carries a string "Tag"
 * property. While the page writes a value itself, it sets that tag to Changing, so the change
 * handlers can tell the page's own writes from the user's and mark the page changed only for the
 * user's. PropertyPage_Initialize fills the depth list, and PropertyPage_SelectionChanged shows
 * the first selected list's values. PropertyPage_ApplyChanges checks the boxes, asks before
 * distorting existing images, and writes the result back, through the rebuild function when the
 * size changes.
 */
#include "imagelisteditor/ppgcontrol.h"
#include "controls/imagelist/pagelogic.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace imagelisteditor
{

namespace
{

using platform::twips;

// While a box or the list holds this tag the page itself is writing it, and the change does
// not mark the page changed.
const QString Changing = QStringLiteral("CHANGING");
// The name of the dynamic property in which tag and setTag keep a control's tag.
const char *const TagProperty = "Tag";

QString tag(const QObject *control)
{
    // A control that was never tagged has an invalid property, which reads as an empty string, so
    // its changes count as the user's.
    return control->property(TagProperty).toString();
}

void setTag(QObject *control, const QString &text)
{
    control->setProperty(TagProperty, text);
}

// One preset size button: its caption, the square size its tag holds as text, its tool tip, and
// its left edge in twips; the buttons sit 900 twips apart on one row.
struct SizeButton {
    const char *caption;
    const char *tag;
    const char *toolTip;
    int left;
};
constexpr SizeButton SizeButtons[] = {
    {"&16 x 16", "16", "16 x 16 Image List", 60},   {"&24 x 24", "24", "24 x 24 Image List", 960},
    {"&32 x 32", "32", "32 x 32 Image list", 1860}, {"&48 x 48", "48", "48 x 48 Image List", 2760},
    {"&72 x 72", "72", "72 x 72 Image List", 3660},
};

// In order of increasing depth: a lower position is a lower depth.
struct DepthEntry {
    const char *text;
    qint32 value;
};
// Each entry's item data is its depth value. PropertyPage_SelectionChanged matches it against the
// list's ColourDepth and PropertyPage_ApplyChanges writes it back; (Default) is 0.
constexpr DepthEntry DepthEntries[] = {
    {"(Default)", 0},
    {"16 colour (4 bit)", 4},
    {"256 colour (8 bit)", 8},
    {"65,000 colours (16 bit)", 16},
    {"True Colour (24 bit)", 24},
    {"Excessive (32 bit)", 32},
};

// The start of both questions asked before a new size is used on a list that holds images.
const QString SizeDistorts =
    QStringLiteral("Changing size of the image list will distort any images you have added.");

// Makes a named label whose geometry is given in twips.
QLabel *label(QWidget *parent, const char *name, const char *text, const QRect &place)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    return l;
}

} // namespace

// The rebuild function starts as controls::rebuildAtSize and can be replaced with setRebuild; the
// `numbers` locale kept here is used later to read the size boxes.
ppgControl::ppgControl(app::Dialogs &dialogs, const platform::Locale &numbers, QWidget *parent)
    : PropertyPage(dialogs, parent), m_numbers(numbers), m_rebuild(controls::rebuildAtSize)
{
    platform::loadWindowFonts();
    setObjectName(QStringLiteral("ppgControl"));
    setFont(platform::tahoma(8.25));
    // The page has a fixed size of 5790 x 3600 twips, converted to pixels by twips.
    setFixedSize(twips(0, 0, 5790, 3600).size());

    // Created in their tab order.
    lblIconSize = label(this, "lblIconSize", "Icon &Size:", twips(60, 600, 2700, 240));
    lblX = label(this, "lblX", "&X", twips(60, 900, 195, 195));
    const int sizeLefts[] = {240, 1260};
    for (int i = 0; i < 2; ++i) {
        // The Y label is made between the two boxes, so creation order runs X label, width box, Y
        // label, height box.
        if (i == 1)
            lblY = label(this, "lblY", "&Y", twips(1080, 900, 195, 195));
        QLineEdit *box = txtIconSize[i] = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtIconSize_%1").arg(i));
        box->setGeometry(twips(sizeLefts[i], 840, 720, 330));
        setTag(box, QString());
        // Every edit of a box, including one made by a preset button, goes to txtIconSize_Change
        // with that box's index.
        connect(box, &QLineEdit::textChanged, this, [this, i] { txtIconSize_Change(i); });
    }
    lblIconSize->setBuddy(txtIconSize[0]);
    lblX->setBuddy(txtIconSize[0]);
    lblY->setBuddy(txtIconSize[1]);

    for (int i = 0; i < 5; ++i) {
        const SizeButton &preset = SizeButtons[i];
        QPushButton *button = cmdSize[i] = new QPushButton(QString::fromUtf8(preset.caption), this);
        button->setObjectName(QStringLiteral("cmdSize_%1").arg(i));
        button->setGeometry(twips(preset.left, 1260, 855, 315));
        button->setToolTip(QString::fromUtf8(preset.toolTip));
        button->setAutoDefault(false);
        // The tag holds the preset's size as text; cmdSize_Click reads it back with toInt, for
        // example "32" for the third button.
        setTag(button, QString::fromUtf8(preset.tag));
        connect(button, &QPushButton::clicked, this, [this, i] { cmdSize_Click(i); });
    }

    lblColourDepth = label(this, "lblColourDepth", "&Colour Depth:", twips(60, 1800, 2700, 240));
    cboColourDepth = new QComboBox(this);
    cboColourDepth->setObjectName(QStringLiteral("cboColourDepth"));
    cboColourDepth->setGeometry(twips(60, 2040, 2715, 315));
    setTag(cboColourDepth, QString());
    lblColourDepth->setBuddy(cboColourDepth);
    // currentIndexChanged fires for the page's own index changes as well as for the user's;
    // cboColourDepth_Click tells them apart by the tag.
    connect(cboColourDepth, &QComboBox::currentIndexChanged, this, [this] { cboColourDepth_Click(); });
}

void ppgControl::PropertyPage_Initialize()
{
    // No entry is chosen until the list's own depth is shown.
    setTag(cboColourDepth, Changing);
    for (const DepthEntry &entry : DepthEntries)
        cboColourDepth->addItem(QString::fromUtf8(entry.text), entry.value);
    cboColourDepth->setCurrentIndex(-1);
    setTag(cboColourDepth, QString());
    // Filling and clearing the list both run cboColourDepth_Click, which records positions.
    // Resetting afterwards leaves no remembered depth, so the next comparison uses position 0.
    m_depthPosition.reset();
}

// Writes both boxes under the Changing tag, so showing a list's size does not mark the page
// changed.
void ppgControl::showSizes(qint32 width, qint32 height)
{
    setTag(txtIconSize[0], Changing);
    setTag(txtIconSize[1], Changing);
    txtIconSize[0]->setText(QString::number(width));
    txtIconSize[1]->setText(QString::number(height));
    setTag(txtIconSize[0], QString());
    setTag(txtIconSize[1], QString());
}

void ppgControl::PropertyPage_SelectionChanged()
{
    controls::rkonImageList *list = SelectedControls(0);
    // With no selected list, the page keeps what it already shows.
    if (!list)
        return;
    showSizes(list->IconSizeX(), list->IconSizeY());

    setTag(cboColourDepth, Changing);
    // Chooses the entry whose data equals the list's depth; for example, depth 8 chooses position
    // 2, and the handler then remembers that position. A depth that matches no entry leaves the
    // current choice as it is.
    for (int i = 0; i < cboColourDepth->count(); ++i) {
        if (cboColourDepth->itemData(i).toInt() == list->ColourDepth()) {
            cboColourDepth->setCurrentIndex(i);
            break;
        }
    }
    setTag(cboColourDepth, QString());
}

void ppgControl::txtIconSize_Change(int index)
{
    // Only an edit made outside showSizes, by the user or by a preset button, marks the page
    // changed.
    if (tag(txtIconSize[index]).isEmpty())
        setChanged(true);
}

void ppgControl::cmdSize_Click(int index)
{
    const qint32 size = tag(cmdSize[index]).toInt();
    const controls::rkonImageList *list = SelectedControls(0);
    // The distortion question is asked only when the list holds images and the preset differs from
    // its current width or height. Answering No leaves the boxes untouched.
    if (list && list->ImageCount() != 0 && (list->IconSizeX() != size || list->IconSizeY() != size)) {
        const QString question = SizeDistorts + QStringLiteral("\r\n\r\nAre you sure you want to do this?");
        if (message(question, app::MsgButtons::YesNo, app::MsgIcon::Question) == app::MsgResult::No)
            return;
    }
    // These writes are untagged, so they mark the page changed through txtIconSize_Change.
    txtIconSize[0]->setText(QString::number(size));
    txtIconSize[1]->setText(QString::number(size));
}

void ppgControl::cboColourDepth_Click()
{
    const int position = cboColourDepth->currentIndex();
    // The position accepted last. With nothing remembered it is 0, so no choice counts as a
    // decrease.
    const int remembered = m_depthPosition.value_or(0);
    // The tag is empty only when the user, not the page, changed the index.
    const bool byUser = tag(cboColourDepth).isEmpty();
    const controls::rkonImageList *list = SelectedControls(0);
    // Only a depth the user chooses is warned about: the page showing the list's own depth (of
    // another list, or after a choice that was never applied) decreases nothing.
    if (byUser && position < remembered && list && list->ImageCount() > 0) {
        const QString question =
            QStringLiteral("Warning - decreasing the colour depth may affect images already stored in the "
                           "control.  Are you sure you want to do this?");
        // Example: remembered 3 (16 bit), the user picks 1 (4 bit) on a list with images, so the
        // question is asked. On No the index goes back to 3 under the Changing tag, and the nested
        // call only records 3 again.
        if (message(question, app::MsgButtons::YesNo, app::MsgIcon::Question) == app::MsgResult::No) {
            setTag(cboColourDepth, Changing);
            cboColourDepth->setCurrentIndex(remembered);
            setTag(cboColourDepth, QString());
            return;
        }
    }
    if (byUser)
        setChanged(true);
    // Every accepted or shown position, including -1 for none, becomes the one later choices are
    // compared with.
    m_depthPosition = position;
}

std::optional<qint32> ppgControl::iconSizeOf(const QLineEdit &box) const
{
    // Parses with the page's locale; text it cannot read gives no size.
    const std::optional<double> value = platform::toNumber(box.text(), m_numbers);
    if (!value)
        return std::nullopt;
    // nearbyint rounds in the current rounding mode, which is half to even by default: "16.5"
    // gives 16 and "17.5" gives 18.
    const double whole = std::nearbyint(*value);
    // The negated comparison also rejects NaN and infinity, and the bound keeps the value inside
    // qint64 before validIconSize judges it.
    if (!(std::fabs(whole) <= 1e9) || !controls::validIconSize(qint64(whole)))
        return std::nullopt;
    return qint32(whole);
}

void ppgControl::PropertyPage_ApplyChanges()
{
    controls::rkonImageList *list = SelectedControls(0);
    if (!list)
        return;
    const std::optional<qint32> width = iconSizeOf(*txtIconSize[0]);
    const std::optional<qint32> height = iconSizeOf(*txtIconSize[1]);
    // A box without a valid size refuses the apply and leaves the list unchanged.
    if (!width || !height) {
        message(QStringLiteral("Please enter a valid icon size."), app::MsgButtons::Ok,
                app::MsgIcon::Information);
        refuseApply();
        return;
    }

    const bool sizeChanged = list->IconSizeX() != *width || list->IconSizeY() != *height;
    if (sizeChanged && list->ImageCount() > 0) {
        const QString question = SizeDistorts + QStringLiteral("\r\n\r\nAre you sure?");
        if (message(question, app::MsgButtons::YesNo, app::MsgIcon::Question) == app::MsgResult::No) {
            // On No, the boxes go back to the list's current size.
            txtIconSize[0]->setText(QString::number(list->IconSizeX()));
            txtIconSize[1]->setText(QString::number(list->IconSizeY()));
            refuseApply();
            return;
        }
    }

    // With no depth chosen the list keeps its own.
    const int position = cboColourDepth->currentIndex();
    const qint32 depth = position >= 0 ? cboColourDepth->itemData(position).toInt() : list->ColourDepth();
    // With the same size nothing needs to be made again, so the size and depth are set on the list
    // directly.
    if (!sizeChanged) {
        list->IconSizeX(*width);
        list->IconSizeY(*height);
        list->ColourDepth(depth);
        return;
    }
    // A new size goes through m_rebuild with the chosen depth. A false result means the list kept
    // its size, depth and images, and the apply is refused after the message.
    if (!m_rebuild(*list, *width, *height, depth)) {
        message(QStringLiteral("The images could not be made again at %1 x %2, so the image list was left as "
                               "it was: its size, colour depth and images are unchanged.")
                    .arg(*width)
                    .arg(*height),
                app::MsgButtons::Ok, app::MsgIcon::Exclamation);
        refuseApply();
    }
}

} // namespace imagelisteditor
