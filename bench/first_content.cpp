// first_content.cpp - one measured run of a program in an X display: the time from exec to its
// first content on the screen, its resident memory after a while, and the CPU it takes on the
// screen it then shows. The same polling for every program, so that programs compare fairly.
//
//   first_content [--poll-ms 10] [--memory-at-s 10] [--cpu-for-s 20] [--smaps] [--threads]
//                 [--then-hidden-for-s S] -- PROGRAM ARGS...
//
// The screen is grabbed whole (XGetImage of the root window) every poll; "content" is the first
// grab holding at least two colours besides the root's black (an empty window filled with one
// colour is not content yet; the floor program draws two). Memory is the resident set (VmRSS)
// of the program and all its descendants; CPU is the time their threads run over the window that
// follows (the scheduler's count in nanoseconds), as a share of one core. The program finds the
// moment of its exec in its environment (LL_EXEC_MONOTONIC_NS, the monotonic clock in ns).
// Prints one line:
//   first_content_ms=... rss_mib=... cpu_percent=... faults_per_min=...
// (faults_per_min: the minor page faults of the processes over the CPU window, a minute's worth:
// memory handed back to the system and then touched again.)
// With --smaps, the lines before it break the resident memory at that moment down by mapping
// (/proc/PID/smaps of the program itself): "rss_kib=N name", largest first, the anonymous
// mappings under their kind ([heap], [stack], [anon]), files under their name.
// With --threads, they also give the CPU of each thread over that window, summed by thread
// name, and how often such threads were put on a processor (woken, or let run again after being
// preempted), a second's worth: "cpu_thread_percent=P runs_per_s=R name".
// With --then-hidden-for-s, the program's windows are then unmapped (as minimising them does) and
// its CPU is measured again for S seconds after a second to settle: " hidden_cpu_percent=P" on
// the line ("-" if it has no window that names its pid).
// The program runs in a process group of its own and is ended with it.
// Depends on: Xlib, Linux /proc.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The measured program's process group, ended with this program when it is ended itself.
pid_t g_child = 0;

void endChild(int) {
    if (g_child > 0) kill(-g_child, SIGKILL);
    _exit(1);
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The pids of `root` and every process below it.
std::vector<int> tree(int root) {
    std::vector<std::pair<int, int>> parents;  // (pid, ppid)
    if (DIR* proc = opendir("/proc")) {
        while (dirent* e = readdir(proc)) {
            const int pid = std::atoi(e->d_name);
            if (pid <= 0) continue;
            std::ifstream in("/proc/" + std::string(e->d_name) + "/stat");
            std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const size_t close = stat.rfind(')');
            if (close == std::string::npos) continue;
            std::istringstream fields(stat.substr(close + 2));
            std::string state;
            int ppid = 0;
            fields >> state >> ppid;
            parents.emplace_back(pid, ppid);
        }
        closedir(proc);
    }
    std::vector<int> out{root};
    for (size_t i = 0; i < out.size(); ++i)
        for (const auto& [pid, ppid] : parents)
            if (ppid == out[i]) out.push_back(pid);
    return out;
}

double rssMib(const std::vector<int>& pids) {
    double kib = 0;
    for (int pid : pids) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("VmRSS:", 0) == 0) kib += std::atof(line.c_str() + 6);
    }
    return kib / 1024;
}

// The program's resident memory by mapping, largest first, on stdout.
void printSmaps(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::map<std::string, long> kib;
    std::string line, name;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:") {
            long k = 0;
            fields >> k;
            kib[name] += k;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            // A mapping's header: range, permissions, offset, device, inode, [name].
            std::string perms, offset, device, inode;
            fields >> perms >> offset >> device >> inode;
            name.clear();
            std::getline(fields >> std::ws, name);
            if (name.empty()) name = "[anon]";
            const size_t slash = name.rfind('/');
            if (name[0] == '/' && slash != std::string::npos) name = name.substr(slash + 1);
        }
    }
    std::vector<std::pair<long, std::string>> sorted;
    for (const auto& [n, k] : kib)
        if (k > 0) sorted.emplace_back(k, n);
    std::sort(sorted.rbegin(), sorted.rend());
    for (const auto& [k, n] : sorted) std::printf("rss_kib=%ld %s\n", k, n.c_str());
}

// A thread's name (comm) from its /proc stat file.
std::string threadName(const std::string& task) {
    std::ifstream in(task + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return "?";
    return stat.substr(open + 1, close - open - 1);
}

// What a thread has run so far, from its schedstat: the scheduler's own sum of its running time
// (in nanoseconds; the user and system times of /proc stat come in 10 ms ticks, too coarse for a
// program that takes a few milliseconds a second) and the number of times it was put on a
// processor.
struct Runs {
    double seconds = 0;
    double count = 0;
};

Runs threadRuns(const std::string& task) {
    std::ifstream in(task + "/schedstat");
    double ns = 0, waited = 0, count = 0;
    in >> ns >> waited >> count;
    return {ns / 1e9, count};
}

// What every thread of the processes has run, summed by thread name.
std::map<std::string, Runs> runsByName(const std::vector<int>& pids) {
    std::map<std::string, Runs> runs;
    for (int pid : pids) {
        const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
        DIR* dir = opendir(tasks.c_str());
        if (!dir) continue;
        while (dirent* e = readdir(dir)) {
            if (std::atoi(e->d_name) <= 0) continue;
            const std::string task = tasks + "/" + e->d_name;
            const Runs r = threadRuns(task);
            Runs& sum = runs[threadName(task)];
            sum.seconds += r.seconds;
            sum.count += r.count;
        }
        closedir(dir);
    }
    return runs;
}

// The time the processes' threads have run, in seconds. A thread that ends between two
// readings is left out of their difference; one that starts between them counts from zero.
double cpuSeconds(const std::vector<int>& pids) {
    double total = 0;
    for (const auto& [name, r] : runsByName(pids)) total += r.seconds;
    return total;
}

// The minor page faults of the processes so far: field 10 of /proc/PID/stat (the fields after
// the name, which ends at the last ')', start at field 3).
long minorFaults(const std::vector<int>& pids) {
    long total = 0;
    for (int pid : pids) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 1));
        std::string field;
        for (int i = 3; i <= 10 && fields >> field; ++i)
            if (i == 10) total += std::atol(field.c_str());
    }
    return total;
}

// Whether the grab shows content: two colours or more besides black, on a grid of every 4th pixel.
bool hasContent(XImage* img) {
    std::set<unsigned long> colours;
    for (int y = 0; y < img->height; y += 4)
        for (int x = 0; x < img->width; x += 4) {
            const unsigned long p = XGetPixel(img, x, y) & 0xFFFFFF;
            if (p != 0 && colours.insert(p).second && colours.size() >= 2) return true;
        }
    return false;
}

// Unmaps the top-level windows of the process `pid` (by their _NET_WM_PID), as a window manager
// does when it minimises them; how many it found.
int unmapWindowsOf(Display* display, Window root, int pid) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Window rootOut = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootOut, &parent, &children, &count)) return 0;
    int found = 0;
    for (unsigned k = 0; k < count; ++k) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[k], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success && data) {
            if (format == 32 && items == 1 && int(*reinterpret_cast<unsigned long*>(data)) == pid) {
                XUnmapWindow(display, children[k]);
                ++found;
            }
            XFree(data);
        }
    }
    if (children) XFree(children);
    XFlush(display);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    double pollMs = 10, memoryAtS = 10, cpuForS = 20, hiddenForS = 0;
    bool smaps = false, threads = false;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string a = argv[i];
        if (a == "--smaps" || a == "--threads") {
            (a == "--smaps" ? smaps : threads) = true;
            continue;
        }
        if (i + 1 >= argc) break;
        if (a == "--poll-ms") pollMs = std::atof(argv[++i]);
        else if (a == "--memory-at-s") memoryAtS = std::atof(argv[++i]);
        else if (a == "--cpu-for-s") cpuForS = std::atof(argv[++i]);
        else if (a == "--then-hidden-for-s") hiddenForS = std::atof(argv[++i]);
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: first_content [--poll-ms MS] [--memory-at-s S] [--cpu-for-s S] [--smaps] [--threads] [--then-hidden-for-s S] -- PROGRAM ARGS...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_content: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attrs;
    XGetWindowAttributes(display, root, &attrs);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        // The moment of the exec, for a program that measures its own start (ours, with
        // --print-startup) more finely than the kernel's 10 ms record of it.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        setenv("LL_EXEC_MONOTONIC_NS", std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec).c_str(), 1);
        execvp(argv[i + 1], argv + i + 1);
        std::perror("first_content: exec");
        _exit(127);
    }
    setpgid(child, child);
    g_child = child;
    std::signal(SIGTERM, endChild);
    std::signal(SIGINT, endChild);

    double firstMs = -1;
    const double timeoutMs = memoryAtS * 1000;
    while (msSince(start) < timeoutMs) {
        const Clock::time_point grab = Clock::now();
        XImage* img = XGetImage(display, root, 0, 0, unsigned(attrs.width), unsigned(attrs.height), AllPlanes, ZPixmap);
        const bool content = img && hasContent(img);
        if (img) XDestroyImage(img);
        if (content) {
            // When the grab began: the content was on the screen by then at the latest.
            firstMs = std::chrono::duration<double, std::milli>(grab - start).count();
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) break;
        const double left = pollMs - msSince(grab);
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
    }
    const double untilMemory = memoryAtS * 1000 - msSince(start);
    if (untilMemory > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(untilMemory));
    const double rss = rssMib(tree(child));
    if (smaps) printSmaps(child);
    const std::vector<int> pids = tree(child);
    const double cpu0 = cpuSeconds(pids);
    const long faults0 = minorFaults(pids);
    const std::map<std::string, Runs> threads0 = threads ? runsByName(pids) : std::map<std::string, Runs>{};
    const Clock::time_point cpuStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(cpuForS));
    const double seconds = msSince(cpuStart) / 1000;
    const double cpu = (cpuSeconds(pids) - cpu0) / seconds * 100;
    const double faultsPerMin = double(minorFaults(pids) - faults0) / seconds * 60;
    if (threads) {
        for (const auto& [name, r] : runsByName(pids)) {
            const auto before = threads0.find(name);
            const Runs from = before == threads0.end() ? Runs{} : before->second;
            std::printf("cpu_thread_percent=%.3f runs_per_s=%.1f %s\n", (r.seconds - from.seconds) / seconds * 100,
                        (r.count - from.count) / seconds, name.c_str());
        }
    }

    std::string hidden;
    if (hiddenForS > 0) {
        // Hidden, a program has nothing to show; a second to settle (a fade of its sound), then
        // the same measure again.
        const int windows = unmapWindowsOf(display, root, child);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double before = cpuSeconds(tree(child));
        const Clock::time_point from = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(hiddenForS));
        char figure[64];
        std::snprintf(figure, sizeof figure, " hidden_cpu_percent=%.2f",
                      (cpuSeconds(tree(child)) - before) / (msSince(from) / 1000) * 100);
        hidden = windows > 0 ? figure : " hidden_cpu_percent=-";
    }

    kill(-child, SIGTERM);
    for (int k = 0; k < 50 && waitpid(child, nullptr, WNOHANG) != child; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(-child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("first_content_ms=%.1f rss_mib=%.1f cpu_percent=%.2f faults_per_min=%.0f%s\n", firstMs, rss, cpu,
                faultsPerMin, hidden.c_str());
    return firstMs < 0 ? 1 : 0;
}
