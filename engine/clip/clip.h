// clip.h - a placed, playing instance of a clip definition: the node of the display tree.
//
// A Clip owns its playhead, play state, transform, input settings and children; the definition
// it plays (ClipDef) is shared and immutable. Children come from two places: the art places them
// on spans of frames (one instance per stay of the playhead in the span), and code may add its
// own with addChild. The timeline rules:
//
//  - Frames are numbered from 1. A playing clip advances one frame per tick of the stage and
//    wraps from its last frame to frame 1; a clip with one frame never advances.
//  - Arriving at a frame (by playing into it or by a go-to) first builds that frame's children
//    (a new child arrives at its own frame 1, running its scripts; one that keeps a beat at the
//    frame the beat has reached, see ClipDef::beat), then runs the clip's frame actions in the
//    art's order, then the game's scripts bound to the frame.
//  - A go-to to the frame already shown runs nothing.
//  - Once code sets a timeline child's transform, the timeline's keyframes stop moving it.
//
// Depends on: clip_def.h, geometry.h.
#pragma once

#include "engine/clip/clip_def.h"
#include "engine/core/geometry.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

class Clip;
struct Image;

// A clip's identity for handles: unique for the whole run, never reused; zero is null.
enum class ClipId : uint64_t { None = 0 };

// What a clip needs from the stage that holds it. The stage keeps the registry of live clips,
// runs `call` actions and the game's frame scripts, and destroys removed clips only after the
// current frame step, so that a handler or script still holding one is safe.
class ClipHost {
public:
    virtual ClipId clipCreated(Clip& clip) = 0;
    // Called for each clip of a removed subtree while it still has its id.
    virtual void clipDied(Clip& clip) = 0;
    // Takes a removed subtree; the host frees it once no script or handler can hold it.
    virtual void clipRetired(std::unique_ptr<Clip> clip) = 0;
    virtual void callOperation(Clip& clip, const FrameAction& action) = 0;
    virtual void runFrameScripts(Clip& clip, int frame) = 0;
    // Called when a live clip starts or stops playing.
    virtual void playingChanged(Clip& clip) = 0;
    // Called when a live clip's instance name changes, with the name it had.
    virtual void clipRenamed(Clip& clip, const std::string& oldName) = 0;
    // The live clips with this instance name, in no particular order (null when there are
    // none): look-ups by name start from these rather than walk the whole tree.
    virtual const std::vector<Clip*>* clipsNamed(std::string_view name) const = 0;
    // The frame a new instance of `def`, which keeps a beat (def.beat > 0), arrives at first.
    virtual int beatFrame(const ClipDef& def) = 0;

protected:
    ~ClipHost() = default;
};

// The look a running transition gives a clip, on top of its own transform. The motion system
// owns these values; at rest they are neutral (as below).
//  - zoom multiplies the scale about the clip's origin;
//  - fly offsets the position, in the parent's units;
//  - fade multiplies the alpha;
//  - shake offsets the position sideways, in the parent's units (like fly);
//  - photo runs 0 -> 1: at 0 the clip is a white flash, at 1 it has its normal look.
struct TransitionLook {
    float zoom = 1;
    Point fly;
    Point shake;
    float fade = 1;
    float photo = 1;

    // The alpha factor and colour transform that photo and fade give when drawing.
    float alphaFactor() const;
    ColorTransform colour() const;
};

class Clip {
public:
    // Creates an instance showing nothing yet; `arriveFirst` then builds frame 1 and runs its
    // scripts. Use Clip::addChild or the stage to make clips; this is for them.
    Clip(ClipHost& host, const ClipDef& def, std::string name);
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // -- identity -----------------------------------------------------------------------------
    ClipId id() const { return m_id; }
    // Counts the changes to what this clip and the clips below it show: transforms, looks,
    // visibility, the graphics and children of their frames, bitmaps. While it stays the same
    // (and so do the clip's parents' matrix, alpha and colour), the subtree draws what it drew.
    uint64_t drawChanges() const { return m_drawChanges; }
    const std::string& name() const { return m_name; }
    // Whether the instance name is `name`. Look-ups by name compare every clip of a screen, so
    // this looks at the length and the last letter first, where the art's numbered names
    // ("Num1" .. "Num55") differ, before it compares the rest.
    bool named(std::string_view name) const {
        return m_name.size() == name.size() &&
               (name.empty() || (m_name.back() == name.back() && std::memcmp(m_name.data(), name.data(), name.size()) == 0));
    }
    void setName(std::string name);
    ClipHost& host() const { return *m_host; }
    const ClipDef& def() const { return *m_def; }
    Clip* parent() const { return m_parent; }
    // The dotted path of instance names from the root's child to this clip ("panelMc2.drmMS1").
    std::string path() const;

    // -- timeline -----------------------------------------------------------------------------
    int currentFrame() const { return m_frame; }
    int totalFrames() const { return m_def->frameCount; }
    bool isPlaying() const { return m_playing; }
    // The label of the current frame or of the nearest labelled frame before it ("" if none).
    const std::string& currentLabel() const { return m_def->labelAt(m_frame); }
    void play() { setPlaying(m_def->frameCount > 1); }
    void stop() { setPlaying(false); }
    // Shows frame n (clamped to the clip's frames) and stops.
    void goToAndStop(int frame);
    // Shows frame n and plays on from there.
    void playFrom(int frame);
    // The same by label; an unknown label is a programmer error: it asserts in debug builds,
    // logs one line and leaves the clip as it is otherwise. Returns whether the label exists.
    bool goToAndStop(std::string_view label);
    bool playFrom(std::string_view label);
    // One tick of the stage: a playing clip moves to its next frame.
    void advance();
    // `n` ticks at once, for ticks the stage found arrive only at frames that keep every layer on
    // its span and run nothing (Stage::quietSteps): the playhead moves on, wrapping, the layers
    // that move are placed for the frame it lands on, and nothing is made or run.
    void passQuietFrames(uint64_t n);
    // Builds frame 1 (for a clip that keeps a beat, the frame the beat has reached) and runs its
    // scripts; called once, right after the clip is put in the tree.
    void arriveFirst();

    // -- children -----------------------------------------------------------------------------
    // The first direct child with this instance name, or null.
    Clip* child(std::string_view name) const;
    // Follows a dotted path of instance names ("panelMc2.drmMS1.nextBut3"); null if any step is missing.
    Clip* find(std::string_view path) const;
    // The first clip with this instance name anywhere below, depth first, top of the drawing first.
    Clip* findDeep(std::string_view name) const;
    // Children in drawing order, bottom first: the art's, layer by layer, then those added by
    // code.
    std::vector<Clip*> children() const { return m_children; }
    // Calls `visit(Clip&)` with each child in drawing order, bottom first, as children() lists
    // them.
    template <class Visit>
    void forEachChild(Visit&& visit) const {
        for (Clip* c : m_children) visit(*c);
    }
    // Calls `visit(Clip&)` with each child, top of the drawing first, until it returns true;
    // returns whether it did.
    template <class Visit>
    bool anyChildTopFirst(Visit&& visit) const {
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
            if (visit(**it)) return true;
        return false;
    }
    // Adds a clip of `def` made by code, drawn above the art's children; it arrives at frame 1 at
    // once. Lives until removeChild or until this clip dies.
    Clip& addChild(const ClipDef& def, std::string name);
    // Removes a child added by code (art children come and go with the timeline).
    void removeChild(Clip& child);

    // -- transform and look ---------------------------------------------------------------------
    float x() const { return m_transform.x; }
    float y() const { return m_transform.y; }
    float scaleX() const { return m_transform.scaleX; }
    float scaleY() const { return m_transform.scaleY; }
    float rotation() const { return m_transform.rotation; }
    float alpha() const { return m_transform.alpha; }
    float strokeShare() const { return m_transform.draw; }
    bool visible() const { return m_visible; }
    void setX(float v) { script(m_transform.x, v); }
    void setY(float v) { script(m_transform.y, v); }
    void setScaleX(float v) { script(m_transform.scaleX, v); }
    void setScaleY(float v) { script(m_transform.scaleY, v); }
    void setRotation(float degrees) { script(m_transform.rotation, degrees); }
    void setAlpha(float v) { script(m_transform.alpha, v); }
    void setStrokeShare(float v) { script(m_transform.draw, v); }
    void setVisible(bool v) {
        if (m_visible != v) drawChanged();
        m_visible = v;
    }
    const Transform& transform() const { return m_transform; }
    // The look to change (the motions' transitions change it a step at a time): counts as a
    // change of what the clip shows.
    TransitionLook& look() {
        drawChanged();
        return m_look;
    }
    const TransitionLook& look() const { return m_look; }
    // A decoded picture drawn as this clip's content (below its children), or null. It fills
    // `width` x `height` of the clip's units (the picture's own pixel size is the usual choice)
    // with its top left corner on the clip's origin. It counts for bounds and pointer routing
    // like a graphic.
    void setBitmap(std::shared_ptr<const Image> image, float width, float height);
    // The same, centred on the clip's origin: its top left corner at (-width/2, -height/2). For
    // pictures of any size put into a slot whose origin is its centre.
    void setBitmapCentred(std::shared_ptr<const Image> image, float width, float height);
    const Image* bitmap() const { return m_bitmap.get(); }
    const std::shared_ptr<const Image>& sharedBitmap() const { return m_bitmap; }

    // -- input settings -------------------------------------------------------------------------
    bool mouseEnabled() const { return m_mouseEnabled; }
    bool mouseChildren() const { return m_mouseChildren; }
    bool buttonMode() const { return m_buttonMode; }
    void setMouseEnabled(bool v) { m_mouseEnabled = v; }
    void setMouseChildren(bool v) { m_mouseChildren = v; }
    void setButtonMode(bool v) { m_buttonMode = v; }

    // -- geometry -------------------------------------------------------------------------------
    // From this clip's units to the parent's, with the transition look applied.
    Matrix localMatrix() const;
    // From this clip's units to the stage's.
    Matrix worldMatrix() const;
    Point localToGlobal(Point p) const { return worldMatrix().apply(p); }
    Point globalToLocal(Point p) const { return worldMatrix().inverse().apply(p); }
    // The screen-aligned rectangle around this clip's content and all its children, visible or
    // not, in stage units. Empty for a clip that shows nothing.
    Rect bounds() const;
    // True when the bounds of this clip and of `other` overlap. Visibility plays no part.
    bool hitTest(const Clip& other) const;
    // Whether the stage point lies on this clip's own content (its graphics' rectangles or its
    // bitmap), children not included. Used by pointer routing.
    bool ownContentContains(Point stagePoint) const;

    // The graphics this clip shows on its current frame, bottom first, each with its transform
    // in this clip's units. For compositors and bounds.
    struct GraphicSlot {
        const GraphicDef* graphic;
        Transform transform;
    };
    void forEachGraphic(const std::function<void(const GraphicSlot&)>& fn) const;
    // Calls fn(graphic, child) for each piece in drawing order, bottom first: exactly one of the
    // two is non-null. Code-added children come after (above) the art's.
    template <class F>
    void forEachPiece(F&& fn) const {
        for (const LayerSlot& slot : m_layers) {
            if (slot.child) {
                fn(static_cast<const GraphicSlot*>(nullptr), slot.child.get());
            } else if (slot.span && slot.span->graphic) {
                GraphicSlot g{slot.span->graphic, slot.graphicTransform};
                fn(&g, static_cast<Clip*>(nullptr));
            }
        }
        for (const auto& c : m_added) fn(static_cast<const GraphicSlot*>(nullptr), c.get());
    }
    // The same from the top down; stops as soon as fn returns true, and returns whether it did.
    template <class F>
    bool forEachPieceTopDown(F&& fn) const {
        for (auto it = m_added.rbegin(); it != m_added.rend(); ++it)
            if (fn(static_cast<const GraphicSlot*>(nullptr), it->get())) return true;
        for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
            if (it->child) {
                if (fn(static_cast<const GraphicSlot*>(nullptr), it->child.get())) return true;
            } else if (it->span && it->span->graphic) {
                GraphicSlot g{it->span->graphic, it->graphicTransform};
                if (fn(&g, static_cast<Clip*>(nullptr))) return true;
            }
        }
        return false;
    }
    // Where the bitmap content, if any, lies in the clip's units.
    const Rect& bitmapRect() const { return m_bitmapRect; }
    // From the bitmap's pixels to this clip's units.
    Matrix bitmapMatrix() const;

private:
    // One slot per layer of the definition: what that layer shows on the current frame.
    struct LayerSlot {
        const Placement* span = nullptr;
        std::unique_ptr<Clip> child;
        Transform graphicTransform;
    };

    int frameOfLabel(std::string_view label) const;
    void setPlaying(bool playing) {
        if (playing == m_playing) return;
        m_playing = playing;
        if (m_id != ClipId::None) m_host->playingChanged(*this);
    }
    // What this clip shows has changed: so has what each of its parents shows.
    void drawChanged() {
        for (Clip* c = this; c; c = c->m_parent) ++c->m_drawChanges;
    }
    void script(float& field, float v) {
        field = v;
        m_scripted = true;
        drawChanged();
    }
    void arrive(int frame);
    void buildFrame();
    // A layer that stays on its span: placed where the span has it on the current frame.
    void followSpan(LayerSlot& slot);
    void listChildren();
    void runActions(int frame);
    std::unique_ptr<Clip> makeChild(const ClipDef& def, std::string name);
    void retire(std::unique_ptr<Clip> child);
    void unlink();

    ClipHost* m_host;
    const ClipDef* m_def;
    std::string m_name;
    ClipId m_id = ClipId::None;
    Clip* m_parent = nullptr;
    int m_frame = 0;
    bool m_playing = false;
    bool m_scripted = false;
    int m_arrivalDepth = 0;
    uint64_t m_drawChanges = 0;
    Transform m_transform;
    TransitionLook m_look;
    bool m_visible = true;
    bool m_mouseEnabled = true;
    bool m_mouseChildren = true;
    bool m_buttonMode = false;
    std::vector<LayerSlot> m_layers;
    std::vector<std::unique_ptr<Clip>> m_added;
    // The children of m_layers and m_added in that order, made again whenever one comes or
    // goes: every frame walks the tree, and most layers hold a graphic, not a child.
    std::vector<Clip*> m_children;
    std::shared_ptr<const Image> m_bitmap;
    Rect m_bitmapRect;
};

// Matrix of a transform: translate, rotate (degrees), scale, in that order from the outside.
// Inline: every drawn frame makes one for each clip and graphic, most of them not turned.
Matrix rotatedTransformMatrix(const Transform& t);
inline Matrix transformMatrix(const Transform& t) {
    if (t.rotation != 0) return rotatedTransformMatrix(t);
    return Matrix::translation(t.x, t.y) * Matrix::scaling(t.scaleX, t.scaleY);
}

}  // namespace ll
