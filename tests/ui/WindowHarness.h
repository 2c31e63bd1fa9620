// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

#include "core/Codecs.h"
#include "core/Layout.h"
#include "core/SettingsImage.h"
#include "platform/FakeFileSystem.h"
#include "ui/Editor.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/QtText.h"
#include "ui/StartUp.h"
#include "PageHarness.h"

namespace orvex::windowtest {

using ui::testing::EditorBench;
using ui::testing::RecordedMessages;

// A settings file of `size` bytes, byte i holding i % 251 unless set.
inline std::vector<std::uint8_t> settingsBytes(std::size_t size = layout::kFileSize)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 251);
    return bytes;
}

// Every field in its canonical encoding and within what its control can
// take (each option field at its last code, contrast 7), so showing the file
// changes no byte; the carried-through bytes keep the settingsBytes pattern.
inline std::vector<std::uint8_t> validSettings(std::size_t size = layout::kFileSize)
{
    SettingsImage image;
    const auto pattern = settingsBytes(SettingsImage::kCells);
    for (std::size_t i = 0; i < SettingsImage::kCells; ++i)
        image.set(i, pattern[i]);
    for (const layout::FieldEntry &entry : layout::kFields)
        if (entry.encoding == layout::Encoding::OptionCode)
            codec::writeCode(image, entry.field, static_cast<int>(entry.codes) - 1);
    for (std::size_t slot = 0; slot < layout::kFmSlots; ++slot)
        codec::writeFmSlot(image, slot, 87500 + 1000 * static_cast<std::uint32_t>(slot));
    for (std::size_t preset = 0; preset < layout::kEqualizerPresets; ++preset)
        for (std::size_t band = 0; band < layout::kEqualizerBands; ++band)
            codec::writeBandGain(image, preset, band, static_cast<int>(band) - 2);
    codec::writeLevel(image, layout::Field::Bass, 4);
    codec::writeLevel(image, layout::Field::Sound3D, 6);
    codec::writeContrast(image, 7);
    return { image.cells().begin(), image.cells().begin() + static_cast<std::ptrdiff_t>(size) };
}

template<class T>
T *child(QObject &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromUtf8(name));
}

// The status line as the window shows it.
inline QString statusLine(QWidget &window)
{
    return child<QLabel>(window, "Label10")->text();
}

// A Windows-like machine: the program in C:\Programmes\orvex\, the player on E:.
struct Machine
{
    static constexpr const char *kProgramFolder = "C:\\Programmes\\orvex";
    static constexpr const char *kBackup = "C:\\Programmes\\orvex\\settings.dat";
    static constexpr const char *kStations = "C:\\Programmes\\orvex\\station_fm2.csv";
    static constexpr const char *kPlayerRoot = "E:\\";
    static constexpr const char *kPlayerFile = "E:\\settings.dat";

    Machine()
    {
        fs.addDrive("A:\\");
        fs.addDrive("C:\\");
        fs.addDrive(kPlayerRoot);
        fs.setProgramFolder(kProgramFolder);
        fs.addFile(kStations, stationList());
    }

    static std::vector<std::uint8_t> stationList()
    {
        const std::string text =
                "Lyon*;69;98.2;Radio Un;101.1;Radio Deux\r\nParis*;75;87.8;France Inter\r\n";
        return { text.begin(), text.end() };
    }

    // A fresh window over this machine, start-up not yet run.
    ui::MainWindow &createWindow()
    {
        m_window.reset();
        m_editor = std::make_unique<ui::Editor>(fs, messages,
                                                files ? *files : ui::filesBesideProgram(fs));
        m_window = std::make_unique<ui::MainWindow>(m_editor->model(), messages);
        return *m_window;
    }
    ui::MainWindow &window() { return *m_window; }
    // The four pages made when first shown, made now.
    void makeEveryPage()
    {
        using Page = ui::MainWindow::Page;
        for (Page page : { Page::FmPresets, Page::Parameters, Page::Equalizer, Page::SoundEffects,
                           Page::General })
            m_window->showPage(page);
    }
    // A page's controls by their design names; the page is made first if it is not made yet.
    ui::testing::GeneralControls general()
    {
        return { &m_window->general(), m_window->model(), [this] { m_window->model().reload(); } };
    }
    ui::testing::FmPresetsControls fmPresets()
    {
        return { made("Freq_FM"), m_window->model(), [this] { m_window->model().reload(); } };
    }
    ui::testing::ParametersControls parameters()
    {
        return { made("parametre"), m_window->model(), [this] { m_window->model().reload(); } };
    }
    ui::testing::EqualizerControls equalizer()
    {
        return { made("egaliseur"), m_window->model(), [this] { m_window->model().reload(); } };
    }
    ui::testing::SoundEffectsControls soundEffects()
    {
        return { made("srs"), m_window->model(), [this] { m_window->model().reload(); } };
    }

    // Creates the window and runs start-up; returns whether it went on.
    bool start(std::optional<std::string> deviceFolder = std::nullopt)
    {
        ui::StartUp startUp(fs, std::move(deviceFolder));
        return startUp.run(createWindow());
    }

    // The player's file, as valid settings with the given bytes changed.
    void plugPlayer(std::vector<std::uint8_t> bytes = validSettings())
    {
        fs.addFile(kPlayerFile, std::move(bytes), { true, true, true });
    }

    FakeFileSystem fs { '\\' };
    RecordedMessages messages;
    std::optional<ui::FileLocations> files; // beside the program when unset

private:
    QWidget *made(const char *name)
    {
        if (!child<QWidget>(*m_window, name))
            makeEveryPage();
        return child<QWidget>(*m_window, name);
    }
    std::unique_ptr<ui::Editor> m_editor; // outlives its window
    std::unique_ptr<ui::MainWindow> m_window;
};

// The pointer entering a control, as Qt reports it.
inline void pointerEnters(QWidget *control)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), control->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(control, &enter);
}

// The pointer moving over `window` at `at` (window coordinates).
inline void pointerMoves(QWidget *window, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), window->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
}

using ui::toQString;

} // namespace orvex::windowtest
