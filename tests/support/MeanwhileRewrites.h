// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "tests/support/ForwardingFileSystem.h"

namespace orvex::testsupport {

// A system on which something else happens during the next rewrite of
// ours: another write, another program writing the file. `meanwhile` runs
// once, at the file's first write (which then fails, nothing of it reaching
// the file) or just after its first flush (which goes through).
class MeanwhileRewrites : public ForwardingFileSystem
{
public:
    enum class When { InsteadOfTheWrite, AfterTheFlush };

    using ForwardingFileSystem::ForwardingFileSystem;

    template<class Real>
    Real &inner()
    {
        return static_cast<Real &>(real());
    }

    void during(When when, std::function<void()> meanwhile)
    {
        m_when = when;
        m_meanwhile = std::move(meanwhile);
    }

    Result<std::unique_ptr<OpenFile>> openForRewrite(const std::string &path) override
    {
        auto opened = real().openForRewrite(path);
        if (!opened)
            return opened.error();
        return std::unique_ptr<OpenFile>(
                new File(std::move(opened.value()), m_when, std::exchange(m_meanwhile, {})));
    }

private:
    class File : public OpenFile
    {
    public:
        File(std::unique_ptr<OpenFile> real, When when, std::function<void()> meanwhile)
            : m_real(std::move(real)), m_when(when), m_meanwhile(std::move(meanwhile))
        {
        }
        Result<FileIdentity> identity() override { return m_real->identity(); }
        Result<std::vector<std::uint8_t>> readAll(std::size_t maxBytes) override
        {
            return m_real->readAll(maxBytes);
        }
        Status writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override
        {
            if (m_meanwhile && m_when == When::InsteadOfTheWrite) {
                std::exchange(m_meanwhile, {})();
                return Error { ErrorCode::Io, "injected: the write did not reach the file" };
            }
            return m_real->writeAt(offset, bytes);
        }
        Status resize(std::uint64_t size) override { return m_real->resize(size); }
        Status flush() override
        {
            Status flushed = m_real->flush();
            if (m_meanwhile && m_when == When::AfterTheFlush)
                std::exchange(m_meanwhile, {})();
            return flushed;
        }
        Result<FileAttributes> attributes() override { return m_real->attributes(); }
        Status setAttributes(const FileAttributes &attributes) override
        {
            return m_real->setAttributes(attributes);
        }

    private:
        std::unique_ptr<OpenFile> m_real;
        When m_when;
        std::function<void()> m_meanwhile;
    };

    When m_when = When::InsteadOfTheWrite;
    std::function<void()> m_meanwhile;
};

} // namespace orvex::testsupport
