// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bindings.h"
#include "core/SettingsImage.h"

namespace orvex::values {

// A bound setting's value as text, for the terminal and for profiles, read
// and written with the control's own codec: an option by its stable name,
// never by its caption.

// What the control shows for the image's bytes, or, when it cannot show the
// stored value (an option code past the last, a gain or contrast outside the
// slider, an FM word outside the band), nothing but the stored number.
struct Shown
{
    std::optional<std::string> text; // an option's stable name, a number, MHz
    std::int64_t stored = 0; // the code, byte or kHz the control reads

    friend bool operator==(const Shown &, const Shown &) = default;
};

Shown show(const bindings::Binding &binding, const SettingsImage &image);

// The text, or "? (octet N)".
std::string display(const Shown &shown);

// What the window shows: an option's caption (the stable name where the
// option has no caption of its own), otherwise as display() says it.
std::string caption(const bindings::Binding &binding, const Shown &shown);

// JSON: numbers for sliders and MHz, the option's stable name, null for
// what cannot be shown.
std::string json(const bindings::Binding &binding, const Shown &shown);

// A value as typed: an option's stable name (letter case, accents and blanks
// around it ignored), a whole number for a slider, MHz with "." or "," and at
// most one decimal for an FM box. Returns the value in the control's own
// unit (code, position, kHz), or nothing when the control cannot take it.
std::optional<int> parse(const bindings::Binding &binding, std::string_view text);

// Stores a value the control can take, changing only that setting's bytes.
void store(const bindings::Binding &binding, int value, SettingsImage &image);

// What the control takes, in French, for a refusal.
std::string allowed(const bindings::Binding &binding);

// The file's bytes the setting's codec writes.
std::vector<std::size_t> bytesOf(const bindings::Binding &binding);

// An option code's stable name, as profiles, orvexctl, JSON and the history
// spell it (a letter for the current FM preset).
std::string optionName(const bindings::Binding &binding, int code);

// The bound settings of a group named as --only names it, or none.
std::optional<bindings::Group> groupNamed(std::string_view name);

// UTF-8 text with letter case, the common French accents and the blanks
// around it folded away, for comparing what a user typed.
std::string folded(std::string_view text);

} // namespace orvex::values
