// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fuzz input is a profile, as one arrives from someone else (dropped on
// the window, downloaded, imported by orvexctl). The reader either names the
// first bad line or returns settings that hold:
//  - every setting is a bound one, named once, with a value its control
//    can take;
//  - a bad line lies within the text, and its reason is short French text;
//  - the settings stored into an image and written out as a profile read
//    back as the same values.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <variant>

#include "core/Profile.h"
#include "core/SettingValues.h"
#include "fuzz/FuzzCheck.h"

using namespace orvex;

namespace {

// The window and orvexctl read at most this much of a profile.
constexpr std::size_t kProfileLimit = 1 << 20;
constexpr std::size_t kLongestReason = 1024;

std::size_t lineCount(std::string_view text)
{
    std::size_t lines = 1;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > kProfileLimit)
        return 0;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto read = profile::read(text);
    if (const auto *bad = std::get_if<profile::LineError>(&read)) {
        ORVEX_FUZZ_CHECK(bad->line >= 1 && bad->line <= lineCount(text));
        ORVEX_FUZZ_CHECK(!bad->reason.empty() && bad->reason.size() <= kLongestReason);
        return 0;
    }
    const auto &settings = std::get<std::vector<profile::Setting>>(read);
    std::set<const bindings::Binding *> named;
    SettingsImage image;
    for (const profile::Setting &setting : settings) {
        ORVEX_FUZZ_CHECK(setting.binding >= bindings::kBindings.data()
                         && setting.binding
                                 < bindings::kBindings.data() + bindings::kBindings.size());
        ORVEX_FUZZ_CHECK(named.insert(setting.binding).second);
        ORVEX_FUZZ_CHECK(setting.binding->range.holds(setting.value));
        values::store(*setting.binding, setting.value, image);
    }

    const std::string written = profile::write(image);
    const auto again = profile::read(written);
    ORVEX_FUZZ_CHECK(std::holds_alternative<std::vector<profile::Setting>>(again));
    std::vector<std::optional<int>> value(bindings::kBindings.size());
    for (const profile::Setting &setting : std::get<std::vector<profile::Setting>>(again))
        value[bindings::rowOf(*setting.binding)] = setting.value;
    for (const profile::Setting &setting : settings) {
        // What the control stores is what it shows again (an FM value keeps its
        // 50 kHz step, a level its table row).
        SettingsImage one;
        values::store(*setting.binding, setting.value, one);
        const values::Shown shown = values::show(*setting.binding, one);
        if (shown.text)
            ORVEX_FUZZ_CHECK(value[bindings::rowOf(*setting.binding)]
                             == values::parse(*setting.binding, *shown.text));
    }
    return 0;
}
