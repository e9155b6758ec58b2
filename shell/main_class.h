// main_class.h - the document class of the app: it owns every screen, the sounds and the state
// shared between screens, and registers the operations the art calls by name.
//
// Start-up: make the MainClass with the services, install the lessons (the game's composition
// root, installLessons in shell/game.h), register its operations, load the art (whose `call`
// actions resolve against them), make the stage from the root clip `Main`, attach the
// MainClass (it binds the entry steps of the root's eight frames and runs initGame), then
// start the stage: the root shows frame 1, the logo, whose last frame calls `logoDone`.
//
// Every timed step is scheduled through after(), which carries the label guard: "after n ms,
// if the screen is still L, run S"; and the visit guard: only in the visit of L it was made in,
// so that leaving a screen and coming straight back does not wake the old visit's steps.
// Depends on: engine, sound/sound_catalogue.h, the screens of shell/.
#pragma once

#include "engine/art/library.h"
#include "engine/services/platform_services.h"
#include "engine/stage/stage.h"
#include "parents/parent_record.h"
#include "parents/parents_corner.h"
#include "parents/play_log.h"
#include "promotion/promotion.h"
#include "shell/closing_screen.h"
#include "shell/drag_cursor.h"
#include "shell/exit_panel.h"
#include "shell/lesson_frame.h"
#include "shell/lesson_menu.h"
#include "shell/start_screen.h"
#include "sound/sound_catalogue.h"
#include "sound/voice.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ll {

class MainClass {
public:
    explicit MainClass(const Services& services);
    MainClass(const MainClass&) = delete;
    MainClass& operator=(const MainClass&) = delete;

    void registerOperations(OperationRegistry& ops);
    // What the game needs of the art and `library` lacks (the root clip `Main`, its eight
    // frames and the screen labels on them), as one line for the log; empty when nothing is
    // missing. The game refuses to start without them: a go-to to a missing label goes nowhere.
    static std::string missingArt(const Library& library);
    // Binds the root frames' entry steps and the art's button enablers, then runs initGame.
    void attach(Stage& stage, const Library& library);

    // -- state kept across screens --------------------------------------------------------------
    int selectNo1 = 0, selectNo2 = 0, selectNo3 = 0, selectNo4 = 0;  // lessons finished, in play order
    int level1Played = 0;  // where an interruption returns to: 0 the menu, 1 the closing screen
    ClipId overMc = ClipId::None;  // the control the hover feedback has grown

    // -- what the screens share -----------------------------------------------------------------
    Stage& stage() const { return *m_stage; }
    Clip& root() const { return m_stage->root(); }
    Services& services() { return m_services; }
    SoundCatalogue& sound() { return m_sound; }
    // A piece by instance name or dotted path from the root; null when the screen has none.
    Clip* piece(std::string_view path) const { return root().find(path); }
    // After `ms`, runs `step` if the screen is still `screen`, in the visit it was made in.
    void after(const char* screen, double ms, std::function<void()> step);
    // The same for a poll (Stage::poll): `restsUntil` is asked only while the guard would let
    // `step` run; otherwise the step is due to run (and end the poll).
    void poll(const char* screen, double everyMs, std::function<void()> step, std::function<double()> restsUntil);
    // Moves the root to the screen labelled `label`. Leaving a lesson page this way, whatever
    // the cause (its menu button, its next button, an advert event), runs the page's one way
    // off first (LessonFrame::leave).
    void goToScreen(const char* label);
    // Registers the operation `name`, which runs `step` only while the screen is `screen`.
    void addScreenStep(OperationRegistry& ops, const char* screen, const std::string& name, std::function<void()> step);
    // The label guard, the one place it is written: `step` wrapped so that it runs only while
    // the screen is `screen` and, given a `visit`, only in that visit of it. Named steps
    // (addScreenStep) and timed ones (after) are made with it; so are the lessons' and the
    // activities', which forward to those two.
    std::function<void()> guarded(const char* screen, std::function<void()> step,
                                  std::optional<uint64_t> visit = std::nullopt);
    void cue(std::string_view name) { m_sound.cue(name); }
    // The spoken lines: voice().prompt(voiceId(...)) and voice().say(...).
    Voice& voice() { return m_voice; }
    // Says the prompt of the current screen again (what the "show me" help starts with); false
    // when the screen has asked for nothing yet.
    bool sayPromptAgain() { return m_voice.sayPromptAgain(); }
    int& selectNo(int lesson);  // 1..4

    // Makes `clip` a button: children take no input, button mode, hover feedback.
    void makeButton(Clip* clip);
    // Gives `clip` the hover feedback and button mode only (its children keep their input).
    void hoverAndButtonMode(Clip* clip);
    void addClick(Clip* clip, const char* name, std::function<void()> fn);
    // The hover feedback: `itemOverFun` on roll-over, `outFun` on the next pointer-out.
    void itemOverFun(Event& e);
    void outFun(Event& e);
    // Hides the drag cursor over a lesson page's controls (registered by the start screen).
    void mmove_Fun(Event& e);
    // Opens the more-games panel.
    void gamesUrl();
    // The drag cursor every lesson carries things with.
    DragCursor& cursor() { return m_cursor; }

    // -- the app ----------------------------------------------------------------------------------
    void handleClose();
    void keyHandler(Event& e);
    void activateListener();
    void deactivateListener();
    // An advert opened or left the app: off this screen, to `label`.
    void leaveForAdvert(const std::string& label);

    // -- the parents' corner ------------------------------------------------------------------
    // The settings and what was played, kept on the device (read once, by attach).
    ParentRecord& parentRecord() { return m_parentRecord; }
    PlayLog& playLog() { return m_playLog; }
    ParentsCorner& parents() { return *m_corner; }
    // A lesson reports one more thing done (a letter traced, a picture matched, ...).
    void counted(Measure measure) { m_playLog.counted(measure); }
    // Every lesson's icon is open on the menu, whatever has been finished: the parents' corner's
    // "all open", or a run that must reach every lesson (set here, for this run only).
    void setAllLessonsOpen(bool open) { m_allOpenThisRun = open; }
    bool allLessonsOpen() const { return m_allOpenThisRun || m_parentRecord.settings.allOpen; }
    // The two toggles show the kept settings (the start screen's entry).
    void showKeptSoundSettings();

    LessonFrame& lessons() { return m_lessons; }
    Promotion& promotion() { return m_promotion; }
    // Reads the games feed from `url` in this run instead of the setting (before attach).
    void setGamesFeed(std::string url) { m_gamesFeed = std::move(url); }

private:
    void initGame();
    void logoDone();
    void enterLogo();

    Services m_services;  // the references it holds outlive the game
    Stage* m_stage = nullptr;
    uint64_t m_visit = 0;  // grows on every entry of a root frame
    SoundCatalogue m_sound;
    Voice m_voice;
    DragCursor m_cursor;
    StartScreen m_start;
    LessonMenu m_menu;
    ClosingScreen m_closing;
    ExitSubPanel m_exit;
    LessonFrame m_lessons;
    Promotion m_promotion;
    std::string m_gamesFeed;
    ParentRecord m_parentRecord;
    PlayLog m_playLog;
    std::optional<ParentsCorner> m_corner;
    bool m_allOpenThisRun = false;
};

}  // namespace ll
