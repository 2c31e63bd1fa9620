// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own texts speak French like the rest of the window.
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "ui/QtFrench.h"
#include "QtPrinters.h"

TEST(QtFrench, TheContextMenuOfATextBoxIsFrenchWhateverTheLocale)
{
    ASSERT_TRUE(orvex::ui::installQtFrench())
            << "qtbase_fr.qm not found (package qt6-translations-l10n)";
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text().section(QLatin1Char('\t'), 0, 0); // the shortcut follows a tab
    EXPECT_TRUE(texts.contains(QStringLiteral("&Annuler")))
            << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Co&ller")))
            << texts.join(QLatin1Char('|')).toStdString();
}
