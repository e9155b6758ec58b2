// key_map.h - SDL key codes to the key codes the game knows (engine/stage/event.h).
//
// Escape and the Android-style back key (AC_Back) are Key::Back; Menu and Application (the
// context-menu key) are Key::Menu; Home and AC_Home are Key::Home; letters and digits (the main
// row and the keypad) are their upper-case ASCII codes. Every other key means nothing to the
// game and is not handed on.
// Depends on: SDL2 (key codes only), engine/stage/event.h.
#pragma once

#include <SDL.h>

namespace ll {

// The game's code for an SDL key, or 0 for a key the game does not see.
int gameKeyCode(SDL_Keycode key);

// What a key does on the desktop by itself when the game does not cancel it: Back closes the
// app, as leaving does on a phone; no other key does anything.
bool keyClosesApp(int gameKey);

}  // namespace ll
