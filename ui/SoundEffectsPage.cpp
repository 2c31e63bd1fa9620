#include "ui/SoundEffectsPage.h"

#include "ui/Twips.h"

namespace orvex::ui {

SoundEffectsPage::SoundEffectsPage(QWidget* window, EditorContext& context) : QGroupBox(QStringLiteral("WOW-SRS"), window), m_context(context)
{
    setObjectName(QStringLiteral("srs"));
    setGeometry(twipsRect(0, 1200, 6855, 5535));
    hide();
}


} // namespace orvex::ui
