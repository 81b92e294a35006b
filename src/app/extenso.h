#pragma once
// Amounts written out in Portuguese words, in capitals, for cheques and promissory notes.
#include "app/dialogs.h"
#include "platform/locale.h"

#include <QString>

namespace app
{

// ConverterExtenso: the amount in Portuguese words in capitals. With xMoeda the currency form
// ("... REAIS E ... CENTAVOS", ending without a blank); without it the plain form, which leaves out
// the currency words and ends with one blank. A value that is not a number, or lies outside
// 0.01 to 999999999999.99, shows "Dados inválidos para se converter por extenso" and gives "".
QString ConverterExtenso(double xValorNumerico, bool xMoeda, const platform::Locale &loc, Dialogs &dialogs);
// The same for a text, read as a number in the locale.
QString ConverterExtenso(const QString &xValorNumerico, bool xMoeda, const platform::Locale &loc,
                         Dialogs &dialogs);

} // namespace app
