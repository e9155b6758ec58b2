// voice_pack.h - a voice pack: a folder of spoken lines and its manifest, which names the file
// of each line by the line's id.
//
// The manifest is `voice.json` in the pack's folder:
//   {"language": "en",
//    "lines": {"letter_a": {"file": "letter_a.ogg", "ms": 610, "screen": "page4"},
//              "closing": "my_own_recording.ogg"}}
// A line is either an object (file, its length in ms, the screen whose lines are loaded
// together) or just the file's name. The length and the screen may be left out: a line of
// unknown length is taken as kUnknownLineMs long, one without a screen belongs to every screen.
// A file is named inside the folder only: a name with a path separator or "..", or a line that is
// neither a name nor an object with one, is skipped with one log line; the rest of the pack
// stays usable. A missing or unreadable manifest is an empty pack (one log line): the game is then
// silent where it would speak, never broken.
// Depends on: nlohmann-json (in voice_pack.cpp), engine/core/log.h.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace ll {

struct VoicePackLine {
    std::string file;    // inside the pack's folder
    double ms = 0;       // the line's length, 0 when the manifest does not say
    std::string screen;  // the screen label the line belongs to, empty for every screen
};

struct VoicePack {
    static constexpr const char* kManifest = "voice.json";
    // How long a line whose manifest gives no length is taken to last (music ducked under it).
    static constexpr double kUnknownLineMs = 2500;

    std::string language;
    std::map<std::string, VoicePackLine, std::less<>> lines;  // by id

    const VoicePackLine* line(std::string_view id) const {
        auto it = lines.find(id);
        return it == lines.end() ? nullptr : &it->second;
    }
    // The length of a line in ms (kUnknownLineMs when the manifest does not say).
    double lengthMs(std::string_view id) const;
};

// The sound asset a line of the pack is played as: "voice/" + id. Backends load each line's file
// under this name, so that the game plays a line through the sound service like any cue.
std::string voiceAssetName(std::string_view id);

// Parses a manifest's text; `where` names it in log lines. Bad lines are skipped (one log line
// each); text that is not a manifest at all gives an empty pack and one log line.
VoicePack parseVoicePack(std::string_view text, std::string_view where);
// Reads `dir`/voice.json (see parseVoicePack); a missing file is an empty pack and one log line.
VoicePack readVoicePack(const std::string& dir);

}  // namespace ll
