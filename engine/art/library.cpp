// library.cpp - loading and checking the art's JSON.
#include "engine/art/library.h"

#include "engine/art/json_document.h"
#include "engine/render/measure.h"


#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

namespace ll {


namespace {

// A number for messages, short even when it is huge.
std::string shortNumber(double v) {
    // Ten significant digits with sign, point and exponent take at most 17 characters, so the
    // buffer cannot cut a double short: 1e300 prints as "1e+300".
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

}  // namespace

// Builds a Library from parsed files, collecting every error with its place.
class LibraryLoader {
public:
    LibraryLoader(const OperationRegistry& ops, const FontSet* fonts) : m_ops(ops), m_fonts(fonts) {}

    Library::Result run(const std::vector<Library::Source>& sources) {
        std::vector<std::pair<std::string, JsonDocument>> docs;
        docs.reserve(sources.size());
        for (const auto& src : sources) {
            // The document refuses values nested past the limit (every step after it walks them
            // recursively), and the message says so.
            JsonDocument::Refusal why;
            std::optional<JsonDocument> doc = JsonDocument::parse(src.text, kMaxArtJsonDepth, &why);
            if (!doc) {
                m_errors.push_back(src.name + (why.tooDeep ? ": " : ": not a valid art file: ") + why.message);
                continue;
            }
            if (!doc->root().is_object()) {
                m_errors.push_back(src.name + ": not a valid art file (the JSON is not an object)");
                continue;
            }
            docs.emplace_back(src.name, std::move(*doc));
        }
        // Two passes: first every name, so that clips may place clips defined later or elsewhere.
        for (auto& [file, doc] : docs) declare(file, doc.root());
        for (auto& [file, doc] : docs) define(file, doc.root());
        checkNesting();
        Library::Result result;
        result.errors = std::move(m_errors);
        if (result.errors.empty()) result.library = std::move(m_lib);
        return result;
    }

private:
    void error(const std::string& where, const std::string& what) { m_errors.push_back(where + ": " + what); }

    void declare(const std::string& file, const JsonValue& doc) {
        for (const char* section : {"graphics", "clips"}) {
            if (!doc.contains(section)) continue;
            if (!doc[section].is_object()) {
                error(file, std::string("'") + section + "' must be an object");
                continue;
            }
            for (auto it = doc[section].begin(); it != doc[section].end(); ++it) {
                const std::string& name = it.key();
                if (m_owner.count(name)) {
                    error(file, "'" + name + "' is already defined in " + m_owner[name]);
                    continue;
                }
                m_owner[name] = file;
                if (section[0] == 'g') {
                    m_lib.m_graphics[name] = std::make_unique<GraphicDef>();
                    m_lib.m_graphics[name]->name = name;
                } else {
                    m_lib.m_clips[name] = std::make_unique<ClipDef>();
                    m_lib.m_clips[name]->name = name;
                }
            }
        }
    }

    // Defines what declare() gave this file. A name refused there (taken by another file, or by
    // the other section of this one) has no entry of this section and is skipped.
    void define(const std::string& file, const JsonValue& doc) {
        if (doc["graphics"].is_object())
            for (auto it = doc["graphics"].begin(); it != doc["graphics"].end(); ++it)
                if (GraphicDef* g = declared(m_lib.m_graphics, file, it.key())) defineGraphic(file, *g, it.value());
        if (doc["clips"].is_object())
            for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it)
                if (ClipDef* c = declared(m_lib.m_clips, file, it.key())) defineClip(file, *c, it.value());
    }

    // The entry `name` of one section if declare() made it for `file`, else null.
    template <class Def>
    Def* declared(const std::map<std::string, std::unique_ptr<Def>>& section, const std::string& file,
                  const std::string& name) {
        auto owner = m_owner.find(name);
        auto entry = section.find(name);
        if (owner == m_owner.end() || owner->second != file || entry == section.end()) return nullptr;
        return entry->second.get();
    }

    // -- graphics -------------------------------------------------------------------------------

    std::optional<Color> parseColor(const std::string& s) {
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        auto hexDigit = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        // Two hex digits.
        auto byte = [&](size_t at, uint8_t& out) {
            const int high = hexDigit(s[at]), low = hexDigit(s[at + 1]);
            out = uint8_t(high * 16 + low);
            return high >= 0 && low >= 0;
        };
        Color c;
        if (!byte(1, c.r) || !byte(3, c.g) || !byte(5, c.b)) return std::nullopt;
        if (s.size() == 9 && !byte(7, c.a)) return std::nullopt;
        return c;
    }

    Paint parsePaint(const std::string& where, const JsonValue& j) {
        Paint p;
        if (j.is_string()) {
            if (auto c = parseColor(j.get<std::string>())) {
                p.kind = Paint::Kind::Solid;
                p.color = *c;
            } else {
                error(where, "bad colour " + j.dump() + " (use #rrggbb or #rrggbbaa)");
            }
            return p;
        }
        if (j.is_object() && j["linear"].is_array() && j["linear"].size() == 4 &&
            j["stops"].is_array() && j["stops"].size() >= 2) {
            const JsonValue& l = j["linear"];
            p.kind = Paint::Kind::Linear;
            p.from = {number(where, l[0]), number(where, l[1])};
            p.to = {number(where, l[2]), number(where, l[3])};
            for (const JsonValue& stop : j["stops"]) {
                std::optional<Color> c;
                if (stop.is_array() && stop.size() == 2 && stop[0].is_number() && stop[1].is_string())
                    c = parseColor(stop[1].get<std::string>());
                if (!c) {
                    error(where, "bad gradient stop " + stop.dump() + " (use [offset, \"#rrggbb\"])");
                    return Paint{};
                }
                p.stops.push_back({number(where, stop[0]), *c});
            }
            return p;
        }
        error(where, "bad paint " + j.dump());
        return p;
    }

    // Typed look-ups that fall back to a default when the key is missing or of another type.
    // (A key that is missing, or looked up in what is not an object, reads as null.)
    static int intField(const JsonValue& j, const char* key, int fallback) {
        const JsonValue& v = j[key];
        return v.is_number_integer() ? v.get<int>() : fallback;
    }
    static bool boolField(const JsonValue& j, const char* key, bool fallback) {
        const JsonValue& v = j[key];
        return v.is_boolean() ? v.get<bool>() : fallback;
    }
    static std::string stringField(const JsonValue& j, const char* key, const std::string& fallback = {}) {
        const JsonValue& v = j[key];
        return v.is_string() ? v.get<std::string>() : fallback;
    }
    float numberField(const std::string& where, const JsonValue& j, const char* key, float fallback) {
        const JsonValue& v = j[key];
        return v.is_number() ? number(where, v, fallback) : fallback;
    }

    // A number of the art: finite and within kMaxArtNumber, else an error and `fallback`.
    float number(const std::string& where, const JsonValue& j, float fallback = 0) {
        if (!j.is_number()) return fallback;
        const double v = j.get<double>();
        if (!(std::fabs(v) <= kMaxArtNumber)) {
            error(where, "the number " + shortNumber(v) + " is outside " + shortNumber(-kMaxArtNumber) + ".." +
                             shortNumber(kMaxArtNumber));
            return fallback;
        }
        return float(v);
    }

    bool numbers(const std::string& where, const JsonValue& j, const char* key, size_t n, float* out) {
        const JsonValue& a = j[key];
        if (!a.is_array() || a.size() != n) {
            error(where, std::string("'") + key + "' needs " + std::to_string(n) + " numbers");
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            if (!a[i].is_number()) {
                error(where, std::string("'") + key + "' needs " + std::to_string(n) + " numbers");
                return false;
            }
            out[i] = number(where, a[i]);
        }
        return true;
    }

    // shapeBounds of a text shape. The art writes the same words at the same place in many
    // graphics (a letter on each of its pages), and measuring lays out and outlines every glyph.
    Rect textBounds(const ShapeDef& shape) {
        const float stroke = !shape.stroke.isNone() && shape.strokeWidth > 0 ? shape.strokeWidth : 0;
        auto key = std::make_tuple(shape.text, shape.fontSize, shape.bold, shape.align, shape.x, shape.y, stroke);
        auto [it, fresh] = m_textBounds.try_emplace(std::move(key));
        if (fresh) it->second = shapeBounds(shape, m_fonts);
        return it->second;
    }

    void defineGraphic(const std::string& file, GraphicDef& g, const JsonValue& j) {
        std::string where = file + ": graphic '" + g.name + "'";
        if (!j.is_object() || !j.contains("shapes") || !j["shapes"].is_array()) {
            error(where, "needs a 'shapes' list");
            return;
        }
        if (j["shapes"].size() > kMaxGraphicShapes) {
            error(where, "more than " + std::to_string(kMaxGraphicShapes) + " shapes");
            return;
        }
        Rect bounds;
        // Room for them all at once: a shape is large, and growing the list would move each.
        g.shapes.reserve(j["shapes"].size());
        for (size_t i = 0; i < j["shapes"].size(); ++i) {
            const JsonValue& s = j["shapes"][i];
            std::string at = where + " shape " + std::to_string(i + 1);
            if (!s.is_object()) {
                error(at, "must be an object");
                continue;
            }
            ShapeDef shape;
            float v[4];
            if (s["path"].is_string()) {
                shape.kind = ShapeDef::Kind::Path;
                shape.path = s["path"].get<std::string>();
                if (shape.path.size() > kMaxPathChars) {
                    error(at, "a path of " + std::to_string(shape.path.size()) + " characters, over the limit of " +
                                  std::to_string(kMaxPathChars));
                    continue;
                }
            } else if (s.contains("circle")) {
                if (!numbers(at, s, "circle", 3, v)) continue;
                shape.kind = ShapeDef::Kind::Circle;
                shape.cx = v[0], shape.cy = v[1], shape.rx = shape.ry = v[2];
            } else if (s.contains("ellipse")) {
                if (!numbers(at, s, "ellipse", 4, v)) continue;
                shape.kind = ShapeDef::Kind::Ellipse;
                shape.cx = v[0], shape.cy = v[1], shape.rx = v[2], shape.ry = v[3];
            } else if (s.contains("rect")) {
                if (!numbers(at, s, "rect", 4, v)) continue;
                shape.kind = ShapeDef::Kind::RoundRect;
                shape.x = v[0], shape.y = v[1], shape.w = v[2], shape.h = v[3];
                shape.radius = numberField(at, s, "radius", 0);
            } else if (s["text"].is_string()) {
                shape.kind = ShapeDef::Kind::Text;
                shape.text = s["text"].get<std::string>();
                if (shape.text.size() > kMaxTextChars) {
                    error(at, "a text of " + std::to_string(shape.text.size()) + " characters, over the limit of " +
                                  std::to_string(kMaxTextChars));
                    continue;
                }
                shape.x = numberField(at, s, "x", 0);
                shape.y = numberField(at, s, "y", 0);
                shape.fontSize = numberField(at, s, "size", 32);
                shape.bold = boolField(s, "bold", false);
                std::string align = stringField(s, "align", "left");
                if (align == "centre" || align == "center") shape.align = TextAlign::Centre;
                else if (align == "right") shape.align = TextAlign::Right;
                else if (align != "left") error(at, "bad text align '" + align + "'");
            } else {
                error(at, "needs one of path, circle, ellipse, rect, text");
                continue;
            }
            if (s.contains("fill")) shape.fill = parsePaint(at, s["fill"]);
            if (s.contains("stroke")) shape.stroke = parsePaint(at, s["stroke"]);
            shape.strokeWidth = numberField(at, s, "width", shape.stroke.isNone() ? 0 : 1);
            std::string rule = stringField(s, "rule", "nonzero");
            if (rule == "evenodd") shape.fillRule = FillRule::EvenOdd;
            else if (rule != "nonzero") error(at, "bad fill rule '" + rule + "'");
            // The graphic's bounds as graphicBounds gives them, each path parsed once, for its
            // check and its bounds.
            const bool painted = !shape.fill.isNone() || !shape.stroke.isNone();
            if (shape.kind == ShapeDef::Kind::Path) {
                std::string problem;
                std::optional<Rect> outline = parsePathBounds(shape.path, &problem);
                if (!outline) error(at, "bad path: " + problem);
                if (painted) bounds = bounds.united(outlineBounds(shape, outline));
            } else if (painted) {
                bounds = bounds.united(shape.kind == ShapeDef::Kind::Text ? textBounds(shape) : shapeBounds(shape, m_fonts));
            }
            g.shapes.push_back(std::move(shape));
        }
        g.bounds = bounds;
        // Relative path steps can add up to far more than any one number.
        const Rect& b = g.bounds;
        if (!(std::fabs(b.x0) <= kMaxGraphicReach && std::fabs(b.y0) <= kMaxGraphicReach &&
              std::fabs(b.x1) <= kMaxGraphicReach && std::fabs(b.y1) <= kMaxGraphicReach)) {
            error(where, "reaches beyond " + shortNumber(-kMaxGraphicReach) + ".." + shortNumber(kMaxGraphicReach));
            g.bounds = {};
        }
    }

    // -- clips ----------------------------------------------------------------------------------

    void readTransformFields(const std::string& where, const JsonValue& j, Transform& t) {
        auto field = [&](const char* key, float& out) {
            const JsonValue& v = j[key];
            if (v.is_number()) out = number(where, v, out);
        };
        field("x", t.x);
        field("y", t.y);
        if (const JsonValue& scale = j["scale"]; scale.is_number()) t.scaleX = t.scaleY = number(where, scale, 1);
        field("scaleX", t.scaleX);
        field("scaleY", t.scaleY);
        field("rotation", t.rotation);
        field("alpha", t.alpha);
        field("draw", t.draw);
    }

    // A frame number given as a JSON object key ("12").
    static int frameKey(const std::string& key) {
        // Returns 0 for text that is not a whole number: "12a", "+5", an empty key or one too big
        // for an int. A minus sign is read, so "-3" gives -3, and callers must check the range
        // themselves.
        int v = 0;
        auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
        return ec == std::errc() && p == key.data() + key.size() ? v : 0;
    }

    void defineClip(const std::string& file, ClipDef& c, const JsonValue& j) {
        std::string where = file + ": clip '" + c.name + "'";
        if (!j.is_object()) {
            error(where, "must be an object");
            return;
        }
        const JsonValue* frames = j.contains("frames") ? &j["frames"] : nullptr;
        if (frames && !frames->is_number_integer()) error(where, "'frames' must be a whole number");
        if (frames && frames->is_number_integer() && frames->get<int64_t>() > kMaxClipFrames) {
            error(where, std::to_string(frames->get<int64_t>()) + " frames, over the limit of " +
                             std::to_string(kMaxClipFrames));
            return;
        }
        c.frameCount = intField(j, "frames", 1);
        if (c.frameCount < 1) {
            error(where, "needs at least one frame");
            c.frameCount = 1;
        }
        c.screen = stringField(j, "screen");
        if (j["labels"].is_object()) {
            for (auto it = j["labels"].begin(); it != j["labels"].end(); ++it) {
                int frame = frameKey(it.key());
                std::string at = where + " frame " + it.key();
                if (frame < 1 || frame > c.frameCount) {
                    error(at, "label on a frame the clip does not have (it has " + std::to_string(c.frameCount) + ")");
                    continue;
                }
                if (!it.value().is_string()) {
                    error(at, "a label must be a string");
                    continue;
                }
                std::string label = it.value().get<std::string>();
                if (auto [existing, fresh] = c.labels.emplace(label, frame); !fresh)
                    error(at, "label '" + label + "' is used twice (also on frame " + std::to_string(existing->second) + ")");
            }
        }
        if (j["layers"].is_array()) {
            size_t spans = 0;
            for (const JsonValue& layer : j["layers"])
                if (layer.is_object() && layer["spans"].is_array()) spans += layer["spans"].size();
            if (j["layers"].size() > kMaxClipLayers) {
                error(where, "more than " + std::to_string(kMaxClipLayers) + " layers");
                return;
            }
            if (spans > kMaxClipSpans) {
                error(where, "more than " + std::to_string(kMaxClipSpans) + " spans");
                return;
            }
        }
        if (j["layers"].is_array())
            for (size_t i = 0; i < j["layers"].size(); ++i)
                defineLayer(where + " layer " + std::to_string(i + 1), c, j["layers"][i]);
        if (j["actions"].is_object())
            for (auto it = j["actions"].begin(); it != j["actions"].end(); ++it)
                defineActions(where + " frame " + it.key(), c, frameKey(it.key()), it.value());
        if (j.contains("beat")) defineBeat(where, c, j["beat"]);
    }

    void defineBeat(const std::string& where, ClipDef& c, const JsonValue& beat) {
        if (!beat.is_number_integer() || beat.get<int64_t>() < 1 || beat.get<int64_t>() > c.frameCount) {
            error(where, "'beat' must be a whole number of frames from 1 to the clip's " + std::to_string(c.frameCount));
            return;
        }
        const int frames = int(beat.get<int64_t>());
        if (c.frameCount % frames != 0) {
            error(where, "a clip that keeps a beat of " + std::to_string(frames) + " frames must be a whole number of beats long, not " +
                             std::to_string(c.frameCount) + " frames");
            return;
        }
        // It joins the beat part way through its loop, so no frame of it may ask for anything.
        if (!c.actions.empty()) {
            error(where + " frame " + std::to_string(c.actions.begin()->first), "a clip that keeps a beat has no frame actions");
            return;
        }
        c.beat = frames;
    }

    void defineLayer(const std::string& where, ClipDef& c, const JsonValue& j) {
        Layer layer;
        layer.name = stringField(j, "name");
        if (j["spans"].is_array()) {
            for (const JsonValue& s : j["spans"]) {
                if (auto p = definePlacement(where, c, s)) layer.spans.push_back(std::move(*p));
            }
        }
        std::sort(layer.spans.begin(), layer.spans.end(),
                  [](const Placement& a, const Placement& b) { return a.from < b.from; });
        for (size_t i = 1; i < layer.spans.size(); ++i)
            if (layer.spans[i].from <= layer.spans[i - 1].to)
                error(where + " frame " + std::to_string(layer.spans[i].from), "two spans overlap on one layer");
        c.layers.push_back(std::move(layer));
    }

    std::optional<Placement> definePlacement(const std::string& where, const ClipDef& c, const JsonValue& s) {
        if (!s.is_object()) {
            error(where, "a span must be an object");
            return std::nullopt;
        }
        Placement p;
        if (s["frame"].is_number_integer()) {
            p.from = p.to = s["frame"].get<int>();
        } else if (s["frames"].is_array() && s["frames"].size() == 2 &&
                   s["frames"][0].is_number_integer() && s["frames"][1].is_number_integer()) {
            p.from = s["frames"][0].get<int>();
            p.to = s["frames"][1].get<int>();
        } else {
            p.from = 1;
            p.to = c.frameCount;
        }
        std::string at = where + " frame " + std::to_string(p.from);
        if (p.from < 1 || p.to > c.frameCount || p.from > p.to) {
            error(at, "span " + std::to_string(p.from) + ".." + std::to_string(p.to) + " is outside the clip's " +
                          std::to_string(c.frameCount) + " frames");
            return std::nullopt;
        }
        if (s["graphic"].is_string()) {
            p.graphic = m_lib.graphic(s["graphic"].get<std::string>());
            if (!p.graphic) error(at, "unknown graphic '" + s["graphic"].get<std::string>() + "'");
        } else if (s["clip"].is_string()) {
            p.clip = m_lib.clip(s["clip"].get<std::string>());
            if (!p.clip) error(at, "unknown clip '" + s["clip"].get<std::string>() + "'");
            else m_placesClip[&c].insert(p.clip);
        } else {
            error(at, "a span needs a 'graphic' or a 'clip'");
        }
        if (!p.graphic && !p.clip) return std::nullopt;
        p.name = stringField(s, "name");
        p.visible = boolField(s, "visible", true);
        p.mouseEnabled = boolField(s, "mouseEnabled", true);
        p.mouseChildren = boolField(s, "mouseChildren", true);
        p.buttonMode = boolField(s, "buttonMode", false);
        Keyframe first;
        first.frame = p.from;
        readTransformFields(at, s, first.transform);
        first.tween = boolField(s, "tween", false);
        first.every = stepsOf(at, s);
        p.keys.push_back(first);
        if (s["keys"].is_array()) {
            for (const JsonValue& k : s["keys"]) {
                Keyframe key = p.keys.back();
                key.frame = intField(k, "frame", 0);
                if (key.frame <= p.keys.back().frame || key.frame > p.to) {
                    error(at, "keyframe " + k.dump() + " must lie after the previous one, inside the span");
                    continue;
                }
                readTransformFields(at, k, key.transform);
                key.tween = boolField(k, "tween", false);
                key.every = stepsOf(at, k);
                p.keys.push_back(key);
            }
        }
        return p;
    }

    // A key's "every": the tween from it moves on every so many frames (1, the default: every one).
    int stepsOf(const std::string& where, const JsonValue& key) {
        if (!key.is_object() || !key.contains("every")) return 1;
        const JsonValue& every = key["every"];
        if (!every.is_number_integer() || every.get<int64_t>() < 1 || every.get<int64_t>() > kMaxClipFrames) {
            error(where, "'every' must be a whole number of frames, at least 1, not " + every.dump());
            return 1;
        }
        return int(every.get<int64_t>());
    }

    void defineActions(const std::string& where, ClipDef& c, int frame, const JsonValue& list) {
        if (frame < 1 || frame > c.frameCount) {
            error(where, "actions on a frame the clip does not have (it has " + std::to_string(c.frameCount) + ")");
            return;
        }
        if (!list.is_array()) {
            error(where, "actions must be a list of strings");
            return;
        }
        for (const JsonValue& a : list) {
            if (!a.is_string()) {
                error(where, "an action must be a string, not " + a.dump());
                continue;
            }
            std::string text = a.get<std::string>();
            std::string verb = text.substr(0, text.find(' '));
            std::string arg = text.size() > verb.size() ? text.substr(verb.size() + 1) : std::string();
            FrameAction action;
            action.text = text;
            if (verb == "stop" && arg.empty()) {
                action.kind = FrameAction::Kind::Stop;
            } else if (verb == "play" && arg.empty()) {
                action.kind = FrameAction::Kind::Play;
            } else if (verb == "goto" && !arg.empty()) {
                action.kind = FrameAction::Kind::Goto;
                action.frame = frameKey(arg);
                if (action.frame < 0 || arg == "0") {
                    error(where, "'" + text + "': frames are numbered from 1");
                    continue;
                }
                if (action.frame == 0) action.frame = c.frameOf(arg);
                if (action.frame == 0) {
                    error(where, "'" + text + "': the clip has no frame label '" + arg + "'");
                    continue;
                }
                if (action.frame > c.frameCount) {
                    error(where, "'" + text + "': the clip has only " + std::to_string(c.frameCount) + " frames");
                    continue;
                }
            } else if (verb == "call" && !arg.empty()) {
                action.kind = FrameAction::Kind::Call;
                action.operation = m_ops.find(arg);
                if (action.operation < 0) {
                    error(where, "'" + text + "': unknown operation '" + arg + "'");
                    continue;
                }
            } else {
                error(where, "unknown action '" + text + "' (use stop, play, goto N|label, call NAME)");
                continue;
            }
            c.actions[frame].push_back(std::move(action));
        }
    }

    // A clip that places itself, directly or through others, would be built without end, and
    // one nested past kMaxClipNesting would exhaust the stack of everything that walks the tree.
    // A depth-first walk with a stack of its own (the art may nest as deep as it likes) gives
    // each clip its height: 1 plus its deepest child's.
    void checkNesting() {
        // If A places B and B places C, then C gets 1, B gets 2 and A gets 3.
        std::map<const ClipDef*, int> height;  // 0 while the clip is on the walk's path
        // One level of the walk: a clip and the next child to visit. The iterators stay valid
        // although m_placesClip[...] may add an empty set for a clip that places nothing, because
        // inserting into a std::map does not move its other elements.
        struct Step {
            const ClipDef* clip;
            std::set<const ClipDef*>::const_iterator next;
        };
        for (const auto& [name, def] : m_lib.m_clips) {
            // A clip measured in an earlier walk lies below the clip that walk began with, so its
            // height is smaller than one that has already passed the limit.
            if (height.count(def.get())) continue;
            std::vector<Step> path{{def.get(), m_placesClip[def.get()].begin()}};
            height[def.get()] = 0;
            while (!path.empty()) {
                Step& top = path.back();
                if (top.next == m_placesClip[top.clip].end()) {
                    int h = 1;
                    // The children are finished by the time their parent runs out of them, so
                    // their heights are final. A clip without children gets 1.
                    for (const ClipDef* child : m_placesClip[top.clip]) h = std::max(h, height[child] + 1);
                    height[top.clip] = h;
                    path.pop_back();
                    continue;
                }
                // Moves on before the push below, which may reallocate the path and leave `top`
                // dangling.
                const ClipDef* child = *top.next++;
                auto [it, fresh] = height.emplace(child, 0);
                if (fresh) {
                    path.push_back({child, m_placesClip[child].begin()});
                } else if (it->second == 0) {
                    // A height of 0 means that the child is still on the path, so the walk has
                    // come back to one of its own ancestors. A child reached twice by separate
                    // branches has a height above 0 by then and is fine.
                    error(m_owner[child->name] + ": clip '" + child->name + "'", "places itself (through its children)");
                    return;
                }
            }
            if (height[def.get()] > kMaxClipNesting) {
                error(m_owner[name] + ": clip '" + name + "'",
                      "clips nested deeper than " + std::to_string(kMaxClipNesting) + " levels");
                // Stops at the first clip that is too deep, as the cycle check does, so this step
                // adds at most one error.
                return;
            }
        }
    }

    const OperationRegistry& m_ops;
    const FontSet* m_fonts;
    Library m_lib;
    std::vector<std::string> m_errors;
    std::map<std::string, std::string> m_owner;  // name -> file
    std::map<const ClipDef*, std::set<const ClipDef*>> m_placesClip;
    std::map<std::tuple<std::string, float, bool, TextAlign, float, float, float>, Rect> m_textBounds;
};

Library::Result Library::load(const std::vector<Source>& sources, const OperationRegistry& ops, const FontSet* fonts) {
    return LibraryLoader(ops, fonts).run(sources);
}

Library::Result Library::loadFiles(const std::vector<std::string>& paths, const OperationRegistry& ops,
                                   const FontSet* fonts) {
    std::vector<Source> sources;
    std::vector<std::string> unreadable;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::string text;
        if (in) {
            text.resize(size_t(std::max<std::streamoff>(0, in.tellg())));
            in.seekg(0);
            in.read(text.data(), std::streamsize(text.size()));
        }
        if (!in) {
            unreadable.push_back(path + ": cannot read the art file");
            continue;
        }
        sources.push_back({path, std::move(text)});
    }
    Result r = load(sources, ops, fonts);
    if (!unreadable.empty()) {
        r.library.reset();
        r.errors.insert(r.errors.begin(), unreadable.begin(), unreadable.end());
    }
    return r;
}

// Looks at the directory itself, not below it, and takes the exact extension ".json". A directory
// that cannot be opened gives an empty list, because the error goes to `ec`.
std::vector<std::string> Library::filesIn(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    // The order of a directory listing is unspecified. Sorting makes the order of messages, and
    // which file owns a name defined twice, the same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Null for an unknown name. The library owns the definition, so the pointer must not be used after
// the library is gone.
const ClipDef* Library::clip(const std::string& name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : it->second.get();
}

// Works like clip(). The loader calls both while it is still filling the library, and reports a
// null as an unknown name.
const GraphicDef* Library::graphic(const std::string& name) const {
    auto it = m_graphics.find(name);
    return it == m_graphics.end() ? nullptr : it->second.get();
}

}  // namespace ll
