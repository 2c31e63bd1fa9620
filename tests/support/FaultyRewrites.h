// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "tests/support/ForwardingFileSystem.h"

namespace orvex::testsupport {

// What goes wrong in the file a rewrite opens for writing.
enum class RewriteFault {
    None,
    ShortWrite, // the first write stops half-way
    FlushFails, // the first flush fails
    ReadBackDiffers, // after the first write, reads show another first byte, as a failing
                     // medium does
    PutBackFails, // the first write stops half-way, and every later write fails
};

// A real system's open file with one fault injected: the real descriptor or
// handle does the rest, so the protocol runs on real files everywhere.
class FaultyFile : public OpenFile
{
public:
    FaultyFile(std::unique_ptr<OpenFile> real, RewriteFault fault)
        : m_real(std::move(real)), m_fault(fault)
    {
    }

    Result<FileIdentity> identity() override { return m_real->identity(); }
    Result<std::vector<std::uint8_t>> readAll(std::size_t maxBytes) override
    {
        auto content = m_real->readAll(maxBytes);
        if (content && m_fault == RewriteFault::ReadBackDiffers && m_writes == 1
            && !content.value().empty())
            content.value()[0] ^= 0x55;
        return content;
    }
    Status writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override
    {
        const bool first = m_writes++ == 0;
        if (!first && m_fault == RewriteFault::PutBackFails)
            return Error { ErrorCode::Io, "injected: the put-back fails" };
        if (first
            && (m_fault == RewriteFault::ShortWrite || m_fault == RewriteFault::PutBackFails)) {
            (void)m_real->writeAt(offset, bytes.first(bytes.size() / 2));
            return Error { ErrorCode::ShortWrite, "injected: half written" };
        }
        return m_real->writeAt(offset, bytes);
    }
    Status resize(std::uint64_t size) override
    {
        if (m_fault == RewriteFault::PutBackFails)
            return Error { ErrorCode::Io, "injected: the put-back fails" };
        return m_real->resize(size);
    }
    Status flush() override
    {
        if (m_fault == RewriteFault::FlushFails && m_flushes++ == 0)
            return Error { ErrorCode::Io, "injected: the flush fails" };
        return m_real->flush();
    }
    Result<FileAttributes> attributes() override { return m_real->attributes(); }
    Status setAttributes(const FileAttributes &attributes) override
    {
        return m_real->setAttributes(attributes);
    }

private:
    std::unique_ptr<OpenFile> m_real;
    RewriteFault m_fault;
    int m_writes = 0;
    int m_flushes = 0;
};

// The real system, whose files opened for a rewrite carry `fault`.
class FaultyRewrites : public ForwardingFileSystem
{
public:
    FaultyRewrites(std::unique_ptr<FileSystem> real, RewriteFault fault)
        : ForwardingFileSystem(std::move(real)), m_fault(fault)
    {
    }

    Result<std::unique_ptr<OpenFile>> openForRewrite(const std::string &path) override
    {
        auto opened = real().openForRewrite(path);
        if (!opened)
            return opened.error();
        return std::unique_ptr<OpenFile>(new FaultyFile(std::move(opened.value()), m_fault));
    }

private:
    RewriteFault m_fault;
};

} // namespace orvex::testsupport
