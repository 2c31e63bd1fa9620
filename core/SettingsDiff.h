// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/Bindings.h"
#include "core/Profile.h"
#include "core/SettingValues.h"
#include "core/SettingsImage.h"

namespace orvex::diff {

// What two sources show of the bound settings, compared as their controls
// show them. A source that is an image names every setting; a profile only
// the ones it lists.

// By binding row; none where the source does not name the setting.
using ShownSettings = std::vector<std::optional<values::Shown>>;

ShownSettings shownIn(const SettingsImage &image);
ShownSettings shownIn(const std::vector<profile::Setting> &settings);

struct Difference
{
    const bindings::Binding *binding;
    std::string left; // as values::display shows it
    std::string right;
    std::string leftCaption; // as the window shows it (values::caption)
    std::string rightCaption;
};

// The settings both name and show differently, in the bindings' order.
std::vector<Difference> differences(const ShownSettings &left, const ShownSettings &right);

// The bytes of the file no setting covers that differ.
std::size_t otherBytesDiffering(const SettingsImage &a, const SettingsImage &b);
// The bytes some setting reads that differ (two files may show the same
// settings and still differ there).
std::size_t settingBytesDiffering(const SettingsImage &a, const SettingsImage &b);

// The settings a kept image shows, each as its control would store it;
// what the window cannot show is left out, so it stays as the target has it.
std::vector<profile::Setting> restorableSettings(const SettingsImage &kept);

} // namespace orvex::diff
