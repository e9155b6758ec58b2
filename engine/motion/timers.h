// timers.h - one-shot timers on the stage's clock.
//
// A timer runs its step once, when the stage's time reaches its due time. Due timers run in
// order of due time, then of creation. A timer made while timers are running (a step that
// schedules the next one, even with 0 ms) runs at the earliest on the next frame step, so a
// chain of steps never runs away within one step. Each timer has a handle that cancels it
// before it runs: what a step captures (an object that may go first) is then owned by the
// timer's owner, which cancels it as it goes; steps of a screen also guard themselves (see
// Stage::afterOnScreen).
// Depends on: nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace ll {

// A timer, for cancelling it. The default handle (0) is none; a handle of a timer that has run
// or been cancelled stays harmless.
struct TimerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class TimerQueue {
public:
    using Step = std::function<void()>;
    // What makes a timer a poll: a look at something, made again and again, that mostly finds
    // nothing to do. `restsUntil()`, asked between frame steps, gives the time before which
    // running its step would do nothing but schedule the same poll again `everyMs` after it ran
    // (-infinity: it would do something at once).
    struct Poll {
        double everyMs = 0;
        std::function<double()> restsUntil;
    };

    // Schedules `step` at `nowMs + delayMs` (a negative delay counts as 0).
    TimerHandle after(double nowMs, double delayMs, Step step);
    // The same for a poll.
    TimerHandle after(double nowMs, double delayMs, Step step, Poll poll);
    // Drops the timer before it runs, with its step (and what that captured). Returns whether
    // there was one waiting; false for none, or one that has run or was cancelled already.
    bool cancel(TimerHandle timer);
    // Runs every timer that was already scheduled when this call began and is due at `nowMs`.
    // `beforeEach`, if given, is told each timer's due time just before its step runs, so that
    // the clock can show that time while the step runs (a step that schedules the next one then
    // counts from when it was due, not from when the frame came round).
    void runDue(double nowMs, const std::function<void(double dueMs)>& beforeEach = {});
    size_t pending() const { return m_heap.size(); }
    // The earliest time at which a timer does something: its due time, or for a poll the end of
    // its rest if that is later; infinity when none waits. Once it is known to be `soon` or
    // earlier, that is enough: some time no later than `soon` is returned.
    double nextWork(double soon = -std::numeric_limits<double>::infinity()) const;
    // A pass of runDue(nowMs, ...) in which every timer due is a poll at rest: each is scheduled
    // again without running, as its step would have done it: `everyMs` after `runsAt(due)`, the
    // time the clock would have shown while it ran (as runDue's beforeEach is told), and after
    // the timers made before.
    void passPolls(double nowMs, const std::function<double(double dueMs)>& runsAt);

private:
    struct Timer {
        double due;
        uint64_t order;
        Step step;
        Poll poll;  // everyMs and restsUntil unset: not a poll
    };
    struct Later {
        bool operator()(const Timer& a, const Timer& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    std::vector<Timer> m_heap;  // a heap ordered by Later: the next timer at the front
    std::vector<Timer>* m_heldBack = nullptr;  // while runDue runs: the timers its steps made
    uint64_t m_nextOrder = 0;
};

}  // namespace ll
