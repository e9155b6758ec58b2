// parent_record.cpp - the record "parents": its text form, and reading it with the defaults
// for anything bad.
#include "parents/parent_record.h"

#include "engine/services/calendar.h"
#include "engine/core/log.h"

#include <cassert>
#include <charconv>

namespace ll {

const MeasureDef& measureDef(Measure m) {
    for (const MeasureDef& s : kMeasures)
        if (s.measure == m) return s;
    assert(!"a measure without its row");
    return kMeasures[0];
}

namespace {

// Appended rather than written "lesson" + to_string(..): g++ 12 at -O3 reports a false -Wrestrict
// inside libstdc++ for a literal added to a temporary string.
std::string lessonKey(int lesson, const char* what) {
    std::string key = "lesson";
    key += std::to_string(lesson);
    key += '.';
    key += what;
    return key;
}

const char* onOff(bool on) { return on ? "on" : "off"; }

bool readOnOff(const Record& r, const char* key, bool& out, std::string& why) {
    auto it = r.find(key);
    if (it == r.end()) return true;  // not written: the default
    if (it->second == "on" || it->second == "off") {
        out = it->second == "on";
        return true;
    }
    why = std::string("'") + key + "' is '" + it->second + "'";
    return false;
}

}  // namespace

Record ParentRecordForm::encode(const ParentSettings& settings, const Played& played) {
    // Made whole rather than assigned entry by entry: g++ 12 at -O3 reports a false -Wrestrict
    // inside libstdc++ for a short literal assigned to a map's new string.
    Record r{{"version", kVersion},
             {"music", onOff(settings.music)},
             {"effects", onOff(settings.effects)},
             {"voice", onOff(settings.voice)},
             {"keep", onOff(settings.keepProgress)},
             {"lessons", settings.allOpen ? "all open" : "in order"}};
    for (int i = 0; i < kLessonCount; ++i) {
        const LessonPlayed& l = played.lessons[size_t(i)];
        if (l.lastDay) r[lessonKey(i + 1, "day")] = dateText(*l.lastDay);
        if (l.finished) r.emplace(lessonKey(i + 1, "finished"), "yes");
    }
    for (int m = 0; m < kMeasureCount; ++m)
        if (played.reached[size_t(m)] > 0) r[kMeasures[m].key] = std::to_string(played.reached[size_t(m)]);
    return r;
}

bool ParentRecordForm::decode(const Record& record, ParentSettings& settingsOut, Played& playedOut, std::string& why) {
    auto version = record.find("version");
    if (version == record.end() || version->second != kVersion) {
        why = version == record.end() ? "it has no version" : "it is of version '" + version->second + "'";
        return false;
    }
    ParentSettings settings;
    Played played;
    size_t known = 1;  // "version"
    for (auto [key, flag] : {std::pair{"music", &settings.music}, {"effects", &settings.effects}, {"voice", &settings.voice},
                             {"keep", &settings.keepProgress}}) {
        if (!readOnOff(record, key, *flag, why)) return false;
        known += record.count(key);
    }
    if (auto it = record.find("lessons"); it != record.end()) {
        if (it->second != "in order" && it->second != "all open") {
            why = "'lessons' is '" + it->second + "'";
            return false;
        }
        settings.allOpen = it->second == "all open";
        ++known;
    }
    for (int i = 0; i < kLessonCount; ++i) {
        LessonPlayed& l = played.lessons[size_t(i)];
        if (auto it = record.find(lessonKey(i + 1, "day")); it != record.end()) {
            l.lastDay = parseDate(it->second);
            if (!l.lastDay) {
                why = "'" + it->first + "' is not a date: '" + it->second + "'";
                return false;
            }
            ++known;
        }
        if (auto it = record.find(lessonKey(i + 1, "finished")); it != record.end()) {
            if (it->second != "yes") {
                why = "'" + it->first + "' is '" + it->second + "'";
                return false;
            }
            l.finished = true;
            ++known;
        }
    }
    for (int m = 0; m < kMeasureCount; ++m) {
        auto it = record.find(kMeasures[m].key);
        if (it == record.end()) continue;
        const std::string& v = it->second;
        int n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || end != v.data() + v.size() || n < 0 || n > kMeasures[m].of) {
            why = "'" + it->first + "' is '" + v + "', not a count of 0 to " + std::to_string(kMeasures[m].of);
            return false;
        }
        played.reached[size_t(m)] = n;
        ++known;
    }
    if (known != record.size()) {
        // Something the corner does not show has no place in the record.
        why = "it holds " + std::to_string(record.size() - known) + " unknown entries";
        return false;
    }
    settingsOut = settings;
    playedOut = played;
    return true;
}

void ParentRecord::load() {
    settings = {};
    played = {};
    Record r = m_store.read(ParentRecordForm::kName);
    if (r.empty()) return;
    std::string why;
    if (!ParentRecordForm::decode(r, settings, played, why))
        logLine("parents: the record '" + std::string(ParentRecordForm::kName) + "' is not usable (" + why +
                "); the corner starts from its defaults");
}

void ParentRecord::save() { m_store.write(ParentRecordForm::kName, ParentRecordForm::encode(settings, played)); }

void ParentRecord::forgetPlayed() {
    played = {};
    save();
}

}  // namespace ll
