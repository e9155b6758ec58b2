// library.h - the art library: every clip and graphic definition of the game, loaded once from
// the art's JSON files and immutable afterwards.
//
// File format (one JSON object per file; names are unique across all files of a library):
//
//   { "graphics": { "NAME": { "shapes": [ SHAPE, ... ] }, ... },
//     "clips":    { "NAME": CLIP, ... } }
//
//   SHAPE: one of  {"path": "M0 0 L10 0 Z"}  {"circle": [cx, cy, r]}  {"ellipse": [cx, cy, rx, ry]}
//          {"rect": [x, y, w, h], "radius": r}  {"text": "Play", "x": 0, "y": 0, "size": 48,
//          "align": "left|centre|right", "bold": true}
//          plus "fill": PAINT, "rule": "nonzero|evenodd", "stroke": PAINT, "width": w.
//   PAINT: "#rrggbb" | "#rrggbbaa" | {"linear": [x0, y0, x1, y1], "stops": [[0, "#fff"], [1, "#000"]]}
//   CLIP:  { "frames": N, "labels": {"FRAME": "label", ...}, "screen": "page4", "beat": B,
//            "layers": [ { "name": "...", "spans": [ SPAN, ... ] }, ... ],      (bottom first)
//            "actions": {"FRAME": ["stop" | "play" | "goto N" | "goto label" | "call NAME", ...]} }
//   SPAN:  { "frames": [from, to] | "frame": n, "graphic": "NAME" | "clip": "NAME", "name": "instance",
//            "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "draw", "tween": bool, "every": n,
//            "keys": [ {"frame": n, <transform fields>, "tween": bool, "every": n}, ... ],
//            "visible", "mouseEnabled", "mouseChildren", "buttonMode": bool }
//   A span's own transform is its first keyframe; each later key starts from the one before it.
//   "every": a tween that moves on only every n frames and holds still between (default 1).
//   "beat": an idle loop, a whole number of B-frame beats long and without actions, that keeps
//   the stage's beat (ClipDef::beat).
//   `goto` keeps the clip's play state (a playing clip loops, a stopped one shows the frame).
//
// Every error names the file, the clip and the frame, and fails the whole load: a broken file
// (with the line and column of a syntax error), an unknown operation or piece, a label used
// twice in one clip, a go-to to a missing frame, and art past the limits below, which no real
// art comes near and which keep a broken or hostile file from exhausting the stack or memory.
// Depends on: clip/clip_def.h, core/graphic.h, art/operations.h, render/measure.h (graphic bounds).
#pragma once

#include "engine/art/operations.h"
#include "engine/clip/clip_def.h"
#include "engine/core/graphic.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ll {

// How deep JSON values may nest in an art file (objects and arrays; the format needs 9).
inline constexpr int kMaxArtJsonDepth = 64;
// How deep clips may place clips (the root's children are level 2); building, drawing and
// finding pieces recurse once a level.
inline constexpr int kMaxClipNesting = 32;
inline constexpr int kMaxClipFrames = 100000;
inline constexpr size_t kMaxClipSpans = 10000;      // over all of a clip's layers
inline constexpr size_t kMaxClipLayers = 1000;
inline constexpr size_t kMaxGraphicShapes = 10000;
inline constexpr size_t kMaxPathChars = 100000;     // of one path's data
inline constexpr size_t kMaxTextChars = 1000;       // of one text shape
// Every number in the art lies within -kMaxArtNumber..kMaxArtNumber (and is finite), and every
// graphic within -kMaxGraphicReach..kMaxGraphicReach of its origin.
inline constexpr double kMaxArtNumber = 100000;
inline constexpr float kMaxGraphicReach = 1000000;

class FontSet;

class Library {
public:
    struct Source {
        std::string name;  // for messages: usually the file's path
        std::string text;  // the JSON
    };
    struct Result;

    // Loads the art files (read from disk) against the registered operations. `fonts` measures
    // text for bounds; null estimates it.
    static Result loadFiles(const std::vector<std::string>& paths, const OperationRegistry& ops,
                            const FontSet* fonts);
    // The art files of a folder: every *.json in it, in name order (empty if it cannot be read).
    static std::vector<std::string> filesIn(const std::string& dir);
    // The same from texts in memory (tests, the web build's preloaded files).
    static Result load(const std::vector<Source>& sources, const OperationRegistry& ops, const FontSet* fonts);

    const ClipDef* clip(const std::string& name) const;
    const GraphicDef* graphic(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<ClipDef>>& clips() const { return m_clips; }

private:
    friend class LibraryLoader;
    std::map<std::string, std::unique_ptr<ClipDef>> m_clips;
    std::map<std::string, std::unique_ptr<GraphicDef>> m_graphics;
};

struct Library::Result {
    std::optional<Library> library;   // set when the load succeeded
    std::vector<std::string> errors;  // every problem found, one line each
    bool ok() const { return library.has_value(); }
};

}  // namespace ll
