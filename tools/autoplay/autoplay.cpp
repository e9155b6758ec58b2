// autoplay.cpp - the built-in player.
#include "tools/autoplay/autoplay.h"

#include "engine/render/image.h"
#include "engine/render/software_compositor.h"
#include "engine/services/log.h"
#include "platform/headless/scenario.h"
#include "tools/autoplay/animal_lesson_player.h"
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

namespace {
// Plays a lesson from the menu once in each of its orders of activities (`icon` opens it), each
// time back to the menu, where `unlocked` must then be open.
template <class Player, class Order>
void playBothOrders(Scenario& s, Player& player, const char* icon, std::initializer_list<Order> orders,
                    const char* unlocked, std::vector<std::string>& failures) {
    for (Order order : orders) {
        if (!failures.empty() || !s.waitForLabel("menupage", 3000ms)) return;
        if (!player.press(icon) || !player.playPage(order)) {
            failures.push_back(player.failure());
            return;
        }
        s.wait(300ms);
        s.expectLabel("menupage");
        s.expectFrame(unlocked, 1);
    }
}
}  // namespace

std::vector<std::string> Autoplay::run() {
    std::vector<std::string> failures;
    Scenario s(m_player, [&](const std::string& m) { failures.push_back(m); });
    LetterLessonPlayer letters(s, m_player.stage());
    letters.onLetterDone = [this](int n) { picture(std::string("letter-") + char('A' + n - 1)); };
    letters.onSheetDone = [this](int k) { picture("sheet-" + std::to_string(k)); };

    if (!s.waitForLabel("startpage", 8000ms)) return failures;
    if (!letters.press("playbut")) failures.push_back(letters.failure());
    using LetterOrder = LetterLessonPlayer::Order;
    playBothOrders(s, letters, "Mc1", {LetterOrder::SnakeFirst, LetterOrder::LettersFirst}, "Mc2", failures);
    m_strokes = letters.strokesTraced();
    // The second lesson, as its page plays it: each activity shows its end badge.
    if (failures.empty() && s.waitForLabel("menupage", 3000ms)) {
        for (const char* name : {"Mc2", "things3", "nextBut3", "things4", "nextBut4", "nextButt2"})
            if (!letters.press(name)) {
                failures.push_back(letters.failure());
                break;
            }
    }
    // The third lesson, in both orders of its games.
    AnimalLessonPlayer animals(s, m_player.stage());
    static const char* const kAnimals[] = {"puppy", "kitten", "bunny", "piglet"};
    animals.onPageFull = [this](int p) { picture("find-page-" + std::to_string(p)); };
    animals.onTurnDone = [this](int n) { picture("animal-" + std::to_string(n) + "-" + kAnimals[n - 1]); };
    using AnimalOrder = AnimalLessonPlayer::Order;
    playBothOrders(s, animals, "Mc3", {AnimalOrder::FindFirst, AnimalOrder::AnimalsFirst}, "Mc4", failures);
    m_arrows = animals.arrowsTraced();
    m_pieces = animals.piecesPlaced();
    return failures;
}

}  // namespace ll
