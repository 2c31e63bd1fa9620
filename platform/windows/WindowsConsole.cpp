// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Console.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/windows/WideText.h"

namespace orvex {

void useUtf8Console()
{
    SetConsoleOutputCP(CP_UTF8);
}

std::vector<std::string> utf8Arguments(int argc, char **argv)
{
    int count = 0;
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(windows::toUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

} // namespace orvex
