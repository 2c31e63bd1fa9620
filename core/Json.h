// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace orvex::json {

// `text` as a JSON string, quotes included: '"' and '\' escaped, and every
// control character as \u00XX, so a byte read from a file never breaks the
// document. UTF-8 passes through.
std::string quoted(std::string_view text);

} // namespace orvex::json
