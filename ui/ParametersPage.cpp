#include "ui/ParametersPage.h"

#include <functional>

#include <QRadioButton>

#include "ui/Controls.h"
#include "ui/OptionGroup.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

using layout::CodeField;
using Rule = OptionGroup::StatusRule;

// Where option i of a group sits in its frame, in twips.
using OptionPlace = std::function<QRect(int index)>;

OptionPlace column(int top, int width)
{
    return [=](int i) { return twipsRect(120, top + 240 * i, width, 255); };
}

OptionGroup* addGroup(QWidget* page, const QString& frameName, const QString& caption, const QRect& frameRect,
                      const QString& arrayName, CodeField field, const QStringList& captions, const OptionPlace& place,
                      EditorContext& context)
{
    QGroupBox* frame = makeFrame(page, frameName, caption, frameRect);
    auto* group = new OptionGroup(frame, arrayName, field, captions, Rule::Before, context);
    for (int i = 0; i < group->count(); ++i)
        group->option(i)->setGeometry(place(i));
    return group;
}

} // namespace

ParametersPage::ParametersPage(QWidget* window, EditorContext& context)
    : QGroupBox(QStringLiteral("Parametres"), window)
{
    setObjectName(QStringLiteral("parametre"));
    setGeometry(twipsRect(0, 1200, 6855, 5535));
    // The design gives this page the system's frame colour, not the window's green.
    fillBackground(this, defaultControlColour());

    m_repeat = addGroup(this, QStringLiteral("Frame2"), QStringLiteral("Modes répétition"),
                        twipsRect(0, 240, 2295, 2535), QStringLiteral("Option3"), CodeField::RepeatMode,
                        {QStringLiteral("Normal"), QStringLiteral("Répéter 1"), QStringLiteral("Répéter tout"),
                         QStringLiteral("Shuffle"), QStringLiteral("Shuffle répété"),
                         QStringLiteral("Aléatoire répété")},
                        column(360, 1695), context);
    m_recording = addGroup(this, QStringLiteral("Frame3"), QStringLiteral("Qualité d'enregistrement"),
                           twipsRect(2280, 240, 2295, 2535), QStringLiteral("Option4"), CodeField::RecordingQuality,
                           {QStringLiteral("8 Khz"), QStringLiteral("11 Khz"), QStringLiteral("16 Khz"),
                            QStringLiteral("22 Khz"), QStringLiteral("32 Khz"), QStringLiteral("44 Khz"),
                            QStringLiteral("48 Khz")},
                           column(360, 1575), context);
    m_scroll = addGroup(this, QStringLiteral("Frame4"), QStringLiteral("Vitesse défilement des titres"),
                        twipsRect(4560, 240, 2295, 2535), QStringLiteral("Option5"), CodeField::ScrollSpeed,
                        {QStringLiteral("X 1"), QStringLiteral("X 2"), QStringLiteral("X 3"), QStringLiteral("X 4"),
                         QStringLiteral("X 6"), QStringLiteral("X 8")},
                        column(360, 1455), context);
    m_powerOff = addGroup(this, QStringLiteral("Frame5"), QStringLiteral("extinction automatique"),
                          twipsRect(0, 2760, 2295, 2295), QStringLiteral("Option6"), CodeField::PowerOff,
                          {QStringLiteral("désactivé"), QStringLiteral("1 mn"), QStringLiteral("2 mn"),
                           QStringLiteral("5 mn"), QStringLiteral("10 mn")},
                          column(360, 1215), context);
    m_backlight = addGroup(this, QStringLiteral("Frame1"), QStringLiteral("Extinction rétroéclairage"),
                           twipsRect(2280, 2760, 2295, 2295), QStringLiteral("Option7"), CodeField::Backlight,
                           {QStringLiteral("3 S"), QStringLiteral("5 Sec."), QStringLiteral("10 Sec."),
                            QStringLiteral("20 Sec"), QStringLiteral("Toujours allumé"),
                            QStringLiteral("Aucun éclairage")},
                           [](int i) {
                               const int width = i == 4 ? 2055 : i == 5 ? 1935 : 1575;
                               return twipsRect(120, 240 + 240 * i, width, 255);
                           },
                           context);
    m_usb = addGroup(this, QStringLiteral("Frame6"), QStringLiteral("USB"), twipsRect(4560, 2760, 2295, 2295),
                     QStringLiteral("Option8"), CodeField::UsbMode,
                     {QStringLiteral("Orvex +charge"), QStringLiteral("Clef USB +charge")},
                     [](int i) { return twipsRect(120, i == 0 ? 240 : 600, 1935, 255); }, context);
    hide();
}

} // namespace orvex::ui
