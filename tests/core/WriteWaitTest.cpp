// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Ecrire orvex" on a drive that stops answering once the write has its go:
// while the rewrite waits, the model refuses every edit and transfer; after
// it, the earlier state stays in the history and writing stays off until
// the player is read again. Left because the program ends, nothing is said.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Bindings.h"
#include "core/EditorModel.h"
#include "core/History.h"
#include "core/Messages.h"
#include "platform/FakeFileSystem.h"
#include "tests/core/ModelBench.h"

using namespace orvex;

namespace {

const std::string kDevice = "E:\\settings.dat";
const std::string kHistory = "D:\\data\\history";

// The rewrite of a drive whose write never answers: it keeps the earlier
// state as the real one does once the file is checked, then waits, as the
// drive helper's caller does, asking the waiting hook between each period.
class DriveThatStopsAnswering : public FakeFileSystem
{
public:
    DriveThatStopsAnswering() : FakeFileSystem('\\') { }

    CheckedRewriteReport rewriteChecked(const std::string &path,
                                        const CheckedRewrite &request) override
    {
        if (!silent)
            return FakeFileSystem::rewriteChecked(path, request);
        ++silentRewrites;
        if (request.checked)
            request.checked();
        CheckedRewriteReport report;
        report.outcome = CheckedRewriteReport::Outcome::Failed;
        report.error = Error { ErrorCode::NoMedium, path + ": the drive did not answer" };
        report.asBefore = false;
        report.unanswered = true;
        for (int period = 0; period < 3; ++period) {
            if (meanwhile)
                meanwhile();
            if (rewriteWaiting() && !rewriteWaiting()()) {
                report.left = true;
                break;
            }
        }
        return report;
    }

    bool silent = true;
    int silentRewrites = 0;
    std::function<void()> meanwhile;
};

std::vector<std::uint8_t> playerFile(std::uint8_t fill)
{
    return std::vector<std::uint8_t>(layout::kFileSize, fill);
}

class WriteThatGetsNoAnswer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recorder.status = &model.status();
        model.observe(&recorder);
        model.transfers().setHistory(&history);
        fs.addFile(kDevice, loaded);
        model.transfers().setDevicePath(kDevice);
        ASSERT_TRUE(model.reload());
        model.follower().follow("E:\\", { "E:\\" });
        model.moveSlider(contrast, 3);
    }
    void TearDown() override { model.forget(&recorder); }

    std::size_t historyEntries()
    {
        auto entries = history.entries();
        return entries ? entries.value().size() : 0;
    }

    const bindings::Binding &contrast = *bindings::find("contrast");
    const std::vector<std::uint8_t> loaded = playerFile(0);
    DriveThatStopsAnswering fs;
    orvex::testing::Recorder recorder;
    EditorModel model { fs, recorder };
    SettingsHistory history { fs, kHistory };
};

TEST_F(WriteThatGetsNoAnswer, RefusesEveryEditMeanwhileThenSaysSoAndKeepsWritingOff)
{
    // Each period the window draws, and a user (or a screen reader) asks.
    const SettingsImage before = model.image();
    const std::string firstBox = model.boxText(0);
    std::vector<bool> done;
    fs.meanwhile = [&] {
        EXPECT_TRUE(model.writing());
        model.moveSlider(contrast, 9);
        model.choose(*bindings::find("repeat"), 1);
        model.editBox(0, "99.9");
        done.push_back(model.writeDevice());
        done.push_back(model.reload());
        done.push_back(model.saveBackup());
        model.undo();
    };
    fs.setRewriteWaiting([] { return true; });

    EXPECT_FALSE(model.writeDevice());

    EXPECT_EQ(fs.silentRewrites, 1) << "no second write while the first waits";
    EXPECT_EQ(done, std::vector<bool>(9, false));
    EXPECT_EQ(model.image(), before) << "no edit reached the model mid-write";
    EXPECT_EQ(model.slider(contrast).position, 3);
    EXPECT_EQ(model.boxText(0), firstBox);
    EXPECT_FALSE(model.writing());
    EXPECT_EQ(recorder.boxes, std::vector<std::string> { text::kWriteNoAnswer });
    EXPECT_FALSE(model.writeEnabled());
    EXPECT_EQ(historyEntries(), 1u) << "the state before the write stays in the history";

    // Writing stays off for that player, whatever is pressed, until it is read again.
    fs.meanwhile = nullptr;
    fs.silent = false;
    recorder.boxes.clear();
    EXPECT_FALSE(model.writeDevice());
    EXPECT_EQ(fs.file(kDevice).bytes, loaded);
    ASSERT_TRUE(model.reload());
    EXPECT_TRUE(model.writeEnabled());
    model.moveSlider(contrast, 5);
    EXPECT_TRUE(model.writeDevice());
}

TEST_F(WriteThatGetsNoAnswer, LeftAsTheProgramEndsSaysNothing)
{
    fs.setRewriteWaiting([] { return false; });
    EXPECT_FALSE(model.writeDevice());
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_FALSE(model.writing());
    EXPECT_EQ(historyEntries(), 1u);
}

} // namespace
