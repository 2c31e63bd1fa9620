// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Under Wine: does what a login does with our Run value, and counts the
// console windows on the desktop.
//   orvex-login-run start      runs the command line of the value
//                              orvex-settings-watch under HKCU's Run key, as
//                              the shell does at login (no flags of its own)
//   orvex-login-run consoles   prints the number of top-level windows of
//                              class ConsoleWindowClass

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK countConsole(HWND window, LPARAM count)
{
    wchar_t name[64] = {};
    if (GetClassNameW(window, name, 64) > 0 && std::wstring(name) == L"ConsoleWindowClass")
        ++*reinterpret_cast<int *>(count);
    return TRUE;
}

int start()
{
    wchar_t value[4096] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                     L"orvex-settings-watch", RRF_RT_REG_SZ, nullptr, value, &size)
        != ERROR_SUCCESS) {
        std::fprintf(stderr, "no Run value\n");
        return 1;
    }
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(nullptr, value, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "CreateProcessW failed: %lu\n", GetLastError());
        return 1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::string(argv[1]) == "start")
        return start();
    if (argc == 2 && std::string(argv[1]) == "consoles") {
        int count = 0;
        EnumWindows(countConsole, reinterpret_cast<LPARAM>(&count));
        std::printf("%d\n", count);
        return 0;
    }
    std::fprintf(stderr, "usage: orvex-login-run start|consoles\n");
    return 2;
}
