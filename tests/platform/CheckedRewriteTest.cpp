// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The checked rewrite of the player's file on this system's real files,
// failures injected into the real open file: whatever goes wrong, the file
// ends as it was or wholly written, and read-only again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/TempFolder.h"
#include "tests/support/FaultyRewrites.h"
#include "tests/support/MeanwhileRewrites.h"

namespace orvex {
namespace {

using testsupport::FaultyRewrites;
using testsupport::RewriteFault;
using Outcome = CheckedRewriteReport::Outcome;

constexpr FileAttributes kWritable { true, true, false };
constexpr FileAttributes kProtected { true, true, true };

const std::vector<std::uint8_t> kOld(621, 0x11);
const std::vector<std::uint8_t> kNew(621, 0x22);

class CheckedRewriteOnRealFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.write("settings.dat", kOld);
        ASSERT_TRUE(system->setAttributes(path, kProtected).ok());
        identity = system->identity(path).value();
    }

    CheckedRewrite request(std::span<const std::uint8_t> expected = kOld)
    {
        return CheckedRewrite { identity, expected, kNew, kWritable, kProtected, {}, {} };
    }

    std::unique_ptr<FileSystem> system = makeSystemFileSystem();
    testfiles::TempFolder folder { *system };
    std::string path = folder.file("settings.dat");
    FileIdentity identity;
};

struct FaultCase
{
    const char *name;
    RewriteFault fault;
    ErrorCode error;
    bool asBefore;
    Outcome outcome = Outcome::Failed;
};

class RewriteFaults : public CheckedRewriteOnRealFiles,
                      public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(RewriteFaults, LeaveTheOldBytesOrSayTheFileIsDamagedAndMakeItReadOnly)
{
    FaultyRewrites faulty(makeSystemFileSystem(), GetParam().fault);
    const CheckedRewriteReport report = faulty.rewriteChecked(path, request());
    EXPECT_EQ(report.outcome, GetParam().outcome);
    EXPECT_EQ(report.error.code, GetParam().error) << report.error.detail;
    EXPECT_EQ(report.asBefore, GetParam().asBefore);
    if (GetParam().asBefore)
        EXPECT_EQ(folder.read("settings.dat"), kOld);
    else
        EXPECT_NE(folder.read("settings.dat"), kOld);
    EXPECT_TRUE(system->attributes(path).value().readOnly);
}

INSTANTIATE_TEST_SUITE_P(
        Injected, RewriteFaults,
        ::testing::Values(FaultCase { "ShortWrite", RewriteFault::ShortWrite, ErrorCode::ShortWrite,
                                      true },
                          FaultCase { "FlushFails", RewriteFault::FlushFails, ErrorCode::Io, true },
                          // A byte that is neither ours nor the earlier one may be
                          // another program's: nothing is written over it.
                          FaultCase { "ReadBackDiffers", RewriteFault::ReadBackDiffers,
                                      ErrorCode::Mismatch, false, Outcome::ChangedMeanwhile },
                          FaultCase { "PutBackFails", RewriteFault::PutBackFails,
                                      ErrorCode::ShortWrite, false }),
        [](const auto &info) { return info.param.name; });

TEST_F(CheckedRewriteOnRealFiles, WritesReadsBackAndProtectsTheFile)
{
    bool checkedBeforeTheWrite = false;
    CheckedRewrite asked = request();
    asked.checked = [&] { checkedBeforeTheWrite = folder.read("settings.dat") == kOld; };
    const CheckedRewriteReport report = system->rewriteChecked(path, asked);
    EXPECT_EQ(report.outcome, Outcome::Written);
    EXPECT_TRUE(report.afterwardsSet.ok());
    EXPECT_TRUE(checkedBeforeTheWrite);
    EXPECT_EQ(folder.read("settings.dat"), kNew);
    EXPECT_TRUE(system->attributes(path).value().readOnly);
}

TEST_F(CheckedRewriteOnRealFiles, AChangedFileIsRefusedAndKeepsItsAttributes)
{
    const std::vector<std::uint8_t> seen(621, 0x33);
    bool checked = false;
    CheckedRewrite asked = request(seen);
    asked.checked = [&] { checked = true; };
    EXPECT_EQ(system->rewriteChecked(path, asked).outcome, Outcome::OtherContent);
    EXPECT_FALSE(checked);
    EXPECT_EQ(folder.read("settings.dat"), kOld);
    EXPECT_TRUE(system->attributes(path).value().readOnly);
}

// Another writer of ours holds the file: this one waits its two seconds,
// then gives up with nothing changed, attributes included; reading is
// never blocked.
TEST_F(CheckedRewriteOnRealFiles, AFileHeldByAnotherWriterIsRefusedAsBusy)
{
    auto held = system->lockForRewrite(path, std::chrono::milliseconds { 0 });
    ASSERT_TRUE(held.ok()) << held.error().detail;
    EXPECT_EQ(system->readFile(path, 1024).value(), kOld);
    const CheckedRewriteReport report = system->rewriteChecked(path, request());
    EXPECT_EQ(report.outcome, Outcome::Busy);
    EXPECT_EQ(folder.read("settings.dat"), kOld);
    EXPECT_TRUE(system->attributes(path).value().readOnly);
    held.value().reset();
    EXPECT_EQ(system->rewriteChecked(path, request()).outcome, Outcome::Written);
}

TEST_F(CheckedRewriteOnRealFiles, AReadOnlyFileIsNotOpenedForWriting)
{
    auto refused = system->openForRewrite(path);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, ErrorCode::AccessDenied);
}

// Another program writes the file while ours is read back: the earlier bytes
// go back only over what can be ours, never over what it wrote.
TEST_F(CheckedRewriteOnRealFiles, BytesAnotherProgramWroteMeanwhileAreLeftAsTheyAre)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows lets no other program write a file ours holds open for writing";
#endif
    using testsupport::MeanwhileRewrites;
    std::vector<std::uint8_t> mixed = kNew, foreign = kNew;
    std::fill(mixed.begin(), mixed.begin() + 300, 0x11);
    foreign[400] = 0x44;
    struct Case
    {
        const char *name;
        std::vector<std::uint8_t> theirs;
        std::uintmax_t length;
        Outcome outcome;
        std::vector<std::uint8_t> left;
    };
    for (const Case &c : {
                 Case { "other bytes", std::vector<std::uint8_t>(621, 0x33), 621,
                        Outcome::ChangedMeanwhile, std::vector<std::uint8_t>(621, 0x33) },
                 Case { "shortened", std::vector<std::uint8_t>(100, 0x33), 100,
                        Outcome::ChangedMeanwhile, std::vector<std::uint8_t>(100, 0x33) },
                 Case { "ours but one byte", foreign, 621, Outcome::ChangedMeanwhile, foreign },
                 // As a write of ours cut short leaves it: the earlier bytes go back.
                 Case { "ours and the earlier bytes", mixed, 621, Outcome::Failed, kOld },
         }) {
        ASSERT_TRUE(system->setAttributes(path, {}).ok());
        folder.write("settings.dat", kOld);
        ASSERT_TRUE(system->setAttributes(path, kProtected).ok());
        identity = system->identity(path).value();
        const CheckedRewrite asked = request();
        MeanwhileRewrites meanwhile(makeSystemFileSystem());
        meanwhile.during(MeanwhileRewrites::When::AfterTheFlush, [&] {
            const Status theirs = system->writeInPlace(path, 0, c.theirs);
            ASSERT_TRUE(theirs.ok()) << theirs.error().detail;
            std::filesystem::resize_file(testfiles::fromUtf8(path), c.length);
        });
        const CheckedRewriteReport report = meanwhile.rewriteChecked(path, asked);
        EXPECT_EQ(report.outcome, c.outcome) << c.name;
        EXPECT_EQ(folder.read("settings.dat"), c.left) << c.name;
        EXPECT_TRUE(system->attributes(path).value().readOnly) << c.name;
    }
}

} // namespace
} // namespace orvex
