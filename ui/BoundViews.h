// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <span>
#include <variant>
#include <vector>

#include <QColor>
#include <QObject>
#include <QRect>

#include "core/Bindings.h"
#include "core/EditorModel.h"

class QLabel;
class QWidget;

namespace orvex::ui {

class OptionGroup;
class TopMaxScrollBar;

// A control bound to one row of the binding table: it shows the model's
// state of that row and forwards its user's edits.
class BoundView
{
public:
    virtual ~BoundView() = default;
    virtual const bindings::Binding &row() const = 0;
    virtual void showModel() = 0;
};

struct TwipsRect
{
    int left, top, width, height;
};

// Where option i of a group sits in its frame, in twips.
using OptionPlace = QRect (*)(int index);

// A frame holding an option group: the setting's key, the frame's design
// name and rectangle, the options' design name and where each option sits.
struct OptionGroupPlace
{
    const char *key;
    const char *frame;
    TwipsRect frameRect;
    const char *options;
    OptionPlace place;
};

// A frame holding a level slider over the label that shows its value
// (rectangles in twips: the frame's on the page, the others' in the frame).
struct LevelSliderPlace
{
    const char *key;
    const char *frame;
    TwipsRect frameRect;
    const char *slider;
    TwipsRect sliderRect;
    const char *sliderName; // heard by a screen reader
    const char *label;
    TwipsRect labelRect;
    const char *labelName;
    bool boxedLabel; // bordered, centred, in the system's control colour
};

// One framed control of a page, in the page's tab order.
using ControlPlace = std::variant<OptionGroupPlace, LevelSliderPlace>;

// How a page draws its frames: the design coordinates of the page's own
// top left corner (the General page's frames are placed on the window),
// and the colour the frames are filled with, if any.
struct PageStyle
{
    int originLeft = 0;
    int originTop = 0;
    std::optional<QColor> frameColour;
};

// A vertical slider and its value label, bound to a slider row.
class LevelSlider : public QObject, public BoundView
{
    Q_OBJECT
public:
    LevelSlider(QWidget *frame, const LevelSliderPlace &place, const bindings::Binding &row,
                EditorModel &model);

    const bindings::Binding &row() const override { return m_row; }
    void showModel() override;

private:
    const bindings::Binding &m_row;
    EditorModel &m_model;
    TopMaxScrollBar *m_slider;
    QLabel *m_label;
};

// A page's bound controls by their binding row: the page's framed controls
// made from its table, and any others the page places itself. A change of a
// row reaches the views of that row and no other.
class BoundViews
{
public:
    explicit BoundViews(EditorModel &model) : m_model(model) { }

    // Makes each control of the table on `page`, in the table's order.
    void place(QWidget *page, std::span<const ControlPlace> controls, const PageStyle &style);
    void add(BoundView *view) { m_views.push_back(view); }

    void showModel();
    void changed(const ModelChange &change);

private:
    EditorModel &m_model;
    std::vector<BoundView *> m_views;
};

} // namespace orvex::ui
