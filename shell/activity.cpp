// activity.cpp - what every activity has.
#include "shell/activity.h"

#include "shell/lesson_pages.h"
#include "shell/main_class.h"

#include <cassert>

namespace ll {

ActivityLayout activityLayout(std::string_view page, int index, ActivityGuide guide) {
    const LessonPageDef* def = pageDef(page);
    assert(def && index >= 0 && index < 2 && "an activity of a lesson page");
    const ActivityDef& a = def->activities[index];
    return {def->label, def->panel, a.button, a.panelFrame, guide.name, guide.restX, guide.awayX, a.badge};
}

// Open means that the activity's page is on the screen and its button stands on frame 3; a missing
// button counts as closed.
bool Activity::isOpen() const {
    if (m_app.stage().screenLabel() != m_layout.page) return false;
    Clip* button = m_app.piece(m_layout.activityButton);
    return button && button->currentFrame() == 3;
}

Clip* Activity::piece(std::string_view name) const {
    return m_app.piece(std::string(m_layout.panel) + "." + std::string(name));
}

void Activity::after(double ms, std::function<void()> step) {
    m_app.after(m_layout.page, ms, [this, step = std::move(step)] {
        // Checked when the delay has run out, so a step is dropped if the activity is closed by
        // then.
        if (isOpen()) step();
    });
}

void Activity::addStep(OperationRegistry& ops, const std::string& name, std::function<void()> step) {
    m_app.addScreenStep(ops, m_layout.page, name, std::move(step));
}

void Activity::guideComesIn(const char* cue) {
    // The cue is given even where the layout has no guide; a null cue is skipped.
    if (cue) m_app.cue(cue);
    if (!m_layout.guide) return;
    if (Clip* guide = piece(m_layout.guide)) {
        guide->setVisible(true);
        m_app.stage().motions().slide(*guide, SlideAxis::X, m_layout.guideRestX, 1);
    }
}

void Activity::guideLeaves() {
    if (!m_layout.guide) return;
    if (Clip* guide = piece(m_layout.guide)) m_app.stage().motions().slide(*guide, SlideAxis::X, m_layout.guideAwayX, 1);
}

void Activity::showEndBadge() {
    if (!isOpen()) return;
    m_app.cue("bubblesound");
    m_app.voice().say(voiceId(Praise::Great));
    if (Clip* badge = piece(m_layout.badge)) {
        badge->goToAndStop(2);
        m_app.stage().motions().zoomIn(*badge, 0.7);
    }
}

}  // namespace ll
