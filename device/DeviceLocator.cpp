#include "device/DeviceLocator.h"

namespace orvex {

namespace {

constexpr const char* kSettingsFileName = "settings.dat";

// A directory with exactly one separator at its end, so that "E:\", "E:" and
// "/media/anne/ORVEX/" compare equal to the drive roots they name.
std::string withOneTrailingSeparator(std::string directory, char separator)
{
    while (!directory.empty() && directory.back() == separator)
        directory.pop_back();
    directory.push_back(separator);
    return directory;
}

// The last directory in which settings.dat was seen, with what is needed to
// judge it later: the scan goes on judging it on every following drive, even
// on drives where the file was not seen.
struct Candidate {
    std::string directory; // ends with the separator
    std::string fileName;  // as stored in that directory
    bool isDriveRoot = false;
};

} // namespace

LocatedDevice locateDevice(FileSystem& fileSystem, const std::function<void(const std::string&)>& report,
                           const std::function<void()>& processEvents)
{
    const char separator = fileSystem.separator();
    Candidate candidate;
    LocatedDevice found;

    for (const Drive& drive : fileSystem.drives()) {
        // A drive that is not ready, holds no medium or cannot be read is
        // passed over in silence and leaves the scan as it was.
        Result<std::string> directory = fileSystem.currentDirectory(drive);
        Result<std::string> fileName = directory ? fileSystem.findName(directory.value(), kSettingsFileName)
                                                 : Result<std::string>(directory.error());
        processEvents();

        if (fileName) {
            report(directory.value());
            candidate.directory = withOneTrailingSeparator(directory.value(), separator);
            candidate.fileName = fileName.value();
            // A drive whose current directory is elsewhere is never the
            // player's: the player keeps its settings in the root.
            candidate.isDriveRoot = candidate.directory == withOneTrailingSeparator(drive.root, separator);
        }
        if (candidate.isDriveRoot) {
            found.root = candidate.directory;
            found.fileName = candidate.fileName;
        }
        processEvents();
    }
    return found;
}

} // namespace orvex
