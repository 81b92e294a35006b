// Text pasted or dropped into the interest window's fields comes from anywhere; whatever gets
// through the fields' filters, the calculate command must end with a result or a message, and no
// field may show "inf", "nan" or an exponent.
#include "tools/finance/juroform.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using tools::finance::JuroField;
    if (size < 2 || size > 4096)
        return 0;
    static const platform::Locale locales[] = {platform::Locale::fromName(QStringLiteral("pt_BR")),
                                               platform::Locale::fromName(QStringLiteral("en_US"))};
    tools::finance::JuroForm form(locales[data[0] & 1]);
    // Five pastes, one per input field, split at the bytes 0x00.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QStringList parts = text.split(QChar(0));
    const JuroField inputs[] = {JuroField::ValVista, JuroField::ValPrest, JuroField::Parcelas,
                                JuroField::Dias, JuroField::JuroAp};
    for (int i = 0; i < 5 && i < parts.size(); ++i) {
        calculator::TextItem &item = form.field(inputs[i]);
        const QString before = item.text();
        item.setText(before + form.filteredInsert(inputs[i], before, before.size(), 0, parts[i]));
    }
    const tools::finance::CalcOutcome outcome = form.cmdCalcular_Click();
    if (outcome.message == 0 && !form.solved())
        __builtin_trap();
    for (const JuroField f :
         {JuroField::ValPrest, JuroField::JuroAp, JuroField::ValFinal, JuroField::JuroTot}) {
        const QString &t = form.field(f).text();
        if (t.contains(QLatin1String("inf")) || t.contains(QLatin1String("nan")) ||
            t.contains(QLatin1Char('e')))
            __builtin_trap();
    }
    return 0;
}
