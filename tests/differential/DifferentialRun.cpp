// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives one window through random runs of loads and edits, as a user would
// through its controls (found by their design names), and prints after every
// step the image's bytes, the status line, the message boxes shown (each with
// the status line at the moment it was shown), both transfer buttons and what
// every control of a made page shows. Built against two trees, the two
// outputs are compared: see scripts/differential-check.sh. With --shots DIR
// it instead loads one fixed player file and saves a picture of the window
// on each of the five pages into DIR.
#include <cstdio>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "core/Codecs.h"
#include "core/Layout.h"
#include "platform/FakeFileSystem.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/StartUp.h"
// A tree whose model is built outside its window.
#if __has_include("ui/Editor.h")
#include "ui/Editor.h"
#define ORVEX_EDITOR_OUTSIDE
#endif

using namespace orvex;

namespace {

constexpr const char *kPlayer = "E:\\settings.dat";

// Everything the runs print gathers here, from main, dump and the message boxes alike, so the
// lines stand in the order things happened. main prints and empties it after each run.
std::ostringstream out;

// The window must hold a QLabel named Label10, as the pointer is used without a check.
QString statusOf(QWidget &window)
{
    return window.findChild<QLabel *>(QStringLiteral("Label10"))->text();
}

class Recorded : public ui::MessageBoxes
{
public:
    // Null until main sets it, because the window is built with the message boxes and so comes
    // after them. A box shown before that prints an empty status.
    QWidget *window = nullptr;

protected:
    void display(const QString &text, const QString &) override
    {
        // Writing a line is all a box does here, so a run never waits for a click. The status is
        // read now because the code that showed the box may change it afterwards.
        out << "  box [" << text.toStdString() << "] status then ["
            << (window ? statusOf(*window).toStdString() : std::string()) << "]\n";
    }
};

const SettingsImage &imageOf(ui::MainWindow &window)
{
#ifdef ORVEX_MODEL
    return window.model().image();
#else
    return window.transfers().image();
#endif
}

// Builds the player's file from the run's generator alone, so the same seed gives the same bytes.
// One draw added, removed or moved here shifts every later choice of the run, and outputs from
// before and after such a change no longer compare.
std::vector<std::uint8_t> randomFile(std::mt19937 &random)
{
    // pick gives 0 to 9, so a test such as pick(random) < 6 holds six times in ten.
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 9);
    std::vector<std::uint8_t> bytes(layout::kFileSize);
    for (auto &b : bytes)
        b = static_cast<std::uint8_t>(byte(random));
    if (pick(random) < 6) {
        // Mostly plausible settings, some fields left random.
        SettingsImage image;
        // The random bytes go into the image first, so a field the loops below pass over keeps its
        // random value when the image is copied back.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            image.set(i, bytes[i]);
        // The draw comes after the encoding test, so a field of another encoding uses up no
        // number. Codes run from 0 to f.codes - 1.
        for (const layout::FieldEntry &f : layout::kFields)
            if (f.encoding == layout::Encoding::OptionCode && pick(random) < 8)
                codec::writeCode(image, f.field,
                                 std::uniform_int_distribution<int>(0, int(f.codes) - 1)(random));
        // Frequencies go from 87500 to 108000 in steps of 100: a draw of 982 is stored as 98200.
        for (std::size_t k = 0; k < layout::kFmSlots; ++k)
            if (pick(random) < 8)
                codec::writeFmSlot(image, k,
                                   std::uniform_int_distribution<std::uint32_t>(875, 1080)(random)
                                           * 100);
        for (std::size_t p = 0; p < layout::kEqualizerPresets; ++p)
            for (std::size_t b = 0; b < layout::kEqualizerBands; ++b)
                if (pick(random) < 8)
                    codec::writeBandGain(image, p, b,
                                         std::uniform_int_distribution<int>(-12, 20)(random));
        // The byte is set directly rather than through writeContrast, so values between the tens,
        // such as 57, occur as well as round ones.
        if (pick(random) < 7)
            image.set(
                    layout::offsetOf(layout::Field::Contrast),
                    static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 110)(random)));
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = image.at(i);
    }
    // One file in ten gets a length from 1 to 800, cut short or padded with zeros. About three in
    // a hundred get 801 bytes, and the others keep kFileSize.
    switch (pick(random)) {
    case 0:
        bytes.resize(std::uniform_int_distribution<std::size_t>(1, 800)(random));
        break;
    case 1:
        if (pick(random) < 3)
            bytes.resize(801);
        break;
    default:
        break;
    }
    return bytes;
}

// Prints the state after a step in a form that depends on what the window holds, not on how it was
// built, so that two trees can be compared line by line.
void dump(ui::MainWindow &window)
{
    const SettingsImage &image = imageOf(window);
    out << "  bytes";
    for (std::size_t i = 0; i < SettingsImage::kCells; ++i)
        out << ' ' << int(image.at(i));
    out << "\n  status [" << statusOf(window).toStdString() << "]\n";
    // Both buttons must exist. They are printed here because the loop below has no branch for push
    // buttons and passes over them.
    for (const char *name : { "enreg_orvex", "Command2" })
        out << "  " << name << ' '
            << window.findChild<QPushButton *>(QString::fromLatin1(name))->isEnabled() << '\n';
    QStringList lines;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // Unnamed widgets have nothing to be matched by between two trees. Widgets whose top-level
        // window is another one, such as a combo box's popup list, are left out too.
        if (name.isEmpty() || w->window() != &window)
            continue;
        // isEnabled also reports false when a parent is disabled, so greying out a whole frame
        // shows on each control in it.
        QString state = name + QStringLiteral(" enabled %1").arg(w->isEnabled());
        if (auto *s = qobject_cast<QAbstractSlider *>(w))
            state += QStringLiteral(" value %1").arg(s->value());
        else if (auto *b = qobject_cast<QRadioButton *>(w))
            state += QStringLiteral(" checked %1").arg(b->isChecked());
        else if (auto *l = qobject_cast<QLabel *>(w))
            state += QStringLiteral(" text [%1]").arg(l->text());
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            state += QStringLiteral(" text [%1] base %2")
                             .arg(e->text(), e->palette().color(QPalette::Base).name());
        else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // The index is filled in first and is only digits, so a percent sign in the item's
            // text is never taken for a place to fill.
            state += QStringLiteral(" current %1 text [%2]")
                             .arg(c->currentIndex())
                             .arg(c->currentText());
            for (int i = 0; i < c->count(); ++i)
                state += QLatin1Char('|') + c->itemText(i);
        } else if (auto *list = qobject_cast<QListWidget *>(w))
            for (int i = 0; i < list->count(); ++i)
                state += QLatin1Char('|') + list->item(i)->text();
        else
            continue;
        lines << state;
    }
    // findChildren follows the order in which widgets were created, which may differ between the
    // trees. Sorting by line removes that difference.
    lines.sort();
    for (const QString &line : lines)
        out << "  " << line.toStdString() << '\n';
}

// Gives null for a control that is missing or disabled, and the caller then leaves it alone. The
// check matters because setValue, setText and hand-emitted signals work on a disabled control,
// which a user could not reach. Visibility is not checked, so controls of a page not in front are
// used too.
template<class T>
T *find(QWidget &window, const QString &name)
{
    T *w = window.findChild<T *>(name);
    return w && w->isEnabled() ? w : nullptr;
}

// Sends the press straight to the widget, so it arrives even though main never shows the window.
// The event is handled before sendEvent returns, which is why it can live on the stack. No release
// follows.
void press(QWidget *w)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// step draws an index below 10 here and below 5 in the next table, so those literals must follow
// any change in length.
const char *kBoxTexts[] = { "88.2", "86.0",  "100",   "107,9", "abc",
                            "",     "87.55", "108.1", "99.9",  "1.079,5" };
const char *kPresetTexts[] = { "jazz", "Jazz", "xyz", "perso", "" };
// Each group's object name and its number of buttons: Option1 with 12 stands for Option1_0 to
// Option1_11.
const std::vector<std::pair<const char *, int>> kGroups = {
    { "Option1", 12 }, { "Option2", 20 }, { "Option3", 6 },  { "Option4", 7 },
    { "Option5", 6 },  { "Option6", 5 },  { "Option7", 6 },  { "Option8", 2 },
    { "Option9", 6 },  { "Option10", 2 }, { "Option11", 6 },
};

// One step, chosen at random; says what it did.
std::string step(std::mt19937 &random, FakeFileSystem &fs, ui::MainWindow &window)
{
    // n must be at least 1, as the distribution needs a range that is not empty. This is why the
    // list and combo box cases return early when the count is 0.
    auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Sixteen equal draws: the option buttons and the sliders have two cases each and come up
    // twice as often as the rest, and 15 falls to default.
    switch (below(16)) {
    case 0: {
        fs.addFile(kPlayer, randomFile(random), { true, true, true });
        if (auto *b = find<QPushButton>(window, QStringLiteral("Command1")))
            b->click();
        return "new player file, lire orvex";
    }
    case 1: {
        const int page = below(5);
        window.showPage(static_cast<ui::MainWindow::Page>(page));
        return "page " + std::to_string(page);
    }
    case 2:
    case 3: {
        const auto &[name, count] = kGroups[std::size_t(below(int(kGroups.size())))];
        const int i = below(count);
        const QString object = QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i);
        if (auto *b = find<QRadioButton>(window, object))
            b->click();
        return "click " + object.toStdString();
    }
    case 4:
    case 5: {
        static const char *sliders[] = { "VScroll1_0", "VScroll1_1", "VScroll1_2", "VScroll1_3",
                                         "VScroll1_4", "VScroll2",   "VScroll3",   "VScroll4" };
        const QString name = QString::fromLatin1(sliders[below(8)]);
        auto *s = find<QAbstractSlider>(window, name);
        // Returning here skips a draw. If one tree lacks the slider and the other has it, their
        // random sequences part from this step on, so the first differing line is the one to
        // study.
        if (!s)
            return "no slider";
        // The + 1 makes the maximum reachable: a slider from -6 to 14 draws below 21, giving 0 to
        // 20, hence -6 to 14.
        const int v = s->minimum() + below(s->maximum() - s->minimum() + 1);
        s->setValue(v);
        return "slider " + name.toStdString() + " " + std::to_string(v);
    }
    case 6: {
        const int k = below(20);
        const char *text = kBoxTexts[below(10)];
        // The text was drawn before the box is looked up, so a missing box does not disturb later
        // draws. setText emits textChanged but not textEdited.
        if (auto *e = find<QLineEdit>(window, QStringLiteral("Text1_%1").arg(k)))
            e->setText(QString::fromLatin1(text));
        return "box " + std::to_string(k) + " [" + text + "]";
    }
    case 7:
        if (auto *b = find<QPushButton>(window, QStringLiteral("enreg_f_fm")))
            b->click();
        return "valide";
    case 8: {
        const int k = below(20);
        if (auto *e = find<QLineEdit>(window, QStringLiteral("Text1_%1").arg(k)))
            press(e);
        return "press box " + std::to_string(k);
    }
    case 9: {
        auto *list = find<QListWidget>(window, QStringLiteral("List1"));
        if (!list || list->count() == 0)
            return "no station";
        const int row = below(list->count());
        // Emitted by hand, with no mouse event behind it, so the list's current row stays as it
        // was.
        emit list->itemDoubleClicked(list->item(row));
        return "station " + std::to_string(row);
    }
    case 10: {
        auto *c = find<QComboBox>(window, QStringLiteral("Combo2"));
        if (!c || c->count() == 0)
            return "no city";
        const int i = below(c->count());
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the next
        // line does. It is emitted even when the city was already the current one, as when a user
        // picks it again.
        c->setCurrentIndex(i);
        emit c->activated(i);
        return "city " + std::to_string(i);
    }
    case 11: {
        auto *c = find<QComboBox>(window, QStringLiteral("Combo1"));
        if (!c || c->count() == 0)
            return "no preset";
        // One time in three a name is typed instead of picked. setText does not emit textEdited,
        // so it is emitted by hand. The combo box must be editable, or lineEdit() would be null.
        if (below(3) == 0) {
            const QString t = QString::fromLatin1(kPresetTexts[below(5)]);
            c->lineEdit()->setText(t);
            emit c->lineEdit()->textEdited(t);
            return "preset typed [" + t.toStdString() + "]";
        }
        const int i = below(c->count());
        c->setCurrentIndex(i);
        emit c->activated(i);
        return "preset " + std::to_string(i);
    }
    case 12: {
        const char *name = below(2) ? "def_egal" : "raz_egali";
        if (auto *b = find<QPushButton>(window, QString::fromLatin1(name)))
            b->click();
        return name;
    }
    case 13: {
        const int b = below(5);
        if (auto *l = find<QLabel>(window, QStringLiteral("Label2_%1").arg(b)))
            press(l);
        return "press gain label " + std::to_string(b);
    }
    case 14: {
        // Command1 is pressed here without a new file being made first, so it meets whatever
        // earlier steps left on the drive.
        static const char *buttons[] = { "enreg_orvex", "Command8", "Command2", "Command1" };
        const char *name = buttons[below(4)];
        if (auto *b = find<QPushButton>(window, QString::fromLatin1(name)))
            b->click();
        return std::string("button ") + name;
    }
    default: {
        const int i = below(int(layout::kFileSize));
        std::vector<std::uint8_t> bytes;
        if (fs.exists(kPlayer))
            bytes = fs.file(kPlayer).bytes;
        // The file may be shorter than kFileSize, so the index is wrapped: 250 in a file of 100
        // bytes changes byte 50. The mask is not zero, so the byte is sure to differ. No button is
        // pressed, so nothing here tells the window.
        if (!bytes.empty())
            bytes[std::size_t(i) % bytes.size()] ^= 0x5a;
        fs.addFile(kPlayer, bytes, { true, true, true });
        return "player file changed outside";
    }
    }
}

} // namespace

// The window on each page, after start-up on a player whose every field
// holds a value its control can show.
int shots(const QString &folder)
{
    FakeFileSystem fs('\\');
    fs.addDrive("C:\\");
    fs.addDrive("E:\\");
    fs.setProgramFolder("C:\\Programmes\\orvex");
    const std::string stations = "Lyon*;69;98.2;Radio Un;101.1;Radio Deux\r\n";
    fs.addFile("C:\\Programmes\\orvex\\station_fm2.csv", { stations.begin(), stations.end() });
    SettingsImage image;
    // Takes the middle code: a field with 12 codes gets 6.
    for (const layout::FieldEntry &f : layout::kFields)
        if (f.encoding == layout::Encoding::OptionCode)
            codec::writeCode(image, f.field, int(f.codes) / 2);
    for (std::size_t k = 0; k < layout::kFmSlots; ++k)
        codec::writeFmSlot(image, k, 87500 + 1000 * std::uint32_t(k));
    // The product is turned into an int before 6 is taken away, as b is unsigned and the first
    // bands would wrap around instead of going negative. The gains start -6, -3, 0, 3.
    for (std::size_t p = 0; p < layout::kEqualizerPresets; ++p)
        for (std::size_t b = 0; b < layout::kEqualizerBands; ++b)
            codec::writeBandGain(image, p, b, int(3 * b) - 6);
    codec::writeLevel(image, layout::Field::Bass, 7);
    codec::writeLevel(image, layout::Field::Sound3D, 3);
    codec::writeContrast(image, 8);
    // The image can hold more cells than the file has bytes, so only the first kFileSize go into
    // the file.
    fs.addFile(kPlayer, { image.cells().begin(), image.cells().begin() + layout::kFileSize },
               { true, true, true });
    Recorded messages;
    ui::FileLocations files { "C:\\Programmes\\orvex\\station_fm2.csv", "C:\\Programmes\\orvex\\" };
#ifdef ORVEX_EDITOR_OUTSIDE
    // Declared before the window so that it is destroyed after it, since the window works on the
    // editor's model.
    ui::Editor editor(fs, messages, files);
    ui::MainWindow window(editor.model(), messages);
#else
    ui::MainWindow window(fs, messages, files);
#endif
    ui::StartUp(fs).run(window);
    window.show();
    using Page = ui::MainWindow::Page;
    int n = 0;
    for (Page page : { Page::General, Page::FmPresets, Page::Parameters, Page::Equalizer,
                       Page::SoundEffects }) {
        window.showPage(page);
        // Handling one event can post others, such as layout and repaint requests, so several
        // rounds are run before the picture is taken.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // Pictures are numbered from page-0.png to page-4.png in the order of the list above. A
        // failed save, for instance into a folder that does not exist, ends the program with
        // status 1.
        if (!window.grab().save(QStringLiteral("%1/page-%2.png").arg(folder).arg(n++)))
            return 1;
    }
    return 0;
}

int main(int argc, char **argv)
{
    const bool pictures = argc > 2 && std::string(argv[1]) == "--shots";
    // Must come before QApplication is built, as its constructor picks the platform. Offscreen
    // lets the runs go without a display.
    if (!pictures)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (pictures)
        return shots(QString::fromLocal8Bit(argv[2]));
    const int runs = argc > 1 ? std::atoi(argv[1]) : 50;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 60;
    for (int run = 0; run < runs; ++run) {
        // The run number is the seed, so run 7 is the same whether 8 or 50 runs are asked for, and
        // more steps only extend it. The standard leaves the distributions' algorithm to the
        // library, so both trees need the same one.
        std::mt19937 random(static_cast<unsigned>(run));
        // The drives, file, boxes and window are made anew for each run, so nothing carries over
        // from the one before.
        FakeFileSystem fs('\\');
        fs.addDrive("C:\\");
        fs.addDrive("E:\\");
        fs.setProgramFolder("C:\\Programmes\\orvex");
        const std::string stations =
                "Lyon*;69;98.2;Radio Un;101.1;Radio Deux\r\nParis*;75;87.8;France Inter\r\n"
                "Nice*;06;104.5;Radio Trois\r\n";
        fs.addFile("C:\\Programmes\\orvex\\station_fm2.csv", { stations.begin(), stations.end() });
        fs.addFile(kPlayer, randomFile(random), { true, true, true });
        Recorded messages;
        ui::FileLocations files { "C:\\Programmes\\orvex\\station_fm2.csv",
                                  "C:\\Programmes\\orvex\\" };
#ifdef ORVEX_EDITOR_OUTSIDE
        ui::Editor editor(fs, messages, files);
        ui::MainWindow window(editor.model(), messages);
#else
        ui::MainWindow window(fs, messages, files);
#endif
        // Set before start-up runs, so that boxes shown during start-up print a real status.
        messages.window = &window;
        out << "run " << run << " start-up\n";
        ui::StartUp(fs).run(window);
        dump(window);
        for (int s = 0; s < steps; ++s) {
            // The operands of << are evaluated left to right since C++17, so boxes shown inside
            // step land after "step N: " and before the words step returns.
            out << "run " << run << " step " << s << ": " << step(random, fs, window) << '\n';
            dump(window);
        }
        std::cout << out.str();
        // Without this the next run would print all earlier ones again.
        out.str({});
    }
    return 0;
}
