#include "ui/EqualizerPage.h"

#include "ui/Twips.h"

namespace orvex::ui {

EqualizerPage::EqualizerPage(QWidget* window, EditorContext& context) : QGroupBox(QStringLiteral("Egaliseur"), window), m_context(context)
{
    setObjectName(QStringLiteral("egaliseur"));
    setGeometry(twipsRect(0, 1200, 6855, 5535));
    hide();
}

void EqualizerPage::startUp() {}

} // namespace orvex::ui
