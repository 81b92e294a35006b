#pragma once
// The message catalogue: every caption, prompt and message that follows the interface language,
// in Portuguese, English and Spanish, from the program's string table.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace app
{

// Interface languages as the catalogue numbers them.
enum UiLanguageCode : int { Portuguese = 1, English = 2, Spanish = 3 };

class MessageCatalogue
{
public:
    explicit MessageCatalogue(int uiLanguage = English);

    int language() const { return m_language; }
    // Only 1-3 are languages; any other value leaves the language as it was, so that a text id
    // can never reach another base's text.
    void setLanguage(int uiLanguage);
    // Told the language each time one is set, so that what follows it (the toolkit's texts) follows.
    void setLanguageListener(std::function<void(int)> listener);

    // The text of a message base in the current language, "|" turned into CR LF and the three
    // insertion marks replaced (first occurrence each, in order). A missing text gives "".
    QString GetMessageText(int id, const QString &s1 = QString(), const QString &s2 = QString(),
                           const QString &s3 = QString()) const;

private:
    int m_language;
    std::function<void(int)> m_listener;
};

// The interface language from the stored `Idiomas2` text and the user's language id:
// "1" to "3" as stored; "0", anything else and any text that is not a whole number choose
// from the language id (Portuguese for 0x?416/0x?816, Spanish for 0x?C0A/0x?80A/0x?40A/0x?00A,
// English otherwise).
int chooseUiLanguage(const QString &idiomas2, quint16 userLangId);

// The automatic part of the choice alone.
int uiLanguageForLangId(quint16 userLangId);

} // namespace app
