#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace orvex::ui {

// The hint line explains the control under the pointer, or the one the
// keyboard just moved to. A control with a hint sets it when the pointer
// enters it or Tab gives it focus; the window's bare background and the
// controls marked as clearing empty it; every other control leaves it.
class HintLine : public QObject {
    Q_OBJECT
public:
    // `window`'s own background clears the line; `line` is the hint label.
    HintLine(QWidget* window, QLabel* line);

    void addHint(QWidget* control, const QString& hint);
    void addClearing(QWidget* control);

    QString text() const;
    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QLabel* m_line;
    QHash<QObject*, QString> m_hints; // an empty hint clears the line
};

} // namespace orvex::ui
