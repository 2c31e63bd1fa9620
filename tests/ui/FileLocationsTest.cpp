// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the station list and the backup are found: beside the program when it
// can hold them, else in the installed data folder and the user's data folder.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/Messages.h"
#include "platform/FileSystem.h"
#include "ui/FileLocations.h"
#include "ui/FmPresetsPage.h"
#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

// Checks the choice of folders on a fake file system, then the environment lookup with real
// temporary folders, and last the effect of both paths in a whole window. The rule tests set up a
// program folder, its writability and the files present, then compare the two paths
// chooseFileLocations() returns. The window test stores such a result before the start and follows
// a backup from saving to reading back. Environment variables belong to the whole process, so the
// tests that change them do it through a scoped object.
constexpr const char *kProgram = "/usr/bin";
constexpr const char *kInstalled = "/usr/share/orvex-settings";
constexpr const char *kUserData = "/home/anne/.local/share/orvex-settings";

struct LocationCase
{
    // Becomes the end of the test's name through the generator below, so it must be unique and
    // hold nothing but letters, digits and underscores.
    const char *name;
    bool programWritable;
    bool stationListBeside;
    bool stationListInstalled;
    const char *stationList;
    const char *backupFolder;
};

class FileLocationRule : public ::testing::TestWithParam<LocationCase>
{
};

TEST_P(FileLocationRule, ProgramFolderFirstThenTheInstalledAndTheUsersFolders)
{
    const LocationCase &c = GetParam();
    FakeFileSystem fs('/');
    fs.setProgramFolder(kProgram);
    fs.setFolderWritable(kProgram, c.programWritable);
    if (c.stationListBeside)
        fs.addFile("/usr/bin/station_fm2.csv", Machine::stationList());
    if (c.stationListInstalled)
        fs.addFile("/usr/share/orvex-settings/station_fm2.csv", Machine::stationList());

    const ui::FileLocations files = ui::chooseFileLocations(fs, kInstalled, kUserData);
    EXPECT_EQ(files.stationList, c.stationList);
    EXPECT_EQ(files.backupFolder, c.backupFolder);
}

// The list and the backup are chosen separately: in "ReadOnlyFolderWithList" the list is read
// beside the program while the backup goes to the user's folder. "WritableFolderWithoutAnyList"
// and the last case differ only in the installed list being present, and that alone moves the
// backup from kProgram to kUserData. With no list anywhere, the path returned still names the
// installed folder.
INSTANTIATE_TEST_SUITE_P(
        Folders, FileLocationRule,
        ::testing::Values(LocationCase { "CopiedFolderKeepsBoth", true, true, true,
                                         "/usr/bin/station_fm2.csv", kProgram },
                          LocationCase { "WritableFolderWithoutAnyList", true, false, false,
                                         "/usr/share/orvex-settings/station_fm2.csv", kProgram },
                          LocationCase { "ReadOnlyFolderWithList", false, true, false,
                                         "/usr/bin/station_fm2.csv", kUserData },
                          LocationCase { "Installed", false, false, true,
                                         "/usr/share/orvex-settings/station_fm2.csv", kUserData },
                          // An administrator can write /usr/bin, but the backup stays out of it.
                          LocationCase { "InstalledRunByAnAdministrator", true, false, true,
                                         "/usr/share/orvex-settings/station_fm2.csv", kUserData }),
        [](const auto &info) { return std::string(info.param.name); });

TEST(FileLocations, AFolderHoldingTheInstallersUninstallerOrTheMsisMarkerIsAnInstalledProgram)
{
    // Installed by the Windows installer (its uninstaller) or the MSI (its
    // marker): program, list and that file in a folder of the user's own,
    // which stays free of the backup.
    for (const char *installedBy : { "Uninstall.exe", "installation.txt" }) {
        SCOPED_TRACE(installedBy);
        // A new file system for each round, so the first round's file cannot decide the second.
        FakeFileSystem fs('\\');
        const char *program = "C:\\Users\\anne\\AppData\\Local\\Programs\\orvex-settings";
        const char *userData = "C:\\Users\\anne\\AppData\\Local\\orvex-settings";
        fs.setProgramFolder(program);
        fs.addFile(std::string(program) + "\\station_fm2.csv", Machine::stationList());
        // The same folder before the installer's file is added: it counts as a plain copy and
        // keeps the backup. The different answer after addFile() therefore comes from that one
        // file.
        EXPECT_EQ(ui::chooseFileLocations(fs, {}, userData).backupFolder, program);
        fs.addFile(std::string(program) + "\\" + installedBy, {});
        const ui::FileLocations files = ui::chooseFileLocations(fs, {}, userData);
        EXPECT_EQ(files.backupFolder, userData);
        EXPECT_EQ(files.stationList, std::string(program) + "\\station_fm2.csv");
    }
}

TEST(FileLocations, AStationListStoredInCapitalsBesideTheProgramIsTheOneRead)
{
    FakeFileSystem fs('/');
    fs.setProgramFolder("/opt/orvex");
    fs.addFile("/opt/orvex/STATION_FM2.CSV", Machine::stationList());
    // The stored spelling has to come back, so a path built from the usual lower-case name would
    // fail here.
    EXPECT_EQ(ui::chooseFileLocations(fs, kInstalled, kUserData).stationList,
              "/opt/orvex/STATION_FM2.CSV");
}

TEST(FileLocations, WithoutOtherFoldersBothStayBesideTheProgram)
{
    FakeFileSystem fs('/');
    fs.setProgramFolder(kProgram);
    fs.setFolderWritable(kProgram, false);
    // The program's folder is read-only and holds no list, but both alternatives are empty, so it
    // is still the answer for both paths.
    const ui::FileLocations files = ui::chooseFileLocations(fs, {}, {});
    EXPECT_EQ(files.stationList, "/usr/bin/station_fm2.csv");
    EXPECT_EQ(files.backupFolder, kProgram);
}

TEST(FileLocations, TheInstalledDataFolderIsTakenFromTheProgramsFolder)
{
    EXPECT_EQ(ui::installedDataFolder(QStringLiteral("/usr/bin"),
                                      QStringLiteral("../share/orvex-settings")),
              QDir::toNativeSeparators(QStringLiteral("/usr/share/orvex-settings")));
    // The slash at the end of the folder must make no difference: "/opt/orvex/bin/" and
    // "../share/orvex-settings" give "/opt/orvex/share/orvex-settings", with no ".." left in it.
    EXPECT_EQ(ui::installedDataFolder(QStringLiteral("/opt/orvex/bin/"),
                                      QStringLiteral("../share/orvex-settings")),
              QDir::toNativeSeparators(QStringLiteral("/opt/orvex/share/orvex-settings")));
}

// Sets an environment variable for one test, then puts the old value back.
class ScopedVariable
{
public:
    // A null `value` removes the variable, which is a different request from a pointer to an empty
    // array. Both the presence and the old value are read before anything is changed.
    ScopedVariable(const char *name, const QByteArray *value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        // A variable that did not exist is removed again, not left behind with an empty value.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept, not the characters, so the name has to outlive this object, as a string
    // literal does.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

#ifndef Q_OS_WIN
TEST(FileLocations, TheUsersDataFolderFollowsXdgDataHomeAndDefaultsToLocalShare)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray homePath = home.path().toUtf8();
    const QByteArray dataHome = homePath + "/données";
    // Declared outside the two blocks so that it holds for both: the default in the second one is
    // then built from the temporary folder, not from the real home.
    ScopedVariable homeVariable("HOME", &homePath);
    {
        ScopedVariable xdg("XDG_DATA_HOME", &dataHome);
        EXPECT_EQ(ui::userDataFolder(), home.path() + QStringLiteral("/données/orvex-settings"));
    }
    {
        ScopedVariable xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(ui::userDataFolder(),
                  home.path() + QStringLiteral("/.local/share/orvex-settings"));
    }
}
#endif

// The window, orvexctl and the history all name the user's data folder by
// one rule: orvexctl --backup finds the window's backup whatever the
// environment says, a relative XDG_DATA_HOME (which is to be ignored) included.
TEST(FileLocations, TheWindowAndOrvexctlNameTheSameDataFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
#ifdef Q_OS_WIN
    const char *variable = "LOCALAPPDATA";
    const QByteArray homePath = QDir::toNativeSeparators(home.path()).toUtf8();
    const std::vector<std::optional<QByteArray>> values { homePath, homePath + "\\" };
#else
    const char *variable = "XDG_DATA_HOME";
    const QByteArray homePath = home.path().toUtf8();
    ScopedVariable homeVariable("HOME", &homePath);
    // Only the first value is an absolute path. The relative, the empty and the unset one all have
    // to end up below HOME.
    const std::vector<std::optional<QByteArray>> values { homePath + "/données",
                                                          QByteArray("relative/share"),
                                                          QByteArray(""), std::nullopt };
#endif
    for (const auto &value : values) {
        ScopedVariable data(variable, value ? &*value : nullptr);
        // Made after the variable is set, so the comparison holds whether the environment is read
        // on construction or on the call.
        const auto orvexctls = makeSystemFileSystem();
        const QString window = ui::userDataFolder();
        EXPECT_EQ(window.toStdString(), orvexctls->userDataFolder())
                << value.value_or("unset").data();
        // Equality alone would also pass if both sides were wrong in the same way, so the folder
        // must lie below the temporary home too.
        EXPECT_TRUE(window.startsWith(QDir::toNativeSeparators(home.path())))
                << window.toStdString();
        EXPECT_FALSE(window.contains(QStringLiteral("relative"))) << window.toStdString();
    }
}

// The installed editor run by a user who cannot write the program's folder.
struct InstalledMachine : Machine
{
    static constexpr const char *kInstalledList = "C:\\Programmes\\orvex\\donnees\\station_fm2.csv";
    static constexpr const char *kUserFolder = "C:\\Users\\anne\\AppData\\Local\\orvex-settings";

    InstalledMachine()
    {
        // The list beside the program goes first, because one found there would be chosen over the
        // installed one. The files and the writability must be in place before
        // chooseFileLocations() looks at them, and here they lead to kInstalledList and a backup
        // in kUserFolder.
        fs.removeFile(kStations);
        fs.addFile(kInstalledList, stationList());
        fs.setFolderWritable(kProgramFolder, false);
        files = ui::chooseFileLocations(fs, "C:\\Programmes\\orvex\\donnees", kUserFolder);
        plugPlayer();
    }
};

TEST(FileLocations, AnInstalledEditorReadsTheInstalledListAndKeepsTheBackupInTheUsersFolder)
{
    InstalledMachine machine;
    ASSERT_TRUE(machine.start());
    ui::MainWindow &window = machine.window();
    EXPECT_TRUE(machine.messages.shown.isEmpty())
            << machine.messages.shown.join(QLatin1Char('|')).toStdString();
    // The list beside the program was removed, so the cities in the chooser come from the
    // installed one.
    EXPECT_EQ(machine.fmPresets().cityChooser()->count(), 2);

    auto *readBackup = child<QPushButton>(window, "Command2");
    // There is no backup yet, so there is nothing to read; saving one has to enable the button
    // without a restart.
    EXPECT_FALSE(readBackup->isEnabled());
    child<QPushButton>(window, "Command8")->click();
    EXPECT_EQ(statusLine(window), toQString(text::kBackupSaved));
    EXPECT_TRUE(machine.fs.folderCreated(std::string(InstalledMachine::kUserFolder) + "\\"));
    const std::string backup = std::string(InstalledMachine::kUserFolder) + "\\settings.dat";
    ASSERT_TRUE(machine.fs.exists(backup));
    EXPECT_FALSE(machine.fs.exists(Machine::kBackup));
    EXPECT_EQ(machine.fs.file(backup).bytes, validSettings());

    // Stops the test here if the button stayed disabled, since click() does nothing on a disabled
    // button and the checks after it would mislead.
    ASSERT_TRUE(readBackup->isEnabled());
    readBackup->click();
    EXPECT_EQ(window.model().transfers().currentPath(), backup);
    EXPECT_EQ(statusLine(window), toQString(text::kLoaded));

    // The next start finds that backup and offers it.
    ASSERT_TRUE(machine.start());
    // Looked up again through machine.window(), because `window` and `readBackup` were taken from
    // the first start.
    EXPECT_TRUE(child<QPushButton>(machine.window(), "Command2")->isEnabled());
}

} // namespace
} // namespace orvex::windowtest
