#pragma once
// The toolkit's own texts (the standard buttons, the file and colour dialogs, their questions) in the
// interface language, from the toolkit's translations installed with the system.
#include <QString>
#include <memory>

class QTranslator;

namespace app
{

// The toolkit's catalogue for an interface language ("qtbase_pt_BR", "qtbase_es"); none for English,
// which is the toolkit's own.
QString toolkitCatalogueName(int uiLanguage);

class ToolkitTranslation
{
public:
    // `folder` holds the catalogues; by default the toolkit's translations folder.
    ToolkitTranslation();
    explicit ToolkitTranslation(QString folder);
    ~ToolkitTranslation();
    ToolkitTranslation(const ToolkitTranslation &) = delete;
    ToolkitTranslation &operator=(const ToolkitTranslation &) = delete;

    // Puts the catalogue of the language in place of the one before. English, or a language whose
    // catalogue is missing, leaves the toolkit's English texts. True when a catalogue is in use.
    bool apply(int uiLanguage);

private:
    QString m_folder;
    int m_language = 0;
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace app
