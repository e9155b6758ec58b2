// art_viewer.cpp - a Game that shows an art library as it stands: loads the art files, plays
// the root clip, and answers every `call NAME` the art makes with a log line. Artists use it to
// look at their clips in the window or in headless screenshots:
//
//   little-lessons --art art/shell.json --art /tmp/view.json --root View
//   little-lessons --headless --shots /tmp/shots --art art/shell.json --root View
//
// With no --art, every *.json in the asset folder's art/ is loaded.
// Depends on: engine (art, stage), engine/services/game.h.
#include "engine/art/library.h"
#include "engine/core/log.h"
#include "engine/stage/stage.h"
#include "tools/art_viewer/art_viewer.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace ll {
namespace {

class ArtViewer final : public Game {
public:
    static std::unique_ptr<ArtViewer> create(const GameSetup& setup) {
        std::vector<std::string> files;
        std::string root = "Root";
        for (size_t i = 0; i + 1 < setup.args.size(); ++i) {
            if (setup.args[i] == "--art") files.push_back(setup.args[++i]);
            else if (setup.args[i] == "--root") root = setup.args[++i];
        }
        if (files.empty()) files = Library::filesIn(setup.assetDir + "/art");
        if (files.empty()) {
            logLine("art viewer: no art files (give --art FILE or put them in " + setup.assetDir + "/art)");
            return nullptr;
        }
        auto viewer = std::unique_ptr<ArtViewer>(new ArtViewer());
        // Every operation the art calls is answered, so that any art file can be looked at.
        for (const std::string& name : calledOperations(files))
            viewer->m_ops.add(name, [name] { logLine("art viewer: the art calls '" + name + "'"); });
        auto result = Library::loadFiles(files, viewer->m_ops, setup.fonts);
        for (const std::string& e : result.errors) logLine("art: " + e);
        if (!result.ok()) return nullptr;
        viewer->m_library = std::move(result.library);
        const ClipDef* def = viewer->m_library->clip(root);
        if (!def) {
            logLine("art viewer: the art has no clip '" + root + "' to show");
            return nullptr;
        }
        viewer->m_stage = std::make_unique<Stage>(*def, viewer->m_ops);
        viewer->m_stage->start();
        return viewer;
    }

    Stage& stage() override { return *m_stage; }

private:
    ArtViewer() = default;

    static std::set<std::string> calledOperations(const std::vector<std::string>& files) {
        std::set<std::string> names;
        for (const std::string& f : files) {
            std::ifstream in(f);
            std::stringstream text;
            text << in.rdbuf();
            std::set<std::string> called = operationsCalledIn(text.str());
            names.insert(called.begin(), called.end());
        }
        return names;
    }

    OperationRegistry m_ops;
    std::optional<Library> m_library;
    std::unique_ptr<Stage> m_stage;
};

}  // namespace

std::set<std::string> operationsCalledIn(std::string_view art) {
    // One pass over the text, without a regular expression: std::regex recurses per character
    // and overflows the stack on a long enough string.
    static constexpr std::string_view kCall = "\"call ";
    auto isNameChar = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    std::set<std::string> names;
    for (size_t at = art.find(kCall); at != std::string_view::npos; at = art.find(kCall, at + 1)) {
        size_t end = at + kCall.size();
        while (end < art.size() && isNameChar(art[end])) ++end;
        if (end > at + kCall.size() && end < art.size() && art[end] == '"')
            names.emplace(art.substr(at + kCall.size(), end - at - kCall.size()));
    }
    return names;
}

std::unique_ptr<Game> createArtViewer(const GameSetup& setup) { return ArtViewer::create(setup); }

}  // namespace ll
