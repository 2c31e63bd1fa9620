#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace orvex::ui {

// A freshly loaded image is shown in a fixed order that crosses the pages;
// each page registers its shares at the step where they belong and the window
// runs them all.
namespace refresh {
inline constexpr int kDefaultCurves = 0;     // the equalizer's built-in curves, before anything is shown
inline constexpr int kFmFrequencies = 100;   // the twenty FM boxes
inline constexpr int kOptionGroups = 1000;   // + the field's byte offset, so groups run in file order
inline constexpr int kContrast = 3000;       // the contrast slider
inline constexpr int kBassLevel = 3010;      // bass slider, then its label
inline constexpr int kSound3DLevel = 3020;   // 3D slider, then its label
inline constexpr int kBandGains = 4000;      // the chosen equalizer preset's five bands
inline constexpr int kContrastLabel = 5000;  // the contrast value label
} // namespace refresh

class RefreshSchedule {
public:
    void add(int order, std::function<void()> share) { m_shares.emplace(order, std::move(share)); }
    void run() const
    {
        for (const auto& [order, share] : m_shares)
            share();
    }

private:
    std::multimap<int, std::function<void()>> m_shares; // equal orders run in registration order
};

} // namespace orvex::ui
