// SPDX-FileCopyrightText: 2027 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>

class QWidget;

namespace orvex::ui {

// Runs `then` once from the event loop, as soon as the first window of the
// program (`window`, or a message box shown before it) has been painted and
// its picture handed to the display; or after `latest` if none is painted by
// then (a window started minimized). What the user does not need to see the
// first picture waits for it, so the picture comes no later for it.
void afterFirstPaint(QWidget &window, std::function<void()> then, std::chrono::milliseconds latest);

} // namespace orvex::ui
