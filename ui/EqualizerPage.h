// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

#include "core/Layout.h"
#include "ui/Page.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace orvex::ui {

class OptionGroup;
class TopMaxScrollBar;

// The "Egaliseur" page: the frame `egaliseur`, hidden until its page button
// shows it. The active mode is an option group; the chooser picks one of the
// eleven stored curves, whose five band gains the sliders edit in place.
class EqualizerPage : public FramePage
{
    Q_OBJECT
public:
    EqualizerPage(QWidget *parent, EditorModel &model);

    void showModel() override;
    void changed(const ModelChange &change) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Band
    {
        TopMaxScrollBar *slider = nullptr;
        QLabel *label = nullptr;
    };

    void showChooser();
    void showBand(std::size_t band);

    QComboBox *m_chooser = nullptr;
    std::array<Band, layout::kEqualizerBands> m_bands {};
    QPushButton *m_defaults = nullptr;
    QPushButton *m_flat = nullptr;
    OptionGroup *m_mode = nullptr;
};

} // namespace orvex::ui
