// clip_def.cpp - keyframe interpolation and frame look-ups of clip definitions.
#include "engine/clip/clip_def.h"

namespace ll {

Transform Transform::lerp(const Transform& a, const Transform& b, float t) {
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    return {mix(a.x, b.x),     mix(a.y, b.y),         mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY),
            mix(a.rotation, b.rotation), mix(a.alpha, b.alpha), mix(a.draw, b.draw)};
}

Transform Placement::transformAt(int frame, size_t& i) const {
    if (i >= keys.size() || keys[i].frame > frame) i = 0;
    const Keyframe* key = &keys[i];
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) key = &keys[++i];
    if (!key->tween || i + 1 >= keys.size()) return key->transform;
    const Keyframe& next = keys[i + 1];
    float t = float(frame - key->frame) / float(next.frame - key->frame);
    return Transform::lerp(key->transform, next.transform, t);
}

const Placement* Layer::spanAt(int frame) const {
    for (const Placement& p : spans)
        if (p.covers(frame)) return &p;
    return nullptr;
}

const std::string& ClipDef::labelAt(int frame) const {
    static const std::string none;
    const std::string* best = &none;
    int bestFrame = 0;
    for (const auto& [label, f] : labels)
        if (f <= frame && f > bestFrame) {
            best = &label;
            bestFrame = f;
        }
    return *best;
}

const std::vector<FrameAction>& ClipDef::actionsAt(int frame) const {
    static const std::vector<FrameAction> none;
    const auto found = actions.find(frame);
    return found == actions.end() ? none : found->second;
}

}  // namespace ll
