// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orvex {

// The in-memory copy of settings.dat. Cells 0 to 620 are the file; the cells
// after them only ever receive the tail of an over-long file during a load and
// are never written out. All cells are zero when the program starts.
class SettingsImage
{
public:
    static constexpr std::size_t kCells = 801;

    std::uint8_t at(std::size_t cell) const { return m_cells.at(cell); }
    void set(std::size_t cell, std::uint8_t value) { m_cells.at(cell) = value; }

    const std::array<std::uint8_t, kCells> &cells() const { return m_cells; }

    friend bool operator==(const SettingsImage &, const SettingsImage &) = default;

private:
    std::array<std::uint8_t, kCells> m_cells {};
};

} // namespace orvex
