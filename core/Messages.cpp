// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/Messages.h"

namespace orvex::text {

// Puts failures and numbers into the French wording the header declares, returning new strings and
// keeping no state. A failure is looked up by its system cause first, and by its error code only
// when the cause is Unnamed. The text for a player's file starts from that result and may wrap it
// through the "%1" filler.
std::string reason(const Error &error)
{
    switch (error.cause) {
    case SystemCause::DiskFull:
        return kReasonDiskFull;
    case SystemCause::NameTooLong:
        return kReasonNameTooLong;
    case SystemCause::NotADirectory:
        return kReasonNotADirectory;
    case SystemCause::IsADirectory:
        return kReasonIsADirectory;
    case SystemCause::TooManyOpenFiles:
        return kReasonTooManyOpenFiles;
    case SystemCause::TooManySymbolicLinks:
        return kReasonTooManySymbolicLinks;
    case SystemCause::Unnamed:
        break;
    }
    switch (error.code) {
    case ErrorCode::NotFound:
        return kReasonNotFound;
    case ErrorCode::AccessDenied:
        return kReasonAccessDenied;
    case ErrorCode::ReadOnlyMedium:
        return kReasonReadOnlyMedium;
    case ErrorCode::NoMedium:
        return kReasonNoMedium;
    case ErrorCode::TooLarge:
        return kReasonTooLarge;
    case ErrorCode::ShortWrite:
        return kReasonShortWrite;
    case ErrorCode::Mismatch:
        return kReasonMismatch;
    case ErrorCode::Exists:
        return kReasonExists;
    case ErrorCode::Busy:
        return kReasonBusy;
    // Io shares the final return, so a code outside the enumerators still gets a text.
    case ErrorCode::Io:
        break;
    }
    return kReasonIo;
}

std::string playerReason(const Error &error)
{
    const std::string said = reason(error);
    // Both tests are needed: under NotFound, a named cause such as NotADirectory already explains
    // the failure.
    return error.code == ErrorCode::NotFound && error.cause == SystemCause::Unnamed
            ? fill(kMaybeUnplugged, { said })
            : said;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Wraps to a huge number below '0'; the digit test comes first in the condition.
        const auto number = static_cast<std::size_t>(next - '0');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && number <= values.size()) {
            out.append(values.begin()[number - 1]);
            // Skips the one digit used: "%12" gives the first value, then "2".
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string signedNumber(long long number)
{
    std::string field = number >= 0 ? " " : "";
    field += std::to_string(number);
    return field;
}

} // namespace orvex::text
