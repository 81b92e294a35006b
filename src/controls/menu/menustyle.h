#pragma once
// The style the menu control sets on every menu and bar it takes over: items are measured and
// painted by the control, everything else by the application's style.
#include <QPointer>
#include <QProxyStyle>

namespace controls
{

class PopMenu;

class MenuStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    explicit MenuStyle(PopMenu *control);

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

private:
    int itemFor(ContentsType type, const QStyleOption *option, const QWidget *widget) const;
    PopMenu *m_control;
};

} // namespace controls
