// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "core/Transfers.h"

namespace orvex {

// What a user would have seen of the transfers: status lines, message boxes,
// refreshes and the two buttons.
class RecordingView : public TransferView
{
public:
    void showStatus(const std::string &text) override { statuses.push_back(text); }
    void showMessage(const std::string &text) override { messages.push_back(text); }
    void refreshFromImage() override { ++refreshes; }
    void setWriteEnabled(bool enabled) override { writeEnabled = enabled; }
    void setBackupAvailable(bool available) override { backupAvailable = available; }
    void historyNotKept(const Error &) override { ++historyFailures; }

    void clear()
    {
        statuses.clear();
        messages.clear();
        refreshes = 0;
    }

    std::vector<std::string> statuses;
    std::vector<std::string> messages;
    int refreshes = 0;
    int historyFailures = 0;
    bool writeEnabled = true;
    bool backupAvailable = false;
};

} // namespace orvex
