// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windows/WindowsError.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace orvex::windows {

namespace {

// The coarse class that callers branch on, for example NotFound in writeAtomically(). A code not
// listed, a full disk among them, becomes Io, and causeFor() then tells it apart.
ErrorCode codeFor(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY: // a folder that does not exist (or is a file)
        return ErrorCode::NotFound;
    case ERROR_ACCESS_DENIED:
        return ErrorCode::AccessDenied;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return ErrorCode::Exists;
    case ERROR_WRITE_PROTECT:
        return ErrorCode::ReadOnlyMedium;
    // Another program holds the file open without sharing it, or holds
    // the lock of our rewrites.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return ErrorCode::Busy;
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE:
        return ErrorCode::NoMedium;
    default:
        return ErrorCode::Io;
    }
}

// A second, independent sorting of the same code: ERROR_DIRECTORY is NotFound in codeFor() but
// NotADirectory here. A new code may need a case in both.
SystemCause causeFor(DWORD code)
{
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return SystemCause::DiskFull;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: // a name longer than the system takes
        return SystemCause::NameTooLong;
    case ERROR_DIRECTORY:
        return SystemCause::NotADirectory;
    case ERROR_TOO_MANY_OPEN_FILES:
        return SystemCause::TooManyOpenFiles;
    case ERROR_CANT_RESOLVE_FILENAME: // a loop of links
        return SystemCause::TooManySymbolicLinks;
    default:
        return SystemCause::Unnamed;
    }
}

std::string systemText(DWORD code)
{
    wchar_t *buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, hence
    // the cast of a pointer's address. No arguments are passed, so inserts such as %1 must be left
    // unexpanded.
    const DWORD length =
            FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                   | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::wstring text;
    if (length > 0 && buffer)
        text.assign(buffer, length);
    LocalFree(buffer);
    // System messages end in a line break, which would split the one-line detail.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    // A code without a system text still gets a detail: 70000 would give "Windows error 70000".
    if (text.empty())
        return "Windows error " + std::to_string(code);
    return toUtf8(text);
}

} // namespace

Error errorFromCode(unsigned long code, const std::string &path)
{
    Error error { codeFor(code), path + ": " + systemText(code) };
    error.cause = causeFor(code);
    return error;
}

Error lastError(const std::string &path)
{
    // Call this straight after the failure, before any cleanup: another Win32 call, such as
    // CloseHandle, may replace the thread's last error.
    return errorFromCode(GetLastError(), path);
}

} // namespace orvex::windows
