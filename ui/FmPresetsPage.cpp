#include "ui/FmPresetsPage.h"

#include "ui/Twips.h"

namespace orvex::ui {

FmPresetsPage::FmPresetsPage(QWidget* window, EditorContext& context) : QGroupBox(QStringLiteral("Fréquences FM"), window), m_context(context)
{
    setObjectName(QStringLiteral("Freq_FM"));
    setGeometry(twipsRect(0, 1200, 6855, 5535));
    hide();
}

StationReadResult FmPresetsPage::startUp() { return {}; }

} // namespace orvex::ui
