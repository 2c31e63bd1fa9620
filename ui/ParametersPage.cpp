#include "ui/ParametersPage.h"

#include <functional>

#include <QRadioButton>

#include "core/WindowTexts.h"
#include "ui/Controls.h"
#include "ui/OptionGroup.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

using layout::Field;
using Rule = OptionGroup::StatusRule;

// Where option i of a group sits in its frame, in twips.
using OptionPlace = std::function<QRect(int index)>;

OptionPlace column(int top, int width)
{
    return [=](int i) { return twipsRect(120, top + 240 * i, width, 255); };
}

OptionGroup* addGroup(QWidget* page, const QString& frameName, const QString& caption, const QRect& frameRect,
                      const QString& arrayName, Field field, const OptionPlace& place, EditorContext& context)
{
    QGroupBox* frame = makeFrame(page, frameName, caption, frameRect);
    auto* group = new OptionGroup(frame, arrayName, field, Rule::Before, context);
    for (int i = 0; i < group->count(); ++i)
        group->option(i)->setGeometry(place(i));
    return group;
}

} // namespace

// The design gives this page the system's frame colour, not the window's green.
ParametersPage::ParametersPage(QWidget* parent, EditorContext& context)
    : FramePage(parent, QStringLiteral("parametre"), fr(texts::kParametersPage), defaultControlColour(), context)
{

    m_repeat = addGroup(this, QStringLiteral("Frame2"), fr(texts::kRepeatFrame),
                        twipsRect(0, 240, 2295, 2535), QStringLiteral("Option3"), Field::RepeatMode,
                        column(360, 1695), context);
    m_recording = addGroup(this, QStringLiteral("Frame3"), fr(texts::kRecordingFrame),
                           twipsRect(2280, 240, 2295, 2535), QStringLiteral("Option4"), Field::RecordingQuality,
                           column(360, 1575), context);
    m_scroll = addGroup(this, QStringLiteral("Frame4"), fr(texts::kScrollFrame),
                        twipsRect(4560, 240, 2295, 2535), QStringLiteral("Option5"), Field::ScrollSpeed,
                        column(360, 1455), context);
    m_powerOff = addGroup(this, QStringLiteral("Frame5"), fr(texts::kPowerOffFrame),
                          twipsRect(0, 2760, 2295, 2295), QStringLiteral("Option6"), Field::PowerOff,
                          column(360, 1215), context);
    m_backlight = addGroup(this, QStringLiteral("Frame1"), fr(texts::kBacklightFrame),
                           twipsRect(2280, 2760, 2295, 2295), QStringLiteral("Option7"), Field::Backlight,
                           [](int i) {
                               const int width = i == 4 ? 2055 : i == 5 ? 1935 : 1575;
                               return twipsRect(120, 240 + 240 * i, width, 255);
                           },
                           context);
    m_usb = addGroup(this, QStringLiteral("Frame6"), fr(texts::kUsbFrame), twipsRect(4560, 2760, 2295, 2295),
                     QStringLiteral("Option8"), Field::UsbMode,
                     [](int i) { return twipsRect(120, i == 0 ? 240 : 600, 1935, 255); }, context);
}

void ParametersPage::load()
{
    for (OptionGroup* group : {m_repeat, m_powerOff, m_backlight, m_usb, m_recording, m_scroll})
        group->load();
}

} // namespace orvex::ui
