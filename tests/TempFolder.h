// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace orvex::testfiles {

// Paths as UTF-8 text, the form the file system services take, on every system.
inline std::string utf8(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::filesystem::path fromUtf8(const std::string &text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A fresh folder under the user's temporary folder, removed with everything
// in it afterwards (read-only files included, which Windows refuses to delete).
class TempFolder
{
public:
    // In the system's temporary folder, or in `base` when one is given.
    explicit TempFolder(FileSystem &fs, const std::string &leaf = "orvex-test",
                        const std::filesystem::path &base = {})
        : m_fs(fs)
    {
        std::random_device random;
        m_path = (base.empty() ? std::filesystem::temp_directory_path() : base)
                / fromUtf8(leaf + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(m_path, ignored))
            (void)m_fs.setAttributes(utf8(entry.path()),
                                     FileAttributes {}); // at worst the file stays behind
        std::filesystem::remove_all(m_path, ignored);
    }

    std::string path() const { return utf8(m_path); }
    std::string file(const std::string &name) const { return utf8(m_path / fromUtf8(name)); }

    void write(const std::string &name, const std::vector<std::uint8_t> &bytes) const
    {
        std::ofstream out(m_path / fromUtf8(name), std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << name;
    }

    std::vector<std::uint8_t> read(const std::string &name) const
    {
        std::ifstream in(m_path / fromUtf8(name), std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto &entry : std::filesystem::directory_iterator(m_path))
            result.push_back(utf8(entry.path().filename()));
        return result;
    }

private:
    FileSystem &m_fs;
    std::filesystem::path m_path;
};

} // namespace orvex::testfiles
