// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shows, and with a second argument sets, a file's hidden, system and
// read-only attributes through the Win32 API, as Windows programs see them:
//   orvex-file-attributes PATH          prints e.g. "hsr", "h--" or "---"
//   orvex-file-attributes PATH hsr      sets exactly those (any of h, s, r; "-": none)
// Under Wine, attrib.exe cannot set the system attribute; this can.
#include <cstdio>
#include <string>

#include <windows.h>

namespace {

struct Letter
{
    char letter;
    DWORD attribute;
};
constexpr Letter kLetters[] = {
    { 'h', FILE_ATTRIBUTE_HIDDEN },
    { 's', FILE_ATTRIBUTE_SYSTEM },
    { 'r', FILE_ATTRIBUTE_READONLY },
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: orvex-file-attributes PATH [hsr]\n");
        return 2;
    }
    const char *path = argv[1];
    if (argc == 3) {
        DWORD wanted = 0;
        for (const char c : std::string(argv[2])) {
            bool known = c == '-';
            for (const Letter &letter : kLetters)
                if (c == letter.letter) {
                    wanted |= letter.attribute;
                    known = true;
                }
            if (!known) {
                std::fprintf(stderr, "orvex-file-attributes: unknown attribute '%c'\n", c);
                return 2;
            }
        }
        if (!SetFileAttributesA(path, wanted ? wanted : FILE_ATTRIBUTE_NORMAL)) {
            std::fprintf(stderr,
                         "orvex-file-attributes: cannot set the attributes of %s (error %lu)\n",
                         path, GetLastError());
            return 1;
        }
    }
    const DWORD bits = GetFileAttributesA(path);
    if (bits == INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr,
                     "orvex-file-attributes: cannot read the attributes of %s (error %lu)\n", path,
                     GetLastError());
        return 1;
    }
    for (const Letter &letter : kLetters)
        std::putchar(bits & letter.attribute ? letter.letter : '-');
    std::putchar('\n');
    return 0;
}
