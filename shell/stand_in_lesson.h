// stand_in_lesson.h - what plays a lesson page until its lesson is installed: the page's press
// handler with the branches every page has, in the page's order (downfun1 .. downfun4 as
// tables), and activities that show their end badge at once, so that the page can be played
// through.
// Depends on: lesson.h.
#pragma once

#include "shell/lesson.h"

#include <memory>

namespace ll {

std::unique_ptr<Lesson> makeStandInLesson(MainClass& app, const LessonPageSpec& page);

}  // namespace ll
