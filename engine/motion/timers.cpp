// timers.cpp - the timer heap.
#include "engine/motion/timers.h"

#include <algorithm>
#include <limits>

namespace ll {

TimerHandle TimerQueue::after(double nowMs, double delayMs, Step step) { return after(nowMs, delayMs, std::move(step), {}); }

TimerHandle TimerQueue::after(double nowMs, double delayMs, Step step, Poll poll) {
    const uint64_t order = m_nextOrder++;
    m_heap.push_back({nowMs + (delayMs > 0 ? delayMs : 0), order, std::move(step), std::move(poll)});
    std::push_heap(m_heap.begin(), m_heap.end(), Later{});
    return {order + 1};
}

bool TimerQueue::cancel(TimerHandle timer) {
    if (!timer) return false;
    const uint64_t order = timer.id - 1;
    auto same = [order](const Timer& t) { return t.order == order; };
    if (auto it = std::find_if(m_heap.begin(), m_heap.end(), same); it != m_heap.end()) {
        m_heap.erase(it);
        std::make_heap(m_heap.begin(), m_heap.end(), Later{});
        return true;
    }
    if (!m_heldBack) return false;
    auto it = std::find_if(m_heldBack->begin(), m_heldBack->end(), same);
    if (it == m_heldBack->end()) return false;
    m_heldBack->erase(it);
    return true;
}

void TimerQueue::runDue(double nowMs, const std::function<void(double dueMs)>& beforeEach) {
    const uint64_t madeBefore = m_nextOrder;
    // Timers made by the steps run here wait for the next call.
    std::vector<Timer> heldBack;
    m_heldBack = &heldBack;
    while (!m_heap.empty() && m_heap.front().due <= nowMs) {
        std::pop_heap(m_heap.begin(), m_heap.end(), Later{});
        Timer t = std::move(m_heap.back());
        m_heap.pop_back();
        if (t.order >= madeBefore) {
            heldBack.push_back(std::move(t));
            continue;
        }
        if (beforeEach) beforeEach(t.due);
        t.step();
    }
    m_heldBack = nullptr;
    for (Timer& t : heldBack) {
        m_heap.push_back(std::move(t));
        std::push_heap(m_heap.begin(), m_heap.end(), Later{});
    }
}

double TimerQueue::nextWork(double soon) const {
    // The plain timers first; a poll is asked about its rest only if it could come before them.
    double work = std::numeric_limits<double>::infinity();
    for (const Timer& t : m_heap)
        if (!t.poll.restsUntil) work = std::min(work, t.due);
    for (const Timer& t : m_heap) {
        if (work <= soon) break;
        if (t.poll.restsUntil && t.due < work) work = std::min(work, std::max(t.due, t.poll.restsUntil()));
    }
    return work;
}

void TimerQueue::passPolls(double nowMs, const std::function<double(double dueMs)>& runsAt) {
    // The polls due, in the order runDue() would run them; each comes due again on a later step
    // at the earliest, as one scheduled by a step does.
    std::vector<Timer*> due;
    for (Timer& t : m_heap)
        if (t.due <= nowMs) due.push_back(&t);
    std::sort(due.begin(), due.end(), [](const Timer* a, const Timer* b) { return Later{}(*b, *a); });
    for (Timer* t : due) {
        t->due = runsAt(t->due) + (t->poll.everyMs > 0 ? t->poll.everyMs : 0);
        t->order = m_nextOrder++;
    }
    if (!due.empty()) std::make_heap(m_heap.begin(), m_heap.end(), Later{});
}

}  // namespace ll
