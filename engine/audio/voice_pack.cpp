// voice_pack.cpp - reading a voice pack's manifest.
#include "engine/audio/voice_pack.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace ll {
namespace {

// A manifest larger than this is not one (a pack of a few hundred lines is a few tens of KB).
constexpr std::streamoff kMaxManifestBytes = 1 << 20;
constexpr double kMaxLineMs = 60'000;

bool plainFileName(const std::string& name) {
    return !name.empty() && name.size() <= 255 && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != ".." && name.find('\0') == std::string::npos;
}

}  // namespace

double VoicePack::lengthMs(std::string_view id) const {
    const VoicePackLine* l = line(id);
    return l && l->ms > 0 ? l->ms : kUnknownLineMs;
}

std::string voiceAssetName(std::string_view id) { return "voice/" + std::string(id); }

VoicePack parseVoicePack(std::string_view text, std::string_view where) {
    VoicePack pack;
    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("lines") || !j["lines"].is_object()) {
        logLine("voice: " + std::string(where) + " is not a voice manifest (an object with \"lines\")");
        return pack;
    }
    if (j.contains("language") && j["language"].is_string()) pack.language = j["language"].get<std::string>();
    for (auto it = j["lines"].begin(); it != j["lines"].end(); ++it) {
        const nlohmann::json& v = it.value();
        VoicePackLine line;
        if (v.is_string()) {
            line.file = v.get<std::string>();
        } else if (v.is_object() && v.contains("file") && v["file"].is_string()) {
            line.file = v["file"].get<std::string>();
            if (v.contains("ms") && v["ms"].is_number()) line.ms = v["ms"].get<double>();
            if (v.contains("screen") && v["screen"].is_string()) line.screen = v["screen"].get<std::string>();
        }
        if (!plainFileName(line.file)) {
            logLine("voice: " + std::string(where) + ": line '" + it.key() + "' names no file of the pack's folder; skipped");
            continue;
        }
        if (!(line.ms >= 0 && line.ms <= kMaxLineMs)) line.ms = 0;
        pack.lines[it.key()] = std::move(line);
    }
    return pack;
}

VoicePack readVoicePack(const std::string& dir) {
    const std::string path = dir + "/" + VoicePack::kManifest;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logLine("voice: no voice pack at " + path + "; the game does not speak");
        return {};
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxManifestBytes) {
        logLine("voice: " + path + " is too large to be a voice manifest");
        return {};
    }
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    return parseVoicePack(text.str(), path);
}

}  // namespace ll
