// clip_def.h - the immutable definition of a clip, as the art library loads it.
//
// A clip definition has numbered frames (1 .. frameCount), frame labels, layers and frame actions.
// Each layer holds placements: a graphic or a child clip shown on a span of frames, with keyframes
// that set (and optionally tween) its transform. Playing instances (Clip) point at a definition and
// never change it.
// Depends on: geometry.h, core/graphic.h.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/graphic.h"

#include <map>
#include <string>
#include <vector>

namespace ll {

struct ClipDef;

// The placed state of a piece on one frame. Rotation in degrees, clockwise (y grows downwards).
// `draw` is the share (0..1) of the graphic's strokes that is drawn.
struct Transform {
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    float alpha = 1;
    float draw = 1;

    static Transform lerp(const Transform& a, const Transform& b, float t);
    bool operator==(const Transform&) const = default;
};

// A keyframe of a placement: from `frame` on, the piece has `transform`; with `tween`, the
// transform moves linearly towards the next keyframe's, on every `every`th frame from the key and
// holding still on the frames between (a slow drift stepped that way changes the picture as
// often as one tweened every frame, which a window draws by whole pixels, and leaves the
// frames between quiet).
struct Keyframe {
    int frame = 1;
    Transform transform;
    bool tween = false;
    int every = 1;
};

// One span of frames on a layer. A clip placed on a span is one instance for as long as the
// playhead stays in [from, to]; entering the span creates it afresh on its frame 1.
struct Placement {
    int from = 1, to = 1;                  // inclusive
    const GraphicDef* graphic = nullptr;   // exactly one of graphic and clip is set
    const ClipDef* clip = nullptr;
    std::string name;                      // instance name (clips only; may be empty)
    std::vector<Keyframe> keys;            // sorted by frame, keys.front().frame == from
    // The art's settings for a new instance.
    bool visible = true;
    bool mouseEnabled = true;
    bool mouseChildren = true;
    bool buttonMode = false;

    bool covers(int frame) const { return frame >= from && frame <= to; }
    bool isAnimated() const { return keys.size() > 1; }
    Transform transformAt(int frame) const {
        size_t key = keys.size();  // no hint: a binary search
        return transformAt(frame, key);
    }
    // The same, starting the search for the frame's keyframe at index `key` and leaving it there
    // for the next call (for frames asked in order: a walk over a long span costs one pass); a
    // key past the frame, or past the end, is no hint.
    Transform transformAt(int frame, size_t& key) const;
};

struct Layer {
    std::string name;
    std::vector<Placement> spans;  // sorted, not overlapping
    const Placement* spanAt(int frame) const;
};

// What a frame of the art asks for when the playhead arrives there, in the art's order.
struct FrameAction {
    enum class Kind { Stop, Play, Goto, Call };
    Kind kind = Kind::Stop;
    int frame = 0;           // Goto: the destination frame (a label is resolved at load)
    int operation = -1;      // Call: index in the operation registry
    std::string text;        // the action as written, for messages
};

struct ClipDef {
    std::string name;
    int frameCount = 1;
    std::map<std::string, int> labels;               // label -> frame
    std::vector<Layer> layers;                       // bottom first
    // Frame -> its actions. Most frames have none and are absent: a long clip (a cloud drifting
    // for minutes) costs nothing for its frames without a script.
    std::map<int, std::vector<FrameAction>> actions;
    // The screen label this clip belongs to; its `call` actions run only while that screen is
    // shown. Empty: no guard.
    std::string screen;
    // Frames of the beat its instances keep, or 0. An idle loop that keeps the beat joins it
    // where it has come to: a new instance arrives first at frame 1 + (the stage's steps since
    // the beat began, modulo `beat`) rather than at frame 1 (see Stage::beatFrame), so that the
    // loops of every screen move and rest together, whenever each was made. A whole number of
    // beats long (frameCount % beat == 0), with no frame actions: it starts part way through.
    int beat = 0;

    // The frame of a label, or 0 when there is none.
    int frameOf(const std::string& label) const {
        auto it = labels.find(label);
        return it == labels.end() ? 0 : it->second;
    }
    // The label of `frame` itself, or of the nearest labelled frame before it; "" when none.
    const std::string& labelAt(int frame) const;
    const std::vector<FrameAction>& actionsAt(int frame) const;
};

}  // namespace ll
