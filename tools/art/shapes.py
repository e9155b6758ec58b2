"""shapes.py - small builders for the art library's JSON: shapes, paints, colours, graphics,
clips and spans, plus the shared looks (outlined limbs, shaded balls, round buttons, stars).

Every builder returns plain dicts and lists in the art file's format (see the loader's header,
engine/art/library.h). The Library object collects graphics and clips by name and refuses a
name used twice, so a typo shows at generation time rather than as a load error.
Depends on: the Python 3 standard library only.
"""

import json
import math
import os
import re

# The dark outline every character and control wears.
OL = "#3a2a1a"
OLW = 6
WHITE = "#ffffff"

# Andika Bold advance widths for a 100-unit em (measured from the bundled font), used to lay
# out single letters of titles; other characters fall back to an average.
BOLD_ADVANCE = {
    "A": 72.5, "B": 67.6, "C": 67.6, "D": 72.5, "E": 59.2, "F": 58.6, "G": 71.9, "H": 74.0,
    "I": 51.0, "J": 50.3, "K": 69.8, "L": 55.2, "M": 90.6, "N": 75.4, "O": 73.2, "P": 62.3,
    "Q": 75.4, "R": 67.4, "S": 60.7, "T": 61.8, "U": 72.8, "V": 71.5, "W": 104.2, "X": 66.7,
    "Y": 66.6, "Z": 61.0, "a": 61.3, "b": 59.3, "c": 49.9, "d": 61.8, "e": 54.2, "f": 39.1,
    "g": 57.9, "h": 60.3, "i": 31.2, "j": 32.7, "k": 55.6, "l": 31.2, "m": 85.9, "n": 60.8,
    "o": 56.6, "p": 60.3, "q": 59.1, "r": 48.6, "s": 50.5, "t": 43.2, "u": 60.8, "v": 53.9,
    "w": 76.7, "x": 57.9, "y": 53.7, "z": 51.8, " ": 26.9, "!": 38.1, "?": 53.2, "'": 30.5,
    ".": 34.7, ",": 32.5,
}


def advance(ch, size):
    """Advance width of one Andika Bold character at `size`."""
    return BOLD_ADVANCE.get(ch, 60.5) * size / 100.0


def text_width(text, size):
    return sum(advance(ch, size) for ch in text)


# -- colours ------------------------------------------------------------------------------------

def _rgb(hexcol):
    h = hexcol.lstrip("#")
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)], (h[6:8] if len(h) == 8 else "")


def _hex(rgb, alpha=""):
    return "#" + "".join("%02x" % max(0, min(255, int(round(v)))) for v in rgb) + alpha


def mix(a, b, t):
    """Colour a moved the share t towards colour b (alpha of a kept)."""
    ra, alpha = _rgb(a)
    rb, _ = _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)], alpha)


def dark(c, t=0.25):
    return mix(c, "#1a0f08", t)


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def alpha(c, a):
    """Colour c with opacity a (0..1)."""
    rgb, _ = _rgb(c)
    return _hex(rgb, "%02x" % int(round(a * 255)))


def grey_colour(c):
    """A soft, light grey of the same brightness: how a locked piece looks."""
    rgb, a = _rgb(c)
    y = 0.3 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2]
    y = 120 + y * 0.5
    return _hex([y, y, y + 4], a)


def _map_paint(p, fn):
    if isinstance(p, str):
        return fn(p)
    if isinstance(p, dict) and "stops" in p:
        q = dict(p)
        q["stops"] = [[o, fn(c)] for o, c in p["stops"]]
        return q
    return p


def recolour(shapes, fn):
    """The shapes with every fill and stroke colour passed through fn."""
    out = []
    for s in shapes:
        t = dict(s)
        for key in ("fill", "stroke"):
            if key in t:
                t[key] = _map_paint(t[key], fn)
        out.append(t)
    return out


def greyed(shapes):
    return recolour(shapes, grey_colour)


# -- paints and shapes ------------------------------------------------------------------------

def lin(x0, y0, x1, y1, *stops):
    """A linear gradient; stops are colours spread evenly, or (offset, colour) pairs."""
    if stops and isinstance(stops[0], (list, tuple)):
        st = [[float(o), c] for o, c in stops]
    else:
        n = len(stops)
        st = [[i / (n - 1), c] for i, c in enumerate(stops)]
    return {"linear": [x0, y0, x1, y1], "stops": st}


def vgrad(y0, y1, top, bottom):
    return lin(0, y0, 0, y1, top, bottom)


def _paint(shape, fill, stroke, width):
    if fill is not None:
        shape["fill"] = fill
    if stroke is not None:
        shape["stroke"] = stroke
        shape["width"] = width
    return shape


def r1(v):
    return round(v, 1) if isinstance(v, float) else v


def circle(cx, cy, r, fill=None, stroke=None, width=OLW):
    return _paint({"circle": [r1(cx), r1(cy), r1(r)]}, fill, stroke, width)


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, width=OLW):
    return _paint({"ellipse": [r1(cx), r1(cy), r1(rx), r1(ry)]}, fill, stroke, width)


def rect(x, y, w, h, radius=0, fill=None, stroke=None, width=OLW):
    s = {"rect": [r1(x), r1(y), r1(w), r1(h)]}
    if radius:
        s["radius"] = r1(radius)
    return _paint(s, fill, stroke, width)


def path(d, fill=None, stroke=None, width=OLW, rule=None):
    s = {"path": d}
    if rule:
        s["rule"] = rule
    return _paint(s, fill, stroke, width)


def text(t, x, y, size, fill=None, stroke=None, width=OLW, align="centre", bold=True):
    s = {"text": t, "x": r1(x), "y": r1(y), "size": size, "align": align}
    if bold:
        s["bold"] = True
    return _paint(s, fill, stroke, width)


def outlined_text(t, x, y, size, fill, outline=OL, width=10, align="centre", shadow=True):
    """Bold text with a thick outline round it (drawn under the fill) and a soft drop shadow."""
    out = []
    if shadow:
        out.append(text(t, x + 3, y + 6, size, alpha(outline, 0.35), alpha(outline, 0.35), width, align))
    out.append(text(t, x, y, size, outline, outline, width, align))
    out.append(text(t, x, y, size, fill, None, 0, align))
    return out


def fmt(v):
    v = round(v, 1)
    return str(int(v)) if v == int(v) else str(v)


def poly(points, close=True):
    d = "M" + " L".join(fmt(x) + " " + fmt(y) for x, y in points)
    return d + (" Z" if close else "")


def limb(points, colour, w=30, curve=True):
    """An outlined limb (arm, leg, tail) along points: a dark stroke with a coloured one inside.
    With curve, the middle points become quadratic control points of a smooth line."""
    if curve and len(points) == 3:
        (x0, y0), (x1, y1), (x2, y2) = points
        d = "M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x0, y0, x1, y1, x2, y2))
    else:
        d = poly(points, close=False)
    return [path(d, None, OL, w + 2 * OLW), path(d, None, colour, w)]


def line(points, colour=OL, w=OLW):
    return path(poly(points, close=False), None, colour, w)


def ball(cx, cy, r, colour, outline=True, shade=0.22, shine=True):
    """A shaded round body: base colour, a darker crescent on the lower right, a shine on the
    upper left, the outline last so that it stays crisp over the shading."""
    out = [circle(cx, cy, r, colour)]
    # The crescent: the circle's right half minus a half-ellipse through the same poles.
    a = math.radians(-60)
    x0, y0 = cx + r * math.cos(a), cy + r * math.sin(a)
    b = math.radians(130)
    x1, y1 = cx + r * math.cos(b), cy + r * math.sin(b)
    d = "M%s %s A%s %s 0 0 1 %s %s A%s %s 0 0 0 %s %s Z" % tuple(
        fmt(v) for v in (x0, y0, r, r, x1, y1, r * 0.92, r * 0.80, x0, y0))
    out.append(path(d, dark(colour, shade)))
    if shine:
        out.append(ellipse(cx - r * 0.38, cy - r * 0.42, r * 0.28, r * 0.18, alpha(WHITE, 0.55)))
    if outline:
        out.append(circle(cx, cy, r, None, OL, OLW))
    return out


def oval(cx, cy, rx, ry, colour, shade=0.2, shine=True, stroke=True):
    """A shaded ellipse: gradient from light (upper left) to dark (lower right), a shine."""
    fill = lin(cx - rx, cy - ry, cx + rx * 0.6, cy + ry, light(colour, 0.18), colour, dark(colour, shade))
    out = [ellipse(cx, cy, rx, ry, fill, OL if stroke else None, OLW)]
    if shine:
        out.append(ellipse(cx - rx * 0.35, cy - ry * 0.5, rx * 0.3, ry * 0.16, alpha(WHITE, 0.45)))
    return out


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star(cx, cy, r_out, r_in, n=5, rot=-90):
    """A star with softly rounded points (quadratic curves through the inner corners)."""
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    d = ""
    m = len(pts)
    for i in range(m):
        p = pts[i]
        if i % 2 == 0:
            # Points: come in and leave along the edges, rounding over the tip.
            prev_p, next_p = pts[i - 1], pts[(i + 1) % m]
            a = (p[0] + (prev_p[0] - p[0]) * 0.12, p[1] + (prev_p[1] - p[1]) * 0.12)
            b = (p[0] + (next_p[0] - p[0]) * 0.12, p[1] + (next_p[1] - p[1]) * 0.12)
            d += ("M" if i == 0 else " L") + fmt(a[0]) + " " + fmt(a[1])
            d += " Q%s %s %s %s" % (fmt(p[0]), fmt(p[1]), fmt(b[0]), fmt(b[1]))
        else:
            d += " L" + fmt(p[0]) + " " + fmt(p[1])
    return d + " Z"


def gold_star(cx, cy, r, outline=True):
    d = rounded_star(cx, cy, r, r * 0.5)
    out = [path(d, lin(cx, cy - r, cx, cy + r, "#fff3a0", "#ffd23a", "#f5a300"),
                OL if outline else None, OLW)]
    out.append(path(rounded_star(cx - r * 0.1, cy - r * 0.12, r * 0.45, r * 0.22), alpha(WHITE, 0.5)))
    return out


def sparkle(cx, cy, r, colour="#fff6b0"):
    """A four-pointed twinkle."""
    k = r * 0.22
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
        cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r,
        cx - k, cy + k, cx - r, cy, cx - k, cy - k, cx, cy - r))
    return path(d, colour)


def cloud(cx, cy, s=1.0):
    """A fluffy cloud of overlapping puffs, white with a soft blue underside."""
    puffs = [(-70, 10, 42), (-30, -18, 52), (25, -28, 58), (72, 0, 44), (0, 14, 50)]
    out = []
    for dx, dy, r in puffs:
        out.append(circle(cx + dx * s, cy + dy * s, r * s + 5, "#b9d9ee"))
    for dx, dy, r in puffs:
        out.append(circle(cx + dx * s, cy + dy * s + 4 * s, r * s, "#e4f2fb"))
    for dx, dy, r in puffs:
        out.append(circle(cx + dx * s, cy + dy * s - 3 * s, r * s * 0.92, WHITE))
    return out


# -- round buttons ----------------------------------------------------------------------------

def button_base(r, colour, ring=True):
    """A big round glossy button of radius r centred at the origin: a drop shadow, a gradient
    face, a white rim, a shine. Icons go on top in white."""
    out = [circle(0, 6, r + 2, alpha("#1a0f08", 0.25))]
    out.append(circle(0, 0, r, lin(0, -r, 0, r, light(colour, 0.25), colour, dark(colour, 0.18)), OL, OLW))
    if ring:
        out.append(circle(0, 0, r - 10, None, alpha(WHITE, 0.45), 4))
    out.append(path("M%s %s A%s %s 0 0 1 %s %s Q0 %s %s %s Z" % tuple(fmt(v) for v in (
        -r * 0.72, -r * 0.28, r * 0.76, r * 0.76, r * 0.72, -r * 0.28, -r * 0.52, -r * 0.72, -r * 0.28)),
        alpha(WHITE, 0.28)))
    return out


def pill(w, h, colour):
    """A rounded, glossy bar button centred on the origin."""
    return [rect(-w / 2, -h / 2 + 5, w, h, h / 2, alpha("#1a0f08", 0.25)),
            rect(-w / 2, -h / 2, w, h, h / 2, lin(0, -h / 2, 0, h / 2, light(colour, 0.25), colour, dark(colour, 0.15)),
                 OL, OLW),
            rect(-w / 2 + 12, -h / 2 + 6, w - 24, h * 0.3, h * 0.15, alpha(WHITE, 0.3))]


def icon(shapes, dy=4):
    """Icon shapes (white, on a coloured button) with a soft dark copy dy lower, for depth."""
    shadow = scaled(recolour(shapes, lambda c: alpha("#1a0f08", 0.28)), 1, 0, dy)
    return shadow + list(shapes)


PATH_TOKENS = re.compile(r"[MLQCAZ]|-?\d+(?:\.\d+)?")


def transform_path(d, k, dx, dy):
    """Absolute SVG path data (M L Q C A Z) scaled by k about the origin, then moved by (dx, dy).
    Arcs keep their rotation and flags; their radii scale."""
    out = []
    cmd, idx = None, 0
    for t in PATH_TOKENS.findall(d):
        if t.isalpha():
            cmd, idx = t, 0
            out.append(t)
            continue
        v = float(t)
        slot = idx % 7 if cmd == "A" else 5 + idx % 2  # arcs: rx ry rotation large sweep x y
        if slot in (0, 1):
            v *= k
        elif slot in (5, 6):
            v = v * k + (dx if slot == 5 else dy)
        idx += 1
        out.append(fmt(v))
    # Commands touch their first number ("M-22 -18 L22 26"), as the rest of the art is written.
    return " ".join(out).replace("M ", "M").replace("L ", "L").replace("Q ", "Q").replace("C ", "C").replace("A ", "A")


def scaled(shapes, k, dx=0.0, dy=0.0):
    """Shapes scaled by k about the origin, then moved by (dx, dy); strokes and gradients follow
    (stroke widths of 3 or more never go below 3, so that small copies keep their outlines)."""
    def pt(x, y):
        return round(x * k + dx, 1), round(y * k + dy, 1)

    res = []
    for s in shapes:
        t = dict(s)
        if "circle" in t:
            cx, cy, r = t["circle"]
            t["circle"] = [*pt(cx, cy), round(r * k, 1)]
        elif "ellipse" in t:
            cx, cy, rx, ry = t["ellipse"]
            t["ellipse"] = [*pt(cx, cy), round(rx * k, 1), round(ry * k, 1)]
        elif "rect" in t:
            x, y, w, h = t["rect"]
            t["rect"] = [*pt(x, y), round(w * k, 1), round(h * k, 1)]
            if "radius" in t:
                t["radius"] = round(t["radius"] * k, 1)
        elif "text" in t:
            (t["x"], t["y"]), t["size"] = pt(t["x"], t["y"]), round(t["size"] * k, 1)
        elif "path" in t:
            t["path"] = transform_path(t["path"], k, dx, dy)
        if "width" in t and k != 1:
            t["width"] = round(max(t["width"] * k, 3 if t["width"] >= 3 else t["width"]), 1)
        for key in ("fill", "stroke"):
            p = t.get(key)
            if isinstance(p, dict) and "linear" in p:
                x0, y0, x1, y1 = p["linear"]
                t[key] = dict(p, linear=[*pt(x0, y0), *pt(x1, y1)])
        res.append(t)
    return res


# -- the library --------------------------------------------------------------------------------

class Library:
    """Collects graphics and clips by name and writes them as one art file."""

    def __init__(self):
        self.graphics = {}
        self.clips = {}

    def graphic(self, name, shapes):
        assert name not in self.graphics and name not in self.clips, "name used twice: " + name
        self.graphics[name] = {"shapes": list(shapes)}
        return name

    def clip(self, name, frames=1, layers=(), actions=None, labels=None, screen=None, beat=None):
        """A clip definition; `beat`: the frames of the beat an idle loop keeps (see the loader)."""
        assert name not in self.graphics and name not in self.clips, "name used twice: " + name
        assert not beat or (frames % beat == 0 and not actions), (name, frames, beat)
        c = {"frames": frames}
        if beat:
            c["beat"] = beat
        if labels:
            c["labels"] = {str(k): v for k, v in labels.items()}
        if screen:
            c["screen"] = screen
        if actions:
            c["actions"] = {str(k): v for k, v in sorted(actions.items())}
        c["layers"] = [l for l in layers if l["spans"]]
        self.clips[name] = c
        return name

    def write(self, path_out):
        with open(path_out, "w", encoding="utf-8") as f:
            f.write("{\n")
            f.write('"graphics": {\n')
            items = sorted(self.graphics.items())
            for i, (name, g) in enumerate(items):
                f.write(json.dumps(name) + ': {"shapes": [\n')
                shapes = g["shapes"]
                for j, s in enumerate(shapes):
                    f.write("  " + json.dumps(s, separators=(",", ":")) + ("," if j + 1 < len(shapes) else "") + "\n")
                f.write("]}" + ("," if i + 1 < len(items) else "") + "\n")
            f.write("},\n")
            f.write('"clips": {\n')
            items = sorted(self.clips.items())
            for i, (name, c) in enumerate(items):
                f.write(json.dumps(name) + ": " + json.dumps(c, separators=(",", ":")) +
                        ("," if i + 1 < len(items) else "") + "\n")
            f.write("}\n}\n")


def layer(name, *spans):
    return {"name": name, "spans": [s for s in spans if s]}


def span(what, frames=None, name=None, x=0, y=0, keys=None, **kw):
    """A placement of a graphic or clip: what is ("g", NAME) or ("c", NAME), or a bare name
    taken as a graphic. frames is (from, to), a single frame number, or None for all."""
    kind, ref = what if isinstance(what, tuple) else ("g", what)
    s = {"graphic" if kind == "g" else "clip": ref}
    if isinstance(frames, int):
        s["frame"] = frames
    elif frames:
        s["frames"] = list(frames)
    if name:
        s["name"] = name
    if x:
        s["x"] = r1(x)
    if y:
        s["y"] = r1(y)
    for k, v in kw.items():
        s[k] = r1(v) if isinstance(v, float) else v
    if keys:
        s["keys"] = [{k: r1(v) if isinstance(v, float) else v for k, v in key.items()} for key in keys]
    return s


def Cl(name):
    return ("c", name)


def quiet(**kw):
    """Settings for a piece that never takes a press (decoration, effects)."""
    kw.update({"mouseEnabled": False, "mouseChildren": False})
    return kw


# -- what the lesson generators share ----------------------------------------------------------

def shapes_top(shapes):
    """How far the shapes reach above y = 0 (a figure's height over its feet), from their
    circles, ellipses and rectangles, strokes included."""
    top = 0.0
    for s in shapes:
        w = s.get("width", 0) / 2 if "stroke" in s else 0
        if "circle" in s:
            top = min(top, s["circle"][1] - s["circle"][2] - w)
        elif "ellipse" in s:
            top = min(top, s["ellipse"][1] - s["ellipse"][3] - w)
        elif "rect" in s:
            top = min(top, s["rect"][1] - w)
    return -top


def preview_clip(lib, name, pages):
    """A contact-sheet clip for the art viewer: one frame per page, each page a (label, [(graphic
    or clip, span fields)]) pair. The viewer's first frame step already leaves frame 1, so the
    pages start on frame 2; the last one stays."""
    layers = {}
    labels = {}
    for fi, (label, page_spans) in enumerate(pages, 2):
        labels[fi] = label
        for li, (what, kw) in enumerate(page_spans):
            layers.setdefault(li, []).append(span(what, fi, **kw))
    frames = len(pages) + 1
    lib.clip(name, frames, [layer("l%d" % i, *sp) for i, sp in sorted(layers.items())], labels=labels,
             actions={frames: ["stop"]})


def generator_args(argv, default_out):
    """The command line of an art generator: [OUT.json] [--preview FILE]. Returns (out, preview)."""
    args = list(argv)
    preview = None
    if "--preview" in args:
        i = args.index("--preview")
        preview = args[i + 1]
        del args[i:i + 2]
    return os.path.normpath(args[0] if args else default_out), preview


def run_generator(lib, argv, default_out, make, write_preview=None):
    """The main of an art generator: make() fills lib, which is written to OUT ([OUT.json]
    [--preview FILE], see generator_args) with a line that counts what it holds; with --preview,
    write_preview(FILE) writes the contact sheet too."""
    out, preview = generator_args(argv, default_out)
    make()
    lib.write(out)
    print("wrote %s: %d graphics, %d clips" % (out, len(lib.graphics), len(lib.clips)))
    if preview and write_preview:
        write_preview(preview)
        print("wrote the preview %s" % preview)
