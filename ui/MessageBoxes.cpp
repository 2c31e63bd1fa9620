#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace orvex::ui {

void ModalMessageBoxes::show(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, m_parent);
    box.exec();
}

} // namespace orvex::ui
