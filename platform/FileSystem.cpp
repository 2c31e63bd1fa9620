// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileSystem.h"

namespace orvex {

namespace {

// The player's file is small: a file far larger is not the one we read.
constexpr std::size_t kRewriteReadLimit = 64 * 1024;

bool startsWith(const std::vector<std::uint8_t> &content, std::span<const std::uint8_t> bytes,
                bool whole)
{
    return content.size() >= bytes.size() && (!whole || content.size() == bytes.size())
            && std::equal(bytes.begin(), bytes.end(), content.begin());
}

// Whether the file's first bytes are `bytes` (and, when `whole`, nothing more).
Status holds(OpenFile &file, std::span<const std::uint8_t> bytes, bool whole, std::size_t limit,
             const std::string &path)
{
    auto content = file.readAll(limit);
    if (!content)
        return content.error();
    if (!startsWith(content.value(), bytes, whole))
        return Error { ErrorCode::Mismatch, path };
    return {};
}

// Whether every byte of `content` is one a failed write of `ours` over
// `old` can have left there: the old byte or ours at its place, the length
// between the two files'.
bool onlyOursOrOld(const std::vector<std::uint8_t> &content, std::span<const std::uint8_t> old,
                   std::span<const std::uint8_t> ours)
{
    if (content.size() < std::min(old.size(), ours.size())
        || content.size() > std::max(old.size(), ours.size()))
        return false;
    for (std::size_t i = 0; i < content.size(); ++i)
        if (!(i < old.size() && content[i] == old[i])
            && !(i < ours.size() && content[i] == ours[i]))
            return false;
    return true;
}

enum class PutBack {
    AsBefore, // the file holds `old` again (or still)
    Damaged, // it holds part of ours and putting `old` back failed
    NotOurs, // it holds bytes neither we nor its earlier content put there: left alone
};

// Puts `old` back as the whole content after a write of `ours` failed. Bytes
// go back only over our own: a file that still holds `old` (the write never
// reached it) is left alone, and so is one holding anything but ours and
// `old` (another program wrote it meanwhile: what it wrote is kept). A
// failure part-way may still leave it whole, so the content decides, not the
// write's result; a file that cannot be read is taken for a failing write of ours.
PutBack putBack(OpenFile &file, std::span<const std::uint8_t> old,
                std::span<const std::uint8_t> ours, const std::string &path)
{
    const std::size_t limit = std::max(old.size(), ours.size()) + 1;
    if (auto content = file.readAll(limit)) {
        if (startsWith(content.value(), old, true))
            return PutBack::AsBefore;
        if (!onlyOursOrOld(content.value(), old, ours))
            return PutBack::NotOurs;
    } else if (content.error().code == ErrorCode::TooLarge) {
        return PutBack::NotOurs;
    }
    if (file.writeAt(0, old) && file.resize(old.size()))
        (void)file.flush();
    return holds(file, old, true, old.size() + 1, path) ? PutBack::AsBefore : PutBack::Damaged;
}

} // namespace

std::string FileSystem::join(const std::string &directory, const std::string &name) const
{
    const char ownSeparator = separator();
    // Windows also takes '/' between names.
    const bool ended = !directory.empty()
            && (directory.back() == ownSeparator
                || (ownSeparator == '\\' && directory.back() == '/'));
    return ended ? directory + name : directory + ownSeparator + name;
}

CheckedRewriteReport FileSystem::rewriteChecked(const std::string &path,
                                                const CheckedRewrite &request)
{
    using Outcome = CheckedRewriteReport::Outcome;
    CheckedRewriteReport report;
    auto fail = [&](Error error, bool asBefore) {
        report.outcome = error.code == ErrorCode::Busy ? Outcome::Busy : Outcome::Failed;
        report.error = std::move(error);
        report.asBefore = asBefore;
        return report;
    };
    const std::size_t limit = std::max(request.expected.size(), kRewriteReadLimit);

    // Held from before the attributes are read until they are set again, so
    // that a second writer of ours waits, then finds the first one's bytes.
    auto locked = lockForRewrite(path, kRewriteLockWait);
    if (!locked)
        return fail(locked.error(), true);
    OpenFile &lock = *locked.value();
    auto lockedIdentity = lock.identity();
    if (!lockedIdentity)
        return fail(lockedIdentity.error(), true);
    if (lockedIdentity.value() != request.identity) {
        report.outcome = Outcome::OtherFile;
        return report;
    }
    auto before = lock.attributes();
    if (!before)
        return fail(before.error(), true);
    // Read-only is cleared first: the file is then opened for writing.
    if (Status cleared = lock.setAttributes(request.writable); !cleared)
        return fail(cleared.error(), true);
    auto refuse = [&](Outcome outcome) {
        (void)lock.setAttributes(before.value());
        report.outcome = outcome;
        return report;
    };
    auto opened = openForRewrite(path);
    if (!opened) {
        (void)lock.setAttributes(before.value());
        return fail(opened.error(), true);
    }
    OpenFile &file = *opened.value();

    // From here on every step goes through this one file.
    auto identity = file.identity();
    if (!identity) {
        (void)lock.setAttributes(before.value());
        return fail(identity.error(), true);
    }
    if (identity.value() != request.identity)
        return refuse(Outcome::OtherFile);
    if (Status same = holds(file, request.expected, true, limit, path); !same) {
        if (same.error().code != ErrorCode::Mismatch && same.error().code != ErrorCode::TooLarge) {
            (void)lock.setAttributes(before.value());
            return fail(same.error(), true);
        }
        return refuse(Outcome::OtherContent);
    }
    if (request.checked)
        request.checked();

    Status written = file.writeAt(0, request.bytes);
    if (written)
        written = file.flush();
    if (written)
        written = holds(file, request.bytes, false, limit, path);
    if (!written) {
        // A half-written settings file is worse than the old one.
        const PutBack putBackAs = putBack(file, request.expected, request.bytes, path);
        (void)file.setAttributes(request.afterwards);
        if (putBackAs == PutBack::AsBefore && request.leftAsBefore)
            request.leftAsBefore();
        report.outcome =
                putBackAs == PutBack::NotOurs ? Outcome::ChangedMeanwhile : Outcome::Failed;
        report.error = written.error();
        report.asBefore = putBackAs == PutBack::AsBefore;
        return report;
    }
    report.outcome = Outcome::Written;
    report.afterwardsSet = file.setAttributes(request.afterwards);
    return report;
}

Result<FileLook> FileSystem::probeFile(const std::string &directory, const std::string &name,
                                       std::size_t maxBytes, std::chrono::milliseconds timeout)
{
    auto found = probeName(directory, name, timeout);
    if (!found)
        return found.error();
    FileLook look { found.value(), std::nullopt, std::nullopt, std::nullopt };
    const std::string path = join(directory, look.name);
    if (auto size = fileSize(path))
        look.length = size.value();
    // The identity before and after the read: a file replaced meanwhile is
    // not taken for the one read.
    auto before = identity(path);
    auto bytes =
            before ? readFile(path, maxBytes) : Result<std::vector<std::uint8_t>>(before.error());
    auto after = bytes ? identity(path) : Result<FileIdentity>(bytes.error());
    if (before && bytes && after && before.value() == after.value()) {
        look.identity = before.value();
        look.bytes = std::move(bytes.value());
    }
    return look;
}

} // namespace orvex
