// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileSystem.h"

namespace orvex {

std::string FileSystem::join(const std::string &directory, const std::string &name) const
{
    const char ownSeparator = separator();
    // Windows also takes '/' between names.
    const bool ended = !directory.empty()
            && (directory.back() == ownSeparator
                || (ownSeparator == '\\' && directory.back() == '/'));
    return ended ? directory + name : directory + ownSeparator + name;
}

} // namespace orvex
