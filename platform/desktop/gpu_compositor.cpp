// gpu_compositor.cpp - sprites as textured quads, alpha and colour transform in the vertex
// colours, the add terms as a second additive pass.
#include "platform/desktop/gpu_compositor.h"

#include <algorithm>
#include <cmath>

namespace ll {

namespace {

uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Whole-pixel placement for a matrix that is a translation to within a twentieth of a pixel
// across the image, as the software compositor does it.
Matrix snapped(const Matrix& m, int width, int height) {
    float drift = std::max({std::fabs(m.a - 1), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d - 1)});
    if (drift * float(std::max(width, height)) >= 0.05f) return m;
    return Matrix::translation(std::round(m.tx), std::round(m.ty));
}

}  // namespace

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
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, texture, v, 4, kIndices, 6);
}

void GpuCompositor::draw(const DrawList& list, const Letterbox& box) {
    const Color bg = list.background;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(m_renderer);
    const Rect area = box.area();
    const SDL_Rect clip{int(std::lround(area.x0)), int(std::lround(area.y0)), int(std::lround(area.width())),
                        int(std::lround(area.height()))};
    SDL_RenderSetClipRect(m_renderer, &clip);

    const Matrix view = box.matrix();
    for (const DrawItem& item : list.items) {
        if (!(item.alpha > 0)) continue;
        const ColorTransform& ct = item.colour;
        const float alpha = std::min(item.alpha, 1.0f) * std::clamp(ct.aMul, 0.0f, 1.0f);
        if (!(alpha > 0)) continue;
        const bool adds = ct.rAdd > 0 || ct.gAdd > 0 || ct.bAdd > 0;
        const Matrix toPixels = view * item.world;

        TextureCache::Textures tex;
        Matrix imageToPixels;
        int width = 0, height = 0;
        if (item.graphic) {
            // Rasterize at the larger of the two axis scales, so the sprite is never enlarged.
            float scale = std::max(std::hypot(toPixels.a, toPixels.b), std::hypot(toPixels.c, toPixels.d));
            if (!(scale > 0) || !std::isfinite(scale)) continue;
            const Sprite& sprite = m_sprites.get(*item.graphic, scale, item.strokeShare, m_fonts);
            if (sprite.image.empty()) continue;
            tex = m_textures.forSprite(*item.graphic, SpriteCache::shareStep(item.strokeShare), sprite, adds);
            imageToPixels = toPixels * Matrix::scaling(1 / sprite.scale, 1 / sprite.scale) *
                            Matrix::translation(-sprite.origin.x, -sprite.origin.y);
            width = sprite.image.width;
            height = sprite.image.height;
        } else if (item.bitmap && !item.bitmap->empty()) {
            tex = m_textures.forBitmap(item.bitmap, adds);
            imageToPixels = toPixels;
            width = item.bitmap->width;
            height = item.bitmap->height;
        } else {
            continue;
        }
        if (!tex.colour) continue;

        // Premultiplied pixels: alpha scales all four channels.
        drawQuad(tex.colour, imageToPixels, width, height,
                 {toByte(ct.rMul * alpha), toByte(ct.gMul * alpha), toByte(ct.bMul * alpha), toByte(alpha)});
        if (adds && tex.silhouette) {
            drawQuad(tex.silhouette, imageToPixels, width, height,
                     {toByte(ct.rAdd / 255 * alpha), toByte(ct.gAdd / 255 * alpha), toByte(ct.bAdd / 255 * alpha),
                      toByte(alpha)});
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_textures.endFrame();
}

void GpuCompositor::clear() {
    m_textures.clear();
    m_sprites.clear();
}

}  // namespace ll
