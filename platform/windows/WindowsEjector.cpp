// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ejects as the notification area's "safely remove" does: the configuration
// manager is asked to eject the disk behind the volume, and says which
// program vetoed it. Its functions are looked up at run time: linking
// cfgmgr32 makes the program fail to start under Wine 8.

#include <windows.h>
#include <setupapi.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Ejector.h"
#include "platform/windows/WideText.h"

namespace orvex {

namespace {

// Volumes as device interfaces: GUID_DEVINTERFACE_VOLUME, written out so
// that no GUID library is linked.
constexpr GUID kVolumeInterfaces {
    0x53f5630d, 0xb6bf, 0x11d0, { 0x94, 0xf2, 0x00, 0xa0, 0xc9, 0x1e, 0xfb, 0x8b }
};

using GetClassDevs = HDEVINFO(WINAPI *)(const GUID *, PCWSTR, HWND, DWORD);
using EnumInterfaces = BOOL(WINAPI *)(HDEVINFO, PSP_DEVINFO_DATA, const GUID *, DWORD,
                                      PSP_DEVICE_INTERFACE_DATA);
using InterfaceDetail = BOOL(WINAPI *)(HDEVINFO, PSP_DEVICE_INTERFACE_DATA,
                                       PSP_DEVICE_INTERFACE_DETAIL_DATA_W, DWORD, PDWORD,
                                       PSP_DEVINFO_DATA);
using DestroyList = BOOL(WINAPI *)(HDEVINFO);
using GetParent = DWORD(WINAPI *)(DWORD *, DWORD, ULONG);
using RequestEject = DWORD(WINAPI *)(DWORD, int *, wchar_t *, ULONG, ULONG);

constexpr DWORD kSuccess = 0; // CR_SUCCESS
// Also the value vetoType starts with, so a type still equal to it after the request means that no
// objection was recorded.
constexpr int kNoVeto = 0; // PNP_VetoTypeUnknown

// Null when the library does not export the name; the callers test for that through complete().
// The step through void * keeps compilers from warning about a cast between unrelated function
// types.
template<typename Function>
Function lookUp(HMODULE library, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(::GetProcAddress(library, name)));
}

// The pointers lead into the loaded library, so an object of this type must not be used after
// FreeLibrary; eject() keeps to that order.
struct SetupFunctions
{
    GetClassDevs classDevs = nullptr;
    EnumInterfaces enumInterfaces = nullptr;
    InterfaceDetail detail = nullptr;
    DestroyList destroy = nullptr;
    GetParent parent = nullptr;
    RequestEject request = nullptr;

    explicit SetupFunctions(HMODULE library)
        : classDevs(lookUp<GetClassDevs>(library, "SetupDiGetClassDevsW")),
          enumInterfaces(lookUp<EnumInterfaces>(library, "SetupDiEnumDeviceInterfaces")),
          detail(lookUp<InterfaceDetail>(library, "SetupDiGetDeviceInterfaceDetailW")),
          destroy(lookUp<DestroyList>(library, "SetupDiDestroyDeviceInfoList")),
          parent(lookUp<GetParent>(library, "CM_Get_Parent")),
          request(lookUp<RequestEject>(library, "CM_Request_Device_EjectW"))
    {
    }
    // Must be true before volumeNode() or ejectVolume() runs, since both call through the pointers
    // without testing them.
    bool complete() const
    {
        return classDevs && enumInterfaces && detail && destroy && parent && request;
    }
};

// The device node of the volume named "\\?\Volume{GUID}\": each volume
// interface's path, with a backslash, has that volume name.
std::optional<DWORD> volumeNode(const SetupFunctions &setup, const std::wstring &volume)
{
    // Only interfaces of devices present now are listed. From here on the list is ours, and every
    // way out has to pass the destroy call below.
    HDEVINFO list = setup.classDevs(&kVolumeInterfaces, nullptr, nullptr,
                                    DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (list == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<DWORD> found;
    SP_DEVICE_INTERFACE_DATA item {};
    item.cbSize = sizeof item;
    // Ends at the first match or when the enumeration has no further item. A volume that cannot be
    // read is skipped with continue, which still advances the index.
    for (DWORD index = 0;
         !found && setup.enumInterfaces(list, nullptr, &kVolumeInterfaces, index, &item); ++index) {
        DWORD size = 0;
        // Asked without a buffer, this call fails by design and only fills in the size needed. If
        // it fails otherwise, size stays 0 and the check below skips the item.
        setup.detail(list, &item, nullptr, 0, &size, nullptr);
        if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W))
            continue;
        std::vector<unsigned char> buffer(size);
        auto *detail = reinterpret_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_W>(buffer.data());
        // The size of the fixed structure, not of the buffer: the call refuses any other value,
        // although the path runs on past the structure's end.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        SP_DEVINFO_DATA device {};
        device.cbSize = sizeof device;
        if (!setup.detail(list, &item, detail, size, nullptr, &device))
            continue;
        std::wstring path = detail->DevicePath;
        // GetVolumeNameForVolumeMountPointW accepts only names ending in a backslash, and
        // interface paths come without one.
        path.push_back(L'\\');
        wchar_t name[MAX_PATH] = {};
        if (::GetVolumeNameForVolumeMountPointW(path.c_str(), name, MAX_PATH) && volume == name)
            found = device.DevInst;
    }
    setup.destroy(list);
    return found;
}

// Keeps no state: each eject() loads the library, looks the functions up and releases the library
// again.
class ConfigurationManagerEjector : public Ejector
{
public:
    EjectResult eject(const std::string &root) override
    {
        HMODULE library = ::LoadLibraryW(L"setupapi.dll");
        if (!library)
            return { EjectResult::Outcome::NoTool, {} };
        const SetupFunctions setup(library);
        // Stays NoTool when even one function is missing, the same answer as for a library that
        // does not load.
        EjectResult result { EjectResult::Outcome::NoTool, {} };
        if (setup.complete())
            result = ejectVolume(root, setup);
        ::FreeLibrary(library);
        return result;
    }

private:
    static EjectResult ejectVolume(const std::string &root, const SetupFunctions &setup)
    {
        std::wstring wideRoot = windows::toWide(root);
        // "E:" becomes "E:\", while "E:\" stays as it is; without the backslash the volume lookup
        // below would fail.
        if (wideRoot.empty() || wideRoot.back() != L'\\')
            wideRoot.push_back(L'\\');
        wchar_t volume[MAX_PATH] = {};
        if (!::GetVolumeNameForVolumeMountPointW(wideRoot.c_str(), volume, MAX_PATH))
            return { EjectResult::Outcome::NotADisk, root };
        const std::optional<DWORD> node = volumeNode(setup, volume);
        if (!node)
            return { EjectResult::Outcome::NotADisk, root };
        // The volume's node is a child of the disk the user unplugs.
        DWORD disk = 0;
        // When no parent can be had, the volume's own node is asked to eject instead.
        if (setup.parent(&disk, *node, 0) != kSuccess)
            disk = *node;
        int vetoType = kNoVeto;
        wchar_t vetoName[MAX_PATH] = {};
        // Because a veto type and a name buffer are passed, Windows shows no message of its own
        // and leaves the reporting to the caller.
        const DWORD asked = setup.request(disk, &vetoType, vetoName, MAX_PATH, 0);
        // Both must hold: a call that succeeds but records a veto type is not taken as ejected.
        if (asked == kSuccess && vetoType == kNoVeto)
            return { EjectResult::Outcome::Ejected, {} };
        // A name takes precedence over the numeric code, as it tells the user what to close.
        if (vetoName[0] != L'\0')
            return { EjectResult::Outcome::HeldBy, windows::toUtf8(vetoName) };
        // No name was given, so the code itself is the detail: 23 gives "CM_Request_Device_EjectW
        // 23".
        return { EjectResult::Outcome::Refused,
                 "CM_Request_Device_EjectW " + std::to_string(asked) };
    }
};

} // namespace

std::unique_ptr<Ejector> makeSystemEjector()
{
    return std::make_unique<ConfigurationManagerEjector>();
}

} // namespace orvex
