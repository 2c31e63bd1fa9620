// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/LoginEntry.h"
#include "platform/Processes.h"

namespace orvex {

// A login entry in memory, with failures on demand.
class FakeLoginEntry : public LoginEntry
{
public:
    // Empty stands for no entry: read then succeeds with an empty optional instead of returning an
    // error.
    std::optional<StoredLoginEntry> stored;
    // While one is set, its method returns that error on each call and leaves `stored` as it was;
    // a test resets it to let calls through again.
    std::optional<Error> failReads, failWrites, failRemovals;

    Result<std::optional<StoredLoginEntry>> read() override
    {
        if (failReads)
            return *failReads;
        return stored;
    }
    Status write(const std::string &text) override
    {
        if (failWrites)
            return *failWrites;
        stored = StoredLoginEntry { text, false };
        return {};
    }
    Status remove() override
    {
        if (failRemovals)
            return *failRemovals;
        stored.reset();
        return {};
    }
    std::string where() const override { return "fake login entry"; }
};

// Processes in memory: what was started, which are running, which end
// when asked.
class FakeProcesses : public Processes
{
public:
    std::vector<std::vector<std::string>> started;
    std::set<std::uint64_t> alive;
    std::vector<std::uint64_t> askedToEnd;
    // When false, askToEnd still records the id and succeeds, but the id stays in `alive`, like a
    // process that ignores the request.
    bool endWhenAsked = true;
    std::optional<Error> failStarts;
    std::uint64_t self = 4242;

    Status startDetached(const std::vector<std::string> &arguments) override
    {
        if (failStarts)
            return *failStarts;
        // Only starts that succeed are recorded, and `alive` is not touched: a test that wants the
        // new process running inserts an id itself.
        started.push_back(arguments);
        return {};
    }
    Status askToEnd(std::uint64_t id) override
    {
        askedToEnd.push_back(id);
        if (endWhenAsked)
            alive.erase(id);
        return {};
    }
    // `self` counts as running without being in `alive`, so after askToEnd(4242) running(4242) is
    // still true.
    bool running(std::uint64_t id) override { return id == self || alive.count(id) > 0; }
    std::uint64_t currentId() override { return self; }
};

} // namespace orvex
