// lesson_art.h - the art as the game loads it, for the lessons' art contract tests: every file of
// the repository's art/ with the game's own operations (a MainClass with its lessons installed),
// and the look-ups those tests make in it.
//
//   struct MyArt : test::LessonArt {};            // LessonArt::library, LessonArt::errors
//   const ClipDef* panel = MyArt::onPage("page3", "panelMc3");
// Depends on: engine/art, shell (MainClass, installLessons), platform/headless.
#pragma once

#include "engine/art/library.h"
#include "platform/headless/headless_player.h"
#include "shell/game.h"
#include "shell/main_class.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ll::test {

struct LessonArt : ::testing::Test {
    static inline std::optional<Library> library;
    static inline std::vector<std::string> errors;

    static void SetUpTestSuite() {
        if (library) return;
        static HeadlessPlayer player;
        static MainClass main(player.services());
        installLessons(main);
        static OperationRegistry ops;
        main.registerOperations(ops);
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
    // The clip placed under `name` on the root's frame labelled `page`, or null.
    static const ClipDef* onPage(const char* page, const char* name) {
        const Placement* p = placement(root(), root().frameOf(page), name);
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
