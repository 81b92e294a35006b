/*
 * Builds a date form over a named locale, a scripted dialog set and a message catalogue, pins its
 * today to kToday, counts its unload requests and loads it. keys() turns a key script into
 * pressKey calls, fields() and messagesShown() read back the boxes and the dialogs shown, and
 * inLocale() rewrites day-first dates for the rig's locale.
 */
#include "daterig.h"

#include "platform/dates.h"

namespace datetest
{

Rig::Rig(const QString &localeName, int uiLanguage)
    : locale(platform::Locale::fromName(localeName)), messages(uiLanguage)
{
    // Made in the body, after the locale, dialogs and messages it takes are in place.
    form = std::make_unique<dates::DateForm>(locale, dialogs, messages, uiLanguage);
    // A fixed today keeps load texts and year completion independent of the clock.
    form->today = [] { return kToday; };
    form->unloadRequested = [this] { ++unloads; };
    // Runs after both hooks are set, so loading already sees the fixed today.
    form->Form_Load();
}

void Rig::keys(const QString &sequence)
{
    using namespace dates;
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        if (sequence[i] != u'{') {
            const QChar c = sequence[i];
            // Key code first, character second: a digit passes as itself, a letter as its upper
            // case, so 'a' is sent as ('A', 'a').
            form->pressKey(c.isDigit() ? c.unicode() : c.toUpper().unicode(), c.unicode());
            continue;
        }
        const qsizetype end = sequence.indexOf(u'}', i);
        const QString name = sequence.mid(i + 1, end - i - 1);
        // Moving i to the '}' lets the loop's ++i step past the name.
        i = end;
        // Navigation keys carry character 0; backspace, Enter and Esc carry their control codes.
        static const struct {
            const char16_t *name;
            int keyCode;
            int ascii;
        } named[] = {{u"BS", KeyBack, 8},   {u"ENTER", KeyReturn, 13}, {u"ESC", KeyEscape, 27},
                     {u"LEFT", KeyLeft, 0}, {u"RIGHT", KeyRight, 0},   {u"HOME", KeyHome, 0},
                     {u"END", KeyEnd, 0},   {u"DEL", KeyDelete, 0}};
        bool known = false;
        for (const auto &k : named) {
            if (name == QStringView(k.name)) {
                form->pressKey(k.keyCode, k.ascii);
                known = true;
            }
        }
        if (!known)
            qFatal("unknown key name {%s}", qPrintable(name));
    }
}

void Rig::keysInto(dates::Field field, const QString &sequence)
{
    form->setFocus(field);
    keys(sequence);
}

// Only a full ten-character date valid in day-first order is converted, so "" and "__/__/____"
// come back unchanged; in en_US "15/03/2024" becomes "03/15/2024".
QString Rig::inLocale(const QString &dayFirst) const
{
    const platform::Locale br = platform::Locale::fromName(QStringLiteral("pt_BR"));
    const auto date = platform::toDate(dayFirst, br, kToday);
    if (!date || dayFirst.size() != 10)
        return dayFirst;
    return platform::shortDateText(*date, locale);
}

QString Rig::fields() const
{
    const dates::DateForm &f = *form;
    // The final date comes before the initial one, as the header's field order says.
    return QStringList{f.txtData[1].text(), f.txtData[0].text(), f.txtAnos.text(),     f.txtMeses.text(),
                       f.txtSemanas.text(), f.txtDias.text(),    f.lblBissextos.text()}
        .join(u'|');
}

QStringList Rig::messagesShown() const
{
    QStringList texts;
    for (const auto &box : dialogs.shown)
        texts << box.text;
    return texts;
}

} // namespace datetest
