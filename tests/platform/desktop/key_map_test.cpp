// Tests of the key table: the device keys, letters and digits, and every other key.
#include "platform/desktop/key_map.h"

#include "engine/stage/event.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ll {
namespace {

// Runs gameKeyCode() through a table of SDL keycodes with the game codes expected for them, then
// sweeps two key ranges for general rules: a key gives a code other than 0, and among keycodes 1
// to 127 only Escape gives one of the four exit codes. keyClosesApp() is checked apart, and must
// be false for those exit codes as well as for ordinary ones. The tests share no state and need no
// window.
TEST(KeyMap, SdlKeysToGameKeys) {
    struct Case {
        SDL_Keycode key;
        int game;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, Key::Back}, {SDLK_AC_BACK, Key::Back},  {SDLK_MENU, Key::Menu}, {SDLK_APPLICATION, Key::Menu},
        {SDLK_HOME, Key::Home},   {SDLK_AC_HOME, Key::Home},  {SDLK_a, 'A'},          {SDLK_m, 'M'},
        {SDLK_z, 'Z'},            {SDLK_0, '0'},              {SDLK_9, '9'},          {SDLK_KP_0, '0'},
        {SDLK_KP_1, '1'},         {SDLK_KP_9, '9'},           {SDLK_F1, 112},         {SDLK_F9, 120},
        {SDLK_SPACE, Key::Space}, {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter}, {SDLK_TAB, Key::Tab},
        {SDLK_LEFT, Key::Left},   {SDLK_UP, Key::Up},         {SDLK_RIGHT, Key::Right}, {SDLK_DOWN, Key::Down},
        {SDLK_LSHIFT, 16},        {SDLK_COMMA, 188},          {SDLK_PERIOD, 190},     {SDLK_SLASH, 191},
        {SDLK_KP_PERIOD, 110},    {SDLK_SLEEP, Key::Code95},  {SDLK_MUTE, Key::Other}, {SDLK_UNKNOWN, Key::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        EXPECT_EQ(gameKeyCode(c.key), c.game);
    }
}

TEST(KeyMap, EveryKeyReachesTheGameAndOnlyItsOwnKeysAreExitKeys) {
    const int exitKeys[] = {Key::Back, Key::Menu, Key::Home, Key::Code95};
    auto isExitKey = [&](int code) { return std::find(std::begin(exitKeys), std::end(exitKeys), code) != std::end(exitKeys); };
    // Starts at 1 because 0 is SDLK_UNKNOWN, which the table above covers. Values that SDL names
    // no key for are swept too.
    for (int key = 1; key < 0x80; ++key) {
        int code = gameKeyCode(SDL_Keycode(key));
        EXPECT_NE(code, 0) << "key " << key;
        EXPECT_EQ(isExitKey(code), key == SDLK_ESCAPE) << "key " << key;
    }
    // SDL_SCANCODE_TO_KEYCODE sets bit 30, so these keycodes do not overlap the range above: F1,
    // scancode 58, becomes 0x4000003A. Exit codes are not checked here, since Home, Menu and Sleep
    // belong to this range.
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        SDL_Keycode key = SDL_SCANCODE_TO_KEYCODE(scancode);
        EXPECT_NE(gameKeyCode(key), 0) << SDL_GetScancodeName(SDL_Scancode(scancode));
    }
}

TEST(KeyMap, NoKeyClosesTheAppByItself) {
    // Not even back during the logo, when the game has no key handler yet to cancel it.
    for (int key : {Key::Back, Key::Menu, Key::Home, Key::Code95, Key::Other, int('A'), int('0')})
        EXPECT_FALSE(keyClosesApp(key)) << key;
}

}  // namespace
}  // namespace ll
