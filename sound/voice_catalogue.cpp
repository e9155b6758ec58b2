// voice_catalogue.cpp - the lines, family by family.
#include "sound/voice_catalogue.h"

#include <cassert>
#include <deque>

namespace ll {
namespace {

// One line of a family: the end of its id ("a" makes "letter_a"; "" the family's stem alone) and
// its words.
struct Entry {
    std::string key;
    std::string words;
};

struct Family {
    VoiceFamily family;
    const char* stem;
    const char* screen;
    const char* moment;
    std::vector<Entry> lines;
};

const char* const kNumberWords[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};

std::string capitalised(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = char(s[0] - 'a' + 'A');
    return s;
}

// The letters A .. Z and a word for the sound of each.
constexpr const char* kLetterWords[] = {"apple", "ball", "cat", "dog", "egg", "fish", "goat", "hat", "igloo",
                                        "jam", "kite", "lion", "moon", "nest", "octopus", "pig", "queen",
                                        "rabbit", "sun", "tiger", "umbrella", "van", "web", "fox", "yo-yo",
                                        "zebra"};
const char* const kLetterKeys[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                   "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};

// The colour pictures in the order they are asked for: the picture and its colour.
struct Picture {
    const char* picture;
    const char* colour;
};
constexpr Picture kPictures[] = {{"frog", "green"}, {"sun", "yellow"},   {"strawberry", "red"}, {"whale", "blue"},
                                 {"carrot", "orange"}, {"grapes", "purple"}, {"bear", "brown"}, {"pig", "pink"},
                                 {"cat", "black"},   {"snowman", "white"}};
// The colour families of the finding activity, in the order they are asked for; four things each.
constexpr const char* kFindColours[] = {"green", "purple", "blue", "orange", "brown", "yellow", "red", "peach", "pink"};

// The things of the counting targets 1 .. 10, singular and plural.
struct Thing {
    const char* one;
    const char* many;
};
constexpr Thing kCountThings[] = {{"apple", "apples"},       {"duck", "ducks"},     {"star", "stars"},
                                  {"fish", "fish"},          {"balloon", "balloons"}, {"flower", "flowers"},
                                  {"ladybird", "ladybirds"}, {"heart", "hearts"},   {"ball", "balls"},
                                  {"strawberry", "strawberries"}};
// The matching pictures a1 .. a14.
constexpr const char* kMatchPictures[] = {"sun", "moon", "star", "heart", "apple", "fish", "house",
                                          "tree", "car", "umbrella", "boat", "butterfly", "ice_cream", "kite"};
// The animals of the animal game in turn order, and its care steps.
constexpr const char* kAnimals[] = {"puppy", "kitten", "bunny", "piglet"};
struct CareVerb {
    const char* key;
    const char* verb;
};
// In the order of ll::CareStep.
constexpr CareVerb kCareVerbs[] = {{"feed", "Feed"}, {"wash", "Wash"}, {"dry", "Dry"}, {"dress", "Dress"}};
static_assert(std::size(kCareVerbs) == kCareSteps);
// The pieces of the find-the-place game, 1 .. 18.
constexpr const char* kPieces[] = {"sun",   "cloud", "kite", "fish",   "boat",  "starfish", "tree", "flower", "butterfly",
                                   "apple", "banana", "cup", "ball",   "teddy", "car",      "moon", "star",   "rocket"};
// The lessons of the menu's tiles, in the tiles' order.
constexpr const char* kLessons[] = {"letters", "colours", "animals", "numbers"};

std::string spaced(const char* key) {
    std::string s = key;
    for (char& c : s)
        if (c == '_') c = ' ';
    return s;
}

// A deque: each family's lines are filled in through a reference kept while later families are added.
std::deque<Family> makeFamilies() {
    std::deque<Family> out;
    auto add = [&out](VoiceFamily f, const char* stem, const char* screen, const char* moment) -> std::vector<Entry>& {
        out.push_back({f, stem, screen, moment, {}});
        return out.back().lines;
    };

    auto& letters = add(VoiceFamily::Letter, "letter", "page4", "the pen of a letter is taken: its first stroke is armed");
    auto& letterWords = add(VoiceFamily::LetterWord, "letter_word", "page4", "a letter is traced to its end");
    for (int i = 0; i < 26; ++i) {
        const std::string name(1, char('A' + i));
        letters.push_back({kLetterKeys[i], name});
        letterWords.push_back({kLetterKeys[i], name + ", for " + kLetterWords[i]});
    }
    add(VoiceFamily::Snake, "snake", "page4", "a snake sheet starts").push_back({"", "Follow the snake"});

    auto& paint = add(VoiceFamily::Paint, "paint", "page2", "a colour picture is asked for");
    auto& painted = add(VoiceFamily::Painted, "painted", "page2", "the picture is painted");
    for (const Picture& p : kPictures) {
        paint.push_back({p.picture, capitalised(p.colour) + "! Paint the " + p.picture});
        const bool vowel = std::string_view("aeiou").find(p.colour[0]) != std::string_view::npos;
        painted.push_back({p.picture, std::string(vowel ? "An " : "A ") + p.colour + " " + p.picture + "!"});
    }
    auto& find = add(VoiceFamily::Find, "find", "page2", "a colour family is asked for");
    for (const char* c : kFindColours) find.push_back({c, std::string("Find four ") + c + " things"});

    auto& numbers = add(VoiceFamily::Number, "number", "", "an item is counted aloud as it is found or lands");
    for (const char* w : kNumberWords) numbers.push_back({w, w});
    auto& countPrompts = add(VoiceFamily::CountPrompt, "count", "page1", "a counting target is offered");
    auto& countTotals = add(VoiceFamily::CountTotal, "count_total", "page1", "a counting target is full");
    for (int n = 1; n <= 10; ++n) {
        const Thing& t = kCountThings[n - 1];
        const std::string number = capitalised(kNumberWords[n - 1]);
        const char* thing = n == 1 ? t.one : t.many;
        countPrompts.push_back({kNumberWords[n - 1], number + " " + thing + " on the " + kNumberWords[n - 1]});
        countTotals.push_back({kNumberWords[n - 1], number + " " + thing + "!"});
    }
    auto& match = add(VoiceFamily::Match, "match", "page1", "a picture finds its shadow");
    for (const char* m : kMatchPictures) match.push_back({m, "The " + spaced(m)});

    auto& care = add(VoiceFamily::Care, "care", "page3", "a care step of the animal game is asked for");
    for (const char* a : kAnimals)
        for (const CareVerb& s : kCareVerbs) care.push_back({std::string(a) + "_" + s.key, std::string(s.verb) + " the " + a});
    auto& pieces = add(VoiceFamily::Piece, "piece", "page3", "a piece of the find-the-place game is picked up");
    for (const char* p : kPieces) pieces.push_back({p, std::string("The ") + p});

    auto& praise = add(VoiceFamily::Praise, "praise", "", "the praise a screen shows is said with it");
    praise.push_back({"great", "Great!"});
    praise.push_back({"super", "Super!"});
    praise.push_back({"well_done", "Well done!"});
    praise.push_back({"yummy", "Yummy!"});
    praise.push_back({"you_did_it", "You did it!"});
    auto& lessons = add(VoiceFamily::Lesson, "lesson", "", "a menu tile is pressed: the lesson it opens");
    auto& locked = add(VoiceFamily::Locked, "locked", "menupage", "a locked menu tile is pressed: the open lesson comes first");
    for (const char* l : kLessons) {
        lessons.push_back({l, capitalised(l)});
        // A locked tile names the lesson that is open; the last lesson is never the one before another.
        if (std::string_view(l) != "numbers") locked.push_back({l, capitalised(l) + " first!"});
    }
    add(VoiceFamily::Closing, "closing", "finalPage", "the closing screen is entered")
        .push_back({"", "Well done! You finished all the lessons!"});
    return out;
}

struct Catalogue {
    std::deque<Family> families = makeFamilies();
    std::vector<VoiceLine> lines;
    std::vector<size_t> firstOfFamily;  // by VoiceFamily

    Catalogue() {
        for (const Family& f : families) {
            assert(size_t(f.family) == firstOfFamily.size() && "families in the order of VoiceFamily");
            firstOfFamily.push_back(lines.size());
            for (const Entry& e : f.lines) {
                std::string id = f.stem;
                if (!e.key.empty()) id += "_" + e.key;
                lines.push_back({std::move(id), e.words, f.moment, f.screen});
            }
        }
        firstOfFamily.push_back(lines.size());
    }
};

const Catalogue& catalogue() {
    static const Catalogue c;
    return c;
}

}  // namespace

std::span<const VoiceLine> voiceCatalogue() { return catalogue().lines; }

int voiceFamilySize(VoiceFamily family) {
    const Catalogue& c = catalogue();
    return int(c.firstOfFamily[size_t(family) + 1] - c.firstOfFamily[size_t(family)]);
}

std::string voiceId(VoiceFamily family, int n) {
    if (n < 1 || n > voiceFamilySize(family)) {
        assert(!"no such line in the voice family");
        return {};
    }
    return catalogue().lines[catalogue().firstOfFamily[size_t(family)] + size_t(n - 1)].id;
}

const VoiceLine* voiceLine(std::string_view id) {
    for (const VoiceLine& l : catalogue().lines)
        if (l.id == id) return &l;
    return nullptr;
}

std::vector<std::string> voiceLinesOf(std::string_view screen) {
    std::vector<std::string> out;
    for (const VoiceLine& l : catalogue().lines)
        if (l.screen.empty() || l.screen == screen) out.push_back(l.id);
    return out;
}

}  // namespace ll
