// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: finding the player, checking its file, loading it and deciding
// whether a backup can be read, all before the window shows.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/Messages.h"
#include "ui/CommandLine.h"
#include "ui/GeneralPage.h"
#include "ui/OptionGroup.h"
#include "ui/ParametersPage.h"
#include "ui/TopMaxScrollBar.h"
#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

using Op = FakeFileSystem::Operation;

// Runs start-up on a fake file system and reads back what a user would meet: the messages, the
// status line, the buttons and the loaded values. In most tests a Machine is given its drives,
// files and failures first, then start() runs once, because whatever is added later is too late
// for the load. Tests that need the StartUp object itself, or a window altered beforehand, build
// ui::StartUp on the window from createWindow() instead. The command line tests need no machine:
// they pass argument lists straight to the parsing and answering functions.
QPushButton *button(ui::MainWindow &window, const char *name)
{
    return child<QPushButton>(window, name);
}

TEST(StartUp, WithoutAPlayerSaysSoAndEndsBeforeTheWindowShows)
{
    Machine machine;
    EXPECT_FALSE(machine.start());
    EXPECT_EQ(machine.messages.shown, QStringList { toQString(text::kNotFound) });
    EXPECT_FALSE(machine.window().isVisible());
    // The call counters show more than the message does: the failed search read no file's contents
    // and tried neither way of writing.
    EXPECT_EQ(machine.fs.calls(Op::ReadFile), 0);
    EXPECT_EQ(machine.fs.calls(Op::WriteInPlace) + machine.fs.calls(Op::WriteAtomically), 0);
}

TEST(StartUp, APlayerInAFolderThatIsNotItsDrivesRootIsNotTaken)
{
    Machine machine;
    // The settings file does exist on F:, one folder below the root F:\, so the not-found message
    // can only come from where the file lies.
    machine.fs.addDrive("F:\\", "F:\\MUSIQUE");
    machine.fs.addFile("F:\\MUSIQUE\\settings.dat", validSettings());
    EXPECT_FALSE(machine.start());
    EXPECT_EQ(machine.messages.shown, QStringList { toQString(text::kNotFound) });
}

TEST(StartUp, AGoodFileLoadsAndEveryPageShowsItsValues)
{
    Machine machine;
    auto bytes = validSettings();
    bytes[layout::offsetOf(layout::Field::PowerOff)] = 3;
    bytes[layout::offsetOf(layout::Field::ABRecKey)] = 2;
    // Stored and shown contrast differ by a factor of ten: the byte 80 must come out as 8 on the
    // slider and as the text "8" in its label.
    bytes[layout::offsetOf(layout::Field::Contrast)] = 80;
    machine.plugPlayer(bytes);

    ASSERT_TRUE(machine.start());
    ui::MainWindow &window = machine.window();
    EXPECT_EQ(statusLine(window), toQString(text::kLoaded));
    EXPECT_EQ(machine.general().foundPath(), QStringLiteral("E:\\"));
    EXPECT_EQ(window.model().transfers().devicePath(), Machine::kPlayerFile);
    EXPECT_TRUE(button(window, "enreg_orvex")->isEnabled());
    EXPECT_EQ(machine.parameters().powerOff()->selected(), 3);
    EXPECT_EQ(machine.general().abRecGroup()->selected(), 2);
    EXPECT_EQ(machine.general().contrastSlider()->shownValue(), 8);
    EXPECT_EQ(machine.general().contrastLabel()->text(), QStringLiteral("8"));
    // Showing valid values rewrites each with itself: the image is the file.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(window.model().transfers().image().at(i), bytes[i]) << "byte " << i;
    // isHidden() asks whether the frame itself was hidden. isVisible() would also depend on its
    // parents being shown.
    EXPECT_EQ(machine.general().contrastFrame()->isHidden(), false);
    EXPECT_TRUE(machine.messages.shown.isEmpty())
            << machine.messages.shown.join(QStringLiteral(" | ")).toStdString();
}

TEST(StartUp, AFileOfAnotherSizeIsAnnouncedLoadedAndNeverWrittenBack)
{
    Machine machine;
    // 600 bytes fall short of the 621 of a whole settings file, so 599 is the last index that the
    // file can fill; that byte is compared below.
    machine.plugPlayer(validSettings(600));

    ASSERT_TRUE(machine.start());
    ui::MainWindow &window = machine.window();
    // This stops the test before at(0) and at(1) could run past the end of the list. Further
    // messages are tolerated, while the first two are fixed in text and order.
    ASSERT_GE(machine.messages.shown.size(), 2);
    EXPECT_EQ(machine.messages.shown.at(0), QStringLiteral("attention 600"));
    EXPECT_EQ(machine.messages.shown.at(1), toQString(text::kNotRecognised));
    EXPECT_FALSE(button(window, "enreg_orvex")->isEnabled());
    EXPECT_EQ(statusLine(window), toQString(text::kLoaded));
    EXPECT_EQ(window.model().transfers().image().at(599), validSettings(600)[599]);
    // With n codes for the field the selection must be n - 1, the last choice of the group.
    EXPECT_EQ(machine.parameters().powerOff()->selected(),
              static_cast<int>(layout::codesOf(layout::Field::PowerOff) - 1));

    button(window, "enreg_orvex")->click(); // disabled: nothing happens
    EXPECT_EQ(machine.fs.calls(Op::RewriteChecked), 0);
    // Nor is a partial file kept as a backup: it would replace a whole one.
    machine.messages.shown.clear();
    // The backup button is clicked for its refusal. The list was emptied just before, so the
    // single message expected below can only come from this click.
    button(window, "Command8")->click();
    EXPECT_FALSE(machine.fs.exists(Machine::kBackup));
    EXPECT_EQ(machine.messages.shown, QStringList { toQString(text::kIncompleteLoadNotSaved) });
}

TEST(StartUp, AFileTooLongToLoadAddsTheLoadFailureAndTheWindowStillShows)
{
    Machine machine;
    // 801 bytes bring the same two warnings as a 600-byte file and then a third, since here the
    // load itself fails. start() must return true all the same.
    machine.plugPlayer(validSettings(801));

    ASSERT_TRUE(machine.start());
    ASSERT_GE(machine.messages.shown.size(), 3);
    EXPECT_EQ(machine.messages.shown.mid(0, 3),
              (QStringList { QStringLiteral("attention 801"), toQString(text::kNotRecognised),
                             toQString(text::kLoadFailed) }));
    // The status line must not announce a load that failed, so kLoaded is absent and nothing else
    // takes its place.
    EXPECT_TRUE(statusLine(machine.window()).isEmpty());
}

TEST(StartUp, AFileWhoseLengthCannotBeReadCountsAsEmptyAndIsNotWrittenTo)
{
    Machine machine;
    machine.plugPlayer();
    // Only the size query on the player's file fails. The file itself is a good one, so the 0 in
    // "attention 0" comes from the failed query and not from the contents. The failure has to be
    // injected before start(), which makes that query.
    FakeFileSystem::Failure failure;
    failure.operation = FakeFileSystem::Operation::FileSize;
    failure.error = Error { ErrorCode::Io, "flaky" };
    failure.path = Machine::kPlayerFile;
    machine.fs.inject(failure);

    ASSERT_TRUE(machine.start());
    ASSERT_GE(machine.messages.shown.size(), 2);
    EXPECT_EQ(machine.messages.shown.mid(0, 2),
              (QStringList { QStringLiteral("attention 0"), toQString(text::kNotRecognised) }));
    EXPECT_FALSE(button(machine.window(), "enreg_orvex")->isEnabled());
}

TEST(StartUp, ReadBackupIsOfferedOnlyWhenABackupLiesBesideTheProgram)
{
    for (bool backup : { false, true }) {
        SCOPED_TRACE(backup ? "backup present" : "no backup");
        // A new machine for each pass: the first one ends by saving a backup, which would
        // otherwise already lie there in the second.
        Machine machine;
        machine.plugPlayer();
        if (backup)
            machine.fs.addFile(Machine::kBackup, validSettings(), { true, true, false });
        ASSERT_TRUE(machine.start());
        EXPECT_EQ(button(machine.window(), "Command2")->isEnabled(), backup);

        // Saving one offers it from then on.
        button(machine.window(), "Command8")->click();
        // In the second pass a backup is there already, so this also covers saving over an
        // existing one.
        EXPECT_EQ(statusLine(machine.window()), toQString(text::kBackupSaved));
        EXPECT_TRUE(button(machine.window(), "Command2")->isEnabled());
    }
}

TEST(StartUp, AGivenDeviceFolderIsTakenAsThePlayersRootWithItsOwnSpelling)
{
    Machine machine;
    machine.fs.addDrive("G:\\", "G:\\ailleurs");
    machine.fs.addFile("G:\\ailleurs\\SETTINGS.DAT", validSettings());

    ASSERT_TRUE(machine.start(std::string("G:\\ailleurs")));
    // The file name keeps the capitals it has on the drive, although other tests find the same
    // file as settings.dat.
    EXPECT_EQ(machine.window().model().transfers().devicePath(), "G:\\ailleurs\\SETTINGS.DAT");
    // The folder was given without a closing separator and is shown with one: G:\ailleurs becomes
    // G:\ailleurs\.
    EXPECT_EQ(machine.general().foundPath(), QStringLiteral("G:\\ailleurs\\"));
    EXPECT_EQ(statusLine(machine.window()), toQString(text::kLoaded));
}

TEST(StartUp, AGivenDeviceFolderIsTakenExactlyEvenWithTrailingBlanks)
{
    Machine machine;
    // Two folders differ only by the blank at the end of the name. The one without it holds a
    // 600-byte file, so trimming the argument would show twice: in the device path and as an
    // "attention 600" message.
    machine.fs.addFile("G:\\dossier \\settings.dat", validSettings());
    machine.fs.addFile("G:\\dossier\\settings.dat", validSettings(600));

    ASSERT_TRUE(machine.start(std::string("G:\\dossier ")));
    EXPECT_EQ(machine.window().model().transfers().devicePath(), "G:\\dossier \\settings.dat");
    EXPECT_TRUE(machine.messages.shown.isEmpty())
            << machine.messages.shown.join(QStringLiteral(" | ")).toStdString();
}

TEST(DeviceArgument, TakesTheBytesOfTheLastDeviceOptionBeforeTheEndOfOptions)
{
    // Each case is a whole argument list, the program's name first. When the option is repeated
    // the last one wins, so --device /a --device=/b gives /b. A bare -- ends the options, and
    // --devices is not taken for --device.
    const struct
    {
        // Plain bytes rather than QString: a folder name on Linux need not be UTF-8, and a lone
        // \xE9 would not survive the conversion.
        std::vector<const char *> arguments;
        std::optional<std::string> folder;
    } cases[] = {
        { { "orvex-settings" }, std::nullopt },
        { { "orvex-settings", "--device", "/media/anne/ORVEX " }, "/media/anne/ORVEX " },
        { { "orvex-settings", "--device=/media/\xE9t\xE9" }, "/media/\xE9t\xE9" }, // not UTF-8
        { { "orvex-settings", "--device", "/a", "--device=/b" }, "/b" },
        { { "orvex-settings", "--device=" }, "" },
        { { "orvex-settings", "--device" }, std::nullopt },
        { { "orvex-settings", "--", "--device", "/a" }, std::nullopt },
        { { "orvex-settings", "--devices", "/a" }, std::nullopt },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ui::deviceArgument(static_cast<int>(c.arguments.size()), c.arguments.data()),
                  c.folder)
                << c.arguments.size() << " arguments, the last " << c.arguments.back();
    }
}

TEST(StartUp, AGivenDeviceFolderWithoutSettingsIsAPlayerNotFound)
{
    Machine machine;
    machine.plugPlayer(); // on E:, which is not looked at
    EXPECT_FALSE(machine.start(std::string("G:\\")));
    EXPECT_EQ(machine.messages.shown, QStringList { toQString(text::kNotFound) });
}

TEST(StartUp, WhereItLookedForAMissingPlayerIsTheGivenFolderOrEveryDrive)
{
    Machine machine;
    // StartUp is built by hand here because lookedIn() is asked of the object after its run.
    ui::StartUp given(machine.fs, std::string("G:\\ailleurs"));
    EXPECT_FALSE(given.run(machine.createWindow()));
    EXPECT_EQ(given.lookedIn(), "G:\\ailleurs");

    ui::StartUp scan(machine.fs);
    EXPECT_FALSE(scan.run(machine.createWindow()));
    // This test adds no drive, so these three are the ones a new Machine comes with, joined by a
    // comma and a blank.
    EXPECT_EQ(scan.lookedIn(), "A:\\, C:\\, E:\\");
}

TEST(StartUp, TheNotFoundBoxKeepsItsTextAndSaysWhereItLookedBehindItsDetails)
{
    // The box's main text is the same in both cases. Its details are put together from a lead-in
    // that depends on the kind of search, the places searched, and an advice common to both.
    struct Case
    {
        std::optional<std::string> deviceFolder;
        QString places;
    } cases[] = {
        { std::nullopt, toQString(text::kLookedOnDrives) + QStringLiteral("A:\\, C:\\, E:\\") },
        { std::string("G:\\ailleurs"),
          toQString(text::kLookedInFolder) + QStringLiteral("G:\\ailleurs") },
    };
    for (const Case &c : cases) {
        Machine machine;
        EXPECT_FALSE(machine.start(c.deviceFolder));
        EXPECT_EQ(machine.messages.shown, QStringList { toQString(text::kNotFound) });
        ASSERT_EQ(machine.messages.details.size(), 1);
        EXPECT_EQ(machine.messages.details.front(), c.places + toQString(text::kNotFoundAdvice));
    }
}

TEST(StartUp, TheRealNotFoundBoxHasAnOkButtonAndQtsDetailsButton)
{
    QWidget parent;
    ui::ModalMessageBoxes boxes(&parent);
    QString text, details;
    QStringList buttons;
    // The box is modal: read and closed from the event loop it runs.
    QTimer::singleShot(0, [&] {
        // The box is created inside showWithDetails(), so the test has no pointer to it and finds
        // it as the active modal widget once its event loop runs.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda; the test goes on after it with the captured
        // texts still empty.
        ASSERT_NE(box, nullptr);
        text = box->text();
        details = box->detailedText();
        // Roles are collected instead of captions, because the captions of Qt's standard buttons
        // change with the installed translation.
        for (QAbstractButton *button : box->buttons())
            buttons << QString::number(box->buttonRole(button));
        // Accepting the box ends its event loop. Without this, showWithDetails() below would not
        // return.
        box->accept();
    });
    // This call blocks until the box closes, which is why the timer had to be set before it.
    boxes.showWithDetails(toQString(text::kNotFound), QStringLiteral("E:\\"));
    EXPECT_EQ(text, toQString(text::kNotFound));
    EXPECT_EQ(details, QStringLiteral("E:\\"));
    // OK accepts; Qt's details button is an action button of the box.
    EXPECT_EQ(buttons,
              (QStringList { QString::number(QMessageBox::AcceptRole),
                             QString::number(QMessageBox::ActionRole) }));
}

TEST(StartUp, AMissingStationListIsReportedAndDoesNotStopTheStart)
{
    Machine machine;
    machine.plugPlayer();
    machine.fs.removeFile(Machine::kStations);

    ASSERT_TRUE(machine.start());
    // Exactly one message: the missing list is reported, and the settings file, which is good,
    // adds no warning of its own.
    ASSERT_EQ(machine.messages.shown.size(), 1);
    EXPECT_TRUE(
            machine.messages.shown.at(0).startsWith(QStringLiteral("la liste des stations FM")));
    EXPECT_EQ(statusLine(machine.window()), toQString(text::kLoaded));
}

// Each coordinate is the origin of the free area plus half the difference of the sizes. For the
// area that starts at y = 40 and is 728 high, (728 - 497) / 2 = 115.5 is cut to 115, and 40 more
// gives 155.
TEST(StartUp, CentresTheWindowDroppingHalfPixels)
{
    // First case: (2000 - 455) / 2 = 772.5 becomes 772 and (1000 - 497) / 2 = 251.5 becomes 251.
    // In the last case -57 / 2 = -28.5 becomes -28; rounding down would give -29.
    struct Case
    {
        QSize screen, window;
        QPoint expected;
    } cases[] = {
        { { 2000, 1000 }, { 455, 497 }, { 772, 251 } },
        { { 1024, 768 }, { 457, 497 }, { 283, 135 } },
        { { 400, 400 },
          { 457, 497 },
          { -28, -48 } }, // larger than the screen: towards zero, as the player's editor did
    };
    for (const auto &c : cases)
        EXPECT_EQ(ui::centredPosition(QRect(QPoint(0, 0), c.screen), c.window), c.expected);
    // The free area of a screen whose task bar takes its top 40 pixels.
    EXPECT_EQ(ui::centredPosition(QRect(0, 40, 1024, 728), { 457, 497 }), QPoint(283, 155));
}

TEST(StartUp, ClearsTheHintLine)
{
    Machine machine;
    machine.plugPlayer();
    ui::MainWindow &window = machine.createWindow();
    // The label is filled by hand before the run, so that an empty label afterwards is the work of
    // run() and not its initial state.
    child<QLabel>(window, "Label13")->setText(QStringLiteral("reste d'avant"));
    ui::StartUp startUp(machine.fs);
    ASSERT_TRUE(startUp.run(window));
    EXPECT_TRUE(child<QLabel>(window, "Label13")->text().isEmpty());
}

TEST(CommandLine, SaysWhatToDoAndSendsEveryMistakeToTheTerminal)
{
    const struct
    {
        std::vector<std::string> arguments;
        bool understood, help, version, demo;
        std::optional<std::string> device;
    } cases[] = {
        { {}, true, false, false, false, std::nullopt },
        { { "--device", "/media/anne/ORVEX " }, true, false, false, false, "/media/anne/ORVEX " },
        { { "--device=/a", "--device", "/b" }, true, false, false, false, "/b" },
        { { "--demo" }, true, false, false, true, std::nullopt },
        { { "-h" }, true, true, false, false, std::nullopt },
        { { "--version" }, true, false, true, false, std::nullopt },
        { { "--device" }, false, false, false, false, std::nullopt },
        { { "--demo", "--bogus" }, false, false, false, false, std::nullopt },
    };
    for (const auto &c : cases) {
        std::vector<std::string> words { "orvex-settings" };
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        // These pointers lead into the strings of words, so they are taken only when words has its
        // final size. Growing it afterwards could move the strings and leave the pointers
        // dangling.
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        const ui::CommandLine line =
                ui::readCommandLine(static_cast<int>(argv.size()), argv.data());
        const std::string trace = words.back();
        EXPECT_EQ(line.understood, c.understood) << trace;
        // A mistake, a request for help and one for the version are answered on the terminal;
        // --demo and --device are not.
        EXPECT_EQ(line.answersOnTerminal(), !c.understood || c.help || c.version) << trace;
        // After a mistake the remaining fields are not compared, so the values given for them in
        // the table do not count.
        if (!c.understood)
            continue;
        EXPECT_EQ(line.help, c.help) << trace;
        EXPECT_EQ(line.version, c.version) << trace;
        EXPECT_EQ(line.demo, c.demo) << trace;
        EXPECT_EQ(line.deviceFolder, c.device) << trace;
    }
}

} // namespace
// The terminal's answers: help lines of one style, the version, and a
// mistake said in our words with orvexctl's status.
TEST(CommandLine, AnswersOnTheTerminalInOneStyle)
{
    const struct
    {
        // In --demo -x the message names only -x: the known option before it is passed over.
        QStringList arguments;
        int status;
        const char *out; // a part of standard output
        std::string errors;
    } cases[] = {
        { { "--bogus" },
          2,
          "",
          "orvex-settings : option inconnue : --bogus ; orvex-settings --help donne les "
          "options\n" },
        { { "--demo", "-x" },
          2,
          "",
          "orvex-settings : option inconnue : -x ; orvex-settings --help donne les options\n" },
        { { "--version" }, 0, " ", "" },
        { { "--help" }, 0, "-v, --version       montre la version du programme.", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        std::ostringstream out, errors;
        // The function expects the program's name in front, as in a real argument list. The two
        // string streams take the place of standard output and standard error.
        EXPECT_EQ(ui::answerOnTerminal(QStringList { "orvex-settings" } + c.arguments,
                                       QStringLiteral("description"), out, errors),
                  c.status);
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_EQ(errors.str(), c.errors);
    }
}

} // namespace orvex::windowtest
