// screenshots.h - a PNG of every screen the headless run enters.
//
// A screen is shot 1.5 s after its entry, when its opening animations have settled, or as its
// last frame showed it if it is left sooner; DIR/01-startpage.png, DIR/02-menupage.png, ...
// (the unlabelled first screen is "logo"). Drawn by the software compositor at the design size.
// Depends on: engine/render (software compositor, sprite cache), engine/stage.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/sprite_cache.h"

#include <string>

namespace ll {

class FontSet;
class Stage;
class StandInAdverts;

class ScreenShots {
public:
    // `adverts` (may be null): its banner is in the pictures while shown, as a window shows it.
    ScreenShots(std::string dir, const FontSet* fonts, const StandInAdverts* adverts = nullptr);
    // Call after every frame step.
    void frame(Stage& stage);
    // Shoots the screen still waiting for its picture.
    void finish(Stage& stage);
    int written() const { return m_count; }

private:
    void shoot(const DrawList& list);

    std::string m_dir;
    const FontSet* m_fonts;
    const StandInAdverts* m_adverts;
    SpriteCache m_sprites;
    std::string m_label;     // the screen being watched
    double m_enteredAt = 0;
    bool m_pending = false;  // entered and not shot yet
    bool m_started = false;
    DrawList m_last;         // what the previous frame showed
    int m_count = 0;
};

}  // namespace ll
