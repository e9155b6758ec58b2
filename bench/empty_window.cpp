// empty_window.cpp - the floor of the side-by-side measurement: the least an SDL2 program does
// to show something. Opens a 1280 x 800 window, presents one frame of two colours, then waits
// for events (and draws again only when exposed) until it is closed or ended. It draws into the
// window's own surface, as the game does on a machine without a GPU.
// With --print-startup it prints when that first frame was presented, in ms since its exec, as
// the game prints its own start-up: "startup: content presented N ms after exec" (the moment of
// the exec comes from bench/first_content.cpp, in LL_EXEC_MONOTONIC_NS).
// Depends on: SDL2.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

void draw(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x9c, 0xd9, 0xf5));
    const SDL_Rect box{540, 300, 200, 200};
    SDL_FillRect(surface, &box, SDL_MapRGB(surface->format, 0x3a, 0x8d, 0xff));
    SDL_UpdateWindowSurface(window);
}

// Milliseconds from the exec handed over by the probe to now; negative when none was handed.
double msSinceExec() {
    const char* exec = std::getenv("LL_EXEC_MONOTONIC_NS");
    if (!exec) return -1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double(now.tv_sec) * 1e9 + double(now.tv_nsec) - std::atof(exec)) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const bool printStartup = argc > 1 && std::strcmp(argv[1], "--print-startup") == 0;
    // The window's pixels go straight to the display, not through an emulated GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800, 0);
    if (!window) return 1;
    draw(window);
    if (printStartup) {
        const double ms = msSinceExec();
        if (ms >= 0) std::printf("startup: content presented %.1f ms after exec\n", ms);
        std::fflush(stdout);
    }
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) draw(window);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
