// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the station list readers compare with reading the same file and doing
// nothing with it, on a list of 50,000 records (about 5 MB) written once to a
// temporary folder. Each reader should stay within three times a plain read,
// and hold no more memory than one chunk and the record in hand: the
// "peak_heap" counter is the most heap the reading held at once, above what
// was held before it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "stations/StationList.h"

namespace {

// Every heap block carries its size in front, so the live total is exact.
std::atomic<std::size_t> g_liveBytes { 0 };
// Only `allocate` raises this, and `release` leaves it alone, so it keeps the highest live total
// reached since `peakHeapDuring` last reset it.
std::atomic<std::size_t> g_peakBytes { 0 };
// The header is as wide as the strictest ordinary alignment, not just as a size needs, so that the
// address handed out after it is as well aligned as malloc's own. Where that alignment is 16, a
// request for 100 bytes asks malloc for 116.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void *allocate(std::size_t size)
{
    auto *block = static_cast<unsigned char *>(std::malloc(size + kHeader));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t *>(block) = size;
    // The atomic addition yields the new total, this block included. A separate load could already
    // hold another thread's change.
    const std::size_t live = g_liveBytes += size;
    std::size_t peak = g_peakBytes.load();
    // A failed exchange reloads `peak` with the value now stored, so the loop ends either when
    // this total is written or when another thread has recorded one at least as high.
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) { }
    return block + kHeader;
}

// The reverse of `allocate`. It may be given only pointers that came from there, since it reads
// the size from just in front of them.
void release(void *pointer) noexcept
{
    if (!pointer)
        return;
    // Step back to the address malloc returned: the size is stored there, and free accepts no
    // other.
    auto *block = static_cast<unsigned char *>(pointer) - kHeader;
    g_liveBytes -= *reinterpret_cast<std::size_t *>(block);
    std::free(block);
}

// The most heap held at once while `work` ran, above what was held before.
template<class Work>
std::size_t peakHeapDuring(Work &&work)
{
    const std::size_t before = g_liveBytes.load();
    // Starting from the live total keeps the difference below from going negative. With 1,000
    // bytes held before, a rise to 1,700 and a fall back to 1,200, the result is 700.
    g_peakBytes = before;
    work();
    return g_peakBytes.load() - before;
}

constexpr int kRecords = 50000;

// The list, written once for the whole run.
class StationFile
{
public:
    StationFile()
    {
        // The random suffix keeps two runs from sharing a folder, which the destructor deletes
        // with everything in it.
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path()
                / ("orvex-bench-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
        m_path = (m_folder / orvex::StationList::kFileName).string();
        // Binary mode, so that the "\r\n" written below reaches the disk as those two bytes on
        // every platform.
        std::ofstream out(m_path, std::ios::binary);
        const char *names[] = { "Radio Un", "France Musique", "Nostalgie", "Radio Classique",
                                "Skyrock" };
        std::string record;
        // Each record is a city, a number from 1 to 95 and five pairs of frequency and station.
        // Record 0 begins "Ville 0*;1;88.0;Radio Un;91.1;France Musique".
        for (int i = 0; i < kRecords; ++i) {
            record.assign("Ville ");
            record.append(std::to_string(i)).append("*;").append(std::to_string(1 + i % 95));
            for (int k = 0; k < 5; ++k) {
                record.append(";").append(std::to_string(88 + (i + 3 * k) % 20));
                record.append(".").append(std::to_string((i + k) % 10));
                record.append(";").append(names[(i + k) % 5]);
            }
            out << record << "\r\n";
        }
        // The last city in the form `listStations` is asked for, without the asterisk and with the
        // number in brackets: 49999 % 95 is 29, so it reads "Ville 49999 (30)".
        m_lastCity.assign("Ville ").append(std::to_string(kRecords - 1));
        m_lastCity.append(" (").append(std::to_string(1 + (kRecords - 1) % 95)).append(")");
        // Closing flushes the stream. Bytes still buffered would be missing from the size taken
        // next.
        out.close();
        m_size = static_cast<std::int64_t>(std::filesystem::file_size(m_path));
    }
    ~StationFile() { std::filesystem::remove_all(m_folder); }

    const std::string &path() const { return m_path; }
    const std::string &lastCity() const { return m_lastCity; }
    std::int64_t size() const { return m_size; }

private:
    std::filesystem::path m_folder;
    std::string m_path;
    std::string m_lastCity;
    std::int64_t m_size = 0;
};

StationFile &stationFile()
{
    // Built on the first call and destroyed at normal program exit, which removes the folder.
    static StationFile file;
    return file;
}

orvex::FileSystem &fileSystem()
{
    static auto fs = orvex::makeSystemFileSystem();
    if (!fs) {
        std::fprintf(stderr, "this platform has no file system implementation\n");
        std::exit(1);
    }
    return *fs;
}

void reportFile(benchmark::State &state, std::size_t peak)
{
    // Bytes over all iterations, from which the library works out a throughput that can be
    // compared between the readers.
    state.SetBytesProcessed(state.iterations() * stationFile().size());
    state.counters["peak_heap"] = static_cast<double>(peak);
    state.counters["file_bytes"] = static_cast<double>(stationFile().size());
}

// The platform's sequential reader with nothing done to the bytes.
void PlainSequentialRead(benchmark::State &state)
{
    std::size_t peak = 0;
    for (auto _ : state) {
        std::size_t total = 0;
        // Overwritten on each pass, so the figure reported is that of the last one.
        peak = peakHeapDuring([&] {
            auto reader = fileSystem().openSequential(stationFile().path());
            if (!reader) {
                state.SkipWithError("cannot open the list");
                return;
            }
            std::vector<std::uint8_t> chunk(64 * 1024);
            while (true) {
                auto got = reader.value()->read(chunk);
                if (!got || got.value() == 0)
                    break;
                total += got.value();
            }
        });
        // Without a use of the total, the compiler would be free to drop the work that computes
        // it.
        benchmark::DoNotOptimize(total);
    }
    reportFile(state, peak);
}

// The same with the standard library's stream, for scale.
void PlainStreamRead(benchmark::State &state)
{
    std::size_t peak = 0;
    for (auto _ : state) {
        std::size_t total = 0;
        peak = peakHeapDuring([&] {
            std::ifstream in(stationFile().path(), std::ios::binary);
            std::vector<char> chunk(64 * 1024);
            // The last chunk is usually short: `read` then fails, yet `gcount` still tells how
            // many bytes came. A file of 150,000 bytes gives 65,536, 65,536 and 18,928, then 0,
            // which ends the loop.
            while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()))
                   || in.gcount() > 0)
                total += static_cast<std::size_t>(in.gcount());
        });
        benchmark::DoNotOptimize(total);
    }
    reportFile(state, peak);
}

void BuildCityList(benchmark::State &state)
{
    orvex::StationList list(fileSystem(), stationFile().path(), [] {});
    std::size_t peak = 0;
    std::size_t entries = 0;
    for (auto _ : state) {
        std::size_t bytes = 0;
        peak = peakHeapDuring([&] {
            entries = list.buildCityList([&](const std::string &entry) {
                              bytes += entry.size();
                          }).entries;
        });
        benchmark::DoNotOptimize(bytes);
    }
    // One entry is expected for each record written, which guards against timing a reader that
    // stopped early.
    if (entries != kRecords)
        state.SkipWithError("wrong number of cities");
    reportFile(state, peak);
    state.counters["entries"] = static_cast<double>(entries);
}

void ListStationsOfTheLastCity(benchmark::State &state)
{
    orvex::StationList list(fileSystem(), stationFile().path(), [] {});
    std::size_t peak = 0;
    std::vector<std::string> shown;
    for (auto _ : state) {
        // `clear` keeps the vector's capacity, so from the second pass on its buffer counts as
        // held before and not towards the peak.
        shown.clear();
        peak = peakHeapDuring([&] {
            // The city stands in the last record, so the whole list has to be gone through to
            // reach it.
            list.listStations(stationFile().lastCity(),
                              [&](const std::string &entry) { shown.push_back(entry); });
        });
    }
    // Each record carries five stations. The size is tested first, so `front` is not called on an
    // empty vector.
    if (shown.size() != 5 || shown.front() == " ")
        state.SkipWithError("the last city was not found");
    reportFile(state, peak);
    state.counters["entries"] = static_cast<double>(shown.size());
}

BENCHMARK(PlainSequentialRead)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainStreamRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildCityList)->Unit(benchmark::kMillisecond);
BENCHMARK(ListStationsOfTheLastCity)->Unit(benchmark::kMillisecond);

} // namespace

// Replacing the global operators counts allocations made with plain `new` anywhere in the program,
// the libraries' included. They must stand outside the unnamed namespace to replace the standard
// ones.
void *operator new(std::size_t size)
{
    return allocate(size);
}
void *operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void *pointer) noexcept
{
    release(pointer);
}
void operator delete[](void *pointer) noexcept
{
    release(pointer);
}
// The size passed by the compiler is not needed, since the header holds it. This form must be
// replaced along with the others so that every such block goes back through `release`.
void operator delete(void *pointer, std::size_t) noexcept
{
    release(pointer);
}
void operator delete[](void *pointer, std::size_t) noexcept
{
    release(pointer);
}

BENCHMARK_MAIN();
