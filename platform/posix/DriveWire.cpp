// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/posix/DriveWire.h"

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <span>
#include <vector>

namespace orvex {

namespace {

// Turns looks, errors, rewrite requests and rewrite reports into one flat text and back. On the
// sending side the write functions add fields to a WireWriter, which has to be finished after the
// last of them. On the receiving side readWire first splits the whole text into a map, and the
// read functions then pick their keys from it, so the order of fields does not matter there. Codec
// converts single values, and one table of rows drives both directions of a look. Readers check
// numbers against their enum's range before casting.
constexpr std::string_view kEnd = "end";

// Succeeds only when the whole text is one number that fits the type. "12" gives 12, while "",
// "12x" and " 12" give nothing, and so does 300 for an eight-bit type.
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
        // A bad number also clears whatever the optional held before.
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
        // Cuts at the first space only: "7 42" gives volume 7 and file 42, while "7 42 1" fails
        // because "42 1" is not a number.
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
        // An empty file still gives a present, empty text, so it is sent with size 0 and stays
        // distinct from bytes that were not read.
        return std::string(value->begin(), value->end());
    }
    static bool decode(std::string_view text, std::optional<std::vector<std::uint8_t>> &value)
    {
        value = std::vector<std::uint8_t>(text.begin(), text.end());
        return true;
    }
};

// One row of the look table. Plain function pointers let rows for members of different types sit
// in one array.
struct LookField
{
    std::string_view key;
    void (*write)(WireWriter &, std::string_view key, const FileLook &);
    bool (*read)(std::string_view text, FileLook &);
};

// Builds the row for a direct member of FileLook. The member pointer is a template argument, so
// the lambdas capture nothing and convert to function pointers, and the member's type selects the
// Codec.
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
    // The drive's FAT serial; its label is the system's, found by the caller.
    LookField {
            "serial",
            [](WireWriter &out, std::string_view name, const FileLook &look) {
                // The serial sits one level down, inside look.volume, where a single member
                // pointer to FileLook cannot reach, so this row is written out by hand.
                if (auto text = Codec<std::optional<std::uint32_t>>::encode(look.volume.serial))
                    out.put(name, *text);
            },
            [](std::string_view text, FileLook &look) {
                return Codec<std::optional<std::uint32_t>>::decode(text, look.volume.serial);
            },
    },
};

} // namespace

// Nothing separates a value from the next key; the size alone marks where it ends. put("name", "A
// B") appends "name 3", a line end and "A B". A key must hold no space or line end, since the
// reader cuts the header there.
void WireWriter::put(std::string_view key, std::string_view value)
{
    m_text.append(key);
    m_text.push_back(' ');
    m_text.append(std::to_string(value.size()));
    m_text.push_back('\n');
    m_text.append(value);
}

// Call it once, after the last put: readWire refuses a text with anything behind the end field.
// The reference is to the writer's own text and lasts only as long as the writer.
const std::string &WireWriter::finish()
{
    put(kEnd, {});
    return m_text;
}

std::optional<WireField> frontField(std::string_view text)
{
    const auto lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos)
        return std::nullopt;
    // Searches the header line alone, so that a space inside the value is not taken for the one
    // after the key.
    const auto space = text.substr(0, lineEnd).find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const auto size = numberIn<std::size_t>(text.substr(space + 1, lineEnd - space - 1));
    // Compares with what is left rather than adding to the size, so a huge size cannot overflow.
    // lineEnd is below text.size(), so the subtraction cannot wrap either.
    if (!size || *size > text.size() - lineEnd - 1)
        return std::nullopt;
    // For "name 3", a line end and "A B", the space is at 4 and the line end at 6, so the field
    // takes 6 + 1 + 3 = 10 bytes.
    return WireField { std::string(text.substr(0, space)),
                       std::string(text.substr(lineEnd + 1, *size)), lineEnd + 1 + *size };
}

std::optional<WireFields> readWire(std::string_view text)
{
    WireFields fields;
    while (auto field = frontField(text)) {
        // The field owns copies of its key and value, so the view can move on before they are
        // used.
        text.remove_prefix(field->size);
        if (field->key == kEnd)
            return text.empty() ? std::optional(std::move(fields)) : std::nullopt;
        // When a key comes twice, the later value wins.
        fields.insert_or_assign(std::move(field->key), std::move(field->value));
    }
    return std::nullopt;
}

void writeError(WireWriter &out, const Error &error, std::string_view prefix)
{
    const std::string at(prefix);
    out.put(at + "error", std::to_string(static_cast<int>(error.code)));
    out.put(at + "detail", error.detail);
    // Only the presence of this key counts; readError does not look at its value.
    if (error.leftDamaged)
        out.put(at + "damaged", "1");
    if (error.cause != SystemCause::Unnamed)
        out.put(at + "cause", std::to_string(static_cast<int>(error.cause)));
}

// An empty result means that no error was sent. A code that cannot be read becomes an Io error
// instead, so that a garbled failure is not mistaken for success.
std::optional<Error> readError(const WireFields &fields, std::string_view prefix)
{
    const std::string at(prefix);
    const auto code = fields.find(at + "error");
    if (code == fields.end())
        return std::nullopt;
    const auto number = numberIn<int>(code->second);
    // Io serves as the upper bound here, so a code numbered above it reads as unknown.
    if (!number || *number < 0 || *number > static_cast<int>(ErrorCode::Io))
        return Error { ErrorCode::Io, "the drive helper sent an unknown error" };
    const auto detail = fields.find(at + "detail");
    Error error { static_cast<ErrorCode>(*number),
                  detail == fields.end() ? std::string() : detail->second,
                  fields.contains(at + "damaged") };
    // A cause this side does not know is no cause.
    if (const auto cause = fields.find(at + "cause"); cause != fields.end())
        if (const auto value = numberIn<int>(cause->second);
            value && *value > 0 && *value <= static_cast<int>(SystemCause::TooManySymbolicLinks))
            error.cause = static_cast<SystemCause>(*value);
    return error;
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

// The outer optional tells whether the answer could be used; the Result inside tells whether the
// look itself succeeded.
std::optional<Result<FileLook>> readLook(const WireFields &fields)
{
    if (auto error = readError(fields))
        return Result<FileLook>(std::move(*error));
    if (!fields.contains("name"))
        return std::nullopt;
    FileLook look;
    for (const LookField &each : kLookFields) {
        const auto found = fields.find(each.key);
        // A missing field leaves its member as it was, but one that is present and malformed
        // spoils the whole look.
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

namespace {

// One fixed position for each attribute: hidden and read-only without system gives "h-r".
std::string attributeText(const FileAttributes &attributes)
{
    return { attributes.hidden ? 'h' : '-', attributes.system ? 's' : '-',
             attributes.readOnly ? 'r' : '-' };
}

std::optional<FileAttributes> attributesIn(const WireFields &fields, std::string_view key)
{
    const auto found = fields.find(key);
    if (found == fields.end() || found->second.size() != 3)
        return std::nullopt;
    const std::string &text = found->second;
    // Any character other than the expected letter reads as not set.
    return FileAttributes { text[0] == 'h', text[1] == 's', text[2] == 'r' };
}

std::string_view asText(std::span<const std::uint8_t> bytes)
{
    return { reinterpret_cast<const char *>(bytes.data()), bytes.size() };
}

// A view, not a copy: the string must outlive the span.
std::span<const std::uint8_t> asBytes(const std::string &text)
{
    return { reinterpret_cast<const std::uint8_t *>(text.data()), text.size() };
}

} // namespace

// The callbacks checked and leftAsBefore are not sent; rewriteChecked calls them on the asking
// side when the helper's questions arrive.
void writeRewriteRequest(WireWriter &out, const CheckedRewrite &request)
{
    out.put("identity", *Codec<std::optional<FileIdentity>>::encode(request.identity));
    out.put("expected", asText(request.expected));
    out.put("bytes", asText(request.bytes));
    out.put("writable", attributeText(request.writable));
    out.put("afterwards", attributeText(request.afterwards));
}

std::optional<CheckedRewrite> readRewriteRequest(const WireFields &fields)
{
    std::optional<FileIdentity> identity;
    const auto identityField = fields.find("identity");
    const auto expected = fields.find("expected");
    const auto bytes = fields.find("bytes");
    const auto writable = attributesIn(fields, "writable");
    const auto afterwards = attributesIn(fields, "afterwards");
    // The identity is decoded within this test, so it is known to be set when it is dereferenced
    // below.
    if (identityField == fields.end()
        || !Codec<std::optional<FileIdentity>>::decode(identityField->second, identity)
        || expected == fields.end() || bytes == fields.end() || !writable || !afterwards)
        return std::nullopt;
    return CheckedRewrite {
        *identity, asBytes(expected->second), asBytes(bytes->second), *writable, *afterwards, {}, {}
    };
}

void writeRewriteReport(WireWriter &out, const CheckedRewriteReport &report)
{
    out.put("outcome", std::to_string(static_cast<int>(report.outcome)));
    // Only these two outcomes carry an error; for the others readRewriteReport finds no "error"
    // key.
    if (report.outcome == CheckedRewriteReport::Outcome::Failed
        || report.outcome == CheckedRewriteReport::Outcome::Busy)
        writeError(out, report.error);
    out.put("as-before", report.asBefore ? "1" : "0");
    // The prefix keeps this second error apart from the first. Without it both would use the key
    // "error", and readWire would keep only the later one.
    if (!report.afterwardsSet)
        writeError(out, report.afterwardsSet.error(), "afterwards-");
}

std::optional<CheckedRewriteReport> readRewriteReport(const WireFields &fields)
{
    using Outcome = CheckedRewriteReport::Outcome;
    const auto outcome = fields.find("outcome");
    const auto asBefore = fields.find("as-before");
    if (outcome == fields.end() || asBefore == fields.end())
        return std::nullopt;
    const auto number = numberIn<int>(outcome->second);
    // Checked before the cast, with Failed as the highest number accepted.
    if (!number || *number < 0 || *number > static_cast<int>(Outcome::Failed))
        return std::nullopt;
    CheckedRewriteReport report;
    report.outcome = static_cast<Outcome>(*number);
    if (auto error = readError(fields))
        report.error = std::move(*error);
    report.asBefore = asBefore->second == "1";
    // Sent only when setting the attributes afterwards failed; otherwise afterwardsSet keeps its
    // initial value.
    if (auto error = readError(fields, "afterwards-"))
        report.afterwardsSet = std::move(*error);
    return report;
}

} // namespace orvex
