// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/posix/DriveWire.h"

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <vector>

namespace orvex {

namespace {

constexpr std::string_view kEnd = "end";

template<class Number>
std::optional<Number> numberIn(std::string_view text)
{
    Number number {};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// How each kind of value reads as text; nothing is sent for an empty optional.
template<class Value>
struct Codec;

template<>
struct Codec<std::string>
{
    static std::optional<std::string> encode(const std::string &value) { return value; }
    static bool decode(std::string_view text, std::string &value)
    {
        value = text;
        return true;
    }
};

template<std::unsigned_integral Number>
struct Codec<std::optional<Number>>
{
    static std::optional<std::string> encode(const std::optional<Number> &value)
    {
        return value ? std::optional(std::to_string(*value)) : std::nullopt;
    }
    static bool decode(std::string_view text, std::optional<Number> &value)
    {
        value = numberIn<Number>(text);
        return value.has_value();
    }
};

template<>
struct Codec<std::optional<FileIdentity>>
{
    static std::optional<std::string> encode(const std::optional<FileIdentity> &value)
    {
        if (!value)
            return std::nullopt;
        return std::to_string(value->volume) + " " + std::to_string(value->file);
    }
    static bool decode(std::string_view text, std::optional<FileIdentity> &value)
    {
        const auto cut = text.find(' ');
        if (cut == std::string_view::npos)
            return false;
        const auto volume = numberIn<std::uint64_t>(text.substr(0, cut));
        const auto file = numberIn<std::uint64_t>(text.substr(cut + 1));
        if (!volume || !file)
            return false;
        value = FileIdentity { *volume, *file };
        return true;
    }
};

template<>
struct Codec<std::optional<std::vector<std::uint8_t>>>
{
    static std::optional<std::string> encode(const std::optional<std::vector<std::uint8_t>> &value)
    {
        if (!value)
            return std::nullopt;
        return std::string(value->begin(), value->end());
    }
    static bool decode(std::string_view text, std::optional<std::vector<std::uint8_t>> &value)
    {
        value = std::vector<std::uint8_t>(text.begin(), text.end());
        return true;
    }
};

struct LookField
{
    std::string_view key;
    void (*write)(WireWriter &, std::string_view key, const FileLook &);
    bool (*read)(std::string_view text, FileLook &);
};

template<auto member>
constexpr LookField field(std::string_view key)
{
    using Value = std::remove_cvref_t<decltype(std::declval<FileLook &>().*member)>;
    return LookField {
        key,
        [](WireWriter &out, std::string_view name, const FileLook &look) {
            if (auto text = Codec<Value>::encode(look.*member))
                out.put(name, *text);
        },
        [](std::string_view text, FileLook &look) {
            return Codec<Value>::decode(text, look.*member);
        },
    };
}

// Every field of a look. The identity and the bytes come together or not at
// all: the helper sends them only for a file that stayed the same while read.
constexpr std::array kLookFields {
    field<&FileLook::name>("name"),
    field<&FileLook::length>("length"),
    field<&FileLook::identity>("identity"),
    field<&FileLook::bytes>("bytes"),
};

} // namespace

void WireWriter::put(std::string_view key, std::string_view value)
{
    m_text.append(key);
    m_text.push_back(' ');
    m_text.append(std::to_string(value.size()));
    m_text.push_back('\n');
    m_text.append(value);
}

const std::string &WireWriter::finish()
{
    put(kEnd, {});
    return m_text;
}

std::optional<WireFields> readWire(std::string_view text)
{
    WireFields fields;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        const auto space = text.substr(0, lineEnd).find(' ');
        if (lineEnd == std::string_view::npos || space == std::string_view::npos)
            return std::nullopt;
        const auto size = numberIn<std::size_t>(text.substr(space + 1, lineEnd - space - 1));
        if (!size || *size > text.size() - lineEnd - 1)
            return std::nullopt;
        const std::string_view key = text.substr(0, space);
        const std::string_view value = text.substr(lineEnd + 1, *size);
        text.remove_prefix(lineEnd + 1 + *size);
        if (key == kEnd)
            return text.empty() ? std::optional(std::move(fields)) : std::nullopt;
        fields.insert_or_assign(std::string(key), std::string(value));
    }
    return std::nullopt;
}

void writeError(WireWriter &out, const Error &error)
{
    out.put("error", std::to_string(static_cast<int>(error.code)));
    out.put("detail", error.detail);
    if (error.leftDamaged)
        out.put("damaged", "1");
}

std::optional<Error> readError(const WireFields &fields)
{
    const auto code = fields.find("error");
    if (code == fields.end())
        return std::nullopt;
    const auto number = numberIn<int>(code->second);
    if (!number || *number < 0 || *number > static_cast<int>(ErrorCode::Io))
        return Error { ErrorCode::Io, "the drive helper sent an unknown error" };
    const auto detail = fields.find("detail");
    return Error { static_cast<ErrorCode>(*number),
                   detail == fields.end() ? std::string() : detail->second,
                   fields.contains("damaged") };
}

void writeLook(WireWriter &out, const Result<FileLook> &look)
{
    if (!look) {
        writeError(out, look.error());
        return;
    }
    for (const LookField &each : kLookFields)
        each.write(out, each.key, look.value());
}

std::optional<Result<FileLook>> readLook(const WireFields &fields)
{
    if (auto error = readError(fields))
        return Result<FileLook>(std::move(*error));
    if (!fields.contains("name"))
        return std::nullopt;
    FileLook look;
    for (const LookField &each : kLookFields) {
        const auto found = fields.find(each.key);
        if (found != fields.end() && !each.read(found->second, look))
            return std::nullopt;
    }
    // Half of a pair is no read at all.
    if (look.identity.has_value() != look.bytes.has_value()) {
        look.identity.reset();
        look.bytes.reset();
    }
    return look;
}

} // namespace orvex
