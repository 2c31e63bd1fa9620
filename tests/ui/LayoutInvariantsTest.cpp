// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the design promises of every control on the window: it lies inside
// its parent, no other control of its page or frame lies over it, and its
// caption fits its rectangle in the design font, so no part of any is cut
// off or hidden.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "WindowHarness.h"
#include "ui/Twips.h"

namespace orvex::windowtest {
namespace {

class LayoutInvariants : public ::testing::Test
{
protected:
    void SetUp() override
    {
        machine.plugPlayer();
        ASSERT_TRUE(machine.start());
        machine.makeEveryPage();
    }

    QList<QWidget *> controls() { return machine.window().findChildren<QWidget *>(); }

    Machine machine;
};

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

TEST_F(LayoutInvariants, EveryControlLiesInsideItsParent)
{
    for (QWidget *control : controls()) {
        if (control->window() != &machine.window())
            continue; // a chooser's drop-down list is a window of its own
        const QWidget *parent = control->parentWidget();
        EXPECT_TRUE(parent->rect().contains(control->geometry()))
                << nameOf(control).toStdString() << " in " << nameOf(parent).toStdString();
    }
}

// Two controls overlap when one covers more than the other's edge: the
// design's frames share a border line with the frame beside them, and its
// twenty FM boxes, 285 twips tall every 240, share their borders, 45 twips.
bool overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    const int sharedEdge = ui::twips(45);
    return common.width() > sharedEdge && common.height() > sharedEdge;
}

// The controls of every page, every frame and the window itself: none lies
// over another, whether or not its page is the one shown (every page is made
// and checked). The options of one group are one control: the design makes
// them 375 twips tall every 240, their round indicators apart.
TEST_F(LayoutInvariants, NoTwoControlsOfAPageOrFrameOverlap)
{
    int pairs = 0;
    QList<QWidget *> parents = controls();
    parents << &machine.window();
    for (QWidget *parent : parents) {
        if (parent->window() != &machine.window())
            continue;
        QList<QWidget *> children;
        for (QObject *child : parent->children())
            if (auto *widget = qobject_cast<QWidget *>(child);
                widget && !widget->isWindow() && !widget->isHidden())
                children << widget;
        for (qsizetype i = 0; i < children.size(); ++i)
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                if (qobject_cast<QRadioButton *>(children[i])
                    && qobject_cast<QRadioButton *>(children[j]))
                    continue;
                ++pairs;
                EXPECT_FALSE(overlap(children[i]->geometry(), children[j]->geometry()))
                        << nameOf(children[i]).toStdString() << " and "
                        << nameOf(children[j]).toStdString() << " on "
                        << nameOf(parent).toStdString();
            }
    }
    EXPECT_GT(pairs, 100);
}

// The room a caption has: a frame's title between the frame's corners, an
// option's text after its round indicator, a button's inside its bevel, a
// label's inside its border.
int captionRoom(const QWidget *control)
{
    const QStyle *style = control->style();
    if (qobject_cast<const QRadioButton *>(control))
        return control->width()
                - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, control)
                - style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, control);
    if (qobject_cast<const QPushButton *>(control))
        return control->width()
                - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
    if (qobject_cast<const QGroupBox *>(control))
        return control->width() - 2 * 8; // the title's inset at each end, as Qt's styles draw it
    return control->contentsRect().width();
}

TEST_F(LayoutInvariants, EveryCaptionFitsItsRectangleInTheDesignFont)
{
    // Measured only where the design font or one of its stand-ins is
    // installed: a platform without fonts (Qt's offscreen one under Wine)
    // measures every character as a box of the font's height.
    const QFontInfo used(controls().front()->font());
    if (!QFontDatabase::hasFamily(used.family()))
        GTEST_SKIP() << "no installed font stands in for the design font here (got \""
                     << used.family().toStdString() << "\")";
    int checked = 0;
    for (QWidget *control : controls()) {
        QString caption;
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            caption = button->text();
        else if (auto *frame = qobject_cast<QGroupBox *>(control))
            caption = frame->title();
        else if (auto *label = qobject_cast<QLabel *>(control); label && !label->wordWrap())
            caption = label->text();
        if (caption.trimmed().isEmpty())
            continue; // values and wrapped texts are not captions
        ++checked;
        const QFontMetrics metrics(control->font());
        EXPECT_LE(metrics.horizontalAdvance(caption), captionRoom(control))
                << nameOf(control).toStdString() << ": " << caption.toStdString();
    }
    EXPECT_GT(checked, 100);
}

} // namespace
} // namespace orvex::windowtest
