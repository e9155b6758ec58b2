// key_map.h - SDL key codes to the key codes the game knows (engine/stage/event.h).
//
// Escape and the Android-style back key (AC_Back) are Key::Back; Menu and Application (the
// context-menu key) are Key::Menu; Home and AC_Home are Key::Home; letters and digits (the main
// row and the keypad) are their upper-case ASCII codes; the other keys of a keyboard have the
// web's key codes (engine/stage/event.h), and any key without one is Key::Other. Every key is
// handed on: the game hides its exit panel on "any other key".
// Depends on: SDL2 (key codes only), engine/stage/event.h.
#pragma once

#include <SDL.h>

namespace ll {

// The game's code for an SDL key; never 0.
int gameKeyCode(SDL_Keycode key);

// Whether a key the game did not cancel ends the desktop app by itself: never. The app ends only
// through the game (its exit panel's Yes) or by closing the window; before the game has a key
// handler (during the logo) a key press does nothing at all.
bool keyClosesApp(int gameKey);

}  // namespace ll
