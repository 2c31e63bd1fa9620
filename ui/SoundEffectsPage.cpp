// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SoundEffectsPage.h"

#include "core/WindowTexts.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

// Builds the sound page from one table of sliders and option groups, placed in twips. The
// constructor hands the table to m_views, which then receives every showModel() and changed() call
// unaltered, so a control is moved by editing its table row or the option functions.
const QColor kPageColour(255, 192, 192);

QRect outputOption(int i)
{
    // Options stand 360 twips apart: option 0 at 360, option 5 at 360 + 1800 = 2160. Option 5
    // alone is 1935 wide.
    return twipsRect(120, 360 + 360 * i, i == 5 ? 1935 : 1575, 255);
}

QRect focusOption(int i)
{
    // Both options share a line: the first ends at 240 + 1335 = 1575, the second starts at 1800.
    // Any index but 0 gets the second place.
    return i == 0 ? twipsRect(240, 360, 1335, 255) : twipsRect(1800, 360, 1935, 255);
}

// The page's frames, in twips on the page, in tab order.
// clang-format off
const ControlPlace kControls[] = {
    LevelSliderPlace { "sound.bass", "Frame11", { 120, 240, 2055, 3615 }, "VScroll3", { 120, 480, 735, 2655 }, windowText::kBassSliderName, "Label15", { 240, 3240, 375, 255 }, windowText::kBassLevelName, false },
    LevelSliderPlace { "sound.3d", "Frame12", { 2160, 240, 2295, 3615 }, "VScroll4", { 240, 480, 735, 2655 }, windowText::k3DSliderName, "Label17", { 480, 3240, 375, 255 }, windowText::k3DLevelName, false },
    OptionGroupPlace { "sound.output", "Frame7", { 4440, 240, 2295, 3615 }, "Option9", outputOption },
    OptionGroupPlace { "sound.focus", "Frame10", { 120, 3960, 6495, 975 }, "Option10", focusOption },
};
// clang-format on

} // namespace

SoundEffectsPage::SoundEffectsPage(QWidget *parent, EditorModel &model)
    : FramePage(parent, QStringLiteral("srs"), toQString(windowText::kSoundPage), kPageColour,
                model)
{
    m_views.place(this, kControls, { 0, 0, kPageColour });
}

void SoundEffectsPage::showModel()
{
    m_views.showModel();
}

void SoundEffectsPage::changed(const ModelChange &change)
{
    m_views.changed(change);
}

} // namespace orvex::ui
