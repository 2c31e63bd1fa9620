// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Bindings.h"
#include "core/SettingsImage.h"

namespace orvex::profile {

// A profile: the bound settings as UTF-8 text to keep, share and put on
// another player. The first line names the format; then one "key = value"
// line per setting, in the bindings' order, each after a comment with its
// French caption. A value the window cannot show is kept as a comment, so the
// profile never carries it to another player. Lines starting with "#" and
// blank lines are skipped when read.
inline constexpr std::string_view kFirstLine = "# orvex-settings profile 1";

std::string write(const SettingsImage &image);

struct Setting
{
    const bindings::Binding *binding;
    int value; // in the control's unit, within its range
};

struct LineError
{
    std::size_t line; // from 1
    std::string reason; // French
};

// The settings a profile names, in its order, or the first bad line.
std::variant<std::vector<Setting>, LineError> read(std::string_view text);

// Whether bytes start with the profile's first line.
bool isProfile(std::span<const std::uint8_t> bytes);

// The keys nearest a mistyped one, best first (at most three).
std::vector<std::string_view> nearestKeys(std::string_view key);

} // namespace orvex::profile
