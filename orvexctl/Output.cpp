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

Failure usage(std::string message)
{
    return { kUsage, std::move(message) + t::kSeeHelp };
}

Failure failure(std::string message)
{
    return { kFailure, std::move(message) };
}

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
        if (byte == 0)
            out += "\\0";
        else if (byte < 0x20 || byte == 0x7f)
            out.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xF]);
        else
            out += c;
    }
    return out;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string> values)
{
    std::string out(pattern);
    int number = 1;
    for (const std::string &value : values) {
        const std::string mark = std::string("%").append(std::to_string(number++));
        if (const std::size_t at = out.find(mark); at != std::string::npos)
            out.replace(at, mark.size(), value);
    }
    return out;
}

std::size_t displayWidth(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string padded(std::string_view text, std::size_t width)
{
    std::string out(text);
    const std::size_t used = displayWidth(text);
    if (used < width)
        out.append(width - used, ' ');
    return out;
}

std::string unknownKey(std::string_view key)
{
    std::string message = fill(t::kUnknownKey, { std::string(key) });
    const auto near = profile::nearestKeys(key);
    for (std::size_t i = 0; i < near.size(); ++i)
        message.append(i == 0 ? t::kNearKeys : ", ").append(near[i]);
    return message + t::kSeeShow;
}

void printChanges(std::ostream &out, const SettingsImage &before, const SettingsImage &after)
{
    for (const bindings::Binding &binding : bindings::kBindings) {
        const std::string old = values::display(values::show(binding, before));
        const std::string now = values::display(values::show(binding, after));
        if (old != now)
            out << fill(text::changes::kChange, { std::string(binding.caption), old, now }) << '\n';
    }
}

namespace {

// One line on standard error: newlines in a window's message become spaces.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The window's words for a refused or failed write, and the terminal's:
// longest first, so that a whole ending is replaced before its parts.
std::string inTerminalWords(std::string message)
{
    const std::pair<std::string, std::string> kWords[] = {
        { std::string(text::kDeviceFileUnchanged) + text::kWriteDeviceKept, t::kWriteUnchanged },
        { std::string(text::kDeviceFileDamaged) + text::kWriteDeviceKept, t::kWriteDamaged },
        { text::kWriteDeviceKept, t::kWriteRetry },
        { text::kDeviceFileReplaced, t::kFileReplaced },
        { text::kDeviceFileChanged, t::kFileChanged },
    };
    for (const auto &[window, terminal] : kWords)
        for (std::size_t at; (at = message.find(window)) != std::string::npos;)
            message.replace(at, window.size(), terminal);
    return message;
}

} // namespace

void TerminalView::showMessage(const std::string &text)
{
    m_messages.push_back(inTerminalWords(text));
}

void TerminalView::showFailure(const std::string &text, const Error &cause)
{
    m_messages.push_back(inTerminalWords(text)
                         + (cause.detail.empty() ? "" : " (" + cause.detail + ")"));
}

void TerminalView::deviceFileChanged()
{
    m_messages.push_back(text::control::kDeviceFileChanged);
}

void TerminalView::deviceFileChangedDuringWrite()
{
    m_messages.push_back(text::control::kDeviceFileChangedDuringWrite);
}

std::string TerminalView::messages() const
{
    std::string all;
    for (const std::string &message : m_messages)
        all.append(all.empty() ? "" : " ").append(oneLine(message));
    return all;
}

} // namespace orvex::control
