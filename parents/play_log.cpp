// play_log.cpp - counting a visit's progress into the record.
#include "parents/play_log.h"

#include <algorithm>

namespace ll {

void PlayLog::lessonEntered(int lesson) {
    for (int m = 0; m < kMeasureCount; ++m)
        if (kMeasures[m].lesson == lesson) m_visit[size_t(m)] = 0;
    m_record.played.lessons[size_t(lesson - 1)].lastDay = m_calendar.today();
    m_record.save();
}

void PlayLog::counted(Measure measure) {
    const int m = int(&measureDef(measure) - kMeasures);
    int& visit = m_visit[size_t(m)];
    visit = std::min(visit + 1, kMeasures[m].of);
    int& reached = m_record.played.reached[size_t(m)];
    if (visit <= reached) return;
    reached = visit;
    m_record.played.lessons[size_t(kMeasures[m].lesson - 1)].lastDay = m_calendar.today();
    m_record.save();
}

void PlayLog::lessonFinished(int lesson) {
    LessonPlayed& l = m_record.played.lessons[size_t(lesson - 1)];
    l.finished = true;
    l.lastDay = m_calendar.today();
    m_record.save();
}

}  // namespace ll
