// The voice: the catalogue and the pack the build made against each other, reading a pack's
// manifest, and the player's rules (one line at a time, the music ducked under it, the
// settings that silence it) on a bare stage with the recording sound service.
#include "engine/audio/voice_pack.h"
#include "platform/headless/recording_services.h"
#include "sound/sound_catalogue.h"
#include "sound/voice.h"
#include "sound/voice_catalogue.h"
#include "tests/support/test_world.h"

#include <filesystem>
#include <regex>
#include <set>

namespace ll {
namespace {

// -- the catalogue and the built pack ------------------------------------------------------------

TEST(VoiceCatalogue, EveryLineHasAUniqueIdWordsAndAScreenAndEachFamilyReachesAllItsLines) {
    const std::set<std::string> screens = {"", "menupage", "page1", "page2", "page3", "page4", "finalPage"};
    std::set<std::string> ids;
    for (const VoiceLine& line : voiceCatalogue()) {
        EXPECT_TRUE(std::regex_match(line.id, std::regex("[a-z][a-z0-9_]*"))) << line.id;
        EXPECT_TRUE(ids.insert(line.id).second) << "twice: " << line.id;
        EXPECT_FALSE(line.words.empty()) << line.id;
        EXPECT_FALSE(line.moment.empty()) << line.id;
        EXPECT_TRUE(screens.count(line.screen)) << line.id << " on " << line.screen;
    }
    // What the game can ask for is a family and a number: together they name every line once.
    std::set<std::string> asked;
    for (int f = 0; f <= int(VoiceFamily::Closing); ++f)
        for (int n = 1; n <= voiceFamilySize(VoiceFamily(f)); ++n) asked.insert(voiceId(VoiceFamily(f), n));
    EXPECT_EQ(asked, ids);
    struct Case {
        VoiceFamily family;
        int n;
        const char* id;
        const char* words;
    };
    const Case cases[] = {
        {VoiceFamily::Letter, 1, "letter_a", "A"},
        {VoiceFamily::LetterWord, 26, "letter_word_z", "Z, for zebra"},
        {VoiceFamily::Paint, 1, "paint_frog", "Green! Paint the frog"},
        {VoiceFamily::Painted, 5, "painted_carrot", "An orange carrot!"},
        {VoiceFamily::Find, 1, "find_green", "Find four green things"},
        {VoiceFamily::Number, 10, "number_ten", "ten"},
        {VoiceFamily::CountPrompt, 1, "count_one", "One apple on the one"},
        {VoiceFamily::CountPrompt, 2, "count_two", "Two ducks on the two"},
        {VoiceFamily::CountTotal, 2, "count_total_two", "Two ducks!"},
        {VoiceFamily::Locked, 1, "locked_letters", "Letters first!"},
        {VoiceFamily::Closing, 1, "closing", "Well done! You finished all the lessons!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(voiceId(c.family, c.n), c.id);
        const VoiceLine* line = voiceLine(c.id);
        ASSERT_NE(line, nullptr) << c.id;
        EXPECT_EQ(line->words, c.words);
    }
    EXPECT_EQ(voiceId(Praise::Great), "praise_great");
    EXPECT_EQ(voiceLine("no_such_line"), nullptr);
}

#ifdef LL_VOICE_DIR
TEST(VoicePackBuilt, HoldsEveryLineOfTheCatalogueAndNothingElseEachASoundOfItsLength) {
    LogCapture log;
    const VoicePack pack = readVoicePack(LL_VOICE_DIR);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    std::set<std::string> built, catalogue;
    for (const auto& [id, line] : pack.lines) built.insert(id);
    for (const VoiceLine& line : voiceCatalogue()) catalogue.insert(line.id);
    EXPECT_EQ(built, catalogue);
    for (const VoiceLine& l : voiceCatalogue()) {
        const VoicePackLine* line = pack.line(l.id);
        if (!line) continue;
        EXPECT_EQ(line->screen, l.screen) << l.id;
        const std::filesystem::path file = std::filesystem::path(LL_VOICE_DIR) / line->file;
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
        // Short lines for small children: a letter's name is half a second, the longest line
        // (the closing screen's) a few seconds.
        EXPECT_GE(line->ms, 300) << l.id;
        EXPECT_LE(line->ms, 5000) << l.id;
    }
}
#endif

TEST(VoicePack, AManifestNamesFilesInItsFolderOnlyAndABadLineIsSkippedWithOneLogLine) {
    struct Case {
        const char* text;
        std::vector<std::string> ids;  // the lines read
        size_t logLines;
    };
    const Case cases[] = {
        {R"({"language": "en", "lines": {"letter_a": {"file": "a.ogg", "ms": 600, "screen": "page4"}}})", {"letter_a"}, 0},
        {R"({"lines": {"closing": "mine.wav", "letter_a": "a.ogg"}})", {"closing", "letter_a"}, 0},
        {R"({"lines": {"x": "../../etc/passwd", "y": "sub/y.ogg", "z": {"ms": 3}, "w": 5, "ok": "ok.ogg"}})", {"ok"}, 4},
        {R"({"lines": []})", {}, 1},
        {R"(not json)", {}, 1},
        {R"({"voice": "nothing"})", {}, 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const VoicePack pack = parseVoicePack(c.text, "test.json");
        std::vector<std::string> ids;
        for (const auto& [id, line] : pack.lines) ids.push_back(id);
        EXPECT_EQ(ids, c.ids) << c.text;
        EXPECT_EQ(log.lines().size(), c.logLines) << c.text;
    }
    const VoicePack pack = parseVoicePack(R"({"lines": {"a": {"file": "a.ogg", "ms": 640}, "b": "b.ogg",
        "c": {"file": "c.ogg", "ms": -5}}})", "test.json");
    EXPECT_EQ(pack.lengthMs("a"), 640);
    EXPECT_EQ(pack.lengthMs("b"), VoicePack::kUnknownLineMs) << "a length the manifest does not give";
    EXPECT_EQ(pack.lengthMs("c"), VoicePack::kUnknownLineMs) << "nor one that is no length";

    LogCapture log;
    EXPECT_TRUE(readVoicePack("/nonexistent/voice").lines.empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

// -- the player ------------------------------------------------------------------------------------

// A stage with no toggles (the effects count as on), the sound catalogue, and the voice with a
// pack of a few lines of known lengths.
struct Speaking {
    test::TestWorld w{R"({"clips": {"Root": {"frames": 1}}})"};
    RecordingSound sound{[this] { return w.stage().now(); }};
    SoundCatalogue catalogue{sound};
    Voice voice{sound, catalogue};

    Speaking() {
        catalogue.attach(w.stage());
        voice.attach(w.stage());
        catalogue.onVoiceSilenced([this] { voice.stop(); });
        voice.setPack(parseVoicePack(R"({"lines": {
            "letter_a": {"file": "a.ogg", "ms": 500}, "number_one": {"file": "1.ogg", "ms": 400},
            "number_two": {"file": "2.ogg", "ms": 400}, "number_three": {"file": "3.ogg", "ms": 400},
            "closing": {"file": "c.ogg", "ms": 3000}}})", "test"));
        catalogue.bg2soundChannel();
    }
    // The lines started, in order.
    std::vector<std::string> said() const {
        std::vector<std::string> out;
        for (const RecordingSound::Entry& e : sound.log())
            if (e.kind == RecordingSound::Entry::Kind::Play && e.asset.rfind("voice/", 0) == 0) out.push_back(e.asset.substr(6));
        return out;
    }
    bool stopped(const std::string& id) const {
        for (const RecordingSound::Entry& e : sound.log())
            if (e.kind == RecordingSound::Entry::Kind::Stop && e.asset == voiceAssetName(id)) return true;
        return false;
    }
    float music() const { return sound.volumeOf(catalogue.bgChannel()); }
};

using Said = std::vector<std::string>;

TEST(Voice, LinesWaitForTheOneBeingSaidInTurnAndANewerOnePushesTheOldestWaitingOneOut) {
    Speaking s;
    s.voice.say("number_one");
    s.voice.say("number_two");
    s.voice.say("number_three");
    s.voice.say("letter_a");
    EXPECT_EQ(s.said(), Said{"number_one"}) << "no line talks over another";
    s.w.runMs(450);
    EXPECT_EQ(s.said(), (Said{"number_one", "number_three"}));
    EXPECT_FALSE(s.stopped("number_one")) << "it was heard to its end";
    s.w.runMs(1000);
    EXPECT_EQ(s.said(), (Said{"number_one", "number_three", "letter_a"}));
    EXPECT_EQ(s.voice.linesStarted(), 3);
    EXPECT_FALSE(s.voice.speaking());
}

TEST(Voice, APromptCutsOffTheLineBeingSaidAndDropsTheWaitingOne) {
    Speaking s;
    s.voice.say("number_one");
    s.voice.say("number_two");
    s.w.runMs(100);
    s.voice.prompt("letter_a");
    EXPECT_TRUE(s.stopped("number_one"));
    s.w.runMs(2000);
    EXPECT_EQ(s.said(), (Said{"number_one", "letter_a"}));
}

TEST(Voice, AnAnswerCutsAPromptShortAndTheLinesAfterItWaitForIt) {
    Speaking s;
    s.voice.prompt("letter_a");
    s.w.runMs(100);
    s.voice.say("number_one");  // the child did what the prompt asked
    s.voice.say("number_two");
    EXPECT_TRUE(s.stopped("letter_a"));
    EXPECT_EQ(s.said(), (Said{"letter_a", "number_one"}));
    s.w.runMs(450);
    EXPECT_EQ(s.said(), (Said{"letter_a", "number_one", "number_two"}));
    EXPECT_EQ(s.voice.currentPrompt(), "letter_a") << "the prompt is still the screen's";
}

TEST(Voice, ALineThatWaitedTooLongIsStaleAndNotSaid) {
    Speaking s;
    s.voice.say("closing");  // 3 s, longer than a line may wait
    s.voice.say("number_one");
    s.w.runMs(3500);
    EXPECT_EQ(s.said(), Said{"closing"});
}

TEST(Voice, TheMusicDucksUnderSpeechUntilTheLastLineHasEndedAndATrackStartedMeanwhileStartsDucked) {
    Speaking s;
    const float full = SoundCatalogue::volumeAdjust, ducked = full * Voice::kDuckedMusic;
    EXPECT_FLOAT_EQ(s.music(), full);
    s.voice.say("number_one");
    s.voice.say("number_two");
    EXPECT_FLOAT_EQ(s.music(), ducked);
    s.w.runMs(450);
    EXPECT_FLOAT_EQ(s.music(), ducked) << "between two lines the music stays down";
    s.catalogue.bg1soundChannel();
    EXPECT_FLOAT_EQ(s.music(), ducked);
    s.w.runMs(450);
    EXPECT_FLOAT_EQ(s.music(), full);
    s.voice.prompt("letter_a");
    s.voice.stop();
    EXPECT_FLOAT_EQ(s.music(), full) << "a line stopped gives the music back at once";
}

TEST(Voice, TheVoiceSettingSilencesItAndStopsTheLineBeingSaid) {
    Speaking s;
    s.voice.say("closing");
    s.catalogue.setVoiceEnabled(false);
    EXPECT_TRUE(s.stopped("closing"));
    EXPECT_FALSE(s.catalogue.musicDucked());
    s.voice.prompt("letter_a");
    s.w.runMs(600);
    EXPECT_EQ(s.said(), Said{"closing"});
    s.catalogue.setVoiceEnabled(true);
    EXPECT_TRUE(s.voice.sayPromptAgain()) << "the prompt asked for while silent is still the screen's";
    EXPECT_EQ(s.said(), (Said{"closing", "letter_a"}));
}

TEST(Voice, ALineThePackLacksIsSkippedWithOneLogLineAndTheNextIsSaid) {
    Speaking s;
    LogCapture log;
    s.voice.say("snake");
    s.voice.say("snake");
    s.voice.say("number_one");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(s.said(), Said{"number_one"});
    EXPECT_FLOAT_EQ(s.music(), SoundCatalogue::volumeAdjust * Voice::kDuckedMusic);
}

TEST(Voice, SayingThePromptAgainRepeatsTheScreensLastPromptUntilAnotherScreenIsEntered) {
    Speaking s;
    EXPECT_FALSE(s.voice.sayPromptAgain()) << "nothing asked yet";
    s.voice.prompt("letter_a");
    s.voice.say("number_one");
    s.w.runMs(1000);
    EXPECT_EQ(s.voice.currentPrompt(), "letter_a");
    EXPECT_TRUE(s.voice.sayPromptAgain());
    EXPECT_EQ(s.said(), (Said{"letter_a", "number_one", "letter_a"}));
    s.voice.screenEntered("page2");
    EXPECT_TRUE(s.stopped("letter_a"));
    EXPECT_FALSE(s.voice.sayPromptAgain());
}

}  // namespace
}  // namespace ll
