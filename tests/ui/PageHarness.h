// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/Messages.h"
#include "core/SettingsImage.h"
#include "stations/StationList.h"
#include "ui/EditorContext.h"
#include "ui/MessageBoxes.h"
#include "QtPrinters.h"

namespace orvex::ui::testing {

// Message boxes that are read instead of shown.
class RecordedMessages : public MessageBoxes
{
public:
    QStringList shown;
    QStringList details; // one entry a box, empty for a box without details

protected:
    void display(const QString &text, const QString &boxDetails) override
    {
        shown << text;
        details << boxDetails;
    }
};

// What a real window gives its pages: the image, a status line that keeps
// every text it was set to, the message boxes, and a window to sit on.
struct EditorBench
{
    explicit EditorBench(StationList *stations = nullptr)
        : context { image,
                    [this](const QString &text) {
                        status = text;
                        statuses << text;
                    },
                    messages, stations }
    {
        window.resize(460, 500);
    }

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

    SettingsImage image;
    QString status; // the status line now
    QStringList statuses; // every text it was given
    RecordedMessages messages;
    EditorContext context;
    QWidget window;
};

// One page on a window of its own.
template<class Page>
class PageHarness : public EditorBench
{
public:
    explicit PageHarness(StationList *stations = nullptr)
        : EditorBench(stations), page(std::make_unique<Page>(&window, context))
    {
    }

    // As a successful load does: the page shows the image, then the status
    // line says the file is loaded.
    void load()
    {
        page->load();
        status = QString::fromUtf8(text::kLoaded);
    }

    // Shows the page, so that mouse events find laid-out widgets.
    void show()
    {
        window.show();
        page->show();
    }

    std::unique_ptr<Page> page;
};

} // namespace orvex::ui::testing
