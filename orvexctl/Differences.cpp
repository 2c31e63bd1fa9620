// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/Differences.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/Layout.h"
#include "core/SettingValues.h"

namespace orvex::control {

namespace {

// The settings a source names, shown as text: every binding for an image,
// the named ones for a profile.
std::vector<std::optional<values::Shown>> shownOf(const Source &source)
{
    // One slot per binding, at the binding's index in kBindings; a slot left empty means the
    // source does not name that setting.
    std::vector<std::optional<values::Shown>> shown(bindings::kBindings.size());
    for (std::size_t i = 0; i < bindings::kBindings.size(); ++i)
        if (source.image)
            shown[i] = values::show(bindings::kBindings[i], *source.image);
    for (const profile::Setting &setting : source.settings) {
        // Writing the value into a fresh image and reading it back sends it through the same
        // show() as an image's settings, so both kinds of source compare alike, and no earlier
        // setting's bytes are in the way.
        SettingsImage scratch;
        values::store(*setting.binding, setting.value, scratch);
        // The subtraction gives an index only because setting.binding points into kBindings
        // itself; a pointer to a copied Binding would break it.
        shown[static_cast<std::size_t>(setting.binding - bindings::kBindings.data())] =
                values::show(*setting.binding, scratch);
    }
    return shown;
}

} // namespace

std::size_t countDifferences(const Source &a, const Source &b, const EachDifference &each)
{
    const auto left = shownOf(a);
    const auto right = shownOf(b);
    std::size_t count = 0;
    for (std::size_t i = 0; i < bindings::kBindings.size(); ++i) {
        // The empty slots are tested before either is dereferenced. It is the displayed text that
        // is compared, so raw values shown alike do not count.
        if (!left[i] || !right[i] || values::display(*left[i]) == values::display(*right[i]))
            continue;
        ++count;
        // The callback is optional, and calling an empty std::function would throw.
        if (each)
            each(bindings::kBindings[i], values::display(*left[i]), values::display(*right[i]));
    }
    return count;
}

namespace {

// The bytes some setting reads.
std::vector<bool> coveredBytes()
{
    std::vector<bool> covered(layout::kFileSize, false);
    for (const bindings::Binding &binding : bindings::kBindings)
        for (std::size_t byte : values::bytesOf(binding))
            covered[byte] = true;
    return covered;
}

std::size_t bytesDiffering(const SettingsImage &a, const SettingsImage &b, bool inSettings)
{
    const std::vector<bool> covered = coveredBytes();
    std::size_t count = 0;
    // A differing byte is counted for just one value of inSettings, so the two public counts never
    // overlap.
    for (std::size_t i = 0; i < layout::kFileSize; ++i)
        if (covered[i] == inSettings && a.at(i) != b.at(i))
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

bool sameFile(const SettingsImage &a, const SettingsImage &b)
{
    // Cells past kFileSize take no part.
    return std::equal(a.cells().begin(), a.cells().begin() + layout::kFileSize, b.cells().begin());
}

} // namespace orvex::control
