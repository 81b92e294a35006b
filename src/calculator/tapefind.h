#pragma once
// The tape menu's Find (F3) and Group (Ctrl+A): stepping through the hits of a text on the
// tape, and one block with the sums of every interest block on it.
#include "calculator/tapeformat.h"
#include "platform/locale.h"

#include <QString>
#include <optional>

namespace app
{
class MessageCatalogue;
}

namespace calculator
{

class Calculator;

// Where a search of `needle` in `tape` lands when the current hit starts at `selStart`: the
// 0-based start of the next hit, letter case ignored, searching from selStart + 1 on.
std::optional<qsizetype> findOnTape(const QString &tape, const QString &needle, qsizetype selStart);

// The sums that Group adds up, in ten-thousandths (the currency type's fixed point).
struct GroupSums {
    qint64 initial = 0;
    qint64 interest = 0;
    qint64 final = 0;
};

// Labels of the interest blocks, in the current language, each with its trailing blank.
struct GroupLabels {
    QString initial;  // message 154
    QString interest; // message 158
    QString final;    // message 159
};

// Sums of the amount lines below the labels; nothing when the tape cannot be read that way
// (an amount that is not a number, a label without the two others after it, a long tape).
std::optional<GroupSums> groupSums(const QString &tape, const GroupLabels &labels,
                                   const platform::Locale &loc);

// The nine lines of the capitalization-totals block.
QString groupBlock(const GroupSums &sums, const app::MessageCatalogue &messages, const platform::Locale &loc);

// The window gives the tape the focus before the search box opens.
class TapeFindView
{
public:
    virtual ~TapeFindView() = default;
    virtual void focusTape() = 0;
};

class TapeFind
{
public:
    explicit TapeFind(Calculator &calc, TapeFindView *view = nullptr) : c(calc), m_view(view) {}

    void mnuLocalizar_Click();
    void mnuAgrupar_Click();

private:
    Calculator &c;
    TapeFindView *m_view;
};

} // namespace calculator
