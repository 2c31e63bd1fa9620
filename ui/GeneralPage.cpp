// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/GeneralPage.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "core/Codecs.h"
#include "core/Messages.h"
#include "core/SliderRanges.h"
#include "core/WindowTexts.h"
#include "ui/Controls.h"
#include "ui/OptionGroup.h"
#include "ui/Page.h"
#include "ui/TopMaxScrollBar.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

// The design places the page's controls on the window; the page starts at
// the top of the page area.
QRect onWindow(int left, int top, int width, int height)
{
    // Only the top is shifted: a frame the design puts at 3840 twips down the window lands at 3840
    // - 1200 = 2640 on the page, and the contact line at 1200 lands at 0. Controls inside a frame
    // are placed relative to that frame, so they use twipsRect directly.
    return twipsRect(left, top - 1200, width, height);
}

} // namespace

GeneralPage::GeneralPage(QWidget *parent, EditorContext &context)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("general"));
    // Only the size of the page area is taken. Its position already belongs to the parent, so
    // using it here as well would shift the page twice.
    setGeometry(QRect(QPoint(0, 0), FramePage::area().size()));
    m_contact = makeLabel(this, QStringLiteral("Label14"), toQString(windowText::kContactLine),
                          onWindow(0, 1200, 4335, 375));
    makeLabel(this, QStringLiteral("Label18"), toQString(windowText::kUpdateLine),
              onWindow(0, 1680, 4815, 495))
            ->setWordWrap(true);
    makeLabel(this, QStringLiteral("Label12"), toQString(windowText::kFoundDriveCaption),
              onWindow(120, 2640, 1935, 255));

    m_foundPath =
            makeLabel(this, QStringLiteral("Label11"), QString(), onWindow(2400, 2520, 1212, 372));
    m_foundPath->setAlignment(Qt::AlignCenter);
    giveBorder(m_foundPath);
    fillBackground(m_foundPath, defaultControlColour());
    readAsShown(m_foundPath, toQString(windowText::kFoundDriveName));

    auto *abRecFrame = makeFrame(this, QStringLiteral("Frame13"),
                                 toQString(windowText::kABRecFrame), onWindow(0, 3840, 2295, 2895));
    m_abRec = new OptionGroup(abRecFrame, QStringLiteral("Option11"), layout::Field::ABRecKey,
                              OptionGroup::StatusRule::After, context);
    // The options sit 240 twips apart but are 375 high, so neighbouring rectangles overlap by 135.
    // From index 4 on they are wider: option 4 lies at 360 + 240 * 4 = 1320 and is 1935 wide.
    for (int i = 0; i < m_abRec->count(); ++i)
        m_abRec->option(i)->setGeometry(twipsRect(120, 360 + 240 * i, i >= 4 ? 1935 : 1455, 375));

    m_contrastFrame =
            makeFrame(this, QStringLiteral("Frame8"), toQString(windowText::kContrastFrame),
                      onWindow(2280, 3840, 2175, 2895));
    // 10 at the top; a dragged thumb is taken once, when it is released.
    m_contrast = new TopMaxScrollBar(m_contrastFrame, QStringLiteral("VScroll2"), kContrastRange);
    m_contrast->setGeometry(twipsRect(240, 360, 375, 2055));
    m_contrast->setAccessibleName(toQString(windowText::kContrastSliderName));

    m_contrastLabel = makeLabel(m_contrastFrame, QStringLiteral("Label1"), QString(),
                                twipsRect(240, 2520, 375, 255));
    m_contrastLabel->setAlignment(Qt::AlignCenter);
    giveBorder(m_contrastLabel);
    fillBackground(m_contrastLabel, defaultControlColour());
    readAsShown(m_contrastLabel, toQString(windowText::kContrastLevelName));

    // Connected after the initial value: creating the page stores nothing.
    m_contrast->onChange([this](int level) { contrastChanged(level); });
}

// The contrast must be read before its label is written, because the label is derived from what
// loadContrast() leaves in the slider and in m_levelBeyondSlider.
void GeneralPage::load()
{
    m_abRec->load();
    loadContrast();
    showContrastLabel();
}

void GeneralPage::showFoundPath(const QString &path)
{
    m_foundPathText = path;
    // contentsRect() leaves out the label's border; two more pixels are kept free so that the
    // shortened text does not touch it.
    const int room = m_foundPath->contentsRect().width() - 2;
    m_foundPath->setText(m_foundPath->fontMetrics().elidedText(path, Qt::ElideLeft, room));
    m_foundPath->setToolTip(path);
    m_foundPath->setAccessibleName(path); // heard whole, where the label may shorten it
}

// Takes a level the user set on the slider: the label and the status line are updated and the
// level is written to the image in memory.
void GeneralPage::contrastChanged(int level)
{
    // A level from the slider replaces any stored one the slider could not show, so the label must
    // follow the slider again.
    m_levelBeyondSlider.reset();
    m_contrastLabel->setText(QString::number(level));
    m_context.setStatus(QString::fromUtf8(text::kUnsavedWarning));
    codec::writeContrast(m_context.image, level);
}

void GeneralPage::loadContrast()
{
    const int level = codec::readContrast(m_context.image);
    if (!kContrastRange.holds(level)) {
        // The slider cannot take it: leave the slider and the byte, show the level in the label.
        m_levelBeyondSlider = level;
        return;
    }
    m_levelBeyondSlider.reset();
    m_contrast->setShownValue(level);
}

void GeneralPage::showContrastLabel()
{
    // A remembered out-of-range level wins over the slider. If the range does not hold 37 and the
    // image has 37, the label reads 37 while the slider keeps its earlier position.
    m_contrastLabel->setText(
            QString::number(m_levelBeyondSlider.value_or(m_contrast->shownValue())));
}

} // namespace orvex::ui
