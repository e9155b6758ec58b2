// Tests of the file-backed record store and the address check every browser call goes through.
#include "engine/core/log.h"
#include "engine/services/file_record_store.h"
#include "engine/services/platform_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include <sys/stat.h>

namespace ll {
namespace {

namespace fs = std::filesystem;

struct FileRecordStoreTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("ll-records-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(FileRecordStoreTest, WritesAndReadsBackAcrossInstances) {
    EXPECT_TRUE(FileRecordStore(dir.string()).write("nocookiesvar", {{"user", ""}, {"x", "1"}}));
    Record r = FileRecordStore(dir.string()).read("nocookiesvar");
    EXPECT_EQ(r, (Record{{"user", ""}, {"x", "1"}}));
    EXPECT_FALSE(fs::exists(dir / "nocookiesvar.json.tmp")) << "the temporary file was renamed away";
}

TEST_F(FileRecordStoreTest, MissingOrCorruptRecordsReadAsEmptyAndAreReplacedCleanly) {
    FileRecordStore store(dir.string());
    EXPECT_TRUE(store.read("nocookiesvar").empty());
    fs::create_directories(dir);
    for (const char* corrupt : {"{\"user\": ", "[1,2]", "\xff\xfe garbage"}) {
        SCOPED_TRACE(corrupt);
        std::ofstream(dir / "nocookiesvar.json") << corrupt;
        LogCapture log;
        EXPECT_TRUE(store.read("nocookiesvar").empty());
        EXPECT_TRUE(log.contains("corrupt"));
    }
    EXPECT_TRUE(store.write("nocookiesvar", {{"user", "yes"}}));
    EXPECT_EQ(store.read("nocookiesvar").at("user"), "yes");
}

// A record written by another version of the app may hold values of any kind: each is kept, as
// its JSON text, so that the presence of a key still counts.
TEST_F(FileRecordStoreTest, ValuesThatAreNotTextsAreKeptAsTheirJsonText) {
    fs::create_directories(dir);
    std::ofstream(dir / "nocookiesvar.json") << R"({"user": 0, "n": [1, 2], "ok": true, "s": "x"})";
    EXPECT_EQ(FileRecordStore(dir.string()).read("nocookiesvar"),
              (Record{{"user", "0"}, {"n", "[1,2]"}, {"ok", "true"}, {"s", "x"}}));
}

// What may stand at a record's path besides a record: each reads as empty with one line, at
// once, and a save then replaces it.
TEST_F(FileRecordStoreTest, OnlyASmallRegularFileIsReadAndNothingBlocks) {
    fs::create_directories(dir);
    const fs::path path = dir / "nocookiesvar.json";
    struct Case {
        const char* what;
        std::function<void()> make;
        fs::file_type kind;  // what the file system holds at the path then
        const char* reason;
    } cases[] = {
        {"a record over the size limit",
         [&] { std::ofstream(path) << "{\"user\": \"" << std::string(kMaxRecordBytes, 'x') << "\"}"; },
         fs::file_type::regular, "over"},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", path); }, fs::file_type::character,
         "not a regular file"},
        {"a FIFO nobody writes to", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, fs::file_type::fifo,
         "not a regular file"},
        {"a folder", [&] { fs::create_directory(path); }, fs::file_type::directory, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        c.make();
        // The web build's test runs on a file system in memory, which makes no FIFOs.
        if (fs::status(path).type() != c.kind) continue;
        FileRecordStore store(dir.string());
        LogCapture log;
        EXPECT_TRUE(store.read("nocookiesvar").empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
        if (!fs::is_directory(path)) {
            EXPECT_TRUE(store.write("nocookiesvar", {{"user", "yes"}}));
            EXPECT_EQ(store.read("nocookiesvar"), (Record{{"user", "yes"}}));
        }
    }
}

TEST_F(FileRecordStoreTest, RecordNamesCannotReachOutsideTheFolder) {
    FileRecordStore store((dir / "inner").string());
    LogCapture log;
    for (const char* name : {"../escape", "a/b", "", ".hidden", "x y"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(store.write(name, {{"k", "v"}}));
        EXPECT_TRUE(store.read(name).empty());
    }
    EXPECT_FALSE(fs::exists(dir / "escape.json"));
}

TEST(WebAddress, OnlyHttpAndHttpsWithoutControlCharacters) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {{"https://example.org/a", true}, {"HTTP://example.org", true},  {"http://", false},
                          {"ftp://example.org", false},    {"javascript:x", false},        {"file:///etc", false},
                          {"https://a b", false},          {"https://a\nb", false},        {"", false}};
    for (const Case& k : cases) EXPECT_EQ(isWebAddress(k.url), k.ok) << k.url;
}

}  // namespace
}  // namespace ll
