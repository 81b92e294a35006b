#pragma once
// A caption of the calculator window (display, counter, time display, running total) as model
// state: assigning a different text stores it, tells the views and runs the change handler
// before the assignment returns.
#include "calculator/notify.h"

#include <QString>
#include <functional>

namespace calculator
{

class TextItem
{
public:
    explicit TextItem(QString initial = QString()) : m_text(std::move(initial)) {}

    const QString &text() const { return m_text; }

    // An equal text changes nothing and runs no handler.
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        changed(m_text);
        if (m_handler)
            m_handler();
    }

    void setChangeHandler(std::function<void()> handler) { m_handler = std::move(handler); }

    Notifier<const QString &> changed;

private:
    QString m_text;
    std::function<void()> m_handler;
};

// The display keeps the whole number behind its 22 visible characters, so that a long total
// goes on as the next operand with its real value.
class DisplayItem : public TextItem
{
public:
    static constexpr int Width = 22;
    using TextItem::TextItem;
    QString shown() const { return text().left(Width); }
};

// An RGB colour written &HBBGGRR, as the window system takes it.
using Colour = quint32;
inline constexpr Colour ColourBlue = 0xFF0000;
inline constexpr Colour ColourRed = 0x0000FF;
inline constexpr Colour ColourBlack = 0x000000;
inline constexpr Colour ColourWhite = 0xFFFFFF;

class ColourItem
{
public:
    explicit ColourItem(Colour initial) : m_value(initial) {}
    Colour value() const { return m_value; }
    void setValue(Colour value)
    {
        if (value == m_value)
            return;
        m_value = value;
        changed(m_value);
    }
    Notifier<Colour> changed;

private:
    Colour m_value;
};

} // namespace calculator
