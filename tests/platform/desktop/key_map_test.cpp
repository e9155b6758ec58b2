// Tests of the key table: the device keys, letters and digits, and the keys the game never sees.
#include "platform/desktop/key_map.h"

#include "engine/stage/event.h"

#include <gtest/gtest.h>

namespace ll {
namespace {

TEST(KeyMap, SdlKeysToGameKeys) {
    struct Case {
        SDL_Keycode key;
        int game;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, Key::Back}, {SDLK_AC_BACK, Key::Back},  {SDLK_MENU, Key::Menu}, {SDLK_APPLICATION, Key::Menu},
        {SDLK_HOME, Key::Home},   {SDLK_AC_HOME, Key::Home},  {SDLK_a, 'A'},          {SDLK_m, 'M'},
        {SDLK_z, 'Z'},            {SDLK_0, '0'},              {SDLK_9, '9'},          {SDLK_KP_0, '0'},
        {SDLK_KP_1, '1'},         {SDLK_KP_9, '9'},           {SDLK_F9, 0},           {SDLK_SPACE, 0},
        {SDLK_RETURN, 0},         {SDLK_LSHIFT, 0},           {SDLK_KP_PERIOD, 0},    {SDLK_UNKNOWN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        EXPECT_EQ(gameKeyCode(c.key), c.game);
    }
}

TEST(KeyMap, OnlyBackClosesTheAppByItself) {
    EXPECT_TRUE(keyClosesApp(Key::Back));
    for (int key : {Key::Menu, Key::Home, int('A'), int('0'), 0}) EXPECT_FALSE(keyClosesApp(key)) << key;
}

}  // namespace
}  // namespace ll
