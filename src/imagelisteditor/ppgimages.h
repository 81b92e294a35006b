#pragma once
// ppgImages: the editor's "Images" page. It shows the images of the open list in a strip drawn on
// the page, selects one by a click or with Back and Next, edits its key, moves it back and forward,
// removes it, clears the list, adds files (icons, cursors, animated cursors, bitmaps, pictures) right
// after the selected image, and keeps the transparent colour used for bitmaps. Every command changes
// the list at once; applying the page only commits a key being edited.
#include "app/commondialog.h"
#include "imagelisteditor/propertypage.h"
#include "imagelisteditor/stripgeometry.h"

#include <QImage>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace imagelisteditor
{

class ppgImages : public PropertyPage
{
    Q_OBJECT
public:
    explicit ppgImages(app::Dialogs &dialogs, QWidget *parent = nullptr);
    ~ppgImages() override;

    QString caption() const override { return QStringLiteral("Images"); }

    void PropertyPage_Initialize() override;
    void PropertyPage_SelectionChanged() override;
    void PropertyPage_ApplyChanges() override;
    // A mouse press on the page; x and y in twips from the page's top-left corner.
    void PropertyPage_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);

    // The dialogs the page opens; tests script them.
    void setFileDialogRunner(app::FileDialogRunner run) { m_fileDialog = std::move(run); }
    void setColorDialogRunner(app::ColorDialogRunner run) { m_colorDialog = std::move(run); }

    // The zero-based position of the selected image; -1 for none.
    int selectedPosition() const { return m_selected; }
    // The strip's outer box as last drawn, in pixels of the page.
    StripRect recordedStripBox() const { return m_stripBox; }
    // The colour bitmaps are added with: -1 for each bitmap's top-left pixel, otherwise the colour
    // box's background (an OLE colour).
    qint32 transparentColour() const;

    // The page's controls, by their names.
    QFrame *fraTransparentColour;
    QLabel *lblBitmapColour;
    std::array<QRadioButton *, 2> optTransparentColour;
    std::array<QLabel *, 3> lblRGB;
    std::array<QLineEdit *, 3> txtRGB;
    QLabel *lblColor;
    QPushButton *cmdPickColour;
    QFrame *fraCurrent;
    QLabel *lblItemIndex;
    QLineEdit *txtIndex;
    QPushButton *cmdBack;
    QPushButton *cmdNext;
    QLabel *lblItemKey;
    QLineEdit *txtKey;
    QCheckBox *chkSetKeys;
    QScrollBar *hscScroll;
    QPushButton *cmdAdd;
    QPushButton *cmdRemove;
    QPushButton *cmdMoveDown;
    QPushButton *cmdMoveUp;
    QPushButton *cmdClear;

    void cmdBack_Click();
    void cmdNext_Click();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    void cmdRemove_Click();
    void cmdClear_Click();
    void cmdPickColour_Click();
    void cmdAdd_Click();
    void hscScroll_Change();
    void optTransparentColour_Click(int index);
    void txtKey_Change();
    void txtRGB_Change(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildControls();
    void DrawImageStrip();
    void ScrollSelectionIntoView(int direction);
    // Commits a key being edited; false when the list refused it.
    bool ApplyItemKey();
    void UpdateColourPreview();
    void setColourBox(quint32 oleColour);
    void setKeyBoxText(const QString &text);
    // The key box white while there are images to key, grey otherwise.
    void showKeyBoxAs(bool holdsImages);
    // Adds one file as its extension says; the list's image count afterwards tells what came in.
    void addFile(const QString &path, qint32 insertPosition, const QString &key, qint32 backColour);
    void AddImageFile(const QString &path, qint32 insertPosition, const QString &key);
    bool hasList() const;

    app::FileDialogRunner m_fileDialog;
    app::ColorDialogRunner m_colorDialog;
    // What the strip drawing leaves on the page, kept through repaints until it draws again.
    QImage m_surface;
    int m_selected = 0;
    StripRect m_stripBox;
    quint32 m_colourBox = 0;
    QString m_keyTag;
    bool m_drawing = false;
};

} // namespace imagelisteditor
