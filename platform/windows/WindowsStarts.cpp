// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The login entry in the registry, and the watch it starts, without a
// console window, and ends through a named event (there is no SIGTERM).

#include <windows.h>

#include <csignal>
#include <string>
#include <thread>

#include "platform/CommandLineText.h"
#include "platform/LoginEntry.h"
#include "platform/Processes.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsError.h"
#include "platform/windows/WindowsWaiting.h"

namespace orvex {

namespace {

constexpr const wchar_t *kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Where the start-up list of the task manager and the settings keeps what
// the owner turned off: a binary value whose first byte is odd then.
constexpr const wchar_t *kApprovedKey =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
// The same name is used under both keys, and where() spells it out again, so a change here has to
// be made there too.
constexpr const wchar_t *kValueName = L"orvex-settings-watch";

// The name both sides build from a process id: the watch makes the event, the asking program opens
// it. Id 4242 gives "Local\orvex-settings-watch-end-4242", and "Local\" keeps it within one login
// session.
std::wstring endEventName(std::uint64_t id)
{
    return L"Local\\orvex-settings-watch-end-" + std::to_wstring(id);
}

// Registry calls return their status instead of setting the thread's last error, so it is passed
// in here.
Error registryError(LSTATUS status)
{
    return Error { status == ERROR_ACCESS_DENIED ? ErrorCode::AccessDenied : ErrorCode::Io,
                   "registry error " + std::to_string(status) };
}

// Keeps the login entry as one string value under the user's Run key. A second value of the same
// name, under the approved key, tells whether the owner turned the entry off.
class RunValueEntry : public LoginEntry
{
public:
    Result<std::optional<StoredLoginEntry>> read() override
    {
        DWORD type = 0;
        DWORD size = 0;
        // The first call has no buffer and only asks for the size in bytes; the second fetches the
        // text.
        LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, RRF_RT_REG_SZ, &type,
                                      nullptr, &size);
        // No value is a normal answer, not an error: the optional comes back empty.
        if (status == ERROR_FILE_NOT_FOUND)
            return std::optional<StoredLoginEntry> {};
        if (status != ERROR_SUCCESS)
            return registryError(status);
        // Bytes become characters, with one to spare: "abcd" and its terminator take 10 bytes, so
        // 10 / 2 + 1 = 6 characters. The resize below then cuts the string to 4, at the first
        // terminator.
        std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
        status = RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, RRF_RT_REG_SZ, &type,
                              value.data(), &size);
        if (status != ERROR_SUCCESS)
            return registryError(status);
        value.resize(wcsnlen(value.c_str(), value.size()));
        StoredLoginEntry entry { windows::toUtf8(value), false };
        unsigned char approved[12] = {};
        DWORD approvedSize = sizeof approved;
        // A failed read here leaves the entry counted as enabled, since no mark is the usual
        // state. A first byte of 3 means turned off (3 & 1 = 1), 2 means on.
        if (RegGetValueW(HKEY_CURRENT_USER, kApprovedKey, kValueName, RRF_RT_REG_BINARY, nullptr,
                         approved, &approvedSize)
                    == ERROR_SUCCESS
            && approvedSize > 0)
            entry.disabledByOwner = (approved[0] & 1) != 0;
        return std::optional<StoredLoginEntry> { entry };
    }

    Status write(const std::string &text) override
    {
        const std::wstring value = windows::toWide(text);
        // The size is in bytes and must include the terminator: "ab" is stored as (2 + 1) * 2 = 6
        // bytes.
        const LSTATUS status =
                RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName, REG_SZ, value.c_str(),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        if (status != ERROR_SUCCESS)
            return registryError(status);
        // Turned on again: the owner's earlier "off" goes with the old entry.
        (void)RegDeleteKeyValueW(HKEY_CURRENT_USER, kApprovedKey, kValueName);
        return {};
    }

    Status remove() override
    {
        (void)RegDeleteKeyValueW(HKEY_CURRENT_USER, kApprovedKey, kValueName);
        const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName);
        // An entry that is already gone counts as removed, so calling this twice succeeds both
        // times.
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            return registryError(status);
        return {};
    }

    std::string where() const override
    {
        return "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\orvex-settings-watch";
    }
};

class WindowsProcesses : public Processes
{
public:
    Status startDetached(const std::vector<std::string> &arguments) override
    {
        if (arguments.empty())
            return Error { ErrorCode::NotFound, "no program" };
        // CreateProcessW takes one command line and may write into it, so it needs this modifiable
        // string. With no separate program name given, the program is taken from the line's first
        // part.
        std::wstring line = windows::toWide(joinWindowsArguments(arguments));
        STARTUPINFOW startup {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process {};
        // A console of its own that never shows, apart from ours.
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE,
                            CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup,
                            &process))
            return windows::lastError({});
        // Closing these handles does not end the new process; it only gives up our hold on it.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return {};
    }

    // Success means only that the request was delivered, not that the process has ended; running()
    // tells that. Any failure to open the event is reported as NotFound, as when the process has
    // none by that name.
    Status askToEnd(std::uint64_t id) override
    {
        const HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, endEventName(id).c_str());
        if (!event)
            return Error { ErrorCode::NotFound, "no end event" };
        const bool set = SetEvent(event);
        CloseHandle(event);
        if (!set)
            return windows::lastError({});
        return {};
    }

    bool running(std::uint64_t id) override { return processRunning(id); }

    std::uint64_t currentId() override { return GetCurrentProcessId(); }
};

} // namespace

std::unique_ptr<Processes> makeSystemProcesses()
{
    return std::make_unique<WindowsProcesses>();
}

// Makes the event that askToEnd() opens from another process and turns its signal into a SIGTERM
// request, taken up through takeConsoleEndRequest() like a console one. If the event can't be
// made, the program runs on without this way of being ended.
void acceptEndRequestsFromOthers()
{
    // Made before the thread starts, and left open: a request that arrives before the thread waits
    // stays raised until it does.
    const HANDLE event =
            CreateEventW(nullptr, FALSE, FALSE, endEventName(GetCurrentProcessId()).c_str());
    if (!event)
        return;
    // Waits for the rest of the process's life, holding nothing else.
    std::thread([event] {
        if (WaitForSingleObject(event, INFINITE) == WAIT_OBJECT_0)
            windows::raiseConsoleEndRequest(SIGTERM);
    }).detach();
}

// The file system goes unused, as the entry lives in the registry.
std::unique_ptr<LoginEntry> makeSystemLoginEntry(FileSystem &)
{
    return std::make_unique<RunValueEntry>();
}

} // namespace orvex
