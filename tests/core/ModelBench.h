// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EditorModel.h"
#include "core/Layout.h"
#include "platform/FakeFileSystem.h"

namespace orvex::testing {

// What a user would have seen of the model: each status line in turn, each
// message box and the status line at the moment it was shown.
class Recorder : public MessageSink, public ModelObserver
{
public:
    void show(const std::string &text, const std::string &) override
    {
        boxes.push_back(text);
        statusAtBox.push_back(*status);
    }
    void changed(const ModelChange &change) override
    {
        if (change.what == ModelChange::What::Status)
            statuses.push_back(*status);
    }
    std::vector<std::string> boxes, statuses, statusAtBox;
    const std::string *status = nullptr;
};

struct Bench
{
    Bench()
    {
        recorder.status = &model.status();
        model.observe(&recorder);
    }
    ~Bench() { model.forget(&recorder); }
    // A successful load of these bytes from the player.
    void load(const std::vector<std::uint8_t> &bytes)
    {
        fs.addFile("E:\\settings.dat", bytes);
        model.transfers().setDevicePath("E:\\settings.dat");
        ASSERT_TRUE(model.reload());
    }
    // A successful load of the image's own first 621 bytes.
    void load() { load(bytes(0, layout::kFileSize)); }

    SettingsImage &image() { return model.transfers().image(); }
    void setBytes(std::size_t first, const std::vector<std::uint8_t> &bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            image().set(first + i, bytes[i]);
    }
    std::vector<std::uint8_t> bytes(std::size_t first, std::size_t count)
    {
        std::vector<std::uint8_t> out;
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(image().at(first + i));
        return out;
    }
    // The five band sliders' positions and labels.
    std::vector<int> bands() const
    {
        std::vector<int> shown;
        for (std::size_t b = 0; b < layout::kEqualizerBands; ++b)
            shown.push_back(model.band(b).position);
        return shown;
    }
    std::vector<std::string> bandLabels() const
    {
        std::vector<std::string> shown;
        for (std::size_t b = 0; b < layout::kEqualizerBands; ++b)
            shown.push_back(model.band(b).label);
        return shown;
    }
    FakeFileSystem fs { '\\' };
    Recorder recorder;
    EditorModel model { fs, recorder };
};

} // namespace orvex::testing
