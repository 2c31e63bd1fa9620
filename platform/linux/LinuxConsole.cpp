// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Console.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace orvex {

void useUtf8Console() { }

void holdClosedStandardStreams()
{
    // Taken in order, each closed one gets the lowest free number: its own.
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream)
        if (::fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
            const int held =
                    ::open("/dev/null", (stream == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
            if (held >= 0 && held != stream)
                ::close(held);
        }
}

std::vector<std::string> utf8Arguments(int argc, char **argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

} // namespace orvex
