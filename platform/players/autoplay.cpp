// autoplay.cpp - the built-in player.
#include "platform/players/autoplay.h"

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/render/software_compositor.h"
#include "platform/headless/scenario.h"
#include "platform/players/animal_lesson_player.h"
#include "platform/players/colour_lesson_player.h"
#include "platform/players/counting_lesson_player.h"
#include "platform/players/letter_lesson_player.h"

#include <algorithm>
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
    m_framesHash.fold(m_player.stage());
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
    ColourLessonPlayer colours(s, m_player.stage());
    colours.onPicturePainted = [this](int k) { picture("colour-" + std::to_string(k) + "-painted"); };
    colours.onPictureDone = [this](int k) { picture("colour-" + std::to_string(k)); };
    colours.onFamilyDone = [this](int k) { picture("family-" + std::to_string(k)); };
    AnimalLessonPlayer animals(s, m_player.stage());
    static const char* const kAnimals[] = {"puppy", "kitten", "bunny", "piglet"};
    animals.onPageFull = [this](int p) { picture("find-page-" + std::to_string(p)); };
    animals.onTurnDone = [this](int n) { picture("animal-" + std::to_string(n) + "-" + kAnimals[n - 1]); };
    CountingLessonPlayer counting(s, m_player.stage());
    counting.onTargetFilled = [this](int n) { picture("count-" + std::to_string(n)); };
    // Each lesson's first activity waits once for the show-me hand, pictured as it presses.
    for (LessonPlayer* p : std::initializer_list<LessonPlayer*>{&letters, &colours, &animals, &counting})
        p->onHand = [this](const std::string& page) { picture("hand-" + page); };
    counting.onMatch = [this, &s](int m) {
        if (m_options.pictureDir.empty()) return;
        s.wait(1500ms);  // the place's elastic zoom
        picture("match-" + std::to_string(m));
    };

    if (!s.waitForLabel("startpage", 8000ms)) return failures;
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
        {"Mc3", animals, [&] { return animals.playPage(AnimalLessonPlayer::Order::FindFirst); }, "Mc4"},
        {"Mc3", animals, [&] { return animals.playPage(AnimalLessonPlayer::Order::AnimalsFirst); }, "Mc4"},
    };
    auto toMenu = [&] { return failures.empty() && s.waitForLabel("menupage", 3000ms); };
    for (const Visit& v : visits) {
        if (!toMenu()) break;
        if (!v.player.press(v.icon) || !v.play()) {
            failures.push_back(v.player.failure());
            break;
        }
        s.wait(300ms);
        s.expectLabel("menupage");
        s.expectFrame(v.next, 1);  // the next lesson is open
    }
    auto played = [&](bool ok, const LessonPlayer& p) {
        if (!ok) failures.push_back(p.failure());
        return ok && failures.empty();
    };
    // The last lesson in both orders: the first visit is left by the menu button once its final
    // badge shows (the lesson stays open to play), the second finishes it and leads to the
    // closing screen, whose replay leads back to the start.
    if (toMenu())
        played(counting.press("Mc4") && counting.playCounting() && counting.press("nextBut2") && counting.playMatching() &&
                   counting.press("nextBut1") && counting.waitUntilLive("nextButt1") && counting.press("menuBut1"),
               counting);
    if (toMenu() && played(counting.press("Mc4") && counting.playPage(CountingLessonPlayer::Order::MatchingFirst), counting) &&
        played(counting.press("replayBut"), counting) && s.waitForLabel("startpage", 3000ms))
        s.wait(100ms);  // a frame on the start screen, for watch()
    m_strokes = letters.strokesTraced() + colours.strokesTraced();
    m_arrows = animals.arrowsTraced();
    m_pieces = animals.piecesPlaced();
    m_items = counting.itemsPlaced();
    m_pictures = counting.picturesPlaced();
    return failures;
}

std::vector<std::string> Autoplay::voiceLineIds() const {
    std::vector<std::string> ids;
    for (const RecordingSound::Entry& e : m_player.sound().log()) {
        if (e.kind != RecordingSound::Entry::Kind::Play || e.asset.rfind("voice/", 0) != 0) continue;
        std::string id = e.asset.substr(6);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
    }
    return ids;
}

int Autoplay::voiceLinesHeard() const {
    int n = 0;
    for (const RecordingSound::Entry& e : m_player.sound().log())
        if (e.kind == RecordingSound::Entry::Kind::Play && e.asset.rfind("voice/", 0) == 0) ++n;
    return n;
}

int Autoplay::differentVoiceLinesHeard() const { return int(voiceLineIds().size()); }

}  // namespace ll
