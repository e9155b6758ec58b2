// Tests of loading the art library: the format, and a clear error for every kind of bad art.
#include "engine/art/library.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ll {
namespace {

// Feeds art to the library loader and checks what good art becomes and which message bad art gets.
// An OperationRegistry is made first, because "call" actions are resolved by name during the load;
// here it is filled with operations that do nothing, enough for a name to be found. The two tests
// of good art follow the pointers and indexes in the returned library. The two tables of bad art
// go through Library::load as bad.json, and the wanted text is searched for in result.errors. The
// registry has a test of its own at the end.
OperationRegistry opsWith(std::initializer_list<const char*> names) {
    OperationRegistry ops;
    for (const char* n : names) ops.add(n, [] {});
    return ops;
}

TEST(ArtLibrary, LoadsTheTestArtFile) {
    OperationRegistry ops = opsWith({"sparkleSound"});
    auto result = Library::loadFiles({LL_TEST_DATA_DIR "/art/engine_test.json"}, ops, nullptr);
    // The test must end here on a failed load, since the library is dereferenced next. The message
    // checks for an empty error list before it takes the first entry.
    ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
    const Library& lib = *result.library;

    const ClipDef* root = lib.clip("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->frameCount, 3);
    EXPECT_EQ(root->frameOf("page4"), 3);
    // Frames count from 1, and one without a label gives an empty string, not an error.
    EXPECT_EQ(root->labelAt(1), "");
    EXPECT_EQ(root->labelAt(2), "startpage");
    ASSERT_EQ(root->layers.size(), 3u);
    const Placement& play = root->layers[1].spans.at(0);
    EXPECT_EQ(play.name, "playBut");
    // A placement holds a pointer to the very definition that the library returns by name, so
    // comparing addresses proves the name was resolved.
    EXPECT_EQ(play.clip, lib.clip("PlayButton"));
    EXPECT_TRUE(play.buttonMode);
    EXPECT_FALSE(play.mouseChildren);

    const ClipDef* sparkle = lib.clip("Sparkle");
    EXPECT_EQ(sparkle->screen, "page4");
    ASSERT_EQ(sparkle->actionsAt(3).size(), 1u);
    EXPECT_EQ(sparkle->actionsAt(3)[0].kind, FrameAction::Kind::Call);
    // The loaded action keeps the registry's index of the operation, not its name. It therefore
    // has to be run with the registry the art was loaded with.
    EXPECT_EQ(sparkle->actionsAt(3)[0].operation, ops.find("sparkleSound"));
    const Placement& star = sparkle->layers[0].spans.at(0);
    Transform mid = star.transformAt(7);  // halfway from frame 2 to 12
    EXPECT_FLOAT_EQ(mid.scaleX, 0.7f);
    EXPECT_FLOAT_EQ(mid.alpha, 0.5f);
    EXPECT_FLOAT_EQ(mid.rotation, 45);

    const GraphicDef* button = lib.graphic("button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->shapes.size(), 2u);
    EXPECT_FLOAT_EQ(button->bounds.x0, -64) << "the circle and half its stroke";
    EXPECT_FLOAT_EQ(button->bounds.x1, 64);
    const GraphicDef* sky = lib.graphic("sky");
    EXPECT_EQ(sky->shapes[0].fill.kind, Paint::Kind::Linear);
    EXPECT_EQ(sky->shapes[0].fill.stops.size(), 2u);
}

TEST(ArtLibrary, MergesFilesAndPlacesClipsAcrossThem) {
    // Root is read first and places Kid, which only the second file defines. Clip names can thus
    // be resolved only after every file has been read; resolving file by file would refuse this
    // art.
    OperationRegistry ops;
    auto result = Library::load({{"a.json", R"({"clips": {"Root": {"layers": [{"spans": [{"clip": "Kid", "name": "k"}]}]}}})"},
                                 {"b.json", R"({"clips": {"Kid": {"frames": 2}}})"}},
                                ops, nullptr);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.library->clip("Root")->layers[0].spans[0].clip, result.library->clip("Kid"));
}

TEST(ArtLibrary, ColoursAreReadInEitherCaseWithOrWithoutAlpha) {
    OperationRegistry ops;
    auto result = Library::load({{"a.json", R"({"graphics": {"g": {"shapes": [
        {"circle": [0, 0, 5], "fill": "#A1b2C3", "stroke": "#0f1E2d80", "width": 2},
        {"circle": [0, 0, 5], "fill": {"linear": [0, 0, 1, 0], "stops": [[0, "#FFFFFF"], [1, "#00000000"]]}}]}}})"}},
                                ops, nullptr);
    ASSERT_TRUE(result.ok());
    const std::vector<ShapeDef>& shapes = result.library->graphic("g")->shapes;
    EXPECT_EQ(shapes[0].fill.color, (Color{0xa1, 0xb2, 0xc3, 0xff}));
    EXPECT_EQ(shapes[0].stroke.color, (Color{0x0f, 0x1e, 0x2d, 0x80}));
    EXPECT_EQ(shapes[1].fill.stops[0].color, (Color{0xff, 0xff, 0xff, 0xff}));
    EXPECT_EQ(shapes[1].fill.stops[1].color, (Color{0, 0, 0, 0}));
}

// Each broken art gives one clear line naming the file, the clip and the frame.
TEST(ArtLibrary, EveryBrokenArtIsAClearErrorAndNeverACrash) {
    struct Case {
        const char* what;
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", R"({"clips": {"Root": )", "bad.json: not a valid art file"},
        {"not an object", R"([1, 2])", "bad.json: not a valid art file"},
        {"unknown operation", R"({"clips": {"Root": {"frames": 4, "actions": {"4": ["call nosuch"]}}}})",
         "bad.json: clip 'Root' frame 4: 'call nosuch': unknown operation 'nosuch'"},
        {"label used twice", R"({"clips": {"Root": {"frames": 5, "labels": {"2": "a", "5": "a"}}}})",
         "bad.json: clip 'Root' frame 5: label 'a' is used twice (also on frame 2)"},
        {"go-to past the end", R"({"clips": {"Root": {"frames": 3, "actions": {"2": ["goto 9"]}}}})",
         "bad.json: clip 'Root' frame 2: 'goto 9': the clip has only 3 frames"},
        {"go-to to a missing label", R"({"clips": {"Root": {"frames": 3, "actions": {"2": ["goto nowhere"]}}}})",
         "bad.json: clip 'Root' frame 2: 'goto nowhere': the clip has no frame label 'nowhere'"},
        {"actions on a missing frame", R"({"clips": {"Root": {"frames": 3, "actions": {"7": ["stop"]}}}})",
         "bad.json: clip 'Root' frame 7: actions on a frame the clip does not have"},
        {"unknown action", R"({"clips": {"Root": {"actions": {"1": ["jump 3"]}}}})",
         "bad.json: clip 'Root' frame 1: unknown action 'jump 3'"},
        {"unknown clip", R"({"clips": {"Root": {"frames": 2, "layers": [{"spans": [{"frame": 2, "clip": "Nope"}]}]}}})",
         "bad.json: clip 'Root' layer 1 frame 2: unknown clip 'Nope'"},
        {"unknown graphic", R"({"clips": {"Root": {"layers": [{"spans": [{"graphic": "nope"}]}]}}})",
         "bad.json: clip 'Root' layer 1 frame 1: unknown graphic 'nope'"},
        {"span outside the clip", R"({"graphics": {"g": {"shapes": []}}, "clips": {"Root": {"frames": 2, "layers": [{"spans": [{"frames": [2, 5], "graphic": "g"}]}]}}})",
         "bad.json: clip 'Root' layer 1 frame 2: span 2..5 is outside the clip's 2 frames"},
        {"spans overlap", R"({"graphics": {"g": {"shapes": []}}, "clips": {"Root": {"frames": 4, "layers": [{"spans": [{"frames": [1, 3], "graphic": "g"}, {"frames": [3, 4], "graphic": "g"}]}]}}})",
         "bad.json: clip 'Root' layer 1 frame 3: two spans overlap on one layer"},
        {"keyframe outside its span", R"({"graphics": {"g": {"shapes": []}}, "clips": {"Root": {"frames": 4, "layers": [{"spans": [{"frames": [1, 2], "graphic": "g", "keys": [{"frame": 4, "x": 1}]}]}]}}})",
         "bad.json: clip 'Root' layer 1 frame 1: keyframe"},
        {"a clip placing itself", R"({"clips": {"Root": {"layers": [{"spans": [{"clip": "A"}]}]}, "A": {"layers": [{"spans": [{"clip": "B"}]}]}, "B": {"layers": [{"spans": [{"clip": "A"}]}]}}})",
         "places itself"},
        {"bad colour", R"({"graphics": {"g": {"shapes": [{"circle": [0, 0, 5], "fill": "red"}]}}})",
         "bad.json: graphic 'g' shape 1: bad colour \"red\""},
        {"a colour with a digit that is not hex", R"({"graphics": {"g": {"shapes": [{"circle": [0, 0, 5], "fill": "#12345g"}]}}})",
         "bad.json: graphic 'g' shape 1: bad colour \"#12345g\""},
        {"a colour with a sign in it", R"({"graphics": {"g": {"shapes": [{"circle": [0, 0, 5], "fill": "#ff+fff80"}]}}})",
         "bad colour \"#ff+fff80\""},
        {"bad path", R"({"graphics": {"g": {"shapes": [{"path": "M 0 0 L 10", "fill": "#ffffff"}]}}})",
         "bad.json: graphic 'g' shape 1: bad path"},
        {"wrong types everywhere", R"({"clips": {"Root": {"frames": "three", "labels": {"1": 5}, "layers": [{"spans": [{"frames": "all", "graphic": 3}]}]}}})",
         "bad.json: clip 'Root' frame 1: a label must be a string"},
        {"circle with too few numbers", R"({"graphics": {"g": {"shapes": [{"circle": [0, 0]}]}}})",
         "bad.json: graphic 'g' shape 1: 'circle' needs 3 numbers"},
        {"a beat that is no whole number of frames", R"({"clips": {"Root": {"frames": 8, "beat": 2.5}}})",
         "bad.json: clip 'Root': 'beat' must be a whole number of frames from 1 to the clip's 8"},
        {"a beat longer than the clip", R"({"clips": {"Root": {"frames": 8, "beat": 16}}})",
         "bad.json: clip 'Root': 'beat' must be a whole number of frames from 1 to the clip's 8"},
        {"a loop of part of a beat", R"({"clips": {"Root": {"frames": 12, "beat": 8}}})",
         "bad.json: clip 'Root': a clip that keeps a beat of 8 frames must be a whole number of beats long, not 12 frames"},
        {"a loop that keeps a beat and asks for something", R"({"clips": {"Root": {"frames": 8, "beat": 4, "actions": {"3": ["stop"]}}}})",
         "bad.json: clip 'Root' frame 3: a clip that keeps a beat has no frame actions"},
        {"a tween stepped every 0 frames", R"({"graphics": {"g": {"shapes": []}}, "clips": {"Root": {"frames": 4, "layers": [{"spans": [{"frames": [1, 4], "graphic": "g", "tween": true, "keys": [{"frame": 2, "every": 0}]}]}]}}})",
         "bad.json: clip 'Root' layer 1 frame 1: 'every' must be a whole number of frames, at least 1, not 0"},
        {"one name for a graphic and a clip", R"({"graphics": {"X": {"shapes": []}}, "clips": {"X": {"frames": 2, "layers": [{"spans": [{"graphic": "X"}]}]}}})",
         "bad.json: 'X' is already defined in bad.json"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        OperationRegistry ops;
        auto result = Library::load({{"bad.json", k.json}}, ops, nullptr);
        EXPECT_FALSE(result.ok());
        bool found = false;
        for (const std::string& e : result.errors) found = found || e.find(k.message) != std::string::npos;
        EXPECT_TRUE(found) << "wanted: " << k.message << "\n got: " << (result.errors.empty() ? "(nothing)" : result.errors.front());
    }
}

// Art no artist makes: each is refused with one line that says which limit it passes, without
// a crash, a stack overflow or an allocation to match.
TEST(ArtLibrary, ArtBeyondAnyRealSizeIsRefused) {
    // Joins n copies with the separator between them and none at the ends: repeat(3, "a", ",")
    // gives "a,a,a". A trailing comma would make the JSON itself invalid and hide the limit under
    // test.
    auto repeat = [](int n, const std::string& item, const char* separator = "") {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? separator : "") + item;
        return s;
    };
    // Clips C0 .. Cn-1, each placing the next.
    auto clipChain = [](int n) {
        std::string s = R"({"clips": {)";
        for (int i = 0; i < n; ++i)
            s += "\"C" + std::to_string(i) + "\": {" +
                 (i + 1 < n ? R"("layers": [{"spans": [{"clip": "C)" + std::to_string(i + 1) + "\"}]}]" : "") + "},";
        // Each clip ends in "},", so the last comma is turned into the brace that closes "clips",
        // and the return adds the outermost one. For n = 2 the text ends in "C1": {}}}. n must be
        // at least 1, or the opening brace would be overwritten.
        s.back() = '}';
        return s + "}";
    };
    // Puts one span on each frame from 1 to n of a clip with n frames. No span overlaps another or
    // leaves the clip, so their number is the only thing to refuse.
    auto manySpans = [](int n) {
        std::string s = R"({"graphics": {"g": {"shapes": []}}, "clips": {"Root": {"frames": )" + std::to_string(n) +
                        R"(, "layers": [{"spans": [)";
        for (int i = 1; i <= n; ++i) s += R"({"frame": )" + std::to_string(i) + R"(, "graphic": "g"},)";
        s.back() = ']';
        return s + "}]}}}";
    };
    // Wraps the body as the shape list of graphic 'g'. The body may be several shapes joined with
    // commas, as the row with 10001 circles does.
    auto shape = [](const std::string& body) { return R"({"graphics": {"g": {"shapes": [)" + body + "]}}}"; };
    struct Case {
        const char* what;
        // A std::string, unlike in the table above, because many of these texts are built at run
        // time.
        std::string json;
        const char* message;
    };
    const std::vector<Case> cases{
        {"a deeply nested paint", shape(R"({"circle": [0, 0, 5], "fill": )" + repeat(100000, "[") + repeat(100000, "]") + "}"),
         "bad.json: nested deeper than 64 levels"},
        {"deeply nested clips", clipChain(20000), "bad.json: clip 'C0': clips nested deeper than 32 levels"},
        {"two billion frames", R"({"clips": {"Root": {"frames": 2000000000}}})",
         "bad.json: clip 'Root': 2000000000 frames, over the limit of 100000"},
        {"too many spans", manySpans(10001), "bad.json: clip 'Root': more than 10000 spans"},
        {"too many shapes", shape(repeat(10001, R"({"circle": [0, 0, 1]})", ",")),
         "bad.json: graphic 'g': more than 10000 shapes"},
        {"a huge radius", shape(R"({"circle": [0, 0, 3.5e38]})"),
         "bad.json: graphic 'g' shape 1: the number 3.5e+38 is outside -100000..100000"},
        {"a far-off x", R"({"graphics": {"g": {"shapes": []}}, "clips": {"Root": {"layers": [{"spans": [{"graphic": "g", "x": -1e30}]}]}}})",
         "bad.json: clip 'Root' layer 1 frame 1: the number -1e+30 is outside -100000..100000"},
        {"a huge gradient stop", shape(R"({"rect": [0, 0, 1, 1], "fill": {"linear": [0, 0, 1, 1], "stops": [[0, "#fff000"], [1e39, "#000000"]]}})"),
         "the number 1e+39 is outside"},
        {"a path that runs away", shape(R"({"path": "M0 0 )" + repeat(1000, "l 99999 0 ") + R"(", "fill": "#000000"})"),
         "bad.json: graphic 'g': reaches beyond -1000000..1000000"},
        {"a very long text", shape(R"({"text": ")" + std::string(1001, 'a') + R"("})"),
         "bad.json: graphic 'g' shape 1: a text of 1001 characters, over the limit of 1000"},
        {"a go-to to a negative frame", R"({"clips": {"Root": {"frames": 3, "actions": {"1": ["goto -5"]}}}})",
         "bad.json: clip 'Root' frame 1: 'goto -5': frames are numbered from 1"},
        {"a syntax error", "{\n  \"clips\": {\n    \"Root\": ,\n  }\n}",
         "bad.json: not a valid art file: parse error at line 3, column 13"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        OperationRegistry ops;
        auto result = Library::load({{"bad.json", k.json}}, ops, nullptr);
        EXPECT_FALSE(result.ok());
        // One line exactly, unlike the table of broken art: loading has to give up at the limit. A
        // chain of 20000 clips must not bring an error for each clip that is too deep.
        ASSERT_EQ(result.errors.size(), 1u) << result.errors.front() << "\n" << result.errors.back();
        EXPECT_NE(result.errors.front().find(k.message), std::string::npos)
            << "wanted: " << k.message << "\n got: " << result.errors.front();
    }
}

TEST(ArtLibrary, AMissingFileIsAnError) {
    OperationRegistry ops;
    auto result = Library::loadFiles({"/nonexistent/art.json"}, ops, nullptr);
    EXPECT_FALSE(result.ok());
    // Ends the test before element 0 of an empty list is read.
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors[0], "/nonexistent/art.json: cannot read the art file");
}

TEST(OperationRegistry, FindsByNameAndRuns) {
    OperationRegistry ops;
    int ran = 0;
    // add() hands back the index that find() returns and run() takes. The count of 1 at the end
    // also shows that adding an operation does not run it.
    int i = ops.add("funN1", [&] { ++ran; });
    EXPECT_EQ(ops.find("funN1"), i);
    // -1 stands for an unknown name, so it can't be mistaken for the first index.
    EXPECT_EQ(ops.find("funN2"), -1);
    ops.run(i);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ops.name(i), "funN1");
}

}  // namespace
}  // namespace ll
