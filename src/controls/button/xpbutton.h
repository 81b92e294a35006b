#pragma once
// XPButton: the program's own flat push button, every keypad key and every command button.
// It paints its whole face on a retained image (gradient face, dark blue border, cut corners,
// hover, focus and pressed looks), can act as a toggle, and raises its own mouse, key and click
// events to the window that holds it. Event arguments are references: a handler that changes
// one changes what the button does next. Windows build their buttons from a property bag.
#include "controls/button/facecolors.h"
#include "controls/button/facedrawing.h"
#include "platform/olecolor.h"
#include "platform/propertybag.h"

#include <QAbstractButton>
#include <QFont>
#include <QImage>
#include <QTimer>

namespace controls
{

class XPButton : public QAbstractButton
{
    Q_OBJECT
public:
    // A new instance with the control's own defaults (white face, black caption, "Verdana").
    explicit XPButton(QWidget *parent = nullptr);
    // A stored instance: the defaults, then everything the bag holds.
    static XPButton *fromProperties(const platform::PropertyBag &bag, QWidget *parent = nullptr);

    // Loads the stored values (keys as written by writeProperties; missing keys read as their
    // defaults). Does not draw and leaves the widget's own enabled state alone.
    void readProperties(const platform::PropertyBag &bag);
    // Writes every property, in the stored order; pictures only when set.
    void writeProperties(platform::PropertyBag &bag) const;

    // Caption, the default member: "&" marks the access key.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    platform::OleColor backColor() const { return m_backColor; }
    void setBackColor(platform::OleColor colour);
    platform::OleColor backOver() const { return m_backOver; }
    void setBackOver(platform::OleColor colour);
    platform::OleColor foreColor() const { return m_foreColor; }
    void setForeColor(platform::OleColor colour);
    platform::OleColor foreOver() const { return m_foreOver; }
    void setForeOver(platform::OleColor colour);
    platform::OleColor maskColor() const { return m_maskColor; }
    void setMaskColor(platform::OleColor colour);

    // The button's Enabled property. A disabled button draws its disabled face and gives no
    // Click; the widget itself is enabled or disabled to match only once it has been shown, so
    // a button loaded disabled still raises its mouse events.
    bool buttonEnabled() const { return m_enabled; }
    void setButtonEnabled(bool enabled);

    QFont buttonFont() const { return m_font; }
    void setButtonFont(const QFont &font);
    void setFontBold(bool bold);
    bool fontBold() const { return m_font.bold(); }
    void setFontItalic(bool italic);
    bool fontItalic() const { return m_font.italic(); }
    void setFontUnderline(bool underline);
    bool fontUnderline() const { return m_font.underline(); }
    // Whole points: 8.25 reads as 8.
    qint16 fontSize() const;
    void setFontSize(qint16 points);
    QString fontName() const { return m_font.family(); }
    void setFontName(const QString &name);

    bool showFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool show);
    bool softBevel() const { return m_softBevel; }
    void setSoftBevel(bool soft);

    QImage pictureNormal() const { return m_pictureNormal; }
    void setPictureNormal(const QImage &picture);
    QImage pictureOver() const { return m_pictureOver; }
    void setPictureOver(const QImage &picture);
    // 0 left of the caption, 1 right, 2 above, 3 below, 4 behind it.
    qint32 picturePosition() const { return m_picturePosition; }
    void setPicturePosition(qint32 position);
    bool useMaskColor() const { return m_useMaskColor; }
    void setUseMaskColor(bool use);
    // Relief of caption and picture: 0 none, 1 raised, 2 sunken, 3 shadow.
    qint32 specialEffect() const { return m_specialEffect; }
    void setSpecialEffect(qint32 effect);

    bool checkBoxBehaviour() const { return m_checkBoxBehaviour; }
    void setCheckBoxBehaviour(bool on);
    // The toggle state; for a plain button, true shows it pressed (the calculator shows keyboard
    // keys this way). Setting it never raises Click.
    bool value() const { return m_value; }
    void setValue(bool value);

    // Shown as the window's default button (the blue frame, as with the focus).
    void setDisplayAsDefault(bool on);
    bool displayAsDefault() const { return m_displayAsDefault; }

    void disableRefresh();
    void refresh();

    // The retained face image the widget shows, at the screen's density (its device pixel ratio).
    const QImage &surface()
    {
        drawPendingFace();
        return m_surface;
    }
    // Face state of the last completed drawing: 0 normal, 2 pressed.
    quint8 lastState()
    {
        drawPendingFace();
        return m_lastState;
    }
    bool isHovering() const { return m_isHovering; }
    EdgeRect textRect() const
    {
        ensureTextRect();
        return m_textRect;
    }
    QPoint picturePos() const
    {
        ensureTextRect();
        return {m_pictureX, m_pictureY};
    }
    QSize pictureSize() const { return {m_pictureWidth, m_pictureHeight}; }
    // The access key in lower case, or a null character.
    QChar accessKey() const { return m_accessKey; }
    // The colours of the current drawing state.
    DerivedColors derivedColors() const { return m_colours; }

    // How often the pointer is checked while the hover look is on.
    static constexpr int HoverPollMs = 10;
    // How long a timed release of Space waits for the press of a repeat.
    static constexpr int SpaceRepeatWaitMs = 60;

Q_SIGNALS:
    void Click();
    void MouseDown(qint16 &button, qint16 &shift, float &x, float &y);
    void MouseMove(qint16 &button, qint16 &shift, float &x, float &y);
    void MouseUp(qint16 &button, qint16 &shift, float &x, float &y);
    void KeyPress(qint16 &keyAscii);
    void KeyDown(qint16 &keyCode, qint16 &shift);
    void KeyUp(qint16 &keyCode, qint16 &shift);
    void MouseOver();
    void MOUSEOUT();
    // A stored property changed; carries its storage key ("BCOL", "TX", "VALUE", ...).
    void propertyChanged(const QString &key);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void changeEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void initProperties();
    void onMouseDown(qint16 button, qint16 shift, float x, float y);
    void onClick();
    void onAccessKeyPress();
    void onKeyUp(qint16 code, qint16 shift);
    void onOverTimer();
    bool isMouseOverAt(const QPoint &globalPos) const;

    // Draws the face for `state` (0 normal, 2 pressed) into the surface and asks for a painting.
    void drawButton(quint8 state, bool force = false);
    // The drawing itself; false when nothing was drawn (an unchanged face, no size, hidden).
    bool drawFace(quint8 state, bool force);
    // Draws the face a showing left for later.
    void drawPendingFace();
    // A blank surface of the button's size for the screen's density.
    void makeSurface();
    void redraw() { drawButton(m_faceDue ? m_dueState : m_lastState, true); }
    void paintNormalFace();
    void paintPressedFace();
    void paintDisabledFace();
    void drawCaption(qint32 captionState);
    // The relief's passes under a caption drawn at `rect`, in the order they are drawn.
    void addCaptionEffect(std::vector<CaptionPass> &passes, const EdgeRect &rect);
    void drawPictures(quint8 pictureState);
    void drawPictureEffect(int offset);

    void computeColors();
    void coloursChanged(const QString &key);
    // Marks the caption's place for measuring again; ensureTextRect() measures it when a drawing
    // or a caller needs it, so a run of property changes measures once.
    void calcTextRect();
    void ensureTextRect() const;
    void calcPicturePosition() const;
    void calcPictureSize();
    void updateAccessKey();
    void makeRoundRegion();
    void applyPointer();
    QFont drawingFont() const;
    int screenDpi() const;

    // Stored properties.
    qint32 m_picturePosition = 0;
    qint32 m_specialEffect = 0;
    platform::OleColor m_backColor = 0xFFFFFF;
    platform::OleColor m_backOver = 0xFFFFFF;
    platform::OleColor m_foreColor = 0;
    platform::OleColor m_foreOver = 0xFF0000;
    platform::OleColor m_maskColor = 0xC0C0C0;
    bool m_useMaskColor = true;
    bool m_handFlag = false;
    QImage m_pictureNormal;
    QImage m_pictureOver;
    QString m_caption;
    QFont m_font;
    bool m_enabled = true;
    bool m_softBevel = false;
    bool m_showFocusRect = true;
    bool m_checkBoxBehaviour = false;
    bool m_value = false;

    // Layout.
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    mutable bool m_textRectStale = true;
    mutable EdgeRect m_layoutRect;
    mutable EdgeRect m_textRect;
    mutable EdgeRect m_pressedTextRect;
    mutable int m_pictureX = 0, m_pictureY = 0;
    int m_pictureWidth = 0, m_pictureHeight = 0;
    QChar m_accessKey;

    // Input and drawing state.
    quint8 m_lastMouseButton = 0;
    quint8 m_lastKeyDownCode = 0;
    bool m_hasFocus = false;
    bool m_displayAsDefault = false;
    DerivedColors m_colours;
    quint8 m_lastState = 0;
    QString m_lastCaption;
    bool m_drawingEnabled = true;
    bool m_isHovering = false;
    bool m_isShown = false;
    bool m_faceDue = false;
    quint8 m_dueState = 0; // the state the face left for later is drawn in
    qint32 m_captionState = 0;
    Bgr m_textColour = 0; // the surface's current text colour
    // The caption as the face being drawn lays it out: its passes (relief, text) share it.
    QFont m_captionFont;
    CaptionLayout m_captionLayout;
    // The caption as it was last measured, and the width it was measured in.
    mutable QString m_measuredCaption;
    mutable QFont m_measuredFont;
    mutable CaptionLayout m_measuredLayout;
    mutable int m_measuredWidth = 0;
    Qt::MouseButtons m_pressedHere;
    bool m_inTimer = false;

    QImage m_surface;
    QTimer m_overTimer;

    // A timed release of Space waits for a press with its time stamp (a repeat X11 did not mark)
    // before it counts; a hold clicks once, even when a repeat's press comes after the wait.
    QTimer m_spaceRelease;
    ulong m_spaceReleaseTime = 0;
    qint16 m_spaceReleaseShift = 0;
    bool m_holdClicked = false;
};

} // namespace controls
