// voice_lines.cpp - voice_lines: prints the voice catalogue (sound/voice_catalogue.h), one line
// of the game's speech a row, as tab-separated id, screen and words, for the voice builder
// (make_voice.py), so that the build speaks exactly the lines the game can ask for.
// Depends on: sound/voice_catalogue.h.
#include "sound/voice_catalogue.h"

#include <cstdio>

int main() {
    for (const ll::VoiceLine& line : ll::voiceCatalogue())
        std::printf("%s\t%s\t%s\n", line.id.c_str(), line.screen.c_str(), line.words.c_str());
    return 0;
}
