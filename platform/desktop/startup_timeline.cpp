// startup_timeline.cpp - the process's age from /proc, and the printed timeline.
#include "platform/desktop/startup_timeline.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace ll {

double msSinceProcessStart() {
    // A benchmark that starts the program gives the moment of its exec, to the nanosecond.
    if (const char* launched = std::getenv("LL_EXEC_MONOTONIC_NS")) {
        char* end = nullptr;
        const long long ns = std::strtoll(launched, &end, 10);
        if (*end == '\0' && ns > 0) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            return (double(now.tv_sec) * 1e9 + double(now.tv_nsec) - double(ns)) / 1e6;
        }
    }
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after its closing parenthesis do not.
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Field 22 (starttime) is the 20th after the name, which ends field 2.
    for (int i = 0; i < 19 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = double(sysconf(_SC_CLK_TCK));
    return (double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(startTicks) / ticksPerSecond) * 1000;
}

double peakResidentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return -1;
}

int threadCount() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    return -1;
}

void StartupTimeline::mark(const std::string& what, double atMs) {
    if (!m_enabled) return;
    const double at = atMs >= 0 ? atMs : msSinceProcessStart();
    m_marks.emplace_back(what, at);
    if (what == "first frame presented") {
        std::printf("startup: first frame presented %.1f ms after process start; peak RSS %.1f MB\n", at,
                    peakResidentMb());
        std::fflush(stdout);
    }
}

void StartupTimeline::print() const {
    std::vector<std::pair<std::string, double>> marks = m_marks;
    std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    double before = 0;
    for (const auto& [what, at] : marks) {
        std::printf("startup: %7.1f ms  (+%6.1f)  %s\n", at, at - before, what.c_str());
        before = at;
    }
}

}  // namespace ll
