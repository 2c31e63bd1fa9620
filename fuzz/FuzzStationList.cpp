// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fuzz input is station_fm2.csv itself. Every city entry the list builds
// is chosen in turn, as the window would, and so is the input's first line,
// which the window can never offer; neither may crash or hand out anything
// but UTF-8. One choice is made again from inside the yield, as an impatient
// user would, and must supersede the listing in progress. Finally the file
// is cut into records again from a source that hands it out a few bytes at a
// time, which must give the same records as reading it whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/FakeFileSystem.h"
#include "stations/RecordReader.h"
#include "stations/StationList.h"
#include "stations/TextEncoding.h"
#include "tests/support/RecordSources.h"

using namespace orvex;
using testsupport::recordsOf;
using testsupport::TricklingSource;

namespace {

constexpr const char *kPath = "C:\\Tools\\station_fm2.csv";
constexpr std::size_t kMostChoices = 8; // more would slow every run for little new ground

void checkEntry(const std::string &entry)
{
    ORVEX_FUZZ_CHECK(isValidUtf8(entry));
}

void checkListing(StationList &list, const std::string &chosen)
{
    std::size_t added = 0;
    auto read = list.listStations(chosen, [&](const std::string &entry) {
        checkEntry(entry);
        ORVEX_FUZZ_CHECK(entry.find(' ') != std::string::npos);
        ++added;
    });
    ORVEX_FUZZ_CHECK(read.status.ok());
    ORVEX_FUZZ_CHECK(!read.superseded);
    ORVEX_FUZZ_CHECK(read.entries == added);
    ORVEX_FUZZ_CHECK(added >= 1); // "repeat at least once"
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FakeFileSystem fs;
    fs.addFile(kPath, std::vector<std::uint8_t>(data, data + size));
    int yields = 0;
    StationList list(fs, kPath, [&] { ++yields; });

    std::vector<std::string> cities;
    auto built = list.buildCityList([&](const std::string &entry) {
        checkEntry(entry);
        ORVEX_FUZZ_CHECK(entry.find(" (") != std::string::npos && entry.back() == ')');
        cities.push_back(entry);
    });
    ORVEX_FUZZ_CHECK(built.status.ok());
    ORVEX_FUZZ_CHECK(built.entries == cities.size());
    ORVEX_FUZZ_CHECK(yields == static_cast<int>(cities.size()));

    for (std::size_t i = 0; i < cities.size() && i < kMostChoices; ++i)
        checkListing(list, cities[i]);

    const std::string input(reinterpret_cast<const char *>(data), size);
    checkListing(list, input.substr(0, input.find('\n')));

    // A second choice made while the first listing yields.
    if (!cities.empty()) {
        bool again = false;
        StationReadResult inner;
        std::vector<std::string> shown;
        StationList *self = nullptr;
        StationList reentrant(fs, kPath, [&] {
            if (again)
                return;
            again = true;
            shown.clear();
            inner = self->listStations(cities.back(),
                                       [&](const std::string &entry) { shown.push_back(entry); });
        });
        self = &reentrant;
        auto outer = reentrant.listStations(
                cities.front(), [&](const std::string &entry) { shown.push_back(entry); });
        ORVEX_FUZZ_CHECK(again && outer.superseded && !inner.superseded);
        ORVEX_FUZZ_CHECK(shown.size() == inner.entries);
    }
    TricklingSource whole(input, RecordReader::kChunkSize);
    TricklingSource trickle(input, 1 + (size == 0 ? 0 : data[size - 1] % 7));
    const auto wholeRecords = recordsOf(whole);
    ORVEX_FUZZ_CHECK(wholeRecords.has_value());
    ORVEX_FUZZ_CHECK(wholeRecords == recordsOf(trickle));
    for (const std::string &record : *wholeRecords)
        ORVEX_FUZZ_CHECK(record.size() <= RecordReader::kMaxRecordSize);
    return 0;
}
