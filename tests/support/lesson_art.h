// lesson_art.h - what the lessons' art contract tests share: the art of the repository loaded as
// the game loads it (against the operations of the game and all its lessons, so that a `call` of
// an unknown step fails the load), and lookups of placed pieces, frames and frame actions in it.
//
//   struct ColourArt : test::LessonArt {};
//   TEST_F(ColourArt, ...) { const ClipDef* panel = onScreen("page2", "panelMc2"); ... }
//
// Depends on: engine/art, shell (MainClass, installLessons), platform/headless, GoogleTest.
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

struct LessonArt : ::testing::Test {
    static inline std::optional<Library> library;
    static inline std::vector<std::string> errors;

    static void SetUpTestSuite() {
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
    // The clip placed under `name` on the root's frame labelled `screen`, or null.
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
    // The box of a trace guide's checkpoint in the guide's units.
    static Rect checkpointBox(const Placement& p) {
        Rect r = p.clip->layers.front().spans.front().graphic->bounds;
        const Transform& t = p.keys.front().transform;
        return Rect{r.x0 + t.x, r.y0 + t.y, r.x1 + t.x, r.y1 + t.y, true};
    }
    static bool stopsOn(const ClipDef& clip, int frame) {
        for (const FrameAction& a : clip.actionsAt(frame))
            if (a.kind == FrameAction::Kind::Stop) return true;
        return false;
    }
};

}  // namespace ll::test
