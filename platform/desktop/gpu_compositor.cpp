// gpu_compositor.cpp - sprites as textured quads, alpha and colour transform in the vertex
// colours, the add terms as a second additive pass.
#include "platform/desktop/gpu_compositor.h"

#include <algorithm>
#include <cmath>

namespace ll {

namespace {

// Draws a placed frame as textured quads, redrawing just the rectangles that changed. draw() sizes
// the kept target texture, has the damage tracker compare the newly placed frame with the one
// before, and calls drawRect() for each rectangle it returns. drawRect() reads that same frame
// back from the tracker, so next() must have run first, then fetches each item's textures and
// passes them to drawQuad(). The sprite cache is shared between placing and drawing, so a sprite
// can be gone by the time it is drawn.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Whole-pixel placement for a matrix that is a translation to within a twentieth of a pixel
// across the image, as the software compositor does it.
Matrix snapped(const Matrix& m, int width, int height) {
    float drift = std::max({std::fabs(m.a - 1), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d - 1)});
    // The largest matrix error is multiplied by the longer side, which bounds how far an edge
    // pixel strays. For a 200 pixel image, a scale of 1.0002 drifts 0.04 and is snapped; 1.0005
    // drifts 0.1 and keeps its matrix.
    if (drift * float(std::max(width, height)) >= 0.05f) return m;
    return Matrix::translation(std::round(m.tx), std::round(m.ty));
}

}  // namespace

// Each cache gets the whole budget, not a share of it.
GpuCompositor::GpuCompositor(SDL_Renderer* renderer, const FontSet* fonts, size_t budget)
    : m_renderer(renderer), m_fonts(fonts), m_sprites(budget), m_textures(renderer, budget) {}

void GpuCompositor::drawQuad(SDL_Texture* texture, const Matrix& imageToPixels, int width, int height,
                             SDL_Color colour) {
    const Matrix m = snapped(imageToPixels, width, height);
    const float w = float(width), h = float(height);
    const Point corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Point p = m.apply(corners[i]);
        v[i] = {{p.x, p.y}, colour, uv[i]};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, texture, v, 4, kIndices, 6);
}

GpuCompositor::~GpuCompositor() {
    if (m_frame) SDL_DestroyTexture(m_frame);
}

bool GpuCompositor::draw(const DrawList& list, const Letterbox& box) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    // Leaves before the size and the damage state are touched, so an output without area does not
    // disturb the kept frame.
    if (width <= 0 || height <= 0) return false;
    // The last condition tries again on each draw after a texture could not be created; where
    // targets are unsupported it stays false, and only a new size enters here.
    if (width != m_width || height != m_height || (!m_frame && SDL_RenderTargetSupported(m_renderer))) {
        if (m_frame) SDL_DestroyTexture(m_frame);
        m_frame = SDL_RenderTargetSupported(m_renderer)
                      ? SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height)
                      : nullptr;
        // The copy to the output must replace its pixels, not blend with what was there.
        if (m_frame) SDL_SetTextureBlendMode(m_frame, SDL_BLENDMODE_NONE);
        m_width = width;
        m_height = height;
        // A new texture has undefined content, so the next frame has to cover all of it.
        m_damage.invalidate();
    }
    // Without a frame of its own, the output's earlier pixels are not kept: any change redraws all.
    if (!m_frame) m_damage.invalidate();
    const std::vector<PixelRect>& rects =
        m_damage.next(placeFrame(list, width, height, box.scale, box.offset, m_sprites, m_fonts));
    // False tells the caller that nothing was drawn; the texture cache's frame is not ended
    // either.
    if (rects.empty()) return false;

    // The caller's target is remembered and set again before the copy, since it need not be the
    // window itself.
    SDL_Texture* output = SDL_GetRenderTarget(m_renderer);
    if (m_frame) SDL_SetRenderTarget(m_renderer, m_frame);
    for (const PixelRect& rect : rects) drawRect(rect);
    // drawRect() leaves its last clip set, which would cut off later drawing on this target.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (m_frame) {
        SDL_SetRenderTarget(m_renderer, output);
        SDL_RenderCopy(m_renderer, m_frame, nullptr, nullptr);
    }
    m_textures.endFrame();
    return true;
}

void GpuCompositor::drawRect(const PixelRect& rect) {
    const PlacedFrame& frame = m_damage.current();
    const Color bg = frame.background;
    const SDL_Rect area{rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0};
    SDL_RenderSetClipRect(m_renderer, &area);
    // The fill overwrites the old pixels, so items with alpha do not pile up on their earlier
    // drawing. It covers the bars too, as the clip to the design area comes after it.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(m_renderer, &area);
    const PixelRect clip = rect.intersected(frame.design);
    if (clip.empty()) return;
    const SDL_Rect clipRect{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
    SDL_RenderSetClipRect(m_renderer, &clipRect);

    for (const PlacedItem& item : frame.items) {
        if (item.box.intersected(clip).empty()) continue;
        const ColorTransform& ct = item.colour;
        const float alpha = item.alpha * std::clamp(ct.aMul, 0.0f, 1.0f);
        // Written as a negation so that a NaN alpha is skipped as well.
        if (!(alpha > 0)) continue;
        const bool adds = ct.rAdd > 0 || ct.gAdd > 0 || ct.bAdd > 0;
        TextureCache::Textures tex;
        if (item.graphic) {
            // The sprite placed for this frame: found again unchanged, or made again if evicted.
            const Sprite* sprite = m_sprites.find(*item.graphic, item.askedScale, item.strokeShare);
            if (!sprite || sprite->scale != item.spriteScale)
                sprite = &m_sprites.get(*item.graphic, item.askedScale, item.strokeShare, m_fonts);
            // The item's matrix and size were worked out for spriteScale, so a sprite made at
            // another scale would land at the wrong size.
            if (sprite->scale != item.spriteScale) continue;
            tex = m_textures.forSprite(*item.graphic, item.shareStep, *sprite, adds);
        } else {
            tex = m_textures.forBitmap(item.bitmap, adds);
        }
        if (!tex.colour) continue;

        // Premultiplied pixels: alpha scales all four channels.
        drawQuad(tex.colour, item.imageToTarget, item.width, item.height,
                 {toByte(ct.rMul * alpha), toByte(ct.gMul * alpha), toByte(ct.bMul * alpha), toByte(alpha)});
        // Add terms run to 255, hence the division: an rAdd of 255 at alpha 0.5 gives a red of
        // 128.
        if (adds && tex.silhouette) {
            drawQuad(tex.silhouette, item.imageToTarget, item.width, item.height,
                     {toByte(ct.rAdd / 255 * alpha), toByte(ct.gAdd / 255 * alpha), toByte(ct.bAdd / 255 * alpha),
                      toByte(alpha)});
        }
    }
}

// The kept frame texture stays, but the invalidation makes the next draw fill it anew from sprites
// made again.
void GpuCompositor::clear() {
    m_textures.clear();
    m_sprites.clear();
    m_damage.invalidate();
}

}  // namespace ll
