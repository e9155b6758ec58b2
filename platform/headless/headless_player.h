// headless_player.h - the headless target's host: a simulated clock, the recording services
// and the stage they serve. Runs a whole playthrough in a fraction of a second of CPU; nothing
// sleeps and nothing reads the real clock.
//
// Depends on: engine/stage, platform/headless/recording_services.h.
#pragma once

#include "engine/stage/stage.h"
#include "platform/headless/recording_services.h"

namespace ll {

class HeadlessPlayer {
public:
    HeadlessPlayer();
    HeadlessPlayer(const HeadlessPlayer&) = delete;
    HeadlessPlayer& operator=(const HeadlessPlayer&) = delete;

    // The stage to drive; the recorders stamp its time and adverts post to it.
    void attach(Stage& stage);
    Stage& stage() const;
    bool attached() const { return m_stage != nullptr; }

    // The simulated clock, in ms since the player was made.
    double clockMs() const { return m_clock; }
    // Moves the clock on by `ms`, handing it to the stage no more than a frame at a time, so
    // that every frame step runs.
    void run(double ms);
    // Called after every frame step that run() hands to the stage (screenshots, invariants).
    void onFrame(std::function<void()> fn) { m_onFrame = std::move(fn); }

    Services services();
    RecordingSound& sound() { return m_sound; }
    MemoryRecordStore& records() { return m_records; }
    RecordingWebView& webView() { return m_webView; }
    RecordingBrowser& browser() { return m_browser; }
    RecordingAdverts& adverts() { return m_adverts; }
    RecordingApp& app() { return m_app; }

private:
    Stage* m_stage = nullptr;
    std::function<void()> m_onFrame;
    double m_clock = 0;
    RecordingSound m_sound;
    MemoryRecordStore m_records;
    RecordingWebView m_webView;
    RecordingBrowser m_browser;
    RecordingAdverts m_adverts;
    RecordingApp m_app;
};

}  // namespace ll
