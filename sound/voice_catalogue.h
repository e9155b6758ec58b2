// voice_catalogue.h - every line the game says, as data: the line's id, its words, the moment it
// belongs to and the screen whose lines it is loaded with.
//
// Lines come in families of like lines ("letter" holds one line for each of the 26 letters,
// "letter_a" .. "letter_z"). The game asks for a line by its family and number
// (voiceId(VoiceFamily::Letter, 1) is "letter_a"), so it can only ask for lines that are here;
// the build's voice tool reads the same table (tools/voice) to make the pack, and the tests check
// the pack against it.
// Depends on: nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

enum class VoiceFamily {
    Letter,        // the letter's name, as its first stroke is armed: "A"
    LetterWord,    // after the letter is traced: "A, for apple"
    Snake,         // a snake sheet starts: "Follow the snake"
    Paint,         // a colour picture is asked for: "Green! Paint the frog"
    Painted,       // the painted picture: "A green frog!"
    Find,          // a colour family is asked for: "Find four green things"
    Number,        // counting aloud: "one" .. "ten"
    CountPrompt,   // a counting target is offered: "Two ducks on the two"
    CountTotal,    // a counting target is full: "Two ducks!"
    Match,         // a picture finds its shadow: "The sun"
    Care,          // a care step of the animal game: "Feed the puppy"
    Piece,         // a piece of the find-the-place game is picked up: "The fish"
    Praise,        // the praise a screen shows: "Great!", "Super!", ...
    Lesson,        // a menu tile is pressed: "Letters"
    Locked,        // a locked menu tile is pressed: "Letters first!"
    Closing,       // the closing screen: "Well done! You finished all the lessons!"
};

// The praise lines, by the word the screen shows (numbers of VoiceFamily::Praise).
enum class Praise { Great = 1, Super, WellDone, Yummy, YouDidIt };
// The care steps of the animal game: VoiceFamily::Care holds them for each animal in turn order.
enum class CareStep { Feed = 1, Wash, Dry, Dress };
inline constexpr int kCareSteps = 4;

struct VoiceLine {
    std::string id;       // "letter_a"
    std::string words;    // what is said, as written: "A, for apple"
    std::string moment;   // when it is said
    std::string screen;   // the screen label whose lines it is loaded with; "" for any screen
};

// Every line, family by family in the order of VoiceFamily, each family's lines by number.
std::span<const VoiceLine> voiceCatalogue();
// How many lines the family has (its numbers are 1 .. that).
int voiceFamilySize(VoiceFamily family);
// The id of line `n` (1-based) of `family`; n out of range asserts and gives "".
std::string voiceId(VoiceFamily family, int n = 1);
inline std::string voiceId(Praise praise) { return voiceId(VoiceFamily::Praise, int(praise)); }
// The line asking for care step `step` of animal `animal` (1 .. 4, in turn order).
inline std::string voiceId(CareStep step, int animal) {
    return voiceId(VoiceFamily::Care, (animal - 1) * kCareSteps + int(step));
}
// The line with this id, or null.
const VoiceLine* voiceLine(std::string_view id);
// The ids of the lines loaded with `screen` (its own and those of any screen).
std::vector<std::string> voiceLinesOf(std::string_view screen);

}  // namespace ll
