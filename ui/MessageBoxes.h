#pragma once

#include <QString>

class QWidget;

namespace orvex::ui {

// Every message box of the editor goes through here, so tests can read them
// instead of blocking on a modal box.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void show(const QString& text) = 0;
};

// Modal, OK only, no icon, the application's title as caption.
class ModalMessageBoxes : public MessageBoxes {
public:
    explicit ModalMessageBoxes(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    void show(const QString& text) override;

private:
    QWidget* m_parent;
};

} // namespace orvex::ui
