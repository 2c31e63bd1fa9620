// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/SettingsDiff.h"

#include <set>

#include "core/Layout.h"

namespace orvex::diff {

// Compares two sources of settings by binding row. Both forms of shownIn return a list as long as
// the binding table, filled from an image or from a profile's settings, and differences pairs two
// such lists by index. The byte counts work on the images themselves, split by whether a setting
// covers the byte. restorableSettings goes from an image back to settings in the form a profile
// gives.
ShownSettings shownIn(const SettingsImage &image)
{
    ShownSettings shown(bindings::kBindings.size());
    for (std::size_t i = 0; i < bindings::kBindings.size(); ++i)
        shown[i] = values::show(bindings::kBindings[i], image);
    return shown;
}

ShownSettings shownIn(const std::vector<profile::Setting> &settings)
{
    ShownSettings shown(bindings::kBindings.size());
    for (const profile::Setting &setting : settings) {
        // Storing into a blank image and showing it again gives a profile's value the same wording
        // as one read from a file. If a setting came twice, the last would stay.
        SettingsImage scratch;
        values::store(*setting.binding, setting.value, scratch);
        shown[bindings::rowOf(*setting.binding)] = values::show(*setting.binding, scratch);
    }
    return shown;
}

std::vector<Difference> differences(const ShownSettings &left, const ShownSettings &right)
{
    std::vector<Difference> found;
    for (std::size_t i = 0; i < bindings::kBindings.size() && i < left.size() && i < right.size();
         ++i) {
        // A row missing on either side is no difference.
        if (!left[i] || !right[i])
            continue;
        std::string a = values::display(*left[i]);
        std::string b = values::display(*right[i]);
        const bindings::Binding &binding = bindings::kBindings[i];
        if (a != b)
            found.push_back({ &binding, std::move(a), std::move(b),
                              values::caption(binding, *left[i]),
                              values::caption(binding, *right[i]) });
    }
    return found;
}

namespace {

// The bytes of the file that differ, among those some setting reads
// (`inSettings`) or among the others.
std::size_t bytesDiffering(const SettingsImage &a, const SettingsImage &b, bool inSettings)
{
    // A set, so a byte listed by several settings counts once.
    std::set<std::size_t> covered;
    for (const bindings::Binding &binding : bindings::kBindings)
        for (std::size_t byte : values::bytesOf(binding))
            covered.insert(byte);
    std::size_t count = 0;
    // Stops at the file's size, so the image's cells beyond it are not counted.
    for (std::size_t i = 0; i < layout::kFileSize; ++i)
        if ((covered.count(i) != 0) == inSettings && a.at(i) != b.at(i))
            ++count;
    return count;
}

} // namespace

std::size_t otherBytesDiffering(const SettingsImage &a, const SettingsImage &b)
{
    return bytesDiffering(a, b, false);
}

std::size_t settingBytesDiffering(const SettingsImage &a, const SettingsImage &b)
{
    return bytesDiffering(a, b, true);
}

std::vector<profile::Setting> restorableSettings(const SettingsImage &kept)
{
    std::vector<profile::Setting> settings;
    for (const bindings::Binding &binding : bindings::kBindings) {
        const values::Shown shown = values::show(binding, kept);
        if (!shown.text)
            continue;
        // Parsing the shown text yields the number that typing it would give.
        if (auto value = values::parse(binding, *shown.text))
            settings.push_back({ &binding, *value });
    }
    return settings;
}

} // namespace orvex::diff
