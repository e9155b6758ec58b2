// driver_leaks.h - what the system libraries under SDL keep allocated until the process ends,
// as LeakSanitizer suppressions: the OpenGL driver (Mesa and its worker threads) and D-Bus,
// which SDL uses for the screen saver and input methods; and libvorbis, which keeps a few bytes
// of each Ogg file with broken headers after ov_clear (the sound tests hand it such files).
// Used by the tests that start SDL's video or read sounds, in their own process and in the
// program they run.
#pragma once

namespace ll::test {

inline constexpr const char* kDriverLeakSuppressions =
    "leak:libEGL_mesa\n"
    "leak:libGLX_mesa\n"
    "leak:swrast_dri\n"
    "leak:libgallium\n"
    "leak:libLLVM\n"
    "leak:libglapi\n"
    "leak:libdbus-1\n"
    "leak:libvorbis\n";

}  // namespace ll::test
