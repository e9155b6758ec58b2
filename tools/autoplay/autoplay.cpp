// autoplay.cpp - the built-in player.
#include "tools/autoplay/autoplay.h"

#include "engine/render/image.h"
#include "engine/render/software_compositor.h"
#include "engine/services/log.h"
#include "platform/headless/scenario.h"
#include "tools/autoplay/colour_lesson_player.h"
#include "tools/autoplay/letter_lesson_player.h"

#include <chrono>
#include <filesystem>

namespace ll {

using namespace std::chrono_literals;

// Drives the whole headless run: a Scenario presses Play, then a table of four lesson visits is
// worked through until one fails. Failures from the scenario's checks and from the lesson players
// gather in one list, which run() returns. The lesson players' hooks save pictures of the stage as
// they go, while watch(), called from the frame callback, records the screens. A picture folder
// that cannot be made is only logged, and the run goes on.
Autoplay::Autoplay(HeadlessPlayer& player, AutoplayOptions options) : m_player(player), m_options(std::move(options)) {
    if (m_options.pictureDir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(m_options.pictureDir, ec);
    if (ec) logLine("autoplay: cannot make " + m_options.pictureDir + ": " + ec.message());
}

// Only a label equal to the last one is dropped, so a screen entered again is listed again. The
// empty check comes first because back() needs an entry; it also lets the logo's empty label in.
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
    // The letter number counts from 1: 1 gives letter-A, 26 gives letter-Z.
    letters.onLetterDone = [this](int n) { picture(std::string("letter-") + char('A' + n - 1)); };
    letters.onSheetDone = [this](int k) { picture("sheet-" + std::to_string(k)); };
    ColourLessonPlayer colours(s, m_player.stage());
    colours.onPicturePainted = [this](int k) { picture("colour-" + std::to_string(k) + "-painted"); };
    colours.onPictureDone = [this](int k) { picture("colour-" + std::to_string(k)); };
    colours.onFamilyDone = [this](int k) { picture("family-" + std::to_string(k)); };

    if (!s.waitForLabel("startpage", 8000ms)) return failures;
    // A failed press does not return here; the loop below sees the recorded failure and stops
    // before its first visit.
    if (!letters.press("playbut")) failures.push_back(letters.failure());
    // Each lesson twice, once in each activity order, back to the menu each time, where the
    // next lesson must then be open.
    struct Visit {
        const char* icon;
        LessonPlayer& player;
        std::function<bool()> play;
        const char* next;
    };
    const Visit visits[] = {
        {"Mc1", letters, [&] { return letters.playPage(LetterLessonPlayer::Order::SnakeFirst); }, "Mc2"},
        {"Mc1", letters, [&] { return letters.playPage(LetterLessonPlayer::Order::LettersFirst); }, "Mc2"},
        {"Mc2", colours, [&] { return colours.playPage(ColourLessonPlayer::Order::TracingFirst); }, "Mc3"},
        {"Mc2", colours, [&] { return colours.playPage(ColourLessonPlayer::Order::FindingFirst); }, "Mc3"},
    };
    for (const Visit& v : visits) {
        // Failures recorded by the previous visit's closing checks also end the run here.
        if (!failures.empty() || !s.waitForLabel("menupage", 3000ms)) break;
        if (!v.player.press(v.icon) || !v.play()) {
            failures.push_back(v.player.failure());
            break;
        }
        s.wait(300ms);
        s.expectLabel("menupage");
        s.expectFrame(v.next, 1);  // the next lesson is open
    }
    // Also reached after a break, so a run cut short still counts what was traced.
    m_strokes = letters.strokesTraced() + colours.strokesTraced();
    return failures;
}

}  // namespace ll
