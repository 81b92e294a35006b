#pragma once
// ppgControl: the "Properties" page of the image list, for its icon size and colour depth. The
// page changes the list only when it is applied; a new size makes the list again with every image
// scaled to it, and a new depth alone is recorded for the next time the list is made.
#include "imagelisteditor/propertypage.h"
#include "platform/locale.h"

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace imagelisteditor
{

class ppgControl final : public PropertyPage
{
    Q_OBJECT
public:
    // Makes the list again at a new size and depth; false when it kept the list as it was.
    using Rebuild = std::function<bool(controls::rkonImageList &, qint32 width, qint32 height, qint32 depth)>;

    // Sizes are read as numbers of the `numbers` locale.
    explicit ppgControl(app::Dialogs &dialogs, const platform::Locale &numbers = platform::Locale::system(),
                        QWidget *parent = nullptr);

    QString caption() const override { return QStringLiteral("Properties"); }
    void PropertyPage_Initialize() override;
    void PropertyPage_SelectionChanged() override;
    void PropertyPage_ApplyChanges() override;

    void setRebuild(Rebuild rebuild) { m_rebuild = std::move(rebuild); }

    void cmdSize_Click(int index);
    void txtIconSize_Change(int index);
    void cboColourDepth_Click();

private:
    // The icon size a box holds: its number rounded half to even, when that is a size the list
    // can be made with.
    std::optional<qint32> iconSizeOf(const QLineEdit &box) const;
    void showSizes(qint32 width, qint32 height);

    QLabel *lblIconSize;
    QLabel *lblX;
    std::array<QLineEdit *, 2> txtIconSize{};
    QLabel *lblY;
    std::array<QPushButton *, 5> cmdSize{};
    QLabel *lblColourDepth;
    QComboBox *cboColourDepth;

    // The list position of the depth last shown or accepted; unset counts as 0.
    std::optional<int> m_depthPosition;
    platform::Locale m_numbers;
    Rebuild m_rebuild;
};

} // namespace imagelisteditor
