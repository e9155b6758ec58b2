// window_compositor.cpp - choosing the compositor for a renderer.
#include "platform/desktop/window_compositor.h"

#include "platform/desktop/gpu_compositor.h"
#include "platform/desktop/software_frame.h"
#include "platform/desktop/texture_cache.h"

namespace ll {

std::unique_ptr<WindowCompositor> WindowCompositor::make(SDL_Renderer* renderer, const FontSet* fonts) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if ((info.flags & SDL_RENDERER_ACCELERATED) && TextureCache::supportsPremultiplied(renderer))
        return std::make_unique<GpuCompositor>(renderer, fonts);
    return std::make_unique<SoftwareFrame>(renderer, fonts);
}

}  // namespace ll
