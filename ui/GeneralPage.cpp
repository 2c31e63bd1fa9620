// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/GeneralPage.h"

#include <QFontMetrics>
#include <QLabel>

#include "core/WindowTexts.h"
#include "ui/Controls.h"
#include "ui/Page.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

// The design places the page's controls on the window; the page starts at
// the top of the page area.
constexpr int kPageTop = 1200;

QRect onWindow(int left, int top, int width, int height)
{
    return twipsRect(left, top - kPageTop, width, height);
}

QRect abRecOption(int i)
{
    return twipsRect(120, 360 + 240 * i, i >= 4 ? 1935 : 1455, 375);
}

// The page's frames, in twips on the window, in tab order.
// clang-format off
const ControlPlace kControls[] = {
    OptionGroupPlace { "ab_rec_key", "Frame13", { 0, 3840, 2295, 2895 }, "Option11", abRecOption },
    LevelSliderPlace { "contrast", "Frame8", { 2280, 3840, 2175, 2895 }, "VScroll2", { 240, 360, 375, 2055 }, windowText::kContrastSliderName, "Label1", { 240, 2520, 375, 255 }, windowText::kContrastLevelName, true },
};
// clang-format on

} // namespace

GeneralPage::GeneralPage(QWidget *parent, EditorModel &model)
    : QWidget(parent), m_model(model), m_views(model)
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

    m_views.place(this, kControls, { 0, kPageTop, std::nullopt });
    m_model.observe(this);
}

GeneralPage::~GeneralPage()
{
    m_model.forget(this);
}

void GeneralPage::changed(const ModelChange &change)
{
    m_views.changed(change);
}

void GeneralPage::showFoundPath(const QString &path)
{
    const int room = m_foundPath->contentsRect().width() - 2;
    m_foundPath->setText(m_foundPath->fontMetrics().elidedText(path, Qt::ElideLeft, room));
    m_foundPath->setToolTip(path);
    m_foundPath->setAccessibleName(path); // heard whole, where the label may shorten it
}

} // namespace orvex::ui
