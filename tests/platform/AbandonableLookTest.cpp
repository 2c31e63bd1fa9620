// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A look at a drive that never answers is left behind, and that drive is
// not asked again while the look is still stuck in it.

#include "platform/AbandonableLook.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace orvex {
namespace {

using namespace std::chrono_literals;

// A drive that answers once the test lets it.
struct HeldDrive
{
    std::mutex mutex;
    bool open = false;
    std::atomic<int> asked { 0 };

    bool isOpen()
    {
        std::lock_guard lock(mutex);
        return open;
    }
    void let()
    {
        std::lock_guard lock(mutex);
        open = true;
    }
};

std::function<Result<FileLook>()> heldLook(const std::shared_ptr<HeldDrive> &drive)
{
    return [drive]() -> Result<FileLook> {
        ++drive->asked;
        while (!drive->isOpen())
            std::this_thread::sleep_for(1ms);
        return FileLook { "SETTINGS.DAT", 621, std::nullopt, std::nullopt, {} };
    };
}

TEST(AbandonableLook, AStuckLookIsLeftBehindAndItsDriveNotAskedAgainWhileStuck)
{
    auto drive = std::make_shared<HeldDrive>();
    const std::string stuck =
            "/media/held-" + std::to_string(reinterpret_cast<std::uintptr_t>(drive.get()));

    auto first = lookAbandonably(stuck, 50ms, heldLook(drive));
    ASSERT_FALSE(first);
    EXPECT_EQ(first.error().code, ErrorCode::NoMedium);
    // Asked again, with or without a separator at its end: not asked at all.
    for (const std::string &again : { stuck, stuck + "/", stuck + "\\" }) {
        auto later = lookAbandonably(again, 50ms, heldLook(drive));
        ASSERT_FALSE(later) << again;
        EXPECT_EQ(later.error().code, ErrorCode::NoMedium);
    }
    EXPECT_EQ(drive->asked, 1);

    // Another drive is asked as usual, and its answer comes whole.
    auto other = lookAbandonably(stuck + "-other", 60s, [] {
        return Result<FileLook>(FileLook { "settings.dat", 621, FileIdentity { 1, 2 }, {}, {} });
    });
    ASSERT_TRUE(other);
    EXPECT_EQ(other.value().name, "settings.dat");
    EXPECT_EQ(other.value().identity, (FileIdentity { 1, 2 }));

    // Once the stuck look has ended, a drive that just failed to answer is
    // still passed over for a while.
    drive->let();
    while (drive.use_count() > 1)
        std::this_thread::sleep_for(1ms);
    auto answering = std::make_shared<HeldDrive>();
    answering->let();
    EXPECT_FALSE(lookAbandonably(stuck, 60s, heldLook(answering)));
    EXPECT_EQ(answering->asked, 0);
}

TEST(AbandonableLook, AFailureIsTheLooksOwn)
{
    auto failed = lookAbandonably("/media/missing", 60s, [] {
        return Result<FileLook>(Error { ErrorCode::NotFound, "no settings.dat" });
    });
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().code, ErrorCode::NotFound);
}

} // namespace
} // namespace orvex
