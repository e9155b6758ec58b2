// window_compositor.h - what draws the frames into the window: the GPU compositor on a GPU
// renderer, or the engine's software compositor streamed into one texture on SDL's software
// renderer (a machine without a GPU, as under Xvfb).
//
// SDL's software renderer samples rotated and scaled textures without filtering and has no
// premultiplied blending, so on it the frame is composited on the CPU exactly as the headless
// target does (anti-aliased, bilinear, the exact colour transform) and shown in one copy.
// Depends on: SDL2, engine/render/draw_list.h, platform/shared/letterbox.h.
#pragma once

#include "engine/render/draw_list.h"
#include "platform/shared/letterbox.h"

#include <SDL.h>

#include <cstddef>
#include <memory>

namespace ll {

class FontSet;

class WindowCompositor {
public:
    // Byte budget of the sprite cache, and of the textures on a GPU renderer, each.
    static constexpr size_t kSpriteBudget = size_t(48) << 20;

    // The compositor for `renderer` (which must outlive it); `fonts` (may be null) draw text.
    static std::unique_ptr<WindowCompositor> make(SDL_Renderer* renderer, const FontSet* fonts);

    virtual ~WindowCompositor() = default;
    // Fills the whole output with the list's background and draws the items into `box`'s design
    // area, clipped to it. Does not present.
    virtual void draw(const DrawList& list, const Letterbox& box) = 0;
    // Drops every cached sprite and texture (before the graphics they came from are destroyed,
    // or after the renderer lost its textures).
    virtual void clear() = 0;
    // "gpu" or "software", for the log.
    virtual const char* kind() const = 0;
};

}  // namespace ll
