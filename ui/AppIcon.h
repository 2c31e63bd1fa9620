#pragma once

#include <QIcon>

namespace orvex::ui {

// The program's 32 x 32 icon, compiled in.
QIcon appIcon();

} // namespace orvex::ui
