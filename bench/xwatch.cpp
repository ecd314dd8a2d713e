// Watches what an X server draws, through the Damage extension on the root
// window (on a server without a compositor, drawing into any window damages
// the root too).
//
//   porukano_xwatch launch [--quiet MS] [--timeout MS] -- PROGRAM [ARGS...]
//     Starts PROGRAM and waits for its first complete frame: a top-level
//     window mapped and drawn, then no drawing for MS milliseconds (250).
//     Prints "pid=… window=0x… mapped_ms=… frame_ms=… cpu_ms=… events=…":
//     times from the exec, and the CPU time the program has used once
//     settled. Leaves the program running, its output sent to stderr.
//
//   porukano_xwatch watch --seconds S [--window ID] [--gap MS]
//     Records every damaged rectangle for S seconds and prints how many
//     bursts of drawing there were (events closer than MS, 200, are one
//     burst), the area drawn, and each distinct rectangle; with ID, only
//     what is drawn over that window, in its coordinates.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

[[noreturn]] void fail(const char* message)
{
    std::fprintf(stderr, "porukano_xwatch: %s\n", message);
    std::exit(2);
}

// CPU time of all of PID's threads so far, from the scheduler's own count.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) return -1;
    unsigned long long total = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        if (FILE* file = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r")) {
            unsigned long long ns = 0;
            if (std::fscanf(file, "%llu", &ns) == 1) total += ns;
            std::fclose(file);
        }
    }
    closedir(dir);
    return total / 1e6;
}

struct Watcher {
    Display* display = nullptr;
    Window root = 0;
    int damageEvent = 0;

    Watcher()
    {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) fail("cannot open the display");
        root = DefaultRootWindow(display);
        int damageError = 0;
        if (!XDamageQueryExtension(display, &damageEvent, &damageError)) fail("no Damage extension");
        int major = 0;
        int minor = 0;
        XDamageQueryVersion(display, &major, &minor);
        XSelectInput(display, root, SubstructureNotifyMask);
        XDamageCreate(display, root, XDamageReportRawRectangles);
        XSync(display, False);
        drain();
    }

    void drain()
    {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }

    // Waits for the connection to be readable, at most timeoutMs.
    void waitForEvents(double timeoutMs)
    {
        if (XPending(display) > 0) return;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::max(0.0, timeoutMs)) + 1);
    }
};

int launch(int argc, char* argv[])
{
    double quietMs = 250;
    double timeoutMs = 20000;
    int first = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quiet" && i + 1 < argc) quietMs = std::atof(argv[++i]);
        else if (arg == "--timeout" && i + 1 < argc) timeoutMs = std::atof(argv[++i]);
        else if (arg == "--") { first = i + 1; break; }
    }
    if (first == 0 || first >= argc) fail("launch needs -- PROGRAM");

    Watcher watcher;
    const double execAt = nowMs();
    const pid_t pid = fork();
    if (pid < 0) fail("fork failed");
    if (pid == 0) {
        close(ConnectionNumber(watcher.display));
        dup2(STDERR_FILENO, STDOUT_FILENO);  // the caller reads only our own line
        execvp(argv[first], argv + first);
        _exit(127);
    }

    Window window = 0;
    double mappedAt = -1;
    double lastDrawnAt = -1;
    long events = 0;
    for (;;) {
        const double now = nowMs();
        if (lastDrawnAt >= 0 && now - lastDrawnAt >= quietMs) break;
        if (now - execAt > timeoutMs) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            fail("no settled frame before the timeout");
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) fail("the program ended before its first frame");
        watcher.waitForEvents(lastDrawnAt >= 0 ? quietMs - (now - lastDrawnAt) : 50);
        while (XPending(watcher.display) > 0) {
            XEvent event;
            XNextEvent(watcher.display, &event);
            const double at = nowMs();
            if (event.type == MapNotify && window == 0 && !event.xmap.override_redirect) {
                window = event.xmap.window;
                mappedAt = at;
            } else if (event.type == watcher.damageEvent + XDamageNotify && mappedAt >= 0) {
                ++events;
                lastDrawnAt = at;
            }
        }
    }
    std::printf("pid=%d window=0x%lx mapped_ms=%.1f frame_ms=%.1f cpu_ms=%.1f events=%ld\n", static_cast<int>(pid),
                window, mappedAt - execAt, lastDrawnAt - execAt, cpuMs(pid), events);
    return 0;
}

int watch(int argc, char* argv[])
{
    double seconds = 10;
    double gapMs = 200;
    Window window = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (arg == "--gap" && i + 1 < argc) gapMs = std::atof(argv[++i]);
        else if (arg == "--window" && i + 1 < argc) window = std::strtoul(argv[++i], nullptr, 0);
    }

    Watcher watcher;
    int originX = 0;
    int originY = 0;
    int width = 1 << 30;
    int height = 1 << 30;
    if (window != 0) {
        Window child = 0;
        XTranslateCoordinates(watcher.display, window, watcher.root, 0, 0, &originX, &originY, &child);
        XWindowAttributes attributes{};
        XGetWindowAttributes(watcher.display, window, &attributes);
        width = attributes.width;
        height = attributes.height;
    }

    using Rect = std::tuple<int, int, int, int>;
    std::map<Rect, long> rects;
    long events = 0;
    long bursts = 0;
    long long area = 0;
    double lastAt = -1e9;
    const double endAt = nowMs() + seconds * 1e3;
    for (double now = nowMs(); now < endAt; now = nowMs()) {
        watcher.waitForEvents(endAt - now);
        while (XPending(watcher.display) > 0) {
            XEvent event;
            XNextEvent(watcher.display, &event);
            if (event.type != watcher.damageEvent + XDamageNotify) continue;
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const int x = damage.area.x - originX;
            const int y = damage.area.y - originY;
            if (x >= width || y >= height || x + damage.area.width <= 0 || y + damage.area.height <= 0) continue;
            const double at = nowMs();
            if (at - lastAt > gapMs) ++bursts;
            lastAt = at;
            ++events;
            area += static_cast<long long>(damage.area.width) * damage.area.height;
            ++rects[{x, y, damage.area.width, damage.area.height}];
        }
    }
    std::printf("events=%ld bursts=%ld area=%lld\n", events, bursts, area);
    for (const auto& [rect, count] : rects) {
        const auto [x, y, width, height] = rect;
        std::printf("rect %d,%d %dx%d count=%ld\n", x, y, width, height, count);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "launch") == 0) return launch(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "watch") == 0) return watch(argc - 2, argv + 2);
    std::fprintf(stderr, "usage: porukano_xwatch launch [--quiet MS] [--timeout MS] -- PROGRAM [ARGS...]\n"
                         "       porukano_xwatch watch --seconds S [--window ID] [--gap MS]\n");
    return 2;
}
