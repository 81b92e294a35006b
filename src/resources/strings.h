#pragma once
// The program's string table: every caption, prompt and message that follows the interface
// language, compiled in. A text's id is its message base × 10 + the language digit.
#include <span>

namespace resources
{

// Language digits of the table.
inline constexpr int kPortuguese = 1;
inline constexpr int kEnglish = 2;
inline constexpr int kSpanish = 3;

// Insertion marks inside a text; "|" stands for a line break.
inline constexpr char16_t kMark1 = u'\u008D';
inline constexpr char16_t kMark2 = u'\u017D';
inline constexpr char16_t kMark3 = u'\u008F';
inline constexpr char16_t kLineBreakMark = u'|';

// Bases from the first to the last exist in Portuguese only; later ones are in every language.
inline constexpr int kFirstPortugueseOnlyBase = 900;
inline constexpr int kLastPortugueseOnlyBase = 999;
constexpr bool isPortugueseOnlyBase(int base)
{
    return base >= kFirstPortugueseOnlyBase && base <= kLastPortugueseOnlyBase;
}

struct StringEntry {
    int base;
    int language;
    const char16_t *text;

    constexpr int id() const { return base * 10 + language; }
};

// The whole table, sorted by id.
std::span<const StringEntry> stringTable();

// The text stored under `id`, or nullptr when the table has none.
const char16_t *findString(int id);

} // namespace resources
