// timers.cpp - the timer heap.
#include "engine/motion/timers.h"

#include <algorithm>

namespace ll {

// Keeps pending timers in a binary heap with the earliest due at the front and creation order
// breaking ties. The scheduling side numbers and pushes entries; the running side pops due ones,
// setting aside those numbered since it began and pushing them back at the end.
void TimerQueue::after(double nowMs, double delayMs, Step step) {
    m_heap.push_back({nowMs + (delayMs > 0 ? delayMs : 0), m_nextOrder++, std::move(step)});
    std::push_heap(m_heap.begin(), m_heap.end(), Later{});
}

void TimerQueue::runDue(double nowMs, const std::function<void(double dueMs)>& beforeEach) {
    const uint64_t madeBefore = m_nextOrder;
    // Timers made by the steps run here wait for the next call.
    std::vector<Timer> heldBack;
    while (!m_heap.empty() && m_heap.front().due <= nowMs) {
        std::pop_heap(m_heap.begin(), m_heap.end(), Later{});
        // The timer leaves the heap before its step runs, because the step may schedule another
        // and reallocate the vector.
        Timer t = std::move(m_heap.back());
        m_heap.pop_back();
        if (t.order >= madeBefore) {
            heldBack.push_back(std::move(t));
            continue;
        }
        if (beforeEach) beforeEach(t.due);
        t.step();
    }
    for (Timer& t : heldBack) {
        m_heap.push_back(std::move(t));
        std::push_heap(m_heap.begin(), m_heap.end(), Later{});
    }
}

}  // namespace ll
