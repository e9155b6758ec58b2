// mixer_test.cpp - the mixer judged by what it writes: sums of overlapping playbacks, stops,
// the global volume, repeat counts, volume ramps, stale handles, the limiter and the
// hand-over between a game thread and an audio thread.
#include "engine/audio/mixer.h"

#include "engine/core/log.h"

#include "tests/support/memory_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace ll {
namespace {

// Plays known samples through a Mixer and compares the mixed frames with sums worked out by hand.
// Each test gives commands, pulls frames with mix() and checks them by index; time moves only with
// the frames pulled, so results do not depend on a clock. Volume changes and stops take kRamp
// frames, so exact levels are checked from that frame on. FakeDecoder and loadStreamed offer the
// same sounds as streams, to be held against the copies in memory. Only the last test uses a
// second thread.
constexpr int kRamp = Mixer::kRampFrames;

// A mono asset whose every frame is different, so a wrong position shows: 1/1024 .. 100/1024
// (values that 16-bit samples hold exactly, as every value here).
SoundData counting(size_t frames) {
    SoundData s{Mixer::kRate, 1, {}};
    // The values repeat every 100 frames and start at 1, so none is zero: silence can't pass for a
    // sample, and tests may divide by one.
    for (size_t i = 0; i < frames; ++i) s.samples.push_back(float(i % 100 + 1) / 1024);
    return s;
}

SoundData constant(size_t frames, float left, float right) {
    SoundData s{Mixer::kRate, 2, {}};
    // Frames are pairs, left first, so the vector grows by two values per frame.
    for (size_t i = 0; i < frames; ++i) s.samples.insert(s.samples.end(), {left, right});
    return s;
}

// Loads three assets made for different needs: "count" shows the position, "short" ends after 300
// frames, inside many of the mixes, and "long" outlasts them and has different sides, so swapped
// channels show.
class MixerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mixer.load("count", counting(10000)));
        ASSERT_TRUE(mixer.load("short", constant(300, 0.25f, 0.25f)));
        ASSERT_TRUE(mixer.load("long", constant(100000, 0.125f, -0.375f)));
    }

    // Mixes `frames` frames into a buffer that starts full of garbage.
    std::vector<float> mix(int frames) {
        // A leftover 7 would be far outside any expected value, so this also shows that mix()
        // overwrites the buffer and does not add to it.
        std::vector<float> out(2 * size_t(frames), 7.0f);
        mixer.mix(out.data(), frames);
        return out;
    }

    Mixer mixer;
};

// The frame of the "count" asset at `position`, both sides.
float countAt(size_t position) { return float(position % 100 + 1) / 1024; }

TEST_F(MixerTest, OverlappingPlaybacksSumAndMonoPlaysOnBothSides) {
    mixer.play("short", 1, 1.0f);
    mixer.play("long", 1, 1.0f);
    mixer.play("count", 1, 1.0f);
    std::vector<float> out = mix(400);
    for (int i = 0; i < 400; ++i) {
        // "short" ends in the middle of the buffer, so the other two must go on undisturbed from
        // frame 300. The loudest sum is about 0.25 + 0.125 + 0.098 = 0.473, so the limiter does
        // not interfere.
        const float shortPart = i < 300 ? 0.25f : 0.0f;
        ASSERT_FLOAT_EQ(out[2 * i], shortPart + 0.125f + countAt(i)) << "frame " << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], shortPart - 0.375f + countAt(i)) << "frame " << i;
    }
    EXPECT_EQ(mixer.playbackCount(), 2u);
}

TEST_F(MixerTest, EachPlayStartsItsOwnPlaybackFromTheBeginning) {
    mixer.play("count", 1, 1.0f);
    mix(50);
    mixer.play("count", 1, 1.0f);
    std::vector<float> out = mix(10);
    // The first playback is at frame 50 when the second starts at 0, so the output is the sum of
    // two different positions.
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[2 * i], countAt(50 + i) + countAt(i));
}

TEST_F(MixerTest, StopRampsOutOnlyThatPlayback) {
    PlaybackId a = mixer.play("count", 1, 1.0f);
    PlaybackId b = mixer.play("long", 1, 1.0f);
    mix(64);
    mixer.stop(a);
    EXPECT_FALSE(mixer.isPlaying(a));
    EXPECT_TRUE(mixer.isPlaying(b));
    std::vector<float> out = mix(kRamp + 64);
    float previous = 1.0f;
    for (int i = 0; i < kRamp + 64; ++i) {
        const float part = out[2 * i] - 0.125f;  // what is left of `a` on the left side
        // Dividing by the sample that would have played gives back the ramp's gain. The index
        // starts at 64, where the playback stood, so the sound must go on through its ramp, not
        // start over. The samples can be as small as 1/1024, which magnifies rounding; hence the
        // tolerance below.
        const float gain = part / countAt(64 + i);
        ASSERT_LE(gain, previous + 1e-3f) << "the ramp only goes down, frame " << i;
        previous = gain;
        // `long` is -0.375 on the right, so adding 0.375 leaves the mono asset's part there.
        ASSERT_NEAR(out[2 * i + 1] + 0.375f, part, 1e-6f) << "both sides ramp alike, frame " << i;
        if (i >= kRamp) {
            ASSERT_FLOAT_EQ(out[2 * i], 0.125f) << "only b is heard, frame " << i;
        }
    }
    EXPECT_EQ(mixer.playbackCount(), 1u);
}

// Nothing has been heard yet, so there is nothing to fade: a ramp here would let out a blip. The
// rule is checked for stop() and stopAll() alike.
TEST_F(MixerTest, StopBeforeTheFirstMixIsNeverHeard) {
    PlaybackId a = mixer.play("short", 1, 1.0f);
    mixer.stop(a);
    mixer.play("short", 1, 1.0f);
    mixer.stopAll();
    for (float sample : mix(100)) ASSERT_EQ(sample, 0.0f);
    EXPECT_EQ(mixer.playbackCount(), 0u);
}

TEST_F(MixerTest, StopAllEndsEveryPlaybackAfterOneRamp) {
    PlaybackId music = mixer.play("long", 1000, 0.4f);
    mixer.play("count", 1, 1.0f);
    mix(10);
    mixer.stopAll();
    std::vector<float> out = mix(kRamp + 10);
    for (int i = kRamp; i < kRamp + 10; ++i) ASSERT_EQ(out[2 * i], 0.0f);
    EXPECT_EQ(mixer.playbackCount(), 0u);
    EXPECT_FALSE(mixer.isPlaying(music));
    // The mixer goes on working after a stop of everything.
    mixer.play("short", 1, 1.0f);
    // The first frame is already at full level, so a start has no ramp, and the earlier stop
    // leaves nothing behind.
    EXPECT_FLOAT_EQ(mix(1)[0], 0.25f);
}

TEST_F(MixerTest, GlobalVolumeSilencesWhilePlaybacksKeepTheirPosition) {
    PlaybackId id = mixer.play("count", 1, 1.0f);
    mix(1000);
    EXPECT_FALSE(mixer.silenced());
    mixer.setGlobalVolume(0.0f);
    // Silenced only once the ramp down has been heard: a device stopped earlier would cut it.
    EXPECT_FALSE(mixer.silenced());
    std::vector<float> silent = mix(1000);
    for (int i = kRamp; i < 1000; ++i) ASSERT_EQ(silent[2 * i], 0.0f) << "frame " << i;
    EXPECT_TRUE(mixer.silenced());
    EXPECT_TRUE(mixer.isPlaying(id));
    mixer.setGlobalVolume(1.0f);
    EXPECT_FALSE(mixer.silenced());
    // 1000 frames were heard and 1000 passed in silence, so playing resumes at 2000. The
    // comparison skips the ramp back up.
    std::vector<float> back = mix(1000);
    for (int i = kRamp; i < 1000; ++i)
        ASSERT_FLOAT_EQ(back[2 * i], countAt(2000 + size_t(i))) << "frame " << i;
    // Started while the volume is 0, a playback advances silently too.
    mixer.setGlobalVolume(0.0f);
    mix(kRamp);
    mixer.stopAll();
    // The old playback needs these frames to end, so that only the new one can be heard in the
    // last check.
    mix(kRamp);
    mixer.play("count", 1, 1.0f);
    mix(500);
    mixer.setGlobalVolume(1.0f);
    // 500 frames passed in silence and kRamp more while the volume rose, so the first frame at
    // full level is number 500 + kRamp.
    std::vector<float> later = mix(kRamp + 1);
    EXPECT_FLOAT_EQ(later[2 * kRamp], countAt(500 + kRamp));
}

TEST_F(MixerTest, APlaybackTurnedDownToNothingMovesOnUnheardAndEndsOnTime) {
    PlaybackId id = mixer.play("count", 2, 0.0f);
    std::vector<float> silent = mix(3000);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float s) { return s == 0.0f; }));
    mixer.setVolume(id, 1.0f);
    std::vector<float> back = mix(kRamp + 10);
    EXPECT_FLOAT_EQ(back[2 * (kRamp + 5)], countAt(3000 + kRamp + 5));
    EXPECT_FLOAT_EQ(back[2 * (kRamp + 5) + 1], countAt(3000 + kRamp + 5));
    mixer.setVolume(id, 0.0f);
    mix(kRamp);
    // Both passes are 20000 frames: this reaches 1 frame short of the end, then the end.
    mix(20000 - 3000 - 2 * kRamp - 10 - 1);
    EXPECT_TRUE(mixer.isPlaying(id));
    mix(1);
    EXPECT_FALSE(mixer.isPlaying(id));
}

TEST_F(MixerTest, RepeatCountPlaysTheAssetExactlyThatManyTimes) {
    ASSERT_TRUE(mixer.load("hundred", counting(100)));
    for (int loops : {1, 2, 5, 1000}) {
        // Chunks of 37 put loop points inside a chunk, 100 puts them right at its edge, and 512
        // fits several loops into a single mix.
        for (int chunk : {1, 37, 100, 512}) {
            SCOPED_TRACE(testing::Message() << loops << " loops, chunks of " << chunk);
            PlaybackId id = mixer.play("hundred", loops, 1.0f);
            // Long counts are cut to seven loops to keep the test short: 2 loops check 250 frames,
            // 1000 loops check 750. The extra 50 frames must be silent when the count has run out
            // and go on when it has not.
            const int total = std::min(loops, 7) * 100 + 50;
            std::vector<float> out;
            while (int(out.size()) < 2 * total) {
                std::vector<float> part = mix(chunk);
                out.insert(out.end(), part.begin(), part.end());
            }
            for (int i = 0; i < total; ++i) {
                const float expected = i < loops * 100 ? countAt(size_t(i)) : 0.0f;
                ASSERT_FLOAT_EQ(out[2 * i], expected) << "frame " << i;
            }
            // Up to five loops are over by now; 1000 loops would take 100000 frames.
            EXPECT_EQ(mixer.isPlaying(id), loops > 7);
            // The endless case is still playing and would sound in the next round; the mix after
            // this lets its ramp run out.
            mixer.stopAll();
            mix(kRamp);
        }
    }
}

TEST_F(MixerTest, VolumeAtStartIsExactAndSetVolumeRampsToTheNewOne) {
    PlaybackId id = mixer.play("long", 1, 0.4f);
    std::vector<float> start = mix(10);
    EXPECT_FLOAT_EQ(start[0], 0.125f * 0.4f);
    EXPECT_FLOAT_EQ(start[1], -0.375f * 0.4f);
    mixer.setVolume(id, 0.8f);
    std::vector<float> out = mix(kRamp + 10);
    // Starts at 1 because each frame is compared with the one before. The whole rise is 0.125 *
    // 0.4 over kRamp frames, so no single step may exceed that divided by kRamp, with one percent
    // for rounding.
    for (int i = 1; i < kRamp; ++i) {
        ASSERT_GT(out[2 * i], out[2 * i - 2]) << "rising, frame " << i;
        ASSERT_LT(out[2 * i] - out[2 * i - 2], 0.125f * 0.4f / kRamp * 1.01f) << "frame " << i;
    }
    for (int i = kRamp; i < kRamp + 10; ++i) ASSERT_FLOAT_EQ(out[2 * i], 0.125f * 0.8f);
    // Out-of-range volumes are clamped.
    mixer.setVolume(id, 7.0f);
    // 7 counts as 1, which gives the asset's own level of 0.125; below, -1 counts as 0.
    EXPECT_FLOAT_EQ(mix(kRamp + 1)[2 * kRamp], 0.125f);
    mixer.setVolume(id, -1.0f);
    EXPECT_EQ(mix(kRamp + 1)[2 * kRamp], 0.0f);
    EXPECT_TRUE(mixer.isPlaying(id)) << "volume 0 is not a stop";
}

TEST_F(MixerTest, StaleHandlesAreIgnoredAndIdsNeverRepeat) {
    PlaybackId finished = mixer.play("short", 1, 1.0f);
    mix(400);
    PlaybackId stopped = mixer.play("short", 1, 1.0f);
    mix(1);
    mixer.stop(stopped);
    mix(kRamp);
    PlaybackId live = mixer.play("long", 1, 1.0f);
    EXPECT_NE(live, finished);
    EXPECT_NE(live, stopped);
    EXPECT_GT(uint64_t(live), uint64_t(stopped));
    // One playback that ran out, one that was stopped, the empty handle and a number not given out
    // yet. None of them may reach the live playback, even if it took over the storage of an ended
    // one.
    for (PlaybackId stale : {finished, stopped, PlaybackId::None, PlaybackId(9999)}) {
        mixer.stop(stale);
        mixer.setVolume(stale, 0.0f);
        EXPECT_FALSE(mixer.isPlaying(stale));
    }
    mixer.stop(stopped);
    std::vector<float> out = mix(kRamp + 1);
    // Had a stale stop or a stale volume of 0 touched the live playback, a full ramp would have
    // made it quiet by this frame.
    EXPECT_FLOAT_EQ(out[2 * kRamp], 0.125f);
    EXPECT_TRUE(mixer.isPlaying(live));
}

TEST_F(MixerTest, SetVolumeDuringAStopDoesNotRevive) {
    PlaybackId id = mixer.play("long", 1, 1.0f);
    // One frame must be heard first; otherwise the stop would drop the playback at once and leave
    // no ramp to disturb.
    mix(1);
    mixer.stop(id);
    // A volume set now must not replace the ramp's target of silence, or the stopped playback
    // would live on.
    mixer.setVolume(id, 1.0f);
    mix(kRamp);
    EXPECT_EQ(mixer.playbackCount(), 0u);
}

TEST_F(MixerTest, UnknownAssetLogsOneLineAndReturnsNone) {
    LogCapture log;
    EXPECT_EQ(mixer.play("nosuch", 1, 1.0f), PlaybackId::None);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("nosuch"));
    EXPECT_EQ(mixer.playbackCount(), 0u);
}

TEST_F(MixerTest, LoadRefusesSoundsItCannotPlay) {
    // No samples, three channels, and a rate of zero; each has to be refused with one line.
    for (const SoundData& bad : {SoundData{44100, 1, {}}, SoundData{44100, 3, {0, 0, 0}},
                                 SoundData{0, 1, {0.5f}}}) {
        LogCapture log;
        EXPECT_FALSE(mixer.load("bad", bad));
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_FALSE(mixer.has("bad"));
    // The names come back sorted, not in the order of loading, and "bad" has left no trace.
    EXPECT_EQ(mixer.assetNames(), (std::vector<std::string>{"count", "long", "short"}));
}

TEST(MixerMemory, AssetsAreHeldAsSixteenBitSamplesFromEitherForm) {
    Mixer mixer;
    ASSERT_TRUE(mixer.load("float", constant(1000, 0.5f, -0.5f)));
    ASSERT_TRUE(mixer.load("pcm", Mixer::kRate, 2, std::vector<int16_t>(2000, -8192)));
    // Each asset has 1000 stereo frames, so 2000 samples of two bytes: 8000 bytes together, though
    // one came in as floats.
    EXPECT_EQ(mixer.assetBytes(), 2 * 2000 * sizeof(int16_t));
    mixer.play("float", 1, 1.0f);
    mixer.play("pcm", 1, 1.0f);
    std::vector<float> out(2);
    mixer.mix(out.data(), 1);
    // -8192 / 32768 is -0.25, so the left side is 0.5 - 0.25 and the right side -0.5 - 0.25. These
    // are exact in binary, so plain equality will do.
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(out[1], -0.75f);
    // At another rate, 16-bit samples are resampled like any other; a broken one is refused.
    ASSERT_TRUE(mixer.load("slow", 22050, 1, std::vector<int16_t>(2205, 8192)));
    // 2205 mono samples at half the rate become 4410, and they stay mono: a copy for each side
    // would count double.
    EXPECT_EQ(mixer.assetBytes(), (2 * 2000 + 4410) * sizeof(int16_t));
    LogCapture log;
    EXPECT_FALSE(mixer.load("odd", Mixer::kRate, 3, std::vector<int16_t>(30, 0)));
    EXPECT_FALSE(mixer.load("empty", Mixer::kRate, 2, {}));
}

TEST_F(MixerTest, ReloadingANameAffectsLaterPlaysOnly) {
    mixer.play("short", 1, 1.0f);
    mix(1);
    ASSERT_TRUE(mixer.load("short", constant(300, 0.0625f, 0.0625f)));
    mixer.play("short", 1, 1.0f);
    // The first playback keeps the samples it started with: 0.25 from the old sound plus 0.0625
    // from the new one.
    EXPECT_FLOAT_EQ(mix(1)[0], 0.3125f);
}

TEST_F(MixerTest, AssetsOfAnotherRateAreResampledOnLoad) {
    SoundData slow{22050, 1, std::vector<float>(2205, 0.5f)};
    ASSERT_TRUE(mixer.load("slow", slow));
    mixer.play("slow", 1, 1.0f);
    std::vector<float> out = mix(4500);
    EXPECT_NEAR(out[2 * 2205], 0.5f, 0.01f) << "a steady level stays steady";
    // 2205 frames at half the rate last for 4410 frames, so 4409 is the last one heard and 4410
    // the first silent one.
    EXPECT_NE(out[2 * 4409], 0.0f) << "twice as many frames";
    EXPECT_EQ(out[2 * 4410], 0.0f);
    EXPECT_EQ(mixer.playbackCount(), 0u);
}

TEST_F(MixerTest, LimiterKeepsOverlapsBelowFullScaleWithoutWrapping) {
    ASSERT_TRUE(mixer.load("loud", constant(4000, 0.8f, -0.8f)));
    // Twelve times 0.8 is 9.6, far beyond full scale. A sum that wrapped round would change sign,
    // and the lower bound of 0.5 also catches a limiter that simply mutes.
    for (int i = 0; i < 12; ++i) mixer.play("loud", 1, 1.0f);
    std::vector<float> out = mix(4000);
    for (int i = 0; i < 4000; ++i) {
        ASSERT_GT(out[2 * i], 0.5f) << "frame " << i;
        ASSERT_LE(out[2 * i], Mixer::kLimit) << "frame " << i;
        ASSERT_GE(out[2 * i + 1], -Mixer::kLimit) << "frame " << i;
    }
    // Once the overlap is over the gain recovers, and quiet output is the plain sum again.
    mixer.play("long", 1, 1.0f);
    // Gives the gain time to return to 1; "long" has 100000 frames, so it is still sounding
    // afterwards.
    mix(44100);
    EXPECT_FLOAT_EQ(mix(1)[0], 0.125f);
}

TEST_F(MixerTest, TooManyPlaybacksDropTheOldestEffectAndKeepTheMusic) {
    PlaybackId music = mixer.play("long", 1000, 0.4f);
    PlaybackId first = mixer.play("long", 1, 1.0f);
    // With the two already playing this makes two more than the limit. `music` is the oldest of
    // all and still has to stay, so age alone can't decide. Playbacks at volume 0 take a place
    // like any other.
    for (size_t i = 0; i < Mixer::kMaxPlaybacks; ++i) mixer.play("long", 1, 0.0f);
    EXPECT_EQ(mixer.playbackCount(), Mixer::kMaxPlaybacks);
    EXPECT_TRUE(mixer.isPlaying(music));
    EXPECT_FALSE(mixer.isPlaying(first));
}

std::vector<int16_t> sixteenBit(const SoundData& sound) {
    std::vector<int16_t> out;
    // The counting values become whole numbers, k / 1024 * 32768 = 32 * k, so nothing is lost.
    // Inputs must stay below 1, because 1.0 would give 32768, one more than int16_t holds.
    for (float v : sound.samples) out.push_back(int16_t(std::lround(v * 32768.0f)));
    return out;
}

// Loads `sound` into `mixer` as a stream decoded in reads of at most `most` frames.
void loadStreamed(Mixer& mixer, const char* name, const SoundData& sound, int most = 300,
                  size_t breakAt = SIZE_MAX) {
    std::vector<int16_t> samples = sixteenBit(sound);
    const int channels = sound.channels;
    ASSERT_TRUE(mixer.loadStream(name, channels, [=] {
        return std::make_unique<MemoryDecoder>(samples, channels, most, breakAt);
    }));
}

// The same commands on an asset in memory and on the same sound streamed: the output is the
// same to the bit, through loops, ramps, stops and the global volume, mixed in odd chunks.
TEST(MixerStream, PlaysExactlyAsTheSameAssetInMemory) {
    const SoundData sound = counting(2500);
    for (int most : {1, 299, 1024, 5000}) {
        SCOPED_TRACE(testing::Message() << "reads of at most " << most);
        Mixer memory, streamed;
        ASSERT_TRUE(memory.load("m", sound));
        loadStreamed(streamed, "m", sound, most);
        EXPECT_EQ(streamed.assetBytes(), 0u);
        std::vector<float> a(2 * 40000), b(2 * 40000);
        std::vector<PlaybackId> ids[2];
        Mixer* mixers[2] = {&memory, &streamed};
        for (int step = 0; step < 60; ++step) {
            for (int k = 0; k < 2; ++k) {
                Mixer& m = *mixers[k];
                if (step % 20 == 0) ids[k].push_back(m.play("m", step == 0 ? 1000 : 3, 0.5f));
                if (step % 7 == 3) m.setVolume(ids[k].back(), float(step % 3) / 2);
                if (step == 11) m.setGlobalVolume(0.0f);
                if (step == 15) m.setGlobalVolume(1.0f);
                if (step == 45) m.stop(ids[k].front());
            }
            // One mix longer than what a stream decodes ahead.
            const int frames = step == 30 ? 40000 : 1 + (step * 389) % 3000;
            memory.mix(a.data(), frames);
            streamed.mix(b.data(), frames);
            for (int i = 0; i < 2 * frames; ++i) ASSERT_EQ(a[size_t(i)], b[size_t(i)]) << "step " << step << ", sample " << i;
            for (size_t j = 0; j < ids[0].size(); ++j)
                ASSERT_EQ(memory.isPlaying(ids[0][j]), streamed.isPlaying(ids[1][j])) << "step " << step;
            ASSERT_EQ(memory.playbackCount(), streamed.playbackCount()) << "step " << step;
        }
    }
}

TEST(MixerStream, RepeatCountsLoopWithoutAGap) {
    Mixer mixer;
    // Reads of 64 split the 100 frames into 64 and 36, so the rewind falls inside a single mix. A
    // gap would show as a zero or as a shifted count.
    loadStreamed(mixer, "hundred", counting(100), 64);
    for (int loops : {1, 2, 5}) {
        SCOPED_TRACE(testing::Message() << loops << " loops");
        PlaybackId id = mixer.play("hundred", loops, 1.0f);
        std::vector<float> out(2 * 600);
        mixer.mix(out.data(), 600);
        for (int i = 0; i < 600; ++i)
            ASSERT_FLOAT_EQ(out[2 * size_t(i)], i < loops * 100 ? countAt(size_t(i)) : 0.0f) << "frame " << i;
        EXPECT_FALSE(mixer.isPlaying(id));
    }
}

TEST(MixerStream, ABrokenStreamEndsItsPlaybackAndIsLoggedOnce) {
    Mixer mixer;
    // Reads of 256 begin at 0, 256 and 512, all before the break at 700, so 768 frames are decoded
    // and the fourth read fails. That is why 767 is the last frame heard below.
    loadStreamed(mixer, "breaks", counting(5000), 256, 700);
    // A stream without frames can be loaded, since its length is not known until it is decoded;
    // playing it is what fails.
    loadStreamed(mixer, "silent", counting(0));
    LogCapture log;
    PlaybackId id = mixer.play("breaks", 1000, 1.0f);
    std::vector<float> out(2 * 1000);
    mixer.mix(out.data(), 1000);
    EXPECT_FLOAT_EQ(out[2 * 767], countAt(767)) << "plays what was decoded";
    EXPECT_EQ(out[2 * 768], 0.0f);
    EXPECT_FALSE(mixer.isPlaying(id));
    EXPECT_TRUE(log.lines().empty()) << "the audio thread logs nothing";
    EXPECT_EQ(mixer.play("silent", 1, 1.0f), PlaybackId::None);
    // One line for each stream. The break is reported from the play() call just above, on the
    // thread that gives the commands, because mixing must not wait for a log.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("breaks"));
    EXPECT_TRUE(log.contains("silent"));
    EXPECT_FALSE(mixer.loadStream("odd", 3, [] { return std::unique_ptr<StreamDecoder>(); }));
}

// What the sound thread meets, each case a few commands given before some of its 2048-frame
// buffers (the device's size): mixed in those buffers, in smaller ones and one frame at a time,
// the output is the same to the bit (so no shortcut taken for a whole buffer changes a sample)
// and never over the limit; from the buffer a case names on, it is exactly the music's own
// samples at its volume of 0.4, or silence.
TEST(MixerCases, TheOutputIsTheSameWhateverTheBufferAndTheShortcutsTaken) {
    constexpr int kBuffer = 2048;
    constexpr int kBuffers = 14;
    // A stereo track with a different value in every frame, at most ±0.75.
    SoundData track{Mixer::kRate, 2, {}};
    for (int i = 0; i < 50000; ++i)
        track.samples.insert(track.samples.end(), {float(i % 97 - 48) / 64, float(i % 89 - 44) / -64});
    const std::vector<int16_t> music = sixteenBit(track);
    using Run = std::function<void(Mixer&, std::vector<PlaybackId>&)>;
    const auto play = [](const char* name, int loops, float volume) -> Run {
        return [=](Mixer& m, std::vector<PlaybackId>& ids) { ids.push_back(m.play(name, loops, volume)); };
    };
    const Run stopAll = [](Mixer& m, std::vector<PlaybackId>&) { m.stopAll(); };
    const Run effectsUp = [](Mixer& m, std::vector<PlaybackId>& ids) {
        for (size_t i = 1; i < ids.size(); ++i) m.setVolume(ids[i], 1.0f);
    };
    const Run mute = [](Mixer& m, std::vector<PlaybackId>&) { m.setGlobalVolume(0.0f); };
    constexpr int kNever = kBuffers;
    const struct {
        const char* what;
        std::vector<std::pair<int, Run>> commands;  // (buffer, command)
        int musicFrom;
        int silentFrom;
    } cases[] = {
        {"the music alone", {{0, play("music", 1000, 0.4f)}}, 0, kNever},
        {"an effect over the music", {{0, play("music", 1000, 0.4f)}, {1, play("tick", 1, 1.0f)}}, 3, kNever},
        {"an effect ending inside a buffer", {{0, play("music", 1000, 0.4f)}, {0, play("tick", 1, 0.5f)}}, 2, kNever},
        {"effects together loud enough for the limiter, which then lets go",
         {{0, play("music", 1000, 0.4f)}, {1, play("loud", 1, 1.0f)}, {1, play("loud", 1, 1.0f)}}, 12, kNever},
        {"effects ramping up from quiet to too loud together, which their volumes at rest would not foretell",
         {{0, play("music", 1000, 0.4f)}, {0, play("loud", 1, 0.1f)}, {0, play("loud", 1, 0.1f)}, {1, effectsUp}}, 12, kNever},
        {"a voice at volume 0, then a stop of everything",
         {{0, play("music", 1000, 0.0f)}, {0, play("tick", 2, 1.0f)}, {2, stopAll}}, kNever, 3},
        {"nothing playing", {}, kNever, 0},
        {"the music under a global volume of 0", {{0, mute}, {1, play("music", 1000, 0.4f)}}, kNever, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> outputs[3];
        const int sizes[3] = {kBuffer, 256, 1};
        for (int k = 0; k < 3; ++k) {
            Mixer mixer;
            ASSERT_TRUE(mixer.loadStream("music", 2, [&] { return std::make_unique<MemoryDecoder>(music, 2, 1024, SIZE_MAX); }));
            ASSERT_TRUE(mixer.load("tick", counting(3000)));
            ASSERT_TRUE(mixer.load("loud", constant(3000, 0.5f, -0.5f)));
            std::vector<PlaybackId> ids;
            std::vector<float> out(2 * kBuffer);
            for (int b = 0; b < kBuffers; ++b) {
                for (const auto& [buffer, run] : c.commands)
                    if (buffer == b) run(mixer, ids);
                for (int at = 0; at < kBuffer; at += sizes[k]) mixer.mix(out.data() + 2 * at, sizes[k]);
                outputs[k].insert(outputs[k].end(), out.begin(), out.end());
            }
        }
        ASSERT_EQ(outputs[0], outputs[1]) << "in buffers of 256";
        ASSERT_EQ(outputs[0], outputs[2]) << "one frame at a time";
        for (size_t i = 0; i < outputs[0].size(); ++i) {
            const float v = outputs[0][i];
            const int buffer = int(i / (2 * kBuffer));
            // (The limiter's gain, kLimit / peak, may round a last bit over it.)
            ASSERT_LE(std::abs(v), Mixer::kLimit * 1.000001f) << "sample " << i;
            if (buffer >= c.musicFrom) {
                ASSERT_EQ(v, float(music[i]) * (0.4f * (1.0f / 32768.0f))) << "sample " << i;
            }
            if (buffer >= c.silentFrom) {
                ASSERT_EQ(v, 0.0f) << "sample " << i;
            }
        }
    }
}

TEST(MixerThreads, CommandsFromOneThreadWhileAnotherMixes) {
    // The mixer is shared without a lock of the test's own, so commands and mixing have to cope
    // with each other. Both kinds of asset take part, and their short lengths make playbacks end
    // all the time.
    Mixer mixer;
    ASSERT_TRUE(mixer.load("tone", constant(64, 0.01f, 0.01f)));
    loadStreamed(mixer, "streamed", constant(700, 0.01f, 0.01f), 100);
    std::atomic<bool> done = false;
    std::atomic<bool> bad = false;
    std::thread audio([&] {
        std::vector<float> out(2 * 256);
        while (!done) {
            mixer.mix(out.data(), 256);
            // Written as a negated comparison so that a NaN, for which every comparison is false,
            // is caught too.
            for (float s : out)
                if (!(std::abs(s) <= Mixer::kLimit)) bad = true;
        }
    });
    std::vector<PlaybackId> ids;
    for (int i = 0; i < 20000; ++i) {
        ids.push_back(mixer.play(i % 4 == 0 ? "streamed" : "tone", 1 + i % 3, 0.5f));
        // Half the index picks an older handle, often of a playback that has ended, so stale
        // handles are tried under load as well. The index is in range because the list already has
        // i + 1 entries.
        if (i % 3 == 0) mixer.stop(ids[size_t(i) / 2]);
        if (i % 5 == 0) mixer.setVolume(ids[size_t(i) / 3], 0.25f);
        // Switches between silence and full volume: 0 at i = 0, 1 at 7, 0 again at 14.
        if (i % 7 == 0) mixer.setGlobalVolume(float(i % 2));
        if (i % 1000 == 0) mixer.stopAll();
    }
    done = true;
    // The thread has to end before the results are read and before the mixer it uses is destroyed.
    audio.join();
    EXPECT_FALSE(bad);
    EXPECT_LE(mixer.playbackCount(), Mixer::kMaxPlaybacks);
}

}  // namespace
}  // namespace ll
