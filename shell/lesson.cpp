// lesson.cpp - what every lesson gets from its page's frame.
#include "shell/lesson.h"

#include "shell/lesson_frame.h"
#include "shell/main_class.h"

#include <cassert>

namespace ll {

namespace {
const LessonPageDef& pageOf(const char* label) {
    const LessonPageDef* page = pageDef(label);
    assert(page && "a lesson plays one of the pages page1 .. page4");
    return page ? *page : kPages[0];
}
}  // namespace

Lesson::Lesson(MainClass& app, const char* label) : m_app(app), m_page(pageOf(label)) {}

LessonFrame& Lesson::frame() const { return m_app.lessons(); }

// Compares instance names, not clip identity, so one lookup serves both opening and closing: the
// second activity's button and its badge's next button both give 1.
int Lesson::activityOf(const Clip& pressed) const {
    for (int i = 0; i < 2; ++i)
        if (pressed.name() == m_page.activities[i].button || pressed.name() == m_page.activities[i].next) return i;
    return -1;
}

// A null button counts as -1, the same as a clip that belongs to neither activity, and nothing
// happens.
void Lesson::openActivity(Clip* button) {
    if (int i = button ? activityOf(*button) : -1; i >= 0) frame().openActivity(m_page, i);
}

void Lesson::closeActivity(Clip* next) {
    if (int i = next ? activityOf(*next) : -1; i >= 0) frame().closeActivity(m_page, i);
}

void Lesson::leaveByMenu(Clip*) { frame().leaveByMenu(m_page); }

void Lesson::finishLesson(Clip*) { frame().finishLesson(m_page); }

void Lesson::addPageStep(OperationRegistry& ops, const char* name, std::function<void()> step) {
    m_app.addScreenStep(ops, m_page.label, name, std::move(step));
}

void Lesson::after(double ms, std::function<void()> step) { m_app.after(m_page.label, ms, std::move(step)); }

Clip* Lesson::piece(std::string_view path) const { return m_app.piece(path); }

// Walks the definitions, not live clips, so it works before any screen is shown. For "page4" and
// "panelMc4.drmMS2" it first finds panelMc4 on a span covering the page's frame, then drmMS2
// anywhere in that panel. The first match in layer order wins, and an empty path gives the root
// definition itself.
const ClipDef* placedOnScreen(const Library& library, std::string_view screen, std::string_view path) {
    const ClipDef* clip = library.clip("Main");
    if (!clip) return nullptr;
    int frame = clip->frameOf(std::string(screen));
    if (frame <= 0) return nullptr;
    while (clip && !path.empty()) {
        const size_t dot = path.find('.');
        const std::string_view name = path.substr(0, dot);
        const ClipDef* next = nullptr;
        for (const Layer& layer : clip->layers)
            for (const Placement& p : layer.spans)
                if (!next && p.clip && p.name == name && (frame == 0 || p.covers(frame))) next = p.clip;
        clip = next;
        // Frame 0 switches off the span test for the deeper names, because the root's frame number
        // means nothing inside a child.
        frame = 0;
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return clip;
}

}  // namespace ll
