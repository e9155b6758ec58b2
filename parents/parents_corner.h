// parents_corner.h - the parents' corner: a full-screen panel behind the grown-ups' gate, with
// the settings, what was played on this device, about the game and its privacy page.
//
// The start screen and the menu each have the small parents' button "parents_but"; a click asks
// the gate, and a grown-up's answer opens the corner "parents_mc" over the screen, which then
// takes no input (InputHold) until the corner's "close" is pressed. Pieces of "parents_mc":
// "close", the tabs "tab1" .. "tab4" (frame 2: the page shown) and the pages "page_mc" (frame n:
// page n of Page):
//  - Settings: "sw_music", "sw_effects", "sw_keep" (frame 1 on, 2 off), "sw_lessons" (frame 1
//    in order, 2 all open), and the voice's "sw_voice" with "voice_label", hidden while the game
//    has no voice to switch;
//  - Played: per lesson in play order "when1" .. "when4" (whenFrame) and "done1" .. "done4"
//    (frame 2: finished); the meters "meter1" .. "meter7" in the order of kMeasures (frame k + 1:
//    k reached); "forget", whose question "forget_ask" clears what was played by its "yes" only;
//  - About and Privacy: drawn by the art, nothing to press.
// Every switch changes its setting at once, saves the record and tells the game (Hooks).
// Depends on: engine/stage, promotion/parental_gate.h, promotion/input_hold.h, parents/.
#pragma once

#include "engine/services/calendar.h"
#include "engine/stage/stage.h"
#include "parents/parent_record.h"
#include "promotion/input_hold.h"
#include "promotion/parental_gate.h"

#include <functional>
#include <optional>

namespace ll {

class ParentsCorner {
public:
    enum class Page { Settings = 1, Played, About, Privacy };

    // What the corner asks of the game.
    struct Hooks {
        std::function<void(Clip*)> makeButton;  // the game's buttons: hover feedback and button mode
        std::function<void()> clickSound;        // a control was pressed
        std::function<void()> settingsChanged;   // a switch changed record.settings (already saved)
        std::function<void()> opened;            // the corner is about to show (what lies over the game closes)
        std::function<void()> closed;            // the corner has closed
    };

    ParentsCorner(Stage& stage, ParentRecord& record, ParentalGate& gate, InputHold& hold, const Calendar& calendar,
                  Hooks hooks)
        : m_stage(stage), m_record(record), m_gate(gate), m_hold(hold), m_calendar(calendar),
          m_hooks(std::move(hooks)) {}

    // The entry of a screen with the parents' button: the button asks the gate, which opens
    // the corner.
    void wireButton();
    void open();
    void close();
    bool isOpen() const { return m_open; }
    void showPage(Page page);

    // Whether the game has a voice the corner can switch (until then its row is hidden).
    void setVoiceSwitch(std::function<bool()> isOn, std::function<void(bool)> set) {
        m_voiceOn = std::move(isOn);
        m_setVoice = std::move(set);
    }

    // The frame of a "last played" badge: 1 never, 2 today, 3 yesterday, 4 .. 8 two to six
    // days ago, 9 seven to thirteen, 10 fourteen to fifty-nine, 11 longer. A day after today
    // (the device's clock was turned back) counts as today.
    static int whenFrame(std::optional<int> lastDay, int today);

private:
    Clip* corner() const { return m_stage.root().child("parents_mc"); }
    Clip* pagePiece(const char* name) const;
    void wirePage();
    void showSettings();
    void showPlayed();
    void onClick(Clip* c, const char* name, std::function<void()> fn);
    void flip(bool& setting);

    Stage& m_stage;
    ParentRecord& m_record;
    ParentalGate& m_gate;
    InputHold& m_hold;
    const Calendar& m_calendar;
    Hooks m_hooks;
    bool m_open = false;
    std::function<bool()> m_voiceOn;
    std::function<void(bool)> m_setVoice;
};

}  // namespace ll
