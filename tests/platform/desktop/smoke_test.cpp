// A smoke run of the real program in a virtual X display: it opens its window, makes 48
// frames and ends cleanly, silently (SDL's dummy audio driver). Skipped where xvfb-run (Debian's
// xvfb) is not installed.
#include "tests/platform/desktop/driver_leaks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace ll {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool hasArt(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") return true;
    return false;
}

TEST(DesktopSmoke, RunsFortyEightFramesInAVirtualDisplayAndExitsCleanly) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path program = LL_DESKTOP_PROGRAM;
    ASSERT_TRUE(fs::exists(program)) << program;
    const fs::path work = fs::temp_directory_path() / ("ll-desktop-smoke-" + std::to_string(::getpid()));
    fs::create_directories(work);

    // Until the game's own art is built, the program shows the test art.
    std::string args = "--frames 48 --print-startup";
    if (!hasArt(program.parent_path() / "assets" / "art")) args += " --art '" LL_TEST_DATA_DIR "/art/engine_test.json'";
    // A start-up that hangs fails the test (status 124) rather than holding the suite.
    // Records go to the temporary folder, not to the user's. A sanitized build of the program
    // leaves the system libraries' own allocations alone.
    std::ofstream(work / "lsan.txt") << test::kDriverLeakSuppressions;
    const std::string command = "cd '" + work.string() + "' && XDG_DATA_HOME='" + work.string() +
                                "' LSAN_OPTIONS=suppressions=lsan.txt SDL_AUDIODRIVER=dummy timeout -k 10 120 xvfb-run -a '" +
                                program.string() + "' " + args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    const std::string out = readFile(work / "out.txt"), err = readFile(work / "err.txt");
    EXPECT_EQ(status, 0) << "stdout:\n" << out << "\nstderr:\n" << err;
    EXPECT_NE(out.find("startup: first frame presented"), std::string::npos) << out;
    EXPECT_NE(out.find("48 frames made"), std::string::npos) << out;
    // SDL's start may fork helpers (the session bus); no other thread may be allocating then.
    EXPECT_NE(out.find("startup: 1 thread(s) running as SDL starts"), std::string::npos) << out;
    // The game's first frame is on the screen, from its picture, before its art is in.
    if (fs::exists(program.parent_path() / "assets" / "first_frame.bmp") && args.find("--art") == std::string::npos) {
        const size_t picture = out.find("first frame's picture presented"), art = out.find("art read after it");
        EXPECT_NE(picture, std::string::npos) << out;
        EXPECT_NE(art, std::string::npos) << out;
        EXPECT_LT(picture, art) << out;
    }
    fs::remove_all(work);
}

}  // namespace
}  // namespace ll
