#include "stations/StationList.h"

namespace orvex {

// PLACEHOLDER until the station reader lands.
std::string extrait1(std::string_view a) { return std::string(a.substr(0, a.find(';'))); }
std::string extrait2(std::string_view a) { return std::string(a.substr(0, a.find(' '))); }
std::string restex(std::string_view a)
{
    const auto cut = a.find(';');
    return cut == std::string_view::npos ? std::string() : std::string(a.substr(cut + 1));
}

StationList::StationList(FileSystem& fileSystem, std::string stationPath, std::function<void()> processEvents)
    : m_fs(fileSystem), m_path(std::move(stationPath)), m_processEvents(std::move(processEvents))
{
}

StationReadResult StationList::buildCityList(const Add&) { return {}; }
StationReadResult StationList::listStations(const std::string&, const Add&) { return {}; }

} // namespace orvex
