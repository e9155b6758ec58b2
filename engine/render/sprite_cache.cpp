// sprite_cache.cpp - the sprite cache.
// Depends on: render/sprite_cache.h.
#include "engine/render/sprite_cache.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <iterator>

namespace ll {

namespace {
// Scales this close (relatively) draw the same pixels: a hundredth of a pixel on the largest sprite.
constexpr float kSameScale = 2e-6f;
}  // namespace

int SpriteCache::scaleStep(float scale) { return int(std::lround(std::log2(scale) * 16)); }

int SpriteCache::shareStep(float share) { return int(std::lround(std::clamp(share, 0.0f, 1.0f) * 64)); }

size_t SpriteCache::KeyHash::operator()(const Key& k) const {
    auto mix = [](uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); };
    uint64_t h = mix(uint64_t(reinterpret_cast<uintptr_t>(k.graphic)), uint32_t(k.scale));
    h = mix(h, uint32_t(k.share));
    // By their bits, -0 as 0 (they are equal keys).
    for (float t : k.turn) {
        uint32_t bits = 0;
        if (t != 0) std::memcpy(&bits, &t, sizeof bits);
        h = mix(h, bits);
    }
    return size_t(h);
}

const Sprite& SpriteCache::get(const GraphicDef& graphic, float scale, float strokeShare, const FontSet* fonts) {
    assert(scale > 0 && std::isfinite(scale) && "sprites need a positive scale");
    scale = limitedScale(graphic, scale);

    Key key{&graphic, scaleStep(scale), shareStep(strokeShare)};
    float share = float(key.share) / 64;
    auto found = m_index.find(key);
    if (found != m_index.end()) {
        Entry& e = *found->second;
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        // A turning item's scale wavers in its last bits (the lengths of its rotated axes): a
        // scale that close is the sprite's own, and settling on it would only rasterize again.
        const bool same = std::fabs(e.sprite.scale - scale) <= e.sprite.scale * kSameScale;
        if (!same && e.lastAsked == scale) {
            m_bytes -= e.sprite.bytes();
            // The old pixels go before the new ones are made: a sprite as large as the screen
            // would otherwise be held twice for a moment, and the web's memory, which never
            // shrinks, would keep room for both.
            e.sprite = Sprite{};
            const size_t coming = expectedBytes(graphic, scale);
            evictOver(m_budget > coming ? m_budget - coming : 0);
            e.sprite = rasterize(graphic, scale, share, fonts);
            m_bytes += e.sprite.bytes();
            notePeak();
            ++m_stats.rasterized;
            evictOver(m_budget);
        } else {
            ++m_stats.hits;
        }
        e.lastAsked = scale;
        noteAsked(e);
        return e.sprite;
    }
    // Room is made before the pixels are: what the new sprite displaces goes first, so that its
    // pixels may take their place. Made while those are still held, a large sprite would go
    // where none of their blocks is, and the web's memory, which never shrinks, would keep room
    // for both sets (a screen's new sprites and the screen left's).
    const size_t coming = expectedBytes(graphic, scale);
    dropPassedSteps(key, coming);
    evictOver(m_budget > coming ? m_budget - coming : 0);
    m_entries.push_front({key, rasterize(graphic, scale, share, fonts), scale, m_frame, false,
                          m_passedDropped.erase(key) > 0});
    m_index.emplace(key, m_entries.begin());
    noteMade(m_entries.front());
    m_bytes += m_entries.front().sprite.bytes();
    notePeak();
    ++m_stats.rasterized;
    dropPassedSteps(key, 0);
    evictOver(m_budget);
    return m_entries.front().sprite;
}

size_t SpriteCache::expectedBytes(const GraphicDef& graphic, float scale) {
    // The graphic's bounds at the scale, with the padding and the rounding out to whole pixels.
    if (!graphic.bounds.valid) return 0;
    const double w = std::ceil(double(graphic.bounds.width()) * scale) + 3;
    const double h = std::ceil(double(graphic.bounds.height()) * scale) + 3;
    return size_t(std::min(w, double(kMaxSpriteSide)) * std::min(h, double(kMaxSpriteSide)) * 4);
}

float SpriteCache::limitedScale(const GraphicDef& graphic, float scale) {
    // Keep within the largest sprite (less its padding).
    float extent = std::max(graphic.bounds.width(), graphic.bounds.height());
    return extent > 0 ? std::min(scale, float(kMaxSpriteSide - 4) / extent) : scale;
}

const Sprite* SpriteCache::find(const GraphicDef& graphic, float scale, float strokeShare) const {
    auto found = m_index.find(Key{&graphic, scaleStep(limitedScale(graphic, scale)), shareStep(strokeShare)});
    return found == m_index.end() ? nullptr : &found->second->sprite;
}

void SpriteCache::beginFrame(std::string_view screen) {
    ++m_frame;
    if (screen != m_screen) {
        m_screen = screen;
        m_screenFrom = m_frame;
        m_passingDropped.clear();
    }
    // The back is the one asked for longest ago: those of screens left are behind every one of
    // the screen shown.
    while (!m_entries.empty()) {
        const uint64_t asked = m_entries.back().frame;
        if (asked + (asked < m_screenFrom ? kIdleFrames : kScreenIdleFrames) >= m_frame) break;
        dropLeastRecent();
    }
    // What the screen passed by once: sprites asked for in one run of frames, which ended long
    // enough ago (a walk of every sprite: a few hundred at most).
    if (m_frame > kPassingFrames) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            const Entry& e = *it;
            if (!e.returned && !e.madeAgain && e.frame >= m_screenFrom && e.frame + kPassingFrames < m_frame) {
                m_passingDropped.insert(e.key);
                it = drop(it);
            } else {
                ++it;
            }
        }
    }
    // A zoom's passed step asked for again later than the frame after it was dropped is a new
    // sprite like any other.
    for (auto it = m_passedDropped.begin(); it != m_passedDropped.end();)
        it = it->second + 1 < m_frame ? m_passedDropped.erase(it) : std::next(it);
    // Only the turns of the frame just drawn can be steady in the next one.
    for (auto it = m_turnsAsked.begin(); it != m_turnsAsked.end();)
        it = it->second.frame + 1 < m_frame ? m_turnsAsked.erase(it) : std::next(it);
}

SpriteCache::Key SpriteCache::turnedKey(const GraphicDef& graphic, float scale, float strokeShare,
                                        const Matrix& placed, bool withFractions) {
    Key key{&graphic, scaleStep(limitedScale(graphic, scale)), shareStep(strokeShare),
            {placed.a, placed.b, placed.c, placed.d, 0, 0}};
    if (withFractions) {
        key.turn[4] = placed.tx - std::floor(placed.tx);
        key.turn[5] = placed.ty - std::floor(placed.ty);
    }
    return key;
}

const Sprite* SpriteCache::getTurned(const GraphicDef& graphic, float scale, float strokeShare,
                                     const Matrix& placed, bool& steady) {
    TurnAsked& asked = m_turnsAsked.try_emplace(turnedKey(graphic, scale, strokeShare, placed, false),
                                                TurnAsked{~uint64_t(0), placed.tx, placed.ty})
                           .first->second;
    steady = m_frame != 0 && (asked.frame == m_frame || asked.frame + 1 == m_frame) &&
             (asked.tx != placed.tx || asked.ty != placed.ty);
    asked = {m_frame, placed.tx, placed.ty};
    auto found = m_index.find(turnedKey(graphic, scale, strokeShare, placed, true));
    if (found == m_index.end()) return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    noteAsked(*found->second);
    return &found->second->sprite;
}

const Sprite& SpriteCache::addTurned(const GraphicDef& graphic, float scale, float strokeShare,
                                     const Matrix& placed, Sprite turned) {
    const Key key = turnedKey(graphic, scale, strokeShare, placed, true);
    auto found = m_index.find(key);
    if (found != m_index.end()) {
        m_bytes -= found->second->sprite.bytes();
        m_turnedBytes -= found->second->sprite.bytes();
        m_entries.erase(found->second);
        m_index.erase(found);
    }
    m_entries.push_front({key, std::move(turned), scale, m_frame, true});
    m_index.emplace(key, m_entries.begin());
    noteMade(m_entries.front());
    m_bytes += m_entries.front().sprite.bytes();
    notePeak();
    m_turnedBytes += m_entries.front().sprite.bytes();
    ++m_stats.turned;
    evictOver(m_budget);
    return m_entries.front().sprite;
}

const Sprite* SpriteCache::findTurned(const GraphicDef& graphic, float scale, float strokeShare,
                                      const Matrix& placed) const {
    auto found = m_index.find(turnedKey(graphic, scale, strokeShare, placed, true));
    return found == m_index.end() ? nullptr : &found->second->sprite;
}

void SpriteCache::evictOver(size_t budget) {
    // Every request moves its sprite to the front: once the back one was asked for in this
    // frame or the one before, so were all the others. The frame before counts too: this
    // frame's items still to come are most likely the ones it drew.
    // The first frame of a screen keeps nothing of the screen left: it draws none of it (the
    // screen's own sprites come instead, all at once), and one asked for again is simply made again.
    while (m_bytes > budget && m_entries.size() > 1) {
        const Entry& old = m_entries.back();
        if (m_frame != 0 && old.frame + 1 >= m_frame && old.frame >= m_screenFrom) break;
        dropLeastRecent();
    }
}

void SpriteCache::dropPassedSteps(const Key& key, size_t coming) {
    if (m_bytes + coming <= m_budget || m_frame == 0) return;
    // A sprite last asked for in the frame before, while its graphic is now asked for at another
    // step: a zoom has passed it (or an item has jumped to another scale), and keeping it for
    // this frame is what makes a zoom's frames go over the budget. One that this frame still
    // draws (a copy of the graphic at rest beside the zooming one) is asked for again, made once
    // more and held from then on.
    for (auto it = m_entries.begin(); it != m_entries.end() && m_bytes + coming > m_budget;) {
        const Entry& e = *it;
        if (e.turned || e.held || e.key.graphic != key.graphic || e.key.share != key.share ||
            e.key.scale == key.scale || e.frame + 1 != m_frame) {
            ++it;
            continue;
        }
        m_passedDropped[e.key] = m_frame;
        it = drop(it);
    }
}

Sprite SpriteCache::rasterize(const GraphicDef& graphic, float scale, float share, const FontSet* fonts) const {
    Sprite sprite = rasterizeGraphic(graphic, scale, share, fonts);
    if (m_redBlueSwapped)
        for (size_t i = 0; i + 3 < sprite.image.rgba.size(); i += 4) std::swap(sprite.image.rgba[i], sprite.image.rgba[i + 2]);
    return sprite;
}

void SpriteCache::setRedBlueSwapped(bool swapped) {
    if (swapped == m_redBlueSwapped) return;
    clear();
    m_redBlueSwapped = swapped;
}

void SpriteCache::dropLeastRecent() { drop(std::prev(m_entries.end())); }

std::list<SpriteCache::Entry>::iterator SpriteCache::drop(std::list<Entry>::iterator it) {
    m_bytes -= it->sprite.bytes();
    if (it->turned) m_turnedBytes -= it->sprite.bytes();
    m_index.erase(it->key);
    ++m_stats.evicted;
    return m_entries.erase(it);
}

void SpriteCache::noteAsked(Entry& e) {
    if (e.frame + 1 < m_frame) e.returned = true;
    e.frame = m_frame;
}

void SpriteCache::noteMade(Entry& e) {
    e.madeAgain = m_passingDropped.erase(e.key) > 0;
}

void SpriteCache::clear() {
    m_entries.clear();
    m_index.clear();
    m_turnsAsked.clear();
    m_passedDropped.clear();
    m_passingDropped.clear();
    m_bytes = 0;
    m_turnedBytes = 0;
}

void SpriteCache::setBudget(size_t bytes) {
    m_budget = bytes;
    evictOver(m_budget);
}

}  // namespace ll
