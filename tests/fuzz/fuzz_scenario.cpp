// Fuzz target: the scenario script parser, run against a small stage of two clips. Scripts that
// wait longer than a minute in all are skipped: simulated time is cheap, but not free.
#include "engine/art/library.h"
#include "engine/core/log.h"
#include "platform/headless/headless_player.h"
#include "platform/headless/scenario.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char* kArt = R"({"graphics": {"dot": {"shapes": [{"circle": [0, 0, 60], "fill": "#3366ff"}]}},
  "clips": {"Root": {"frames": 2, "labels": {"1": "startpage", "2": "menupage"},
                     "layers": [{"spans": [{"clip": "Button", "name": "playbut", "x": 640, "y": 400, "buttonMode": true}]}]},
            "Button": {"frames": 2, "layers": [{"spans": [{"graphic": "dot"}]}], "actions": {"1": ["stop"]}}}})";

// The milliseconds the script's waits add up to (digits after "wait" anywhere count).
long long waited(const std::string& s) {
    long long total = 0;
    for (size_t at = s.find("wait"); at != std::string::npos; at = s.find("wait", at + 1)) {
        long long v = 0;
        for (size_t i = at + 4; i < s.size() && i < at + 24; ++i)
            if (s[i] >= '0' && s[i] <= '9') v = std::min(v * 10 + (s[i] - '0'), 1LL << 40);
            else if (v || s[i] != ' ') break;
        total += v;
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ll;
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (waited(script) > 60000) return 0;
    static OperationRegistry ops;
    static Library library = std::move(*Library::load({{"fuzz.json", kArt}}, ops, nullptr).library);
    LogCapture quiet;
    HeadlessPlayer player;
    Stage stage(*library.clip("Root"), ops);
    player.attach(stage);
    stage.start();
    Scenario scenario(player);
    scenario.runScript(script, "fuzz");
    return 0;
}
