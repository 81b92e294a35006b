#pragma once
// Windows-1252 text, for the files and ports whose readers expect it (registry export, raw
// printer output). Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code page leaves undefined,
// map to U+0081, U+008D, U+008F, U+0090 and U+009D both ways, so that every byte string survives
// a round trip.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform
{

// Every character the code page cannot hold becomes "?" (one per character, surrogate pairs included).
QByteArray toCp1252(QStringView text);
// Whether the code page holds the character (one that toCp1252 does not write as "?").
bool inCp1252(QChar c);
QString fromCp1252(QByteArrayView bytes);

} // namespace platform
