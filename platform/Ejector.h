// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>

namespace orvex {

// What asking the system to unmount a drive and power it off came to.
struct EjectResult
{
    enum class Outcome {
        Ejected, // unmounted, and powered off where the drive can be
        NotADisk, // the folder is not the root of a disk's mount; `detail` names its source
        NoTool, // the system has no way to eject (no udisksctl)
        NoAnswer, // the system did not answer in time
        Refused, // the system refused; `detail` is its own words
        HeldBy, // another program holds the drive; `detail` names it
    };
    Outcome outcome = Outcome::Refused;
    std::string detail;
};

// Unmounts and powers off the drive whose root is a given folder, as the
// desktop's own eject does: no privileges, the system's own service asked.
class Ejector
{
public:
    virtual ~Ejector() = default;
    virtual EjectResult eject(const std::string &root) = 0;
};

std::unique_ptr<Ejector> makeSystemEjector();

} // namespace orvex
