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
// Input goes through the stage's real routing, exactly as a backend hands it in: a tap on a
// piece presses and releases at a point where the piece is drawn (its middle when that is its
// own, else the first point of a grid over it). A piece is named by instance name (the first
// shown one found, top of the drawing first) or by a dotted path from the root.
// Expectations report a failure (through the sink given, by default a list) and return whether
// they held. Sounds are checked by asset name, among the playbacks of that asset started since
// the previous expectation about the same asset (or since the scenario began, or since
// forgetSounds()).
// Scripts: runScript() takes the same steps as text, one per line (see scenario.cpp).
// Depends on: headless_player.h.
#pragma once

#include "platform/headless/headless_player.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

class Scenario {
public:
    using FailureSink = std::function<void(const std::string& message)>;
    using Millis = std::chrono::duration<double, std::milli>;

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
    void background();
    void foreground();
    // An event of the advert service, delivered in the next frame step as the service would.
    void advert(AdvertEvent event);
    void wait(Millis duration);

    // -- expectations ---------------------------------------------------------------------------
    bool expectLabel(std::string_view label);
    bool expectFrame(std::string_view piece, int frame);
    bool expectVisible(std::string_view piece, bool visible = true);
    bool expectSound(std::string_view asset);
    bool expectNoSound(std::string_view asset);
    // From here on, sound expectations look only at playbacks started after this call.
    void forgetSounds();
    // Runs frame by frame until the screen is `label` (at most `limit`); false if it never is.
    bool waitForLabel(std::string_view label, Millis limit);

    // -- look-up --------------------------------------------------------------------------------
    // The piece by instance name or dotted path, or null.
    Clip* piece(std::string_view name) const;
    // Where a tap on the piece lands, in stage units; nullopt when it has no size at all.
    std::optional<Point> pointOn(const Clip& piece) const;

    // Runs a script; returns the number of failed lines (each failure names its line).
    int runScript(std::string_view text, std::string_view scriptName = "script");
    const std::vector<std::string>& failures() const { return m_failures; }
    bool ok() const { return m_failures.empty(); }

private:
    bool fail(const std::string& message);
    std::optional<Point> locate(std::string_view piece);
    bool runLine(std::string_view line);

    HeadlessPlayer& m_player;
    FailureSink m_sink;
    std::vector<std::string> m_failures;
    size_t soundMark(std::string_view asset);
    std::map<std::string, size_t> m_soundMarks;  // per asset: the sound log entry its last expectation reached
    size_t m_soundFloor = 0;                     // forgetSounds(): nothing before this entry counts
    std::string m_where;  // "script:12: " while a script runs
};

}  // namespace ll
