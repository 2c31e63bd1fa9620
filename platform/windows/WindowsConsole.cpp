// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Console.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdlib>

#include "platform/windows/WideText.h"

namespace orvex {

namespace {

// The console's code page outlives the program: the one found is put back
// when the program ends, so the user's console is as it was.
UINT g_previousCodePage = 0;

void restoreCodePage()
{
    if (g_previousCodePage != 0)
        SetConsoleOutputCP(g_previousCodePage);
}

} // namespace

void useUtf8Console()
{
    const UINT previous = GetConsoleOutputCP();
    if (previous == 0 || previous == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8))
        return; // no console (output to a pipe or a file), or already UTF-8
    g_previousCodePage = previous;
    std::atexit(restoreCodePage);
}

void holdClosedStandardStreams() { }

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
