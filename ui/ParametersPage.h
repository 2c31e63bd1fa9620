// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QVector>

#include "core/Layout.h"
#include "ui/Page.h"

namespace orvex::ui {

class OptionGroup;

// The "Parametres" page: the frame `parametre`, six option groups and nothing
// else; hidden until its page button shows it.
class ParametersPage : public FramePage
{
    Q_OBJECT
public:
    ParametersPage(QWidget *parent, EditorContext &context);

    // Each group shows its own byte.
    void load() override;

    OptionGroup *repeatMode() const { return m_repeat; } // Option3
    OptionGroup *recordingQuality() const { return m_recording; } // Option4
    OptionGroup *scrollSpeed() const { return m_scroll; } // Option5
    OptionGroup *powerOff() const { return m_powerOff; } // Option6
    OptionGroup *backlight() const { return m_backlight; } // Option7
    OptionGroup *usbMode() const { return m_usb; } // Option8

private:
    using OptionPlace = QRect (*)(int index); // where option i sits in its frame, in pixels
    OptionGroup *addGroup(const QString &frameName, const QString &caption, const QRect &frameRect,
                          const QString &arrayName, layout::Field field, OptionPlace place);

    QVector<OptionGroup *> m_groups;
    OptionGroup *m_repeat;
    OptionGroup *m_recording;
    OptionGroup *m_scroll;
    OptionGroup *m_powerOff;
    OptionGroup *m_backlight;
    OptionGroup *m_usb;
};

} // namespace orvex::ui
