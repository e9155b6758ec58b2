// first_frame.h - what the window shows as soon as it opens: a picture of the game's first
// frame, drawn at build time from the art by the headless run (assets/first_frame.bmp), so that
// the logo is on the screen while the art and fonts load and the stage is made. The first frame
// the compositor draws then covers it with the same picture, and the logo plays on from there.
// The picture is an uncompressed BMP in the usual pixel format of a window (32 bits, BGRX), so
// that showing it costs a file read and a scaling, no decoding.
// Depends on: SDL2, platform/shared/letterbox.h.
#pragma once

#include "platform/shared/letterbox.h"

#include <SDL.h>

#include <string>

namespace ll {

// Reads the picture at `path` (a BMP of any size, opaque), scales it smoothly into `box`'s design
// area (the bars around it in the colour of its top left pixel) and presents it: through
// `renderer` when there is one, else in the window's own surface (then no renderer may exist for
// the window). Returns false, after logging why, when it could not; quietly when there is no
// such file.
bool presentFirstFrame(SDL_Window* window, SDL_Renderer* renderer, const std::string& path, const Letterbox& box);

}  // namespace ll
