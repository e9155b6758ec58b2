// mixer_sound_service_test.cpp - the desktop sound service: loading a folder of assets and
// the game's calls reaching the mixer.
#include "engine/audio/mixer_sound_service.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ll {
namespace {

namespace fs = std::filesystem;

// Runs the sound service against real files and a real mixer, with no audio device: the tests pull
// frames out of the mixer themselves. SetUp lays out a folder with two good sounds and three
// entries that must not load, and TearDown removes it. The mixer is declared before the service
// that refers to it, so it is destroyed after it.
class MixerSoundServiceTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the tests of this file side by side.
        dir = fs::path(testing::TempDir()) /
              (std::string("mixer_sound_service_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // A directory whose name ends in .wav: the extension alone must not make it a sound.
        fs::create_directories(dir / "folder.wav");
        ASSERT_TRUE(writeWav((dir / "tick.wav").string(), {44100, 1, std::vector<float>(500, 0.25f)}));
        ASSERT_TRUE(writeWav((dir / "bg1.wav").string(), {22050, 2, std::vector<float>(800, 0.5f)}));
        // Only the first 100 bytes are written, too few for the 500 samples the sound should have.
        std::vector<uint8_t> cut = encodeWav({44100, 1, std::vector<float>(500, 0.25f)});
        std::ofstream((dir / "broken.wav").string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(cut.data()), 100);
        std::ofstream((dir / "notes.txt").string()) << "not a sound";
    }
    void TearDown() override { fs::remove_all(dir); }

    float mixOne() {
        float frame[2];
        mixer.mix(frame, 1);
        return frame[0];
    }

    fs::path dir;
    Mixer mixer;
    MixerSoundService sound{mixer};
};

TEST_F(MixerSoundServiceTest, LoadFolderTakesEveryWavByItsNameAndSkipsBrokenOnes) {
    LogCapture log;
    EXPECT_EQ(sound.loadFolder(dir.string()), 2);
    EXPECT_EQ(mixer.assetNames(), (std::vector<std::string>{"bg1", "tick"}));
    // Only the broken sound is logged; the directory and the text file are passed over silently.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("broken.wav"));
}

TEST_F(MixerSoundServiceTest, MissingFolderLogsOneLine) {
    LogCapture log;
    EXPECT_EQ(sound.loadFolder((dir / "nosuch").string()), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("nosuch"));
}

TEST_F(MixerSoundServiceTest, CallsReachTheMixer) {
    sound.loadFolder(dir.string());
    PlaybackId tick = sound.play("tick", 1, 1.0f);
    EXPECT_NE(tick, PlaybackId::None);
    EXPECT_FLOAT_EQ(mixOne(), 0.25f);
    sound.setVolume(tick, 0.5f);
    // A volume change is spread over kRampFrames, so the new level, 0.25 * 0.5 = 0.125, is exact
    // only after them.
    for (int i = 0; i < Mixer::kRampFrames; ++i) mixOne();
    EXPECT_FLOAT_EQ(mixOne(), 0.125f);
    sound.setGlobalVolume(0.0f);
    for (int i = 0; i < Mixer::kRampFrames; ++i) mixOne();
    EXPECT_EQ(mixOne(), 0.0f);
    sound.setGlobalVolume(1.0f);
    sound.stop(tick);
    // A stopped handle stops counting as playing at once, before another frame is mixed.
    EXPECT_FALSE(mixer.isPlaying(tick));
    PlaybackId music = sound.play("bg1", 1000, 0.4f);
    EXPECT_TRUE(mixer.isPlaying(music));
    mixOne();
    sound.stopAll();
    EXPECT_FALSE(mixer.isPlaying(music));
}

TEST_F(MixerSoundServiceTest, UnknownAssetLogsOneLineAndReturnsNone) {
    sound.loadFolder(dir.string());
    // Made after the load, so the line about broken.wav is not counted.
    LogCapture log;
    EXPECT_EQ(sound.play("notes", 1, 1.0f), PlaybackId::None);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("'notes'"));
}

}  // namespace
}  // namespace ll
