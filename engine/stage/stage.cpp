// stage.cpp - the frame loop, input routing, handlers and the clip registry.
#include "engine/stage/stage.h"

#include "engine/core/log.h"
#include "engine/stage/draw_walk.h"

#include <algorithm>
#include <cmath>
#include <cassert>
#include <optional>

namespace ll {

std::string_view eventTypeName(EventType type) {
    switch (type) {
    case EventType::Press: return "press";
    case EventType::Release: return "release";
    case EventType::Move: return "move";
    case EventType::Click: return "click";
    case EventType::RollOver: return "rollOver";
    case EventType::RollOut: return "rollOut";
    case EventType::PointerOver: return "pointerOver";
    case EventType::PointerOut: return "pointerOut";
    case EventType::KeyDown: return "keyDown";
    case EventType::Activate: return "activate";
    case EventType::Deactivate: return "deactivate";
    }
    return "?";
}

Stage::Stage(const ClipDef& rootDef, const OperationRegistry& ops)
    : m_ops(ops),
      m_motions([this](ClipId id) { return resolve(id); }, Rect{0, 0, kWidth, kHeight, true}, [this] { return m_now; }) {
    // The root is given this stage as its host, so it is made in the body, once every other member
    // exists.
    m_root = std::make_unique<Clip>(*this, rootDef, "root");
}

Stage::~Stage() = default;

void Stage::start() { m_root->arriveFirst(); }

// -- time -------------------------------------------------------------------------------------

void Stage::advanceTo(double clockMs) {
    m_lastClock = clockMs;
    if (m_frameRate <= 0) {
        // Frozen: only what the platform hands over still arrives.
        std::vector<std::function<void()>> posted;
        posted.swap(m_posted);
        for (auto& fn : posted) fn();
        return;
    }
    double interval = 1000.0 / m_frameRate;
    if (m_nextStepClock < 0) m_nextStepClock = clockMs + interval;
    // A hair of tolerance, so that a clock landing exactly on a step time runs that step.
    for (int n = 0; clockMs + 1e-6 >= m_nextStepClock;) {
        if (n == kMaxCatchUpSteps) {
            m_nextStepClock = clockMs + interval;
            break;
        }
        // The steps due that change nothing pass in one go (they count as catching up all the same).
        const uint64_t due = uint64_t(std::max(0.0, (clockMs + 1e-6 - m_nextStepClock) / interval)) + 1;
        uint64_t steps = quietSteps(std::min(due, uint64_t(kMaxCatchUpSteps - n)));
        if (steps > 0) {
            passQuietSteps(steps);
        } else {
            frameStep();
            steps = 1;
        }
        for (uint64_t i = 0; i < steps; ++i) m_nextStepClock += interval;
        n += int(steps);
    }
}

void Stage::passQuietStepsUntil(double clockMs) {
    if (m_frameRate <= 0 || m_nextStepClock < 0) return;
    const double interval = 1000.0 / m_frameRate;
    while (clockMs + 1e-6 >= m_nextStepClock) {
        const uint64_t due = uint64_t(std::max(0.0, (clockMs + 1e-6 - m_nextStepClock) / interval)) + 1;
        const uint64_t steps = quietSteps(due);
        if (steps == 0) return;
        passQuietSteps(steps);
        for (uint64_t i = 0; i < steps; ++i) m_nextStepClock += interval;
    }
}

void Stage::setFrameRate(int fps) {
    fps = std::max(0, fps);
    if (fps == m_frameRate) return;
    bool wasFrozen = m_frameRate == 0;
    // Time goes on from the last step at the new pace.
    m_timeBase = stepTime(m_framesSinceBase);
    // Cleared only after the base has been computed with the old rate and count. Twelve frames at
    // 24 a second make the base 500 ms, and the first step at 12 a second then falls at about
    // 583.33 ms.
    m_framesSinceBase = 0;
    m_frameRate = fps;
    // After a freeze the stored step time may lie far in the past and would set off a burst of
    // catch-up steps, so it is restarted from the last clock. A change between two running rates
    // leaves the step already scheduled where it is.
    if (fps > 0 && (wasFrozen || m_nextStepClock < 0) && m_nextStepClock >= 0)
        m_nextStepClock = m_lastClock + 1000.0 / fps;
}

namespace {
void collectPlaying(const Clip& c, uint64_t madeBefore, std::vector<ClipId>& out) {
    if (c.isPlaying() && uint64_t(c.id()) < madeBefore) out.push_back(c.id());
    c.forEachChild([&](const Clip& child) { collectPlaying(child, madeBefore, out); });
}
}  // namespace

double Stage::stepTime(uint64_t framesSinceBase) const {
    // Multiplied before it is divided, so that whole numbers of ms come out exact (12 frames
    // at 24 a second are 500 ms, not 499.99999999999994).
    return m_frameRate > 0 ? m_timeBase + double(framesSinceBase) * 1000.0 / m_frameRate : m_timeBase;
}

void Stage::frameStep() {
    ++m_steps;
    const uint64_t madeBefore = m_nextClipId;
    const double previousStep = stepTime(m_framesSinceBase);
    const double thisStep = stepTime(++m_framesSinceBase);
    // Each timer's step runs with the clock at its due time (never before the previous frame
    // step), so that chains of timed steps keep their spacing instead of gathering a frame's
    // delay at every link. A due time a rounding error past this step still belongs to it.
    m_timers.runDue(thisStep + kDueToleranceMs,
                    [this, previousStep, thisStep](double due) { m_now = std::clamp(due, previousStep, thisStep); });
    m_now = thisStep;
    // The list's storage is kept from step to step (a step within a step would make its own).
    std::vector<ClipId> playing;
    playing.swap(m_playing);
    if (!m_playingKnown) {
        m_playingClips.clear();
        collectPlaying(*m_root, madeBefore, m_playingClips);
        // Clips made by this step's timers start moving on the next step: until then the list
        // leaves them out, and the next step walks again.
        m_playingKnown = m_nextClipId == madeBefore;
    }
    playing.assign(m_playingClips.begin(), m_playingClips.end());
    for (ClipId id : playing)
        if (Clip* c = resolve(id); c && c->isPlaying()) c->advance();
    m_playing.swap(playing);
    m_motions.advance(m_now);
    std::vector<std::function<void()>> posted;
    posted.swap(m_posted);
    for (auto& fn : posted) fn();
    m_retired.clear();
}

void Stage::passQuietSteps(uint64_t n) {
    // The frame step's list while it holds (no clip made, dead, started or stopped since).
    std::vector<ClipId> walked;
    if (!m_playingKnown) collectPlaying(*m_root, m_nextClipId, walked);
    for (ClipId id : m_playingKnown ? m_playingClips : walked)
        if (Clip* c = resolve(id)) c->passQuietFrames(n);
    for (uint64_t i = 0; i < n; ++i) {
        const double previousStep = stepTime(m_framesSinceBase);
        const double thisStep = stepTime(++m_framesSinceBase);
        // As frameStep() runs the timers (the only ones due are polls at rest).
        m_timers.passPolls(thisStep + kDueToleranceMs,
                           [previousStep, thisStep](double due) { return std::clamp(due, previousStep, thisStep); });
    }
    m_steps += n;
    m_now = stepTime(m_framesSinceBase);
}

namespace {
// For each frame of `def` (from 1; [0] unused), whether a playing clip arriving there from the
// frame before it (the last one, for frame 1) changes nothing: no actions, the same label, and on
// every layer the same span (`unseen`: for a clip not shown, which may move on its spans
// unseen), placed as it was (`still`: a span whose keyframes hold it still, as between the
// flourishes of an idle loop, rests).
void quietArrivals(const ClipDef& def, std::vector<bool>& still, std::vector<bool>& unseen) {
    const int count = def.frameCount;
    unseen.assign(size_t(count) + 1, true);
    for (int f = 1; f <= count; ++f) {
        const int before = f == 1 ? count : f - 1;
        if (!def.actionsAt(f).empty() || def.labelAt(f) != def.labelAt(before)) unseen[size_t(f)] = false;
    }
    for (const Layer& layer : def.layers)
        for (int f = 1; f <= count; ++f)
            if (layer.spanAt(f) != layer.spanAt(f == 1 ? count : f - 1)) unseen[size_t(f)] = false;
    still = unseen;
    for (const Layer& layer : def.layers) {
        // Frames in order, each layer's transforms found in one walk over its keys.
        const Placement* last = layer.spanAt(count);
        size_t lastKey = 0;
        Transform previous = last ? last->transformAt(count) : Transform{};
        for (int f = 1; f <= count; ++f) {
            const Placement* span = layer.spanAt(f);
            if (span != last) lastKey = 0;
            if (span) {
                const Transform now = span->transformAt(f, lastKey);
                if (span == last && now != previous) still[size_t(f)] = false;
                previous = now;
            }
            last = span;
        }
    }
}

// runs[f]: how many ticks from frame f arrive at frames that are `quiet`, found going back round
// the loop from a frame that is not; UINT64_MAX for all of them when every frame is.
void quietRuns(const std::vector<bool>& quiet, std::vector<uint64_t>& runs) {
    const int count = int(quiet.size()) - 1;
    runs.assign(quiet.size(), 0);
    int loud = 0;
    for (int f = 1; f <= count; ++f)
        if (!quiet[size_t(f)]) loud = f;
    if (loud == 0) {
        std::fill(runs.begin(), runs.end(), UINT64_MAX);
        return;
    }
    // The frame before `loud` reaches it in one tick; walking back, each frame adds one.
    int f = loud == 1 ? count : loud - 1;
    uint64_t run = 0;
    for (int i = 0; i < count; ++i) {
        runs[size_t(f)] = run;
        run = quiet[size_t(f)] ? run + 1 : 0;
        f = f == 1 ? count : f - 1;
    }
}
}  // namespace

void Stage::walkPlaying(const Clip& c, bool shown, uint64_t& quiet) const {
    shown = shown && c.visible();
    if (c.isPlaying() && c.totalFrames() > 1) {
        quiet = std::min(quiet, quietTicks(c, shown, quiet));
        if (quiet == 0) m_loudClip = c.id();
    }
    c.anyChildTopFirst([&](const Clip& child) {
        if (quiet > 0) walkPlaying(child, shown, quiet);
        return quiet == 0;
    });
}

uint64_t Stage::quietTicks(const Clip& clip, bool shown, uint64_t limit) const {
    const ClipDef& def = clip.def();
    const int count = def.frameCount;
    auto [it, made] = m_quietRuns.try_emplace(&def);
    if (made) {
        std::vector<bool> still, unseen;
        quietArrivals(def, still, unseen);
        for (int f = 1; f <= count; ++f)
            if (m_defScripts.find({&def, f}) != m_defScripts.end()) still[size_t(f)] = unseen[size_t(f)] = false;
        quietRuns(still, it->second.shown);
        quietRuns(unseen, it->second.unseen);
    }
    const std::vector<uint64_t>& runs = shown ? it->second.shown : it->second.unseen;
    uint64_t ticks = std::min(limit, runs[size_t(clip.currentFrame())]);
    // Scripts set on this clip alone.
    const uint64_t id = uint64_t(clip.id());
    for (auto s = m_clipScripts.lower_bound({id, 0}); s != m_clipScripts.end() && s->first.first == id; ++s) {
        const int frame = s->first.second;
        if (frame < 1 || frame > count || s->second.empty()) continue;
        const int ahead = (frame - clip.currentFrame() + count) % count;
        ticks = std::min(ticks, uint64_t(ahead == 0 ? count : ahead) - 1);
    }
    return ticks;
}

uint64_t Stage::quietSteps(uint64_t limit) const {
    if (m_frameRate <= 0 || limit == 0 || !m_posted.empty() || m_motions.running() > 0 || !m_retired.empty()) return 0;
    // Steps before the next timer's (a time by the next step is all it takes to know there are none).
    const double due = m_timers.nextWork(stepTime(m_framesSinceBase + 1) + kDueToleranceMs);
    uint64_t quiet = 0;
    while (quiet < limit && stepTime(m_framesSinceBase + quiet + 1) + kDueToleranceMs < due) ++quiet;
    // Then each playing clip's, until one has none.
    if (quiet == 0) return 0;
    auto shownUp = [](const Clip& clip) {
        bool shown = true;
        for (const Clip* c = &clip; c && shown; c = c->parent()) shown = c->visible();
        return shown;
    };
    // The clip that ended the last run of quiet steps most often ends this one too.
    if (const Clip* loud = resolve(m_loudClip); loud && loud->isPlaying() && loud->totalFrames() > 1) {
        if (quietTicks(*loud, shownUp(*loud), quiet) == 0) return 0;
    }
    if (!m_playingKnown) {
        walkPlaying(*m_root, true, quiet);
        return quiet;
    }
    // The frame step's list of the clips that play holds them all while it is known.
    for (ClipId id : m_playingClips) {
        const Clip* c = resolve(id);
        if (!c || !c->isPlaying() || c->totalFrames() <= 1) continue;
        quiet = std::min(quiet, quietTicks(*c, shownUp(*c), quiet));
        if (quiet == 0) {
            m_loudClip = id;
            return 0;
        }
    }
    return quiet;
}

double Stage::nextChangeClock(uint64_t limit) const {
    if (m_frameRate <= 0 || m_nextStepClock < 0) return m_lastClock;
    // Added up as advanceTo() adds up the step times, so that the time given runs that step.
    double at = m_nextStepClock;
    for (uint64_t i = quietSteps(limit); i > 0; --i) at += 1000.0 / m_frameRate;
    return at;
}

void Stage::post(std::function<void()> fn) { m_posted.push_back(std::move(fn)); }

// -- timers -----------------------------------------------------------------------------------

TimerHandle Stage::after(double ms, std::function<void()> step) { return m_timers.after(m_now, ms, std::move(step)); }

TimerHandle Stage::poll(double everyMs, std::function<void()> step, std::function<double()> restsUntil) {
    return m_timers.after(m_now, everyMs, std::move(step), {everyMs, std::move(restsUntil)});
}

TimerHandle Stage::afterOnScreen(std::string screen, double ms, std::function<void()> step) {
    return m_timers.after(m_now, ms, [this, screen = std::move(screen), step = std::move(step)] {
        if (screenLabel() == screen) step();
    });
}

// -- frame scripts ----------------------------------------------------------------------------

void Stage::bindFrameScript(const ClipDef& def, int frame, FrameScript script) {
    // Such a clip joins its beat part way through its loop: the frames before it are never arrived at.
    assert(def.beat == 0 && "a clip that keeps a beat has no frame scripts");
    m_defScripts[{&def, frame}].push_back(std::move(script));
    m_quietRuns.erase(&def);
}

void Stage::setFrameScript(Clip& clip, int frame, FrameScript script) {
    m_clipScripts[{uint64_t(clip.id()), frame}].push_back(std::move(script));
}

// Scripts of the definition run before those of the instance. Identity and frame are checked
// before every script, so if one on frame 5 sends the clip to frame 9, the remaining frame 5
// scripts are skipped.
void Stage::runFrameScripts(Clip& clip, int frame) {
    const ClipId id = clip.id();
    // Copies: a script may bind further scripts while it runs.
    if (auto it = m_defScripts.find({&clip.def(), frame}); it != m_defScripts.end()) {
        std::vector<FrameScript> scripts = it->second;
        for (auto& s : scripts)
            if (clip.id() == id && clip.currentFrame() == frame) s(clip);
    }
    if (auto it = m_clipScripts.find({uint64_t(id), frame}); it != m_clipScripts.end()) {
        std::vector<FrameScript> scripts = it->second;
        for (auto& s : scripts)
            if (clip.id() == id && clip.currentFrame() == frame) s(clip);
    }
}

void Stage::callOperation(Clip& clip, const FrameAction& action) {
    // The label guard of clips that belong to a screen: the nearest declared screen counts.
    for (const Clip* c = &clip; c; c = c->parent()) {
        // Clips that declare no screen defer to their parents; if none up to the root declares
        // one, the operation runs whatever the label is.
        if (c->def().screen.empty()) continue;
        if (c->def().screen != screenLabel()) return;
        break;
    }
    m_ops.run(action.operation);
}

// -- clips ------------------------------------------------------------------------------------

namespace {
void forget(std::unordered_map<std::string, std::vector<Clip*>>& named, const std::string& name, const Clip& clip) {
    auto it = named.find(name);
    if (it == named.end()) return;
    std::vector<Clip*>& clips = it->second;
    clips.erase(std::remove(clips.begin(), clips.end(), &clip), clips.end());
    if (clips.empty()) named.erase(it);
}
}  // namespace

ClipId Stage::clipCreated(Clip& clip) {
    uint64_t id = m_nextClipId++;
    m_playingKnown = false;
    m_live.emplace(id, &clip);
    m_named[clip.name()].push_back(&clip);
    return ClipId{id};
}

void Stage::clipRenamed(Clip& clip, const std::string& oldName) {
    forget(m_named, oldName, clip);
    m_named[clip.name()].push_back(&clip);
}

const std::vector<Clip*>* Stage::clipsNamed(std::string_view name) const {
    auto it = m_named.find(std::string(name));
    return it == m_named.end() ? nullptr : &it->second;
}

void Stage::clipDied(Clip& clip) {
    uint64_t id = uint64_t(clip.id());
    m_playingKnown = false;
    m_live.erase(id);
    forget(m_named, clip.name(), clip);
    for (auto it = m_handlers.lower_bound({id, EventType::Press}); it != m_handlers.end() && it->first.first == id;) {
        for (auto& h : it->second) h->removed = true;
        it = m_handlers.erase(it);
    }
    m_clipScripts.erase(m_clipScripts.lower_bound({id, 0}), m_clipScripts.lower_bound({id + 1, 0}));
    m_follower.clipDied(clip.id());
}

void Stage::clipRetired(std::unique_ptr<Clip> clip) { m_retired.push_back(std::move(clip)); }

int Stage::beatFrame(const ClipDef& def) {
    assert(def.beat > 0 && "only a clip that keeps a beat joins it");
    if (!m_beatBegan) m_beatBegan = m_steps;
    return 1 + int((m_steps - *m_beatBegan) % uint64_t(def.beat));
}

Clip* Stage::resolve(ClipId id) const {
    auto it = m_live.find(uint64_t(id));
    return it == m_live.end() ? nullptr : it->second;
}

// -- handlers ---------------------------------------------------------------------------------

void Stage::addHandler(Clip* object, EventType type, std::string name, Handler handler) {
    assert((!object || object->id() != ClipId::None) && "handler on a clip that has died");
    // Where assertions are compiled out, a handler for a dead clip is dropped here.
    if (object && object->id() == ClipId::None) return;
    auto& list = m_handlers[{object ? uint64_t(object->id()) : 0, type}];
    for (const auto& h : list)
        if (h->name == name) return;
    // The stamp is the serial of the latest event. A handler added during event 8 gets 8, which
    // deliverTo() rejects for event 8 and accepts for event 9.
    list.push_back(std::make_shared<HandlerEntry>(HandlerEntry{std::move(name), std::move(handler), m_eventSerial}));
}

void Stage::makeButton(Clip& clip, std::string hoverName, Handler hover) {
    clip.setMouseChildren(false);
    clip.setButtonMode(true);
    // As names are unique per clip and type, a second call with the same hover name keeps the
    // first hover function.
    addHandler(&clip, EventType::RollOver, std::move(hoverName), std::move(hover));
}

void Stage::removeHandler(Clip* object, EventType type, const std::string& name) {
    auto it = m_handlers.find({object ? uint64_t(object->id()) : 0, type});
    if (it == m_handlers.end()) return;
    auto& list = it->second;
    for (auto h = list.begin(); h != list.end(); ++h)
        if ((*h)->name == name) {
            (*h)->removed = true;
            // Erasing drops only the list's share of the entry; a handler that removes itself
            // while running is kept alive by the snapshot in deliverTo().
            list.erase(h);
            return;
        }
}

bool Stage::hasHandler(Clip* object, EventType type, const std::string& name) const {
    auto it = m_handlers.find({object ? uint64_t(object->id()) : 0, type});
    if (it == m_handlers.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const auto& h) { return h->name == name; });
}

size_t Stage::handlerCount() const {
    size_t n = 0;
    for (const auto& [key, list] : m_handlers) n += list.size();
    return n;
}

void Stage::deliverTo(Clip* object, Event& e, uint64_t serial) {
    auto it = m_handlers.find({object ? uint64_t(object->id()) : 0, e.type});
    if (it == m_handlers.end() || it->second.empty()) return;
    // A snapshot: handlers added now wait for the next event; removed ones are skipped by flag.
    std::vector<std::shared_ptr<HandlerEntry>> snapshot = it->second;
    for (const auto& h : snapshot) {
        if (h->removed || h->addedAt >= serial) continue;
        e.currentTarget = object;
        if (m_handlerWatcher) m_handlerWatcher(h->name);
        h->fn(e);
        if (e.stopped) return;
    }
}

void Stage::deliver(Event& e) {
    uint64_t serial = ++m_eventSerial;
    // The route is fixed before any handler runs, so moving a clip to another parent midway does
    // not alter it. Clips that die on the way are passed over, and with a null target only the
    // stage receives the event.
    std::vector<ClipId> path;
    for (Clip* c = e.target; c; c = c->parent()) path.push_back(c->id());
    for (ClipId id : path) {
        if (Clip* c = resolve(id)) deliverTo(c, e, serial);
        if (e.stopped) return;
    }
    deliverTo(nullptr, e, serial);
}

void Stage::deliverOnly(Clip* object, Event& e) { deliverTo(object, e, ++m_eventSerial); }

// -- pointer routing --------------------------------------------------------------------------

namespace {
struct Hit {
    bool any = false;        // the point lies on something drawn here
    Clip* target = nullptr;  // the piece that takes the event, if one was found
};

// Input flags are ignored here: any visible content in the subtree counts, which is what a clip
// answering for its children needs.
bool containsDeep(const Clip& c, Point p) {
    if (!c.visible()) return false;
    if (c.ownContentContains(p)) return true;
    return c.forEachPieceTopDown([&](const Clip::GraphicSlot*, const Clip* child) { return child && containsDeep(*child, p); });
}

Hit findTarget(Clip& c, Point p) {
    if (!c.visible()) return {};
    if (!c.mouseChildren()) {
        bool hit = containsDeep(c, p);
        return {hit, hit && c.mouseEnabled() ? &c : nullptr};
    }
    Hit result;
    // Made only for a clip with content of its own: most clips on the way hold only children.
    std::optional<Matrix> world;
    auto worldNow = [&]() -> const Matrix& {
        if (!world) world = c.worldMatrix();
        return *world;
    };
    c.forEachPieceTopDown([&](const Clip::GraphicSlot* g, Clip* child) {
        if (child) {
            Hit h = findTarget(*child, p);
            if (h.target) {
                result = h;
                return true;
            }
            result.any = result.any || h.any;
            return false;
        }
        // A graphic of this clip covers what lies beneath it.
        if (g && g->graphic->bounds.contains((worldNow() * transformMatrix(g->transform)).inverse().apply(p))) {
            result.any = true;
            return true;
        }
        return false;
    });
    if (result.target) return result;
    if (!result.any && c.bitmap())
        result.any = c.bitmapRect().contains(worldNow().inverse().apply(p));
    if (result.any && c.mouseEnabled()) result.target = &c;
    return result;
}
}  // namespace

Clip* Stage::targetAt(Point p) { return findTarget(*m_root, p).target; }

namespace {

bool isInside(const Clip* c, const Clip& outer) {
    for (; c; c = c->parent())
        if (c == &outer) return true;
    return false;
}

// Calls fn for every visible clip that routing could report, top of the drawing first.
template <class F>
void forEachRoutable(Clip& c, F& fn) {
    if (!c.visible()) return;
    if (c.mouseChildren())
        c.forEachPieceTopDown([&](const Clip::GraphicSlot*, Clip* child) {
            if (child) forEachRoutable(*child, fn);
            return false;
        });
    fn(c);
}
}  // namespace

bool Stage::plays(const Clip& c) const {
    // The root is the whole screen: handlers on it hear every press, not one piece's.
    if (&c == m_root.get() || !c.mouseEnabled()) return false;
    if (c.buttonMode()) return true;
    for (EventType type : {EventType::Press, EventType::Click})
        if (auto it = m_handlers.find({uint64_t(c.id()), type});
            it != m_handlers.end() && std::any_of(it->second.begin(), it->second.end(), [](const auto& h) { return !h->removed; }))
            return true;
    return false;
}

Clip* Stage::pressTargetAt(Point p) {
    Clip* routed = targetAt(p);
    for (Clip* c = routed; c; c = c->parent())
        if (plays(*c)) return routed;
    const float reach = kTouchReach / m_viewScale;
    Clip* best = nullptr;
    float bestDistance = 0;
    auto consider = [&](Clip& c) {
        if (!plays(c)) return;
        const Rect b = c.bounds();
        if (!b.valid) return;
        const Point centre = b.centre();
        const float dx = std::abs(p.x - centre.x), dy = std::abs(p.y - centre.y);
        if (dx > std::max(b.width() / 2, reach) || dy > std::max(b.height() / 2, reach)) return;
        const float distance = std::hypot(dx, dy);
        if (best && distance >= bestDistance) return;
        // A piece under a panel, or under another piece at its centre, is out of reach.
        if (Clip* atCentre = targetAt(centre); atCentre && !isInside(atCentre, c)) return;
        best = &c;
        bestDistance = distance;
    };
    forEachRoutable(*m_root, consider);
    return best ? best : routed;
}

Cursor Stage::cursor() const {
    // The whole chain is searched, so a child hovered inside a button still gives the hand. Clips
    // that have died since the last pointer event are skipped.
    for (ClipId id : m_hoverChain)
        if (Clip* c = resolve(id); c && c->buttonMode()) return Cursor::Hand;
    return Cursor::Arrow;
}

void Stage::updateHover(Clip* target, Point p) {
    std::vector<ClipId> chain;
    for (Clip* c = target; c; c = c->parent()) chain.push_back(c->id());
    // Moving about within the same target sends no hover events.
    if (chain == m_hoverChain) return;
    std::vector<ClipId> old = std::move(m_hoverChain);
    // Stored before any event goes out, so handlers that ask for cursor() get the new hover state.
    m_hoverChain = chain;
    auto contains = [](const std::vector<ClipId>& v, ClipId id) { return std::find(v.begin(), v.end(), id) != v.end(); };
    auto event = [&](EventType type, Clip* t) {
        Event e;
        e.type = type;
        e.target = t;
        e.stagePoint = p;
        return e;
    };
    if (!old.empty())
        if (Clip* was = resolve(old.front())) {
            Event e = event(EventType::PointerOut, was);
            deliver(e);
        }
    // Only clips that left the chain roll out, innermost first, and only newcomers roll over,
    // outermost first. Going from x to its sibling y under A sends PointerOut and RollOut to x,
    // then RollOver and PointerOver to y; A gets no roll events, though the PointerOut and
    // PointerOver bubble through it.
    for (ClipId id : old)
        if (!contains(chain, id))
            if (Clip* c = resolve(id)) {
                Event e = event(EventType::RollOut, c);
                deliverOnly(c, e);
            }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(old, *it))
            if (Clip* c = resolve(*it)) {
                Event e = event(EventType::RollOver, c);
                deliverOnly(c, e);
            }
    if (target && resolve(target->id())) {
        Event e = event(EventType::PointerOver, target);
        deliver(e);
    }
}

void Stage::dispatchPointer(EventType type, Point p) {
    m_pointer = p;
    if (type == EventType::Press) m_pointerDown = true;
    if (type == EventType::Release) m_pointerDown = false;
    PointerFollower::place(followed(), p);
    const bool touch = type == EventType::Press || type == EventType::Release;
    Clip* target = touch ? pressTargetAt(p) : targetAt(p);
    updateHover(target, p);
    // Hover handlers may have changed the screen under the pointer.
    if (target && !resolve(target->id())) target = touch ? pressTargetAt(p) : targetAt(p);
    Event e;
    e.type = type;
    e.target = target;
    e.stagePoint = p;
    deliver(e);
    if (type == EventType::Press) {
        m_pressTarget = target ? target->id() : ClipId::None;
    } else if (type == EventType::Release) {
        ClipId pressed = std::exchange(m_pressTarget, ClipId::None);
        if (target && target->id() == pressed && resolve(pressed)) {
            Event click;
            click.type = EventType::Click;
            click.target = target;
            click.stagePoint = p;
            deliver(click);
        }
    }
}

void Stage::pointerDown(Point p) { dispatchPointer(EventType::Press, p); }
void Stage::pointerMove(Point p) { dispatchPointer(EventType::Move, p); }
void Stage::pointerUp(Point p) { dispatchPointer(EventType::Release, p); }

bool Stage::keyDown(int keyCode) {
    Event e;
    e.type = EventType::KeyDown;
    e.keyCode = keyCode;
    // Keys have no target clip: only handlers registered on the stage itself receive them.
    deliverOnly(nullptr, e);
    return e.defaultPrevented;
}

void Stage::activate() {
    Event e;
    e.type = EventType::Activate;
    deliverOnly(nullptr, e);
}

void Stage::deactivate() {
    Event e;
    e.type = EventType::Deactivate;
    deliverOnly(nullptr, e);
}

// -- drawing ----------------------------------------------------------------------------------

void Stage::collectDrawList(DrawList& out) const {
    out.clear();
    out.screen = screenLabel();
    collectDrawItems(*m_root, out);
}

}  // namespace ll
