// motion.h - slides and transitions of clips, advanced by the stage's clock.
//
//  - A slide tweens a clip's x or y from its value when the slide starts to a target value.
//    It starts when it is made, or, with a start delay, when the delay has ended: then it takes
//    its start value from where the clip is at that moment. A slide may have a completion
//    callback, run once when it reaches its end (after its end value is set), never when it is
//    replaced or its clip dies.
//  - A transition changes a clip's look (TransitionLook) without touching its own transform:
//    zoom-in / zoom-out, the photo flash, fly-in from one of nine start points, fade-in /
//    fade-out. "In" transitions make the clip visible at once; zoom-out and fade-out hide it at
//    their end and give it back its normal look.
//  - A shake moves a clip's look from side to side and back to rest: the answer to a wrong
//    try. It sways `amplitude` units of the parent's either way, three times, fading out.
//  - A slide that starts replaces a running slide of the same property on the same clip; a new
//    transition replaces a running one of the same kind (zoom, photo, fly, fade) on the same
//    clip. The replaced motion stops where it is and its end effect never happens. Replacing
//    happens when the new motion starts: a delayed slide leaves the running one alone until its
//    delay has ended, and a slide still waiting out its delay is not running, so nothing
//    replaces it (it starts in its turn). Motions of other kinds run side by side.
//  - Motions are timed on the stage's time: one made in a timer's step starts at that timer's
//    due time, and each is at its end on the first frame step at or after its end time.
//  - A motion whose clip has died just ends.
// Durations and delays in seconds; the default easing is the strong ease-out.
// Depends on: clip/clip.h, motion/easing.h.
#pragma once

#include "engine/clip/clip.h"
#include "engine/core/geometry.h"
#include "engine/motion/easing.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ll {

enum class MotionId : uint64_t { None = 0 };
enum class SlideAxis { X, Y };
enum class TransitionKind { Zoom, Photo, Fly, Fade, Shake };

class MotionSystem {
public:
    // `resolve` turns a clip id into the live clip or null; `screen` is the design size, for the
    // fly-in start points beyond its edges; `now` is the stage's time in ms, which a motion
    // made at that moment starts from (in a timer's step: its due time).
    MotionSystem(std::function<Clip*(ClipId)> resolve, Rect screen, std::function<double()> now);

    // `onComplete`, if given, runs when the slide has reached `to` (in the frame step's motion
    // phase, after the end effects of the motions finishing with it).
    MotionId slide(Clip& clip, SlideAxis axis, float to, double seconds, Easing easing = Easing::StrongOut,
                   double delaySeconds = 0, std::function<void()> onComplete = {});
    MotionId zoomIn(Clip& clip, double seconds, Easing easing = Easing::StrongOut);
    MotionId zoomOut(Clip& clip, double seconds, Easing easing = Easing::StrongOut);
    MotionId photo(Clip& clip, double seconds, Easing easing = Easing::StrongOut);
    // Start points: 1 top left, 2 top centre, 3 top right, 4 left centre, 5 centre (grows out of
    // the middle of the screen), 6 right centre, 7 bottom left, 8 bottom centre, 9 bottom right.
    MotionId flyIn(Clip& clip, int startPoint, double seconds, Easing easing = Easing::StrongOut);
    MotionId fadeIn(Clip& clip, double seconds, Easing easing = Easing::StrongOut);
    MotionId fadeOut(Clip& clip, double seconds, Easing easing = Easing::StrongOut);
    // A small shake (a "no"): the clip sways sideways by up to `amplitude` units of its parent
    // and comes to rest where it was, over `seconds`. A new shake replaces a running one.
    MotionId shake(Clip& clip, double seconds = 0.45, float amplitude = 14);

    // Moves every motion to the stage time `nowMs` and runs the end effects of those that finish.
    void advance(double nowMs);
    bool isRunning(MotionId id) const;
    size_t running() const { return m_motions.size(); }

private:
    enum class Kind { SlideX, SlideY, Zoom, Photo, Fly, Fade, Shake };
    struct Motion {
        MotionId id;
        Kind kind;
        ClipId clip;
        bool out = false;       // zoom-out / fade-out
        float from = 0, to = 0; // slides
        Point flyFrom;          // fly: the starting offset; shake: its amplitude in x
        double startMs = 0, delayMs = 0, durationMs = 0;
        Easing easing = Easing::StrongOut;
        bool started = true;            // false while a start delay runs
        std::function<void()> onComplete;
    };
    MotionId start(Clip& clip, Kind kind, double seconds, Easing easing, double delayMs = 0);
    // The motion `m` starts on `clip`: it replaces every other started motion of its kind there.
    void replaceOthers(const Motion& m);
    // Delayed motions whose delay has ended by `nowMs` start, in the order they were made.
    void startDelayed(double nowMs);
    MotionId startIn(Clip& clip, Kind kind, double seconds, Easing easing);
    MotionId startOut(Clip& clip, Kind kind, double seconds, Easing easing);
    static void apply(Clip& clip, const Motion& m, float progress);
    static void finish(Clip& clip, const Motion& m);
    Point flyOffset(const Clip& clip, int startPoint) const;

    std::function<Clip*(ClipId)> m_resolve;
    Rect m_screen;
    std::function<double()> m_clock;
    uint64_t m_nextId = 1;
    std::vector<Motion> m_motions;
};

}  // namespace ll
