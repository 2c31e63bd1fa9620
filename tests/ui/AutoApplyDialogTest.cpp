// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// « Application automatique d'un profil » on real files: the login entry it
// writes (valid for desktop-file-validate on Linux) runs the program given
// on the profile's copy, the state is read back from the entry each time
// (the owner's Hidden=true included), the log's last lines are shown, and
// "Désactiver" removes the entry. The watch itself is a fake process here;
// tests/system/autostart_check.py runs the real one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/Profile.h"
#include "core/WatchLog.h"
#include "platform/FakeStarts.h"
#include "tests/TempFolder.h"
#include "tests/support/ForwardingFileSystem.h"
#include "ui/AutoApplyDialog.h"

namespace orvex {
namespace {

using autoapply::AutoApplySetup;

// The real file system, with the data folder in a temporary folder.
class DataFolderAt : public testsupport::ForwardingFileSystem
{
public:
    explicit DataFolderAt(std::string folder)
        : ForwardingFileSystem(makeSystemFileSystem()), m_folder(std::move(folder))
    {
    }
    std::string userDataFolder() override { return m_folder; }

private:
    std::string m_folder;
};

std::string readText(const std::string &path)
{
    std::ifstream in(testfiles::fromUtf8(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where the screenshots go, when asked for (ORVEX_SCREENSHOTS=FOLDER).
void screenshot(QWidget &widget, const char *name)
{
    if (const char *folder = std::getenv("ORVEX_SCREENSHOTS"))
        widget.grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QLatin1String(name));
}

struct AutoApplyDialogTest : ::testing::Test
{
    std::unique_ptr<FileSystem> system = makeSystemFileSystem();
    testfiles::TempFolder temp { *system, "orvex-autoapply" };
    DataFolderAt fs { temp.file("data") };
    std::unique_ptr<LoginEntry> entry =
            makeFileLoginEntry(fs, temp.file("orvex-settings-watch.desktop"));
    FakeProcesses processes;
    AutoApplySetup setup { fs, *entry, processes, autoapply::EntryForm::DesktopEntry };
    const std::string program = temp.file("orvexctl");
    const std::string windowProfile = std::string(profile::kFirstLine) + "\ncontrast = 4\n";
};

TEST_F(AutoApplyDialogTest, TheWindowsSettingsOnThenHiddenByTheOwnerThenOff)
{
    ui::AutoApplyDialog dialog(nullptr, setup, fs, program, [this] { return windowProfile; });
    dialog.show();
    EXPECT_EQ(dialog.state()->text(), QStringLiteral("désactivée"));
    EXPECT_FALSE(dialog.deactivateButton()->isEnabled());
    screenshot(dialog, "auto-apply-off.png");

    dialog.group(bindings::Group::Fm)->setChecked(false);
    dialog.activateButton()->click();
    EXPECT_EQ(dialog.message()->text(), QString());
    EXPECT_EQ(dialog.state()->text(),
              QStringLiteral("activée : les réglages de la fenêtre (réglages : "
                             "general,parameters,equalizer,sound)"));
    const std::string copy = fs.join(temp.file("data"), AutoApplySetup::kProfileCopy);
    EXPECT_EQ(dialog.copy()->text(), QString::fromStdString("copie utilisée : " + copy));
    EXPECT_EQ(readText(copy), windowProfile);
    ASSERT_EQ(processes.started.size(), 1u);
    EXPECT_EQ(processes.started[0],
              (std::vector<std::string> { program, "watch", "--apply", copy, "--only",
                                          "general,parameters,equalizer,sound" }));
#ifndef _WIN32
    const std::string desktop = temp.file("orvex-settings-watch.desktop");
    if (std::system("command -v desktop-file-validate >/dev/null") == 0) {
        EXPECT_EQ(std::system(("desktop-file-validate '" + desktop + "'").c_str()), 0);
    }
    EXPECT_NE(readText(desktop).find("\nExec=" + program + " watch --apply " + copy),
              std::string::npos);
#endif

    // What the watch did, and the owner hiding the entry, shown on the next look.
    autoapply::WatchLog(fs, temp.file("data"))
            .add(autoapply::WatchLog::Outcome::Updated, std::chrono::system_clock::time_point {},
                 "/media/anne/ORVEX");
    std::ofstream(testfiles::fromUtf8(temp.file("orvex-settings-watch.desktop")), std::ios::app)
            << "Hidden=true\n";
    dialog.refresh();
    EXPECT_EQ(dialog.state()->text(),
              QStringLiteral("désactivée dans la session (l'entrée de démarrage est masquée)"));
    EXPECT_EQ(dialog.log()->toPlainText(),
              QStringLiteral("1970-01-01T00:00:00Z /media/anne/ORVEX : mis à jour"));
    dialog.activateButton()->click();
    EXPECT_TRUE(dialog.state()->text().startsWith(QStringLiteral("activée : ")));
    screenshot(dialog, "auto-apply-on.png");

    dialog.deactivateButton()->click();
    EXPECT_EQ(dialog.state()->text(), QStringLiteral("désactivée"));
    EXPECT_FALSE(fs.pathKind(temp.file("orvex-settings-watch.desktop")) == PathKind::File);
}

TEST_F(AutoApplyDialogTest, AProfileFileIsCopiedAndABadOneRefused)
{
    ui::AutoApplyDialog dialog(nullptr, setup, fs, program, [this] { return windowProfile; });
    const std::string original = temp.file("mon profil.txt");
    const std::string text = std::string(profile::kFirstLine) + "\nsound.bass = 3\n";
    std::ofstream(testfiles::fromUtf8(original), std::ios::binary) << text;
    dialog.profilePath()->setText(QString::fromStdString(original));
    dialog.profileFile()->setChecked(true);
    dialog.activateButton()->click();
    EXPECT_EQ(dialog.state()->text(),
              QString::fromStdString("activée : " + original + " (réglages : tous)"));
    EXPECT_EQ(processes.started.at(0).size(), 4u) << "all five groups: no --only";
    // The original may go: the copy is what the login entry names.
    std::filesystem::remove(testfiles::fromUtf8(original));
    EXPECT_EQ(readText(fs.join(temp.file("data"), AutoApplySetup::kProfileCopy)), text);

    dialog.profilePath()->setText(QString::fromStdString(temp.file("absent.txt")));
    dialog.activateButton()->click();
    EXPECT_TRUE(dialog.message()->text().startsWith(
            QString::fromStdString("le profil " + temp.file("absent.txt") + " ne se lit pas : ")))
            << dialog.message()->text().toStdString();
    EXPECT_EQ(processes.started.size(), 1u);
}

} // namespace
} // namespace orvex
