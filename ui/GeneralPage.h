// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include <QWidget>

#include "ui/EditorContext.h"

class QGroupBox;
class QLabel;
class QWidget;

namespace orvex::ui {

class OptionGroup;
class TopMaxScrollBar;

// The General page, what the window shows at start-up. It has no frame of
// its own: the four information labels and the two frames "A<>B-Rec" and
// "Contraste" lie on the window's background in the page area.
class GeneralPage : public QWidget
{
    Q_OBJECT
public:
    GeneralPage(QWidget *parent, EditorContext &context);

    // The A<>B-Rec key, then the contrast slider and, once it is set, its label.
    void load();

    QLabel *contactLabel() const { return m_contact; } // Label14
    QGroupBox *contrastFrame() const { return m_contrastFrame; } // Frame8
    TopMaxScrollBar *contrastSlider() const { return m_contrast; } // VScroll2
    QLabel *contrastLabel() const { return m_contrastLabel; } // Label1
    OptionGroup *abRecGroup() const { return m_abRec; } // Option11

    // The player's root as Label11 shows it: a path too long for the label
    // keeps its end, the full text is in the tooltip.
    void showFoundPath(const QString &path);
    QString foundPath() const { return m_foundPathText; }

private:
    void contrastChanged(int level);
    void loadContrast();
    void showContrastLabel();

    EditorContext &m_context;
    QLabel *m_contact;
    QLabel *m_foundPath;
    QString m_foundPathText;
    QGroupBox *m_contrastFrame;
    TopMaxScrollBar *m_contrast;
    QLabel *m_contrastLabel;
    OptionGroup *m_abRec;
    // A loaded level the slider cannot take (a byte of 106 or more).
    std::optional<int> m_levelBeyondSlider;
};

} // namespace orvex::ui
