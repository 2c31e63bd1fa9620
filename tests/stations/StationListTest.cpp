// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "platform/FakeFileSystem.h"
#include "stations/RecordReader.h"
#include "stations/StationList.h"

using namespace orvex;

namespace {

// Our own station list: one line per behaviour worth showing.
const std::string kStationFile =
        "Lyon*;69;98.2;Radio Un;101.1;Radio Deux\n"
        "Saint (Nord)*;59;88.0;Radio Nord\n" // a name holding '('
        "Paris*;75;89.0;Ancienne\n" // two records for one city:
        "Paris*;75;90.0;Nouvelle;91.0;Autre\n" // the later one counts
        "Brest*;29;95.0;Radio Iroise;96.0\n" // odd number of station fields
        "Nice* ;06;97.0;Azur\n" // first field ends with a space
        "Nantes ;44;98.0;Atlantique\n" // the dropped character is a space
        "Metz*;(57);99.0;Lorraine\n" // a qualifier holding '('
        "\n" // blank lines
        "   \n"
        ";99;88.8;Sans nom\n" // an empty first field
        "Orl\xE9"
        "ans*;45;100.0;Fr\xE9quence Loire\n" // Windows-1252
        "Besan\xC3\xA7on*;25;102.0;Doubs\n" // UTF-8
        "Annecy\xA7;74;92.0;Alpes\n" // a dropped character outside ASCII
        "Tours*;37;93.1;Radio Val\r\n" // CR LF
        "Caen*;14;94.0;Radio Un,Rouen*;76;95.5;Seine\n" // a comma starts a new record
        "Vide*;00\n"; // no station at all

// What buildCityList must give for kStationFile: the first field without outer spaces and without
// its last character, then the second field in parentheses. "Nantes " is trimmed to "Nantes" and
// then loses its 's', hence "Nante (44)". Both Paris records appear because the city list does not
// merge duplicates. Literals such as "Orl\xC3\xA9" are split before "ans" because a hex escape
// would otherwise take in the 'a'.
const std::vector<std::string> kCities = {
    "Lyon (69)",
    "Saint (Nord) (59)",
    "Paris (75)",
    "Paris (75)",
    "Brest (29)",
    "Nice (06)",
    "Nante (44)",
    "Metz ((57))",
    "Orl\xC3\xA9"
    "ans (45)",
    "Besan\xC3\xA7on (25)",
    "Annecy (74)",
    "Tours (37)",
    "Caen (14)",
    "Rouen (76)",
    "Vide (00)",
};

// A folder of its own under the system's temporary folder, removed afterwards.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        // ctest runs tests in parallel processes: a random name keeps them apart.
        std::random_device random;
        // create_directory returns false when the folder already exists, so a name in use leads to
        // another draw and two tests never share a folder. Other errors throw and end the loop.
        do {
            m_path = std::filesystem::temp_directory_path()
                    / ("orvex-stations-" + std::to_string(random()) + std::to_string(random()));
        } while (!std::filesystem::create_directory(m_path));
    }
    // remove_all deletes a symbolic link itself and does not follow it, so it can clear whatever
    // kind of entry a test left here.
    ~TemporaryFolder() { std::filesystem::remove_all(m_path); }
    // Only builds a path; nothing is created until the test writes there.
    std::string file(const std::string &name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Station files on the real platform, in a temporary folder.
class StationFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        m_fs = makeSystemFileSystem();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the helpers below can
        // dereference m_fs without a check.
        ASSERT_NE(m_fs, nullptr);
    }

    // Each call writes to the same path, so a second call in one test replaces the file under any
    // list made earlier. m_yields is not reset either and adds up over all lists made here.
    StationList listOf(const std::string &contents)
    {
        const std::string path = m_folder.file(StationList::kFileName);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the list can read it. Binary mode keeps "\n" and "\r\n" exactly as the
        // test wrote them.
        std::ofstream(path, std::ios::binary) << contents;
        return StationList(*m_fs, path, [this] { ++m_yields; });
    }

    // Relies on the folder still being empty, so it must not follow listOf in the same test.
    StationList missingList()
    {
        return StationList(*m_fs, m_folder.file(StationList::kFileName), [] {});
    }

    std::unique_ptr<FileSystem> m_fs;
    TemporaryFolder m_folder;
    // GoogleTest builds a new fixture for each test, so the count starts at zero every time.
    int m_yields = 0;
};

// For readings that must succeed: a failed status or an entry count that differs from the
// callbacks fails the test. Tests of failures call buildCityList themselves. Pass `result` to look
// at the other fields, such as capped.
std::vector<std::string> citiesOf(StationList &list, StationReadResult *result = nullptr)
{
    std::vector<std::string> cities;
    auto read = list.buildCityList([&](const std::string &entry) { cities.push_back(entry); });
    EXPECT_TRUE(read.status.ok());
    EXPECT_EQ(read.entries, cities.size());
    if (result)
        *result = read;
    return cities;
}

// Also expects success, and that no other listing took over. A city that is not found is still a
// success here: it gives the single entry " ", which counts in read.entries.
std::vector<std::string> stationsOf(StationList &list, const std::string &chosen)
{
    std::vector<std::string> stations;
    auto read =
            list.listStations(chosen, [&](const std::string &entry) { stations.push_back(entry); });
    EXPECT_TRUE(read.status.ok());
    EXPECT_FALSE(read.superseded);
    EXPECT_EQ(read.entries, stations.size());
    return stations;
}

} // namespace

TEST(StationSplitting, CutsAtTheFirstSeparator)
{
    EXPECT_EQ(firstField("Lyon*;69;98.2"), "Lyon*");
    EXPECT_EQ(firstField("Lyon*"), "Lyon*");
    EXPECT_EQ(firstField(";69"), "");
    EXPECT_EQ(firstWord("98.2 Radio Un"), "98.2");
    EXPECT_EQ(firstWord("98.2"), "98.2");
    EXPECT_EQ(afterFirstField("Lyon*;69;98.2"), "69;98.2");
    EXPECT_EQ(afterFirstField("Lyon*"), "");
    // A missing second field and an empty one give the same result, so callers cannot tell "Lyon*"
    // from "Lyon*;" by the remainder.
    EXPECT_EQ(afterFirstField("Lyon*;"), "");
}

TEST_F(StationFiles, CityListHasOneEntryPerNamedRecordInFileOrder)
{
    auto list = listOf(kStationFile);
    EXPECT_EQ(citiesOf(list), kCities);
    // The two blank lines and the record with an empty first field add no entry and no yield, so
    // the count is 15 although the text holds 18 records.
    EXPECT_EQ(m_yields, static_cast<int>(kCities.size())); // one yield per entry
}

struct ListingCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *what;
    std::string chosen;
    // A single " " stands for a city that is not found or has no stations.
    std::vector<std::string> stations;
};

// StationFiles already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class StationListing : public StationFiles, public testing::WithParamInterface<ListingCase>
{
};

TEST_P(StationListing, ListsTheChosenCitysStations)
{
    auto list = listOf(kStationFile);
    EXPECT_EQ(stationsOf(list, GetParam().chosen), GetParam().stations);
    // The " " entry is followed by a yield like any other, so cases without a match expect one
    // yield, not zero.
    EXPECT_EQ(m_yields, static_cast<int>(GetParam().stations.size()));
}

// Stations are pairs of fields: Brest's lone "96.0" pairs with an empty name and keeps the joining
// space. The lookup does not trim the first field as the city list does, so "Nice* " becomes
// "Nice*" and does not equal "Nice". The results fit a chosen name that ends before the last '(':
// "Saint (Nord) (59)" gives "Saint (Nord)", while "Metz ((57))" gives "Metz (", which no record
// bears.
INSTANTIATE_TEST_SUITE_P(
        StationList, StationListing,
        testing::Values(
                ListingCase { "Lyon", "Lyon (69)", { "98.2 Radio Un", "101.1 Radio Deux" } },
                ListingCase {
                        "NameHoldingParenthesis", "Saint (Nord) (59)", { "88.0 Radio Nord" } },
                ListingCase { "LaterRecordWins", "Paris (75)", { "90.0 Nouvelle", "91.0 Autre" } },
                ListingCase { "OddFieldCount", "Brest (29)", { "95.0 Radio Iroise", "96.0 " } },
                ListingCase { "FirstFieldEndingWithSpace", "Nice (06)", { " " } },
                ListingCase { "DroppedSpace", "Nante (44)", { " " } },
                ListingCase { "QualifierHoldingParenthesis", "Metz ((57))", { " " } },
                ListingCase { "NoMatch", "Marseille (13)", { " " } },
                ListingCase { "LetterCaseCounts", "lyon (69)", { " " } },
                ListingCase { "Windows1252",
                              "Orl\xC3\xA9"
                              "ans (45)",
                              { "100.0 Fr\xC3\xA9quence Loire" } },
                ListingCase { "Utf8", "Besan\xC3\xA7on (25)", { "102.0 Doubs" } },
                ListingCase { "DroppedCharacterOutsideAscii", "Annecy (74)", { "92.0 Alpes" } },
                ListingCase { "CrLfLine", "Tours (37)", { "93.1 Radio Val" } },
                ListingCase { "BeforeTheComma", "Caen (14)", { "94.0 Radio Un" } },
                ListingCase { "AfterTheComma", "Rouen (76)", { "95.5 Seine" } },
                ListingCase { "NoStations", "Vide (00)", { " " } },
                // Texts the city list never shows name no city.
                ListingCase { "NoParenthesis", "Lyon", { " " } },
                ListingCase { "ParenthesisFirst", "(69)", { " " } },
                ListingCase { "EmptyText", "", { " " } }),
        [](const testing::TestParamInfo<ListingCase> &info) { return info.param.what; });

TEST_F(StationFiles, EveryCityEntryFindsItsRecordUnlessItsNameSaysOtherwise)
{
    auto list = listOf(kStationFile);
    for (const auto &city : citiesOf(list)) {
        const auto stations = stationsOf(list, city);
        ASSERT_FALSE(stations.empty()) << city;
        // Nice and Nante are trimmed for the city list but not for the lookup, and Metz is split
        // at the wrong parenthesis. Vide has no stations, so its entry looks the same as a failed
        // match.
        const bool unfindable = city == "Nice (06)" || city == "Nante (44)" || city == "Metz ((57))"
                || city == "Vide (00)";
        // Compares both ways: a listed city that stops being found fails, and so does one of these
        // four if it starts giving stations.
        EXPECT_EQ(stations.front() == " ", unfindable) << city;
    }
}

TEST_F(StationFiles, EmptyFileGivesNoCityAndTheNoMatchEntry)
{
    auto list = listOf("");
    EXPECT_TRUE(citiesOf(list).empty());
    // An empty file is a successful reading, unlike a missing one, so the lookup still hands out
    // its " " entry.
    EXPECT_EQ(stationsOf(list, "Lyon (69)"), std::vector<std::string> { " " });
}

// However many cities the file holds, the chooser is offered the first
// kMaxCities and the reading stops there; a city past them is still listed
// when named.
TEST_F(StationFiles, TheCityListStopsAtItsLimitAndSaysSo)
{
    std::string contents;
    // Three records more than the limit, numbered from 0, so the last one offered is number
    // kMaxCities - 1.
    for (std::size_t n = 0; n < StationList::kMaxCities + 3; ++n)
        contents += "Ville" + std::to_string(n) + "*;75;88.0;Radio\n";
    auto list = listOf(contents);
    StationReadResult read;
    const auto cities = citiesOf(list, &read);
    ASSERT_EQ(cities.size(), StationList::kMaxCities);
    EXPECT_TRUE(read.capped);
    EXPECT_EQ(cities.back(), "Ville" + std::to_string(StationList::kMaxCities - 1) + " (75)");
    EXPECT_EQ(m_yields, static_cast<int>(StationList::kMaxCities));

    // Keeps only Ville0 and Ville1, well under the limit. The '*' in the search text stops it from
    // matching a longer number such as Ville20.
    auto whole = listOf(contents.substr(0, contents.find("Ville2*")));
    // The comma operator runs citiesOf first, which fills `read`, and only then looks at capped.
    // The extra parentheses keep the macro from taking the comma as an argument separator.
    EXPECT_FALSE((citiesOf(whole, &read), read.capped));
}

TEST_F(StationFiles, MissingFileGivesNoEntryAndAFailure)
{
    auto list = missingList();
    int added = 0;
    // Called directly because citiesOf expects success. One counter serves both readings: a
    // missing file must not even give the " " entry, so a caller can tell it from a city that was
    // not found.
    auto cities = list.buildCityList([&](const std::string &) { ++added; });
    EXPECT_FALSE(cities.status.ok());
    EXPECT_EQ(cities.status.error().code, ErrorCode::NotFound);
    auto stations = list.listStations("Lyon (69)", [&](const std::string &) { ++added; });
    EXPECT_FALSE(stations.status.ok());
    EXPECT_EQ(stations.status.error().code, ErrorCode::NotFound);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(cities.entries + stations.entries, 0u);
}

TEST_F(StationFiles, RecordsLongerThanOneChunkAreReadWhole)
{
    // A short record first, so the long one runs over the first chunk's end.
    std::string record = "Grande*;01";
    std::vector<std::string> expected;
    for (int i = 0; record.size() < 60 * 1024; ++i) {
        // For i = 23 this gives "91.3": 88 + 3, then 3. The two-byte character in every name puts
        // multi-byte text all along the record, wherever a chunk happens to end.
        const std::string frequency = std::to_string(88 + i % 20) + "." + std::to_string(i % 10);
        const std::string name =
                "Station au nom assez long pour remplir le bloc de lecture num\xC3\xA9ro "
                + std::to_string(i);
        record += ";" + frequency + ";" + name;
        expected.push_back(frequency + " " + name);
    }
    // Guards the test's own data: past the cap the listing would be cut, and the comparison below
    // would fail for a reason that has nothing to do with chunks.
    ASSERT_LT(expected.size(), StationList::kMaxStationsPerCity);
    auto list = listOf("Avant*;00;" + std::string(20 * 1024, 'a') + "\n" + record
                       + "\nPetite*;02;90.0;Seule\n");
    EXPECT_EQ(citiesOf(list),
              (std::vector<std::string> { "Avant (00)", "Grande (01)", "Petite (02)" }));
    EXPECT_EQ(stationsOf(list, "Grande (01)"), expected);
    // The record after the long one shows that reading resumes exactly at the next line.
    EXPECT_EQ(stationsOf(list, "Petite (02)"), std::vector<std::string> { "90.0 Seule" });
}

// Files made to exhaust memory or time: a city followed by megabytes of ';',
// a line with no delimiter at all, a large sparse file. Each record is cut
// at its cap, a city lists at most its cap of stations, and the reading goes
// on to the next line.
TEST_F(StationFiles, OversizedRecordsAndCitiesAreCutAndTheReadingGoesOn)
{
    std::string many = "Grande*;01";
    // At most 12 bytes per station keeps this record under 20 KB, shorter than the 60 KiB one read
    // whole in the test above, so the station cap is what cuts the list and not the record cap.
    for (int i = 0; i < 1500; ++i)
        many += ";" + std::to_string(88 + i % 20) + ".0;S" + std::to_string(i);
    auto list = listOf(many + "\nVide*;00" + std::string(10 * 1024 * 1024, ';') + "\n"
                       + std::string(3 * 1024 * 1024, 'x') + "\nPetite*;02;90.0;Seule\n");
    // The line of 'x' gives one entry, not several, so the rest of a cut line is skipped. With no
    // ';' the whole cut record is the name: it loses its last character and gets an empty
    // qualifier, " ()".
    EXPECT_EQ(citiesOf(list),
              (std::vector<std::string> {
                      "Grande (01)", "Vide (00)",
                      std::string(RecordReader::kMaxRecordSize - 1, 'x') + " ()", "Petite (02)" }));
    const auto grande = stationsOf(list, "Grande (01)");
    ASSERT_EQ(grande.size(), StationList::kMaxStationsPerCity);
    EXPECT_EQ(grande.front(), "88.0 S0");
    // Station 999 is the thousandth: 999 % 20 is 19, and 88 + 19 is 107.
    EXPECT_EQ(grande.back(), "107.0 S999");
    // Each pair of empty fields counts as a station with the text " ", so the run of ';' fills the
    // list up to its cap.
    EXPECT_EQ(stationsOf(list, "Vide (00)"),
              std::vector<std::string>(StationList::kMaxStationsPerCity, " "));
    EXPECT_EQ(stationsOf(list, "Petite (02)"), std::vector<std::string> { "90.0 Seule" });
}

TEST_F(StationFiles, ALargeSparseFileReadsAsOneCutRecordPerLine)
{
    const std::string path = m_folder.file(StationList::kFileName);
    {
        // The stream must be closed before the file is resized, and the list is built by hand
        // because listOf leaves no room for a step in between.
        std::ofstream(path, std::ios::binary) << "Lyon*;69;98.2;Radio Un\n";
    }
    std::filesystem::resize_file(path, 64 * 1024 * 1024); // zeros without a line end
    StationList list(*m_fs, path, [] {});
    const auto cities = citiesOf(list);
    ASSERT_EQ(cities.size(), 2u);
    EXPECT_EQ(cities[0], "Lyon (69)");
    // The cut record loses its last character and gains the three characters of " ()". The zero
    // bytes count as ordinary characters of the name.
    EXPECT_EQ(cities[1].size(), RecordReader::kMaxRecordSize - 1 + 3);
    EXPECT_EQ(stationsOf(list, "Lyon (69)"), std::vector<std::string> { "98.2 Radio Un" });
}

#if !defined(_WIN32)
// A FIFO, a link or a folder in the list's place is a missing list: nothing
// waits for a FIFO's writer, and nothing is read through a link.
TEST_F(StationFiles, AListThatIsNotARegularFileIsMissing)
{
    const std::string path = m_folder.file(StationList::kFileName);
    const std::string elsewhere = m_folder.file("elsewhere.csv");
    // A valid list, so if the link were followed, Lyon would turn up and the counts below would
    // fail.
    std::ofstream(elsewhere, std::ios::binary) << "Lyon*;69;98.2;Radio Un\n";
    const std::vector<std::function<void()>> makers = {
        [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
        [&] { std::filesystem::create_symlink(elsewhere, path); },
        [&] { std::filesystem::create_directory(path); },
    };
    for (const auto &make : makers) {
        // Clears what the previous round made; on a link it removes the link and leaves its
        // target. In the first round there is nothing to remove, which is not an error.
        std::filesystem::remove(path);
        make();
        StationList list(*m_fs, path, [] {});
        int added = 0;
        const auto cities = list.buildCityList([&](const std::string &) { ++added; });
        const auto stations = list.listStations("Lyon (69)", [&](const std::string &) { ++added; });
        // Asserted before error() is read, so the code is taken only from a status that holds an
        // error.
        ASSERT_FALSE(cities.status.ok());
        EXPECT_EQ(cities.status.error().code, ErrorCode::NotFound);
        ASSERT_FALSE(stations.status.ok());
        EXPECT_EQ(stations.status.error().code, ErrorCode::NotFound);
        EXPECT_EQ(added, 0);
    }
}
#endif

TEST_F(StationFiles, NamesLongerThanAWordAreListedAndTellTheirTwinsApart)
{
    // The readers compare and copy names eight bytes at a time: names around
    // and past 8 and 16 bytes, twins that differ only past the first eight
    // bytes, and text outside ASCII past the first eight.
    auto list = listOf("Villefranche*;69;90.1;Un\n"
                       "Villefranchf*;70;90.2;Deux\n"
                       "Saint-Etienne-du-Rouvray*;Seine-Maritime 76;90.3;Trois\r\n"
                       "Saint-Etienne-du-Rouvra*;76;90.4;Quatre\n"
                       "Ch\xE2teauneuf-sur-Loire*;45;90.5;Cinq\n"
                       "Ch\xC3\xA2teauroux*;36;90.6;Six\n"
                       "Abcdefgh*;12345678;90.7;Sept\n"
                       "Abcdefg*;1234567890123456;90.8;Huit\n");
    const std::vector<std::string> cities = {
        "Villefranche (69)",
        "Villefranchf (70)",
        "Saint-Etienne-du-Rouvray (Seine-Maritime 76)",
        "Saint-Etienne-du-Rouvra (76)",
        "Ch\xC3\xA2teauneuf-sur-Loire (45)",
        "Ch\xC3\xA2teauroux (36)",
        "Abcdefgh (12345678)",
        "Abcdefg (1234567890123456)",
    };
    EXPECT_EQ(citiesOf(list), cities);
    const std::vector<std::string> first = { "90.1 Un",   "90.2 Deux", "90.3 Trois", "90.4 Quatre",
                                             "90.5 Cinq", "90.6 Six",  "90.7 Sept",  "90.8 Huit" };
    for (std::size_t i = 0; i < cities.size(); ++i)
        EXPECT_EQ(stationsOf(list, cities[i]), std::vector<std::string> { first[i] }) << cities[i];
    // Neither a longer text that starts with a listed name nor, below, a name one letter short may
    // match: a comparison that stopped at the shorter length would accept both.
    EXPECT_EQ(stationsOf(list, "Villefranche-sur-Mer (06)"), std::vector<std::string> { " " });
    EXPECT_EQ(stationsOf(list, "Ch\xC3\xA2teauneuf-sur-Loir (45)"),
              std::vector<std::string> { " " });
}

TEST_F(StationFiles, EachEntryIsFollowedByAYield)
{
    // Entries and yields share one log because a counter alone, as in m_yields, would not show
    // their order.
    std::vector<std::string> log;
    const std::string path = m_folder.file(StationList::kFileName);
    std::ofstream(path, std::ios::binary) << kStationFile;
    StationList list(*m_fs, path, [&] { log.push_back("yield"); });
    list.listStations("Lyon (69)", [&](const std::string &entry) { log.push_back(entry); });
    EXPECT_EQ(log,
              (std::vector<std::string> { "98.2 Radio Un", "yield", "101.1 Radio Deux", "yield" }));
}

TEST_F(StationFiles, ACityChosenDuringAListingReplacesIt)
{
    const std::string path = m_folder.file(StationList::kFileName);
    std::ofstream(path, std::ios::binary) << kStationFile;
    std::vector<std::string> shown;
    StationReadResult inner;
    bool chosenAgain = false;
    // Declared empty first so that the callback can capture it by reference; the callback runs
    // only during a reading, when the list exists.
    std::unique_ptr<StationList> list;
    list = std::make_unique<StationList>(*m_fs, path, [&] {
        if (chosenAgain)
            return;
        // Set before the nested call, because that listing yields too and would otherwise start
        // itself again without end. It stays set, so the last listing of the test runs
        // undisturbed.
        chosenAgain = true; // the user picks Paris while Lyon is being listed
        shown.clear();
        inner = list->listStations("Paris (75)",
                                   [&](const std::string &entry) { shown.push_back(entry); });
    });
    auto outer = list->listStations("Lyon (69)",
                                    [&](const std::string &entry) { shown.push_back(entry); });
    // Lyon hands out "98.2 Radio Un" and yields; Paris is then listed in full inside that yield.
    // Back in the outer call, Lyon sees it was replaced and stops, so "101.1 Radio Deux" never
    // lands among the Paris stations. Its one entry still counts although `shown` was cleared.
    EXPECT_TRUE(outer.superseded);
    EXPECT_EQ(outer.entries, 1u);
    EXPECT_FALSE(inner.superseded);
    EXPECT_EQ(inner.entries, 2u);
    EXPECT_EQ(shown, (std::vector<std::string> { "90.0 Nouvelle", "91.0 Autre" }));
    // The next listing is whole again.
    EXPECT_EQ(stationsOf(*list, "Lyon (69)"),
              (std::vector<std::string> { "98.2 Radio Un", "101.1 Radio Deux" }));
}

// What no real file can be made to do on demand: fail part way.
class FailingStationFile : public testing::Test
{
protected:
    static constexpr const char *kPath = "C:\\Tools\\station_fm2.csv";

    void SetUp() override
    {
        // Two chunks' worth, so the file is read in at least two pieces.
        std::string contents = "Lyon*;69;98.2;Radio Un\n";
        while (contents.size() < 100 * 1024)
            contents += "Paris*;75;90.0;Nouvelle\n";
        // A later Lyon record at the very end: since the last record of a city counts, stations
        // read from the first chunk would be the wrong ones to show.
        contents += "Lyon*;69;99.9;Plus tard\n";
        m_fs.addFile(kPath, std::vector<std::uint8_t>(contents.begin(), contents.end()));
        FakeFileSystem::Failure failure;
        failure.operation = FakeFileSystem::Operation::SequentialRead;
        failure.error = Error { ErrorCode::Io, "card removed" };
        failure.path = kPath;
        failure.skip = 1; // the first chunk arrives, the second does not
        m_fs.inject(failure);
    }

    FakeFileSystem m_fs;
    // Declared after m_fs, which it needs when it is built. The file is added later, in SetUp, and
    // has to be there only once a reading starts.
    StationList m_list { m_fs, kPath, [] {} };
};

TEST_F(FailingStationFile, CityListKeepsWhatItHandedOutAndReportsTheFailure)
{
    std::vector<std::string> cities;
    // City entries go out as records are read, so those of the first chunk are already with the
    // caller when the second read fails. How many there are depends on the chunk size, so only the
    // first is checked.
    auto read = m_list.buildCityList([&](const std::string &entry) { cities.push_back(entry); });
    EXPECT_FALSE(read.status.ok());
    EXPECT_EQ(read.status.error().code, ErrorCode::Io);
    ASSERT_FALSE(cities.empty());
    EXPECT_EQ(cities.front(), "Lyon (69)");
    EXPECT_EQ(read.entries, cities.size());
}

TEST_F(FailingStationFile, StationListingGivesNoEntryWhenTheFileFailsPartWay)
{
    int added = 0;
    auto read = m_list.listStations("Lyon (69)", [&](const std::string &) { ++added; });
    EXPECT_FALSE(read.status.ok());
    // Lyon's record is in the chunk that did arrive, yet nothing is handed out: the listing must
    // reach the end of the file before it knows which record counts.
    EXPECT_EQ(added, 0);
    // The failed reading is not tried again with a second opening.
    EXPECT_EQ(m_fs.calls(FakeFileSystem::Operation::OpenSequential), 1);
}

TEST(StationFileOpenings, EachReadingOpensTheFileOnce)
{
    FakeFileSystem fs;
    const std::string path = "C:\\Tools\\station_fm2.csv";
    fs.addFile(path, std::vector<std::uint8_t>(kStationFile.begin(), kStationFile.end()));
    StationList list(fs, path, [] {});
    citiesOf(list);
    EXPECT_EQ(fs.calls(FakeFileSystem::Operation::OpenSequential), 1);
    stationsOf(list, "Lyon (69)");
    // The count adds up over the file system's life. The second opening shows that the station
    // listing reads the file anew and does not reuse what the city list read.
    EXPECT_EQ(fs.calls(FakeFileSystem::Operation::OpenSequential), 2);
}
