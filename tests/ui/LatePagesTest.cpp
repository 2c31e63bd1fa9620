// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pages made when first shown: over any run of loads, a window whose
// pages are made late writes the same bytes and ends on the same status as
// one whose pages were all made with it, and once made its pages show the
// same thing and go on the same way.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/Messages.h"
#include "ui/EqualizerPage.h"
#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes randomSettings(unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(layout::kFileSize);
    for (auto &b : bytes)
        b = static_cast<std::uint8_t>(byte(generator));
    return bytes;
}

// Valid settings with some words set: {offset, {low, middle, high}}.
Bytes settingsWith(std::initializer_list<std::pair<std::size_t, std::array<std::uint8_t, 3>>> words)
{
    Bytes bytes = validSettings();
    for (const auto &[offset, word] : words)
        std::copy(word.begin(), word.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

constexpr std::size_t kBass = layout::offsetOf(layout::Field::Bass);
constexpr std::size_t kSound3D = layout::offsetOf(layout::Field::Sound3D);
constexpr std::size_t kContrast = layout::offsetOf(layout::Field::Contrast);
constexpr std::size_t band(std::size_t b)
{
    return layout::bandGainOffset(0, b);
}

// What every control shows, by its place in the window.
std::map<QString, QString> shown(QWidget &window)
{
    std::map<QString, QString> states;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (widget->window() != &window)
            continue; // a chooser's drop-down list
        QString path;
        for (QWidget *w = widget; w != &window; w = w->parentWidget()) {
            QString name = w->objectName();
            if (name.isEmpty()) {
                const QObjectList siblings = w->parent()->children();
                name = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#')
                        + QString::number(siblings.indexOf(w));
            }
            path.prepend(QLatin1Char('/') + name);
        }
        QString state = QStringLiteral("visible %1 enabled %2")
                                .arg(widget->isVisibleTo(&window))
                                .arg(widget->isEnabled());
        if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
            state += QStringLiteral(" value %1").arg(slider->value());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            state += QStringLiteral(" text %1 checked %2")
                             .arg(button->text())
                             .arg(button->isChecked());
        if (auto *label = qobject_cast<QLabel *>(widget))
            state += QStringLiteral(" text ") + label->text();
        if (auto *box = qobject_cast<QLineEdit *>(widget))
            state += QStringLiteral(" text %1 cursor %2")
                             .arg(box->text())
                             .arg(box->cursorPosition());
        if (auto *chooser = qobject_cast<QComboBox *>(widget)) {
            state += QStringLiteral(" current %1").arg(chooser->currentIndex());
            for (int i = 0; i < chooser->count(); ++i)
                state += QLatin1Char('|') + chooser->itemText(i);
        }
        if (auto *list = qobject_cast<QListWidget *>(widget))
            for (int i = 0; i < list->count(); ++i)
                state += QLatin1Char('|') + list->item(i)->text();
        states[path] = state;
    }
    return states;
}

// The first control the two windows show differently, if any.
std::string firstDifference(QWidget &a, QWidget &b)
{
    const auto left = shown(a), right = shown(b);
    for (const auto &[path, state] : left) {
        const auto other = right.find(path);
        if (other == right.end())
            return path.toStdString() + " only in the first";
        if (other->second != state)
            return path.toStdString() + ": " + state.toStdString() + " / "
                    + other->second.toStdString();
    }
    return left.size() == right.size() ? std::string() : "controls only in the second";
}

struct Case
{
    const char *what;
    std::vector<Bytes> loads; // the first at start-up, each other one read by "lire orvex"
    std::size_t madeAfter; // the late window's pages are made after this many loads
};

class LatePages : public ::testing::TestWithParam<Case>
{
protected:
    // One window with every page made before start-up, one with pages made when asked.
    Machine early, late;

    void expectSameImageAndStatus(const char *when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(late.window().model().transfers().image(),
                  early.window().model().transfers().image());
        EXPECT_EQ(statusLine(late.window()), statusLine(early.window()));
    }
};

TEST_P(LatePages, WriteAndShowWhatPagesMadeWithTheWindowDo)
{
    const Case &c = GetParam();
    for (Machine *machine : { &early, &late })
        machine->plugPlayer(c.loads.front());
    early.createWindow();
    early.makeEveryPage();
    ASSERT_TRUE(ui::StartUp(early.fs).run(early.window()));
    ASSERT_TRUE(late.start());
    expectSameImageAndStatus("at start-up");

    for (std::size_t i = 1; i <= c.loads.size(); ++i) {
        if (i == c.madeAfter) {
            late.makeEveryPage();
            expectSameImageAndStatus("pages made");
            EXPECT_EQ(firstDifference(late.window(), early.window()), "");
        }
        if (i == c.loads.size())
            break;
        for (Machine *machine : { &early, &late }) {
            machine->plugPlayer(c.loads[i]);
            machine->window().model().transfers().reload();
        }
        expectSameImageAndStatus("after a load");
    }
    late.makeEveryPage();
    EXPECT_EQ(firstDifference(late.window(), early.window()), "");

    // The equalizer's buttons know the same curves and the same bands beyond their sliders.
    for (const char *button : { "def_egal", "raz_egali" }) {
        for (Machine *machine : { &early, &late })
            child<QPushButton>(machine->window(), button)->click();
        expectSameImageAndStatus("a button clicked");
    }
}

const Bytes kLevel3 = settingsWith({ { kBass, { 106, 102, 38 } } });

INSTANTIATE_TEST_SUITE_P(
        Loads, LatePages,
        ::testing::Values(
                Case { "random files",
                       { randomSettings(1), randomSettings(2), randomSettings(3),
                         randomSettings(4) },
                       4 },
                Case { "random files, pages made half way",
                       { randomSettings(5), randomSettings(6), randomSettings(7) },
                       2 },
                Case { "random files, pages made at once",
                       { randomSettings(8), randomSettings(9) },
                       1 },
                // A slider that already stands at the loaded level stores nothing,
                // so its odd low bytes stay; one that moves rewrites them.
                Case { "levels loaded twice",
                       { kLevel3,
                         settingsWith({ { kBass, { 1, 2, 38 } }, { kSound3D, { 9, 9, 200 } } }),
                         settingsWith({ { kBass, { 1, 2, 51 } }, { kSound3D, { 9, 9, 76 } } }) },
                       2 },
                // A gain beyond its slider leaves the slider where the last one put it.
                Case { "band gains beyond their sliders",
                       { settingsWith({ { band(0), { 7, 0, 0 } },
                                        { band(1), { 30, 1, 1 } },
                                        { band(2), { 200, 5, 5 } } }),
                         settingsWith({ { band(0), { 40, 0, 0 } },
                                        { band(1), { 0, 3, 3 } },
                                        { band(2), { 236, 0, 0 } } }),
                         settingsWith({ { band(0), { 7, 9, 9 } },
                                        { band(1), { 30, 0, 0 } },
                                        { band(2), { 4, 4, 4 } } }) },
                       2 },
                // The General page is made with the window in both: 55 becomes 60 alike.
                Case { "contrast and codes out of range",
                       { settingsWith({ { kContrast, { 55, 0, 0 } },
                                        { layout::offsetOf(layout::Field::EqualizerMode),
                                          { 99, 0, 0 } },
                                        { layout::offsetOf(layout::Field::CurrentFmPreset),
                                          { 20, 0, 0 } } }),
                         validSettings() },
                       2 }),
        [](const ::testing::TestParamInfo<Case> &info) {
            return "Case" + std::to_string(info.index);
        });

// The controls the Tab key visits on the page shown, in order.
QStringList tabOrder(ui::MainWindow &window)
{
    QStringList visited;
    for (QWidget *w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        if (w->isVisibleTo(&window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            visited << w->objectName() + QLatin1Char('/')
                            + QString::fromLatin1(w->metaObject()->className());
    return visited;
}

TEST(LatePagesOrder, TheTabKeyVisitsAPageAlikeWhicheverPageWasMadeFirst)
{
    using Page = ui::MainWindow::Page;
    Machine early, late;
    for (Machine *machine : { &early, &late }) {
        machine->plugPlayer();
        ASSERT_TRUE(machine->start());
    }
    early.makeEveryPage();
    for (Page page : { Page::SoundEffects, Page::Equalizer, Page::Parameters, Page::FmPresets,
                       Page::General }) {
        for (Machine *machine : { &early, &late })
            machine->window().showPage(page);
        EXPECT_EQ(tabOrder(late.window()), tabOrder(early.window())) << static_cast<int>(page);
        EXPECT_GT(tabOrder(late.window()).size(), 10);
    }
}

TEST(LatePagesAtStartUp, OnlyTheGeneralPageIsMadeAndTheStationChoicesWaitForTheirPage)
{
    Machine machine;
    machine.plugPlayer();
    ASSERT_TRUE(machine.start());
    for (const char *page : { "Freq_FM", "parametre", "egaliseur", "srs" })
        EXPECT_EQ(child<QWidget>(machine.window(), page), nullptr) << page;

    // The list is read once, at start-up: what it held then is what the page shows.
    machine.fs.removeFile(Machine::kStations);
    machine.window().showPage(ui::MainWindow::Page::FmPresets);
    auto *cities = child<QComboBox>(machine.window(), "Combo2");
    ASSERT_NE(cities, nullptr);
    EXPECT_EQ(cities->count(), 2);
    EXPECT_EQ(cities->currentText(), QStringLiteral("Lyon (69)"));
    EXPECT_EQ(child<QListWidget>(machine.window(), "List1")->count(), 2);
    EXPECT_EQ(statusLine(machine.window()), toQString(text::kLoaded));
    EXPECT_TRUE(machine.messages.shown.isEmpty());
}

} // namespace
} // namespace orvex::windowtest
