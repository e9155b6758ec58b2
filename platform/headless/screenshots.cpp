// screenshots.cpp - one PNG per screen entered.
#include "platform/headless/screenshots.h"

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/render/software_compositor.h"
#include "engine/stage/stage.h"
#include "platform/shared/stand_in_adverts.h"

#include <cstdio>
#include <filesystem>

namespace ll {

namespace {
// Counted in stage time from the frame() call that first sees the new label: a screen noticed at
// 4000 is shot by the first call at 5500 or later.
constexpr double kSettleMs = 1500;
}

ScreenShots::ScreenShots(std::string dir, const FontSet* fonts, const StandInAdverts* adverts)
    : m_dir(std::move(dir)), m_fonts(fonts), m_adverts(adverts) {
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
    if (ec) logLine("shots: cannot make " + m_dir + ": " + ec.message());
}

void ScreenShots::frame(Stage& stage) {
    const std::string& label = stage.screenLabel();
    // m_started makes the first call count as an entry even when its label is empty, as m_label is
    // at the start.
    if (!m_started || label != m_label) {
        // Must run before m_label changes, because shoot() names the file from it; m_last still
        // holds the old screen.
        if (m_pending) shoot(m_last);  // left before it settled: its last frame
        m_started = true;
        m_label = label;
        m_enteredAt = stage.now();
        m_pending = true;
    }
    if (!m_pending) return;
    // Collected on each call while pending, since a departure is noticed only once the stage shows
    // the next screen.
    stage.collectDrawList(m_last);
    if (m_adverts) m_adverts->addBanner(m_last);
    if (stage.now() - m_enteredAt >= kSettleMs) shoot(m_last);
}

void ScreenShots::finish(Stage& stage) {
    if (!m_pending) return;
    stage.collectDrawList(m_last);
    if (m_adverts) m_adverts->addBanner(m_last);
    shoot(m_last);
}

void ScreenShots::shoot(const DrawList& list) {
    // Cleared whatever the outcome, so a failed write is logged once and not retried; its number
    // stays used.
    m_pending = false;
    Image image = Image::blank(int(Stage::kWidth), int(Stage::kHeight));
    composite(list, image, 1, {0, 0}, m_sprites, m_fonts);
    char name[32];
    std::snprintf(name, sizeof name, "%02d-", ++m_count);
    std::string path = m_dir + "/" + name + (m_label.empty() ? std::string("logo") : m_label) + ".png";
    if (!writePng(image, path)) logLine("shots: cannot write " + path);
}

}  // namespace ll
