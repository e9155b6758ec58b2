// desktop_main.cpp - the desktop run's command line.
#include "platform/desktop/desktop_main.h"

#include "engine/core/log.h"
#include "platform/desktop/desktop_host.h"

#include <cstdlib>

namespace ll {

int runDesktop(int argc, char** argv, GameFactory makeGame, const std::string& assetDir, bool firstFrame) {
    DesktopOptions options;
    options.makeGame = makeGame;
    options.assetDir = assetDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            options.assetDir = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n <= 0) {
                logLine(std::string("little-lessons: --frames wants a count above 0, not '") + argv[i] + "'");
                return 2;
            }
            options.frames = int(n);
        } else if (arg == "--print-startup") {
            options.printStartup = true;
        } else {
            options.gameArgs.push_back(arg);
        }
    }
    if (firstFrame) options.firstFrame = options.assetDir + "/first_frame.bmp";
    return runDesktop(options);
}

}  // namespace ll
