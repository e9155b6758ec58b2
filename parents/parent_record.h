// parent_record.h - what the parents' corner keeps on the device: its settings and what was
// played, in the record "parents" of the device's record store.
//
// The record holds nothing but what the corner shows: the settings, and for each lesson the day
// it was last played, whether it was finished, and how far the child came in it (the most of
// each measure counted in one visit of the lesson). Nothing of it is ever sent anywhere.
//
// A record that cannot be read as this version's (a corrupt one, an unknown key, a value out of
// range, another version) reads as the defaults, with one log line; the next change replaces it
// whole.
// Depends on: engine/services/record_store.h.
#pragma once

#include "engine/services/record_store.h"

#include <array>
#include <iterator>
#include <optional>
#include <string>

namespace ll {

// What is counted in the lessons, one meter each in the corner.
enum class Measure { LettersTraced, PicturesPainted, FamiliesFound, AnimalsCaredFor, PlacesFound, NumbersCounted,
                     PicturesMatched };

struct MeasureDef {
    Measure measure;
    int lesson;       // the lesson it belongs to, in play order (1 .. 4)
    int of;           // how many there are in the lesson
    const char* key;  // its key in the record
};

inline constexpr int kLessonCount = 4;
inline constexpr MeasureDef kMeasures[] = {
    {Measure::LettersTraced, 1, 26, "letters"},    {Measure::PicturesPainted, 2, 10, "painted"},
    {Measure::FamiliesFound, 2, 9, "families"},    {Measure::AnimalsCaredFor, 3, 4, "animals"},
    {Measure::PlacesFound, 3, 18, "places"},       {Measure::NumbersCounted, 4, 10, "counted"},
    {Measure::PicturesMatched, 4, 14, "matched"},
};
inline constexpr int kMeasureCount = int(std::size(kMeasures));
const MeasureDef& measureDef(Measure m);

struct ParentSettings {
    bool music = true;
    bool effects = true;
    bool voice = true;          // the spoken lines (heard while the effects are on too)
    bool allOpen = false;       // lessons "all open" instead of "in order"
    bool keepProgress = false;  // the finished lessons are restored on the start screen
    bool operator==(const ParentSettings&) const = default;
};

struct LessonPlayed {
    std::optional<int> lastDay;  // the day it was last played (calendar.h); none: never
    bool finished = false;
    bool operator==(const LessonPlayed&) const = default;
};

struct Played {
    std::array<LessonPlayed, kLessonCount> lessons{};
    std::array<int, kMeasureCount> reached{};  // by kMeasures' order
    bool operator==(const Played&) const = default;
};

// The record's form, version 1. Keys: "version" "1"; "music", "effects", "voice", "keep" "on" | "off";
// "lessons" "in order" | "all open"; "lessonN.day" "YYYY-MM-DD" (N 1 .. 4, only once played);
// "lessonN.finished" "yes" (only once finished); each measure's key with its count (only when
// above 0).
struct ParentRecordForm {
    static constexpr const char* kName = "parents";
    static constexpr const char* kVersion = "1";
    static Record encode(const ParentSettings& settings, const Played& played);
    // False, with the reason in `why`, for anything that is not a record of this version;
    // `settings` and `played` are then left as they were.
    static bool decode(const Record& record, ParentSettings& settings, Played& played, std::string& why);
};

// The settings and what was played, read from the store once and written whole on each change.
class ParentRecord {
public:
    explicit ParentRecord(RecordStore& store) : m_store(store) {}

    // Reads the record; a missing one reads as the defaults quietly, a bad one with a log line.
    void load();
    // Writes the record whole (a failing store logs; the values stay as they are in this run).
    void save();

    ParentSettings settings;
    Played played;

    // Forgets what was played (not the settings) and saves.
    void forgetPlayed();

private:
    RecordStore& m_store;
};

}  // namespace ll
