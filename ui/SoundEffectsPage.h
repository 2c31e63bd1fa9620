#pragma once

#include <QGroupBox>

#include "ui/EditorContext.h"


namespace orvex::ui {

// The "WOW-SRS" page: the frame `srs`, hidden until its page button shows it.
class SoundEffectsPage : public QGroupBox {
    Q_OBJECT
public:
    SoundEffectsPage(QWidget* window, EditorContext& context);

private:
    EditorContext& m_context;
};

} // namespace orvex::ui
