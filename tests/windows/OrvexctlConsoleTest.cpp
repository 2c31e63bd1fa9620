// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// orvexctl.exe as a Windows user runs it: a console program that takes an
// accented argument whatever the code page, finds the player on its drive
// letter and prints its French text in UTF-8. Needs the drive letters the
// Wine test run maps (ORVEX_WINE_DRIVES, the last one holding a settings
// file wins); skipped elsewhere.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <windows.h>

#include "platform/FileSystem.h"
#include "platform/windows/WideText.h"

namespace orvex {
namespace {

struct Ran
{
    int status;
    std::string out;
};

// Runs orvexctl.exe with `arguments` (UTF-8) through the wide command line,
// as a console would start it, and reads its standard output as bytes.
Ran orvexctl(const std::string &arguments)
{
    std::string program = ORVEX_CTL_EXE;
    if (!program.empty() && program.front() == '/')
        program = "Z:" + program; // Wine's view of the build folder
    const std::wstring command = windows::toWide("\"\"" + program + "\" " + arguments + " 2>NUL\"");
    FILE *pipe = ::_wpopen(command.c_str(), L"rb");
    if (!pipe)
        return { -1, {} };
    std::string out;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    return { ::_pclose(pipe), out };
}

class OrvexctlConsole : public testing::Test
{
protected:
    void SetUp() override
    {
        const char *drives = std::getenv("ORVEX_WINE_DRIVES");
        if (!drives || std::string(drives).find("F:") == std::string::npos)
            GTEST_SKIP() << "ORVEX_WINE_DRIVES names no F: drive holding a settings file";
    }
};

TEST_F(OrvexctlConsole, TakesAnAccentedValueAndPrintsFrenchTextOnTheFoundDrive)
{
    const Ran set =
            orvexctl("--device F:\\ set \"power_off=désactivé\" \"equalizer.mode=Extrême basse\"");
    EXPECT_EQ(set.status, 0) << set.out;
    const Ran get = orvexctl("get power_off equalizer.mode");
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "désactivé\r\nExtrême basse\r\n");

    auto fs = makeSystemFileSystem();
    auto name = fs->findName("F:\\", "settings.dat");
    ASSERT_TRUE(name.ok());
    auto attributes = fs->attributes("F:\\" + name.value());
    ASSERT_TRUE(attributes.ok());
    EXPECT_EQ(attributes.value(), (FileAttributes { true, true, true }));
}

TEST_F(OrvexctlConsole, ABadKeyEndsWithTheUsageErrorsStatus)
{
    EXPECT_EQ(orvexctl("get contraste").status, 2);
}

// A second writer, a real orvexctl.exe, meets the player's file held by a
// write of ours: it waits, then is refused, and nothing of it is written.
TEST_F(OrvexctlConsole, AWriteWhileAnotherHoldsTheFileIsRefused)
{
    auto fs = makeSystemFileSystem();
    auto name = fs->findName("F:\\", "settings.dat");
    ASSERT_TRUE(name.ok());
    const std::string path = "F:\\" + name.value();
    const auto before = fs->readFile(path, 1024);
    ASSERT_TRUE(before.ok() && before.value().size() > 615);
    const int other = (before.value()[615] / 10 + 1) % 11;
    auto held = fs->lockForRewrite(path, std::chrono::milliseconds { 0 });
    ASSERT_TRUE(held.ok()) << held.error().detail;
    const Ran set = orvexctl("--device F:\\ set contrast=" + std::to_string(other));
    EXPECT_EQ(set.status, 1) << set.out;
    EXPECT_EQ(fs->readFile(path, 1024).value(), before.value());
    held.value().reset();
    EXPECT_EQ(orvexctl("--device F:\\ set contrast=" + std::to_string(other)).status, 0);
}

} // namespace
} // namespace orvex
