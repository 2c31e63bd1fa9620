// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Accessibility.h"

#include <algorithm>
#include <vector>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::ui {

namespace {

// A chooser as assistive technology sees it: named by what it chooses, its
// entry as its value, its list (and, when editable, its text) as children,
// and the list opened or closed by its actions.
class ChooserAccessible : public QAccessibleWidget
{
public:
    explicit ChooserAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::ComboBox)
    {
        // Whatever is connected to this signal is reported to assistive technology as controlled
        // by the chooser.
        addControllingSignal(QStringLiteral("activated(int)"));
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return chooser()->currentText();
        return QAccessibleWidget::text(type);
    }

    // Must agree with child() and indexOfChild(): the list is index 0, and the text field is index
    // 1 only while the chooser is editable.
    int childCount() const override { return chooser()->lineEdit() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(chooser()->view());
        if (index == 1 && chooser()->lineEdit())
            return QAccessible::queryAccessibleInterface(chooser()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == chooser()->view())
            return 0;
        if (chooser()->lineEdit() && child->object() == chooser()->lineEdit())
            return 1;
        return -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // The list sits inside a popup, so it counts as visible only while that popup is open.
        state.expanded = chooser()->view()->isVisible();
        state.editable = chooser()->isEditable();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList { showMenuAction(), pressAction() } + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // Both actions toggle: asking for the menu while the list is open closes it.
        if (action == showMenuAction() || action == pressAction()) {
            if (chooser()->view()->isVisible())
                chooser()->hidePopup();
            else
                chooser()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because accessibleFor() creates this interface only for a Chooser.
    QComboBox *chooser() const { return static_cast<QComboBox *>(widget()); }
};

// Qt calls this with the object's class name, then with each base class name in turn, so a
// subclass of Chooser is matched too. Returning null lets Qt go on to its other factories.
QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String(Chooser::staticMetaObject.className()) && object->isWidgetType())
        return new ChooserAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

bool isEnter(const QKeyEvent *key)
{
    // The keypad's Enter carries KeypadModifier, which is masked out; Shift+Enter or Ctrl+Enter
    // still fails the test.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Installed on the application object, so it sees the events of every widget before they do and
// must let through whatever it does not handle.
class EnterPressesButtons : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // This test comes first because the cast to QKeyEvent below is valid only for key events.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (!button || !button->isEnabled() || !isEnter(key))
            return false;
        // Held down, Enter presses once, as Space does.
        if (!key->isAutoRepeat())
            button->click();
        // Repeats are swallowed as well, so a held Enter does not travel on to the button's
        // parents.
        return true;
    }
};

// The view is both parent and target: the filter is deleted with it, so m_view cannot outlive the
// view.
class KeyboardPick : public QObject
{
public:
    explicit KeyboardPick(QAbstractItemView *view) : QObject(view), m_view(view) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_view || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool space = key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier;
        if (!space && !isEnter(key))
            return false;
        // Where whole rows are selected this holds one index per cell; only the first is passed
        // on, so one key press gives one pick.
        const QModelIndexList selected = m_view->selectionModel()
                ? m_view->selectionModel()->selectedIndexes()
                : QModelIndexList();
        if (selected.isEmpty())
            return false; // Space then selects the current item, as usual
        if (!key->isAutoRepeat())
            emit m_view->doubleClicked(selected.first());
        return true;
    }

private:
    QAbstractItemView *m_view;
};

// One thing Tab can reach, or a frame holding some, with its place under the root.
struct Place
{
    QWidget *widget;
    QRect rect;
    bool frame;
};

constexpr int kSharedBorder = 2; // pixels two neighbours may overlap and still sit side by side

bool takesFocus(const QWidget *widget)
{
    return widget->focusPolicy() != Qt::NoFocus;
}

// Searches the whole subtree, so a plain container several levels above a control still counts as
// a frame, while labels and empty boxes are left out.
bool holdsFocusable(const QWidget *widget)
{
    const auto children = widget->findChildren<QWidget *>();
    return std::any_of(children.begin(), children.end(), [](const QWidget *child) {
        return !child->isWindow() && takesFocus(child);
    });
}

// Looks at direct children only; frames are opened later by emitPlace(). Visibility is not
// checked, so the controls of a hidden page get their place too. `root` must be `container` or one
// of its ancestors, as mapTo() requires.
std::vector<Place> placesIn(QWidget *container, QWidget *root)
{
    std::vector<Place> places;
    for (QObject *object : container->children()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || widget->isWindow())
            continue;
        const QRect rect(widget->mapTo(root, QPoint(0, 0)), widget->size());
        // A control's own parts (a chooser's text, a list's viewport) are its business.
        if (takesFocus(widget))
            places.push_back({ widget, rect, false });
        else if (holdsFocusable(widget))
            places.push_back({ widget, rect, true });
    }
    return places;
}

// Splits `places` where nothing spans a gap along one axis, in order along it.
std::vector<std::vector<Place>> cut(std::vector<Place> places, bool rows)
{
    // Both lambdas give half-open spans: QRect::bottom() is the last pixel inside, so top 10 and
    // height 20 give bottom 29 and end 30.
    const auto start = [rows](const Place &p) { return rows ? p.rect.top() : p.rect.left(); };
    const auto end = [rows](const Place &p) {
        return rows ? p.rect.bottom() + 1 : p.rect.right() + 1;
    };
    std::stable_sort(places.begin(), places.end(),
                     [&](const Place &a, const Place &b) { return start(a) < start(b); });
    std::vector<std::vector<Place>> bands;
    int reach = 0;
    for (const Place &place : places) {
        // `reach` is the furthest end in the current band. Spans 0-20, 18-40 and 30-50 give two
        // bands: 18 is not below 20 - 2, so it opens a new one, but 30 is below 40 - 2 and joins
        // it.
        if (bands.empty() || start(place) >= reach - kSharedBorder) {
            bands.emplace_back();
            reach = end(place);
        } else {
            // The maximum keeps a short place inside a long one from pulling the band's end back.
            reach = std::max(reach, end(place));
        }
        bands.back().push_back(place);
    }
    return bands;
}

void arrange(std::vector<Place> places, QWidget *root, std::vector<QWidget *> &order);

void emitPlace(const Place &place, QWidget *root, std::vector<QWidget *> &order)
{
    if (place.frame)
        arrange(placesIn(place.widget, root), root, order);
    else
        order.push_back(place.widget);
}

// Rows are tried before columns, and each band is cut again. With a tall control on the left and
// two stacked on the right, no row gap exists, so the columns split first, then the right one into
// rows. The recursion ends because every band is smaller than the list it came from.
void arrange(std::vector<Place> places, QWidget *root, std::vector<QWidget *> &order)
{
    if (places.size() > 1) {
        for (bool rows : { true, false }) {
            auto bands = cut(places, rows);
            if (bands.size() > 1) {
                for (auto &band : bands)
                    arrange(std::move(band), root, order);
                return;
            }
        }
        // Overlapping places (pages stacked on one another): top to bottom, then left to right.
        std::stable_sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
            return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top()
                                                : a.rect.left() < b.rect.left();
        });
    }
    for (const Place &place : places)
        emitPlace(place, root, order);
}

} // namespace

Chooser::Chooser(QWidget *parent) : QComboBox(parent)
{
    // A function-local static runs once, so the first chooser installs the factory for all later
    // ones.
    static const bool accessibleInstalled = (QAccessible::installFactory(accessibleFor), true);
    (void)accessibleInstalled;
}

void pressButtonsOnEnter()
{
    static EnterPressesButtons *installed = nullptr;
    // Without an application nothing is recorded, so a later call can still install the filter.
    if (installed || !qApp)
        return;
    installed = new EnterPressesButtons(qApp);
    qApp->installEventFilter(installed);
}

void pickOnEnterOrSpace(QAbstractItemView *view)
{
    view->installEventFilter(new KeyboardPick(view));
}

// The order is taken from the geometry at the time of the call: lay the controls out first, and
// call again if they move.
void setReadingOrder(QWidget *root)
{
    std::vector<QWidget *> order;
    arrange(placesIn(root, root), root, order);
    // Each call puts the second widget right after the first, so the pairs must be linked from the
    // front. Fewer than two controls link nothing.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace orvex::ui
