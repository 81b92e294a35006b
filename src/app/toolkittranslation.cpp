/*
 * Replaces the toolkit's translation catalogue when the interface language changes. apply looks up
 * the catalogue name, loads it from the folder and installs it after removing the previous one.
 * The destructor uninstalls the held translator before it is freed.
 */
#include "app/toolkittranslation.h"

#include "app/messages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace app
{

QString toolkitCatalogueName(int uiLanguage)
{
    switch (uiLanguage) {
    case Portuguese:
        return QStringLiteral("qtbase_pt_BR");
    case Spanish:
        return QStringLiteral("qtbase_es");
    default:
        return QString();
    }
}

ToolkitTranslation::ToolkitTranslation()
    : ToolkitTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
{
}

ToolkitTranslation::ToolkitTranslation(QString folder) : m_folder(std::move(folder)) {}

ToolkitTranslation::~ToolkitTranslation()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

bool ToolkitTranslation::apply(int uiLanguage)
{
    if (uiLanguage == m_language)
        return m_translator != nullptr;
    // The language is recorded before loading, so a failed load is not retried by a later call
    // with the same language.
    m_language = uiLanguage;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QString name = toolkitCatalogueName(uiLanguage);
    if (name.isEmpty())
        return false;
    auto translator = std::make_unique<QTranslator>();
    // On a failed load or install, the local translator is freed and nothing stays installed.
    if (!translator->load(name, m_folder) || !QCoreApplication::installTranslator(translator.get()))
        return false;
    m_translator = std::move(translator);
    return true;
}

} // namespace app
