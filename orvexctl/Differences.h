// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/Bindings.h"
#include "orvexctl/Sources.h"

namespace orvex::control {

using EachDifference = std::function<void(const bindings::Binding &, const std::string &before,
                                          const std::string &after)>;

// Settings shown differently by two sources; only those both name.
std::size_t countDifferences(const Source &a, const Source &b, const EachDifference &each = {});

// Bytes that differ where no setting reads.
std::size_t otherBytesDiffering(const SettingsImage &a, const SettingsImage &b);
// Bytes that differ where a setting reads.
std::size_t settingBytesDiffering(const SettingsImage &a, const SettingsImage &b);

// Whether the two hold the same 621 bytes.
bool sameFile(const SettingsImage &a, const SettingsImage &b);

} // namespace orvex::control
