// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Messages.h"
#include "core/SettingsImage.h"
#include "core/Transfers.h"
#include "orvexctl/Texts.h"

namespace orvex::control {

// A failure reported by a command, with its exit status.
struct Failure
{
    int status;
    std::string message;
};

// A usage error: status 2, and where the usage is told.
Failure usage(std::string message);
Failure failure(std::string message);
// A command line that names an unknown key or a value a setting refuses: a
// usage error, whose message says what is allowed.
Failure badArgument(std::string message);

// A message as one visible line: a NUL byte as \0, any other control
// character as \xNN, so that a byte from a file never hides or breaks it.
std::string visible(std::string_view text);

template<typename T>
using OrFailure = std::variant<T, Failure>;
// An exit status, or a failure to report on standard error.
using Outcome = OrFailure<int>;

// "%1", "%2"... filled in order.
using text::fill;

// Code points, for lining up columns of French text.
std::size_t displayWidth(std::string_view text);
std::string padded(std::string_view text, std::size_t width);

// An unknown key, with the nearest keys.
std::string unknownKey(std::string_view key);

// One "caption : before → after" line per setting shown differently, each
// put in `line` ("%1") when given.
void printChanges(std::ostream &out, const SettingsImage &before, const SettingsImage &after,
                  std::string_view line = "%1");

// Collects what a transfer would have shown the window's user, in the
// terminal's own words: one line, nothing said of the window's buttons.
class TerminalView : public TransferView
{
public:
    // verbose: the system's own words too, after the program's.
    explicit TerminalView(bool verbose = false) : m_verbose(verbose) { }

    void showStatus(const std::string &) override { }
    void showMessage(const std::string &text) override;
    void showFailure(const std::string &text, const Error &cause) override;
    // A load shows nothing, and so runs no control's edit: the bytes of the
    // settings not named keep their stored form.
    void refreshFromImage() override { }
    void setWriteEnabled(bool) override { }
    void setBackupAvailable(bool) override { }
    void historyNotKept(const Error &cause) override { m_historyError = cause; }
    void deviceFileChanged() override;
    void deviceFileChangedDuringWrite() override;

    std::string messages() const;
    const std::optional<Error> &historyError() const { return m_historyError; }

private:
    bool m_verbose;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_details; // the system's, under --verbose
    std::optional<Error> m_historyError;
};

} // namespace orvex::control
