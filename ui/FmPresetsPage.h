// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>

#include "core/Layout.h"
#include "ui/Page.h"

class QColor;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvex::ui {

class OptionGroup;

// The "Fréquences FM" page: the frame `Freq_FM`, hidden until its page button
// shows it. Twenty preset boxes that reach the image only when validated, the
// preset in use, and a station picker over the station list.
class FmPresetsPage : public FramePage
{
    Q_OBJECT
public:
    static const QColor kOrdinaryBox; // white
    static const QColor kClickedBox; // cyan
    static const QColor kPickedBox; // pale cyan, the next box after a pick

    FmPresetsPage(QWidget *parent, EditorModel &model);
    ~FmPresetsPage() override;

    void showModel() override;
    void changed(const ModelChange &change) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseTypedCity();
    void showBox(std::size_t slot);
    void showColours();
    void showCities();
    void showStations();

    std::array<QLineEdit *, layout::kFmSlots> m_boxes {};
    OptionGroup *m_current = nullptr;
    QComboBox *m_cities = nullptr;
    QListWidget *m_stations = nullptr;
    QPushButton *m_validate = nullptr;
};

} // namespace orvex::ui
