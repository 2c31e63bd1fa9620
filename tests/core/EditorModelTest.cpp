// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor model without any window: every option group's status rule and
// first choice, the order of warning and store, and what a load rewrites.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Codecs.h"
#include "core/EditorModel.h"
#include "core/Messages.h"
#include "tests/core/ModelBench.h"

using namespace orvex;
using orvex::testing::Bench;

namespace {

enum class Warns { Before, After, Never };
struct GroupCase
{
    const char *key;
    Warns warns;
    int initial; // -1: no option chosen when the window is made
};

// Each group's status line after a choice, and its first choice.
const GroupCase kGroups[] = {
    { "fm.preset", Warns::Before, 0 },     { "equalizer.mode", Warns::Before, 0 },
    { "repeat", Warns::Before, -1 },       { "recording_quality", Warns::Before, -1 },
    { "scroll_speed", Warns::Before, -1 }, { "power_off", Warns::Before, -1 },
    { "backlight", Warns::Before, -1 },    { "usb_mode", Warns::Before, -1 },
    { "sound.output", Warns::Before, -1 }, { "sound.focus", Warns::Never, -1 },
    { "ab_rec_key", Warns::After, -1 },
};

// An option group bound to the file and missing above would go untested.
TEST(EditorModel, TheStatusRuleTableNamesEveryOptionGroup)
{
    for (const bindings::Binding &binding : bindings::kBindings)
        if (binding.control == bindings::Control::Options) {
            EXPECT_TRUE(std::any_of(std::begin(kGroups), std::end(kGroups),
                                    [&](const GroupCase &c) { return c.key == binding.key; }))
                    << binding.key;
        }
}

TEST(EditorModel, EachOptionGroupStartsAsDesignedAndWarnsWhenItsRuleSays)
{
    for (const GroupCase &c : kGroups) {
        SCOPED_TRACE(c.key);
        Bench bench;
        const bindings::Binding &row = *bindings::find(c.key);
        EXPECT_EQ(bench.model.chosen(row).value_or(-1), c.initial);
        const std::size_t offset = layout::offsetOf(row.field);
        // The rest of the word is carried through.
        bench.setBytes(offset + 1, { 0xAB, 0xCD });
        // What the field's byte was each time the status line was set.
        struct Watch : ModelObserver
        {
            std::vector<int> seen;
            const EditorModel *model = nullptr;
            std::size_t offset = 0;
            void changed(const ModelChange &change) override
            {
                if (change.what == ModelChange::What::Status)
                    seen.push_back(model->image().at(offset));
            }
        } watch;
        watch.model = &bench.model;
        watch.offset = offset;
        bench.model.observe(&watch);
        for (int option = row.range.high; option >= 0; --option) {
            SCOPED_TRACE(option);
            SettingsImage expected = bench.image();
            expected.set(offset, static_cast<std::uint8_t>(option));
            const int before = bench.image().at(offset);
            // Choosing the option already chosen runs nothing.
            const bool ran = bench.model.chosen(row) != option;
            watch.seen.clear();
            bench.model.choose(row, option);
            EXPECT_EQ(bench.image(), expected); // no other byte moved
            EXPECT_EQ(bench.model.chosen(row), option);
            switch (c.warns) {
            case Warns::Before:
                EXPECT_EQ(watch.seen, ran ? std::vector<int> { before } : std::vector<int> {});
                break;
            case Warns::After:
                EXPECT_EQ(watch.seen, ran ? std::vector<int> { option } : std::vector<int> {});
                break;
            case Warns::Never:
                EXPECT_TRUE(watch.seen.empty());
                break;
            }
            if (option == row.range.high) {
                // Choosing it again changes nothing and says nothing.
                watch.seen.clear();
                bench.model.choose(row, option);
                EXPECT_TRUE(watch.seen.empty());
            }
        }
        bench.model.forget(&watch);
    }
}

TEST(EditorModel, ALoadChoosesTheStoredCodeAndACodeWithoutAnOptionChoosesNone)
{
    for (const GroupCase &c : kGroups) {
        SCOPED_TRACE(c.key);
        Bench bench;
        const bindings::Binding &row = *bindings::find(c.key);
        const std::size_t offset = layout::offsetOf(row.field);
        std::vector<std::uint8_t> bytes(layout::kFileSize, 0);
        bytes[offset] = static_cast<std::uint8_t>(row.range.high);
        bench.load(bytes);
        EXPECT_EQ(bench.model.chosen(row), row.range.high);
        bytes[offset] = static_cast<std::uint8_t>(row.range.high + 1);
        bench.load(bytes);
        EXPECT_FALSE(bench.model.chosen(row));
        EXPECT_EQ(bench.image().at(offset), row.range.high + 1); // not rewritten
        // The same code again after none: the option is chosen and stores it.
        bytes[offset] = 0;
        bench.load(bytes);
        EXPECT_EQ(bench.model.chosen(row), 0);
    }
}

TEST(EditorModel, ALoadRewritesOnlyWhatMovesAControlAndEndsOnLoaded)
{
    Bench bench;
    std::vector<std::uint8_t> bytes(layout::kFileSize, 0);
    bytes[layout::offsetOf(layout::Field::Contrast)] = 55; // level 6: the slider moves
    bytes[layout::offsetOf(layout::Field::Bass) + 2] = 13; // unknown: level 5, where it stands
    bytes[layout::offsetOf(layout::Field::PowerOff)] = 9; // no option
    bench.load(bytes);
    const SettingsImage &image = bench.model.image();
    EXPECT_EQ(image.at(layout::offsetOf(layout::Field::Contrast)), 60);
    EXPECT_EQ(image.at(layout::offsetOf(layout::Field::Bass) + 2), 13);
    EXPECT_EQ(image.at(layout::offsetOf(layout::Field::PowerOff)), 9);
    EXPECT_FALSE(bench.model.chosen(*bindings::find("power_off")));
    EXPECT_EQ(bench.model.slider(*bindings::find("contrast")).label, "6");
    EXPECT_EQ(bench.model.boxText(0), ".0");
    EXPECT_EQ(bench.model.status(), text::kLoaded);
    EXPECT_TRUE(bench.recorder.boxes.empty());
}

TEST(EditorModel, AnOutOfBandBoxShowsItsKilohertzOnlyOnceTheBoxIsClosed)
{
    Bench bench;
    bench.load(std::vector<std::uint8_t>(layout::kFileSize, 0));
    for (std::size_t k = 0; k < layout::kFmSlots; ++k)
        bench.model.editBox(k, "90.0");
    bench.model.editBox(1, "86.0");
    bench.model.editBox(2, "100");
    bench.recorder.boxes.clear();
    bench.recorder.statusAtBox.clear();
    bench.recorder.statuses.clear();
    EXPECT_FALSE(bench.model.writeDevice());
    EXPECT_EQ(bench.recorder.boxes,
              (std::vector<std::string> { text::kFrequencyError,
                                          std::string(text::kBadFrequency) + " 3" }));
    EXPECT_EQ(bench.recorder.statuses, std::vector<std::string> { "86000" });
    EXPECT_EQ(bench.recorder.statusAtBox,
              (std::vector<std::string> { text::kUnsavedWarning, "86000" }));
    EXPECT_EQ(codec::readFmSlot(bench.model.image(), 0), 90000u);
}

// After a write went through, each way the next press can fail: the
// success text gives way to the warning before the box shows, as the edits
// are not on the player. A write that went through but could not be made
// read-only again is a success, and says so.
struct SecondWriteCase
{
    const char *name;
    void (*meanwhile)(FakeFileSystem &fs); // done to the player's file between the two presses
    const char *status; // the status line at the box and after it
};

class SecondWrite : public ::testing::TestWithParam<SecondWriteCase>
{
};

TEST_P(SecondWrite, LeavesNoEarlierSuccessBesideARefusal)
{
    const SecondWriteCase &c = GetParam();
    Bench bench;
    bench.load(std::vector<std::uint8_t>(layout::kFileSize, 0));
    bench.model.choose(*bindings::find("repeat"), 1);
    ASSERT_TRUE(bench.model.writeDevice());
    ASSERT_EQ(bench.model.status(), text::kWritten);
    c.meanwhile(bench.fs);
    bench.recorder.boxes.clear();
    bench.recorder.statusAtBox.clear();

    bench.model.writeDevice();

    ASSERT_EQ(bench.recorder.boxes.size(), 1u);
    EXPECT_EQ(bench.recorder.statusAtBox, std::vector<std::string> { c.status });
    EXPECT_EQ(bench.model.status(), c.status);
}

// The write's own call fails: the follower's look at the file comes first,
// and the write clears read-only before it sets the attributes again.
void failNext(FakeFileSystem &fs, FakeFileSystem::Operation operation, ErrorCode code)
{
    FakeFileSystem::Failure failure;
    failure.operation = operation;
    failure.error = Error { code, "injected" };
    failure.skip = operation == FakeFileSystem::Operation::Identity
                    || operation == FakeFileSystem::Operation::SetAttributes
            ? 1
            : 0;
    fs.inject(failure);
}

INSTANTIATE_TEST_SUITE_P(
        Refusals, SecondWrite,
        ::testing::Values(
                SecondWriteCase { "ChangedByAnotherProgram",
                                  [](FakeFileSystem &fs) {
                                      const FileAttributes attributes =
                                              fs.file("E:\\settings.dat").attributes;
                                      fs.setAttributesOf("E:\\settings.dat", {});
                                      const std::uint8_t other[] = { 7 };
                                      ASSERT_TRUE(fs.writeInPlace("E:\\settings.dat", 615, other));
                                      fs.setAttributesOf("E:\\settings.dat", attributes);
                                  },
                                  text::kUnsavedWarning },
                SecondWriteCase { "Replaced",
                                  [](FakeFileSystem &fs) {
                                      fs.addFile("E:\\settings.dat",
                                                 std::vector<std::uint8_t>(layout::kFileSize, 0));
                                  },
                                  text::kUnsavedWarning },
                SecondWriteCase { "FileUnopenable",
                                  [](FakeFileSystem &fs) {
                                      failNext(fs, FakeFileSystem::Operation::LockForRewrite,
                                               ErrorCode::Io);
                                  },
                                  text::kUnsavedWarning },
                SecondWriteCase { "WriteFails",
                                  [](FakeFileSystem &fs) {
                                      failNext(fs, FakeFileSystem::Operation::RewriteChecked,
                                               ErrorCode::ReadOnlyMedium);
                                  },
                                  text::kUnsavedWarning },
                SecondWriteCase { "WrittenButNotReadOnlyAgain",
                                  [](FakeFileSystem &fs) {
                                      failNext(fs, FakeFileSystem::Operation::SetAttributes,
                                               ErrorCode::AccessDenied);
                                  },
                                  text::kWritten }),
        [](const auto &info) { return std::string(info.param.name); });

} // namespace
