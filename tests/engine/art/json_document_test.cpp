// Tests of the art loader's JSON document: on every text of the table it agrees with
// nlohmann-json (the library the rest of the program reads JSON with) on whether the text is
// JSON and on what each value is.
#include "engine/art/json_document.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace ll {
namespace {

// Whether `ours` holds what nlohmann read; `where` says which value differs.
bool same(const JsonValue& ours, const nlohmann::json& theirs, std::string& where, const std::string& path = "$") {
    where = path;
    if (theirs.is_object()) {
        if (!ours.is_object() || ours.size() != theirs.size()) return false;
        auto it = ours.begin();
        for (auto t = theirs.begin(); t != theirs.end(); ++t, ++it) {
            // Members in the order of their keys, as nlohmann's map keeps them.
            if (it.key() != t.key() || !ours.contains(t.key())) return false;
            if (!same(ours[t.key().c_str()], t.value(), where, path + "." + t.key())) return false;
        }
        return true;
    }
    if (theirs.is_array()) {
        if (!ours.is_array() || ours.size() != theirs.size()) return false;
        for (size_t i = 0; i < theirs.size(); ++i)
            if (!same(ours[i], theirs[i], where, path + "[" + std::to_string(i) + "]")) return false;
        return true;
    }
    if (theirs.is_string()) return ours.is_string() && ours.get<std::string>() == theirs.get<std::string>();
    if (theirs.is_boolean()) return ours.is_boolean() && ours.get<bool>() == theirs.get<bool>();
    if (theirs.is_number_integer())
        return ours.is_number_integer() && ours.get<int64_t>() == theirs.get<int64_t>();
    if (theirs.is_number_float()) return ours.is_number() && !ours.is_number_integer() && ours.get<double>() == theirs.get<double>();
    return ours.is_null() && theirs.is_null();
}

TEST(JsonDocument, ReadsWhatNlohmannReadsAndRefusesWhatItRefuses) {
    const char* const texts[] = {
        // values of every kind, and white space of every kind around them
        R"({"a": 1, "b": -2, "c": 1.5, "d": -0.25e2, "e": 1E-3, "f": true, "g": false, "h": null})",
        " \t\r\n[1 , [] , {} , [[]] , \"\" ] \n",
        R"(0)", R"(-0)", R"("just a string")", R"(9223372036854775807)", R"(-9223372036854775808)",
        R"([0.1, 100000.0, 1e5, 123456789012345678, 0.30000000000000004, 5e-324])",
        // numbers read by one exact operation, and the ones just past where that holds
        R"([3.14159, -137.5, 0.000001, 4.35e-7, -0.0, 2.5E+3, 1e22, 1e23, 1e-22, 1e-23, 123456789012345.6,
            1234567890123456.7, 999999999999999e7, 0.1e-21, 0.5e1])",
        R"([12.345678901234567890123, 7e+0, 8E-0, 1.0000000000000002, 2.2250738585072014e-308])",
        // members visited by key, whatever the text's order; a key given twice keeps the last
        R"({"z": 1, "a": 2, "m": {"y": 1, "b": 2}})",
        R"({"k": 1, "k": 2, "j": 0, "k": 3})",
        R"({"b": 1, "a": 2, "": 3, "aa": 4, "A": 5, "é": 6})",
        // at the size where small objects are sorted another way (16 members), and past it
        R"({"p":1,"o":2,"n":3,"m":4,"l":5,"k":6,"j":7,"i":8,"h":9,"g":10,"f":11,"e":12,"d":13,"c":14,"p":15,"a":16})",
        R"({"q":1,"p":2,"o":3,"n":4,"m":5,"l":6,"k":7,"j":8,"i":9,"h":10,"g":11,"f":12,"e":13,"d":14,"c":15,"b":16,"a":17,"q":18,"a":19})",
        // escapes, surrogate pairs, UTF-8 as it stands
        R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20ac", "\ud83d\ude00", "h\u00e9llo wörld ✓ 😀"])",
        R"({"esc\u0061ped key": "v", "plain": "\u0000"})",
        // not JSON
        "", " ", "{", "}", "[1,]", "[,1]", "{\"a\":1,}", "{\"a\" 1}", "{a: 1}", "{\"a\":}", "[1 2]",
        "01", "1.", ".5", "+1", "-", "1e", "1e+", "0x10", "NaN", "Infinity", "tru", "nul", "True",
        "[1] 2", "{} {}", "\"unterminated", "\"tab\there\"", "[\"\\x\"]", "[\"\\u12\"]", "[\"\\ud800\"]",
        "[\"\\udc00\"]", "[\"\\ud800\\u0041\"]", "// comment\n1", "[1]/*x*/",
        "[\"\xff\"]", "[\"\xc3\"]", "[\"\xc0\xaf\"]", "[\"\xed\xa0\x80\"]", "[\"\xf4\x90\x80\x80\"]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const nlohmann::json theirs = nlohmann::json::parse(text, nullptr, false);
        const std::optional<JsonDocument> ours = JsonDocument::parse(text, 64);
        ASSERT_EQ(ours.has_value(), !theirs.is_discarded());
        if (!ours) continue;
        std::string where;
        EXPECT_TRUE(same(ours->root(), theirs, where)) << "differs at " << where;
    }
}

TEST(JsonDocument, RefusesNestingDeeperThanAsked) {
    auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    EXPECT_TRUE(JsonDocument::parse(nested(64), 64));
    EXPECT_FALSE(JsonDocument::parse(nested(65), 64));
}

TEST(JsonDocument, ReadsMissingAndMistypedValuesAsNothing) {
    const std::string text = R"({"list": [1, "two"], "n": 3.9, "s": "x"})";
    std::optional<JsonDocument> doc = JsonDocument::parse(text, 64);
    ASSERT_TRUE(doc);
    const JsonValue& root = doc->root();
    EXPECT_FALSE(root.contains("missing"));
    EXPECT_TRUE(root["missing"].is_null());
    EXPECT_TRUE(root["list"][size_t(5)].is_null());
    EXPECT_TRUE(root["s"]["inside a string"].is_null());
    EXPECT_EQ(root["s"].size(), 0u);
    EXPECT_EQ(root["list"][1].get<int>(), 0);
    EXPECT_EQ(root["n"].get<int>(), 3);
    EXPECT_EQ(root["list"][0].get<double>(), 1.0);
    EXPECT_EQ(root["n"].get<std::string>(), "");
    EXPECT_EQ(root.dump(), R"({"list":[1,"two"],"n":3.8999999999999999,"s":"x"})");
}

}  // namespace
}  // namespace ll
