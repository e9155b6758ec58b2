// frame_loop.h - the one frame function that every host (desktop, web, headless) calls once a
// frame, with the rules of the loop around it that no device decides:
//  - what the services post before the game has made its stage waits here, and reaches the
//    stage when it is attached (in its first frame step);
//  - a press still held when the app goes to the background (focus lost, window hidden, page
//    hidden, a scenario's `background`) is released where the pointer last was, before the
//    stage is deactivated: nothing waits for a release that will never come. A notice of the
//    state the app is already in changes nothing;
//  - a frame is drawn after a frame step ran, after input, after the host's pixels were lost
//    (invalidate), or when the host asks (a desktop window's idle frame); what is drawn is the
//    stage's draw list with the advert banner on top (collectFrame).
// A host keeps only what its device needs: its events mapped to app units and handed in here,
// the frame it is given composited to its pixels, its sound.
//
//   FrameLoop loop;                       // posts go to loop.poster() from the start
//   loop.attach(game->stage(), &adverts);
//   loop.pointerDown(at); ...             // input, in app units
//   FrameLoop::Frame f = loop.frame(ms);  // once a frame
//   if (f.draw) compositor.draw(*f.draw, ...);
// Depends on: engine/stage, engine/render/draw_list.h, stand_in_adverts.h, frame_loop_post.h.
#pragma once

#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"
#include "platform/shared/frame_loop_post.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ll {

class Stage;
class StandInAdverts;

// The stage's draw list with `banner`'s advert (may be null) on top: what a frame shows.
void collectFrame(const Stage& stage, const StandInAdverts* banner, DrawList& out);

class FrameLoop {
public:
    FrameLoop() = default;
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Hands `fn` to the stage's frame loop (Stage::post); before attach() it waits here.
    void post(std::function<void()> fn);
    // post() as the services take it.
    PostToFrameLoop poster() {
        return [this](std::function<void()> fn) { post(std::move(fn)); };
    }
    // The stage to drive, and the adverts whose banner the frames show (may be null). What was
    // posted before reaches the stage now.
    void attach(Stage& stage, const StandInAdverts* banner);
    bool attached() const { return m_stage != nullptr; }
    Stage& stage() const;
    // The stage's game ends: with no stage attached, runs `end` (which destroys it) and drops
    // what was posted meanwhile, so that nothing of the old game reaches the next one; the
    // next attach() starts afresh.
    void detach(const std::function<void()>& end);

    // -- input, in app units --------------------------------------------------------------------
    void pointerDown(Point at);
    void pointerMove(Point at);
    void pointerUp(Point at);
    // Whether a press is down (an up now would end it).
    bool pressHeld() const;
    // Returns whether the game cancelled the key's default action.
    bool key(int code);
    // The app goes to the background (false) or comes back (true); see above.
    void setActive(bool active);
    bool active() const { return m_active; }
    // The host's pixels are gone (resized, exposed, a lost device): the next frame is drawn, whole.
    void invalidate();

    // -- the frame ------------------------------------------------------------------------------
    struct Frame {
        bool stepped = false;            // a frame step ran since the last frame drawn (or ever)
        const DrawList* draw = nullptr;  // what to draw when the frame is to be drawn, else null
        bool whole = false;              // the host's pixels were lost: draw all of it, not only what changed
    };
    // The one frame function: runs the frame steps due by `stageMs` (the stage's clock; it must
    // not go back), then decides whether the frame is drawn (see above; `drawAnyway` for the
    // host's own reasons) and, when it is and `collect` is set, makes its draw list. A host that
    // draws nothing of its own (headless) passes collect = false. The list is valid until the
    // next call.
    Frame frame(double stageMs, bool drawAnyway = false, bool collect = true);

private:
    Stage* m_stage = nullptr;
    const StandInAdverts* m_banner = nullptr;
    std::vector<std::function<void()>> m_earlyPosts;
    DrawList m_list;
    uint64_t m_drawnStep = ~uint64_t(0);
    bool m_input = false;
    bool m_lost = true;  // nothing has been drawn yet
    bool m_active = true;
};

}  // namespace ll
