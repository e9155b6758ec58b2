// key_map.cpp - the key table.
#include "platform/desktop/key_map.h"

#include "engine/stage/event.h"

namespace ll {

int gameKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    // The keypad's digits are not contiguous in SDL's table: 1..9 then 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return '1' + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_KP_0: return '0';
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_MENU:
    case SDLK_APPLICATION: return Key::Menu;
    case SDLK_HOME:
    case SDLK_AC_HOME: return Key::Home;
    default: return 0;
    }
}

bool keyClosesApp(int gameKey) { return gameKey == Key::Back; }

}  // namespace ll
