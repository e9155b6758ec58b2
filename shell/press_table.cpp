// press_table.cpp - matching a press against a branch of a page's press table.
#include "shell/press_table.h"

#include "engine/clip/clip.h"

namespace ll {

// Decides whether a pressed clip fits a rule: a null target passes at once, a plain target must
// equal the whole name, and a family target has its number parsed and range-checked, before button
// mode and frames are tested.
int familyNumber(std::string_view name, std::string_view stem) {
    if (name.size() <= stem.size() || name.substr(0, stem.size()) != stem) return 0;
    std::string_view digits = name.substr(stem.size());
    if (digits.size() > 4 || digits[0] == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool pressMatches(const Clip* pressed, const char* target, bool buttonMode, PressRange frames, PressRange family) {
    if (!target) return true;
    if (!pressed) return false;
    if (family.to > 0) {
        const int n = familyNumber(pressed->name(), target);
        if (n < family.from || n > family.to) return false;
    } else if (pressed->name() != target) {
        return false;
    }
    if (buttonMode && !pressed->buttonMode()) return false;
    return frames.from == 0 || (pressed->currentFrame() >= frames.from && pressed->currentFrame() <= frames.to);
}

}  // namespace ll
