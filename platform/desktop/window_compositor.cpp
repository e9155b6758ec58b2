// window_compositor.cpp - choosing the compositor for a window.
#include "platform/desktop/window_compositor.h"

#include "platform/desktop/gpu_compositor.h"
#include "platform/desktop/software_frame.h"

namespace ll {

// Picks the drawing path once, by whether a renderer is given: with one, the window is left
// unused; without one, frames go to the window's surface.
std::unique_ptr<WindowCompositor> WindowCompositor::make(SDL_Window* window, SDL_Renderer* renderer,
                                                         const FontSet* fonts) {
    if (renderer) return std::make_unique<GpuCompositor>(renderer, fonts);
    return std::make_unique<SoftwareFrame>(window, fonts);
}

}  // namespace ll
