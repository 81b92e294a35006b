/*
 * Turns message ids into texts in the current interface language from the program's string table,
 * and chooses that language from the stored setting or the user's language id. Every language
 * change goes through setLanguage, which tells the listener; each GetMessageText call reads the
 * language anew.
 */
#include "app/messages.h"

#include "resources/strings.h"

namespace app
{
namespace
{

bool isUiLanguage(int value)
{
    return value >= Portuguese && value <= Spanish;
}

void replaceFirst(QString &text, QChar mark, const QString &insertion)
{
    const qsizetype at = text.indexOf(mark);
    if (at >= 0)
        text.replace(at, 1, insertion);
}

} // namespace

// Starting at English means an argument outside 1-3, which setLanguage ignores, still leaves a
// valid language.
MessageCatalogue::MessageCatalogue(int uiLanguage) : m_language(English)
{
    setLanguage(uiLanguage);
}

void MessageCatalogue::setLanguage(int uiLanguage)
{
    if (!isUiLanguage(uiLanguage))
        return;
    m_language = uiLanguage;
    if (m_listener)
        m_listener(uiLanguage);
}

void MessageCatalogue::setLanguageListener(std::function<void(int)> listener)
{
    m_listener = std::move(listener);
}

QString MessageCatalogue::GetMessageText(int id, const QString &s1, const QString &s2,
                                         const QString &s3) const
{
    // Ids are 16-bit in the table's numbering; anything outside has no text.
    if (id < 0 || id > 3276)
        return QString();
    // The key packs id and language together: id 81 in Spanish (3) reads key 813.
    const char16_t *stored = resources::findString(id * 10 + m_language);
    if (!stored)
        return QString();

    QString text = QString::fromUtf16(stored);
    // Line breaks first, so that a "|" inside an insertion stays as it is.
    text.replace(QChar(resources::kLineBreakMark), QStringLiteral("\r\n"));
    replaceFirst(text, QChar(resources::kMark1), s1);
    replaceFirst(text, QChar(resources::kMark2), s2);
    replaceFirst(text, QChar(resources::kMark3), s3);
    return text;
}

int uiLanguageForLangId(quint16 userLangId)
{
    // Lowercase hex, last three digits: 0x0416 gives "416" (Portuguese) and 0x2C0A gives "c0a"
    // (Spanish).
    const QString tail = QString::number(userLangId, 16).right(3);
    if (tail == u"416" || tail == u"816")
        return Portuguese;
    if (tail == u"c0a" || tail == u"80a" || tail == u"40a" || tail == u"00a")
        return Spanish;
    return English;
}

int chooseUiLanguage(const QString &idiomas2, quint16 userLangId)
{
    bool ok = false;
    // Trimmed first, so " 3 " reads as 3.
    const int stored = idiomas2.trimmed().toInt(&ok);
    if (ok && isUiLanguage(stored))
        return stored;
    return uiLanguageForLangId(userLangId);
}

} // namespace app
