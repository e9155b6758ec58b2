// empty_window.cpp - the floor of the side-by-side measurement: the least an SDL2 program does
// to show something. Opens a 1280 x 800 window, presents one frame of two colours, then waits
// for events (and draws again only when exposed) until it is closed or ended. It draws into the
// window's own surface, as the game does on a machine without a GPU.
// Depends on: SDL2.
#include <SDL.h>

namespace {

void draw(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x9c, 0xd9, 0xf5));
    const SDL_Rect box{540, 300, 200, 200};
    SDL_FillRect(surface, &box, SDL_MapRGB(surface->format, 0x3a, 0x8d, 0xff));
    SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int, char**) {
    // The window's pixels go straight to the display, not through an emulated GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800, 0);
    if (!window) return 1;
    draw(window);
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) draw(window);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
