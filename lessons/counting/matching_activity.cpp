// matching_activity.cpp - the matching activity.
#include "lessons/counting/matching_activity.h"

#include "lessons/counting/counting_tables.h"
#include "shell/main_class.h"

namespace ll::counting {

namespace {
const ActivityLayout kMatchingLayout = activityLayout(kPage, 1);
constexpr int kPraiseEvery = 3;
constexpr double kPraiseMs = 2700;
}  // namespace

MatchingActivity::MatchingActivity(MainClass& app, std::function<void()> stopDrag)
    : Activity(app, kMatchingLayout), m_stopDrag(std::move(stopDrag)), m_figures(app, "Mod", "Mod1", kMatchFigureX) {}

void MatchingActivity::registerOperations(OperationRegistry& ops) {
    auto add = [&](const char* name, void (MatchingActivity::*step)()) {
        addStep(ops, name, [this, step] { (this->*step)(); });
    };
    add("funAq1", &MatchingActivity::funAq1);
    add("countMcFunM", &MatchingActivity::countMcFunM);
    add("FunNew1", &MatchingActivity::FunNew1);
    add("countMccF", &MatchingActivity::countMccF);
}

void MatchingActivity::funAq1() {
    Clip* panel = m_app.piece(kPanel);
    // The panel may have moved on before this runs; without the test the sound would play and the
    // figures would come in on the wrong frame.
    if (!panel || panel->currentFrame() != 2) return;
    m_app.cue("dressupsound");
    for (int m = 1; m <= kPictures; ++m) m_app.makeButton(piece(pictureName(m)));
    m_figures.comeIn();
}

void MatchingActivity::pickUp(Clip& picture, int m) {
    m_app.cue("rollsound");
    m_app.cursor().carry(pictureCursorFrame(m));
    picture.setVisible(false);
    // Places 13 and 14 stay on frame 3 while their picture is carried; drop takes them to frame 2
    // on a hit or back to 1 on a miss.
    if (m >= 13)
        if (Clip* place = piece(placeName(m))) place->goToAndStop(3);
}

void MatchingActivity::drop(int m) {
    Clip* place = piece(placeName(m));
    const bool hit = place && m_app.cursor().over(*place);
    m_app.cue(hit ? "effectsound" : "wrongsound");
    m_stopDrag();
    if (!place) return;
    if (!hit) {
        if (Clip* picture = piece(pictureName(m))) picture->setVisible(true);
        if (m >= 13) place->goToAndStop(1);
        m_app.lessons().hand().wrongTry();
        return;
    }
    place->goToAndStop(2);
    m_app.voice().say(voiceId(VoiceFamily::Match, m));
    m_app.stage().motions().zoomIn(*place, 1.5, Easing::ElasticOut);
    countMcFunM();
    countMccF();
}

ExpectedMove MatchingActivity::expectedMove() const {
    for (const char* shown : {"drmMk", "drmMk1"})
        if (const Clip* c = piece(shown); c && c->currentFrame() == 2) return {};
    // The picture in hand goes to its own place.
    Clip* drag = m_app.cursor().clip();
    if (int m = drag ? pictureOfCursorFrame(drag->currentFrame()) : 0) return ExpectedMove::drag(drag, piece(placeName(m)));
    for (int m = 1; m <= kPictures; ++m)
        if (Clip* picture = piece(pictureName(m)); picture && picture->visible() && picture->mouseEnabled())
            return ExpectedMove::drag(picture, piece(placeName(m)), pictureCursorFrame(m));
    return {};
}

void MatchingActivity::countMcFunM() {
    if (++countMc < kPraiseEvery) return;
    m_app.cue("bubblesound");
    m_app.voice().say(voiceId(Praise::Great));
    countMc = 0;
    Clip* praise = piece("drmMk");
    if (praise) praise->goToAndStop(2);
    if (Clip* kid = m_figures.figure(0)) kid->goToAndStop(2);
    if (praise) m_app.stage().motions().zoomIn(*praise, 0.7);
    m_app.after(kPage, kPraiseMs, [this] { FunNew1(); });
}

void MatchingActivity::FunNew1() {
    if (Clip* praise = piece("drmMk")) praise->goToAndStop(1);
    if (Clip* kid = m_figures.figure(0)) kid->goToAndStop(1);
}

void MatchingActivity::countMccF() {
    m_app.counted(Measure::PicturesMatched);
    if (++countMc1 < kPictures) return;
    m_app.cue("bubblesound");
    m_app.voice().say(voiceId(Praise::Great));
    for (int i = 0; i < 2; ++i)
        if (Clip* f = m_figures.figure(i)) f->goToAndStop(2);
    if (Clip* badge = piece("drmMk1")) {
        badge->goToAndStop(2);
        m_app.stage().motions().zoomIn(*badge, 0.7);
    }
    if (Clip* praise = piece("drmMk")) praise->goToAndStop(1);
}

}  // namespace ll::counting
