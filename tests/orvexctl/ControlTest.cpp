// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// orvexctl's commands on real files: what each prints and exits with, that a
// write changes only the named settings' bytes and keeps the earlier state,
// profiles carried from one player to another, the diff and the restore.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/Bindings.h"
#include "core/History.h"
#include "core/Layout.h"
#include "core/SettingValues.h"
#include "core/Messages.h"
#include "orvexctl/Commands.h"
#include "orvexctl/Control.h"
#include "platform/FakeFileSystem.h"
#include "tests/TempFolder.h"
#include "tests/support/ForwardingFileSystem.h"

namespace orvex {
namespace {

using testfiles::TempFolder;

// A player's file in canonical form, with a few carried-through bytes set
// and two stored forms the window would rewrite on load: a contrast byte of
// 51 and a bass word whose low bytes are not its row's.
std::vector<std::uint8_t> playerFile(std::uint8_t seed = 0)
{
    std::vector<std::uint8_t> bytes(layout::kFileSize, 0);
    SettingsImage image;
    // Every setting gets a valid value that depends on the seed, so two seeds give players that
    // differ in each setting with more than one choice.
    for (const bindings::Binding &binding : bindings::kBindings) {
        // One of the first three values, told apart by the word and the seed.
        const int choices = std::min(3, binding.range.high - binding.range.low + 1);
        // Frequencies are kept in kHz, so neighbouring values of an FM box are 100 apart, a tenth
        // of a MHz.
        const int step = binding.control == bindings::Control::FmBox ? 100 : 1;
        const auto word = seed + binding.index + layout::offsetOf(binding.field) / 3;
        // With a sum of 7 and three choices, 7 % 3 = 1 picks the second value: low + 1, or low +
        // 100 for a frequency. The next seed makes it 8 % 3 = 2, the third. A setting with two
        // values uses min(3, 2) = 2 choices and stays in range.
        values::store(binding, binding.range.low + step * static_cast<int>(word % choices), image);
    }
    // The settings are copied first and the bytes set by hand after them; in the other order the
    // copy would wipe out the carried-through bytes and the odd stored forms.
    for (std::size_t i = 0; i < layout::kFileSize; ++i)
        bytes[i] = image.at(i);
    bytes[0] = 0xA5; // carried through
    // Depends on the seed, 7 for one player and 8 for the other, so a test can see whether an
    // import leaves such a byte with the player it belongs to.
    bytes[112] = static_cast<std::uint8_t>(7 + seed); // the current preset word's upper byte
    bytes[620] = 0x5A;
    bytes[615] = 51; // contrast 5, not as the slider writes it
    bytes[597] = 9; // bass level 5 (high byte 64) with other low bytes
    bytes[599] = 64;
    return bytes;
}

struct Outcome
{
    int status;
    std::string out;
    std::string err;
};

// Two players with different settings and a data folder, all real folders of the test's own. The
// tests go through control::run as the program would, then look at the bytes on disk as well as at
// the texts.
class Control : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The history goes to a data folder of the test's own.
        setDataHome(data.path());
        player.write("settings.dat", playerFile());
        other.write("settings.dat", playerFile(1));
    }
    // The variable belongs to the whole process. Left set, it would send the history of a later
    // test to this test's folder.
    void TearDown() override { setDataHome({}); }

    static void setDataHome(const std::string &folder)
    {
#ifdef _WIN32
        ::_putenv_s("LOCALAPPDATA", folder.c_str());
#else
        // An empty folder name means removing the variable, not setting it to nothing. On Windows
        // _putenv_s does the same by itself when given an empty value.
        if (folder.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
#endif
    }

    // Runs the arguments as they stand, with streams of its own, so each outcome holds the texts
    // of one command. Tests use it directly for commands that take no device or name their own.
    Outcome run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "orvexctl");
        std::ostringstream out, err;
        const int status = control::run(arguments, *fs, out, err);
        return { status, out.str(), err.str() };
    }
    Outcome onPlayer(std::vector<std::string> arguments)
    {
        // The device goes before the command, where the program accepts it too. Commands that
        // refuse --device, or that are given --file, have to go through run instead.
        arguments.insert(arguments.begin(), { "--device", player.path() });
        return run(std::move(arguments));
    }
    std::vector<std::uint8_t> playerBytes() const
    {
        return player.read("settings.dat");
    }
    std::size_t historyEntries() const
    {
        const auto folder = testfiles::fromUtf8(data.path()) / "orvex-settings" / "history";
        // The folder may not exist yet when nothing has been kept, and a directory iterator made
        // on a missing folder would throw.
        if (!std::filesystem::exists(folder))
            return 0;
        // The entries, not the writers' lock beside them.
        return static_cast<std::size_t>(
                std::count_if(std::filesystem::directory_iterator(folder),
                              std::filesystem::directory_iterator {}, [](const auto &item) {
                                  return item.path().filename() != SettingsHistory::kLockName;
                              }));
    }

    // Declared ahead of the temporary folders because they are built with it; members are
    // destroyed in reverse order, so it also outlasts them.
    std::unique_ptr<FileSystem> fs = makeSystemFileSystem();
    TempFolder data { *fs, "orvexctl-data" };
    TempFolder player { *fs, "orvexctl-player" };
    TempFolder other { *fs, "orvexctl-other" };
};

// The texts are fragments looked for anywhere in the output, not the whole of it, so a row can
// quote the telling part of a long message.
struct CommandCase
{
    std::vector<std::string> arguments; // after --device PLAYER
    int status;
    std::string out; // a part of standard output
    std::string err; // a part of standard error
};

TEST_F(Control, CommandsAndExitStatuses)
{
    const std::string file = player.file("settings.dat");
    // The statuses tell two kinds of failure apart. 2 is a command line that cannot be followed,
    // such as an unknown key or a value out of range; 1 is a proper command that could not be
    // carried out, such as restore 7 with nothing in the history.
    const std::vector<CommandCase> cases {
        { { "show" },
          0,
          "\nfm.preset                       Préréglage en cours            B\n",
          "" },
        { { "show", "--json" },
          0,
          "{\n  \"contrast\": 5,\n  \"ab_rec_key\": \"Enregistrement\"",
          "" },
        { { "get", "contrast", "sound.bass", "fm.b", "equalizer.jazz.16khz" },
          0,
          "5\n5\n87.7\n-11\n",
          "" },
        { { "get", "bass" }, 2, "", "clé inconnue « bass » ; clés proches : sound.bass" },
        { { "set", "contrast=11" }, 2, "", "valeurs permises : un nombre entier de 0 à 10" },
        { { "set", "power_off=jamais" }, 2, "", "« désactivé », « 1 mn »" },
        { { "set", "contrast=3", "volume=2" }, 2, "", "clé inconnue « volume »" },
        { { "set", "contrast" }, 2, "", "CLÉ=VALEUR attendu" },
        { { "set" }, 2, "", "set demande" },
        { { "frobnicate" }, 2, "", "commande inconnue « frobnicate »" },
        { {}, 2, "", "aucune commande" },
        { { "show", "--colour" }, 2, "", "option inconnue « --colour »" },
        { { "get", "contrast", "--dry-run" }, 2, "", "--dry-run ne va pas avec get" },
        { { "--file", file, "set", "contrast=3" }, 2, "", "une seule source" },
        { { "import", "profile.txt", "--only", "radio" }, 2, "", "groupe inconnu « radio »" },
        { { "restore", "7" }, 1, "", "l'historique est vide" },
        // An empty history is said on standard error, and is no failure.
        { { "history" }, 0, "", "orvexctl : aucun état précédent n'a été gardé\n" },
        { { "diff", "--backup" }, 2, "", "aucune sauvegarde" },
        { { "diff", file }, 0, "", "" },
        { { "--help" }, 0, "Usage : orvexctl COMMANDE", "" },
    };
    for (const CommandCase &c : cases) {
        // Taken anew for each row and compared after it. It matters most for set contrast=3
        // volume=2, where the first assignment is valid: one wrong key must keep the whole command
        // from writing.
        const std::vector<std::uint8_t> before = playerBytes();
        const Outcome result = onPlayer(c.arguments);
        std::string line;
        for (const auto &a : c.arguments)
            line += a + " ";
        EXPECT_EQ(result.status, c.status) << line << result.err;
        EXPECT_NE(result.out.find(c.out), std::string::npos) << line << "\n" << result.out;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << line << "\n" << result.err;
        if (c.status != 0) {
            // The first line break is the last character, so a refusal is one line, which a script
            // or a log can take as a unit.
            EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
        }
        EXPECT_EQ(playerBytes(), before) << line;
    }
    EXPECT_EQ(historyEntries(), 0u);
}

// Every command of the table: in --help, refusing each option its row does
// not take, and, when it writes, refusing the read-only sources before it
// reads or writes anything.
TEST_F(Control, EachCommandTakesOnlyTheOptionsItsRowNames)
{
    const std::string help = run({ "--help" }).out;
    const std::string file = player.file("settings.dat");
    // Goes through the program's own tables, so a command or option added there is covered without
    // a change here.
    for (const control::Command &command : control::commands()) {
        const std::string name(command.name);
        // The line break, the two spaces and the space after the name pin the match to a row of
        // the command list; a longer name that begins the same way would not do.
        EXPECT_NE(help.find("\n  " + name + " "), std::string::npos) << name;
        if (command.writes) {
            // A file or the backup may be read from but not written to. The message has to be the
            // one on writing, which shows that the refusal comes from the command and not from a
            // missing argument.
            for (const std::vector<std::string> &source :
                 { std::vector<std::string> { "--file", file }, { "--backup" } }) {
                std::vector<std::string> arguments = source;
                arguments.push_back(name);
                const Outcome refused = run(arguments);
                EXPECT_EQ(refused.status, 2) << name << " " << source.front();
                EXPECT_NE(refused.err.find(name + " écrit seulement sur un orvex"),
                          std::string::npos)
                        << refused.err;
            }
        }
        for (const control::OptionSpec &option : control::optionSpecs()) {
            // Left out are the options the row allows, the sources, since those follow rules of
            // their own, and the options that go with every command. What remains has to be
            // refused.
            if ((command.options & option.option) || (option.option & control::kSources)
                || (option.option & control::kEveryCommand))
                continue;
            std::vector<std::string> arguments { name, std::string(option.name) };
            // An option that takes a value gets one, so that the refusal is about the option
            // itself and not about the value missing after it.
            if (option.value != control::OptionValue::None)
                arguments.push_back("x");
            // A command that accepts a device is given one. For the others --device would itself
            // be the wrong option and hide the one under test.
            const Outcome refused =
                    (command.options & control::kDevice) ? onPlayer(arguments) : run(arguments);
            EXPECT_EQ(refused.status, 2) << name << " " << option.name;
            EXPECT_NE(refused.err.find(std::string(option.name) + " ne va pas avec " + name),
                      std::string::npos)
                    << refused.err;
        }
    }
    EXPECT_EQ(playerBytes(), playerFile());
    EXPECT_EQ(historyEntries(), 0u);
}

TEST_F(Control, NoPlayerFileOfAnotherLengthAndOtherFilesSayWhatAndWhere)
{
    // One byte short of the 621 a player's file has. The message must give both lengths and the
    // path, which tells this case from a missing file.
    other.write("settings.dat", std::vector<std::uint8_t>(620, 0));
    const Outcome shortFile = run({ "--device", other.path(), "show" });
    EXPECT_EQ(shortFile.status, 1);
    EXPECT_NE(shortFile.err.find("620 octets au lieu de 621"), std::string::npos) << shortFile.err;
    EXPECT_NE(shortFile.err.find(other.path()), std::string::npos);

    // The folder exists but holds no settings.dat, so the message names the folder searched.
    const Outcome empty = run({ "--device", data.path(), "get", "contrast" });
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("aucun settings.dat dans " + data.path()), std::string::npos);

    // A fake without drives makes the scan come up empty whatever is plugged into the machine
    // running the test.
    FakeFileSystem noDrives;
    std::ostringstream out, err;
    EXPECT_EQ(control::run({ "orvexctl", "show" }, noDrives, out, err), 1);
    EXPECT_EQ(err.str(), "orvexctl : l'orvex n'a pas été trouvé (cherché dans aucun lecteur)\n");
}

TEST_F(Control, SetWritesOnlyTheNamedSettingsBytesAndKeepsTheEarlierState)
{
    const std::vector<std::uint8_t> before = playerBytes();
    // The values are typed loosely on purpose: a decimal comma in 100,1 and capitals in 10 MN are
    // accepted, and the output uses the program's own spelling.
    const Outcome set =
            onPlayer({ "set", "fm.c=100,1", "power_off=10 MN", "equalizer.rock.4khz=-12" });
    ASSERT_EQ(set.status, 0) << set.err;
    // Each line says it was written, apart from a dry run's.
    EXPECT_NE(set.out.find("\nécrit : extinction automatique : 1 mn → 10 mn\n"), std::string::npos)
            << set.out;

    // Starts from the bytes before the write and changes those of the three settings, so comparing
    // the whole file shows that nothing else moved.
    std::vector<std::uint8_t> expected = before;
    // 100.1 MHz is 100100 kHz, 0x018704 in hexadecimal. It is stored with the low byte first:
    // 0x04, 0x87 and 0x01 at bytes 132 to 134.
    const std::uint32_t kHz = 100100;
    expected[132] = kHz & 0xFF;
    expected[133] = (kHz >> 8) & 0xFF;
    expected[134] = static_cast<std::uint8_t>(kHz >> 16);
    expected[282] = 4;
    // The level is a signed number of three bytes, low byte first. For -12 the low byte is 256 -
    // 12 = 244 and the two above it are 255.
    expected[390 + 9] = 244; // rock, 4 kHz: 345 + 15 x 3 + 3 x 3
    expected[400] = 255;
    expected[401] = 255;
    EXPECT_EQ(playerBytes(), expected); // contrast 51 and the bass word stay as stored

    // The file is read-only again, and the history holds what it replaced.
    auto attributes = fs->attributes(player.file("settings.dat"));
    ASSERT_TRUE(attributes.ok());
    EXPECT_TRUE(attributes.value().readOnly);
    const Outcome history = onPlayer({ "history" });
    EXPECT_EQ(history.status, 0);
    EXPECT_NE(history.out.find("1   "), std::string::npos);
    // An entry is compared with the player's present file, so the state just replaced differs by
    // the three settings that were set.
    EXPECT_NE(history.out.find("3 réglages diffèrent"), std::string::npos) << history.out;

    // A set that changes no byte writes nothing and keeps nothing.
    const Outcome again = onPlayer({ "set", "power_off=10 mn" });
    EXPECT_EQ(again.status, 0);
    // The setting already has this value, so no byte would change. Keeping an entry anyway would
    // fill the history with identical states; the count below stays at 1.
    EXPECT_EQ(again.out, "rien n'a changé\n");
    EXPECT_EQ(historyEntries(), 1u);
    // A dry run says what would change and writes nothing.
    const Outcome dry = onPlayer({ "set", "contrast=9", "--dry-run" });
    EXPECT_EQ(dry.status, 0);
    // The line is the bare change, without the word that marks a change as written.
    EXPECT_EQ(dry.out, "Contraste : 5 → 9\n");
    EXPECT_EQ(playerBytes(), expected);
}

TEST_F(Control, AProfileFromOnePlayerGivesAnotherEveryNamedSettingAndNothingElse)
{
    // Kept in the data folder, away from both players, so the export and the import share the
    // profile and nothing else.
    const std::string profile = data.file("profil.txt");
    ASSERT_EQ(run({ "--device", other.path(), "export", profile }).status, 0);
    const std::vector<std::uint8_t> before = playerBytes();
    const Outcome imported = onPlayer({ "import", profile });
    ASSERT_EQ(imported.status, 0) << imported.err;

    // Three images are compared: the player exported from, the one imported into, and the latter
    // as it was before the import.
    SettingsImage source, target, original;
    const auto sourceBytes = other.read("settings.dat");
    const auto targetBytes = playerBytes();
    for (std::size_t i = 0; i < layout::kFileSize; ++i) {
        source.set(i, sourceBytes[i]);
        target.set(i, targetBytes[i]);
        original.set(i, before[i]);
    }
    std::vector<bool> covered(layout::kFileSize, false);
    for (const bindings::Binding &binding : bindings::kBindings) {
        // Compared as displayed, not byte by byte, because one value can have several stored
        // forms: contrast 5 may be 50 or 51.
        EXPECT_EQ(values::display(values::show(binding, target)),
                  values::display(values::show(binding, source)))
                << binding.key;
        // Marks the bytes that belong to some setting. Those left unmarked are checked below
        // against the target's own earlier file, since a profile must not carry them over.
        for (std::size_t byte : values::bytesOf(binding))
            covered[byte] = true;
    }
    for (std::size_t i = 0; i < layout::kFileSize; ++i)
        if (!covered[i]) {
            EXPECT_EQ(targetBytes[i], before[i]) << "byte " << i;
        }
    // The diff between the two players now names no setting.
    const Outcome diff = run({ "diff", other.path(), player.path() });
    EXPECT_EQ(diff.status, 1); // the carried-through bytes and the stored forms still differ
    // The diff counts the two kinds apart: bytes inside settings whose displayed value is equal,
    // then bytes outside any setting. Neither kind gets a line with a setting's name.
    EXPECT_EQ(diff.out,
              "--- " + other.file("settings.dat") + "\n+++ " + player.file("settings.dat")
                      + "\nmêmes réglages, 3 octets différents\n1 autre octet diffère\n");
}

TEST_F(Control, ImportOnlyTheGroupsNamed)
{
    const std::string profile = data.file("profil.txt");
    ASSERT_EQ(run({ "--device", other.path(), "export", profile }).status, 0);
    ASSERT_EQ(onPlayer({ "import", profile, "--only", "fm,sound" }).status, 0);
    const Outcome diff = run({ "diff", other.path(), player.path() });
    // The FM settings now agree, so no frequency is listed, while the A<>B-Rec key belongs to a
    // group that was not named and still differs. The first path given is the left side of the
    // arrow.
    EXPECT_EQ(diff.out.find("Fréquence"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("A<>B-Rec : Dossier suivant → Enregistrement"), std::string::npos)
            << diff.out;
    EXPECT_EQ(diff.out.find("Type d'écouteurs"), std::string::npos) << diff.out;
}

TEST_F(Control, ABadProfileLineWritesNothing)
{
    const std::string profile = data.file("profil.txt");
    std::ofstream(testfiles::fromUtf8(profile))
            << "# orvex-settings profile 1\ncontrast = 3\nfm.a = 120.0\n";
    const Outcome imported = onPlayer({ "import", profile });
    EXPECT_EQ(imported.status, 1);
    EXPECT_NE(imported.err.find(profile + ", ligne 3 : valeur refusée pour fm.a"),
              std::string::npos)
            << imported.err;
    EXPECT_EQ(playerBytes(), playerFile());
}

TEST_F(Control, RestoreByNumberTheNamedSettingsOrAllBytes)
{
    ASSERT_EQ(onPlayer({ "set", "contrast=8" }).status, 0); // keeps the original
    // The history is now 1, the state with contrast 8, and 2, the original with contrast 5.
    // Numbers count from the newest, so an entry's number grows with each later write.
    ASSERT_EQ(onPlayer({ "set", "contrast=9", "fm.a=99.9" }).status, 0); // keeps contrast 8

    const Outcome second = onPlayer({ "restore", "2", "--dry-run" });
    EXPECT_EQ(second.status, 0);
    EXPECT_NE(second.out.find("Contraste : 9 → 5"), std::string::npos) << second.out;

    // Without a number the newest state is taken. The restore keeps what it replaces, so the
    // original moves from 2 to 3, the number used below.
    ASSERT_EQ(onPlayer({ "restore" }).status, 0) << "the newest: contrast 8";
    EXPECT_EQ(onPlayer({ "get", "contrast", "fm.a" }).out, "8\n87.6\n");

    // All 621 bytes: the original's contrast byte of 51 included.
    const Outcome all = onPlayer({ "restore", "3", "--all" });
    ASSERT_EQ(all.status, 0) << all.err;
    // Compared with the whole original file. Restoring by settings could have left contrast as 50;
    // with --all the stored 51 is back too.
    EXPECT_EQ(playerBytes(), playerFile());
    EXPECT_EQ(onPlayer({ "restore", "9" }).status, 1);
    // Two sets and two restores kept one state each. The dry run and the refused number 9 added
    // none.
    EXPECT_EQ(historyEntries(), 4u);
}

// The real file system, where another writer changes the player's file
// just before this one takes it for its write.
class AnotherWriterFirst : public testsupport::ForwardingFileSystem
{
public:
    // Keeps a reference to the player's folder, which has to outlive this object, and a copy of
    // the bytes to put there.
    AnotherWriterFirst(const TempFolder &player, std::vector<std::uint8_t> theirs)
        : ForwardingFileSystem(makeSystemFileSystem()),
          m_player(player),
          m_theirs(std::move(theirs))
    {
    }
    // Called when the command is about to write, after it has read the file. The other writer's
    // bytes go in first and the real lock is taken after, so the command finds a file that is no
    // longer the one it started from.
    Result<std::unique_ptr<OpenFile>> lockForRewrite(const std::string &path,
                                                     std::chrono::milliseconds timeout) override
    {
        (void)real().setAttributes(path, {});
        // The attributes were cleared just before so that a write-protected file can be written
        // over.
        m_player.write("settings.dat", m_theirs);
        return real().lockForRewrite(path, timeout);
    }

private:
    const TempFolder &m_player;
    std::vector<std::uint8_t> m_theirs;
};

TEST_F(Control, AWriteOverAnotherWritersChangeIsRefusedInOrvexctlsWords)
{
    auto theirs = playerFile();
    // One byte apart from what the command will have read, at the right length, so the content is
    // the one thing that can give the change away.
    theirs[282] = 4;
    AnotherWriterFirst racing(player, theirs);
    const std::vector<std::string> arguments { "orvexctl", "--device", player.path(), "set",
                                               "contrast=1" };
    std::ostringstream out, err;
    EXPECT_EQ(control::run(arguments, racing, out, err), 1);
    // The message has to say that nothing was written and that running again starts from the
    // present content. Retrying silently would apply the change to settings the user has not seen.
    EXPECT_NE(err.str().find("le fichier de l'orvex a changé depuis sa lecture : rien n'a été "
                             "écrit ; relancez la commande pour partir de son contenu actuel"),
              std::string::npos)
            << err.str();
    EXPECT_EQ(out.str(), "");
    // The other writer's file stays whole, and no state is kept, since none was replaced.
    EXPECT_EQ(playerBytes(), theirs);
    EXPECT_EQ(historyEntries(), 0u);
}

TEST_F(Control, HistoryJsonGivesEachEntrysWriteNumber)
{
    ASSERT_EQ(onPlayer({ "set", "contrast=8" }).status, 0);
    ASSERT_EQ(onPlayer({ "set", "contrast=9" }).status, 0);
    const Outcome listed = onPlayer({ "history", "--json" });
    ASSERT_EQ(listed.status, 0) << listed.err;
    // The position in the list counts from the newest and the write number from the oldest, so
    // after two writes position 1 has write number 2 and position 2 has write number 1.
    const auto first = listed.out.find("\"number\": 1,");
    const auto second = listed.out.find("\"number\": 2,");
    ASSERT_NE(first, std::string::npos) << listed.out;
    ASSERT_NE(second, std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("\"write_number\": 2", first), std::string::npos) << listed.out;
    // The number must stand before the second entry begins; finding it anywhere after the first
    // would not show which entry it belongs to.
    EXPECT_LT(listed.out.find("\"write_number\": 2", first), second) << listed.out;
    EXPECT_NE(listed.out.find("\"write_number\": 1", second), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("-000002-"), std::string::npos) << listed.out;
}

// An entry numbered past any the history reaches (the largest 64-bit
// number) is ignored and said on standard error: the next write is
// numbered after the real ones and `restore` proposes the state it kept.
// An entry whose moment does not exist is listed with no time.
TEST_F(Control, ImpossibleNumbersAreIgnoredAndImpossibleMomentsAreNoTimes)
{
    ASSERT_EQ(onPlayer({ "set", "contrast=8" }).status, 0);
    const auto folder = testfiles::fromUtf8(data.path()) / "orvex-settings" / "history";
    // One added to this number would wrap round to 0, so numbering the next write after it could
    // not work. The length of 621 is right, which leaves the name as the reason to ignore the
    // entry.
    std::ofstream(folder / "settings-18446744073709551615-20270101T000000Z.dat", std::ios::binary)
            << std::string(621, '\0');
    // Month 13, day 99, 25 hours, 61 minutes and 99 seconds. The write number 0 is possible, so
    // the entry counts, as the oldest.
    std::ofstream(folder / "settings-000000-20271399T256199Z.dat", std::ios::binary)
            << std::string(621, '\0');
    const std::string said =
            "orvexctl : l'historique contient un numéro impossible (18446744073709551615) : "
            "cette entrée est ignorée\n";

    // The real entry has number 1, so this write gets 2. The list is then 000002, 000001 and
    // 000000 at positions 1 to 3.
    ASSERT_EQ(onPlayer({ "set", "contrast=9" }).status, 0);
    const Outcome listed = onPlayer({ "history" });
    ASSERT_EQ(listed.status, 0);
    EXPECT_EQ(listed.err, said);
    EXPECT_NE(listed.out.find("-000002-"), std::string::npos) << listed.out;
    EXPECT_EQ(listed.out.find("18446744073709551615"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("3   date impossible          settings-000000-"), std::string::npos)
            << listed.out;
    // The impossible date must not be passed off as a time in the text, nor in the JSON, where it
    // is null.
    EXPECT_EQ(listed.out.find("2027-13-99"), std::string::npos) << listed.out;
    const Outcome json = onPlayer({ "history", "--json" });
    EXPECT_NE(json.out.find("\"time\": null"), std::string::npos) << json.out;

    const Outcome restored = onPlayer({ "restore", "--dry-run" });
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(restored.err, said);
    // The newest real state has contrast 8. Had the impossible entry been taken as the newest, its
    // zero bytes would have been proposed instead.
    EXPECT_NE(restored.out.find("Contraste : 9 → 8"), std::string::npos) << restored.out;
}

// export never replaces the player's file, wherever its path leads, nor a
// history entry: the profile, text, would take a player's state's place.
TEST_F(Control, ExportNeverReplacesThePlayersFileOrAHistoryEntry)
{
    ASSERT_EQ(onPlayer({ "set", "contrast=8" }).status, 0);
    const auto folder = testfiles::fromUtf8(data.path()) / "orvex-settings" / "history";
    std::string entry;
    // The extension picks out the entry, since the writers' lock lies in the same folder.
    for (const auto &item : std::filesystem::directory_iterator(folder))
        if (item.path().extension() == ".dat")
            entry = testfiles::utf8(item.path());
    ASSERT_FALSE(entry.empty());
    for (const std::string &target :
         { player.file("settings.dat"), fs->join(fs->join(player.path(), "."), "settings.dat"),
           entry }) {
        // The limit of 65536 bytes is far above the 621 of these files. The bytes are read again
        // after the refusal to show that the target was left as it was.
        const auto before = fs->readFile(target, 1 << 16).value();
        const Outcome exported = onPlayer({ "export", target });
        EXPECT_EQ(exported.status, 1) << target;
        EXPECT_NE(exported.err.find(target
                                    + " est le fichier d'un orvex : un profil ne le "
                                      "remplace pas"),
                  std::string::npos)
                << exported.err;
        EXPECT_EQ(fs->readFile(target, 1 << 16).value(), before) << target;
    }
    // A refused export must not lift the write protection that the set before it put back.
    EXPECT_TRUE(fs->attributes(player.file("settings.dat")).value().readOnly);
}

// A signal asks orvexctl to end: before the write nothing is written; during
// it the write is finished, the file protected again, and the status says
// which signal it was.
TEST_F(Control, AnEndRequestStopsBeforeTheWriteOrLetsItFinish)
{
    // The run stopped before its write comes first, as it must leave contrast at 51. The second
    // run changes the byte, and the other order would spoil the check.
    for (const bool duringTheWrite : { false, true }) {
        int asked = 0;
        control::Environment environment;
        // Answers with the signal's number once it has been asked often enough. In the first run
        // that is at once; in the second the first question gets 0, no request, and the next ones
        // 15, by which time the write has begun.
        environment.endRequested = [&] { return asked++ < (duringTheWrite ? 1 : 0) ? 0 : 15; };
        const std::vector<std::string> arguments { "orvexctl", "--device", player.path(), "set",
                                                   "contrast=1" };
        std::ostringstream out, err;
        // 128 + 15 = 143, the status a shell gives for a program ended by signal 15. It is the
        // same whether or not the write took place.
        EXPECT_EQ(control::run(arguments, *fs, out, err, environment), 143);
        // Contrast 1 is stored as 10, so the byte is 10 exactly when the write was allowed to
        // finish.
        EXPECT_EQ(playerBytes()[615] == 10, duringTheWrite);
        // The protection is asked for in the run that wrote; the run that stopped earlier did not
        // touch the file.
        EXPECT_TRUE(fs->attributes(player.file("settings.dat")).value().readOnly
                    || !duringTheWrite);
    }
}

TEST_F(Control, DiffCountsTheBytesNoSettingCovers)
{
    auto changed = playerFile();
    changed[615] = 90;
    // Flipping a bit changes the byte whatever it held. Bytes 0 and 3 belong to no setting, so
    // they are counted in the last line and not named.
    changed[0] ^= 1;
    changed[3] ^= 1;
    other.write("settings.dat", changed);
    const Outcome diff = run({ "diff", player.file("settings.dat"), other.path() });
    EXPECT_EQ(diff.status, 1);
    EXPECT_EQ(diff.out,
              "--- " + player.file("settings.dat") + "\n+++ " + other.file("settings.dat")
                      + "\nContraste : 5 → 9\n2 autres octets diffèrent\n");
    // A folder stands for the settings.dat in it, so both arguments are the same file and the
    // status is 0.
    EXPECT_EQ(run({ "diff", other.path(), other.file("settings.dat") }).status, 0);
    // 0 is equal, 1 is different and 2 is a comparison that could not be made, so a script cannot
    // take a missing file for a difference.
    EXPECT_EQ(run({ "diff", data.file("missing") }).status, 2);
}

TEST_F(Control, DiffNamesItsSidesPlayerFirstAndSaysWhenOnlyStoredFormsDiffer)
{
    // The player against a file: the player first, as a dry run shows it.
    auto changed = playerFile();
    changed[615] = 90;
    other.write("settings.dat", changed);
    // With one path given, the player is the other side and is shown first, so the arrow runs from
    // what the player has to what the file would give it. The restore's dry run below has to
    // agree.
    const Outcome one = onPlayer({ "diff", other.file("settings.dat") });
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.out,
              "--- " + player.file("settings.dat") + "\n+++ " + other.file("settings.dat")
                      + "\nContraste : 5 → 9\n");
    EXPECT_NE(onPlayer({ "restore", other.path(), "--dry-run" }).out.find("Contraste : 5 → 9"),
              std::string::npos);

    // Contrast 5 stored as 50 and as 51: the same settings, not the same file.
    changed = playerFile();
    changed[615] = 50;
    other.write("settings.dat", changed);
    const Outcome stored = run({ "diff", player.path(), other.path() });
    // The status follows the bytes, not the displayed settings: 50 and 51 both show as 5, and the
    // files still differ by one byte.
    EXPECT_EQ(stored.status, 1);
    EXPECT_NE(stored.out.find("\nmêmes réglages, 1 octet différent\n"), std::string::npos)
            << stored.out;
    other.write("settings.dat", playerFile());
    const Outcome same = run({ "diff", player.path(), other.path() });
    EXPECT_EQ(same.status, 0);
    // Equal files print nothing at all, not even the two header lines.
    EXPECT_EQ(same.out, "");
}

// What is not a file, given where a file is read or written.
TEST_F(Control, AFolderAPipeOrADeviceIsNotTakenForAMissingFile)
{
    std::vector<std::string> notFiles { data.path() };
#ifdef _WIN32
    notFiles.push_back("NUL");
#else
    notFiles.push_back("/dev/null");
    const std::string fifo = data.file("tube");
    // Opening a pipe for reading waits until some writer opens it, so a command that simply opened
    // this path would hang the test. The kind of file has to be looked at first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    notFiles.push_back(fifo);
#endif
    for (const std::string &path : notFiles) {
        for (const std::vector<std::string> &arguments :
             { std::vector<std::string> { "--file", path, "show" }, { "import", path } }) {
            // The show names its own source with --file and cannot have --device beside it, while
            // import needs a player to write to.
            const Outcome refused =
                    arguments.front() == "import" ? onPlayer(arguments) : run(arguments);
            EXPECT_EQ(refused.status, 1) << path;
            EXPECT_EQ(
                    refused.err,
                    "orvexctl : " + path
                            + " n'est pas un fichier ordinaire (dossier, tube ou périphérique)\n");
        }
    }
    // Writing to a folder has a message of its own, shorter than the one for reading.
    const Outcome exported = onPlayer({ "export", data.path() });
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.err,
              "orvexctl : " + data.path() + " est un dossier : écriture impossible\n");
    EXPECT_EQ(playerBytes(), playerFile());
}

// What the system said of a path, in the program's words, from real
// failures; "débranché" only where a player's file was asked for.
TEST_F(Control, SystemFailuresAreSaidInFrenchAndOnlyAPlayersFileMayBeUnplugged)
{
    // An ordinary file, used below as if it were a folder in the path, to get a real failure from
    // the system.
    const std::string plain = data.file("plain.txt");
    ASSERT_TRUE(fs->writeAtomically(plain, std::vector<std::uint8_t> { 'x' }).ok());
    const std::string missing = data.file("nulle-part.dat");
    const struct
    {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        { { "export", fs->join(plain, "profil.txt") },
          fs->join(plain, "profil.txt")
                  + " : écriture impossible : un élément du chemin n'est pas un dossier" },
#ifndef _WIN32 // Windows says "not found" of an overlong name
        { { "export", data.file(std::string(300, 'n')) },
          data.file(std::string(300, 'n')) + " : écriture impossible : le nom est trop long" },
#endif
        { { "diff", missing }, missing + " : lecture impossible : le fichier est introuvable" },
        { { "import", missing }, missing + " : lecture impossible : le fichier est introuvable" },
        { { "restore", missing }, missing + " : lecture impossible : le fichier est introuvable" },
    };
    for (const auto &c : cases) {
        const Outcome refused = onPlayer(c.arguments);
        // The status differs with the command, 2 for a diff that cannot be made and 1 elsewhere,
        // so the check asks for any failure.
        EXPECT_NE(refused.status, 0) << c.arguments.front();
        // The whole text is compared, which also shows that no question about an unplugged player
        // is added for a path the user typed.
        EXPECT_EQ(refused.err, "orvexctl : " + c.err + "\n") << c.arguments.front();
    }
    EXPECT_EQ(playerBytes(), playerFile());
}

TEST_F(Control, AProfileValueWithANulByteIsShownWithIt)
{
    const std::string profile = data.file("profil.txt");
    // The NUL is added as a character of its own: inside the literal it would end the text where
    // std::string is made from it.
    std::ofstream(testfiles::fromUtf8(profile), std::ios::binary)
            << std::string("# orvex-settings profile 1\ncontrast = 3") + '\0' + "\n";
    const Outcome imported = onPlayer({ "import", profile });
    EXPECT_EQ(imported.status, 1);
    // The byte is shown as a backslash and a zero. Printed raw, it would be invisible in most
    // terminals and the message would seem to refuse a plain 3.
    EXPECT_NE(imported.err.find("valeur refusée pour contrast : « 3\\0 »"), std::string::npos)
            << imported.err;
    EXPECT_EQ(imported.err.find('\0'), std::string::npos);
    EXPECT_EQ(playerBytes(), playerFile());
}

// The window's words for a write that did not happen, as a terminal says
// them: its sentences on one line apart by « ; », nothing of the window's
// buttons, and "relancer" only where running again may help.
TEST(TerminalView, SpeaksOfTheCommandNotOfTheWindow)
{
    // The two errors differ in whether running again can help: a busy file may be free a moment
    // later, a protected disk will not change by itself. The same window text is tried with both
    // below.
    const Error readOnly { ErrorCode::ReadOnlyMedium, "E:\\settings.dat: write-protected" };
    const Error busy { ErrorCode::Busy, "" };
    const std::string failed = std::string(text::kWriteDeviceFailed) + "le disque est protégé";
    const struct
    {
        std::string window;
        Error cause;
        std::string terminal;
    } cases[] = {
        { failed + text::kDeviceFileUnchanged + text::kWriteDeviceKept, readOnly,
          "l'écriture sur l'orvex a échoué : le disque est protégé ; rien n'a été écrit." },
        { failed + text::kDeviceFileDamaged + text::kWriteDeviceKept, readOnly,
          "l'écriture sur l'orvex a échoué : le disque est protégé ; le fichier de l'orvex est "
          "peut-être incomplet." },
        { failed + text::kDeviceFileUnchanged + text::kWriteDeviceKept, busy,
          "l'écriture sur l'orvex a échoué : le disque est protégé ; rien n'a été écrit ; vous "
          "pouvez relancer la commande." },
        { text::kDeviceFileReplaced, readOnly,
          "l'écriture sur l'orvex a été refusée : le fichier settings.dat n'est plus celui qui a "
          "été lu (l'orvex a-t-il été débranché ?) ; rien n'a été écrit." },
    };
    for (const auto &c : cases) {
        // A new view for each text, so messages do not pile up from one case to the next.
        control::TerminalView view;
        view.showFailure(c.window, c.cause);
        EXPECT_EQ(view.messages(), c.terminal);
        // --verbose adds the system's own words, once, at the end.
        control::TerminalView verbose(true);
        verbose.showFailure(c.window, c.cause);
        // The system's words go in brackets after the sentence, and only when the error has some.
        EXPECT_EQ(verbose.messages(),
                  c.cause.detail.empty() ? c.terminal : c.terminal + " (" + c.cause.detail + ")");
    }
    control::TerminalView held;
    // No error comes with this message, so the advice to run again has to follow from the text
    // itself.
    held.showMessage(text::kDeviceFileBusy);
    EXPECT_EQ(held.messages(),
              "l'orvex est en cours d'écriture par un autre programme : rien n'a été écrit ; "
              "vous pouvez relancer la commande.");
    control::TerminalView changed;
    changed.deviceFileChanged();
    EXPECT_EQ(changed.messages(),
              "le fichier de l'orvex a changé depuis sa lecture : rien n'a été écrit ; relancez la "
              "commande pour partir de son contenu actuel.");
}

// The same commands on a fake with Windows drive letters, for what real folders cannot give at
// will: several drives, hanging drives, serial numbers and chosen failures.
class ControlOnFake : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs.addDrive("E:\\");
        fs.addFile(kPlayer, playerFile(), { true, true, true });
        fs.setUserDataFolder("C:\\Users\\anne\\AppData\\Local\\orvex-settings");
    }
    int run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "orvexctl");
        // The streams are members, so they are emptied here. A test that calls control::run itself
        // adds to whatever they hold.
        out.str({});
        err.str({});
        return control::run(arguments, fs, out, err);
    }

    const std::string kPlayer = "E:\\settings.dat";
    FakeFileSystem fs;
    std::ostringstream out, err;
};

TEST_F(ControlOnFake, FindsThePlayerAsTheWindowDoes)
{
    // No device is given, so the player has to be found by going through the drives.
    EXPECT_EQ(run({ "get", "power_off" }), 0);
    EXPECT_EQ(out.str(), "1 mn\n");
}

TEST_F(ControlOnFake, AScannedPlayerIsNamedAndAmongSeveralNoneIsWritten)
{
    EXPECT_EQ(run({ "get", "contrast" }), 0);
    // The drive found goes to standard error, so the value on standard output stays clean for
    // scripts.
    EXPECT_EQ(err.str(), "orvexctl : orvex trouvé : E:\\\n");

    fs.addDrive("F:\\");
    auto second = playerFile(1);
    // Contrast 7 on F and 5 on E, so the value printed by a read tells which drive it came from.
    second[615] = 70;
    fs.addFile("F:\\SETTINGS.DAT", second, { true, true, true });
    // The path given to restore is where the state comes from, not where it goes. It does not
    // settle which player to write, so restore is refused just as set is.
    for (const std::vector<std::string> &write :
         { std::vector<std::string> { "set", "contrast=2" }, { "restore", "E:\\" } }) {
        EXPECT_EQ(run(write), 1) << write.front();
        EXPECT_EQ(err.str(),
                  "orvexctl : 2 orvex trouvés (E:\\, F:\\) : rien n'a été écrit ; --device "
                  "choisit celui où écrire\n");
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(fs.file(kPlayer).bytes, playerFile());
    EXPECT_EQ(fs.file("F:\\SETTINGS.DAT").bytes, second);
    // A read takes the window's choice, the last, and says so.
    EXPECT_EQ(run({ "get", "contrast" }), 0);
    EXPECT_EQ(out.str(), "7\n");
    EXPECT_NE(err.str().find("celui de F:\\ est lu"), std::string::npos) << err.str();
    // Named, it writes there and says nothing of a scan.
    EXPECT_EQ(run({ "--device", "E:\\", "set", "contrast=2" }), 0);
    // A named device needs no scan, so there is no drive to announce.
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(fs.file(kPlayer).bytes[615], 20);
    EXPECT_EQ(fs.file("F:\\SETTINGS.DAT").bytes, second);
}

// The player pulled between the look and the write, its mount point's own
// settings.dat (another file, here with the same bytes) under the name by
// then: the write goes nowhere, whether the player was named or scanned.
TEST(ControlAfterTheLook, AFileReplacedSinceTheLookIsNeverWritten)
{
    class ReplacedAfterTheLook : public FakeFileSystem
    {
    public:
        // The look is taken first and handed back as it was; the replacement is added in between,
        // so the command holds a look at a file that is no longer there.
        Result<FileLook> probeFile(const std::string &directory, const std::string &name,
                                   std::size_t maxBytes, std::chrono::milliseconds timeout) override
        {
            auto look = FakeFileSystem::probeFile(directory, name, maxBytes, timeout);
            // The bytes are the same as before, so comparing contents would find nothing. Only the
            // identity of the file can show that it was replaced.
            addFile("E:\\settings.dat", playerFile());
            return look;
        }
    };
    for (const std::vector<std::string> &device :
         { std::vector<std::string> {}, std::vector<std::string> { "--device", "E:\\" } }) {
        // A new file system for each way of choosing the player, so that the first run's
        // replacement does not reach the second.
        ReplacedAfterTheLook fs;
        fs.addDrive("E:\\");
        fs.addFile("E:\\settings.dat", playerFile());
        fs.setUserDataFolder("C:\\Users\\anne\\AppData\\Local\\orvex-settings");
        std::vector<std::string> arguments { "orvexctl" };
        arguments.insert(arguments.end(), device.begin(), device.end());
        arguments.insert(arguments.end(), { "set", "contrast=1" });
        std::ostringstream out, err;
        EXPECT_EQ(control::run(arguments, fs, out, err), 1);
        EXPECT_NE(err.str().find("n'est plus celui qui a été lu"), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(fs.file("E:\\settings.dat").bytes, playerFile());
        // The write operation was not even begun, which says more than the unchanged bytes above.
        EXPECT_EQ(fs.calls(FakeFileSystem::Operation::RewriteChecked), 0);
    }
}

TEST_F(ControlOnFake, AFolderThatDoesNotAnswerIsSaidSoAndNothingIsRead)
{
    // The drive gives no answer, which must be reported as such: calling it a missing file would
    // send the user looking for the wrong thing.
    fs.hangOn("G:\\hung");
    EXPECT_EQ(run({ "--device", "G:\\hung", "get", "contrast" }), 1);
    EXPECT_EQ(err.str(), "orvexctl : G:\\hung n'a pas répondu : aucun réglage n'a été lu\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(ControlOnFake, ThePlayerIsNamedWithItsDrivesLabelAndSerial)
{
    fs.setVolume("E:\\", { 0x1234ABCD, "ORVEX" });
    EXPECT_EQ(run({ "get", "contrast" }), 0);
    // The serial 0x1234ABCD is written as two groups of four hexadecimal digits, 1234-ABCD, the
    // form that --from takes.
    EXPECT_EQ(err.str(), "orvexctl : orvex trouvé : E:\\ (ORVEX, numéro de série 1234-ABCD)\n");
    fs.addDrive("F:\\");
    fs.addFile("F:\\settings.dat", playerFile(1));
    fs.setVolume("F:\\", { 0x5678EF01, "" });
    EXPECT_EQ(run({ "get", "contrast" }), 0);
    EXPECT_NE(err.str().find("celui de F:\\ (numéro de série 5678-EF01) est lu"), std::string::npos)
            << err.str();
}

// Every drive, and why each is not a player: text columns and JSON.
TEST_F(ControlOnFake, PlayersListsEveryDriveWithWhyItIsOrIsNotAPlayer)
{
    fs.setVolume("E:\\", { 0x1234ABCD, "ORVEX" });
    fs.addDrive("F:\\");
    // F has a label and a serial of its own, yet its row shows dashes and its JSON nulls: they are
    // given here for the drive recognised as a player.
    fs.setVolume("F:\\", { 0x5678EF01, "VIDE" });
    fs.addDrive("G:\\");
    fs.addFile("G:\\SETTINGS.DAT", std::vector<std::uint8_t>(620, 1));
    fs.addDrive("H:\\");
    fs.hangOn("H:\\");
    // Drives that are not players, or do not answer, are results and not failures, so the status
    // is 0.
    EXPECT_EQ(run({ "players" }), 0);
    EXPECT_EQ(out.str(),
              "Dossier  Nom    Numéro de série  État\n"
              "E:\\      ORVEX  1234-ABCD        reconnu\n"
              "F:\\      —      —                aucun settings.dat\n"
              "G:\\      —      —                settings.dat de 620 octets au lieu de 621\n"
              "H:\\      —      —                ne répond pas\n");
    // The same rows for programs: a dash becomes null, the state is a fixed word beside the French
    // message, and the backslash of a folder is doubled as JSON requires.
    EXPECT_EQ(run({ "players", "--json" }), 0);
    EXPECT_EQ(
            out.str(),
            "[\n"
            R"(  {"folder": "E:\\", "serial": "1234-ABCD", "label": "ORVEX", "state": "recognised", "message": "reconnu"},)"
            "\n"
            R"(  {"folder": "F:\\", "serial": null, "label": null, "state": "no_settings", "message": "aucun settings.dat"},)"
            "\n"
            R"(  {"folder": "G:\\", "serial": null, "label": null, "state": "wrong_length", "message": "settings.dat de 620 octets au lieu de 621"},)"
            "\n"
            R"(  {"folder": "H:\\", "serial": null, "label": null, "state": "no_answer", "message": "ne répond pas"})"
            "\n]\n");
    // Releases the call still held on H: before the test ends.
    fs.releaseHungCalls();
}

TEST_F(ControlOnFake, ReadsTheBackupWhereTheWindowKeepsIt)
{
    fs.setProgramFolder("C:\\Programmes\\orvex");
    auto backup = playerFile();
    // Contrast 3 in the backup against 5 on the player, so the output shows which was read.
    backup[615] = 30;
    fs.addFile("C:\\Programmes\\orvex\\SETTINGS.DAT", backup);
    EXPECT_EQ(run({ "--backup", "get", "contrast" }), 0);
    EXPECT_EQ(out.str(), "3\n");
    // Without arguments the diff sets the player against its backup; the status 1 means that they
    // differ.
    EXPECT_EQ(run({ "diff" }), 1); // the player, then its backup, as a restore would show
    EXPECT_EQ(out.str(),
              "--- E:\\settings.dat\n+++ C:\\Programmes\\orvex\\SETTINGS.DAT\nContraste : 5 → 3\n");
    // The backup is a source to read from. Naming it for a write is a usage error, and the player
    // is not written in its place.
    EXPECT_EQ(run({ "--backup", "set", "contrast=1" }), 2);
    EXPECT_EQ(fs.file(kPlayer).bytes, playerFile());
}

// A failed write is one French line of the program's own, whatever the
// system said; the system's words come only with --verbose.
TEST_F(ControlOnFake, AFailedWriteSaysWhyInItsOwnWordsAndWhetherToTryAgain)
{
    // Two lines are expected, since no device is named: the player found by the scan, then the
    // failure with the file's path.
    const std::string head = "orvexctl : orvex trouvé : E:\\\norvexctl : E:\\settings.dat : "
                             "l'écriture sur l'orvex a échoué : ";
    // Where the system's cause is known it decides the words: a short write with a full disk is
    // reported as the full disk, and an input-output error with an overlong name as the name. With
    // no named cause the error code decides, and advice to run again is given for Io and NoMedium.
    const struct
    {
        ErrorCode code;
        SystemCause cause;
        std::string said;
    } cases[] = {
        { ErrorCode::ReadOnlyMedium, SystemCause::Unnamed,
          "le disque est protégé en écriture ; rien n'a été écrit." },
        { ErrorCode::AccessDenied, SystemCause::Unnamed,
          "l'accès au fichier est refusé ; rien n'a été écrit." },
        { ErrorCode::ShortWrite, SystemCause::DiskFull,
          "le disque est plein ; rien n'a été écrit." },
        { ErrorCode::Io, SystemCause::NameTooLong, "le nom est trop long ; rien n'a été écrit." },
        { ErrorCode::Io, SystemCause::Unnamed,
          "erreur d'entrée-sortie ; rien n'a été écrit ; vous pouvez relancer la commande." },
        { ErrorCode::NoMedium, SystemCause::Unnamed,
          "le disque n'est pas prêt ou a été retiré ; rien n'a été écrit ; vous pouvez relancer "
          "la commande." },
        // The player's own file gone: perhaps the player.
        { ErrorCode::NotFound, SystemCause::Unnamed,
          "le fichier est introuvable (l'orvex a-t-il été débranché ?) ; rien n'a été écrit." },
    };
    for (const auto &c : cases) {
        for (const bool verbose : { false, true }) {
            FakeFileSystem::Failure failure;
            // Fails the write to the player itself, so the reading before it works and the command
            // gets as far as writing.
            failure.operation = FakeFileSystem::Operation::RewriteChecked;
            failure.error = { c.code, "E:\\settings.dat: the system's words" };
            failure.error.cause = c.cause;
            fs.inject(failure);
            std::vector<std::string> arguments { "set", "contrast=2" };
            if (verbose)
                arguments.push_back("--verbose");
            EXPECT_EQ(run(arguments), 1);
            // With --verbose the system's words are added in brackets at the end; the rest of the
            // line stays the same.
            EXPECT_EQ(err.str(),
                      head + c.said + (verbose ? " (E:\\settings.dat: the system's words)" : "")
                              + "\n");
            EXPECT_EQ(fs.file(kPlayer).bytes, playerFile());
        }
    }
}

TEST_F(ControlOnFake, AHistoryThatCannotBeKeptIsSaidAndTheWriteHappens)
{
    FakeFileSystem::Failure failure;
    // Fails the creation of the history's file and leaves the player's write alone. Refusing to
    // write for want of a history would leave the user unable to change a setting.
    failure.operation = FakeFileSystem::Operation::CreatePrivately;
    failure.error.code = ErrorCode::AccessDenied;
    fs.inject(failure);
    EXPECT_EQ(run({ "set", "contrast=2" }), 0);
    EXPECT_EQ(fs.file(kPlayer).bytes[615], 20);
    EXPECT_NE(err.str().find("l'état précédent n'a pas pu être gardé"), std::string::npos)
            << err.str();
}

// Two players told apart by their serials, and an entry of an earlier
// version that names neither.
TEST_F(ControlOnFake, EachPlayerListsAndRestoresItsOwnStatesUnlessToldOtherwise)
{
    const std::string history = "C:\\Users\\anne\\AppData\\Local\\orvex-settings\\history";
    fs.setVolume("E:\\", { 0x1234ABCD, "ORVEX" });
    fs.addDrive("F:\\");
    fs.addFile("F:\\settings.dat", playerFile(1), { true, true, true });
    fs.setVolume("F:\\", { 0x5678EF01, "" });
    // The name holds a date but neither a write number nor a serial, so the entry belongs to no
    // known player and is listed after the numbered ones.
    fs.addFile(history + "\\settings-20261101T080000Z.dat", playerFile(2));
    ASSERT_EQ(run({ "--device", "E:\\", "set", "contrast=2" }), 0) << err.str();
    ASSERT_EQ(run({ "--device", "F:\\", "set", "contrast=3" }), 0) << err.str();
    // Taken after the set, so it is the state that the restores below first replace and then bring
    // back.
    const auto fBefore = fs.file("F:\\settings.dat").bytes;

    // 1 is F's, 2 is E's, 3 names no player: F sees 1 and 3, with their numbers.
    ASSERT_EQ(run({ "--device", "F:\\", "history" }), 0);
    EXPECT_EQ(out.str().substr(0, 2), "1 ") << out.str();
    // An entry keeps its number in the full history when others are filtered out, so F sees a gap
    // at 2. Numbering the filtered list afresh would make the same number mean different states in
    // different lists.
    EXPECT_EQ(out.str().find("\n2 "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\n3 "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Z.dat  orvex inconnu"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("-5678EF01.dat"), std::string::npos) << out.str();
    // The serial is accepted in small letters and printed in capitals. E's state is still number 2
    // when listed this way.
    ASSERT_EQ(run({ "--device", "F:\\", "history", "--json", "--from", "1234-abcd" }), 0);
    EXPECT_NE(out.str().find(R"("number": 2,)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(R"("serial": "1234-ABCD")"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(R"("serial": null)"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("5678"), std::string::npos) << out.str();
    ASSERT_EQ(run({ "--device", "F:\\", "history", "--from-any" }), 0);
    EXPECT_NE(out.str().find("\n2 "), std::string::npos) << out.str();

    // E's state is refused on F, and taken when named.
    EXPECT_EQ(run({ "--device", "F:\\", "restore", "2", "--all" }), 1);
    EXPECT_EQ(err.str(),
              "orvexctl : l'état 2 vient d'un autre orvex (1234-ABCD) : rien n'a été écrit ; "
              "--from 1234-ABCD le prend quand même\n");
    EXPECT_EQ(fs.file("F:\\settings.dat").bytes, fBefore);
    // Naming the serial is the consent that the refusal asked for. The state that this replaces on
    // F is kept in turn and becomes F's newest.
    EXPECT_EQ(run({ "--device", "F:\\", "restore", "2", "--all", "--from", "1234-ABCD" }), 0)
            << err.str();
    EXPECT_EQ(fs.file("F:\\settings.dat").bytes, playerFile());
    // Without a number: its own newest (now the state just replaced).
    EXPECT_EQ(run({ "--device", "F:\\", "restore", "--all" }), 0) << err.str();
    // The restore before it kept F's replaced state, so taking the newest again undoes it.
    EXPECT_EQ(fs.file("F:\\settings.dat").bytes, fBefore);
    // The state of no player is anyone's.
    EXPECT_EQ(run({ "--device", "E:\\", "restore", "5", "--all" }), 0) << err.str();
    EXPECT_EQ(fs.file(kPlayer).bytes, playerFile(2));
    // A serial of the wrong form is a usage error, so the status is 2 and not the 1 of a refused
    // state.
    EXPECT_EQ(run({ "--device", "E:\\", "restore", "--from", "12345" }), 2);
    EXPECT_NE(err.str().find("pas « 12345 »"), std::string::npos) << err.str();
}

TEST_F(ControlOnFake, HistoryCappedAtFiftyNewestFirst)
{
    int minute = 0;
    control::Environment environment;
    // Moves on by a minute at each call, starting from 1970-01-01 00:00, so the time printed with
    // an entry tells which write it came from.
    environment.clock = [&] {
        return std::chrono::system_clock::time_point {} + std::chrono::minutes { minute++ };
    };
    for (int i = 0; i < 55; ++i) {
        // Alternates between 4 and 3, starting from a player at 5, so each write changes the file
        // and keeps a state. A repeated value would keep nothing. The fixture's run is passed over
        // because it takes no environment.
        const std::vector<std::string> args { "orvexctl", "--device", "E:\\", "set",
                                              "contrast=" + std::to_string(i % 2 ? 3 : 4) };
        ASSERT_EQ(control::run(args, fs, out, err, environment), 0) << err.str();
    }
    ASSERT_EQ(run({ "--device", "E:\\", "history" }), 0);
    std::istringstream lines(out.str());
    std::vector<std::string> listed;
    for (std::string line; std::getline(lines, line);)
        listed.push_back(line);
    // Of the 55 states kept at minutes 0 to 54, the five oldest, 0 to 4, have been dropped.
    ASSERT_EQ(listed.size(), 50u);
    // The newest state was kept at minute 54, just before contrast went from 3 to 4, hence the
    // single setting that differs. The oldest left is from minute 5. The 28 characters cover the
    // number's column and the time.
    EXPECT_EQ(listed.front().substr(0, 28), "1   1970-01-01 00:54:00 UTC ");
    EXPECT_NE(listed.front().find("1 réglage diffère"), std::string::npos) << listed.front();
    EXPECT_EQ(listed.back().substr(0, 28), "50  1970-01-01 00:05:00 UTC ");
}

} // namespace
} // namespace orvex
