// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Waiting.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "platform/linux/LinuxFileSystem.h"

namespace orvex {

namespace {

// Turns file changes and wake-ups from within the program into descriptors that one poll call can
// wait on. watchFile and makeWakeSignal each return a signal that owns its descriptors, and its
// handle() can be passed to waitForAny. Once a handle is reported ready, takeChanges has to drain
// it, since poll reports unread data again at once. The drain loops end only because these
// descriptors are non-blocking.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same number twice, and the second close could hit a descriptor opened
    // since.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// inotify on the folder: the events that name the file, and those of the
// folder itself (unmounted, removed, the queue overflowed).
class InotifySignal : public ChangeSignal
{
public:
    InotifySignal(int fd, std::string fileName) : m_fd(fd), m_fileName(std::move(fileName)) { }

    std::intptr_t handle() const override { return m_fd.get(); }

    bool takeChanges() override
    {
        bool changed = false;
        // Events are read in place, hence the alignment. The size leaves room for an event with
        // the longest file name, without which read would fail.
        alignas(inotify_event) std::array<char, 4096> buffer;
        while (true) {
            const ssize_t n = ::read(m_fd.get(), buffer.data(), buffer.size());
            if (n <= 0)
                break; // EAGAIN: drained
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer.data() + at);
                // len counts the name with its padding of null bytes: a 5-letter name padded to 16
                // bytes moves on by 16 + 16 = 32.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                // An event with len 0 carries no name, so this test must come before the
                // comparison that reads one.
                const bool aboutFolder = event->len == 0 || (event->mask & IN_Q_OVERFLOW);
                if (event->mask & IN_IGNORED)
                    m_gone = true; // the watch was removed with its folder or mount
                if (aboutFolder || ::strcasecmp(event->name, m_fileName.c_str()) == 0)
                    changed = true;
            }
        }
        return changed;
    }

    bool folderGone() const override { return m_gone; }

private:
    Descriptor m_fd;
    std::string m_fileName;
    bool m_gone = false;
};

class PipeWakeSignal : public WakeSignal
{
public:
    PipeWakeSignal(int readEnd, int writeEnd) : m_read(readEnd), m_write(writeEnd) { }

    std::intptr_t handle() const override { return m_read.get(); }

    bool takeChanges() override
    {
        bool woken = false;
        char drain[64];
        // Wake-ups merge: after 100 of them the reads take 64 and 36 bytes, and the caller gets a
        // single true.
        while (::read(m_read.get(), drain, sizeof drain) > 0)
            woken = true;
        return woken;
    }

    void wake() override
    {
        const char one = 1;
        // A full pipe is already awake.
        [[maybe_unused]] const ssize_t ignored = ::write(m_write.get(), &one, 1);
    }

private:
    Descriptor m_read;
    Descriptor m_write;
};

} // namespace

std::unique_ptr<ChangeSignal> LinuxFileSystem::watchFile(const std::string &folder,
                                                         const std::string &fileName)
{
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // The signal owns fd from here on, so a failed watch below closes it on return.
    auto signal = std::make_unique<InotifySignal>(fd, fileName);
    constexpr std::uint32_t kMask = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE
            | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    if (::inotify_add_watch(fd, folder.c_str(), kMask) < 0)
        return nullptr;
    return signal;
}

std::vector<std::size_t> waitForAny(std::span<const Waitable> handles,
                                    std::chrono::milliseconds timeout)
{
    std::vector<pollfd> polled;
    // Maps places in polled back to the caller's: handles 5, -1, 7 give indexes 0, 2, so 7 being
    // ready is reported as 2.
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        if (handles[i].handle < 0)
            continue;
        const short events = handles[i].urgent ? POLLPRI : POLLIN;
        polled.push_back(pollfd { static_cast<int>(handles[i].handle), events, 0 });
        indexes.push_back(i);
    }
    // poll takes a negative timeout as no limit, so -5 becomes 0; the upper bound keeps the cast
    // to int from overflowing.
    const auto wait = std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT_MAX);
    std::vector<std::size_t> ready;
    if (::poll(polled.data(), polled.size(), static_cast<int>(wait)) <= 0)
        return ready; // timed out, or a signal came (the caller looks at its requests)
    // Errors and hang-ups set revents unasked, so such a handle counts as ready too.
    for (std::size_t i = 0; i < polled.size(); ++i)
        if (polled[i].revents != 0)
            ready.push_back(indexes[i]);
    return ready;
}

std::intptr_t watchConsoleEndRequests()
{
    return watchEndRequests();
}

int takeConsoleEndRequest()
{
    return takeEndRequest();
}

std::unique_ptr<WakeSignal> makeWakeSignal()
{
    int ends[2];
    // Non-blocking at both ends: wake never waits on a full pipe, nor takeChanges on an empty one.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    return std::make_unique<PipeWakeSignal>(ends[0], ends[1]);
}

} // namespace orvex
