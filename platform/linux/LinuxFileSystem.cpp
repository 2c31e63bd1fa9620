#include "platform/FileSystem.h"

namespace orvex {

// PLACEHOLDER until the Linux implementation lands.
std::unique_ptr<FileSystem> makeSystemFileSystem() { return nullptr; }

} // namespace orvex
