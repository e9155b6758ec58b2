// texture_cache.cpp - uploading sprites and bitmaps, and the LRU over their textures.
#include "platform/desktop/texture_cache.h"

#include "engine/core/log.h"
#include "engine/render/sprite_cache.h"

#include <cstring>
#include <functional>
#include <string>

namespace ll {

namespace {

// Uploads sprite and bitmap pixels as SDL textures and hands them back on later requests while
// their entries last. Requests go through use(), which finds or makes an entry, moves it to the
// front of a recency list and stamps it with the current frame number. The hash index points into
// that list, so both must change together, and drop() is the one place that removes from them.
// endFrame() has to run once per frame, after drawing, because the stamps and evictions count in
// its frames.
SDL_BlendMode premultipliedOver() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Adds the (premultiplied) source colour and leaves the alpha alone.
SDL_BlendMode premultipliedAdd() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

}  // namespace

// Each step folds the running hash into itself with shifts before the xor, so the same values in a
// different order give a different result.
size_t TextureCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.source);
    h ^= std::hash<float>()(k.scale) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(k.share) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

bool TextureCache::supportsPremultiplied(SDL_Renderer* renderer) {
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return false;
    // Composing a custom mode does not ask the renderer anything; setting it on a texture does,
    // and fails where the mode is unsupported.
    const bool ok = SDL_SetTextureBlendMode(probe, premultipliedOver()) == 0 &&
                    SDL_SetTextureBlendMode(probe, premultipliedAdd()) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

TextureCache::TextureCache(SDL_Renderer* renderer, size_t byteBudget) : m_renderer(renderer), m_budget(byteBudget) {}

TextureCache::~TextureCache() { clear(); }

TextureCache::Textures TextureCache::forSprite(const GraphicDef& graphic, int shareStep, const Sprite& sprite,
                                               bool silhouette) {
    return use({&graphic, sprite.scale, shareStep}, sprite.image, silhouette, nullptr);
}

TextureCache::Textures TextureCache::forBitmap(const std::shared_ptr<const Image>& image, bool silhouette) {
    // `image` must not be null. Scale and share are 0, so the address alone tells bitmaps apart,
    // and use() checks through the weak reference that it is still the same picture.
    return use({image.get(), 0, 0}, *image, silhouette, &image);
}

TextureCache::Textures TextureCache::use(const Key& key, const Image& image, bool silhouette,
                                         const std::shared_ptr<const Image>* bitmap) {
    auto found = m_index.find(key);
    if (found != m_index.end() && bitmap && found->second->bitmap.lock() != *bitmap) {
        // A new picture at the address of one that died.
        drop(found->second);
        found = m_index.end();
    }
    Entries::iterator it;
    if (found == m_index.end()) {
        m_entries.emplace_front();
        it = m_entries.begin();
        it->key = key;
        if (bitmap) {
            it->isBitmap = true;
            it->bitmap = *bitmap;
        }
        m_index[key] = it;
        it->colour = upload(image, false);
        it->bytes = image.rgba.size();
        m_bytes += it->bytes;
    } else {
        it = found->second;
        // Splicing moves the node without invalidating iterators, so the one stored in m_index
        // stays good.
        m_entries.splice(m_entries.begin(), m_entries, it);
    }
    // A silhouette first asked for later joins the existing entry and doubles its bytes: a 100x50
    // image counts 20000, then 40000.
    if (silhouette && !it->silhouette) {
        it->silhouette = upload(image, true);
        it->bytes += image.rgba.size();
        m_bytes += image.rgba.size();
    }
    it->usedInFrame = m_frame;
    return {it->colour, silhouette ? it->silhouette : nullptr};
}

SDL_Texture* TextureCache::upload(const Image& image, bool asSilhouette) {
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        if (!m_reportedFailure)
            logLine("desktop: could not make a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                    " texture (" + SDL_GetError() + "); such pieces are not drawn");
        m_reportedFailure = true;
        return nullptr;
    }
    ++m_uploads;
    const uint8_t* pixels = image.rgba.data();
    if (asSilhouette) {
        // Premultiplied white at the image's coverage.
        m_scratch.resize(image.rgba.size());
        // All four bytes take the alpha: a pixel with alpha 128 becomes 128, 128, 128, 128.
        for (size_t i = 0; i < image.rgba.size(); i += 4) std::memset(m_scratch.data() + i, pixels[i + 3], 4);
        pixels = m_scratch.data();
    }
    SDL_UpdateTexture(texture, nullptr, pixels, image.width * 4);
    SDL_SetTextureBlendMode(texture, asSilhouette ? premultipliedAdd() : premultipliedOver());
    // Rotated and slightly scaled pieces are sampled smoothly; the sprites' transparent
    // padding keeps their edges clean.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void TextureCache::drop(Entries::iterator it) {
    if (it->colour) SDL_DestroyTexture(it->colour);
    if (it->silhouette) SDL_DestroyTexture(it->silhouette);
    m_bytes -= it->bytes;
    // The index goes first, since the key is read from the entry that the next line destroys.
    m_index.erase(it->key);
    m_entries.erase(it);
}

void TextureCache::endFrame() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        auto next = std::next(it);
        if (it->isBitmap && it->bitmap.expired()) drop(it);
        it = next;
    }
    while (m_bytes > m_budget && !m_entries.empty() && m_entries.back().usedInFrame != m_frame)
        drop(std::prev(m_entries.end()));
    // As the sprite cache does: what the frames no longer draw goes, once it has been left
    // out for longer than any screen's beat.
    while (!m_entries.empty() && m_entries.back().usedInFrame + SpriteCache::kScreenIdleFrames < m_frame)
        drop(std::prev(m_entries.end()));
    ++m_frame;
}

void TextureCache::clear() {
    while (!m_entries.empty()) drop(m_entries.begin());
}

}  // namespace ll
