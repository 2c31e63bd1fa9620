// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Waiting.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cwctype>
#include <memory>

#include "platform/windows/WideText.h"
#include "platform/windows/WindowsWaiting.h"

namespace orvex {

namespace {

// Signals hand out their handles as plain integers; this turns one back for the system calls.
HANDLE asHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// The length is passed separately because names in change records have no terminator.
bool sameNameIgnoringCase(const wchar_t *name, std::size_t length, const std::wstring &wanted)
{
    if (length != wanted.size())
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::towlower(name[i]) != std::towlower(wanted[i]))
            return false;
    return true;
}

// One read of the folder's changes always pending, completing on an event.
// The buffer stays with the read until it has completed: a drive that never
// answers keeps it for good instead of having the system write into freed
// memory.
class DirectorySignal : public ChangeSignal
{
public:
    // Takes over both handles and closes them in the destructor. No read is started yet; arm()
    // does that.
    DirectorySignal(HANDLE folder, HANDLE event, std::wstring fileName)
        : m_folder(folder), m_fileName(std::move(fileName)), m_pending(std::make_unique<Pending>())
    {
        m_pending->overlapped.hEvent = event;
    }

    ~DirectorySignal() override
    {
        // Cancelling only asks. The read still completes, and raises the event, at a moment of the
        // system's choosing, so the buffer can't be freed before that. After two seconds without
        // it, buffer and event are both left behind, as the read may still use them.
        if (m_reading) {
            CancelIoEx(m_folder, &m_pending->overlapped);
            if (WaitForSingleObject(m_pending->overlapped.hEvent, 2000) != WAIT_OBJECT_0) {
                (void)m_pending.release(); // the system may still write into it
                CloseHandle(m_folder);
                return;
            }
        }
        CloseHandle(m_pending->overlapped.hEvent);
        CloseHandle(m_folder);
    }

    // Starts the next read and records whether one is under way. The event is lowered first, so
    // that it stands for this read and not the one before. Subfolders are not watched; the name
    // filter covers files created, deleted and renamed, so replacing the file by a rename is
    // noticed too.
    bool arm()
    {
        constexpr DWORD kFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE
                | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_ATTRIBUTES;
        ResetEvent(m_pending->overlapped.hEvent);
        m_reading = ReadDirectoryChangesW(m_folder, m_pending->buffer, sizeof m_pending->buffer,
                                          FALSE, kFilter, nullptr, &m_pending->overlapped, nullptr)
                != FALSE;
        return m_reading;
    }

    std::intptr_t handle() const override
    {
        return reinterpret_cast<std::intptr_t>(m_pending->overlapped.hEvent);
    }

    bool folderGone() const override { return !m_reading; }

    // Collects a finished read without waiting and starts the next. True means the file may have
    // changed: it was named in a record, the records overflowed, or the watch has just ended.
    // Changes to other files in the folder give false.
    bool takeChanges() override
    {
        if (!m_reading)
            return false;
        DWORD bytes = 0;
        if (!GetOverlappedResult(m_folder, &m_pending->overlapped, &bytes, FALSE)) {
            if (GetLastError() == ERROR_IO_INCOMPLETE)
                return false;
            // The drive went: one last change, then silence (the event stays
            // lowered, so no wait wakes for it again).
            m_reading = false;
            ResetEvent(m_pending->overlapped.hEvent);
            return true;
        }
        // No bytes: more changes than the buffer held.
        bool changed = bytes == 0;
        // Records vary in length, and each gives the distance to the next, 0 in the last. With
        // distances 32 and 0 the loop looks at offsets 0 and 32, then stops. FileNameLength is in
        // bytes: 22 means 11 characters, as in "config.json".
        for (DWORD at = 0; bytes != 0 && at < bytes;) {
            const auto *entry =
                    reinterpret_cast<const FILE_NOTIFY_INFORMATION *>(m_pending->buffer + at);
            if (sameNameIgnoringCase(entry->FileName, entry->FileNameLength / sizeof(wchar_t),
                                     m_fileName))
                changed = true;
            if (entry->NextEntryOffset == 0)
                break;
            at += entry->NextEntryOffset;
        }
        // Only after the walk, because the new read writes into the same buffer. If it can't
        // start, one last change is reported and folderGone() turns true.
        if (!arm())
            changed = true;
        return changed;
    }

private:
    struct Pending
    {
        OVERLAPPED overlapped {};
        // ReadDirectoryChangesW requires a buffer aligned to a DWORD.
        alignas(DWORD) unsigned char buffer[16 * 1024];
    };

    HANDLE m_folder;
    std::wstring m_fileName;
    std::unique_ptr<Pending> m_pending;
    // True from a successful arm() until a read fails or can't be started again, so it also covers
    // a finished read not yet collected.
    bool m_reading = false;
};

// Lets one thread wake another that sits in waitForAny(). Several wake() calls before a
// takeChanges() count as one.
class EventWakeSignal : public WakeSignal
{
public:
    explicit EventWakeSignal(HANDLE event) : m_event(event) { }
    ~EventWakeSignal() override { CloseHandle(m_event); }
    std::intptr_t handle() const override { return reinterpret_cast<std::intptr_t>(m_event); }
    bool takeChanges() override
    {
        // A wait of 0 only looks. It doesn't lower this manual-reset event, so that is done by
        // hand.
        const bool raised = WaitForSingleObject(m_event, 0) == WAIT_OBJECT_0;
        ResetEvent(m_event);
        return raised;
    }
    void wake() override { SetEvent(m_event); }

private:
    HANDLE m_event;
};

// Set by the console's control handler, on a thread of the system's own.
HANDLE g_endEvent = nullptr;
// The request not yet taken, 0 for none. Atomic because the console's thread and the one waiting
// on the end event write it while the program's loop reads it.
std::atomic<int> g_endSignal { 0 };

// Turns console events into signal numbers for the loop to take. Unknown events return FALSE,
// which passes them on to the next handler.
BOOL WINAPI consoleControl(DWORD type)
{
    int number = 0;
    switch (type) {
    case CTRL_C_EVENT:
        number = SIGINT;
        break;
    case CTRL_BREAK_EVENT:
        number = SIGBREAK;
        break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        number = SIGTERM;
        break;
    default:
        return FALSE;
    }
    int none = 0;
    // Stored only if nothing is waiting: a close after an untaken Ctrl+C leaves SIGINT in place.
    // The number goes in before the event is raised, so the woken loop finds it.
    g_endSignal.compare_exchange_strong(none, number);
    SetEvent(g_endEvent);
    if (type == CTRL_CLOSE_EVENT) {
        // The system ends the process once this returns: the program's
        // loop gets a few seconds to finish the write in hand and go.
        Sleep(4000);
    }
    return TRUE;
}

} // namespace

std::intptr_t watchConsoleEndRequests()
{
    // Made before the handler is installed, since the handler raises it without checking. It stays
    // raised until takeConsoleEndRequest() lowers it. On failure the -1 returned is a value
    // waitForAny() skips.
    g_endEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!g_endEvent || !SetConsoleCtrlHandler(consoleControl, TRUE))
        return -1;
    return reinterpret_cast<std::intptr_t>(g_endEvent);
}

int takeConsoleEndRequest()
{
    // Reads and clears in one step, so a request is handed out once.
    const int number = g_endSignal.exchange(0);
    if (number != 0 && g_endEvent)
        ResetEvent(g_endEvent);
    return number;
}

namespace windows {

// The same path for requests that don't come from the console. Before watchConsoleEndRequests()
// has made the event, the number is kept but no wait wakes for it.
void raiseConsoleEndRequest(int number)
{
    int none = 0;
    g_endSignal.compare_exchange_strong(none, number);
    if (g_endEvent)
        SetEvent(g_endEvent);
}

std::unique_ptr<ChangeSignal> watchFileInFolder(const std::string &folder,
                                                const std::string &fileName)
{
    // A folder can only be opened with the backup flag, and the overlapped flag lets the read run
    // in the background. Full sharing keeps other programs free to write, rename and delete.
    const HANDLE directory =
            CreateFileW(toWide(folder).c_str(), FILE_LIST_DIRECTORY,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (directory == INVALID_HANDLE_VALUE)
        return nullptr;
    // Manual-reset, so that a wait elsewhere doesn't use up the signal the destructor looks for.
    const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!event) {
        CloseHandle(directory);
        return nullptr;
    }
    auto signal = std::make_unique<DirectorySignal>(directory, event, toWide(fileName));
    // The signal owns both handles by now, so returning here closes them.
    if (!signal->arm())
        return nullptr;
    return signal;
}

} // namespace windows

// Returns the positions in handles that are ready, or none on timeout or failure. Entries of -1
// are skipped, so indexes maps back: for {-1, A, B} the wait gets {A, B} with indexes {1, 2}, and
// B being raised gives {2}.
std::vector<std::size_t> waitForAny(std::span<const Waitable> handles,
                                    std::chrono::milliseconds timeout)
{
    std::vector<HANDLE> waited;
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < handles.size() && waited.size() < MAXIMUM_WAIT_OBJECTS; ++i) {
        if (handles[i].handle == -1)
            continue;
        waited.push_back(asHandle(handles[i].handle));
        indexes.push_back(i);
    }
    // A negative timeout becomes 0, and the upper limit stays below INFINITE, so a huge one can't
    // turn into an endless wait.
    const auto wait = static_cast<DWORD>(
            std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, 0x7FFFFFFF));
    std::vector<std::size_t> ready;
    // The system refuses a wait on no handles; sleeping keeps the caller's pace instead of letting
    // its loop spin.
    if (waited.empty()) {
        Sleep(wait);
        return ready;
    }
    const DWORD first =
            WaitForMultipleObjects(static_cast<DWORD>(waited.size()), waited.data(), FALSE, wait);
    // Timeout and failure codes both lie above the range of handle positions.
    if (first >= WAIT_OBJECT_0 + waited.size())
        return ready;
    // The wait took the first one's signal (an auto-reset event is lowered
    // by it); the others are looked at without waiting.
    const std::size_t firstReady = first - WAIT_OBJECT_0;
    ready.push_back(indexes[firstReady]);
    // The wait reports the lowest raised position, so only the later ones need a look.
    for (std::size_t i = firstReady + 1; i < waited.size(); ++i)
        if (WaitForSingleObject(waited[i], 0) == WAIT_OBJECT_0)
            ready.push_back(indexes[i]);
    return ready;
}

std::unique_ptr<WakeSignal> makeWakeSignal()
{
    // Manual-reset, so the signal is still there for takeChanges() after waitForAny() has seen it.
    const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!event)
        return nullptr;
    return std::make_unique<EventWakeSignal>(event);
}

} // namespace orvex
