// Tests of the art viewer: the operations it answers, found in any text, and the command the
// README gives for it.
#include "tools/art_viewer/art_viewer.h"

#include "engine/core/log.h"
#include "platform/headless/headless_player.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace ll {
namespace {

TEST(ArtViewer, FindsTheCalledOperationsInAnyText) {
    const std::string longName(200000, 'a');
    struct Case {
        std::string text;
        std::set<std::string> names;
    } cases[] = {
        {R"({"actions": {"1": ["stop", "call funA1", "call rollsound"]}})", {"funA1", "rollsound"}},
        {R"(["call x", "call x", "call bad name", "call ", "call", "call y)", {"x"}},
        {"\"call " + longName + "\"", {longName}},  // one pass: no recursion per character
        {"\"call " + longName, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(operationsCalledIn(c.text), c.names) << c.text.substr(0, 60);
}

// The README's art viewer line, run as it stands from the source folder.
TEST(ArtViewer, TheReadmeCommandShowsTheArt) {
    std::ifstream readme(LL_SOURCE_DIR "/README.md");
    std::string line, command;
    while (std::getline(readme, line))
        if (line.find("little-lessons --art") != std::string::npos) command = line;
    ASSERT_FALSE(command.empty()) << "the README gives no art viewer command";
    std::istringstream words(command.substr(command.find("--art")));
    std::vector<std::string> args;
    for (std::string w; words >> w && w != "#";) {
        if (!args.empty() && args.back() == "--art") w = LL_SOURCE_DIR "/" + w;
        args.push_back(w);
    }
    HeadlessPlayer player;
    Services services = player.services();
    LogCapture log;
    std::unique_ptr<Game> viewer = createArtViewer({services, LL_SOURCE_DIR "/build/none", nullptr, args});
    EXPECT_NE(viewer, nullptr) << command << "\n" << (log.lines().empty() ? "" : log.lines().front());
}

}  // namespace
}  // namespace ll
