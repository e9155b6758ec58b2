// Tests of the timer queue on its own clock.
#include "engine/motion/timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ll {
namespace {

// Drives the queue with explicit times: after() takes the present time and a delay, and runDue()
// calls what is due by the time given.
TEST(TimerQueue, RunsDueTimersInOrderOfDueTimeThenCreation) {
    TimerQueue q;
    std::string order;
    q.after(0, 30, [&] { order += "c"; });
    q.after(0, 10, [&] { order += "a"; });
    q.after(0, 30, [&] { order += "d"; });
    // Due at 5 + 5 = 10, tying with "a", which was created earlier and so runs first.
    q.after(5, 5, [&] { order += "b"; });
    q.after(0, -7, [&] { order += "0"; });
    q.runDue(9);
    EXPECT_EQ(order, "0");
    q.runDue(40);
    EXPECT_EQ(order, "0abcd");
    EXPECT_EQ(q.pending(), 0u);
}

TEST(TimerQueue, ATimerMadeByATimerWaitsForTheNextRun) {
    TimerQueue q;
    int runs = 0;
    std::function<void()> again = [&] {
        // If the new timer, already due, ran in the same pass, runDue would never return.
        ++runs;
        q.after(0, 0, again);
    };
    q.after(0, 0, again);
    q.runDue(0);
    EXPECT_EQ(runs, 1);
    q.runDue(0);
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace ll
