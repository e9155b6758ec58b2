// idle_motion_test.cpp - the ambient motion of the shell's screens, as the art defines it: the
// title's wave, the corner sun's rays and the play button's ring move in short eased bursts and
// then rest (a piece at rest costs the window nothing to draw), every loop comes round without a
// jump, the clouds drift slowly, and on the start screen all of it moves in step, in one short
// flourish a beat, so that the whole screen rests between the flourishes.
#include "tests/support/lesson_art.h"

#include <algorithm>
#include <cmath>

namespace ll {
namespace {

constexpr int kFps = 24;

struct IdleArt : test::LessonArt {
    static const ClipDef& clip(const char* name) {
        const ClipDef* c = library->clip(name);
        EXPECT_NE(c, nullptr) << name;
        static const ClipDef none;
        return c ? *c : none;
    }
};

// How much a placed piece changes from frame a to frame b: the largest change of its position
// (units), its rotation (degrees; with `repeat`, up to a whole number of repeats, for a picture
// that looks the same every `repeat` degrees) or its scale and alpha (in hundredths).
float change(const Placement& p, int a, int b, float repeat = 0) {
    const Transform s = p.transformAt(a), t = p.transformAt(b);
    float turn = std::fabs(t.rotation - s.rotation);
    if (repeat > 0) {
        turn = std::fmod(turn, repeat);
        turn = std::min(turn, repeat - turn);
    }
    return std::max({std::fabs(t.x - s.x), std::fabs(t.y - s.y), turn, 100 * std::fabs(t.scaleX - s.scaleX),
                     100 * std::fabs(t.scaleY - s.scaleY), 100 * std::fabs(t.alpha - s.alpha)});
}

constexpr float kStill = 1e-3f;

// For each frame f of the loop, whether anything in the clip changes from f to the next frame
// (the last frame's next is frame 1).
std::vector<bool> movingSteps(const ClipDef& c, float repeat) {
    std::vector<bool> moving(size_t(c.frameCount), false);
    for (const Layer& layer : c.layers)
        for (const Placement& p : layer.spans)
            for (int f = 1; f <= c.frameCount; ++f)
                if (change(p, f, f % c.frameCount + 1, repeat) > kStill) moving[size_t(f - 1)] = true;
    return moving;
}

// The lengths of the runs of steps equal to `value`, going round the loop (all of it when every
// step is `value`).
std::vector<int> runsOf(const std::vector<bool>& steps, bool value) {
    const size_t n = steps.size();
    size_t start = 0;
    while (start < n && steps[start] == value) ++start;
    if (start == n) return {int(n)};
    std::vector<int> runs;
    int run = 0;
    for (size_t i = 1; i <= n; ++i) {
        if (steps[(start + i) % n] == value) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// The longest run of still steps, going round the loop.
int longestRest(const std::vector<bool>& moving) {
    const std::vector<int> rests = runsOf(moving, false);
    return rests.empty() ? 0 : *std::max_element(rests.begin(), rests.end());
}

// The eased loops: how long they rest at least between bursts and move at most in one, and the turn after
// which their picture repeats (the twelve rays every 30 degrees). Each loop ends where it begins,
// and each burst of motion starts and ends slowly: its first and last steps are at most half its
// largest one.
struct EasedLoop {
    const char* clip;
    double restS, moveS;
    float repeat;
};
constexpr EasedLoop kEasedLoops[] = {
    {"shell_TitleWave", 4.0, 2.5, 0},
    {"shell_CornerSun", 3.0, 1.5, 30},
};

TEST_F(IdleArt, TheTitleAndTheSunMoveInEasedBurstsBetweenRestsAndLoopWithoutAJump) {
    ASSERT_TRUE(library);
    for (const EasedLoop& row : kEasedLoops) {
        SCOPED_TRACE(row.clip);
        const ClipDef& c = clip(row.clip);
        const std::vector<bool> moving = movingSteps(c, row.repeat);
        const std::vector<int> rests = runsOf(moving, false), bursts = runsOf(moving, true);
        ASSERT_FALSE(rests.empty());
        ASSERT_FALSE(bursts.empty());
        EXPECT_GE(*std::min_element(rests.begin(), rests.end()), row.restS * kFps);
        EXPECT_LE(*std::max_element(bursts.begin(), bursts.end()), row.moveS * kFps);
        for (const Layer& layer : c.layers)
            for (const Placement& p : layer.spans) {
                SCOPED_TRACE(layer.name);
                EXPECT_LE(change(p, c.frameCount, 1, row.repeat), kStill) << "the loop jumps";
                // Each burst of this piece: its steps from the frame it leaves the rest.
                std::vector<float> burst;
                for (int f = 1; f <= c.frameCount + 1; ++f) {
                    const float d = f <= c.frameCount ? change(p, f, f % c.frameCount + 1, row.repeat) : 0;
                    if (d > kStill) {
                        burst.push_back(d);
                    } else if (!burst.empty()) {
                        const float most = *std::max_element(burst.begin(), burst.end());
                        EXPECT_LE(burst.front(), most / 2) << "starts with a jerk";
                        EXPECT_LE(burst.back(), most / 2) << "stops with a jerk";
                        burst.clear();
                    }
                }
            }
    }
}

// The play button's ring: one or two ripples, then a rest of at least 1.5 s. Each ripple starts
// at the button's own size (under its face) and ends faded out, so the loop's seam is unseen.
TEST_F(IdleArt, ThePlayRingRipplesAndThenRests) {
    ASSERT_TRUE(library);
    const ClipDef& c = clip("shell_PlayPulse");
    ASSERT_EQ(c.layers.size(), 1u);
    ASSERT_EQ(c.layers[0].spans.size(), 1u);
    const Placement& ring = c.layers[0].spans[0];
    EXPECT_GE(longestRest(movingSteps(c, 0)), 1.5 * kFps);
    int ripples = 0;
    for (int f = 1; f <= c.frameCount; ++f) {
        const Transform now = ring.transformAt(f), before = ring.transformAt(f == 1 ? c.frameCount : f - 1);
        if (now.alpha > kStill && now.scaleX < before.scaleX - kStill) {  // a ripple starts anew
            ++ripples;
            EXPECT_LE(now.scaleX, 1.0f) << f;
            EXPECT_LE(before.alpha, kStill) << f;
        }
    }
    EXPECT_GE(ripples, 1);
    EXPECT_LE(ripples, 2);
}

// The clouds drift slowly (a window redraws an upright piece only when its whole-pixel place
// changes, so the slower, the cheaper), a step of about a pixel now and then, and come back round
// from the left: the only faster move, the loop's seam included, is that jump, made where the
// cloud is out of the design area before and after it.
TEST_F(IdleArt, TheCloudsDriftSlowlyAndWrapOutOfSight) {
    ASSERT_TRUE(library);
    const ClipDef* sky = nullptr;
    for (const Layer& layer : root().layers)
        if (layer.name == "sky")
            for (const Placement& p : layer.spans) sky = p.clip;
    ASSERT_NE(sky, nullptr);
    constexpr float kMaxDrift = 0.8f;  // units a frame: a third of the speed the clouds once had
    constexpr float kMaxStep = 1.5f;   // units from one frame to the next: a pixel and a half at most
    constexpr int kOver = 8;           // frames the drift's speed is taken over
    int clouds = 0;
    for (const Layer& layer : sky->layers)
        for (const Placement& placed : layer.spans) {
            SCOPED_TRACE(layer.name);
            const ClipDef* drift = placed.clip;  // each cloud loops on its own clip, at its own speed
            ASSERT_TRUE(drift && drift->layers.size() == 1 && drift->layers[0].spans.size() == 1);
            const Placement& p = drift->layers[0].spans[0];
            ASSERT_NE(p.graphic, nullptr);
            ++clouds;
            const Rect& box = p.graphic->bounds;
            auto outOfSight = [&](int f) {
                const float x = placed.keys.front().transform.x + p.transformAt(f).x;
                return x + box.x1 < 0 || x + box.x0 > 1280;
            };
            for (int f = 1; f <= drift->frameCount; ++f) {
                const int next = f % drift->frameCount + 1, later = (f + kOver - 1) % drift->frameCount + 1;
                if (change(p, f, next) > kMaxStep || change(p, f, later) > kOver * kMaxDrift) {
                    EXPECT_TRUE(outOfSight(f) && outOfSight(later)) << f;
                }
            }
        }
    EXPECT_GE(clouds, 3);
}

// The start screen's idle pieces, each placed as the screen is entered: every loop lasts a whole
// number of 8 s beats, so they stay in step, and folded onto one beat their motion leaves the
// screen still for at least 3.5 s of it (the figures blink within the flourish too).
TEST_F(IdleArt, TheStartScreensIdlePiecesMoveTogetherAndThenAllRest) {
    ASSERT_TRUE(library);
    constexpr int kBeat = 8 * kFps;
    const struct {
        const char* clip;
        float repeat;
    } pieces[] = {{"shell_TitleWave", 0},
                  {"shell_CornerSun", 30},
                  {"shell_PlayPulse", 0},
                  {"shell_Butterflies", 0},
                  {"shell_ButterflyFlap0", 0},
                  {"shell_ButterflyFlap1", 0},
                  {"shell_Cloud0", 0},
                  {"shell_Cloud1", 0},
                  {"shell_Cloud2", 0},
                  {"shell_Cloud3", 0},
                  {"shell_FigureStartGirl_idle", 0},
                  {"shell_FigureStartBoy_idle", 0}};
    std::vector<bool> beat(kBeat, false);
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.clip);
        const ClipDef& c = clip(piece.clip);
        EXPECT_EQ(c.frameCount % kBeat, 0) << "a loop of " << c.frameCount << " frames drifts out of step";
        const std::vector<bool> moving = movingSteps(c, piece.repeat);
        for (size_t f = 0; f < moving.size(); ++f)
            if (moving[f]) beat[f % kBeat] = true;
        // A blink shows a graphic for a few frames: it changes the picture without moving.
        for (const Layer& layer : c.layers)
            for (const Placement& p : layer.spans)
                if (p.to - p.from + 1 < c.frameCount) {
                    beat[size_t(p.from - 1) % kBeat] = true;
                    beat[size_t(p.to) % kBeat] = true;
                }
    }
    EXPECT_GE(longestRest(beat), 3.5 * kFps);
    EXPECT_GT(std::count(beat.begin(), beat.end(), true), 0);
}

}  // namespace
}  // namespace ll
