// game.cpp - the game: the lessons of its pages, the art, the stage and the MainClass that
// drives them.
#include "shell/game.h"

#include "engine/art/library.h"
#include "engine/audio/voice_pack.h"
#include "engine/core/log.h"
#include "engine/services/game.h"
#include "engine/stage/stage.h"
#include "lessons/animals/animal_lesson.h"
#include "lessons/colours/colour_lesson.h"
#include "lessons/counting/counting_lesson.h"
#include "lessons/letters/letter_lesson.h"
#include "shell/main_class.h"

namespace ll {

void installLessons(MainClass& app) {
    LessonFrame& pages = app.lessons();
    pages.setLesson(std::make_unique<LetterLesson>(app));  // "page4"
    pages.setLesson(std::make_unique<ColourLesson>(app));  // "page2"
    pages.setLesson(std::make_unique<AnimalLesson>(app));  // "page3"
    pages.setLesson(std::make_unique<CountingLesson>(app));  // "page1"
}

namespace {

class LittleLessons final : public Game {
public:
    explicit LittleLessons(Services& services) : m_main(std::make_unique<MainClass>(services)) {
        installLessons(*m_main);
    }
    // The game's parts go first, while the stage they are attached to (its timers, its clips)
    // is still there; then the stage, while the art it plays is.
    ~LittleLessons() override {
        m_main.reset();
        m_stage.reset();
    }

    bool load(const GameSetup& setup) {
        // --feed URL: the more-games panel reads its games from URL in this run (the demo feed).
        auto feed = std::find(setup.args.begin(), setup.args.end(), "--feed");
        if (feed != setup.args.end() && feed + 1 != setup.args.end()) m_main->setGamesFeed(*(feed + 1));
        // --all-lessons-open: every lesson's icon is open on the menu from the start, in this run
        // (a run that must reach every lesson); not kept, unlike the parents' corner's setting.
        if (std::find(setup.args.begin(), setup.args.end(), "--all-lessons-open") != setup.args.end())
            m_main->setAllLessonsOpen(true);
        m_main->registerOperations(m_ops);
        std::vector<std::string> files = Library::filesIn(setup.assetDir + "/art");
        if (files.empty()) {
            logLine("game: no art in " + setup.assetDir + "/art");
            return false;
        }
        // The art is read and checked off the main thread where the backend can; the
        // operations are registered, so the registry is only read meanwhile.
        Library::Result result;
        auto read = [&] { result = Library::loadFiles(files, m_ops, setup.fonts); };
        if (setup.loadBehind) setup.loadBehind(read);
        else read();
        for (const std::string& e : result.errors) logLine("art: " + e);
        if (!result.ok()) return false;
        m_library = std::move(result.library);
        if (std::string missing = MainClass::missingArt(*m_library); !missing.empty()) {
            logLine("game: the art cannot be played: " + missing);
            return false;
        }
        m_main->voice().setPack(readVoicePack(setup.voiceDir.empty() ? setup.assetDir + "/voice" : setup.voiceDir));
        const ClipDef* root = m_library->clip("Main");
        m_stage = std::make_unique<Stage>(*root, m_ops);
        m_main->attach(*m_stage, *m_library);
        m_stage->start();
        return true;
    }

    Stage& stage() override { return *m_stage; }
    MainClass& main() { return *m_main; }

private:
    OperationRegistry m_ops;
    std::optional<Library> m_library;
    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<MainClass> m_main;
};

}  // namespace

MainClass* mainClassOf(Game& game) {
    auto* ours = dynamic_cast<LittleLessons*>(&game);
    return ours ? &ours->main() : nullptr;
}

ExpectedMove expectedMoveOf(Game& game) {
    MainClass* app = mainClassOf(game);
    const LessonPageDef* page = app ? pageDef(app->stage().screenLabel()) : nullptr;
    return page ? app->lessons().expectedMove(*page) : ExpectedMove{};
}

std::unique_ptr<Game> createGame(const GameSetup& setup) {
    auto game = std::make_unique<LittleLessons>(setup.services);
    if (!game->load(setup)) return nullptr;
    return game;
}

}  // namespace ll
