// clip.cpp - timeline playback, children on spans, geometry of the display tree.
#include "engine/clip/clip.h"

#include "engine/core/image.h"

#include "engine/core/log.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <optional>

namespace ll {
namespace {
// Frame scripts that keep sending a clip to other frames on arrival would recurse forever;
// past this depth the chain is cut with a log line.
constexpr int kMaxArrivalDepth = 32;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.f;

// Puts `now` in `at`; returns whether a bit of it changed (-0 for 0 too: the frames hash tells
// them apart).
bool place(Transform& at, const Transform& now) {
    const bool moved = std::memcmp(&at, &now, sizeof now) != 0;
    at = now;
    return moved;
}
}  // namespace

Matrix rotatedTransformMatrix(const Transform& t) {
    float r = t.rotation * kDegreesToRadians;
    float c = std::cos(r), s = std::sin(r);
    return Matrix::translation(t.x, t.y) * Matrix{c, s, -s, c, 0, 0} * Matrix::scaling(t.scaleX, t.scaleY);
}

// The alpha rises to its full value by photo = 0.25; at 0.1 it is 0.4 of fade.
float TransitionLook::alphaFactor() const {
    // The flash appears quickly as a white shape, then gives way to the clip's colours.
    return fade * std::min(1.f, photo * 4);
}

ColorTransform TransitionLook::colour() const {
    ColorTransform c;
    // Blends towards white: photo = 0.25 multiplies each colour by 0.25 and adds 0.75 * 255 =
    // 191.25.
    if (photo < 1) {
        float white = (1 - photo) * 255;
        c.rMul = c.gMul = c.bMul = photo;
        c.rAdd = c.gAdd = c.bAdd = white;
    }
    return c;
}

Clip::Clip(ClipHost& host, const ClipDef& def, std::string name)
    : m_host(&host), m_def(&def), m_name(std::move(name)), m_layers(def.layers.size()) {
    m_playing = def.frameCount > 1;
    m_id = m_host->clipCreated(*this);
}

// Destruction does not notify the host; clipDied is sent from unlink when a clip is retired.
Clip::~Clip() = default;

void Clip::setName(std::string name) {
    std::string old = std::move(m_name);
    m_name = std::move(name);
    if (m_id != ClipId::None) m_host->clipRenamed(*this, old);
}

std::string Clip::path() const {
    // The root's name is left out of its descendants' paths; a clip without a parent gives just
    // its own name.
    if (!m_parent || !m_parent->m_parent) return m_name;
    return m_parent->path() + "." + m_name;
}

// -- timeline ---------------------------------------------------------------------------------

void Clip::arriveFirst() {
    assert(m_frame == 0 && "arriveFirst runs once");
    arrive(m_def->beat > 0 ? m_host->beatFrame(*m_def) : 1);
}

void Clip::goToAndStop(int frame) {
    setPlaying(false);
    arrive(std::clamp(frame, 1, m_def->frameCount));
}

void Clip::playFrom(int frame) {
    setPlaying(m_def->frameCount > 1);
    arrive(std::clamp(frame, 1, m_def->frameCount));
}

int Clip::frameOfLabel(std::string_view label) const {
    int frame = m_def->frameOf(std::string(label));
    // Frames start at 1, which leaves 0 free to mean "no such label".
    if (frame == 0) {
        logLine("clip '" + path() + "' (" + m_def->name + "): no frame label '" + std::string(label) + "'");
        assert(!"go-to to a missing frame label");
    }
    return frame;
}

bool Clip::goToAndStop(std::string_view label) {
    int frame = frameOfLabel(label);
    if (frame) goToAndStop(frame);
    return frame != 0;
}

bool Clip::playFrom(std::string_view label) {
    int frame = frameOfLabel(label);
    if (frame) playFrom(frame);
    return frame != 0;
}

void Clip::advance() {
    if (!m_playing || m_def->frameCount <= 1) return;
    // With 5 frames, frame 4 goes to 4 % 5 + 1 = 5 and frame 5 to 5 % 5 + 1 = 1.
    arrive(m_frame % m_def->frameCount + 1);
}

void Clip::passQuietFrames(uint64_t n) {
    if (!m_playing || m_def->frameCount <= 1) return;
    const uint64_t count = uint64_t(m_def->frameCount);
    m_frame = int((uint64_t(m_frame - 1) + n % count) % count) + 1;
    // Each layer is on the span it was on; one that moves is placed where it is on this frame.
    for (LayerSlot& slot : m_layers) followSpan(slot);
}

void Clip::followSpan(LayerSlot& slot) {
    const Placement* span = slot.span;
    if (!span || !span->isAnimated()) return;
    // Held keys put a piece where it was: only a move is a change of what is shown.
    if (span->graphic) {
        if (place(slot.graphicTransform, span->transformAt(m_frame))) drawChanged();
    } else if (slot.child && !slot.child->m_scripted) {
        if (place(slot.child->m_transform, span->transformAt(m_frame))) slot.child->drawChanged();
    }
}

void Clip::arrive(int frame) {
    if (frame == m_frame) return;
    if (m_arrivalDepth >= kMaxArrivalDepth) {
        logLine("clip '" + path() + "' (" + m_def->name + "): frame scripts keep moving it to other frames; stopped at frame " +
                std::to_string(frame));
        setPlaying(false);
        return;
    }
    ++m_arrivalDepth;
    m_frame = frame;
    buildFrame();
    // Work of a frame the clip has already left (a child's script sent it on) is dropped:
    // the frame it went to has run its own.
    if (m_frame == frame && m_id != ClipId::None) runActions(frame);
    if (m_frame == frame && m_id != ClipId::None) m_host->runFrameScripts(*this, frame);
    --m_arrivalDepth;
}

void Clip::buildFrame() {
    std::vector<ClipId> arrived;
    bool childrenChanged = false;
    bool spansChanged = false;
    for (size_t i = 0; i < m_layers.size(); ++i) {
        LayerSlot& slot = m_layers[i];
        const Placement* span = m_def->layers[i].spanAt(m_frame);
        if (span == slot.span) {
            followSpan(slot);
            continue;
        }
        spansChanged = true;
        if (slot.child) {
            retire(std::move(slot.child));
            childrenChanged = true;
        }
        slot.span = span;
        if (!span) continue;
        if (span->graphic) {
            slot.graphicTransform = span->transformAt(m_frame);
            continue;
        }
        slot.child = makeChild(*span->clip, span->name);
        childrenChanged = true;
        Clip& c = *slot.child;
        c.m_transform = span->transformAt(m_frame);
        c.m_visible = span->visible;
        c.m_mouseEnabled = span->mouseEnabled;
        c.m_mouseChildren = span->mouseChildren;
        c.m_buttonMode = span->buttonMode;
        arrived.push_back(c.id());
    }
    if (childrenChanged) listChildren();
    if (spansChanged) drawChanged();
    // New children arrive only once every layer is in place, so their scripts see the whole
    // frame. A script may change this clip's frame under us: only children still here arrive.
    for (ClipId id : arrived) {
        for (LayerSlot& slot : m_layers)
            if (slot.child && slot.child->id() == id) {
                slot.child->arriveFirst();
                break;
            }
    }
}

void Clip::runActions(int frame) {
    for (const FrameAction& action : m_def->actionsAt(frame)) {
        switch (action.kind) {
        case FrameAction::Kind::Stop: setPlaying(false); break;
        case FrameAction::Kind::Play: play(); break;
        case FrameAction::Kind::Goto: arrive(action.frame); break;
        case FrameAction::Kind::Call: m_host->callOperation(*this, action); break;
        }
        if (m_frame != frame || m_id == ClipId::None) return;
    }
}

// -- children ---------------------------------------------------------------------------------

std::unique_ptr<Clip> Clip::makeChild(const ClipDef& def, std::string name) {
    // The child does not run yet: the caller stores it first and then calls arriveFirst, so its
    // scripts find it in the tree.
    auto c = std::make_unique<Clip>(*m_host, def, std::move(name));
    c->m_parent = this;
    return c;
}

void Clip::retire(std::unique_ptr<Clip> child) {
    // Done while the parent link is intact, so path() still gives the full path during clipDied.
    // Ownership passes to the host last.
    child->unlink();
    child->m_parent = nullptr;
    m_host->clipRetired(std::move(child));
}

// Marks a clip and everything below it as gone, so scripts still running on them stop.
void Clip::unlink() {
    for (LayerSlot& slot : m_layers)
        if (slot.child) slot.child->unlink();
    for (auto& c : m_added) c->unlink();
    m_host->clipDied(*this);
    m_id = ClipId::None;
    setPlaying(false);
}

Clip* Clip::child(std::string_view name) const {
    for (Clip* c : m_children)
        if (c->named(name)) return c;
    return nullptr;
}

Clip* Clip::find(std::string_view path) const {
    const Clip* at = this;
    while (at) {
        // For "panelMc2.drmMS1" the first pass finds panelMc2 and cuts the path to "drmMS1"; the
        // second has no dot left and returns its result. The starting clip's own name is not
        // matched.
        size_t dot = path.find('.');
        Clip* next = at->child(path.substr(0, dot));
        if (dot == std::string_view::npos) return next;
        path.remove_prefix(dot + 1);
        at = next;
    }
    return nullptr;
}

Clip* Clip::findDeep(std::string_view name) const {
    for (Clip* c : children()) {
        if (c->named(name)) return c;
        if (Clip* below = c->findDeep(name)) return below;
    }
    return nullptr;
}

void Clip::listChildren() {
    m_children.clear();
    for (const LayerSlot& slot : m_layers)
        if (slot.child) m_children.push_back(slot.child.get());
    for (const auto& c : m_added) m_children.push_back(c.get());
}

Clip& Clip::addChild(const ClipDef& def, std::string name) {
    m_added.push_back(makeChild(def, std::move(name)));
    listChildren();
    drawChanged();
    Clip& c = *m_added.back();
    c.arriveFirst();
    return c;
}

void Clip::removeChild(Clip& child) {
    for (auto it = m_added.begin(); it != m_added.end(); ++it)
        if (it->get() == &child) {
            std::unique_ptr<Clip> gone = std::move(*it);
            m_added.erase(it);
            listChildren();
            drawChanged();
            retire(std::move(gone));
            return;
        }
    assert(!"removeChild: not a child added by code");
}

void Clip::setBitmap(std::shared_ptr<const Image> image, float width, float height) {
    m_bitmap = std::move(image);
    m_bitmapRect = Rect::fromXYWH(0, 0, width, height);
    drawChanged();
}

void Clip::setBitmapCentred(std::shared_ptr<const Image> image, float width, float height) {
    m_bitmap = std::move(image);
    m_bitmapRect = Rect::fromXYWH(-width / 2, -height / 2, width, height);
    drawChanged();
}

Matrix Clip::bitmapMatrix() const {
    const Rect& r = m_bitmapRect;
    // A picture 200 pixels wide shown over 100 units gives 0.5. A missing or zero-width picture
    // falls back to 1 instead of dividing by zero.
    float sx = m_bitmap && m_bitmap->width > 0 ? r.width() / float(m_bitmap->width) : 1;
    float sy = m_bitmap && m_bitmap->height > 0 ? r.height() / float(m_bitmap->height) : 1;
    return Matrix::translation(r.x0, r.y0) * Matrix::scaling(sx, sy);
}

// -- geometry ---------------------------------------------------------------------------------

Matrix Clip::localMatrix() const {
    Transform t = m_transform;
    t.x += m_look.fly.x + m_look.shake.x;
    t.y += m_look.fly.y + m_look.shake.y;
    t.scaleX *= m_look.zoom;
    t.scaleY *= m_look.zoom;
    return transformMatrix(t);
}

Matrix Clip::worldMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor is applied outside the result so far, up to the root. Nothing is cached, so
    // the cost grows with depth.
    for (const Clip* p = m_parent; p; p = p->m_parent) m = p->localMatrix() * m;
    return m;
}

namespace {
// The graphics first, then the bitmap, then the children, bottom first each.
Rect boundsIn(const Clip& clip, const Matrix& world) {
    Rect r;
    clip.forEachPiece([&](const Clip::GraphicSlot* g, const Clip*) {
        if (g) r = r.united((world * transformMatrix(g->transform)).mapRect(g->graphic->bounds));
    });
    if (clip.bitmap()) r = r.united(world.mapRect(clip.bitmapRect()));
    clip.forEachChild([&](const Clip& c) { r = r.united(boundsIn(c, world * c.localMatrix())); });
    return r;
}
}  // namespace

Rect Clip::bounds() const { return boundsIn(*this, worldMatrix()); }

// Compares upright rectangles, so rotated clips can count as touching where only their empty
// corners meet.
bool Clip::hitTest(const Clip& other) const { return bounds().overlaps(other.bounds()); }

bool Clip::ownContentContains(Point stagePoint) const {
    // Routing asks this of every clip under a press, most of which hold only children: the
    // walk up the tree for the world matrix is made only for content.
    std::optional<Matrix> world;
    auto worldNow = [&]() -> const Matrix& {
        if (!world) world = worldMatrix();
        return *world;
    };
    for (const LayerSlot& slot : m_layers)
        if (slot.span && slot.span->graphic &&
            slot.span->graphic->bounds.contains((worldNow() * transformMatrix(slot.graphicTransform)).inverse().apply(stagePoint)))
            return true;
    return m_bitmap && m_bitmapRect.contains(worldNow().inverse().apply(stagePoint));
}

void Clip::forEachGraphic(const std::function<void(const GraphicSlot&)>& fn) const {
    // The slot passed to fn is a temporary; a callback that needs it later must copy it.
    for (const LayerSlot& slot : m_layers)
        if (slot.span && slot.span->graphic) fn({slot.span->graphic, slot.graphicTransform});
}

}  // namespace ll
