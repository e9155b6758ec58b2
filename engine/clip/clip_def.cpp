// clip_def.cpp - keyframe interpolation and frame look-ups of clip definitions.
#include "engine/clip/clip_def.h"

#include <algorithm>

namespace ll {

// Answers what a clip definition shows and runs on a given frame: a layer finds the span covering
// it, the span blends its neighbouring keyframes through lerp, and the definition looks up label
// and actions.
Transform Transform::lerp(const Transform& a, const Transform& b, float t) {
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    return {mix(a.x, b.x),     mix(a.y, b.y),         mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY),
            mix(a.rotation, b.rotation), mix(a.alpha, b.alpha), mix(a.draw, b.draw)};
}

Transform Placement::transformAt(int frame, size_t& i) const {
    // On from the key the caller saw last (a span plays forward a frame at a time); else the
    // last key at or before the frame by a binary search of the sorted keys (the first key for
    // a frame before it): a cloud's loop has hundreds.
    if (i >= keys.size() || keys[i].frame > frame) {
        const auto after = std::upper_bound(keys.begin() + 1, keys.end(), frame,
                                            [](int f, const Keyframe& k) { return f < k.frame; });
        i = size_t(after - keys.begin()) - 1;
    }
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) ++i;
    const Keyframe* key = &keys[i];
    if (!key->tween || i + 1 >= keys.size()) return key->transform;
    const Keyframe& next = keys[i + 1];
    const int into = frame - key->frame;
    const float t = float(into - into % key->every) / float(next.frame - key->frame);
    return Transform::lerp(key->transform, next.transform, t);
}

const Placement* Layer::spanAt(int frame) const {
    // The spans are sorted and apart: only the last one starting at or before the frame can
    // cover it.
    const auto after = std::upper_bound(spans.begin(), spans.end(), frame,
                                        [](int f, const Placement& p) { return f < p.from; });
    if (after == spans.begin()) return nullptr;
    const Placement& p = *(after - 1);
    return p.covers(frame) ? &p : nullptr;
}

const std::string& ClipDef::labelAt(int frame) const {
    static const std::string none;
    const std::string* best = &none;
    int bestFrame = 0;
    // Labels come in name order, so with the strict > the first name wins when two share a frame.
    for (const auto& [label, f] : labels)
        if (f <= frame && f > bestFrame) {
            best = &label;
            bestFrame = f;
        }
    return *best;
}

const std::vector<FrameAction>& ClipDef::actionsAt(int frame) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<FrameAction> none;
    const auto found = actions.find(frame);
    return found == actions.end() ? none : found->second;
}

}  // namespace ll
