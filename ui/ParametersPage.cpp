// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ParametersPage.h"

#include "core/WindowTexts.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

// Options one under the other, 240 twips apart.
template<int top, int width>
QRect column(int i)
{
    // Positions are relative to the group's frame. With top 360, option 0 starts at 360 and option
    // 2 at 840; at 255 high, neighbours overlap by 15.
    return twipsRect(120, top + 240 * i, width, 255);
}

QRect backlightOption(int i)
{
    const int width = i == 4 ? 2055 : i == 5 ? 1935 : 1575;
    return twipsRect(120, 240 + 240 * i, width, 255);
}

QRect usbOption(int i)
{
    return twipsRect(120, i == 0 ? 240 : 600, 1935, 255);
}

// The page's groups, their frames in twips on the page, in tab order.
// clang-format off
const ControlPlace kControls[] = {
    OptionGroupPlace { "repeat", "Frame2", { 0, 240, 2295, 2535 }, "Option3", column<360, 1695> },
    OptionGroupPlace { "recording_quality", "Frame3", { 2280, 240, 2295, 2535 }, "Option4", column<360, 1575> },
    OptionGroupPlace { "scroll_speed", "Frame4", { 4560, 240, 2295, 2535 }, "Option5", column<360, 1455> },
    OptionGroupPlace { "power_off", "Frame5", { 0, 2760, 2295, 2295 }, "Option6", column<360, 1215> },
    OptionGroupPlace { "backlight", "Frame1", { 2280, 2760, 2295, 2295 }, "Option7", backlightOption },
    OptionGroupPlace { "usb_mode", "Frame6", { 4560, 2760, 2295, 2295 }, "Option8", usbOption },
};
// clang-format on

} // namespace

// The design gives this page the system's frame colour, not the window's green.
ParametersPage::ParametersPage(QWidget *parent, EditorModel &model)
    : FramePage(parent, QStringLiteral("parametre"), toQString(windowText::kParametersPage),
                defaultControlColour(), model)
{
    m_views.place(this, kControls, {});
}

void ParametersPage::showModel()
{
    m_views.showModel();
}

void ParametersPage::changed(const ModelChange &change)
{
    m_views.changed(change);
}

} // namespace orvex::ui
