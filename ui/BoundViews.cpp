// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/BoundViews.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "ui/Controls.h"
#include "ui/OptionGroup.h"
#include "ui/TopMaxScrollBar.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

QRect pixels(const TwipsRect &r)
{
    return twipsRect(r.left, r.top, r.width, r.height);
}

// `key` must name a row of the binding table; Q_ASSERT checks this in debug builds only. Views
// keep the returned reference, so the row has to outlive them.
const bindings::Binding &rowOf(const char *key)
{
    const bindings::Binding *row = bindings::find(key);
    Q_ASSERT(row);
    return *row;
}

// The origin is subtracted in twips, before the conversion to pixels: a left of 360 on a page
// whose originLeft is 120 lands 240 twips from the page's edge.
QGroupBox *makePlacedFrame(QWidget *page, const char *name, const TwipsRect &rect,
                           const bindings::Binding &row, const PageStyle &style)
{
    QGroupBox *frame = makeFrame(page, QString::fromLatin1(name), captionOf(row),
                                 pixels({ rect.left - style.originLeft, rect.top - style.originTop,
                                          rect.width, rect.height }));
    if (style.frameColour)
        fillBackground(frame, *style.frameColour);
    return frame;
}

} // namespace

// The frame is the QObject parent and deletes this object with itself. The row must have an
// initial value, since it is dereferenced unchecked for the slider's range.
LevelSlider::LevelSlider(QWidget *frame, const LevelSliderPlace &place,
                         const bindings::Binding &row, EditorModel &model)
    : QObject(frame), m_row(row), m_model(model)
{
    // The larger value at the top; a dragged thumb is taken once, when it is released.
    const SliderRange range { row.range.high, row.range.low, *row.initial };
    m_slider = new TopMaxScrollBar(frame, QString::fromLatin1(place.slider), range);
    m_slider->setGeometry(pixels(place.sliderRect));
    m_slider->setAccessibleName(toQString(place.sliderName));
    m_label =
            makeLabel(frame, QString::fromLatin1(place.label), QString(), pixels(place.labelRect));
    if (place.boxedLabel) {
        m_label->setAlignment(Qt::AlignCenter);
        giveBorder(m_label);
        fillBackground(m_label, defaultControlColour());
    }
    readAsShown(m_label, toQString(place.labelName));
    showModel();
    // Connected after the first showModel(), so filling in the initial position is not taken for
    // an edit. The handler only informs the model; the label changes when showModel() next runs.
    m_slider->onChange([this](int position) { m_model.moveSlider(m_row, position); });
}

void LevelSlider::showModel()
{
    const EditorModel::Slider &shown = m_model.slider(m_row);
    // Blocks the slider's signals while it is moved to the model's position, so that showing a
    // value does not send it back as a user's edit.
    const QSignalBlocker quiet(m_slider);
    m_slider->setShownValue(shown.position);
    m_label->setText(QString::fromStdString(shown.label));
}

void BoundViews::place(QWidget *page, std::span<const ControlPlace> controls,
                       const PageStyle &style)
{
    // Widgets are created in table order, which Qt also takes as the default tab order, so
    // reordering the table changes keyboard navigation.
    for (const ControlPlace &control : controls) {
        if (const auto *group = std::get_if<OptionGroupPlace>(&control)) {
            const bindings::Binding &row = rowOf(group->key);
            QGroupBox *frame = makePlacedFrame(page, group->frame, group->frameRect, row, style);
            auto *view = new OptionGroup(frame, QString::fromLatin1(group->options), row, m_model);
            for (int i = 0; i < view->count(); ++i)
                view->option(i)->setGeometry(group->place(i));
            add(view);
        } else {
            const auto &slider = std::get<LevelSliderPlace>(control);
            const bindings::Binding &row = rowOf(slider.key);
            QGroupBox *frame = makePlacedFrame(page, slider.frame, slider.frameRect, row, style);
            // m_views holds plain pointers and deletes nothing; the slider belongs to its frame.
            add(new LevelSlider(frame, slider, row, m_model));
        }
    }
}

void BoundViews::showModel()
{
    for (BoundView *view : m_views)
        view->showModel();
}

void BoundViews::changed(const ModelChange &change)
{
    // Other kinds of change are ignored here; a full redraw goes through showModel().
    if (change.what != ModelChange::What::Control)
        return;
    // bindings::rowOf turns a view's row into its table index, unlike the local rowOf, which looks
    // up a key. The loop does not stop at the first match, so several views of one row are all
    // redrawn.
    for (BoundView *view : m_views)
        if (bindings::rowOf(view->row()) == change.index)
            view->showModel();
}

} // namespace orvex::ui
