#pragma once

#include <QGroupBox>

#include "ui/EditorContext.h"
#include "stations/StationList.h"

namespace orvex::ui {

// The "Fréquences FM" page: the frame `Freq_FM`, hidden until its page button shows it.
class FmPresetsPage : public QGroupBox {
    Q_OBJECT
public:
    FmPresetsPage(QWidget* window, EditorContext& context);

    // Start-up share: fills the city chooser from the station list and
    // chooses its first entry. The window reports a failed or empty reading.
    StationReadResult startUp();
private:
    EditorContext& m_context;
};

} // namespace orvex::ui
