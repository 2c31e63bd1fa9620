// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Linux ejector on real mounts in a private mount namespace: only the
// root of a disk's mount is handed to udisksctl, by its device, unmounted
// and then powered off; what udisksctl says when it refuses is kept, and a
// system without it is said so. A udisksctl of the test's own, first on
// PATH, records what it was asked.

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/Ejector.h"
#include "tests/support/PrivateMounts.h"

namespace orvex {
namespace {

using testsupport::ChildChecks;
using testsupport::inPrivateMountNamespace;
using Outcome = EjectResult::Outcome;

const std::string kRoot = "/tmp/orvex-eject";
const std::string kTools = kRoot + "/bin";
const std::string kAsked = kRoot + "/asked";
const std::string kDisk = kRoot + "/disk";
const std::string kDevice = "/dev/orvex-eject-test";

std::string contents(const std::string &path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A udisksctl that records its arguments and fails `unmount` when told to,
// with udisksctl's own words.
bool installFakeClient(ChildChecks &checks, bool refuseUnmount)
{
    const std::string script = std::string("#!/bin/sh\necho \"$*\" >> ") + kAsked + "\n"
            + (refuseUnmount ? "if [ \"$1\" = unmount ]; then\n"
                               "  echo \"Error unmounting "
                               + kDevice
                               + ": GDBus.Error:org.freedesktop.UDisks2.Error.DeviceBusy: "
                                 "target is busy\" >&2\n  exit 1\nfi\n"
                             : "")
            + "exit 0\n";
    ::unlink(kAsked.c_str());
    return checks.expect(testsupport::writeWholeFile(kTools + "/udisksctl", script, 0755),
                         "the fake udisksctl");
}

bool expectResult(ChildChecks &checks, const EjectResult &result, Outcome outcome,
                  const std::string &detail, const std::string &what)
{
    return checks.expect(result.outcome == outcome && result.detail == detail,
                         what + ": outcome " + std::to_string(static_cast<int>(result.outcome))
                                 + ", detail « " + result.detail + " »");
}

TEST(EjectorOnMounts, OnlyADisksMountIsUnmountedThenPoweredOff)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        ::mkdir(kRoot.c_str(), 0755);
        if (!testsupport::mountTmpfs(checks, kRoot) || !testsupport::mountTmpfs(checks, kTools))
            return;
        ::mkdir(kDisk.c_str(), 0755);
        // A tmpfs takes any source name: here one the mount table shows as
        // a device, as a USB disk's would be.
        if (::mount(kDevice.c_str(), kDisk.c_str(), "tmpfs", 0, "size=1m") != 0)
            return checks.skip("mount with a device's name: " + std::string(std::strerror(errno)));
        ::mkdir((kRoot + "/plain").c_str(), 0755);
        ::setenv("PATH", kTools.c_str(), 1);
        auto ejector = makeSystemEjector();

        if (!installFakeClient(checks, false))
            return;
        expectResult(checks, ejector->eject(kDisk + "/"), Outcome::Ejected, {}, "a disk");
        checks.expect(contents(kAsked)
                              == "unmount --no-user-interaction -b " + kDevice
                                      + "\npower-off --no-user-interaction -b " + kDevice + "\n",
                      "udisksctl asked: " + contents(kAsked));

        // Not a disk: nothing asked of udisksctl.
        ::unlink(kAsked.c_str());
        expectResult(checks, ejector->eject(kTools), Outcome::NotADisk, "orvex-test", "a tmpfs");
        expectResult(checks, ejector->eject(kRoot + "/plain"), Outcome::NotADisk, kRoot + "/plain",
                     "a folder that is no mount's root");
        checks.expect(contents(kAsked).empty(), "udisksctl asked for no disk: " + contents(kAsked));

        // Refused: udisksctl's words kept, the drive not powered off.
        if (!installFakeClient(checks, true))
            return;
        expectResult(checks, ejector->eject(kDisk), Outcome::Refused,
                     "Error unmounting " + kDevice
                             + ": GDBus.Error:org.freedesktop.UDisks2.Error.DeviceBusy: target "
                               "is busy",
                     "a busy disk");
        checks.expect(contents(kAsked) == "unmount --no-user-interaction -b " + kDevice + "\n",
                      "no power-off after a refusal: " + contents(kAsked));

        ::unlink((kTools + "/udisksctl").c_str());
        expectResult(checks, ejector->eject(kDisk), Outcome::NoTool, {}, "no udisksctl");
    }));
}

} // namespace
} // namespace orvex
