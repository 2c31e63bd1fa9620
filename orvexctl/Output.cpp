// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/Output.h"

#include <algorithm>
#include <ostream>

#include "core/Bindings.h"
#include "core/ChangeTexts.h"
#include "core/Messages.h"
#include "core/Profile.h"
#include "core/SettingValues.h"
#include "orvexctl/Control.h"
#include "orvexctl/Texts.h"

namespace orvex::control {

namespace t = text::control;

// Turns results into what the terminal prints: failures with their exit status, texts made visible
// or padded, lists of changed settings, and the messages of a transfer. TerminalView gathers
// messages as the transfer reports them, rewording the window's texts on arrival, and messages()
// later splits them into sentences and joins those into one line. The system's details are kept
// apart, so that they come after the program's own words.
Failure usage(std::string message)
{
    return { kUsage, fill(t::kSeeHelp, { message }) };
}

Failure failure(std::string message)
{
    return { kFailure, std::move(message) };
}

// Same status as usage(), but the message goes out as given, without the pointer to the help.
Failure badArgument(std::string message)
{
    return { kUsage, std::move(message) };
}

std::string visible(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // NUL has a short form of its own; an escape byte, 0x1B, becomes \x1b from its high digit
        // 1 and low digit b. Bytes from 0x80 up pass unchanged, which keeps UTF-8 letters whole.
        if (byte == 0)
            out += "\\0";
        else if (byte < 0x20 || byte == 0x7f)
            out.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xF]);
        else
            out += c;
    }
    return out;
}

std::size_t displayWidth(std::string_view text)
{
    // Counts the bytes that begin a code point, as UTF-8 continuation bytes have the form
    // 10xxxxxx. "é" is C3 A9: only C3 counts, so its width is 1.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string padded(std::string_view text, std::size_t width)
{
    std::string out(text);
    const std::size_t used = displayWidth(text);
    // The test keeps the unsigned subtraction from wrapping round; a text wider than the column
    // comes back uncut.
    if (used < width)
        out.append(width - used, ' ');
    return out;
}

std::string unknownKey(std::string_view key)
{
    std::string message = fill(t::kUnknownKey, { key });
    if (const auto near = profile::nearestKeys(key); !near.empty())
        message = fill(t::kNearKeys, { message, text::joined(near) });
    return fill(t::kSeeShow, { message });
}

void printChanges(std::ostream &out, const SettingsImage &before, const SettingsImage &after,
                  std::string_view line)
{
    for (const bindings::Binding &binding : bindings::kBindings) {
        const std::string old = values::display(values::show(binding, before));
        const std::string now = values::display(values::show(binding, after));
        // Compared as displayed, not as stored: two byte values that read the same to the user
        // give no line.
        if (old != now)
            out << fill(line, { fill(text::changes::kChange, { binding.caption, old, now }) })
                << '\n';
    }
}

namespace {

// The window's words for a refused or failed write, and the terminal's:
// longest first, so that a whole ending is replaced before its parts. The
// window's "you may try again" says nothing here: whether running the
// command again helps depends on the failure.
std::string inTerminalWords(std::string message)
{
    const std::pair<std::string, std::string> kWords[] = {
        { std::string(text::kDeviceFileUnchanged) + text::kWriteDeviceKept, t::kWriteUnchanged },
        { std::string(text::kDeviceFileDamaged) + text::kWriteDeviceKept, t::kWriteDamaged },
        { text::kWriteDeviceKept, "" },
        { text::kDeviceFileReplaced, t::kFileReplaced },
        { text::kDeviceFileChanged, t::kFileChanged },
        // Another program's write ends soon.
        { text::kDeviceFileBusy, std::string(text::kDeviceFileBusy) + "\n" + t::kRetry },
    };
    // The search resumes after the text just put in. The busy message's replacement contains that
    // message itself, so searching from the same place again would never end.
    for (const auto &[window, terminal] : kWords)
        for (std::size_t at = 0; (at = message.find(window, at)) != std::string::npos;
             at += terminal.size())
            message.replace(at, window.size(), terminal);
    return message;
}

// A named system cause decides alone, whatever the code says; the code is consulted only when the
// cause is unnamed.
bool retryMayHelp(const Error &cause)
{
    if (cause.cause != SystemCause::Unnamed)
        return cause.cause == SystemCause::TooManyOpenFiles;
    switch (cause.code) {
    case ErrorCode::Busy:
    case ErrorCode::NoMedium:
    case ErrorCode::Mismatch:
    case ErrorCode::Io:
        return true;
    case ErrorCode::NotFound:
    case ErrorCode::AccessDenied:
    case ErrorCode::ReadOnlyMedium:
    case ErrorCode::TooLarge:
    case ErrorCode::ShortWrite:
    case ErrorCode::Exists:
        break;
    }
    return false;
}

// A message's lines as its sentences, blanks and a final full stop away.
void addSentences(std::vector<std::string> &sentences, std::string_view message)
{
    while (!message.empty()) {
        const std::size_t end = message.find('\n');
        std::string_view line = message.substr(0, end);
        // The last line has no newline: npos + 1 would wrap to 0 and give the same text again for
        // ever, so the rest is emptied instead.
        message = end == std::string_view::npos ? std::string_view() : message.substr(end + 1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '.'))
            line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        if (!line.empty())
            sentences.emplace_back(line);
    }
}

} // namespace

void TerminalView::showMessage(const std::string &text)
{
    m_messages.push_back(inTerminalWords(text));
}

void TerminalView::showFailure(const std::string &text, const Error &cause)
{
    std::string message = inTerminalWords(text);
    // On a line of its own, so that addSentences takes the advice as a separate sentence.
    if (retryMayHelp(cause))
        message.append("\n").append(t::kRetry);
    if (m_verbose && !cause.detail.empty())
        m_details.push_back(cause.detail);
    m_messages.push_back(message);
}

// Pushed as it stands, since the text already comes from the terminal's own set; the same holds
// for the change during a write.
void TerminalView::deviceFileChanged()
{
    m_messages.push_back(text::control::kDeviceFileChanged);
}

void TerminalView::deviceFileChangedDuringWrite()
{
    m_messages.push_back(text::control::kDeviceFileChangedDuringWrite);
}

// Reads without clearing, so the line covers everything gathered since the view was made. "A.\nB."
// loses its full stops, is joined by kSentenceJoint and gets a single full stop at the end; with
// no sentence at all, no full stop is added.
std::string TerminalView::messages() const
{
    std::vector<std::string> sentences;
    for (const std::string &message : m_messages)
        addSentences(sentences, message);
    std::string all;
    for (const std::string &sentence : sentences)
        all.append(all.empty() ? "" : t::kSentenceJoint).append(sentence);
    if (!all.empty())
        all += ".";
    return m_details.empty() ? all : fill(t::kSystemSaid, { all, text::joined(m_details) });
}

} // namespace orvex::control
