// autoplay.cpp - the built-in player.
#include "tools/autoplay/autoplay.h"

#include "engine/render/image.h"
#include "engine/render/software_compositor.h"
#include "engine/services/log.h"
#include "platform/headless/scenario.h"
#include "tools/autoplay/letter_lesson_player.h"

#include <chrono>
#include <filesystem>

namespace ll {

using namespace std::chrono_literals;

Autoplay::Autoplay(HeadlessPlayer& player, AutoplayOptions options) : m_player(player), m_options(std::move(options)) {
    if (m_options.pictureDir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(m_options.pictureDir, ec);
    if (ec) logLine("autoplay: cannot make " + m_options.pictureDir + ": " + ec.message());
}

void Autoplay::watch() {
    const std::string& label = m_player.stage().screenLabel();
    if (!m_screens.empty() && m_screens.back() == label) return;
    m_screens.push_back(label);
    if (m_options.out) std::fprintf(m_options.out, "screen: %s\n", label.empty() ? "logo" : label.c_str());
}

void Autoplay::picture(const std::string& name) {
    if (m_options.pictureDir.empty()) return;
    DrawList list;
    m_player.stage().collectDrawList(list);
    Image image = Image::blank(int(kDesignWidth), int(kDesignHeight));
    composite(list, image, 1, {0, 0}, m_sprites, m_options.fonts);
    std::string path = m_options.pictureDir + "/" + name + ".png";
    if (!writePng(image, path)) logLine("autoplay: cannot write " + path);
}

std::vector<std::string> Autoplay::run() {
    std::vector<std::string> failures;
    Scenario s(m_player, [&](const std::string& m) { failures.push_back(m); });
    LetterLessonPlayer letters(s, m_player.stage());
    letters.onLetterDone = [this](int n) { picture(std::string("letter-") + char('A' + n - 1)); };
    letters.onSheetDone = [this](int k) { picture("sheet-" + std::to_string(k)); };

    if (!s.waitForLabel("startpage", 8000ms)) return failures;
    if (!letters.press("playbut")) failures.push_back(letters.failure());
    for (auto order : {LetterLessonPlayer::Order::SnakeFirst, LetterLessonPlayer::Order::LettersFirst}) {
        if (!failures.empty() || !s.waitForLabel("menupage", 3000ms)) break;
        if (!letters.press("Mc1") || !letters.playPage(order)) {
            failures.push_back(letters.failure());
            break;
        }
        s.wait(300ms);
        s.expectLabel("menupage");
        s.expectFrame("Mc2", 1);  // the second lesson is open
    }
    m_strokes = letters.strokesTraced();
    return failures;
}

}  // namespace ll
