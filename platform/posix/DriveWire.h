// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace orvex {

// What the drive helper (orvex-drive) sends back: a list of fields, each
// "KEY SIZE\n" and then SIZE bytes, so that a value may hold anything (a
// file's bytes, a name with a line end) and a reader passes over keys it
// does not know. The last field is "end": an answer without it was cut short.
class WireWriter
{
public:
    void put(std::string_view key, std::string_view value);
    // Closes the answer.
    const std::string &finish();

private:
    std::string m_text;
};

using WireFields = std::map<std::string, std::string, std::less<>>;

// The fields of a whole answer; none when it is malformed or cut short.
std::optional<WireFields> readWire(std::string_view text);

struct WireField
{
    std::string key;
    std::string value;
    std::size_t size = 0; // of the field as sent
};
// The field at the front of `text`; none until it has come whole (or when
// it is malformed).
std::optional<WireField> frontField(std::string_view text);

// A look's answer: an error, or the fields of FileLook named in one table
// (a new field of FileLook is one row there).
void writeLook(WireWriter &out, const Result<FileLook> &look);
// None when the answer lacks what every look says (an error or a name).
std::optional<Result<FileLook>> readLook(const WireFields &fields);

// An error as fields (their keys after `prefix`), and back.
void writeError(WireWriter &out, const Error &error, std::string_view prefix = {});
std::optional<Error> readError(const WireFields &fields, std::string_view prefix = {});

// A checked rewrite's request (the file's identity, the bytes it must hold,
// the bytes to write, the attributes), and its report.
void writeRewriteRequest(WireWriter &out, const CheckedRewrite &request);
// The request's parts, held by `fields`, which must outlive it; none when
// one is missing.
std::optional<CheckedRewrite> readRewriteRequest(const WireFields &fields);
void writeRewriteReport(WireWriter &out, const CheckedRewriteReport &report);
std::optional<CheckedRewriteReport> readRewriteReport(const WireFields &fields);

} // namespace orvex
