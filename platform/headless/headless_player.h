// headless_player.h - the headless target's host: a simulated clock, the recording services
// and the stage they serve. Runs a whole playthrough in a fraction of a second of CPU; nothing
// sleeps and nothing reads the real clock.
//
// Its loads are recorded and answered by the test (RecordingLoader), or handed on to a real
// loader: a run that does so hands the finished loads over in onBeforeStep. Its XML parser is
// pugixml's, or one it is given.
// Its frames run through the one frame function of every host (platform/shared/frame_loop.h),
// which draws nothing here; input handed to loop() follows the same rules as a window's.
// Depends on: engine/stage, platform/headless/recording_services.h, platform/shared/frame_loop.h,
// platform/shared/pugi_xml.h (headless_player_pugi.cpp, host builds only).
#pragma once

#include "engine/services/file_record_store.h"
#include "engine/services/xml.h"
#include "engine/stage/stage.h"
#include "platform/headless/recording_services.h"
#include "platform/shared/frame_loop.h"
#include "platform/shared/stand_in_adverts.h"

#include <memory>
#include <string>

namespace ll {

class HeadlessPlayer {
public:
    // Parses XML with pugixml. Host builds only (the web build has no pugixml; its probe hands
    // the browser's parser to the constructor below).
    HeadlessPlayer();
    explicit HeadlessPlayer(XmlParser& xml);
    HeadlessPlayer(const HeadlessPlayer&) = delete;
    HeadlessPlayer& operator=(const HeadlessPlayer&) = delete;

    // The stage to drive; the recorders stamp its time and adverts post to it.
    void attach(Stage& stage);
    // Ends the attached game, as a device does when the app is closed and opened again: runs
    // `end` (which destroys the game) with no stage attached, drops what the game posted
    // meanwhile, and forgets its request to end, ready for the next game's attach(). The
    // services and their records stay.
    void detach(const std::function<void()>& end);
    Stage& stage() const { return m_loop.stage(); }
    bool attached() const { return m_loop.attached(); }
    // The frame loop the stage runs in: input goes in here, as a host hands it in.
    FrameLoop& loop() { return m_loop; }

    // The simulated clock, in ms since the player was made.
    double clockMs() const { return m_clock; }
    // Moves the clock on by `ms`, handing it to the stage no more than a frame at a time, so
    // that every frame step runs. Once the game has asked to end (App::quit), the run is over:
    // the clock stands still and no more frame steps run.
    void run(double ms);
    // Called after every frame step that run() hands to the stage (screenshots, invariants).
    void onFrame(std::function<void()> fn) { m_onFrame = std::move(fn); }
    // Called before every frame step that run() hands to the stage: a real loader's finished
    // loads are handed over here, so that they arrive in that step.
    void onBeforeStep(std::function<void()> fn) { m_beforeStep = std::move(fn); }
    // Hands `fn` to the stage's frame loop (Stage::post); before attach() it waits for the stage.
    void post(std::function<void()> fn);

    // Keeps the records in files in `dir` (FileRecordStore), so that they outlive the run as on
    // a device; by default they are kept in memory (records()). Call before services().
    void storeRecordsIn(const std::string& dir);

    Services services();
    RecordingSound& sound() { return m_sound; }
    MemoryRecordStore& records() { return m_records; }
    RecordingWebView& webView() { return m_webView; }
    RecordingBrowser& browser() { return m_browser; }
    // The stand-in advert service of every backend here; tests inject its events.
    StandInAdverts& adverts() { return m_adverts; }
    QuitFlag& app() { return m_app; }
    RecordingLoader& loader() { return m_loader; }
    XmlParser& xml() { return *m_xml; }
    // The day it is in the run (a fixed day, 2027-01-04, unless a test sets another).
    FixedCalendar& calendar() { return m_calendar; }

private:
    HeadlessPlayer(XmlParser* xml, std::unique_ptr<XmlParser> ownXml);

    FrameLoop m_loop;
    std::function<void()> m_onFrame;
    std::function<void()> m_beforeStep;
    double m_clock = 0;
    RecordingSound m_sound;
    MemoryRecordStore m_records;
    std::unique_ptr<FileRecordStore> m_fileRecords;
    RecordingWebView m_webView;
    RecordingBrowser m_browser;
    StandInAdverts m_adverts;
    QuitFlag m_app;
    RecordingLoader m_loader;
    std::unique_ptr<XmlParser> m_ownXml;
    XmlParser* m_xml;
    FixedCalendar m_calendar;
};

}  // namespace ll
