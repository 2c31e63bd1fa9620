// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/UdisksEjector.h"

namespace orvex::ui {

// Where there is no UDisks2, the window ejects as orvexctl does.
std::unique_ptr<Ejector> makeWindowEjector()
{
    return makeSystemEjector();
}

} // namespace orvex::ui
