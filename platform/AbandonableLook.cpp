// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/AbandonableLook.h"

#include "platform/DetachedThread.h"
#include "platform/WakeEvent.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace orvex {

namespace {

// How long one wait lasts before the look's state is looked at again.
constexpr std::chrono::milliseconds kRecheck { 20 };

// Never destroyed: a look left behind may still use them while the program
// ends.
std::mutex &g_stuckMutex = *new std::mutex;
// By directory: the looks left behind and still running, and when the last
// one was given up.
struct Stuck
{
    int running = 0;
    std::chrono::steady_clock::time_point givenUp {};
};
std::map<std::string, Stuck> &g_stuck = *new std::map<std::string, Stuck>;

// Whether `key` is passed over now; forgets it once it may be asked again.
bool passedOver(const std::string &key)
{
    const auto stuck = g_stuck.find(key);
    if (stuck == g_stuck.end())
        return false;
    if (stuck->second.running > 0
        || std::chrono::steady_clock::now() - stuck->second.givenUp < kPassOverAfterSilence)
        return true;
    g_stuck.erase(stuck);
    return false;
}

std::string withoutTrailingSeparators(std::string directory)
{
    while (directory.size() > 1 && (directory.back() == '/' || directory.back() == '\\'))
        directory.pop_back();
    return directory;
}

struct Pending
{
    std::mutex mutex; // guards what follows the event
    WakeEvent ended;
    bool done = false;
    bool abandoned = false;
    Result<FileLook> result { Error { ErrorCode::NoMedium, "the drive did not answer" } };
};

} // namespace

Result<FileLook> lookAbandonably(const std::string &directory, std::chrono::milliseconds timeout,
                                 std::function<Result<FileLook>()> look)
{
    const std::string key = withoutTrailingSeparators(directory);
    {
        std::lock_guard lock(g_stuckMutex);
        if (passedOver(key))
            return Error { ErrorCode::NoMedium, directory + ": still stuck since an earlier look" };
    }
    auto pending = std::make_shared<Pending>();
    auto run = [pending, look, key] {
        Result<FileLook> result = look();
        {
            std::lock_guard lock(pending->mutex);
            pending->result = std::move(result);
            pending->done = true;
            if (pending->abandoned) {
                std::lock_guard stuck(g_stuckMutex);
                --g_stuck[key].running;
            }
        }
        pending->ended.raise();
    };
    if (!startDetached(run))
        return look();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
        if (pending->ended.waitFor(std::clamp(left, std::chrono::milliseconds(0), kRecheck)))
            break;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            std::lock_guard lock(pending->mutex);
            if (pending->done)
                break;
            pending->abandoned = true;
            std::lock_guard stuck(g_stuckMutex);
            Stuck &record = g_stuck[key];
            ++record.running;
            record.givenUp = now;
            return Error { ErrorCode::NoMedium, directory + ": the drive did not answer" };
        }
    }
    std::lock_guard lock(pending->mutex);
    return pending->result;
}

} // namespace orvex
