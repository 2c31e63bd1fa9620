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

// Where option i of a group sits in its frame, in twips.
using OptionPlace = QRect (*)(int index);

// Options one under the other, 240 twips apart.
template<int top, int width>
QRect column(int i)
{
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

// The page's groups: the frame's design name and rectangle (twips, in the
// page), the options' design name, the setting's key and where each option sits.
struct GroupPlace
{
    const char *frame;
    int left, top, width, height;
    const char *options;
    const char *key;
    OptionPlace place;
};

// clang-format off
const GroupPlace kGroups[] = {
    { "Frame2", 0, 240, 2295, 2535, "Option3", "repeat", column<360, 1695> },
    { "Frame3", 2280, 240, 2295, 2535, "Option4", "recording_quality", column<360, 1575> },
    { "Frame4", 4560, 240, 2295, 2535, "Option5", "scroll_speed", column<360, 1455> },
    { "Frame5", 0, 2760, 2295, 2295, "Option6", "power_off", column<360, 1215> },
    { "Frame1", 2280, 2760, 2295, 2295, "Option7", "backlight", backlightOption },
    { "Frame6", 4560, 2760, 2295, 2295, "Option8", "usb_mode", usbOption },
};
// clang-format on

} // namespace

// The design gives this page the system's frame colour, not the window's green.
ParametersPage::ParametersPage(QWidget *parent, EditorModel &model)
    : FramePage(parent, QStringLiteral("parametre"), toQString(windowText::kParametersPage),
                defaultControlColour(), model)
{
    for (const GroupPlace &place : kGroups) {
        const bindings::Binding &row = *bindings::find(place.key);
        QGroupBox *frame = makeFrame(this, QString::fromLatin1(place.frame), captionOf(row),
                                     twipsRect(place.left, place.top, place.width, place.height));
        auto *group = new OptionGroup(frame, QString::fromLatin1(place.options), row, model);
        for (int i = 0; i < group->count(); ++i)
            group->option(i)->setGeometry(place.place(i));
        m_groups.append(group);
    }
}

void ParametersPage::showModel()
{
    for (OptionGroup *group : m_groups)
        group->showModel();
}

void ParametersPage::changed(const ModelChange &change)
{
    if (change.what != ModelChange::What::Control)
        return;
    for (OptionGroup *group : m_groups)
        if (bindings::rowOf(group->row()) == change.index)
            group->showModel();
}

} // namespace orvex::ui
