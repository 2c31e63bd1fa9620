// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Under Wine only: maps a drive letter to a Linux folder while programs run,
// or removes it, as Wine's own configuration does (through the mount
// manager, which then lists the letter to every program at once; a link put
// in dosdevices by hand is seen by no drive list until Wine restarts).
//   orvex-map-drive G: /tmp/folder    maps G:
//   orvex-map-drive G:                removes it

#include <windows.h>

#include <winioctl.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Wine's extension of the mount manager (its include/ddk/mountmgr.h).
constexpr DWORD kDefineUnixDrive =
        CTL_CODE(0x6D, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

struct UnixDrive
{
    ULONG size;
    ULONG type;
    ULONG fsType;
    DWORD serial;
    ULONGLONG unixDevice;
    WCHAR letter;
    USHORT mountPointOffset;
    USHORT deviceOffset;
    USHORT labelOffset;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3 || std::strlen(argv[1]) != 2 || argv[1][1] != ':') {
        std::fprintf(stderr, "usage: orvex-map-drive LETTER: [LINUX_FOLDER]\n");
        return 2;
    }
    const char *folder = argc == 3 ? argv[2] : nullptr;
    std::vector<char> request(sizeof(UnixDrive) + (folder ? std::strlen(folder) + 1 : 0), 0);
    auto *drive = reinterpret_cast<UnixDrive *>(request.data());
    drive->size = static_cast<ULONG>(request.size());
    drive->type = DRIVE_REMOVABLE;
    drive->letter = static_cast<WCHAR>(argv[1][0] | 0x20);
    if (folder) {
        drive->mountPointOffset = sizeof(UnixDrive);
        std::memcpy(request.data() + sizeof(UnixDrive), folder, std::strlen(folder) + 1);
    }
    HANDLE manager =
            CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (manager == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "orvex-map-drive: no mount manager (%lu)\n", GetLastError());
        return 1;
    }
    DWORD returned = 0;
    const BOOL done =
            DeviceIoControl(manager, kDefineUnixDrive, request.data(),
                            static_cast<DWORD>(request.size()), nullptr, 0, &returned, nullptr);
    const DWORD error = GetLastError();
    CloseHandle(manager);
    if (!done) {
        std::fprintf(stderr, "orvex-map-drive: refused (%lu)\n", error);
        return 1;
    }
    return 0;
}
