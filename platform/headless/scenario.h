// scenario.h - headless play written like a child playing: press a named piece, wait, and
// check what the screen, a clip or the speakers show.
//
//   Scenario s(player);
//   s.tap("Mc1");
//   s.wait(1300ms);
//   s.expectLabel("page4");
//   s.expectFrame("things7", 3);
//   s.expectSound("introsud");
//
// Input goes through the frame loop every host hands its input to (platform/shared/frame_loop.h)
// and the stage's real routing, exactly as a backend hands it in: a tap on a
// piece presses and releases at a point where the piece is drawn and takes the press (its
// middle when that is its own, else the first point of a grid over it). Tapping or pressing a
// piece that is missing, hidden, or covered everywhere by other pieces is a failure, not a tap
// at a guessed place; moving to or releasing on a hidden piece goes to the middle of its bounds
// (a finger may pass over where a hidden checkpoint lies). A piece is named by instance name
// (the first shown one found, top of the drawing first) or by a dotted path from the root.
// Screens are named by their labels; the logo (the root's unlabelled frame 1) is "logo".
// Expectations report a failure (through the sink given, by default a list) and return whether
// they held. Sounds are checked by asset name: expectSound(asset) looks at the playbacks of
// that asset started since the previous expectation about it (or since the scenario began, or
// since markSounds()); expectSoundCount(asset, n) counts those started since markSounds().
// Scripts: runScript() takes the same steps as text, one per line (the language: language(),
// from the table of steps in scenario.cpp); it stops at the first failing line and when the
// game has ended.
// Depends on: headless_player.h, engine/stage/piece_lookup.h (finding pieces, where a press lands).
#pragma once

#include "platform/headless/headless_player.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

class Scenario {
public:
    using FailureSink = std::function<void(const std::string& message)>;
    using Millis = std::chrono::duration<double, std::milli>;
    using Output = std::function<void(const std::string&)>;

    explicit Scenario(HeadlessPlayer& player, FailureSink onFailure = {});

    // -- input ----------------------------------------------------------------------------------
    void tap(std::string_view piece);
    void press(std::string_view piece);
    void moveTo(std::string_view piece);
    void release(std::string_view piece);
    void tapAt(Point p);
    void pressAt(Point p);
    void moveTo(Point p);
    void releaseAt(Point p);
    // A key press; returns whether the game cancelled the key's default action.
    bool key(int keyCode);
    // The app goes to the background and comes back, as every host tells it: a press still held
    // is released where the pointer is before the game is deactivated; a second background (or
    // a foreground while shown) changes nothing.
    void background();
    void foreground();
    // An event of the advert service, delivered in the next frame step as the service would.
    void advert(AdvertEvent event);
    void wait(Millis duration);

    // -- expectations ---------------------------------------------------------------------------
    bool expectLabel(std::string_view label);
    bool expectFrame(std::string_view piece, int frame);
    // A piece that is not on the screen at all counts as hidden.
    bool expectVisible(std::string_view piece, bool visible = true);
    // A piece's own values: x, y (in its parent's units), scaleX, scaleY, alpha.
    enum class Value { X, Y, ScaleX, ScaleY, Alpha };
    bool expectValue(std::string_view piece, Value what, double expected, double tolerance);
    bool expectSound(std::string_view asset);
    bool expectNoSound(std::string_view asset);
    // Exactly `count` playbacks of `asset` started since markSounds() (or the scenario's start).
    bool expectSoundCount(std::string_view asset, int count);
    // The latest playback of `asset`: its repeat count, its volume now.
    bool expectRepeats(std::string_view asset, int repeats);
    bool expectPlaybackVolume(std::string_view asset, double volume, double tolerance);
    bool expectGlobalVolume(double volume, double tolerance);
    bool expectPointerShown(bool shown);
    // The piece that follows the pointer ("" for none).
    bool expectFollowing(std::string_view piece);
    // From here on, sound expectations look only at playbacks started after this call.
    void markSounds();
    void forgetSounds() { markSounds(); }
    // Runs frame by frame until the screen is `label` (at most `limit`); false if it never is.
    bool waitForLabel(std::string_view label, Millis limit);

    // -- look-up --------------------------------------------------------------------------------
    // The piece by instance name or dotted path, or null.
    Clip* piece(std::string_view name) const;
    // Where a tap on the piece lands, in stage units; nullopt when it has no size at all, is
    // hidden, or no point of it takes a press.
    std::optional<Point> pointOn(const Clip& piece) const;
    // The screen's name: its label, or "logo".
    std::string screen() const;
    // One line about a piece: where it is, its scale, alpha, frame and whether it is shown.
    std::string describe(std::string_view piece) const;

    // Runs a script. It stops at the first failing line (its failure names the line) and after
    // the line on which the game asked to end. Returns the number of failed lines (0 or 1).
    // `show` lines and the end of the game are told to `output`, if given.
    int runScript(std::string_view text, std::string_view scriptName = "script", const Output& output = {});
    // The script language: every step with its usage and what it does, one to a line (some run
    // over several), in sections.
    static std::string language();
    // The line of the last script on which the game ended (0: it did not).
    int endedOnLine() const { return m_endedOnLine; }
    const std::vector<std::string>& failures() const { return m_failures; }
    bool ok() const { return m_failures.empty(); }

private:
    bool fail(const std::string& message);
    // Where an input step on a named piece goes; `mustTakePress` for taps and presses.
    std::optional<Point> locate(std::string_view piece, bool mustTakePress);
    struct Verb;
    // The steps a script line can be, in the order they are tried.
    static std::span<const Verb> verbs();
    bool runLine(std::string_view line, const Output& output);
    size_t soundMark(std::string_view asset);
    // The log entry of the latest start of `asset`, or null.
    const RecordingSound::Entry* latestStart(std::string_view asset) const;

    HeadlessPlayer& m_player;
    FailureSink m_sink;
    std::vector<std::string> m_failures;
    std::map<std::string, size_t> m_soundMarks;  // per asset: the sound log entry its last expectation reached
    size_t m_soundFloor = 0;                     // markSounds(): nothing before this entry counts
    std::string m_where;  // "script:12: " while a script runs
    int m_endedOnLine = 0;
};

}  // namespace ll
