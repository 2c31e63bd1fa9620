// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>
#include <utility>

#include "tests/support/ForwardingFileSystem.h"

namespace orvex::testsupport {

// The real file system, except that the program lives in a folder of ours.
class ProgramFolderAt : public ForwardingFileSystem
{
public:
    ProgramFolderAt(std::unique_ptr<FileSystem> real, std::string folder)
        : ForwardingFileSystem(std::move(real)), m_folder(std::move(folder))
    {
    }

    std::string programFolder() override { return m_folder; }

private:
    std::string m_folder;
};

} // namespace orvex::testsupport
