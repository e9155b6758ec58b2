// closing_screen.cpp - the closing screen's entry and replay.
#include "shell/closing_screen.h"

#include "shell/main_class.h"

namespace ll {

void ClosingScreen::enter() {
    MainClass& app = m_app;
    MotionSystem& motions = app.stage().motions();
    // 1.
    app.root().stop();
    if (Clip* mask = app.piece("maskanim")) mask->playFrom(2);
    app.sound().bg1soundChannel();
    app.cue("finalsound");
    app.voice().say(voiceId(VoiceFamily::Closing));
    // 2.
    if (Clip* c = app.piece("finaltext")) motions.zoomIn(*c, 0.5);
    if (Clip* c = app.piece("moregames3")) motions.flyIn(*c, 6, 1);
    Clip* replay = app.piece("replayBut");
    if (replay) motions.flyIn(*replay, 6, 1);
    // 3.
    if (Clip* star = app.piece("starMc")) star->playFrom(2);
    // 4.
    if (Clip* c = app.piece("bgMc.Model1")) motions.slide(*c, SlideAxis::X, 324, 1);
    if (Clip* c = app.piece("bgMc.Model2")) motions.slide(*c, SlideAxis::X, 976, 1);
    // 5.
    app.hoverAndButtonMode(replay);
    app.addClick(replay, "playbutbtn3", [this] { playbutbtn3(); });
    // 6.
    Clip* more = app.piece("moregames3");
    app.addClick(more, "gamesUrl", [&app] { app.gamesUrl(); });
    app.makeButton(more);
    // 7.
    for (const char* name : {"snd_mc", "snd_mc1", "closeBtn"})
        if (Clip* c = app.piece(name)) c->setVisible(true);
}

// Moves the root directly instead of through MainClass::goToScreen, which the lesson pages use;
// enter neither carries anything with the drag cursor nor adds press or move handlers to the
// stage.
void ClosingScreen::playbutbtn3() {
    m_app.cue("rollsound1");
    m_app.root().goToAndStop("startpage");
}

}  // namespace ll
