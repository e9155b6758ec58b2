// texture_cache.h - GPU copies of sprites and bitmaps, uploaded once and kept within a byte
// budget (least recently used first out), owned by the desktop backend next to its sprite cache.
//
// A sprite's pixels are a pure function of its graphic, the exact scale it was rasterized at and
// its stroke share, so a texture is keyed by those three: when the sprite cache evicts a sprite
// and later makes it again, or re-rasterizes it at a settled scale, the key says whether the
// texture still shows the same pixels. Like the sprite cache, the texture cache must be
// cleared before the graphics it has seen are destroyed or replaced.
// Bitmaps are keyed by their image; an image that has died is noticed (the entry holds a weak
// reference) and its texture dropped.
//
// Textures hold premultiplied pixels, drawn with the blend mode ONE, ONE_MINUS_SRC_ALPHA (see
// supportsPremultiplied()). A second, white texture of the same coverage (the silhouette) is
// made on demand for the colour transform's add terms; it is drawn adding its colour.
// Depends on: SDL2 (SDL_Renderer), engine/render (Sprite, Image, GraphicDef).
#pragma once

#include "engine/core/graphic.h"
#include "engine/core/image.h"
#include "engine/render/sprite.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ll {

class TextureCache {
public:
    // Whether `renderer` has the custom blend modes the textures need (GPU renderers do; SDL's
    // software renderer does not). Tries them on one tiny texture.
    static bool supportsPremultiplied(SDL_Renderer* renderer);

    // Textures are made on `renderer`, which must outlive the cache and support the blend modes.
    TextureCache(SDL_Renderer* renderer, size_t byteBudget);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A texture and, if asked for, its silhouette. Either may be null when the renderer could
    // not make it (logged once per cache).
    struct Textures {
        SDL_Texture* colour = nullptr;
        SDL_Texture* silhouette = nullptr;
    };
    // The texture of `sprite` (got from the sprite cache for `graphic` at `shareStep`), uploaded
    // on first use. Valid until the next endFrame() or clear().
    Textures forSprite(const GraphicDef& graphic, int shareStep, const Sprite& sprite, bool silhouette);
    // The texture of a decoded picture, uploaded on first use.
    Textures forBitmap(const std::shared_ptr<const Image>& image, bool silhouette);

    // Ends a frame: evicts least recently used textures over the budget (never one used in this
    // frame), those not used in the last SpriteCache::kScreenIdleFrames frames and those of bitmaps
    // that have died.
    void endFrame();
    void clear();

    size_t bytes() const { return m_bytes; }
    size_t size() const { return m_entries.size(); }
    size_t uploads() const { return m_uploads; }

private:
    struct Key {
        const void* source;  // the graphic, or the bitmap's image
        float scale;         // exact sprite scale; 0 for bitmaps
        int share;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        bool isBitmap = false;
        std::weak_ptr<const Image> bitmap;  // bitmaps only
        SDL_Texture* colour = nullptr;
        SDL_Texture* silhouette = nullptr;
        size_t bytes = 0;
        uint64_t usedInFrame = 0;
    };
    using Entries = std::list<Entry>;

    Textures use(const Key& key, const Image& image, bool silhouette, const std::shared_ptr<const Image>* bitmap);
    SDL_Texture* upload(const Image& image, bool asSilhouette);
    void drop(Entries::iterator it);

    SDL_Renderer* m_renderer;
    size_t m_budget;
    Entries m_entries;  // most recently used first
    std::unordered_map<Key, Entries::iterator, KeyHash> m_index;
    size_t m_bytes = 0;
    size_t m_uploads = 0;
    uint64_t m_frame = 1;
    bool m_reportedFailure = false;
    std::vector<uint8_t> m_scratch;  // silhouette pixels on their way to the renderer
};

}  // namespace ll
