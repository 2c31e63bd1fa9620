// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ParametersPage.h"

#include <QGroupBox>
#include <QRadioButton>

#include "core/WindowTexts.h"
#include "ui/Controls.h"
#include "ui/OptionGroup.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

using layout::Field;
using Rule = OptionGroup::StatusRule;

// Options one under the other, 240 twips apart.
template<int top, int width>
QRect column(int i)
{
    // Positions are relative to the group's frame. With top 360, option 0 starts at 360 and option
    // 2 at 840; at 255 high, neighbours overlap by 15.
    return twipsRect(120, top + 240 * i, width, 255);
}

} // namespace

// The design gives this page the system's frame colour, not the window's green.
ParametersPage::ParametersPage(QWidget *parent, EditorContext &context)
    : FramePage(parent, QStringLiteral("parametre"), toQString(windowText::kParametersPage),
                defaultControlColour(), context)
{
    // The order of these six calls is the order load() follows. Frames in a row start 2280 twips
    // apart but are 2295 wide, so neighbours overlap by 15; the third ends at 4560 + 2295 = 6855,
    // the full width of area().
    m_repeat = addGroup(QStringLiteral("Frame2"), toQString(windowText::kRepeatFrame),
                        twipsRect(0, 240, 2295, 2535), QStringLiteral("Option3"), Field::RepeatMode,
                        column<360, 1695>);
    m_recording = addGroup(QStringLiteral("Frame3"), toQString(windowText::kRecordingFrame),
                           twipsRect(2280, 240, 2295, 2535), QStringLiteral("Option4"),
                           Field::RecordingQuality, column<360, 1575>);
    m_scroll = addGroup(QStringLiteral("Frame4"), toQString(windowText::kScrollFrame),
                        twipsRect(4560, 240, 2295, 2535), QStringLiteral("Option5"),
                        Field::ScrollSpeed, column<360, 1455>);
    m_powerOff = addGroup(QStringLiteral("Frame5"), toQString(windowText::kPowerOffFrame),
                          twipsRect(0, 2760, 2295, 2295), QStringLiteral("Option6"),
                          Field::PowerOff, column<360, 1215>);
    m_backlight = addGroup(QStringLiteral("Frame1"), toQString(windowText::kBacklightFrame),
                           twipsRect(2280, 2760, 2295, 2295), QStringLiteral("Option7"),
                           Field::Backlight, [](int i) {
                               // This column starts at 240 instead of 360, so option 4, the
                               // widest, sits at 240 + 960 = 1200.
                               const int width = i == 4 ? 2055 : i == 5 ? 1935 : 1575;
                               return twipsRect(120, 240 + 240 * i, width, 255);
                           });
    // An index other than 0 lands at 600, so a third option would cover the second.
    m_usb = addGroup(QStringLiteral("Frame6"), toQString(windowText::kUsbFrame),
                     twipsRect(4560, 2760, 2295, 2295), QStringLiteral("Option8"), Field::UsbMode,
                     [](int i) { return twipsRect(120, i == 0 ? 240 : 600, 1935, 255); });
}

// Builds the frame, fills it with the options for one field and registers the group, so a group
// added here needs no further line in load().
OptionGroup *ParametersPage::addGroup(const QString &frameName, const QString &caption,
                                      const QRect &frameRect, const QString &arrayName, Field field,
                                      OptionPlace place)
{
    QGroupBox *frame = makeFrame(this, frameName, caption, frameRect);
    auto *group = new OptionGroup(frame, arrayName, field, Rule::Before, m_context);
    // The group decides how many options exist; place must have a rectangle for each index below
    // count().
    for (int i = 0; i < group->count(); ++i)
        group->option(i)->setGeometry(place(i));
    m_groups.append(group);
    return group;
}

void ParametersPage::load()
{
    for (OptionGroup *group : m_groups)
        group->load();
}

} // namespace orvex::ui
