#pragma once

#include <QStringList>
#include <QTranslator>

namespace orvex::ui {

// Qt's own texts (the standard buttons, the text boxes' context menu) in
// French, like the rest of the window: Qt's translation file from the first
// of the folders that has it. False when none has.
bool loadQtFrench(QTranslator& translator, const QStringList& folders);

// Where Qt's French translation is looked for: the folder "translations"
// beside the program, where the Windows zip brings it, then the system Qt's
// translations folder.
QStringList qtTranslationFolders();

} // namespace orvex::ui
