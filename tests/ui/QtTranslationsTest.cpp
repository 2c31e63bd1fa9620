// Qt's own texts in French: the translation file is taken from the first
// folder that has it, the folder beside the program among them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "ui/QtTranslations.h"

namespace orvex::ui {
namespace {

QString besideTheProgram() { return qtTranslationFolders().constFirst(); }

TEST(QtTranslations, TheFileBesideTheProgramTurnsQtsOwnTextsFrench)
{
    QTranslator translator;
    ASSERT_TRUE(loadQtFrench(translator, {besideTheProgram()}))
        << "no qtbase_fr.qm in " << besideTheProgram().toStdString();
    QCoreApplication::installTranslator(&translator);
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(cancel, QStringLiteral("Annuler"));
}

TEST(QtTranslations, FoldersWithoutTheFileAreSkippedAndNoneIsNoTranslation)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    QTranslator translator;
    EXPECT_TRUE(loadQtFrench(translator, {empty.path(), besideTheProgram()}));
    QTranslator none;
    EXPECT_FALSE(loadQtFrench(none, {empty.path(), empty.path() + QStringLiteral("/missing")}));
    EXPECT_TRUE(none.isEmpty());
}

} // namespace
} // namespace orvex::ui
