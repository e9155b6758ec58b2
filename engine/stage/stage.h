// stage.h - the stage: the root of the display tree, the frame loop, input routing and the
// facilities every screen uses (timers, motions, handlers, the current screen label).
//
// Time. The backend owns the clock and hands its time to advanceTo(). The stage runs one frame
// step for every 1/frameRate s that has passed (24 a second by default), each in this order:
//   1. one-shot timers that are due, by due time and then by creation order, each with now()
//      showing its due time while it runs (so chained steps keep their spacing). A timer is
//      due in the first step whose time has reached its due time; a due time that differs from
//      a step's time by rounding alone (under kDueToleranceMs) runs in that step;
//   2. every clip that is playing advances one frame and runs the scripts of the frame it
//      arrives at (clips created during this step wait for the next one);
//   3. slides and transitions advance, and run the end effects of those that finish;
//   4. notifications posted by the platform (loads, web view, adverts), in the order posted.
// The stage's time is exact: frame steps since the last change of frame rate times the frame
// interval, so a delay of a whole number of frames (500 ms = 12 frames at 24 a second) always
// comes due on its frame, however many frames went before; it never gathers rounding errors.
// Pointer and key input is delivered when the backend hands it in, between frame steps, which
// is the same as delivering it first thing in the next step. A frame rate of 0 freezes the
// stage's time: clips, timers and motions all wait, while input and notifications still arrive.
// After a long pause (the app suspended) at most kMaxCatchUpSteps steps are run and the rest
// of the pause is skipped, so that nothing rushes through a screen on return.
//
// Quiet steps. A step in which no timer comes due (or only polls at rest, see poll()), no motion
// runs, nothing was posted and every playing clip arrives at a frame that runs nothing (no
// actions, no frame scripts, the same label) and shows what it showed (the same spans, placed
// as they were; a clip not shown, it or a clip above it invisible, may move on its spans)
// changes nothing but the stage's time, the playheads and what is not shown. Such steps are
// passed in one go, without walking the clips a step at a time (they count as catching up all
// the same): a host may sleep through them (nextChangeClock) and hand in the time after. What
// they leave is what stepping them one by one leaves.
//
// The beat. Idle loops that keep a beat (ClipDef::beat) move and rest together on every screen,
// so that a screen's rests are the rests of all that moves on it (and a host sleeps through them).
// The beat begins with the first such clip made; every later one joins it where it has come to
// (beatFrame). A clip made between two steps or during one is in step with those made before it
// from then on: clips made in a step first advance in the next one.
//
// Pointer routing. The target of a pointer event is found from the top of the drawing down:
// invisible clips and their children are skipped; a clip whose children take no input is
// itself the target of presses on any of its children (if it takes input); a clip that takes
// no input is transparent: the press goes to a piece beneath it in the same parent, or else to
// the nearest enclosing piece that takes input. Content is hit on the rectangles of its
// graphics. Events then bubble: target, its ancestors, the stage.
//
// Touch reach. Small fingers miss small pieces, so every piece a child plays with has a touch
// area of at least 2 x kTouchReach points (48 CSS px, about 9 mm) each way on any screen, without
// changing the art. A piece "plays" when it is visible, takes input and is in button mode or has
// a press or click handler of its own, is not the root (whose handlers hear every press), and
// nothing covers its centre (routing a press at its centre reaches it or a piece inside it); its
// touch area is its bounds grown about their centre to at least kTouchReach points on each side
// of it (viewScale() converts points to stage units). A press (and the release that ends it)
// whose routed target is neither such a piece nor inside one goes to the piece whose touch area
// holds the point; among several, to the one whose centre is nearest. The event keeps the real
// point. Moves and hover are routed as they are.
//
// Handlers are identified by (object, event type, name): registering the same triple again has
// no effect; a handler registered while an event is being delivered does not receive that
// event; a removed handler receives nothing more, even during the delivery in progress.
//
// Following the pointer: a clip that follows the pointer is moved (its origin onto the pointer)
// before handlers see a press or a move.
//
// Depends on: clip, motion, art (operations), services (random, log).
#pragma once

#include "engine/art/operations.h"
#include "engine/clip/clip.h"
#include "engine/motion/motion.h"
#include "engine/motion/timers.h"
#include "engine/stage/pointer_follower.h"
#include "engine/render/draw_list.h"
#include "engine/services/random.h"
#include "engine/stage/event.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ll {

enum class Cursor { Arrow, Hand };
enum class Quality { Low, Medium, High };

class Stage final : public ClipHost {
public:
    using Handler = std::function<void(Event&)>;
    using FrameScript = std::function<void(Clip&)>;

    static constexpr float kWidth = 1280;
    static constexpr float kHeight = 800;
    static constexpr int kMaxCatchUpSteps = 12;
    // How far past a frame step's time a due time may lie and still run in that step: a
    // microsecond, far below a frame, far above the rounding of sums of delays.
    static constexpr double kDueToleranceMs = 1e-3;
    // Half the smallest touch area of a piece, in points of the screen (CSS px on the web).
    static constexpr float kTouchReach = 24;

    // Makes the root clip from `rootDef`, showing nothing yet: bind the root's frame scripts,
    // then call start(). `ops` runs the art's `call` actions.
    Stage(const ClipDef& rootDef, const OperationRegistry& ops);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The root arrives at its frame 1 (building it and running its scripts).
    void start();
    Clip& root() { return *m_root; }
    const Clip& root() const { return *m_root; }

    // -- time ---------------------------------------------------------------------------------
    // Runs the frame steps due by the backend's clock time `clockMs` (any origin; it must not go back).
    void advanceTo(double clockMs);
    // The stage's own time in ms: how far the frame steps have come (during a timer's step, that
    // timer's due time). Stands still at frame rate 0.
    double now() const { return m_now; }
    int frameRate() const { return m_frameRate; }
    void setFrameRate(int fps);
    // How many frame steps have run since start.
    uint64_t stepCount() const { return m_steps; }
    // How many of the coming frame steps are quiet (see Quiet steps above), looking at most
    // `limit` steps ahead; 0 when frozen.
    uint64_t quietSteps(uint64_t limit) const;
    // The backend's clock time at which the next step that may change something is due, looking
    // at most `limit` steps ahead (further ahead: the step after those): a host may sleep until
    // then. Before the first advanceTo(), or frozen, the clock time of the last advanceTo().
    double nextChangeClock(uint64_t limit) const;
    // Passes, in one go and however many they are, the quiet steps due by the backend's clock
    // time `clockMs`, stopping before the first that may change something. For a host that
    // slept through them (until nextChangeClock): advanceTo() passes at most kMaxCatchUpSteps
    // steps, quiet or not, for a stall; quiet steps rush nothing, so a long sleep hands them in
    // here first, up to the time it planned to wake at, and then calls advanceTo() as always.
    void passQuietStepsUntil(double clockMs);

    // -- the screen -----------------------------------------------------------------------------
    // The label of the root's current frame ("" on an unlabelled frame before the first label).
    const std::string& screenLabel() const { return m_root->currentLabel(); }

    // -- timers and motions ---------------------------------------------------------------------
    // After `ms`, runs `step`. The handle cancels it (cancelTimer) before it runs.
    TimerHandle after(double ms, std::function<void()> step);
    // After `ms`, runs `step` only if the screen label is then still `screen`: the label guard
    // of every timed step of a screen.
    TimerHandle afterOnScreen(std::string screen, double ms, std::function<void()> step);
    // after(`everyMs`) for a poll: a look made again and again (its step ends by calling poll()
    // again with the same interval) that mostly finds nothing to do. `restsUntil()`, asked
    // between frame steps, gives the stage time before which the step would do nothing but that
    // (-infinity: it would do something now); quiet steps pass the poll without running it and
    // schedule it again as its step would have. See Quiet steps above.
    TimerHandle poll(double everyMs, std::function<void()> step, std::function<double()> restsUntil);
    // A delayed call, in seconds.
    TimerHandle delayedCall(double seconds, std::function<void()> step) { return after(seconds * 1000, std::move(step)); }
    // Drops a timer that has not run yet, with what its step captured; see TimerQueue::cancel.
    bool cancelTimer(TimerHandle timer) { return m_timers.cancel(timer); }
    MotionSystem& motions() { return m_motions; }
    size_t pendingTimers() const { return m_timers.pending(); }

    // -- frame scripts --------------------------------------------------------------------------
    // Game code bound to a frame of every instance of a clip definition, or of one instance.
    // Runs on each arrival at the frame, after the art's own actions.
    void bindFrameScript(const ClipDef& def, int frame, FrameScript script);
    void setFrameScript(Clip& clip, int frame, FrameScript script);

    // -- handlers -------------------------------------------------------------------------------
    // `object` null means the stage itself.
    void addHandler(Clip* object, EventType type, std::string name, Handler handler);
    void removeHandler(Clip* object, EventType type, const std::string& name);
    bool hasHandler(Clip* object, EventType type, const std::string& name) const;
    // How many handlers are registered in all (for invariant checks).
    size_t handlerCount() const;
    // Called with a handler's name each time one runs, just before it (coverage reports of
    // random play); null: nothing.
    void watchHandlers(std::function<void(const std::string& name)> watcher) { m_handlerWatcher = std::move(watcher); }

    // Makes `clip` a button: its children take no pointer input of their own (so presses on
    // them report the clip itself), it goes into button mode (hand cursor), and `hover` is
    // registered for its roll-over under `hoverName`.
    void makeButton(Clip& clip, std::string hoverName, Handler hover);

    // -- input (from the backend) ---------------------------------------------------------------
    void pointerDown(Point stagePoint);
    void pointerMove(Point stagePoint);
    void pointerUp(Point stagePoint);
    // Returns whether a handler cancelled the key's default action.
    bool keyDown(int keyCode);
    void activate();
    void deactivate();
    // The platform hands a result to the frame loop: `fn` runs in step 4 of the next frame step.
    void post(std::function<void()> fn);

    // -- pointer and cursor ---------------------------------------------------------------------
    Point pointer() const { return m_pointer; }
    bool pointerIsDown() const { return m_pointerDown; }
    // The piece under the pointer that takes input, as routing would report it (null: none).
    Clip* targetAt(Point stagePoint);
    // The piece a press at `stagePoint` goes to: targetAt(), or within the touch reach the
    // nearest piece that plays (see Touch reach above).
    Clip* pressTargetAt(Point stagePoint);
    // Points of the screen per stage unit (the backend's fit of the design area: 0.49 for a
    // phone's 844 x 390 CSS px); 1 until the backend sets it. Values <= 0 are taken as 1.
    void setViewScale(float pointsPerUnit) { m_viewScale = pointsPerUnit > 0 ? pointsPerUnit : 1; }
    float viewScale() const { return m_viewScale; }
    // Makes `clip` follow the pointer with its origin on it (moved there at once); one clip at a
    // time. stopFollowing(null) stops whichever clip follows.
    // (The part that keeps them: pointer_follower.h.)
    void follow(Clip& clip) { m_follower.follow(clip, m_pointer); }
    void stopFollowing() { m_follower.stop(); }
    Clip* followed() const { return resolve(m_follower.followed()); }
    void showPointer() { m_follower.showPointer(); }
    void hidePointer() { m_follower.hidePointer(); }
    // Whether the system pointer should be shown: recorded here, applied by the backend.
    bool pointerVisible() const { return m_follower.pointerVisible(); }
    // The cursor shape over the current hover target (a hand over pieces in button mode).
    Cursor cursor() const;
    void setQuality(Quality q) { m_quality = q; }
    Quality quality() const { return m_quality; }

    // -- clips ----------------------------------------------------------------------------------
    // The live clip with this id, or null once it has died.
    Clip* resolve(ClipId id) const;
    size_t liveClipCount() const { return m_live.size(); }
    Random& random() { return m_random; }
    // The screen as it should be drawn now.
    void collectDrawList(DrawList& out) const;

    // ClipHost
    ClipId clipCreated(Clip& clip) override;
    void clipDied(Clip& clip) override;
    void clipRetired(std::unique_ptr<Clip> clip) override;
    void callOperation(Clip& clip, const FrameAction& action) override;
    void runFrameScripts(Clip& clip, int frame) override;
    void clipRenamed(Clip& clip, const std::string& oldName) override;
    void playingChanged(Clip&) override { m_playingKnown = false; }
    const std::vector<Clip*>* clipsNamed(std::string_view name) const override;
    // 1 for the first clip that keeps a beat (the beat begins with it); then 1 + the steps since,
    // modulo def.beat. See The beat above.
    int beatFrame(const ClipDef& def) override;

private:
    struct HandlerEntry {
        std::string name;
        Handler fn;
        uint64_t addedAt;  // the event serial current when it was added
        bool removed = false;
    };
    using HandlerKey = std::pair<uint64_t, EventType>;  // (clip id or 0 for the stage, type)

    void frameStep();
    // Passes `n` quiet steps (see quietSteps) at once.
    void passQuietSteps(uint64_t n);
    // How many ticks from its current frame `clip` arrives only at quiet frames (see Quiet
    // steps; a clip not `shown` may move on its spans), at most `limit`.
    uint64_t quietTicks(const Clip& clip, bool shown, uint64_t limit) const;
    // Lowers `quiet` to the quiet ticks of `c` and every playing clip below it (`shown`: the clips
    // above it are all visible), stopping at 0.
    void walkPlaying(const Clip& c, bool shown, uint64_t& quiet) const;
    // The time of the step `framesSinceBase` frames after the last change of frame rate.
    double stepTime(uint64_t framesSinceBase) const;
    // Bubbling delivery: the target, its ancestors, the stage.
    void deliver(Event& e);
    // Delivery to one object's handlers only (null: the stage).
    void deliverOnly(Clip* object, Event& e);
    void deliverTo(Clip* object, Event& e, uint64_t serial);
    void dispatchPointer(EventType type, Point p);
    // Whether `c` is a piece a child plays with (see Touch reach), its visibility aside.
    bool plays(const Clip& c) const;
    void updateHover(Clip* target, Point p);

    const OperationRegistry& m_ops;
    std::unique_ptr<Clip> m_root;
    std::unordered_map<uint64_t, Clip*> m_live;
    std::unordered_map<std::string, std::vector<Clip*>> m_named;  // the live clips by instance name
    std::vector<ClipId> m_playing;  // the clips a frame step advances (storage kept between steps)
    // The playing clips in the tree's order, as a walk finds them, while no clip has come, gone,
    // started or stopped since (m_playingKnown): most steps change none of that.
    std::vector<ClipId> m_playingClips;
    bool m_playingKnown = false;
    uint64_t m_nextClipId = 1;
    std::vector<std::unique_ptr<Clip>> m_retired;  // freed at the end of the frame step

    TimerQueue m_timers;
    MotionSystem m_motions;
    std::vector<std::function<void()>> m_posted;
    Random m_random;

    double m_now = 0;
    double m_timeBase = 0;          // the stage's time at the last change of frame rate
    uint64_t m_framesSinceBase = 0;  // frame steps since then
    double m_nextStepClock = -1;  // clock time of the next frame step; < 0 before the first call
    double m_lastClock = 0;
    int m_frameRate = 24;
    uint64_t m_steps = 0;
    std::optional<uint64_t> m_beatBegan;  // the step count when the first clip keeping a beat was made

    std::map<HandlerKey, std::vector<std::shared_ptr<HandlerEntry>>> m_handlers;
    uint64_t m_eventSerial = 0;
    std::function<void(const std::string&)> m_handlerWatcher;

    // Looked up at every frame a clip arrives at: hashed, not ordered.
    struct DefFrameHash {
        size_t operator()(const std::pair<const ClipDef*, int>& k) const {
            return std::hash<const ClipDef*>()(k.first) * 31 + size_t(k.second);
        }
    };
    std::unordered_map<std::pair<const ClipDef*, int>, std::vector<FrameScript>, DefFrameHash> m_defScripts;
    std::map<std::pair<uint64_t, int>, std::vector<FrameScript>> m_clipScripts;
    // For each clip definition asked about, frame -> how many ticks from that frame arrive only at
    // frames that change nothing (its own actions and the frame scripts bound to it counted), for
    // a clip shown and for one not shown; UINT64_MAX for all of them. Dropped for a definition
    // when a script is bound to it.
    struct QuietRuns {
        std::vector<uint64_t> shown, unseen;
    };
    mutable std::unordered_map<const ClipDef*, QuietRuns> m_quietRuns;
    mutable ClipId m_loudClip = ClipId::None;  // the playing clip that last ended a run of quiet steps

    Point m_pointer;
    bool m_pointerDown = false;
    ClipId m_pressTarget = ClipId::None;
    std::vector<ClipId> m_hoverChain;  // the hover target and its ancestors, innermost first
    PointerFollower m_follower;
    Quality m_quality = Quality::High;
    float m_viewScale = 1;
};

}  // namespace ll
