// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Page.h"

namespace orvex::ui {

// The "Parametres" page: the frame `parametre`, six option groups and nothing
// else; hidden until its page button shows it.
class ParametersPage : public FramePage
{
    Q_OBJECT
public:
    ParametersPage(QWidget *parent, EditorModel &model);

    void showModel() override;
    void changed(const ModelChange &change) override;
};

} // namespace orvex::ui
