// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/EditorModel.h"
#include "core/Messages.h"
#include "core/SettingsImage.h"
#include "platform/FakeFileSystem.h"
#include "stations/StationList.h"
#include "ui/EqualizerPage.h"
#include "ui/FmPresetsPage.h"
#include "ui/GeneralPage.h"
#include "ui/MessageBoxes.h"
#include "ui/ParametersPage.h"
#include "ui/SoundEffectsPage.h"
#include "ui/TopMaxScrollBar.h"
#include "QtPrinters.h"

namespace orvex::ui::testing {

// Message boxes that are read instead of shown.
class RecordedMessages : public MessageBoxes
{
public:
    QStringList shown;
    // Filled together with `shown`, so entry i of both lists belongs to the same box.
    QStringList details; // one entry a box, empty for a box without details

protected:
    // Returns at once without opening a dialog or spinning an event loop, so the code that raised
    // the box simply carries on and the test reads the text afterwards.
    void display(const QString &text, const QString &boxDetails) override
    {
        shown << text;
        details << boxDetails;
    }
};

// An option group's buttons, found by their design name, used as a user does.
class OptionsView
{
public:
    // Keeps a reference to the root, so a view must not outlive the page it was made from.
    OptionsView(QWidget &root, const QString &arrayName) : m_root(root), m_name(arrayName) { }
    // Lets a view returned by value be used with an arrow like a pointer to a widget, as in
    // `page->modeGroup()->selected()`; the temporary lives until the end of that expression.
    OptionsView *operator->() { return this; }

    QRadioButton *option(int i) const
    {
        // Joins the array name and the index: "Option9" and 2 look for "Option9_2". The result is
        // null when no such button exists, which is what ends the loops below.
        return m_root.findChild<QRadioButton *>(QStringLiteral("%1_%2").arg(m_name).arg(i));
    }
    int count() const
    {
        // Counts upwards from 0 to the first missing name, so the indexes must have no gap:
        // buttons 0, 1 and 3 would count as 2.
        int n = 0;
        while (option(n))
            ++n;
        return n;
    }
    int selected() const
    {
        for (int i = 0; option(i); ++i)
            if (option(i)->isChecked())
                return i;
        // No button is checked, as in a group where no choice was made yet.
        return -1;
    }
    // The index must name an existing button. `setChecked` emits `toggled` but not `clicked`, and
    // emits nothing when the button is already checked.
    void select(int i) { option(i)->setChecked(true); }

private:
    QWidget &m_root;
    QString m_name;
};

// What a page shows, read from its widgets by their design names, and the
// model's own calls that start-up and the window's buttons make.
class PageControls
{
public:
    PageControls(QWidget *widget, EditorModel &model, std::function<void()> load)
        : widget(widget), m_model(model), m_load(std::move(load))
    {
    }

    // Takes the pointer type, as `QObject::findChild` does, while `named` below takes the class
    // itself: `findChild<QLabel *>` against `named<QLabel>`. Both give null when nothing matches.
    template<class T>
    T findChild(const QString &name) const
    {
        return widget->findChild<T>(name);
    }
    template<class T>
    T *named(const QString &name) const
    {
        return widget->findChild<T *>(name);
    }
    // The widget passed in must be an ancestor of the page, as Qt requires.
    QPoint mapFrom(const QWidget *parent, const QPoint &pos) const
    {
        return widget->mapFrom(parent, pos);
    }
    QPalette palette() const { return widget->palette(); }
    void show() { widget->show(); }
    // Not the opposite of visible: a page that was not hidden itself gives false even while its
    // window is not shown.
    bool isHidden() const { return widget->isHidden(); }
    QString objectName() const { return widget->objectName(); }
    // The cast is unchecked, so the page must be a `QGroupBox`.
    QString title() const { return static_cast<QGroupBox *>(widget)->title(); }
    // As a successful load shows the image.
    void load() { m_load(); }

    // Not owned here: in `PageHarness` the page belongs to the harness, which destroys these
    // controls before it.
    QWidget *widget;

protected:
    EditorModel &model() const { return m_model; }
    EditorModel &m_model;
    std::function<void()> m_load;
};

// The inherited constructors, here and in the structs below, let `PageHarness` build whichever one
// matches its page with the same three arguments.
struct GeneralControls : PageControls
{
    using PageControls::PageControls;
    QLabel *contactLabel() const { return named<QLabel>(QStringLiteral("Label14")); }
    QGroupBox *contrastFrame() const { return named<QGroupBox>(QStringLiteral("Frame8")); }
    TopMaxScrollBar *contrastSlider() const
    {
        return named<TopMaxScrollBar>(QStringLiteral("VScroll2"));
    }
    QLabel *contrastLabel() const { return named<QLabel>(QStringLiteral("Label1")); }
    OptionsView abRecGroup() const { return { *widget, QStringLiteral("Option11") }; }
    void showFoundPath(const QString &path)
    {
        // The unchecked cast holds because `ControlsOf` pairs these controls with `GeneralPage`;
        // on another page it would be undefined behaviour.
        static_cast<GeneralPage *>(widget)->showFoundPath(path);
    }
    // Reads the label's tooltip, not its visible text.
    QString foundPath() const { return named<QLabel>(QStringLiteral("Label11"))->toolTip(); }
};

struct ParametersControls : PageControls
{
    using PageControls::PageControls;
    OptionsView repeatMode() const { return { *widget, QStringLiteral("Option3") }; }
    OptionsView recordingQuality() const { return { *widget, QStringLiteral("Option4") }; }
    OptionsView scrollSpeed() const { return { *widget, QStringLiteral("Option5") }; }
    OptionsView powerOff() const { return { *widget, QStringLiteral("Option6") }; }
    OptionsView backlight() const { return { *widget, QStringLiteral("Option7") }; }
    OptionsView usbMode() const { return { *widget, QStringLiteral("Option8") }; }
};

struct SoundEffectsControls : PageControls
{
    using PageControls::PageControls;
    TopMaxScrollBar *bassSlider() const
    {
        return named<TopMaxScrollBar>(QStringLiteral("VScroll3"));
    }
    QLabel *bassLabel() const { return named<QLabel>(QStringLiteral("Label15")); }
    TopMaxScrollBar *sound3DSlider() const
    {
        return named<TopMaxScrollBar>(QStringLiteral("VScroll4"));
    }
    QLabel *sound3DLabel() const { return named<QLabel>(QStringLiteral("Label17")); }
    OptionsView outputTypeGroup() const { return { *widget, QStringLiteral("Option9") }; }
    OptionsView focusGroup() const { return { *widget, QStringLiteral("Option10") }; }
};

struct EqualizerControls : PageControls
{
    using PageControls::PageControls;
    QComboBox *presetChooser() const { return named<QComboBox>(QStringLiteral("Combo1")); }
    TopMaxScrollBar *bandSlider(std::size_t b) const
    {
        // The band number ends the name, so band 2 is "VScroll1_2"; a number without a slider
        // gives null.
        return named<TopMaxScrollBar>(QStringLiteral("VScroll1_%1").arg(b));
    }
    QLabel *bandLabel(std::size_t b) const
    {
        return named<QLabel>(QStringLiteral("Label2_%1").arg(b));
    }
    QPushButton *defaultsButton() const { return named<QPushButton>(QStringLiteral("def_egal")); }
    QPushButton *flatButton() const { return named<QPushButton>(QStringLiteral("raz_egali")); }
    OptionsView modeGroup() const { return { *widget, QStringLiteral("Option1") }; }
    void fillPresetChooser() { model().fillPresetChooser(); }
    std::optional<std::size_t> chosenPreset() const { return model().chosenPreset(); }
};

struct FmPresetsControls : PageControls
{
    using PageControls::PageControls;
    QLineEdit *box(std::size_t k) const
    {
        return named<QLineEdit>(QStringLiteral("Text1_%1").arg(k));
    }
    QComboBox *cityChooser() const { return named<QComboBox>(QStringLiteral("Combo2")); }
    QListWidget *stationList() const { return named<QListWidget>(QStringLiteral("List1")); }
    QPushButton *validateButton() const { return named<QPushButton>(QStringLiteral("enreg_f_fm")); }
    OptionsView currentPresetGroup() const { return { *widget, QStringLiteral("Option2") }; }
    // The background of the box, taken from its palette's Base role; `k` must name an existing
    // box.
    QColor boxColour(std::size_t k) const { return box(k)->palette().color(QPalette::Base); }
    // Asks the model which box is selected, not which one has the keyboard focus.
    std::size_t selectedSlot() const { return model().snapshot().selectedBox; }
    StationReadResult fillCityChooser() { return model().fillCityChooser(); }
    void validateFrequencies() { model().validateFrequencies(); }
    void selectBox(std::size_t k) { model().selectBox(k); }
    void pickStation(const QListWidgetItem *station)
    {
        // A null item does nothing. Any other must belong to `stationList()`, since `row` gives -1
        // for a stranger and the cast would turn that into a huge index.
        if (station)
            model().pickStation(static_cast<std::size_t>(stationList()->row(station)));
    }
};

// Maps a page class to its controls. The general template has no definition, so a harness for a
// page without a specialization does not compile.
template<class Page>
struct ControlsOf;
template<>
struct ControlsOf<GeneralPage>
{
    using Type = GeneralControls;
};
template<>
struct ControlsOf<ParametersPage>
{
    using Type = ParametersControls;
};
template<>
struct ControlsOf<SoundEffectsPage>
{
    using Type = SoundEffectsControls;
};
template<>
struct ControlsOf<EqualizerPage>
{
    using Type = EqualizerControls;
};
template<>
struct ControlsOf<FmPresetsPage>
{
    using Type = FmPresetsControls;
};

// What a real window gives its pages: the editor model over a fake player,
// a status line that keeps every text it was set to, the message boxes, and
// a window to sit on.
class EditorBench : public ModelObserver
{
public:
    static constexpr const char *kPlayerFile = "E:\\settings.dat";

    explicit EditorBench(StationList *stations = nullptr)
        : model(fs, messages, stations), image(model.transfers().image())
    {
        window.resize(460, 500);
        // The default locale is looked up when the function runs, not when the bench is built.
        model.setDecimalSeparator([] { return QLocale().decimalPoint().toStdString(); });
        model.observe(this);
    }
    // Runs before the members are destroyed, while the model still exists, so it keeps no pointer
    // to a dead observer.
    ~EditorBench() override { model.forget(this); }

    void changed(const ModelChange &change) override
    {
        if (change.what != ModelChange::What::Status)
            return;
        status = QString::fromStdString(model.status());
        statuses << status;
        // Runs last, so the callback already finds the new text in `status` and at the end of
        // `statuses`.
        if (onStatus)
            onStatus();
    }

    // Writes straight into the image, from `first` upwards: two bytes at 255 go to 255 and 256.
    // `load()` then brings them to the controls.
    void setBytes(std::size_t first, const std::vector<std::uint8_t> &bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            image.set(first + i, bytes[i]);
    }
    std::vector<std::uint8_t> bytes(std::size_t first, std::size_t count) const
    {
        std::vector<std::uint8_t> out;
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(image.at(first + i));
        return out;
    }

    // A successful load of the image's own bytes: every control shows them,
    // then the status line says the file is loaded.
    void load()
    {
        // The file is made from the image first, so the reload brings back bytes set by `setBytes`
        // instead of replacing them.
        fs.addFile(kPlayerFile, bytes(0, layout::kFileSize));
        model.transfers().setDevicePath(kPlayerFile);
        model.reload();
    }

    // The order of these members matters: the model is built on `fs` and `messages`, and `image`
    // refers into the model, so each must be declared after what it uses.
    FakeFileSystem fs { '\\' };
    RecordedMessages messages;
    EditorModel model;
    SettingsImage &image;
    QString status; // the status line now
    QStringList statuses; // every text it was given
    std::function<void()> onStatus; // run each time the status line is set
    QWidget window;
};

// One page on a window of its own.
template<class Page>
class PageHarness : public EditorBench
{
public:
    explicit PageHarness(StationList *stations = nullptr)
        : EditorBench(stations),
          widget(std::make_unique<Page>(&window, model)),
          page(std::make_unique<typename ControlsOf<Page>::Type>(widget.get(), model,
                                                                 [this] { load(); }))
    {
    }

    // Shows the page, so that mouse events find laid-out widgets.
    void show()
    {
        // Showing the page alone would not make it visible while its parent window stays hidden.
        window.show();
        widget->show();
    }

    // The window is also its Qt parent. As a member of the derived class the page is destroyed
    // before the window and leaves its list of children, so it is not deleted twice.
    std::unique_ptr<Page> widget;
    std::unique_ptr<typename ControlsOf<Page>::Type> page;
};

} // namespace orvex::ui::testing
