// soundgen_test.cpp - the sixteen synthesized sound assets as the build writes them: all there
// under the names the game plays, audible, never clipping, effects faded at both edges, music
// long enough and looping without a seam, each asset unlike the others, and the tool writing
// the same bytes on every run.
#include "engine/audio/wav.h"

#include "engine/core/file_io.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace ll {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kMusic{"bg1", "bg2"};
const std::vector<std::string> kEffects{"btn",    "btns",  "correct", "introsud", "bubble",
                                        "wrong",  "mix",   "finalsnd", "panel2",  "point",
                                        "cut",    "effect2", "eat",    "dreeupsud1"};

double dbfs(double amplitude) { return 20 * std::log10(amplitude); }

struct Stats {
    double peak = 0;
    double rms = 0;
    double crossingsPerSecond = 0;  // of the first channel: a rough brightness
};

Stats statsOf(const SoundData& s) {
    Stats st;
    double sum = 0;
    for (float x : s.samples) {
        st.peak = std::max(st.peak, double(std::abs(x)));
        sum += double(x) * x;
    }
    st.rms = std::sqrt(sum / double(s.samples.size()));
    size_t crossings = 0;
    const size_t ch = size_t(s.channels);
    for (size_t i = 1; i < s.frames(); ++i)
        if ((s.samples[i * ch] >= 0) != (s.samples[(i - 1) * ch] >= 0)) ++crossings;
    st.crossingsPerSecond = double(crossings) / s.seconds();
    return st;
}

// The assets the build wrote (the ll_sounds target), read once for all tests.
class SoundAssets : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_assets = new std::map<std::string, SoundData>;
        for (const auto& list : {kMusic, kEffects}) {
            for (const std::string& name : list) {
                std::optional<SoundData> sound = readWav(path(name));
                if (sound) s_assets->emplace(name, std::move(*sound));
            }
        }
    }
    static void TearDownTestSuite() {
        delete s_assets;
        s_assets = nullptr;
    }
    static std::string path(const std::string& name) { return std::string(LL_SOUNDS_DIR) + "/" + name + ".wav"; }
    static const SoundData& asset(const std::string& name) { return s_assets->at(name); }

    static std::map<std::string, SoundData>* s_assets;
};
std::map<std::string, SoundData>* SoundAssets::s_assets = nullptr;

TEST_F(SoundAssets, AllSixteenAreWrittenAs44100HzSixteenBitAndNothingElse) {
    std::set<std::string> expected(kMusic.begin(), kMusic.end());
    expected.insert(kEffects.begin(), kEffects.end());
    ASSERT_EQ(expected.size(), 16u);
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(LL_SOUNDS_DIR))
        found.insert(entry.path().filename().string());
    std::set<std::string> files;
    for (const std::string& name : expected) files.insert(name + ".wav");
    EXPECT_EQ(found, files);
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        ASSERT_EQ(s_assets->count(name), 1u) << "unreadable";
        EXPECT_EQ(asset(name).rate, 44100);
    }
}

TEST_F(SoundAssets, EveryAssetIsAudibleAndNeverClips) {
    for (const auto& [name, sound] : *s_assets) {
        SCOPED_TRACE(name);
        const Stats st = statsOf(sound);
        EXPECT_GT(dbfs(st.rms), -30.0) << "RMS in dBFS";
        EXPECT_LT(st.peak, 0.95) << "nothing at or near full scale";
    }
}

// The RMS of the loudest 400 ms of the first channel, in dBFS: how loud a short cue sounds.
double momentaryDb(const SoundData& s) {
    const size_t ch = size_t(s.channels), window = size_t(0.4 * s.rate);
    std::vector<double> energy(s.frames() + 1, 0.0);
    for (size_t i = 0; i < s.frames(); ++i) energy[i + 1] = energy[i] + double(s.samples[i * ch]) * s.samples[i * ch];
    double loudest = 0;
    for (size_t i = 0; i + 1 <= s.frames(); i += 100)
        loudest = std::max(loudest, (energy[std::min(s.frames(), i + window)] - energy[i]) / double(window));
    return dbfs(std::sqrt(loudest));
}

TEST_F(SoundAssets, TheErrorCueIsQuieterThanThePraise) {
    EXPECT_LT(momentaryDb(asset("wrong")), momentaryDb(asset("correct")) - 1.0) << "a miss is told more softly than a success";
}

TEST_F(SoundAssets, EffectsPeakBetweenMinus6AndMinus1DbfsAndFadeAtBothEdges) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const SoundData& s = asset(name);
        EXPECT_EQ(s.channels, 1);
        const double peak = dbfs(statsOf(s).peak);
        EXPECT_GE(peak, -6.0);
        EXPECT_LE(peak, -1.0);
        EXPECT_LT(s.seconds(), 3.0);
        // Each edge rises from or falls to silence over at least a millisecond or so: the
        // outermost frames are all but silent.
        ASSERT_GT(s.frames(), 100u);
        EXPECT_EQ(s.samples.front(), 0.0f);
        EXPECT_EQ(s.samples.back(), 0.0f);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_LT(std::abs(s.samples[i]), 0.05f) << "frame " << i;
            EXPECT_LT(std::abs(s.samples[s.frames() - 1 - i]), 0.05f) << "frame " << i << " from the end";
        }
    }
    EXPECT_GE(asset("finalsnd").seconds(), 2.0);
}

// |x[i] - x[i-1]| (order 1) or |x[i] - 2x[i-1] + x[i-2]| (order 2) of one channel, taken
// around the loop so that the last entries are the steps across the seam.
std::vector<double> loopSteps(const SoundData& s, size_t channel, int order) {
    const size_t n = s.frames();
    const size_t ch = size_t(s.channels);
    auto at = [&](size_t i) { return double(s.samples[(i % n) * ch + channel]); };
    std::vector<double> steps;
    for (size_t i = n; i < 2 * n; ++i) {
        const double d = order == 1 ? at(i) - at(i - 1) : at(i) - 2 * at(i - 1) + at(i - 2);
        steps.push_back(std::abs(d));
    }
    return steps;
}

TEST_F(SoundAssets, MusicLastsAtLeast30sAndLoopsWithoutASeam) {
    for (const std::string& name : kMusic) {
        SCOPED_TRACE(name);
        const SoundData& s = asset(name);
        EXPECT_GE(s.seconds(), 30.0);
        EXPECT_EQ(s.channels, 2);
        for (size_t channel = 0; channel < 2; ++channel) {
            for (int order : {1, 2}) {
                SCOPED_TRACE(testing::Message() << "channel " << channel << ", difference of order " << order);
                std::vector<double> steps = loopSteps(s, channel, order);
                // Entry 0 steps from the last frame to the first; for order 2, entry 1 too.
                const double seam = order == 1 ? steps[0] : std::max(steps[0], steps[1]);
                auto p95 = steps.begin() + std::ptrdiff_t(steps.size() * 95 / 100);
                std::nth_element(steps.begin(), p95, steps.end());
                const double typical = *p95;
                EXPECT_LE(seam, typical);
            }
        }
        // The loop point is inside the music, not in a silence around it.
        const size_t tenth = 4410;  // 0.1 s
        double sum = 0;
        for (size_t i = 0; i < 2 * tenth; ++i) sum += std::abs(s.samples[i]);
        EXPECT_GT(sum / double(2 * tenth), 0.01);
    }
}

TEST_F(SoundAssets, EachAssetIsUnlikeTheOthers) {
    // Two assets are alike when their length, loudness and brightness all nearly agree.
    std::map<std::string, Stats> stats;
    for (const auto& [name, sound] : *s_assets) stats[name] = statsOf(sound);
    for (auto a = s_assets->begin(); a != s_assets->end(); ++a) {
        for (auto b = std::next(a); b != s_assets->end(); ++b) {
            const Stats& sa = stats[a->first];
            const Stats& sb = stats[b->first];
            const auto near = [](double x, double y, double tolerance) {
                return std::abs(x - y) <= tolerance * std::max(x, y);
            };
            EXPECT_FALSE(near(a->second.seconds(), b->second.seconds(), 0.05) &&
                         near(sa.rms, sb.rms, 0.1) &&
                         near(sa.crossingsPerSecond, sb.crossingsPerSecond, 0.1))
                << a->first << " and " << b->first << " are alike";
        }
    }
}

TEST(Soundgen, TwoRunsWriteIdenticalBytes) {
    // A folder that does not exist yet: the tool creates it.
    // A folder of its own per process: other runs of the suite may share the temp folder.
    const fs::path dir = fs::path(testing::TempDir()) / ("soundgen_test_" + std::to_string(::getpid())) / "run";
    fs::remove_all(dir.parent_path());
    const std::string command = std::string("timeout 120 \"") + LL_SOUNDGEN + "\" \"" + dir.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    size_t compared = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(LL_SOUNDS_DIR)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::optional<std::vector<uint8_t>> built = readFileBytes(entry.path().string());
        std::optional<std::vector<uint8_t>> again = readFileBytes((dir / entry.path().filename()).string());
        ASSERT_TRUE(built && again);
        EXPECT_TRUE(*built == *again);
        ++compared;
    }
    EXPECT_EQ(compared, 16u);
    fs::remove_all(dir.parent_path());
}

TEST(Soundgen, WithoutAnOutputFolderItExplainsAndFails) {
    const std::string command = std::string("timeout 60 \"") + LL_SOUNDGEN + "\" 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace ll
