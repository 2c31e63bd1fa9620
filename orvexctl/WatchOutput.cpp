// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/WatchOutput.h"

#include <ostream>

#include "core/Json.h"
#include "orvexctl/Output.h"
#include "orvexctl/Texts.h"
#include "orvexctl/WatchTexts.h"

namespace orvex::control {

namespace {

namespace t = text::watch;
using Kind = WatchEvent::Kind;

// Turns watch events into output, as JSON objects or as French text. A failure goes to the error
// stream first, whatever the form; JSON then takes every kind through eventJson, while in text the
// summary is dealt with before the remaining kinds look up their pattern. The names returned here
// are the "event" values a script reads, so changing one changes the output format. Folder names
// and messages are quoted for JSON, or made visible for text, before they are printed.
const char *eventName(Kind kind)
{
    switch (kind) {
    case Kind::Present:
        return "present";
    case Kind::Arrived:
        return "arrived";
    case Kind::Left:
        return "left";
    case Kind::Changed:
        return "changed";
    case Kind::Applied:
        return "applied";
    case Kind::UpToDate:
        return "up_to_date";
    case Kind::WouldChange:
        return "would_change";
    case Kind::Failed:
        return "failed";
    case Kind::Summary:
        return "summary";
    }
    // Serves only a value that no case names. The switch has no default, so a compiler can warn
    // when a new kind is left out.
    return "";
}

const char *textPattern(Kind kind)
{
    switch (kind) {
    case Kind::Present:
        return t::kPresent;
    case Kind::Arrived:
        return t::kArrived;
    case Kind::Left:
        return t::kLeft;
    case Kind::Changed:
        return t::kChanged;
    case Kind::Applied:
        return t::kApplied;
    case Kind::UpToDate:
        return t::kUpToDate;
    case Kind::WouldChange:
        return t::kWouldChange;
    // printEvent deals with these two before it asks for a pattern; the bare %1 below is a
    // fallback that would show the folder alone.
    case Kind::Failed:
    case Kind::Summary:
        break;
    }
    return "%1";
}

} // namespace

std::string eventJson(const WatchEvent &event)
{
    std::string line = "{\"event\": " + json::quoted(eventName(event.kind))
            + ", \"time\": " + json::quoted(json::isoUtc(event.time));
    // A summary concerns no single player, so it ends here without folder or file. With 2 updated,
    // 1 up to date and 0 failed, the line ends in "updated": 2, "up_to_date": 1, "failed": 0}.
    if (event.kind == Kind::Summary)
        return line + ", \"updated\": " + std::to_string(event.updated)
                + ", \"up_to_date\": " + std::to_string(event.upToDate)
                + ", \"failed\": " + std::to_string(event.failed) + "}";
    line += ", \"folder\": " + json::quoted(event.folder)
            + ", \"file\": " + json::quoted(event.file);
    // A mount point named in another encoding than UTF-8: its bytes as they are.
    if (!json::isUtf8(event.file))
        line += ", \"path_bytes\": " + json::quoted(json::hexBytes(event.file));
    // For these two kinds the array is written even when it is empty, so a reader can count on the
    // key; other kinds leave it out.
    if (event.kind == Kind::Applied || event.kind == Kind::WouldChange) {
        line += ", \"changes\": [";
        bool first = true;
        for (const SettingChange &change : event.changes) {
            // The separator goes before each object but the first, so two changes give [{...},
            // {...}] with no trailing comma. The before and after values are not quoted here:
            // values::json supplies them as JSON.
            line += std::string(first ? "" : ", ")
                    + "{\"key\": " + json::quoted(change.binding->key)
                    + ", \"caption\": " + json::quoted(change.binding->caption)
                    + ", \"before\": " + values::json(*change.binding, change.before)
                    + ", \"after\": " + values::json(*change.binding, change.after) + "}";
            first = false;
        }
        line += "]";
    }
    if (event.kind == Kind::Failed)
        line += ", \"message\": " + json::quoted(event.message);
    return line + "}";
}

void printEvent(const WatchEvent &event, bool json, std::ostream &out, std::ostream &err)
{
    // In text form the error stream is the only place a failure shows. With JSON it goes on, so
    // that standard output still holds every event.
    if (event.kind == Kind::Failed) {
        err << text::control::kPrefix << visible(event.message) << std::endl;
        if (!json)
            return;
    }
    if (json) {
        out << eventJson(event) << std::endl;
        return;
    }
    if (event.kind == Kind::Summary) {
        out << fill(t::kSummary,
                    { std::to_string(event.updated), std::to_string(event.upToDate),
                      std::to_string(event.failed) })
            << std::endl;
        return;
    }
    // A mount point's name may hold a line break: shown escaped, it forges no line.
    out << fill(textPattern(event.kind), { visible(event.folder) }) << '\n';
    for (const SettingChange &change : event.changes)
        out << fill(t::kChangeLine,
                    { std::string(change.binding->caption), values::display(change.before),
                      values::display(change.after) })
            << '\n';
    // One flush after the last line, so the event's heading and its changes are pushed out
    // together.
    out << std::flush;
}

} // namespace orvex::control
