// json_document.cpp - parsing and reading a JSON document.
#include "engine/art/json_document.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>

namespace ll {

namespace {
const JsonValue kNull{};
}  // namespace

// -- reading ----------------------------------------------------------------------------------

const JsonValue* JsonValue::find(std::string_view key) const {
    if (m_type != Type::Object) return nullptr;
    const JsonValue* first = members();
    const JsonValue* last = first + m_size;
    // The art's objects have a few members each, and their keys mostly differ in length: a
    // walk that compares lengths first. Members are sorted by key, so the large sections (the
    // graphics, the clips) take a binary search.
    if (m_size <= 16) {
        for (const JsonValue* m = first; m != last; ++m)
            if (m->m_keyLength == key.size() && std::memcmp(m->m_key, key.data(), key.size()) == 0) return m;
        return nullptr;
    }
    const JsonValue* it =
        std::lower_bound(first, last, key, [](const JsonValue& m, std::string_view k) { return m.key() < k; });
    return it != last && it->key() == key ? it : nullptr;
}

bool JsonValue::contains(std::string_view key) const { return find(key) != nullptr; }

const JsonValue& JsonValue::operator[](std::string_view key) const {
    const JsonValue* v = find(key);
    return v ? *v : kNull;
}

const JsonValue& JsonValue::operator[](size_t i) const { return i < size() ? members()[i] : kNull; }

template <>
std::string JsonValue::get<std::string>() const {
    return std::string(text());
}
template <>
double JsonValue::get<double>() const {
    return m_type == Type::Float ? m_float : m_type == Type::Integer ? double(m_integer) : 0;
}
template <>
int64_t JsonValue::get<int64_t>() const {
    return m_type == Type::Integer ? m_integer : m_type == Type::Float ? int64_t(m_float) : 0;
}
template <>
int JsonValue::get<int>() const {
    return int(get<int64_t>());
}
template <>
bool JsonValue::get<bool>() const {
    return m_type == Type::Boolean && m_boolean;
}

namespace {
void dumpString(std::string_view s, std::string& out) {
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (uint8_t(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", unsigned(uint8_t(c)));
            out += esc;
        } else {
            out += c;
        }
    }
    out += '"';
}

void dumpTo(const JsonValue& v, std::string& out) {
    if (v.is_null()) out += "null";
    else if (v.is_boolean()) out += v.get<bool>() ? "true" : "false";
    else if (v.is_number_integer()) out += std::to_string(v.get<int64_t>());
    else if (v.is_number()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", v.get<double>());
        out += text;
    } else if (v.is_string()) {
        dumpString(v.text(), out);
    } else if (v.is_array()) {
        out += '[';
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it != v.begin()) out += ',';
            dumpTo(*it, out);
        }
        out += ']';
    } else {
        out += '{';
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it != v.begin()) out += ',';
            dumpString(it.key(), out);
            out += ':';
            dumpTo(it.value(), out);
        }
        out += '}';
    }
}
}  // namespace

std::string JsonValue::dump() const {
    std::string out;
    dumpTo(*this, out);
    return out;
}

// -- parsing ----------------------------------------------------------------------------------

// A recursive descent over the text. Finished values wait on `m_pending` until their container
// closes; then its members move, side by side, to the end of the document's values.
class JsonParser {
public:
    JsonParser(std::string_view text, int maxDepth, JsonDocument& doc, std::deque<std::string>& unescaped)
        : m_p(text.data()), m_end(text.data() + text.size()), m_maxDepth(maxDepth), m_doc(doc), m_unescaped(unescaped) {}

    bool run() {
        if (!value(0)) return false;
        space();
        if (m_p != m_end) return false;
        place(m_pending.back());
        return true;
    }

    // Why run() failed: the parser stops where the text stops being JSON, so that is the place.
    JsonDocument::Refusal refusal(std::string_view text) const {
        if (m_tooDeep) return {true, "nested deeper than " + std::to_string(m_maxDepth) + " levels"};
        const std::string_view before = text.substr(0, size_t(m_p - text.data()));
        const size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
        const size_t line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
        std::string at = "parse error at line " + std::to_string(line) + ", column " +
                         std::to_string(before.size() - lineStart + 1) + ": ";
        if (m_p == m_end) return {false, at + "the text ends too soon"};
        const unsigned char c = static_cast<unsigned char>(*m_p);
        if (c < 0x20 || c >= 0x7f) return {false, at + "unexpected byte " + std::to_string(c)};
        return {false, at + "unexpected '" + std::string(1, char(c)) + "'"};
    }

private:
    struct Pending {
        JsonValue value;
        int64_t first = -1;  // a container's first member in the document, once placed
    };

    void space() {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) ++m_p;
    }
    bool literal(std::string_view word) {
        if (size_t(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word) return false;
        m_p += word.size();
        return true;
    }

    // Appends a finished value to the document; a container learns where its members are.
    void place(const Pending& p) {
        std::vector<JsonValue>& values = m_doc.m_values;
        values.push_back(p.value);
        if (p.first >= 0) values.back().m_offset = int32_t(p.first - int64_t(values.size() - 1));
    }

    bool value(int depth) {
        space();
        if (m_p == m_end) return false;
        Pending p;
        switch (*m_p) {
        case '{': return container(depth, JsonValue::Type::Object);
        case '[': return container(depth, JsonValue::Type::Array);
        case '"': {
            p.value.m_type = JsonValue::Type::String;
            std::string_view s;
            if (!string(s)) return false;
            p.value.m_text = s.data();
            p.value.m_size = uint32_t(s.size());
            break;
        }
        case 't':
        case 'f':
            p.value.m_type = JsonValue::Type::Boolean;
            p.value.m_boolean = *m_p == 't';
            if (!literal(*m_p == 't' ? "true" : "false")) return false;
            break;
        case 'n':
            if (!literal("null")) return false;
            break;
        default:
            if (!number(p.value)) return false;
        }
        m_pending.push_back(p);
        return true;
    }

    bool container(int depth, JsonValue::Type type) {
        if (depth >= m_maxDepth) {
            m_tooDeep = true;
            return false;
        }
        const bool object = type == JsonValue::Type::Object;
        ++m_p;
        const size_t base = m_pending.size();
        space();
        if (m_p != m_end && *m_p == (object ? '}' : ']')) {
            ++m_p;
        } else {
            for (;;) {
                std::string_view key;
                if (object) {
                    space();
                    if (m_p == m_end || *m_p != '"' || !string(key)) return false;
                    space();
                    if (m_p == m_end || *m_p != ':') return false;
                    ++m_p;
                }
                if (!value(depth + 1)) return false;
                if (object) {
                    m_pending.back().value.m_key = key.data();
                    m_pending.back().value.m_keyLength = uint32_t(key.size());
                }
                space();
                if (m_p == m_end) return false;
                if (*m_p == ',') {
                    ++m_p;
                    continue;
                }
                if (*m_p != (object ? '}' : ']')) return false;
                ++m_p;
                break;
            }
        }
        Pending c;
        c.value.m_type = type;
        c.first = int64_t(m_doc.m_values.size());
        const size_t n = m_pending.size() - base;
        if (!object) {
            for (size_t i = base; i < m_pending.size(); ++i) place(m_pending[i]);
            c.value.m_size = uint32_t(n);
        } else {
            // The members in the order of their keys; of a key given twice, the last value.
            m_order.resize(n);
            for (size_t i = 0; i < n; ++i) m_order[i] = base + i;
            auto keyOf = [&](size_t i) { return m_pending[i].value.key(); };
            const auto before = [&](size_t a, size_t b) { return keyOf(a) < keyOf(b); };
            if (n <= 16) {
                // Most objects of the art have a few members: an insertion sort (stable, as
                // the sort below) without the buffer std::stable_sort asks for.
                for (size_t i = 1; i < n; ++i)
                    for (size_t k = i; k > 0 && before(m_order[k], m_order[k - 1]); --k) std::swap(m_order[k], m_order[k - 1]);
            } else {
                std::stable_sort(m_order.begin(), m_order.end(), before);
            }
            for (size_t i = 0; i < n; ++i)
                if (i + 1 == n || keyOf(m_order[i + 1]) != keyOf(m_order[i])) {
                    place(m_pending[m_order[i]]);
                    ++c.value.m_size;
                }
        }
        m_pending.resize(base);
        m_pending.push_back(c);
        return true;
    }

    // A string at m_p (its opening quote); `out` is its text, in the source where it has no
    // escapes. Checks the UTF-8 and refuses control characters.
    bool string(std::string_view& out) {
        const char* start = ++m_p;
        bool escaped = false;
        while (m_p != m_end && *m_p != '"') {
            const uint8_t c = uint8_t(*m_p);
            if (c < 0x20) return false;
            if (c == '\\') {
                escaped = true;
                if (++m_p == m_end) return false;
                ++m_p;
            } else if (c < 0x80) {
                ++m_p;
            } else if (!utf8(c)) {
                return false;
            }
        }
        if (m_p == m_end) return false;
        std::string_view raw(start, size_t(m_p - start));
        ++m_p;
        if (!escaped) {
            out = raw;
            return true;
        }
        std::string& s = m_unescaped.emplace_back();
        if (!unescape(raw, s)) return false;
        out = s;
        return true;
    }

    // One UTF-8 sequence of more than one byte at m_p, led by `c`; moves past it.
    bool utf8(uint8_t c) {
        int more;
        uint32_t min;
        uint32_t v;
        if ((c & 0xe0) == 0xc0) more = 1, min = 0x80, v = c & 0x1f;
        else if ((c & 0xf0) == 0xe0) more = 2, min = 0x800, v = c & 0x0f;
        else if ((c & 0xf8) == 0xf0) more = 3, min = 0x10000, v = c & 0x07;
        else return false;
        if (m_end - m_p <= more) return false;
        for (int i = 1; i <= more; ++i) {
            const uint8_t b = uint8_t(m_p[i]);
            if ((b & 0xc0) != 0x80) return false;
            v = v << 6 | (b & 0x3f);
        }
        if (v < min || v > 0x10ffff || (v >= 0xd800 && v <= 0xdfff)) return false;
        m_p += more + 1;
        return true;
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    static bool hex4(std::string_view s, size_t at, uint32_t& out) {
        if (s.size() < at + 4) return false;
        out = 0;
        for (size_t i = at; i < at + 4; ++i) {
            int h = hex(s[i]);
            if (h < 0) return false;
            out = out << 4 | uint32_t(h);
        }
        return true;
    }
    static void putUtf8(uint32_t v, std::string& out) {
        if (v < 0x80) {
            out += char(v);
        } else if (v < 0x800) {
            out += char(0xc0 | v >> 6);
            out += char(0x80 | (v & 0x3f));
        } else if (v < 0x10000) {
            out += char(0xe0 | v >> 12);
            out += char(0x80 | (v >> 6 & 0x3f));
            out += char(0x80 | (v & 0x3f));
        } else {
            out += char(0xf0 | v >> 18);
            out += char(0x80 | (v >> 12 & 0x3f));
            out += char(0x80 | (v >> 6 & 0x3f));
            out += char(0x80 | (v & 0x3f));
        }
    }
    static bool unescape(std::string_view raw, std::string& out) {
        out.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\') {
                out += raw[i];
                continue;
            }
            const char e = raw[++i];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t v;
                if (!hex4(raw, i + 1, v)) return false;
                i += 4;
                if (v >= 0xdc00 && v <= 0xdfff) return false;  // a low surrogate alone
                if (v >= 0xd800 && v <= 0xdbff) {
                    uint32_t low;
                    if (raw.size() < i + 3 || raw[i + 1] != '\\' || raw[i + 2] != 'u' || !hex4(raw, i + 3, low) ||
                        low < 0xdc00 || low > 0xdfff)
                        return false;
                    i += 6;
                    v = 0x10000 + ((v - 0xd800) << 10) + (low - 0xdc00);
                }
                putUtf8(v, out);
                break;
            }
            default: return false;
            }
        }
        return true;
    }

    // A number as JSON writes it: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?. Whole numbers
    // that fit 64 bits are integers; the rest is read by strtod, as C reads it.
    bool number(JsonValue& v) {
        const char* start = m_p;
        auto digits = [&] {
            const char* from = m_p;
            while (m_p != m_end && *m_p >= '0' && *m_p <= '9') ++m_p;
            return m_p != from;
        };
        if (m_p != m_end && *m_p == '-') ++m_p;
        if (m_p == m_end) return false;
        if (*m_p == '0') ++m_p;
        else if (!digits()) return false;
        bool whole = true;
        if (m_p != m_end && *m_p == '.') {
            ++m_p;
            if (!digits()) return false;
            whole = false;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
            if (!digits()) return false;
            whole = false;
        }
        if (whole) {
            // Past 64 bits a whole number stands at the nearest end of the range.
            auto [end, ec] = std::from_chars(start, m_p, v.m_integer);
            v.m_type = JsonValue::Type::Integer;
            if (ec == std::errc::result_out_of_range)
                v.m_integer = *start == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
            return true;
        }
        v.m_type = JsonValue::Type::Float;
        if (!exactly(start, m_p, v.m_float)) {
            std::string token(start, m_p);
            v.m_float = std::strtod(token.c_str(), nullptr);
        }
        return true;
    }

    // The double nearest a number of at most 15 significant digits whose exponent, once the
    // digits are a whole number, lies within +-22 (the art's numbers): both are exact doubles,
    // so one multiplication or division rounds to the nearest, as strtod does. False for the rest.
    static bool exactly(const char* p, const char* end, double& out) {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const bool negative = *p == '-';
        if (negative) ++p;
        uint64_t digits = 0;
        int significant = 0, exponent = 0;
        bool fraction = false;
        for (; p != end && *p != 'e' && *p != 'E'; ++p) {
            if (*p == '.') {
                fraction = true;
                continue;
            }
            if (digits > 0 || *p != '0') ++significant;
            digits = digits * 10 + uint64_t(*p - '0');
            if (fraction) --exponent;
        }
        if (significant > 15) return false;
        if (p != end) {
            int written = 0;
            auto [after, ec] = std::from_chars(p + 1 + (p[1] == '+'), end, written);
            if (ec != std::errc() || after != end || written > 1000 || written < -1000) return false;
            exponent += written;
        }
        if (exponent < -22 || exponent > 22) return false;
        const double m = double(digits);
        out = exponent >= 0 ? m * kPowers[exponent] : m / kPowers[-exponent];
        if (negative) out = -out;
        return true;
    }

    const char* m_p;
    const char* m_end;
    int m_maxDepth;
    bool m_tooDeep = false;
    JsonDocument& m_doc;
    std::deque<std::string>& m_unescaped;
    std::vector<Pending> m_pending;
    std::vector<size_t> m_order;  // an object's members as they are sorted
};

std::optional<JsonDocument> JsonDocument::parse(std::string_view text, int maxDepth, Refusal* why) {
    JsonDocument doc;
    // Values reach their neighbours by 32-bit offsets: far more than any art file holds.
    if (text.size() > size_t(std::numeric_limits<int32_t>::max())) {
        if (why) why->message = "a text of " + std::to_string(text.size()) + " bytes is too large";
        return std::nullopt;
    }
    // Every value but the first follows a comma or opens a container: room for that many at
    // once, so that the values are written once, never moved as the vector grows. (Commas in
    // strings make it a little more.)
    size_t bound = 1;
    for (char c : text) bound += c == ',' || c == '[' || c == '{';
    doc.m_values.reserve(bound);
    JsonParser parser(text, maxDepth, doc, doc.m_unescaped);
    if (!parser.run()) {
        if (why) *why = parser.refusal(text);
        return std::nullopt;
    }
    return doc;
}

}  // namespace ll
