// game_fixture.h - the whole game on the headless target, with the art of the repository (and,
// where the test program is given LL_VOICE_DIR, the voice pack of the build).
//
//   GameFixture g;            // the logo is showing
//   g.toStartScreen();        // the logo has run and the title sequence has settled
//   g.s.tap("playbut");
#pragma once

#include "engine/core/log.h"
#include "engine/services/game.h"
#include "engine/stage/stage.h"
#include "platform/headless/scenario.h"
#include "shell/game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace ll::test {

using namespace std::chrono_literals;

class GameFixture {
public:
    // `player` may be handed in to keep its record store across "runs" of the app; `args` are
    // the game's command-line arguments; `loadBehind` runs the slow part of the game's loading
    // as a backend would (GameSetup::loadBehind).
    explicit GameFixture(std::shared_ptr<HeadlessPlayer> player = std::make_shared<HeadlessPlayer>(),
                         std::vector<std::string> args = {},
                         std::function<void(const std::function<void()>&)> loadBehind = nullptr)
        : m_player(std::move(player)), s(*m_player, [](const std::string& m) { ADD_FAILURE() << m; }) {
        Services services = m_player->services();
        GameSetup setup{services, LL_SOURCE_DIR, nullptr, std::move(args), std::move(loadBehind)};
#ifdef LL_VOICE_DIR
        // The voice pack the build made: the game speaks as it does for a child.
        setup.voiceDir = LL_VOICE_DIR;
#endif
        m_game = createGame(setup);
        if (!m_game) {
            ADD_FAILURE() << "the game did not load";
            return;
        }
        m_player->attach(m_game->stage());
    }

    Stage& stage() { return m_game->stage(); }
    MainClass& main() { return *mainClassOf(*m_game); }
    HeadlessPlayer& player() { return *m_player; }
    std::shared_ptr<HeadlessPlayer> sharedPlayer() { return m_player; }
    bool loaded() const { return m_game != nullptr; }

    // From the logo to the moment the start screen is entered.
    void toStartEntry() { s.waitForLabel("startpage", 5000ms); }
    // ... and on until its title sequence has finished.
    void toStartScreen() {
        toStartEntry();
        s.wait(1500ms);
    }
    // To the menu, with the sounds heard so far forgotten.
    void toMenu() {
        toStartScreen();
        s.tap("playbut");
        s.wait(1200ms);
        s.expectLabel("menupage");
        s.forgetSounds();
    }
    // Opens lesson icon `icon` from the menu and waits for the page's intro to end.
    void openLesson(const char* icon) {
        s.tap(icon);
        s.wait(1500ms);
    }
    // Makes the drag cursor carry its frame `frame`, as a lesson does when it hands something over
    // (the system pointer hidden).
    void carry(int frame) {
        Clip* drag = s.piece("dragMc");
        ASSERT_NE(drag, nullptr);
        stage().follow(*drag);
        drag->goToAndStop(frame);
        stage().hidePointer();
    }
    // Plays both activities of the page through and presses the final badge's next button (none:
    // stops when the badge has come).
    void finishPage(const char* things1, const char* next1, const char* things2, const char* next2, const char* nextButt) {
        s.tap(things1);
        s.wait(1200ms);
        s.tap(next1);
        s.wait(1300ms);
        s.tap(things2);
        s.wait(1200ms);
        s.tap(next2);
        s.wait(1500ms);
        if (!nextButt) return;
        s.tap(nextButt);
        s.wait(1200ms);
    }

private:
    std::shared_ptr<HeadlessPlayer> m_player;
    std::unique_ptr<Game> m_game;

public:
    Scenario s;
};

}  // namespace ll::test
