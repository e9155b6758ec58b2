// lesson_art.h - what the lessons' art contract tests share: the art of the repository loaded as
// the game loads it (against the operations of the game and all its lessons, so that a `call` of
// an unknown step fails the load), lookups of placed pieces, frames and frame actions in it, and
// the checks every lesson makes of its panel's pieces and its trace guide's checkpoints.
//
//   struct ColourArt : test::LessonArt {};
//   TEST_F(ColourArt, ...) { const ClipDef* panel = onScreen("page2", "panelMc2"); ... }
//   ASSERT_NO_FATAL_FAILURE(expectPanelPieces(panel, {{2, "Modelk", 2}, {3, "Modelk1", 2}}));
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
#include <utility>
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
    // How many pieces but its hit area `hitMc` the drag cursor `clip` shows on `frame`.
    static int shownOn(const ClipDef& clip, int frame) {
        int shown = 0;
        for (const Layer& layer : clip.layers)
            for (const Placement& p : layer.spans)
                if (p.covers(frame) && p.name != "hitMc") ++shown;
        return shown;
    }

    // A piece of a lesson's panel: the panel frame it lives on (an activity's, 2 or 3) and how
    // many frames it has (0: any).
    struct PanelPiece {
        int frame;
        std::string name;
        int frames;
    };
    // Each piece is on its own frame of `panel` with its count of frames, and neither on the
    // other activity's frame nor on the closed panel (frame 1). A missing piece is fatal: wrap
    // the call in ASSERT_NO_FATAL_FAILURE before looking the pieces up.
    static void expectPanelPieces(const ClipDef* panel, const std::vector<PanelPiece>& pieces) {
        ASSERT_NE(panel, nullptr);
        for (const PanelPiece& p : pieces) {
            SCOPED_TRACE(p.name);
            const ClipDef* def = child(panel, p.frame, p.name);
            ASSERT_NE(def, nullptr);
            if (p.frames) {
                EXPECT_EQ(def->frameCount, p.frames);
            }
            EXPECT_EQ(child(panel, 5 - p.frame, p.name), nullptr) << "also on the other activity's frame";
            EXPECT_EQ(child(panel, 1, p.name), nullptr) << "on the closed panel";
        }
    }

    // Frame `f` of a trace guide: the guide stops on it, and it holds the start and end
    // checkpoints `arrowhit1` and `arrowhit4` exactly when it shows an arrow; they are
    // finger-sized and far enough apart that the pen's hit area touching the start never touches
    // the end as well (the recogniser would count the stroke traced without the finger moving).
    // Returns their boxes, or nothing where the frame lacks them.
    static std::optional<std::pair<Rect, Rect>> expectCheckpoints(const ClipDef& guide, int f, bool arrow) {
        const float penHalf = 14;  // the drag cursor's hit area, a circle of radius 14
        const Placement* start = placement(guide, f, "arrowhit1");
        const Placement* end = placement(guide, f, "arrowhit4");
        EXPECT_EQ(start != nullptr, arrow);
        EXPECT_EQ(end != nullptr, arrow);
        EXPECT_TRUE(stopsOn(guide, f)) << "the guide stays on the frame it is sent to";
        if (!start || !end) return std::nullopt;
        Rect a = checkpointBox(*start), b = checkpointBox(*end);
        EXPECT_GE(a.width(), 60) << "a finger-sized checkpoint";
        // The pen's box fits between them only if the gap is wider than it (touching counts).
        EXPECT_FALSE(a.inflated(2 * penHalf).overlaps(b));
        return std::make_pair(a, b);
    }
};

}  // namespace ll::test
