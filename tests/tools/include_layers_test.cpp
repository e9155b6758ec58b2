// The tree's layers, read from its includes: the engine's rooms include downward only, the
// engine names no game and no platform, the game includes no platform, no backend includes
// another's files, and no lesson includes another lesson.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;    // relative to the source tree
    std::string target;  // what it includes, as written between the quotes
};

// Every quoted include of the C++ files under `dir` (relative to the source tree).
std::vector<Include> includesUnder(const std::string& dir) {
    std::vector<Include> out;
    const fs::path root = LL_SOURCE_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("#include \"", 0) != 0) continue;
            const size_t end = line.find('"', 10);
            out.push_back({fs::relative(entry.path(), root).generic_string(), line.substr(10, end - 10)});
        }
    }
    return out;
}

// The first two parts of a path ("engine/render/sprite.h" -> "engine/render").
std::string room(const std::string& path) {
    const size_t a = path.find('/');
    if (a == std::string::npos) return path;
    const size_t b = path.find('/', a + 1);
    return b == std::string::npos ? path.substr(0, a) : path.substr(0, b);
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TEST(IncludeLayers, TheEngineIncludesDownwardOnly) {
    // Each room may include itself and the rooms before it.
    const std::vector<std::string> layers = {"engine/core", "engine/services", "engine/clip", "engine/render",
                                             "engine/art",  "engine/motion",   "engine/audio", "engine/stage"};
    std::vector<Include> includes = includesUnder("engine");
    ASSERT_FALSE(includes.empty());
    for (const Include& i : includes) {
        const auto from = std::find(layers.begin(), layers.end(), room(i.file));
        ASSERT_NE(from, layers.end()) << i.file << " is in a room of the engine that has no layer";
        if (!startsWith(i.target, "engine/")) {
            // Third-party headers are included with quotes too; nothing of the tree outside it is.
            for (const char* outside : {"shell/", "sound/", "lessons/", "promotion/", "parents/", "platform/", "tools/"})
                EXPECT_FALSE(startsWith(i.target, outside)) << i.file << " includes " << i.target;
            continue;
        }
        const auto to = std::find(layers.begin(), layers.end(), room(i.target));
        EXPECT_TRUE(to != layers.end() && to <= from) << i.file << " includes " << i.target << ", a room above its own";
    }
}

TEST(IncludeLayers, TheGameIncludesNoPlatformAndNoLessonAnother) {
    for (const char* dir : {"shell", "sound", "lessons", "promotion", "parents"}) {
        for (const Include& i : includesUnder(dir)) {
            EXPECT_FALSE(startsWith(i.target, "platform/")) << i.file << " includes " << i.target;
            if (startsWith(i.file, "lessons/") && startsWith(i.target, "lessons/")) {
                EXPECT_EQ(room(i.target), room(i.file)) << i.file << " includes another lesson's " << i.target;
            }
        }
    }
}

TEST(IncludeLayers, NoBackendIncludesAnothersFiles) {
    const std::vector<std::string> backends = {"platform/desktop", "platform/web", "platform/headless"};
    for (const std::string& backend : backends)
        for (const Include& i : includesUnder(backend))
            for (const std::string& other : backends)
                if (other != backend) {
                    EXPECT_FALSE(startsWith(i.target, other + "/")) << i.file << " includes " << i.target;
                }
}

}  // namespace
