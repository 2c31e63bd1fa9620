#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/Messages.h"
#include "core/SettingsImage.h"
#include "stations/StationList.h"
#include "ui/EditorContext.h"
#include "ui/MessageBoxes.h"
#include "ui/RefreshSchedule.h"

namespace orvex::ui::testing {

// Message boxes that are read instead of shown.
class RecordedMessages : public MessageBoxes {
public:
    void show(const QString& text) override { shown << text; }
    QStringList shown;
};

// One page on a window of its own, with the image, status line, message
// boxes and refresh order a real window would give it.
template <class Page>
class PageHarness {
public:
    explicit PageHarness(StationList* stations = nullptr)
        : context{image, [this](const QString& text) { status = text; }, messages, refresh, stations},
          page(std::make_unique<Page>(&window, context))
    {
        window.resize(460, 500);
    }

    // As a successful load does: the bytes are in the image, every page shows
    // them in the refresh order, and the status line says the file is loaded.
    void load()
    {
        refresh.run();
        status = QString::fromUtf8(text::kLoaded);
    }

    void setBytes(std::size_t first, const std::vector<std::uint8_t>& bytes)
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

    // Shows the page, so that mouse events find laid-out widgets.
    void show()
    {
        window.show();
        page->show();
    }

    SettingsImage image;
    QString status;
    RecordedMessages messages;
    RefreshSchedule refresh;
    EditorContext context;
    QWidget window;
    std::unique_ptr<Page> page;
};

} // namespace orvex::ui::testing
