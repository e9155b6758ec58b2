// play_log.h - noting what was played, as the lessons report it, into the parents' record.
//
// A lesson page's entry stamps the lesson with today's day; each thing the child completes
// counts towards its measure in this visit of the page, and the record keeps the most any one
// visit reached (a lesson's pieces start afresh on every visit, so a second visit counts from 0
// again and never lowers what was reached). Every change is saved at once: a child may close the
// app in the middle of a lesson.
// Depends on: parents/parent_record.h, engine/services/calendar.h.
#pragma once

#include "engine/services/calendar.h"
#include "parents/parent_record.h"

namespace ll {

class PlayLog {
public:
    PlayLog(ParentRecord& record, const Calendar& calendar) : m_record(record), m_calendar(calendar) {}

    // The page of lesson `lesson` (1 .. 4, play order) was entered.
    void lessonEntered(int lesson);
    // One more of `measure` in this visit.
    void counted(Measure measure);
    // Lesson `lesson` was finished (its final badge's next button).
    void lessonFinished(int lesson);

private:
    ParentRecord& m_record;
    const Calendar& m_calendar;
    std::array<int, kMeasureCount> m_visit{};
};

}  // namespace ll
