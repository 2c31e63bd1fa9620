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

#include "core/Equalizer.h"
#include "core/SliderRanges.h"
#include "core/WindowTexts.h"
#include "ui/Accessibility.h"
#include "ui/Controls.h"
#include "ui/DesignFont.h"
#include "ui/OptionGroup.h"
#include "ui/TopMaxScrollBar.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

using layout::kEqualizerBands;

// Lays out the equalizer page and keeps it in step with the editor model. The sliders, buttons,
// preset chooser and band labels send what the user does to the model, which holds the values;
// changed() then redraws the part that a change names, while showModel() redraws them all. Signals
// are blocked while the chooser or a slider is being set, so that showing a value is not mistaken
// for a user's action.
const QColor kPageColour(255, 192, 255);

// The caption above a band's slider, with left and width in twips. accessibleBand is the form to
// be heard, unit included, because the visible text is shortened: "1K" is heard as "1 kHz".
struct BandCaption
{
    const char *name;
    const char *text;
    int left;
    int width;
    Qt::Alignment alignment;
    const char *accessibleBand;
};
// Indexed by band number, like m_bands and the model's bands, so the order matters.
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

EqualizerPage::EqualizerPage(QWidget *parent, EditorModel &model)
    : FramePage(parent, QStringLiteral("egaliseur"), toQString(windowText::kEqualizerPage),
                kPageColour, model)
{
    m_chooser = new Chooser(this);
    m_chooser->setObjectName(QStringLiteral("Combo1"));
    m_chooser->setGeometry(twipsRect(120, 240, 2655, 315));
    m_chooser->setEditable(true);
    m_chooser->setInsertPolicy(QComboBox::NoInsert); // typed text never becomes a preset
    m_chooser->setCompleter(nullptr); // the text is the user's, as typed
    m_chooser->setAccessibleName(toQString(windowText::kPresetChooserName));

    // The first band's binding gives the range and starting value for all the sliders, high end
    // first. It must carry an initial value, which is dereferenced here.
    const bindings::Binding &firstBand = bindings::bandGain(0, 0);
    const SliderRange range { firstBand.range.high, firstBand.range.low, *firstBand.initial };
    for (std::size_t b = 0; b < kEqualizerBands; ++b) {
        const BandCaption &caption = kBandCaptions[b];
        makeLabel(this, QString::fromLatin1(caption.name), QString::fromLatin1(caption.text),
                  twipsRect(caption.left, 600, caption.width, 255), caption.alignment)
                ->setAccessibleName(QString::fromLatin1(caption.accessibleBand));

        // Columns are 480 twips apart: band 0 starts at 240, band 4 at 240 + 480 * 4 = 2160.
        const int left = 240 + 480 * static_cast<int>(b);
        Band &band = m_bands[b];
        band.slider = new TopMaxScrollBar(this, QStringLiteral("VScroll1_%1").arg(b), range);
        band.slider->setGeometry(twipsRect(left, 840, 300, 3500));
        band.slider->setAccessibleName(QString::fromLatin1(caption.accessibleBand));
        band.label = makeLabel(this, QStringLiteral("Label2_%1").arg(b), QStringLiteral("_"),
                               twipsRect(left, 4560, 300, 255), Qt::AlignHCenter | Qt::AlignTop);
        readAsShown(band.label,
                    toQString(windowText::kBandGainName)
                            .arg(QString::fromLatin1(caption.accessibleBand)));
        // A QLabel has no click signal, so eventFilter() catches the presses.
        band.label->installEventFilter(this);
        // b is captured by value because the handler runs after the loop has ended.
        band.slider->onChange([this, b](int gain) { m_model.moveBand(b, gain); });
    }

    m_defaults = new QPushButton(toQString(windowText::kDefaultsButton), this);
    m_defaults->setObjectName(QStringLiteral("def_egal"));
    m_defaults->setGeometry(twipsRect(2640, 840, 1695, 615));
    connect(m_defaults, &QPushButton::clicked, this, [this] { m_model.setDefaultCurve(); });

    m_flat = new QPushButton(toQString(windowText::kFlatButton), this);
    m_flat->setObjectName(QStringLiteral("raz_egali"));
    m_flat->setGeometry(twipsRect(2640, 1560, 1695, 615));
    connect(m_flat, &QPushButton::clicked, this, [this] { m_model.setFlat(); });

    auto *activeLabel =
            makeLabel(this, QStringLiteral("Label3"), toQString(windowText::kActiveMode),
                      twipsRect(4800, 240, 1695, 375));
    activeLabel->setFont(activeModeFont());

    m_mode = new OptionGroup(this, QStringLiteral("Option1"), *bindings::find("equalizer.mode"),
                             model);
    m_mode->describeAs(activeLabel->text());
    // Stacked 360 twips apart: the first option at 600, the third at 600 + 360 * 2 = 1320.
    for (int m = 0; m < m_mode->count(); ++m)
        m_mode->option(m)->setGeometry(twipsRect(4800, 600 + 360 * m, 1815, 255));
    m_views.add(m_mode);

    // A choice from the list (even of the entry already chosen, after typed
    // text had locked the bands), or the user's typing.
    connect(m_chooser, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Qt gives -1 when no entry is current, which would turn into a huge index as std::size_t.
        if (index >= 0)
            m_model.choosePreset(static_cast<std::size_t>(index));
    });
    // Picking a different entry emits both signals, so choosePreset() gets the same index twice.
    connect(m_chooser, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            m_model.choosePreset(static_cast<std::size_t>(index));
    });
    // textEdited comes from typing and not from text set by the program, so what showChooser()
    // writes is not sent back as the user's.
    connect(m_chooser->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model.typePresetText(text.toStdString()); });
    // Comes last because it touches the controls made above.
    showModel();
}

void EqualizerPage::showModel()
{
    showChooser();
    for (std::size_t b = 0; b < kEqualizerBands; ++b)
        showBand(b);
    m_views.showModel();
}

void EqualizerPage::changed(const ModelChange &change)
{
    switch (change.what) {
    case ModelChange::What::PresetChooser:
        showChooser();
        break;
    case ModelChange::What::Band:
        showBand(change.index);
        break;
    case ModelChange::What::Control:
        m_views.changed(change);
        break;
    default:
        break;
    }
}

void EqualizerPage::showChooser()
{
    // Without this, filling the list or selecting an entry would emit currentIndexChanged and
    // choose a preset in the model.
    const QSignalBlocker quiet(m_chooser);
    // The names are added once, when the model first says the chooser is filled; the count keeps
    // later calls from adding them again.
    if (m_model.presetChooserFilled() && m_chooser->count() == 0) {
        for (const std::string_view name : equalizer::kPresetNames)
            m_chooser->addItem(toQString(name));
        m_chooser->setCurrentIndex(0);
        m_chooser->lineEdit()->home(false);
    }
    const QString text = QString::fromStdString(m_model.presetText());
    // Text that already matches is left alone, since setting it again would move the cursor while
    // the user types.
    if (m_chooser->currentText() != text) {
        const int entry = m_chooser->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // An exact match selects its entry. If that entry is already current but its text was
        // edited, selecting it again would change nothing, so the text is set instead, as it is
        // for text that matches no entry.
        if (entry >= 0 && m_chooser->currentIndex() != entry)
            m_chooser->setCurrentIndex(entry);
        else
            m_chooser->setEditText(text);
    }
    // The chooser itself stays enabled, so a preset can still be picked while the bands are
    // locked.
    const bool enabled = m_model.bandsEnabled();
    for (Band &band : m_bands)
        band.slider->setEnabled(enabled);
    m_defaults->setEnabled(enabled);
    m_flat->setEnabled(enabled);
}

void EqualizerPage::showBand(std::size_t band)
{
    const EditorModel::Slider &shown = m_model.band(band);
    const QSignalBlocker quiet(m_bands[band].slider);
    m_bands[band].slider->setShownValue(shown.position);
    m_bands[band].label->setText(QString::fromStdString(shown.label));
}

bool EqualizerPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (const Band &band : m_bands)
            if (watched == band.label) {
                // The model is not told which band, so a press on one label does the same as on
                // another.
                m_model.clickBandLabel();
                break;
            }
    }
    // The press is not consumed here; the base class decides whether it goes further.
    return FramePage::eventFilter(watched, event);
}

} // namespace orvex::ui
