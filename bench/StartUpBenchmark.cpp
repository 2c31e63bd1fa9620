// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the editor takes to show its window, and how much memory it holds
// by then, against a bare Qt window of the same size and title.
//
// Both programs are started alternately on the same X display, each run timed
// from just before the program is spawned until the X server reports a
// top-level window with the given title mapped (with no window manager, a
// mapped top-level window is viewable and unobscured at once). At that moment
// the program's peak resident memory (VmHWM in /proc/PID/status) is read, and
// the program is killed. The medians of each and their ratios are printed.
//
//   orvex_startup_benchmark --title TITLE --bare PROGRAM --editor PROGRAM
//                           [--baseline PROGRAM] [--runs N] [--with-text]
//                           [--launcher LAUNCHER] [--] [EDITOR ARGUMENTS...]
//
// With --baseline, another build of the editor (an earlier version) is
// started in the same rounds, with the same arguments, and the editor is
// also given as a ratio to it.
// With --with-text, the bare program is also started with --text, a window
// showing one line of text, to show what drawing any text at all costs.
// With --launcher, each program is started as "LAUNCHER PROGRAM ...", as
// Windows programs are under Wine. The memory is then that of the process
// whose command line names the program: Wine's loader keeps its process id
// as it turns into the Windows program and names it, but another launcher
// may start the program as a process of its own.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int kTimeoutMs = 20000;

struct Sample
{
    double milliseconds;
    long kilobytes;
    int width = 0,
        height = 0; // of the window seen, to tell it from a message box of the same title
    pid_t started = 0; // the process spawned
    pid_t measured = 0; // the process whose memory was read
};

double nowMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long peakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The first word of the process's command line, or nothing once it has ended.
std::string commandOf(pid_t pid)
{
    std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
    std::string first;
    std::getline(cmdline, first, '\0');
    return first;
}

// The process running `program`: `pid` itself when it names the program,
// else another process that does (the program's path is our own, so no
// other user's process has it), else `pid`.
pid_t processRunning(pid_t pid, const std::string &program)
{
    if (commandOf(pid) == program)
        return pid;
    std::error_code unreadable;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", unreadable)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t other = static_cast<pid_t>(std::stol(name));
        if (commandOf(other) == program)
            return other;
    }
    return pid;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

class Display
{
public:
    Display()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            std::fprintf(stderr,
                         "orvex_startup_benchmark: cannot open the X display (is DISPLAY set?)\n");
            std::exit(1);
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // Every window made or mapped on the root, whoever makes it.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_netWmName = atom("_NET_WM_NAME");
        m_utf8 = atom("UTF8_STRING");
        xcb_flush(m_connection);
    }
    ~Display() { xcb_disconnect(m_connection); }

    // Waits for a top-level window titled `title` to be mapped; returns the
    // time it was seen, or nothing when `pid` ends or the wait times out.
    // The memory is read from the process running `program` when that is
    // not empty.
    std::optional<double> waitForMapped(const std::string &title, pid_t pid,
                                        const std::string &program, Sample &sample)
    {
        const double deadline = nowMs() + kTimeoutMs;
        pollfd fd { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
        while (nowMs() < deadline) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
                if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                    continue;
                const double seen = nowMs();
                const pid_t measured = program.empty() ? pid : processRunning(pid, program);
                const long kb = peakResidentKb(measured);
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (map->event == m_root && titleOf(map->window) == title) {
                    sample = { seen, kb, 0, 0, pid, measured };
                    sizeOf(map->window, sample);
                    return seen;
                }
            }
            if (xcb_connection_has_error(m_connection))
                return std::nullopt;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                return std::nullopt;
            poll(&fd, 1, 100);
        }
        return std::nullopt;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        auto cookie =
                xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
                xcb_intern_atom_reply(m_connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    void sizeOf(xcb_window_t window, Sample &sample)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
                xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window),
                                       nullptr),
                &std::free);
        if (reply) {
            sample.width = reply->width;
            sample.height = reply->height;
        }
    }

    std::string titleOf(xcb_window_t window)
    {
        auto cookie = xcb_get_property(m_connection, 0, window, m_netWmName, m_utf8, 0, 1024);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
                xcb_get_property_reply(m_connection, cookie, nullptr), &std::free);
        if (!reply)
            return {};
        return { static_cast<const char *>(xcb_get_property_value(reply.get())),
                 static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) };
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
};

struct Program
{
    std::string label;
    std::vector<std::string> argv;
    std::vector<Sample> samples;
    std::string launched; // the program a launcher starts, or empty
};

bool runOnce(Display &display, const std::string &title, Program &program)
{
    std::vector<char *> argv;
    for (auto &arg : program.argv)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    const double start = nowMs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "orvex_startup_benchmark: cannot start %s: %s\n", argv[0],
                     std::strerror(spawned));
        return false;
    }
    Sample sample {};
    const auto seen = display.waitForMapped(title, pid, program.launched, sample);
    if (seen && sample.measured != pid)
        kill(sample.measured, SIGKILL);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!seen) {
        std::fprintf(stderr, "orvex_startup_benchmark: %s never showed a window titled \"%s\"\n",
                     argv[0], title.c_str());
        return false;
    }
    sample.milliseconds = *seen - start;
    program.samples.push_back(sample);
    return true;
}

[[noreturn]] void usage()
{
    std::fprintf(stderr,
                 "usage: orvex_startup_benchmark --title TITLE --bare PROGRAM --editor PROGRAM "
                 "[--runs N] [--with-text] [--launcher LAUNCHER] [--] [EDITOR ARGUMENTS...]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char **argv)
{
    std::string title;
    Program bare { "bare window", {}, {}, {} };
    Program editor { "editor", {}, {}, {} };
    Program text { "bare + text", {}, {}, {} };
    Program baseline { "baseline", {}, {}, {} };
    int runs = 15;
    bool withText = false;
    std::string launcher;
    int at = 1;
    for (; at < argc; ++at) {
        const std::string option = argv[at];
        if (option == "--") {
            ++at;
            break;
        }
        if (option == "--with-text") {
            withText = true;
            continue;
        }
        if (at + 1 >= argc)
            usage();
        if (option == "--title")
            title = argv[++at];
        else if (option == "--bare")
            bare.argv = { argv[++at] };
        else if (option == "--editor")
            editor.argv = { argv[++at] };
        else if (option == "--baseline")
            baseline.argv = { argv[++at] };
        else if (option == "--runs")
            runs = std::atoi(argv[++at]);
        else if (option == "--launcher")
            launcher = argv[++at];
        else
            usage();
    }
    for (; at < argc; ++at) {
        editor.argv.emplace_back(argv[at]);
        if (!baseline.argv.empty())
            baseline.argv.emplace_back(argv[at]);
    }
    if (title.empty() || bare.argv.empty() || editor.argv.empty() || runs < 1)
        usage();

    std::vector<Program *> programs { &bare, &editor };
    if (!baseline.argv.empty())
        programs.push_back(&baseline);
    if (withText) {
        text.argv = { bare.argv.front(), "--text" };
        programs.push_back(&text);
    }
    if (!launcher.empty()) {
        for (Program *program : programs) {
            program->launched = program->argv.front();
            program->argv.insert(program->argv.begin(), launcher);
        }
    }

    Display display;
    // One run of each first, not counted: the page cache and the font cache
    // are then warm for all.
    for (Program *program : programs) {
        if (!runOnce(display, title, *program))
            return 1;
    }
    // A window of another size is not the one measured: a message box carries the same title.
    const int width = bare.samples.back().width;
    const int height = bare.samples.back().height;
    auto sameSize = [&](const Sample &shown) {
        if (shown.width == width && shown.height == height)
            return true;
        std::fprintf(stderr,
                     "orvex_startup_benchmark: a %dx%d window was shown, the bare one is %dx%d (a "
                     "message box?)\n",
                     shown.width, shown.height, width, height);
        return false;
    };
    for (Program *program : programs) {
        if (!sameSize(program->samples.back()))
            return 1;
        // Whose memory is measured, to be seen in the output.
        if (!launcher.empty()) {
            const Sample &s = program->samples.back();
            std::printf("%s: memory of process %d, %s, running %s\n", program->label.c_str(),
                        static_cast<int>(s.measured),
                        s.measured == s.started ? "the one started" : "not the one started",
                        program->launched.c_str());
        }
        program->samples.clear();
    }
    std::printf("%4s  %-12s %10s %12s\n", "run", "program", "time (ms)", "VmHWM (kB)");
    for (int run = 0; run < runs; ++run) {
        // Each round begins with another program.
        std::vector<Program *> order = programs;
        std::rotate(order.begin(), order.begin() + run % static_cast<int>(order.size()),
                    order.end());
        for (Program *program : order) {
            usleep(100'000); // the previous program's exit settles first
            if (!runOnce(display, title, *program) || !sameSize(program->samples.back()))
                return 1;
            const Sample &s = program->samples.back();
            std::printf("%4d  %-12s %10.1f %12ld\n", run + 1, program->label.c_str(),
                        s.milliseconds, s.kilobytes);
        }
    }

    auto times = [](const Program &p) {
        std::vector<double> v;
        for (const auto &s : p.samples)
            v.push_back(s.milliseconds);
        return median(v);
    };
    auto memory = [](const Program &p) {
        std::vector<double> v;
        for (const auto &s : p.samples)
            v.push_back(static_cast<double>(s.kilobytes));
        return median(v);
    };
    std::vector<double> pairRatios;
    for (int run = 0; run < runs; ++run)
        pairRatios.push_back(editor.samples[run].milliseconds / bare.samples[run].milliseconds);

    std::printf("\nmedians of %d runs each\n", runs);
    std::printf("%-12s %10.1f ms %10.0f kB\n", bare.label.c_str(), times(bare), memory(bare));
    std::printf("%-12s %10.1f ms %10.0f kB\n", editor.label.c_str(), times(editor), memory(editor));
    if (withText)
        std::printf("%-12s %10.1f ms %10.0f kB   (%.2fx, %.2fx the bare window)\n",
                    text.label.c_str(), times(text), memory(text), times(text) / times(bare),
                    memory(text) / memory(bare));
    if (!baseline.argv.empty()) {
        std::vector<double> basePairs;
        std::vector<double> baseMemoryPairs;
        for (int run = 0; run < runs; ++run) {
            basePairs.push_back(editor.samples[run].milliseconds
                                / baseline.samples[run].milliseconds);
            baseMemoryPairs.push_back(static_cast<double>(editor.samples[run].kilobytes)
                                      / static_cast<double>(baseline.samples[run].kilobytes));
        }
        std::printf("%-12s %10.1f ms %10.0f kB   (the editor: %.3fx, %.3fx; median of pairs "
                    "%.3fx, %.3fx)\n",
                    baseline.label.c_str(), times(baseline), memory(baseline),
                    times(editor) / times(baseline), memory(editor) / memory(baseline),
                    median(basePairs), median(baseMemoryPairs));
    }
    std::printf("ratio        %10.2fx    %10.2fx   (time: median of pairs %.2fx, %.2fx to %.2fx)\n",
                times(editor) / times(bare), memory(editor) / memory(bare), median(pairRatios),
                *std::min_element(pairRatios.begin(), pairRatios.end()),
                *std::max_element(pairRatios.begin(), pairRatios.end()));
    return 0;
}
