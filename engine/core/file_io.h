// file_io.h - whole-file reads and writes for the engine's assets (fonts, images, sounds).
// Standard streams only, so it works on every target (the web
// build reads from its preloaded file system).
// Depends on: nothing but the standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ll {

// The contents of a file, or nullopt when it cannot be opened or read. Does not log.
std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path);
// Replaces a file's contents; false when it cannot be written. Does not log.
bool writeFileBytes(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace ll
