// startup_timeline.h - where the time of starting goes: moments of the start-up, each in ms
// since the process started (as the kernel records it), printed on stdout at the end of the run
// when asked for (--print-startup).
// Depends on: Linux /proc.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ll {

// Milliseconds since this process started, from the kernel's record of its start (in clock
// ticks, usually 10 ms) against the boot-time clock; -1 when /proc cannot be read. When
// LL_EXEC_MONOTONIC_NS is in the environment (bench/first_content sets it), since that moment
// of the monotonic clock in ns: the exec, to the nanosecond.
double msSinceProcessStart();
// The peak resident set so far (VmHWM), in MB; -1 when unknown.
double peakResidentMb();
// How many threads this process runs now; -1 when unknown.
int threadCount();

class StartupTimeline {
public:
    // Records nothing unless `enabled`.
    explicit StartupTimeline(bool enabled) : m_enabled(enabled) {}

    // Records that `what` happened now, or at `atMs` (ms since process start) when given. The
    // first frame presented is also printed at once (with the peak memory so far), so that a
    // benchmark can read it while the program goes on.
    void mark(const std::string& what, double atMs = -1);
    // Prints every moment in order of time, with the time since the one before.
    void print() const;

private:
    bool m_enabled;
    std::vector<std::pair<std::string, double>> m_marks;
};

}  // namespace ll
