#pragma once

#include <QGroupBox>

#include "ui/EditorContext.h"


namespace orvex::ui {

// The "Egaliseur" page: the frame `egaliseur`, hidden until its page button shows it.
class EqualizerPage : public QGroupBox {
    Q_OBJECT
public:
    EqualizerPage(QWidget* window, EditorContext& context);

    // Start-up share: fills the preset chooser and chooses its first entry.
    void startUp();
private:
    EditorContext& m_context;
};

} // namespace orvex::ui
