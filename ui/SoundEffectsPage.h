// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Page.h"

namespace orvex::ui {

// The "WOW-SRS" page: the frame `srs`, hidden until its page button shows it.
// Two level sliders (bass and 3D sound), each in its frame over its value
// label, and the headphone type and focus option groups.
class SoundEffectsPage : public FramePage
{
    Q_OBJECT
public:
    SoundEffectsPage(QWidget *parent, EditorModel &model);

    void showModel() override;
    void changed(const ModelChange &change) override;
};

} // namespace orvex::ui
