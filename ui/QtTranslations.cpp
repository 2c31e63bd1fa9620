/*
 * Tries the given folders in order and stops at the first French file that loads; installing the
 * translator is left to the caller.
 */
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace orvex::ui {

bool loadQtFrench(QTranslator& translator, const QStringList& folders)
{
    for (const QString& folder : folders)
        if (translator.load(QStringLiteral("qtbase_fr"), folder))
            return true;
    return false;
}

QStringList qtTranslationFolders()
{
    // The program's own folder comes first, so its copy wins.
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

} // namespace orvex::ui
