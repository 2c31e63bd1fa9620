// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the drive helper costs: a look and a checked rewrite of a 621-byte
// settings.dat through orvex-drive, against the same steps made in this
// process (what the program would do if a drive could never hang).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/linux/LinuxFileSystem.h"

namespace {

using namespace orvex;

// The steps of a look and of the rewrite made here, without the helper.
class InProcess : public LinuxFileSystem
{
public:
    Result<std::string> probeName(const std::string &directory, const std::string &name,
                                  std::chrono::milliseconds) override
    {
        return findName(directory, name);
    }
    Result<FileLook> probeFile(const std::string &directory, const std::string &name,
                               std::size_t maxBytes, std::chrono::milliseconds timeout) override
    {
        return FileSystem::probeFile(directory, name, maxBytes, timeout);
    }
    CheckedRewriteReport rewriteChecked(const std::string &path,
                                        const CheckedRewrite &request) override
    {
        return FileSystem::rewriteChecked(path, request);
    }
};

struct Player
{
    Player()
    {
        std::string pattern =
                (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        std::ofstream(folder + "/settings.dat", std::ios::binary)
                .write(reinterpret_cast<const char *>(bytes[0].data()), 621);
    }
    ~Player() { std::filesystem::remove_all(folder); }
    std::string folder;
    std::vector<std::uint8_t> bytes[2] { std::vector<std::uint8_t>(621, 0x11),
                                         std::vector<std::uint8_t>(621, 0x22) };
};

template<class System>
void look(benchmark::State &state)
{
    Player player;
    System system;
    for (auto _ : state) {
        auto seen =
                system.probeFile(player.folder, "settings.dat", 64 * 1024, std::chrono::seconds(2));
        if (!seen || !seen.value().bytes)
            state.SkipWithError("the look failed");
        benchmark::DoNotOptimize(seen);
    }
}

// Each write turns the file over between two contents, as a user's writes
// do; the history's callbacks do nothing here.
template<class System>
void rewrite(benchmark::State &state)
{
    Player player;
    System system;
    const std::string path = player.folder + "/settings.dat";
    const FileIdentity identity = system.identity(path).value();
    std::size_t held = 0;
    for (auto _ : state) {
        const CheckedRewrite request {
            identity, player.bytes[held], player.bytes[1 - held], {}, {}, [] {}, [] {}
        };
        if (system.rewriteChecked(path, request).outcome != CheckedRewriteReport::Outcome::Written)
            state.SkipWithError("the write failed");
        held = 1 - held;
    }
}

BENCHMARK_TEMPLATE(look, LinuxFileSystem)->Name("look/helper")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(look, InProcess)->Name("look/in-process")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(rewrite, LinuxFileSystem)->Name("rewrite/helper")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(rewrite, InProcess)->Name("rewrite/in-process")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
