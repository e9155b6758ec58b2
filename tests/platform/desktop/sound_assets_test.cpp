// sound_assets_test.cpp - the desktop's sounds: the shipped Ogg Vorbis assets play what the sound
// tool synthesized (the music from half the rate, doubled as it plays), bad files are refused with
// one line, and the folder is read (Ogg and WAV) behind the game, with a play waiting for it; the
// voice pack's lines are streamed, raised to the mixer's rate as they play, for as long as the
// manifest says.
#include "platform/desktop/background_sound.h"
#include "platform/desktop/ogg_sound.h"

#include "engine/audio/resample.h"
#include "engine/audio/voice_pack.h"
#include "engine/audio/wav.h"
#include "engine/core/log.h"

#include "tests/support/memory_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace ll {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A shipped sound as the mixer plays it: at the mixer's rate (the music's rate doubled).
std::optional<Pcm16> atMixerRate(const std::string& path) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(readOggBytes(path).value_or(std::vector<uint8_t>{}));
    const std::optional<OggInfo> info = probeOgg(*bytes, path);
    if (!info) return std::nullopt;
    if (info->rate == Mixer::kRate) return decodeOgg(*bytes, path);
    if (2 * info->rate != Mixer::kRate) return std::nullopt;
    std::unique_ptr<StreamDecoder> stream = doubledRateStream(openOggStream(bytes, path), info->channels);
    return Pcm16{Mixer::kRate, info->channels, readStream(*stream, info->channels)};
}

TEST(OggSound, TheShippedAssetsPlayWhatTheToolMade) {
    for (const char* name : {"btn", "correct", "bg1", "bg2"}) {
        SCOPED_TRACE(name);
        std::optional<Pcm16> ogg = atMixerRate(std::string(LL_SOUNDS_DIR) + "/" + name + ".ogg");
        std::optional<SoundData> wav = readWav(std::string(LL_SOUND_WAV_DIR) + "/" + name + ".wav");
        ASSERT_TRUE(ogg && wav);
        EXPECT_EQ(ogg->rate, wav->rate);
        EXPECT_EQ(ogg->channels, wav->channels);
        EXPECT_EQ(ogg->samples.size(), wav->samples.size()) << "sample-exact length, so music loops seamlessly";
        // Lossy, but the same sound: as loud to within 1 dB, and what differs is well below it.
        double signal = 0, decoded = 0, error = 0;
        for (size_t i = 0; i < std::min(ogg->samples.size(), wav->samples.size()); ++i) {
            const double w = wav->samples[i], o = ogg->samples[i] / 32768.0;
            signal += w * w;
            decoded += o * o;
            error += (w - o) * (w - o);
        }
        EXPECT_NEAR(10 * std::log10(decoded / signal), 0, 1);
        EXPECT_LT(error, signal / 4) << "the difference at least 6 dB below the sound";
    }
}

TEST(OggSound, BadFilesAreRefusedWithOneLineNamingThem) {
    const std::vector<uint8_t> good = bytesOf(std::string(LL_SOUNDS_DIR) + "/btn.ogg");
    ASSERT_GT(good.size(), 500u);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"nothing", {}},
        {"not Ogg", std::vector<uint8_t>(400, 'x')},
        {"a WAV", bytesOf(std::string(LL_SOUND_WAV_DIR) + "/btn.wav")},
        {"cut short in its headers", std::vector<uint8_t>(good.begin(), good.begin() + 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(decodeOgg(c.bytes, "sounds/x.ogg"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("sounds/x.ogg"), std::string::npos) << log.lines()[0];
    }
    LogCapture log;
    EXPECT_FALSE(readOgg("/nonexistent/x.ogg"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(BackgroundSound, ReadsOggAndWavBehindAndAPlayWaitsForThem) {
    const fs::path dir = fs::temp_directory_path() / ("ll_sound_assets_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(std::string(LL_SOUNDS_DIR) + "/btn.ogg", dir / "btn.ogg", fs::copy_options::overwrite_existing);
    ASSERT_TRUE(writeWav((dir / "tick.wav").string(), {44100, 1, std::vector<float>(500, 0.25f)}));
    {
        std::ofstream(dir / "broken.ogg") << "not a sound";
    }
    Mixer mixer;
    BackgroundSound sound(mixer);
    LogCapture log;
    sound.loadFolderBehind(dir.string());
    // The play waits for the reading, so the cue is known and not lost.
    EXPECT_NE(sound.play("btn", 1, 1.0f), PlaybackId::None);
    EXPECT_GE(sound.loadedAtMs(), 0);
    EXPECT_EQ(mixer.assetNames(), (std::vector<std::string>{"btn", "tick"}));
    EXPECT_TRUE(log.contains("broken.ogg"));
    fs::remove_all(dir);
}

// The music is streamed from its file, and its loop point is seamless: the mixed output around it
// is the same to the bit as the track decoded whole, played twice over without a break and
// raised to the mixer's rate, and no step across it is larger than the track's own largest step.
TEST(BackgroundSound, MusicIsStreamedAndLoopsWithoutAGapOrClick) {
    const fs::path dir = fs::temp_directory_path() / ("ll_sound_stream_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(std::string(LL_SOUNDS_DIR) + "/bg1.ogg", dir / "bg1.ogg", fs::copy_options::overwrite_existing);
    fs::copy_file(std::string(LL_SOUNDS_DIR) + "/btn.ogg", dir / "btn.ogg", fs::copy_options::overwrite_existing);
    Mixer streamed;
    BackgroundSound sound(streamed);
    ASSERT_EQ(sound.loadFolder(dir.string()), 2);
    std::optional<Pcm16> whole = readOgg((dir / "bg1.ogg").string());
    ASSERT_TRUE(whole && whole->channels == 2);
    const std::optional<Pcm16> btn = readOgg((dir / "btn.ogg").string());
    ASSERT_TRUE(btn);
    EXPECT_EQ(streamed.assetBytes(), btn->samples.size() * sizeof(int16_t)) << "only the effect is held decoded";
    std::vector<int16_t> twice = whole->samples;
    twice.insert(twice.end(), whole->samples.begin(), whole->samples.end());
    std::vector<int16_t> reference = twice;
    if (whole->rate != Mixer::kRate) {
        ASSERT_EQ(2 * whole->rate, Mixer::kRate);
        reference = readStream(*doubledRateStream(std::make_unique<MemoryDecoder>(twice, 2), 2), 2);
    }
    const size_t frames = reference.size() / 4;  // of one pass, at the mixer's rate
    Mixer memory;
    ASSERT_TRUE(memory.load("bg1", Mixer::kRate, 2, reference));

    ASSERT_NE(sound.play("bg1", 1000, 1.0f), PlaybackId::None);
    memory.play("bg1", 1, 1.0f);
    std::vector<float> a(2 * 4096), b(2 * 4096);
    std::vector<float> left;  // the left side of the streamed output, frame by frame
    for (size_t at = 0; at + 4096 <= 2 * frames; at += 4096) {
        streamed.mix(a.data(), 4096);
        memory.mix(b.data(), 4096);
        ASSERT_EQ(a, b) << "frames from " << at;
        for (size_t i = 0; i < 4096; ++i) left.push_back(a[2 * i]);
    }
    ASSERT_GT(left.size(), frames + 8192);
    const size_t step = size_t(Mixer::kRate / whole->rate);  // output frames to a frame of the file
    EXPECT_EQ(left[frames - step], float(whole->samples[whole->samples.size() - 2]) / 32768.0f);
    EXPECT_EQ(left[frames], float(whole->samples[0]) / 32768.0f);
    float largestStep = 0;
    for (size_t i = 1; i < frames; ++i) largestStep = std::max(largestStep, std::abs(left[i] - left[i - 1]));
    EXPECT_LE(std::abs(left[frames] - left[frames - 1]), largestStep) << "no click at the loop point";
    fs::remove_all(dir);
}

// Damaged bytes inside the music (a bad sector, a cut download) lose the pages they hit: the stream
// plays up to them and goes on after them, and ends where the track ends, never past it.
TEST(OggSound, AStreamDamagedMidwaySkipsTheDamageAndEndsOnTime) {
    std::vector<uint8_t> bytes = bytesOf(std::string(LL_SOUNDS_DIR) + "/bg1.ogg");
    const std::optional<OggInfo> info = probeOgg(bytes, "bg1");
    ASSERT_TRUE(info && info->channels == 2);
    std::fill(bytes.begin() + std::ptrdiff_t(bytes.size() / 2), bytes.begin() + std::ptrdiff_t(bytes.size() / 2 + 3000), 0x55);
    std::unique_ptr<StreamDecoder> stream =
        openOggStream(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), "bg1");
    ASSERT_TRUE(stream);
    std::vector<int16_t> out(2 * 4096);
    size_t frames = 0;
    for (int got; (got = stream->read(out.data(), 4096)) > 0;) frames += size_t(got);
    EXPECT_GT(frames, info->frames * 9 / 10) << "the pages after the damage are played";
    EXPECT_LE(frames, info->frames);
}

#ifdef LL_VOICE_DIR
TEST(BackgroundSound, TheVoicePacksLinesAreHeldCompressedAndPlayAtTheMixersRateForTheirLength) {
    Mixer mixer;
    BackgroundSound sound(mixer);
    const VoicePack pack = readVoicePack(LL_VOICE_DIR);
    LogCapture log;
    ASSERT_EQ(sound.loadVoicePack(LL_VOICE_DIR), int(pack.lines.size()));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(mixer.assetBytes(), 0u) << "every line streamed, nothing held decoded";
    for (const char* id : {"letter_a", "closing"}) {
        SCOPED_TRACE(id);
        const PlaybackId p = sound.play(voiceAssetName(id), 1, 1);
        ASSERT_NE(p, PlaybackId::None);
        std::vector<float> out(2 * 441);
        int chunks = 0;
        double energy = 0;
        for (; mixer.isPlaying(p) && chunks < 1000; ++chunks) {
            mixer.mix(out.data(), 441);
            for (float v : out) energy += double(v) * v;
        }
        EXPECT_NEAR(chunks * 10, pack.lengthMs(id), 30) << "10 ms a chunk: as long as the manifest says";
        EXPECT_GT(energy, 0) << "and heard";
    }
    // A line whose file is gone is skipped with one line; the others still load.
    const fs::path dir = fs::temp_directory_path() / ("ll_voice_pack_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(std::string(LL_VOICE_DIR) + "/letter_a.ogg", dir / "a.ogg", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "voice.json") << R"({"lines": {"letter_a": "a.ogg", "letter_b": "gone.ogg"}})";
    Mixer other;
    BackgroundSound two(other);
    LogCapture missing;
    EXPECT_EQ(two.loadVoicePack(dir.string()), 1);
    EXPECT_EQ(missing.lines().size(), 1u);
    fs::remove_all(dir);
}
#endif

}  // namespace
}  // namespace ll
