#pragma once
// The amount in words spread over the two words lines of a cheque or a promissory note.
#include <QString>

namespace documents
{

// The cheque's first line holds at most 69 characters, the note's 63.
inline constexpr int ChequeFirstLineLimit = 69;
inline constexpr int NoteFirstLineLimit = 63;

// What happens to a text whose first `limit` characters hold no blank.
enum class NoBlank {
    CutAtLimit,        // line 1 takes the first `limit` characters (the cheque)
    WholeOnSecondLine, // line 1 stays empty (the note)
};

struct WordLines {
    QString first;
    QString second;
    friend bool operator==(const WordLines &, const WordLines &) = default;
};

// A text longer than `limit` is cut after the last blank within its first `limit` characters: that
// blank ends line 1 and the word that did not fit whole opens line 2, which takes the whole rest.
WordLines splitWords(const QString &text, int limit, NoBlank rule);

// The asterisk fillers that strike out the rest of each printed line: 69 characters after line 1
// ("*" and 34 times " *"), 74 after line 2 (37 times " *"), appended directly; a field holds as
// much of them as ends inside it (documents::fittedLine).
QString firstLineFiller();
QString secondLineFiller();

} // namespace documents
