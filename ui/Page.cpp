// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Page.h"

#include "ui/Controls.h"
#include "ui/Twips.h"

namespace orvex::ui {

QRect FramePage::area()
{
    // Fits between the status line, ending at 720 + 375 = 1095 twips, and the hint line at 6840:
    // 1200 + 5535 = 6735.
    return twipsRect(0, 1200, 6855, 5535);
}

FramePage::FramePage(QWidget *parent, const QString &name, const QString &caption,
                     const QColor &background, EditorModel &model)
    : QGroupBox(caption, parent), m_model(model), m_views(model)
{
    setObjectName(name);
    // Relative to the parent, which the window already places at the area's offset.
    setGeometry(QRect(QPoint(0, 0), area().size()));
    fillBackground(this, background);
    hide();
    m_model.observe(this);
}

FramePage::~FramePage()
{
    // The model outlives the page and must not notify a destroyed observer.
    m_model.forget(this);
}

} // namespace orvex::ui
