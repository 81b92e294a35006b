/*
 * Builds a calculator on a fake clipboard, scripted boxes and a message catalogue for the given
 * locale and interface language, with a fixed today's date. It clears the calculator at once so
 * the tape holds only its header, and keeps that header. keys() turns a sequence of characters and
 * braced names into typed keys, key-downs or menu commands. The free functions rewrite en_US
 * numbers in a locale's decimal and group symbols.
 */
#include "rig.h"

#include <QDate>

namespace calctest
{

Rig::Rig(const QString &localeName, int uiLanguage)
    : locale(platform::Locale::fromName(localeName)), messages(uiLanguage)
{
    // A box the test did not script is answered No.
    dialogs.unscriptedAnswer = app::MsgResult::No;
    calc = std::make_unique<calculator::Calculator>(locale, clipboard, dialogs, messages);
    // The date hook is set before clearing, so the header line written by mnuLimpar_Click is the
    // same on every run.
    calc->hooks.today = [] { return QDate(2024, 3, 15); };
    calc->mnuLimpar_Click();
    // Kept so tapeBody() can strip exactly this prefix.
    header = calc->state().tape.text();
}

void Rig::keys(const QString &sequence)
{
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        // A braced name runs up to the next '}' and the loop resumes after it; an unknown name
        // stops the whole run with qFatal.
        if (sequence[i] == u'{') {
            const qsizetype end = sequence.indexOf(u'}', i);
            const QString name = sequence.mid(i + 1, end - i - 1);
            i = end;
            if (name == u"ENTER") {
                calc->typeKey(13);
            } else if (name == u"DEL") {
                calc->Form_KeyDown(46);
            } else if (name == u"ESC") {
                calc->Form_KeyDown(27);
            } else if (name == u"NUMLOCK") {
                calc->Form_KeyDown(144);
            } else if (name == u"BS") {
                calc->typeKey(8);
            } else if (name == u"UNDO") {
                calc->mnuUndo_Click();
            } else if (name == u"REDO") {
                calc->mnuRedo_Click();
            } else if (name == u"TIME") {
                calc->mnuTempo_Click();
            } else if (name == u"CLEAR") {
                calc->mnuLimpar_Click();
            } else {
                qFatal("unknown key name {%s}", qPrintable(name));
            }
            // Every key, named or plain, is followed by a key-up, as a typed key would be.
            calc->Form_KeyUp(0);
            continue;
        }
        calc->typeKey(sequence[i].unicode());
        calc->Form_KeyUp(0);
    }
}

QString Rig::tapeBody() const
{
    return calc->state().tape.text().mid(header.size());
}

QString forLocale(const QString &enUs, const platform::Locale &loc)
{
    // The en_US decimal point needs no rewriting.
    if (loc.decimal == QLatin1String("."))
        return enUs;
    QString out = enUs;
    for (QChar &ch : out) {
        // Both symbols are swapped in one pass, so "1,234.50" becomes "1.234,50" for pt_BR without
        // a replaced comma being changed back.
        if (ch == u'.')
            ch = loc.decimal.front();
        else if (ch == u',')
            ch = loc.group.front();
    }
    return out;
}

QString tapeOf(const QStringList &lines, const platform::Locale &loc)
{
    QString out;
    for (const QString &line : lines)
        out += forLocale(line, loc) + QStringLiteral("\r\n");
    return out;
}

} // namespace calctest
