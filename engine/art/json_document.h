// json_document.h - a read-only JSON document for the art loader: the whole text parsed at once
// into one array of values, read through the few calls the loader needs.
//
// The art is some 1.8 MB of JSON read at every start; a general JSON library builds a tree of
// separately allocated maps and strings for it, and reading it took most of the start-up. Here
// every value is one entry of a single vector: a container's members lie side by side, a string
// without escapes points into the text, and looking up a key walks an object's few members.
//
// What it reads is strict JSON (RFC 8259): no comments, no trailing commas, strings of valid
// UTF-8 without control characters, numbers as JSON writes them; anything else is refused. An
// object with a key given twice keeps the last value, and an object's members are visited in
// the order of their keys (byte by byte), whatever their order in the text.
//
//   std::optional<JsonDocument> doc = JsonDocument::parse(text, 64);
//   const JsonValue& root = doc->root();
//   if (root.contains("clips")) for (auto it = root["clips"].begin(); ...) it.key(), it.value();
//
// A document refers to its text: the text must outlive it. Values are valid while their
// document lives and are never copied out of it (they refer to their neighbours by position).
// Depends on: nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

class JsonValue {
public:
    enum class Type : uint8_t { Null, Boolean, Integer, Float, String, Array, Object };

    bool is_null() const { return m_type == Type::Null; }
    bool is_boolean() const { return m_type == Type::Boolean; }
    bool is_number() const { return m_type == Type::Integer || m_type == Type::Float; }
    // A number written without a fraction or exponent (past 64 bits: the nearest end of the
    // range).
    bool is_number_integer() const { return m_type == Type::Integer; }
    bool is_string() const { return m_type == Type::String; }
    bool is_array() const { return m_type == Type::Array; }
    bool is_object() const { return m_type == Type::Object; }

    // Members of an array or an object; 0 for the rest.
    size_t size() const { return isContainer() ? m_size : 0; }
    bool empty() const { return size() == 0; }
    // The object's member `key` (null if there is none or this is not an object).
    bool contains(std::string_view key) const;
    const JsonValue& operator[](std::string_view key) const;
    const JsonValue& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // The array's (or object's) member at `i` (null past the end).
    const JsonValue& operator[](size_t i) const;
    const JsonValue& operator[](int i) const { return (*this)[size_t(i)]; }

    // The value as a type; a value of another type gives the type's zero. Integers convert to
    // double; a double converts to an integer by truncation.
    template <class T>
    T get() const;
    std::string_view text() const { return m_type == Type::String ? std::string_view(m_text, m_size) : std::string_view(); }

    // The value as compact JSON, for messages.
    std::string dump() const;

    // Visits an array's values (range for) or an object's members (key() and value()).
    class Iterator {
    public:
        Iterator(const JsonValue* at) : m_at(at) {}
        const JsonValue& operator*() const { return *m_at; }
        const JsonValue* operator->() const { return m_at; }
        Iterator& operator++() {
            ++m_at;
            return *this;
        }
        bool operator==(const Iterator& o) const { return m_at == o.m_at; }
        bool operator!=(const Iterator& o) const { return m_at != o.m_at; }
        std::string key() const { return std::string(m_at->m_key, m_at->m_keyLength); }
        const JsonValue& value() const { return *m_at; }

    private:
        const JsonValue* m_at;
    };
    Iterator begin() const { return members(); }
    Iterator end() const { return members() + size(); }

private:
    friend class JsonDocument;
    friend class JsonParser;
    bool isContainer() const { return m_type == Type::Array || m_type == Type::Object; }
    const JsonValue* members() const { return isContainer() ? this + m_offset : this; }
    std::string_view key() const { return {m_key, m_keyLength}; }
    const JsonValue* find(std::string_view key) const;

    // 32 bytes: the art's documents hold some 300,000 values, all made at every start.
    Type m_type = Type::Null;
    bool m_boolean = false;
    uint32_t m_keyLength = 0;
    uint32_t m_size = 0;     // a string's length, or a container's members
    int32_t m_offset = 0;    // from a container to its first member, in values
    const char* m_key = nullptr;  // the member's key in its object
    union {
        const char* m_text = nullptr;  // a string's text
        int64_t m_integer;
        double m_float;
    };
};

template <>
std::string JsonValue::get<std::string>() const;
template <>
double JsonValue::get<double>() const;
template <>
int64_t JsonValue::get<int64_t>() const;
template <>
int JsonValue::get<int>() const;
template <>
bool JsonValue::get<bool>() const;

class JsonDocument {
public:
    // Why a text was refused: nested too deep, or the first place it stops being JSON.
    struct Refusal {
        bool tooDeep = false;
        std::string message;  // "nested deeper than 64 levels", "parse error at line 3, column 13: ..."
    };

    // Parses `text` (which must outlive the document); nullopt when it is not valid JSON or its
    // arrays and objects nest deeper than `maxDepth`, and then `why`, if given, says which.
    static std::optional<JsonDocument> parse(std::string_view text, int maxDepth, Refusal* why = nullptr);
    const JsonValue& root() const { return m_values.back(); }

    // Moved, never copied: the values point into the document's own strings.
    JsonDocument(JsonDocument&&) = default;
    JsonDocument& operator=(JsonDocument&&) = default;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

private:
    friend class JsonParser;
    JsonDocument() = default;
    std::vector<JsonValue> m_values;        // every value; the root last
    std::deque<std::string> m_unescaped;    // strings and keys that had escapes (never moved)
};

}  // namespace ll
