// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the profiles' dialogs open, on real folders: the last one used while
// it exists, else Documents when there is one, else home; and no column of
// English file types.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <QDir>
#include <QTreeView>

#include "platform/FileSystem.h"
#include "tests/TempFolder.h"
#include "ui/ProfileFolder.h"

using namespace orvex;

namespace {

QString q(const std::string &path)
{
    return QDir::cleanPath(QString::fromStdString(path));
}

} // namespace

TEST(ProfileFolder, OpensWhereTheUserLastWasElseDocumentsElseHome)
{
    const std::unique_ptr<FileSystem> fs = makeSystemFileSystem();
    const struct
    {
        const char *name;
        bool documents;
        const char *remembered; // a profile chosen before, if any
        bool rememberedGone;
        const char *start;
    } cases[] = {
        { "a home without Documents", false, nullptr, false, "home" },
        { "a home with Documents", true, nullptr, false, "home/Documents" },
        { "the last folder", true, "home/profils/mon-orvex.txt", false, "home/profils" },
        { "the last folder gone", false, "home/profils/mon-orvex.txt", true, "home" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testfiles::TempFolder folder(*fs);
        std::filesystem::create_directories(testfiles::fromUtf8(folder.file("home/profils")));
        if (c.documents)
            std::filesystem::create_directories(testfiles::fromUtf8(folder.file("home/Documents")));
        const QString settings = q(folder.file("data/window.ini"));
        ui::ProfileFolder profiles(settings, q(folder.file("home/Documents")),
                                   q(folder.file("home")));
        if (c.remembered)
            profiles.remember(q(folder.file(c.remembered)));
        if (c.rememberedGone)
            std::filesystem::remove_all(testfiles::fromUtf8(folder.file("home/profils")));
        // Read again from the settings, as the next run does.
        const ui::ProfileFolder next(settings, q(folder.file("home/Documents")),
                                     q(folder.file("home")));
        EXPECT_EQ(next.start(), q(folder.file(c.start)));

        std::unique_ptr<QFileDialog> dialog(
                ui::makeProfileDialog(nullptr, QStringLiteral("Charger un profil"),
                                      QFileDialog::AcceptOpen, next.start()));
        EXPECT_EQ(QDir::cleanPath(dialog->directory().absolutePath()), next.start());
        auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        EXPECT_TRUE(details->isColumnHidden(2));
        EXPECT_FALSE(details->isColumnHidden(0));
    }
}
