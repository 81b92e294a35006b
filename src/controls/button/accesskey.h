#pragma once
// The flat button's access key, taken from its caption by the button's own rule (not the
// toolkit's mnemonic rule): the character after the first "&", in lower case; a leading "&&"
// pair is skipped once; a caption shorter than two characters has none.
#include <QChar>
#include <QString>

namespace controls
{

// The access key of a caption, or a null character when it has none.
QChar accessKeyOf(const QString &caption);

} // namespace controls
