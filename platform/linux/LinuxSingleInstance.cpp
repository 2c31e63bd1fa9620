// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SingleInstance.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvex {

namespace {

// A name in the abstract socket space: nothing is left on a disk, and the
// system drops it with the last program that holds it, however that ends.
// The user's id is part of it, beside the hash of the home folder.
socklen_t abstractAddress(const std::string &name, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string text = "orvex-settings-" + name + "-" + std::to_string(::getuid());
    const std::size_t length = std::min(text.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, text.data(), length);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

int localSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

} // namespace

SingleInstance::SingleInstance(const std::string &name) : m_name(name)
{
    const int listening = localSocket();
    if (listening < 0)
        return; // held: the window opens
    sockaddr_un address {};
    const socklen_t length = abstractAddress(name, address);
    if (::bind(listening, reinterpret_cast<const sockaddr *>(&address), length) != 0) {
        m_held = errno != EADDRINUSE;
        ::close(listening);
        return;
    }
    if (::listen(listening, 8) != 0) {
        ::close(listening);
        return;
    }
    m_listening = listening;
}

SingleInstance::~SingleInstance()
{
    if (m_listening >= 0)
        ::close(m_listening);
}

bool SingleInstance::wakeHolder() const
{
    const int asking = localSocket();
    if (asking < 0)
        return false;
    sockaddr_un address {};
    const socklen_t length = abstractAddress(m_name, address);
    // A local connection is made or refused at once, even non-blocking.
    const bool woken = ::connect(asking, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    ::close(asking);
    return woken;
}

int SingleInstance::takeWakeUps()
{
    int taken = 0;
    while (m_listening >= 0) {
        const int asking = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (asking < 0)
            break;
        ::close(asking);
        ++taken;
    }
    return taken;
}

} // namespace orvex
