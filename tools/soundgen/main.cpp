// main.cpp - soundgen OUTDIR: synthesizes the game's sixteen sound assets as OUTDIR/NAME.wav
// (44100 Hz, 16-bit). The output is the same, byte for byte, on every run.
// Depends on: catalogue.h, engine/audio/wav.h.
#include "tools/soundgen/catalogue.h"

#include "engine/audio/wav.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    for (const ll::soundgen::Recipe& recipe : ll::soundgen::catalogue()) {
        const std::string path = (dir / (std::string(recipe.name) + ".wav")).string();
        // writeWav reports its own failure.
        if (!ll::writeWav(path, recipe.make())) return 1;
    }
    return 0;
}
