// art_contract.h - the art as the game loads it, for the lessons' art contract tests: the
// repository's art files loaded against every operation the game registers, and look-ups of
// the pieces that a lesson drives on its screen.
//
//   struct CountingArt : test::ArtContract {};
//   TEST_F(CountingArt, ...) { const ClipDef* panel = onScreen("page1", "panelMc1"); ... }
// Depends on: engine/art, shell (the game's MainClass and its lessons), the test's LL_SOURCE_DIR.
#pragma once

#include "engine/art/library.h"
#include "platform/headless/headless_player.h"
#include "shell/game.h"
#include "shell/main_class.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ll::test {

struct ArtContract : ::testing::Test {
    static inline std::optional<Library> library;
    static inline std::vector<std::string> errors;
    static inline OperationRegistry* registry = nullptr;  // the game's operations

    static void SetUpTestSuite() {
        static HeadlessPlayer player;
        static MainClass main(player.services());
        static OperationRegistry ops;
        if (registry) return;
        installLessons(main);
        main.registerOperations(ops);
        registry = &ops;
        auto result = Library::loadFiles(Library::filesIn(LL_SOURCE_DIR "/art"), ops, nullptr);
        errors = result.errors;
        library = std::move(result.library);
    }

    // The span placing `name` on `frame` of `clip` (frame 0: on any frame), or null.
    static const Placement* placement(const ClipDef& clip, int frame, std::string_view name) {
        for (const Layer& layer : clip.layers)
            for (const Placement& p : layer.spans)
                if (p.name == name && (frame == 0 || p.covers(frame))) return &p;
        return nullptr;
    }
    static const ClipDef& root() { return *library->clip("Main"); }
    // The clip placed as `name` on the root's frame labelled `screen`, or null.
    static const ClipDef* onScreen(const char* screen, const char* name) {
        const Placement* p = placement(root(), root().frameOf(screen), name);
        return p ? p->clip : nullptr;
    }
    static const ClipDef* child(const ClipDef* clip, int frame, std::string_view name) {
        const Placement* p = clip ? placement(*clip, frame, name) : nullptr;
        return p ? p->clip : nullptr;
    }
    // A clip's frame actions as the art writes them, frame by frame.
    static std::map<int, std::vector<std::string>> actions(const ClipDef& c) {
        std::map<int, std::vector<std::string>> out;
        for (int f = 1; f <= c.frameCount; ++f)
            for (const FrameAction& a : c.actionsAt(f)) out[f].push_back(a.text);
        return out;
    }
};

}  // namespace ll::test
