// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/EqualizerPage.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/Codecs.h"
#include "core/Messages.h"
#include "core/SliderRanges.h"
#include "ui/Accessibility.h"
#include "ui/OptionGroup.h"
#include "core/WindowTexts.h"
#include "ui/Controls.h"
#include "ui/DesignFont.h"
#include "ui/TopMaxScrollBar.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

using layout::kEqualizerBands;
using layout::kEqualizerPresets;

const QColor kPageColour(255, 192, 255);

struct BandCaption
{
    const char *name;
    const char *text;
    int left;
    int width;
    Qt::Alignment alignment;
    const char *accessibleBand;
};
constexpr std::array<BandCaption, kEqualizerBands> kBandCaptions { {
        { "Label4", "62", 240, 255, Qt::AlignHCenter | Qt::AlignTop, "62 Hz" },
        { "Label5", "250", 720, 375, Qt::AlignHCenter | Qt::AlignTop, "250 Hz" },
        { "Label6", "1K", 1200, 375, Qt::AlignHCenter | Qt::AlignTop, "1 kHz" },
        { "Label7", "4K", 1680, 375, Qt::AlignLeft | Qt::AlignTop, "4 kHz" },
        // Wider than the design's 255 twips, about the same centre: "16K" is wider than that.
        { "Label8", "16K", 2100, 375, Qt::AlignHCenter | Qt::AlignTop, "16 kHz" },
} };

QFont activeModeFont()
{
    QFont font = designFont();
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

} // namespace

EqualizerPage::EqualizerPage(QWidget *parent, EditorContext &context)
    : FramePage(parent, QStringLiteral("egaliseur"), toQString(windowText::kEqualizerPage),
                kPageColour, context)
{
    m_chooser = new Chooser(this);
    m_chooser->setObjectName(QStringLiteral("Combo1"));
    m_chooser->setGeometry(twipsRect(120, 240, 2655, 315));
    m_chooser->setEditable(true);
    m_chooser->setInsertPolicy(QComboBox::NoInsert); // typed text never becomes a preset
    m_chooser->setCompleter(nullptr); // the text is the user's, as typed
    m_chooser->setAccessibleName(toQString(windowText::kPresetChooserName));

    for (std::size_t b = 0; b < kEqualizerBands; ++b) {
        const BandCaption &caption = kBandCaptions[b];
        makeLabel(this, QString::fromLatin1(caption.name), QString::fromLatin1(caption.text),
                  twipsRect(caption.left, 600, caption.width, 255), caption.alignment)
                ->setAccessibleName(QString::fromLatin1(caption.accessibleBand));

        const int left = 240 + 480 * static_cast<int>(b);
        Band &band = m_bands[b];
        band.slider = new TopMaxScrollBar(this, QStringLiteral("VScroll1_%1").arg(b), kGainRange);
        band.slider->setGeometry(twipsRect(left, 840, 300, 3500));
        band.slider->setAccessibleName(QString::fromLatin1(caption.accessibleBand));
        band.label = makeLabel(this, QStringLiteral("Label2_%1").arg(b), QStringLiteral("_"),
                               twipsRect(left, 4560, 300, 255), Qt::AlignHCenter | Qt::AlignTop);
        readAsShown(band.label,
                    toQString(windowText::kBandGainName)
                            .arg(QString::fromLatin1(caption.accessibleBand)));
        band.label->installEventFilter(this);
        band.slider->onChange([this, b](int gain) { bandChanged(b, gain); });
    }

    m_defaults = new QPushButton(toQString(windowText::kDefaultsButton), this);
    m_defaults->setObjectName(QStringLiteral("def_egal"));
    m_defaults->setGeometry(twipsRect(2640, 840, 1695, 615));
    connect(m_defaults, &QPushButton::clicked, this, [this] { setDefaults(); });

    m_flat = new QPushButton(toQString(windowText::kFlatButton), this);
    m_flat->setObjectName(QStringLiteral("raz_egali"));
    m_flat->setGeometry(twipsRect(2640, 1560, 1695, 615));
    connect(m_flat, &QPushButton::clicked, this, [this] { setFlat(); });

    auto *activeLabel =
            makeLabel(this, QStringLiteral("Label3"), toQString(windowText::kActiveMode),
                      twipsRect(4800, 240, 1695, 375));
    activeLabel->setFont(activeModeFont());

    m_mode = new OptionGroup(this, QStringLiteral("Option1"), layout::Field::EqualizerMode,
                             OptionGroup::StatusRule::Before, context, 0);
    m_mode->describeAs(activeLabel->text());
    for (int m = 0; m < m_mode->count(); ++m)
        m_mode->option(m)->setGeometry(twipsRect(4800, 600 + 360 * m, 1815, 255));

    // A choice by the program, a choice from the list (even of the entry
    // already chosen, after typed text had locked the bands), or the user's typing.
    connect(m_chooser, &QComboBox::currentIndexChanged, this, [this] { showPresetGains(); });
    connect(m_chooser, &QComboBox::activated, this, [this] { showPresetGains(); });
    connect(m_chooser->lineEdit(), &QLineEdit::textEdited, this, [this] { showPresetGains(); });
}

void EqualizerPage::fillPresetChooser()
{
    {
        const QSignalBlocker quiet(m_chooser);
        m_chooser->clear();
        for (const std::string_view name : equalizer::kPresetNames)
            m_chooser->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        m_chooser->setCurrentIndex(0);
        m_chooser->lineEdit()->home(false);
    }
    showPresetGains();
}

void EqualizerPage::load()
{
    m_defaultCurves.fill();
    m_mode->load();
    showPresetGains();
}

void EqualizerPage::placeSliders(const sliderload::BandSliders &sliders)
{
    for (std::size_t b = 0; b < kEqualizerBands; ++b) {
        const QSignalBlocker quiet(m_bands[b].slider);
        m_bands[b].slider->setShownValue(sliders.positions[b]);
    }
}

std::optional<std::size_t> EqualizerPage::chosenPreset() const
{
    const int index = m_chooser->findText(m_chooser->currentText(),
                                          Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 || index >= static_cast<int>(kEqualizerPresets))
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

void EqualizerPage::showPresetGains()
{
    // Text that names no preset leaves the sliders where they are and locks
    // them, so no gain can be written to a preset nobody chose.
    const auto preset = chosenPreset();
    for (Band &band : m_bands)
        band.slider->setEnabled(preset.has_value());
    m_defaults->setEnabled(preset.has_value());
    m_flat->setEnabled(preset.has_value());
    if (!preset)
        return;

    for (std::size_t b = 0; b < kEqualizerBands; ++b) {
        Band &band = m_bands[b];
        const int gain = codec::readBandGain(m_context.image, *preset, b);
        if (band.slider->canShow(gain)) {
            band.beyondSlider = false;
            band.slider->setShownValue(gain);
        } else {
            // The slider cannot take it: show the true gain and keep the
            // stored bytes rather than clamp them.
            band.beyondSlider = true;
        }
        band.label->setText(QString::number(gain));
    }
}

void EqualizerPage::bandChanged(std::size_t band, int gain)
{
    m_bands[band].beyondSlider = false;
    m_bands[band].label->setText(QString::number(gain));
    warnUnsaved();
    if (const auto preset = chosenPreset())
        codec::writeBandGain(m_context.image, *preset, band, gain);
}

void EqualizerPage::moveBand(std::size_t band, int gain)
{
    Band &target = m_bands[band];
    // A band showing a gain beyond its slider must still be written, though
    // the slider may already sit at the new position.
    if (target.beyondSlider && target.slider->shownValue() == gain)
        bandChanged(band, gain);
    else
        target.slider->setShownValue(gain);
}

void EqualizerPage::setDefaults()
{
    const auto preset = chosenPreset();
    if (!preset)
        return;
    for (std::size_t b = 0; b < kEqualizerBands; ++b)
        moveBand(b, m_defaultCurves.gain(*preset, b));
}

void EqualizerPage::setFlat()
{
    if (!chosenPreset())
        return;
    for (std::size_t b = 0; b < kEqualizerBands; ++b)
        moveBand(b, 0);
}

bool EqualizerPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (const Band &band : m_bands)
            if (watched == band.label) {
                warnUnsaved();
                break;
            }
    }
    return FramePage::eventFilter(watched, event);
}

} // namespace orvex::ui
