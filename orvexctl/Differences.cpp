// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/Differences.h"

#include <algorithm>

#include "core/Layout.h"
#include "core/SettingsDiff.h"

namespace orvex::control {

namespace {

// The settings a source names: every binding for an image, the named ones
// for a profile.
diff::ShownSettings shownOf(const Source &source)
{
    return source.image ? diff::shownIn(*source.image) : diff::shownIn(source.settings);
}

} // namespace

std::size_t countDifferences(const Source &a, const Source &b, const EachDifference &each)
{
    const auto found = diff::differences(shownOf(a), shownOf(b));
    if (each)
        for (const diff::Difference &difference : found)
            each(*difference.binding, difference.left, difference.right);
    return found.size();
}

std::size_t otherBytesDiffering(const SettingsImage &a, const SettingsImage &b)
{
    return diff::otherBytesDiffering(a, b);
}

std::size_t settingBytesDiffering(const SettingsImage &a, const SettingsImage &b)
{
    return diff::settingBytesDiffering(a, b);
}

bool sameFile(const SettingsImage &a, const SettingsImage &b)
{
    return std::equal(a.cells().begin(), a.cells().begin() + layout::kFileSize, b.cells().begin());
}

} // namespace orvex::control
