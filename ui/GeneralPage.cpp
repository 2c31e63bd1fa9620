// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/GeneralPage.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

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
    return twipsRect(left, top - 1200, width, height);
}

} // namespace

GeneralPage::GeneralPage(QWidget *parent, EditorModel &model)
    : QWidget(parent), m_model(model), m_contrastRow(*bindings::find("contrast"))
{
    setObjectName(QStringLiteral("general"));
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

    const bindings::Binding &abRec = *bindings::find("ab_rec_key");
    auto *abRecFrame = makeFrame(this, QStringLiteral("Frame13"), captionOf(abRec),
                                 onWindow(0, 3840, 2295, 2895));
    m_abRec = new OptionGroup(abRecFrame, QStringLiteral("Option11"), abRec, model);
    for (int i = 0; i < m_abRec->count(); ++i)
        m_abRec->option(i)->setGeometry(twipsRect(120, 360 + 240 * i, i >= 4 ? 1935 : 1455, 375));

    auto *contrastFrame = makeFrame(this, QStringLiteral("Frame8"), captionOf(m_contrastRow),
                                    onWindow(2280, 3840, 2175, 2895));
    // 10 at the top; a dragged thumb is taken once, when it is released.
    m_contrast = new TopMaxScrollBar(contrastFrame, QStringLiteral("VScroll2"), kContrastRange);
    m_contrast->setGeometry(twipsRect(240, 360, 375, 2055));
    m_contrast->setAccessibleName(toQString(windowText::kContrastSliderName));

    m_contrastLabel = makeLabel(contrastFrame, QStringLiteral("Label1"), QString(),
                                twipsRect(240, 2520, 375, 255));
    m_contrastLabel->setAlignment(Qt::AlignCenter);
    giveBorder(m_contrastLabel);
    fillBackground(m_contrastLabel, defaultControlColour());
    readAsShown(m_contrastLabel, toQString(windowText::kContrastLevelName));

    showContrast();
    m_contrast->onChange([this](int level) { m_model.moveSlider(m_contrastRow, level); });
    m_model.observe(this);
}

GeneralPage::~GeneralPage()
{
    m_model.forget(this);
}

void GeneralPage::changed(const ModelChange &change)
{
    if (change.what != ModelChange::What::Control)
        return;
    if (change.index == bindings::rowOf(m_contrastRow))
        showContrast();
    else if (change.index == bindings::rowOf(m_abRec->row()))
        m_abRec->showModel();
}

void GeneralPage::showContrast()
{
    const EditorModel::Slider &shown = m_model.slider(m_contrastRow);
    const QSignalBlocker quiet(m_contrast);
    m_contrast->setShownValue(shown.position);
    m_contrastLabel->setText(QString::fromStdString(shown.label));
}

void GeneralPage::showFoundPath(const QString &path)
{
    const int room = m_foundPath->contentsRect().width() - 2;
    m_foundPath->setText(m_foundPath->fontMetrics().elidedText(path, Qt::ElideLeft, room));
    m_foundPath->setToolTip(path);
    m_foundPath->setAccessibleName(path); // heard whole, where the label may shorten it
}

} // namespace orvex::ui
