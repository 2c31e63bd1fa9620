// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QLabel;
class QWidget;

namespace orvex::ui {

// The hint line explains the control under the pointer, or the one the
// keyboard just moved to. A control's hint is its status tip, which Qt
// announces when the pointer enters it; Tab giving it focus shows it too. The
// line keeps it until another control's hint replaces it, or the window's
// bare background or a control marked as clearing empties it. Leaving a
// control clears nothing, so every other control leaves the line as it is.
class HintLine : public QObject
{
    Q_OBJECT
public:
    // `window`'s own background clears the line; `line` is the hint label.
    HintLine(QWidget *window, QLabel *line);

    static void giveHint(QWidget *control, const QString &hint);
    void addClearing(QWidget *control);
    // A widget whose bare parts show the window's background, as the page
    // area does where the General page has no control.
    void addBackground(QWidget *area);

    void clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QLabel *m_line;
};

} // namespace orvex::ui
