// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor model without any window: every option group's status rule and
// first choice, the order of warning and store, and what a load rewrites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Codecs.h"
#include "core/EditorModel.h"
#include "core/Messages.h"
#include "platform/FakeFileSystem.h"

using namespace orvex;

namespace {

class Recorder : public MessageSink, public ModelObserver
{
public:
    void show(const std::string &text, const std::string &) override
    {
        boxes.push_back(text);
        statusAtBox.push_back(*status);
    }
    void changed(const ModelChange &change) override
    {
        if (change.what == ModelChange::What::Status)
            statuses.push_back(*status);
    }
    std::vector<std::string> boxes, statuses, statusAtBox;
    const std::string *status = nullptr;
};

struct Bench
{
    Bench()
    {
        recorder.status = &model.status();
        model.observe(&recorder);
    }
    ~Bench() { model.forget(&recorder); }
    // A successful load of these bytes from the player.
    void load(const std::vector<std::uint8_t> &bytes)
    {
        fs.addFile("E:\\settings.dat", bytes);
        model.transfers().setDevicePath("E:\\settings.dat");
        ASSERT_TRUE(model.reload());
    }
    FakeFileSystem fs { '\\' };
    Recorder recorder;
    EditorModel model { fs, recorder };
};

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

TEST(EditorModel, EachOptionGroupStartsAsDesignedAndWarnsWhenItsRuleSays)
{
    for (const GroupCase &c : kGroups) {
        SCOPED_TRACE(c.key);
        Bench bench;
        const bindings::Binding &row = *bindings::find(c.key);
        EXPECT_EQ(bench.model.chosen(row).value_or(-1), c.initial);
        const std::size_t offset = layout::offsetOf(row.field);
        std::vector<int> byteWhenWarned;
        bench.recorder.statuses.clear();
        Recorder *recorder = &bench.recorder;
        struct Watch : ModelObserver
        {
            std::vector<int> *seen;
            const EditorModel *model;
            std::size_t offset;
            void changed(const ModelChange &change) override
            {
                if (change.what == ModelChange::What::Status)
                    seen->push_back(model->image().at(offset));
            }
        } watch;
        watch.seen = &byteWhenWarned;
        watch.model = &bench.model;
        watch.offset = offset;
        bench.model.observe(&watch);
        bench.model.choose(row, 1);
        bench.model.forget(&watch);
        EXPECT_EQ(bench.model.image().at(offset), 1);
        EXPECT_EQ(bench.model.chosen(row), 1);
        switch (c.warns) {
        case Warns::Before:
            EXPECT_EQ(byteWhenWarned, std::vector<int> { 0 });
            break;
        case Warns::After:
            EXPECT_EQ(byteWhenWarned, std::vector<int> { 1 });
            break;
        case Warns::Never:
            EXPECT_TRUE(byteWhenWarned.empty());
            break;
        }
        if (c.warns != Warns::Never) {
            EXPECT_EQ(recorder->statuses, std::vector<std::string> { text::kUnsavedWarning });
        }
        // Choosing it again changes nothing and says nothing.
        recorder->statuses.clear();
        bench.model.choose(row, 1);
        EXPECT_TRUE(recorder->statuses.empty());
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

} // namespace
