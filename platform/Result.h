// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <utility>
#include <variant>

namespace orvex {

// Why an operating-system service failed. The window turns these into French
// sentences; below the window they are plain values, never exceptions.
enum class ErrorCode {
    NotFound, // the file or folder does not exist (or vanished)
    AccessDenied, // permission denied, or the file is marked read-only
    ReadOnlyMedium, // the drive or mount is write-protected
    NoMedium, // the drive holds no medium or is not ready
    TooLarge, // more bytes than the caller accepts
    ShortWrite, // fewer bytes reached the file than were given
    Mismatch, // what was read back differs from what was written
    Exists, // the name is taken: nothing was replaced
    Busy, // another program holds the file (a writer of ours, or a sharing refusal)
    Io, // any other input/output failure
};

// What the system said, where the code alone would not tell the user what
// to do: said in French by the program, the code still deciding what it does.
enum class SystemCause {
    Unnamed,
    DiskFull, // no room left on the drive (or the user's quota)
    NameTooLong,
    NotADirectory, // a part of the path is a file
    IsADirectory, // a folder where a file was meant
    TooManyOpenFiles, // the program's or the system's limit
    TooManySymbolicLinks, // the path's links loop or nest too deep
};

struct Error
{
    ErrorCode code = ErrorCode::Io;
    std::string detail; // the operating system's own words, for the curious
    // The failed operation left the file neither as it was nor as asked.
    bool leftDamaged = false;
    SystemCause cause = SystemCause::Unnamed;
};

// A success carrying a value, or an Error.
template<class T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_state(std::move(value)) { }
    Result(Error error) : m_state(std::move(error)) { }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<T>(m_state); }
    T &value() & { return std::get<T>(m_state); }
    T &&value() && { return std::get<T>(std::move(m_state)); }
    const Error &error() const { return std::get<Error>(m_state); }

private:
    std::variant<T, Error> m_state;
};

// A success without a value, or an Error.
class [[nodiscard]] Status
{
public:
    Status() = default;
    Status(Error error) : m_failed(true), m_error(std::move(error)) { }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const Error &error() const { return m_error; }

private:
    bool m_failed = false;
    Error m_error;
};

} // namespace orvex
