// The parents' record: the calendar's dates, the record's form, bad and old records, the
// "last played" badge's frames, and what one visit of a lesson counts.
#include "engine/services/calendar.h"
#include "engine/core/log.h"
#include "parents/parent_record.h"
#include "parents/parents_corner.h"
#include "parents/play_log.h"

#include <gtest/gtest.h>

namespace ll {
namespace {

class MemoryStore final : public RecordStore {
public:
    Record read(std::string_view name) override { return name == ParentRecordForm::kName ? record : Record{}; }
    bool write(std::string_view name, const Record& entries) override {
        if (name == ParentRecordForm::kName) record = entries, ++writes;
        return true;
    }
    Record record;
    int writes = 0;
};

TEST(Calendar, DatesAndDayNumbersGoBothWaysAndImpossibleDatesAreRefused) {
    struct Case {
        const char* text;
        int day;
    };
    for (Case c : {Case{"1970-01-01", 0}, {"2000-02-29", 11016}, {"2027-01-04", 20822}, {"1969-12-31", -1},
                   {"2024-12-31", 20088}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDate(c.text), c.day);
        EXPECT_EQ(dateText(c.day), c.text);
    }
    for (const char* bad : {"2027-02-29", "2027-04-31", "2027-13-01", "2027-00-10", "2027-1-04", "2027-01-04 ",
                            "yesterday", "", "20270104xx"})
        EXPECT_EQ(parseDate(bad), std::nullopt) << bad;
    EXPECT_EQ(FixedCalendar().today(), 20822);  // the headless run's day
}

TEST(ParentRecordForm, WritesOnlyWhatTheCornerShowsAndReadsItBack) {
    // The defaults: the settings, nothing of play.
    EXPECT_EQ(ParentRecordForm::encode({}, {}),
              (Record{{"version", "1"}, {"music", "on"}, {"effects", "on"}, {"voice", "on"}, {"keep", "off"}, {"lessons", "in order"}}));
    ParentSettings s{.music = false, .effects = true, .allOpen = true, .keepProgress = true};
    Played p;
    p.lessons[0] = {20820, true};
    p.lessons[2] = {20000, false};
    p.reached = {26, 0, 3, 0, 18, 0, 14};
    Record r = ParentRecordForm::encode(s, p);
    EXPECT_EQ(r.at("lesson1.day"), "2027-01-02");
    EXPECT_EQ(r.at("lesson1.finished"), "yes");
    EXPECT_FALSE(r.count("lesson2.day"));
    EXPECT_FALSE(r.count("painted"));  // nothing painted: no entry
    EXPECT_EQ(r.at("letters"), "26");
    ParentSettings s2;
    Played p2;
    std::string why;
    ASSERT_TRUE(ParentRecordForm::decode(r, s2, p2, why)) << why;
    EXPECT_EQ(s2, s);
    EXPECT_EQ(p2, p);
}

TEST(ParentRecord, ABadOrOldRecordReadsAsTheDefaultsWithOneLogLine) {
    const Record good = ParentRecordForm::encode({.music = false}, {});
    struct Case {
        const char* what;
        const char* key;
        const char* value;  // null: the key is taken out
    };
    const Case cases[] = {
        {"no version", "version", nullptr},
        {"an older version", "version", "0"},
        {"a newer version", "version", "2"},
        {"a switch neither on nor off", "music", "loud"},
        {"an unknown lessons setting", "lessons", "shuffled"},
        {"a day that is not a date", "lesson2.day", "yesterday"},
        {"a day that does not exist", "lesson2.day", "2027-02-30"},
        {"finished but not yes", "lesson1.finished", "no"},
        {"more than there are", "letters", "27"},
        {"a negative count", "places", "-1"},
        {"a count with trailing text", "matched", "3x"},
        {"an empty count", "counted", ""},
        {"something the corner does not show", "childName", "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore store;
        store.record = good;
        if (c.value) store.record[c.key] = c.value;
        else store.record.erase(c.key);
        ParentRecord record(store);
        LogCapture log;
        record.load();
        EXPECT_EQ(record.settings, ParentSettings{});
        EXPECT_EQ(record.played, Played{});
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("parents: the record 'parents' is not usable")) << log.lines()[0];
        EXPECT_EQ(store.writes, 0);  // replaced only by the next change
    }
    // A missing record is a first run: the defaults, quietly.
    MemoryStore empty;
    ParentRecord record(empty);
    LogCapture log;
    record.load();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(record.settings, ParentSettings{});
    // The good one reads as written.
    MemoryStore kept;
    kept.record = good;
    ParentRecord read(kept);
    read.load();
    EXPECT_FALSE(read.settings.music);
}

TEST(ParentsCorner, TheLastPlayedBadgeSaysHowLongAgo) {
    const int today = 20822;
    struct Case {
        std::optional<int> ago;
        int frame;
    };
    for (Case c : {Case{std::nullopt, 1}, {0, 2}, {-3, 2}, {1, 3}, {2, 4}, {6, 8}, {7, 9}, {13, 9}, {14, 10}, {59, 10},
                   {60, 11}, {4000, 11}}) {
        std::optional<int> day = c.ago ? std::optional<int>(today - *c.ago) : std::nullopt;
        EXPECT_EQ(ParentsCorner::whenFrame(day, today), c.frame) << (c.ago ? *c.ago : -999);
    }
}

TEST(PlayLog, KeepsTheMostOneVisitReachedAndTheDayItWasPlayed) {
    MemoryStore store;
    ParentRecord record(store);
    FixedCalendar calendar;
    PlayLog log(record, calendar);
    auto letters = [&] { return record.played.reached[0]; };
    log.lessonEntered(1);
    EXPECT_EQ(record.played.lessons[0].lastDay, 20822);
    EXPECT_EQ(store.record.at("lesson1.day"), "2027-01-04");  // saved at once
    for (int i = 0; i < 5; ++i) log.counted(Measure::LettersTraced);
    EXPECT_EQ(letters(), 5);
    EXPECT_EQ(store.record.at("letters"), "5");
    // A second visit starts from 0 and lowers nothing; going further raises it.
    calendar.setToday(20825);
    log.lessonEntered(1);
    for (int i = 0; i < 3; ++i) log.counted(Measure::LettersTraced);
    EXPECT_EQ(letters(), 5);
    for (int i = 0; i < 40; ++i) log.counted(Measure::LettersTraced);
    EXPECT_EQ(letters(), 26);  // never more than there are
    // Another lesson's measures are its own.
    log.lessonEntered(2);
    log.counted(Measure::FamiliesFound);
    EXPECT_EQ(record.played.reached[2], 1);
    EXPECT_EQ(letters(), 26);
    log.lessonFinished(2);
    EXPECT_TRUE(record.played.lessons[1].finished);
    EXPECT_FALSE(record.played.lessons[0].finished);
    record.forgetPlayed();
    EXPECT_EQ(record.played, Played{});
    EXPECT_FALSE(store.record.count("letters"));
    EXPECT_EQ(store.record.at("version"), "1");
}

}  // namespace
}  // namespace ll
