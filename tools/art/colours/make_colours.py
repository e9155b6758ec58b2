#!/usr/bin/env python3
"""make_colours.py - writes art/colours.json: the art of the colour lesson ("page2").

  - the ten colour pictures `color1` .. `color10` (17 frames: not painted, painted with a brush
    stroke, and a little hop of joy with sparkles), each calling `eatsound` and its reward step
    from the frames of the colour table;
  - the tracing prompt `drmM` (a big splash of the colour beside the painted picture, then the
    praise), the brush button `iconMc`, the brush on the drag cursor's frame 24, the reward marks
    `rnd1` .. `rnd10` in `roundMc` (four kinds, each calling `dressupsound` once), and the trace
    guide `dragarr2` with one arrow over each picture and its checkpoints `arrowhit1`, `arrowhit4`;
  - the finding activity's 36 items (twelve everyday things, each in about three of the nine
    colours, on round tiles) with their companions (a ring of the colour and a tick when found),
    the prompt bubble `drmMs` (a splash of the colour and four dots: find four) and the prompt card
    `drmMsk` (a thing that is that colour by nature);
  - the two guide figures `Modelk` and `Modelk1` with their praising pose.

The numbers (frames, sound frames, steps) come from colour_table.py, the places from
colour_layout.py, the drawings from pictures.py.

    python3 tools/art/colours/make_colours.py                  # writes art/colours.json
    python3 tools/art/colours/make_colours.py --preview FILE   # also a contact sheet for the art viewer:
        little-lessons --headless --shots DIR --art art/shell.json --art art/colours.json --art FILE --root colours_Preview

Depends on: the Python 3 standard library; colour_table.py, colour_layout.py, pictures.py beside
it; tools/art/shapes.py, figures.py and lesson_pieces.py (the shared builders, characters and
pieces).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import colour_table as table  # noqa: E402
import figures  # noqa: E402
from lesson_pieces import stop_all, trace_guide  # noqa: E402
import colour_layout as place  # noqa: E402
import pictures  # noqa: E402
from shapes import (OL, OLW, WHITE, Cl, Library, alpha, button_base, circle, dark, ellipse, fmt, gold_star,  # noqa: E402
                    greyed, layer, light, lin, outlined_text, path, poly, preview_clip, quiet, rect,
                    rounded_star, run_generator, scaled, span, sparkle)

lib = Library()
P = "colours_"
SCREEN = "page2"
GREEN = "#3fbf4f"
PREVIEW = []            # (page label, [(graphic, x, y, scale)]) for the contact sheet


def preview(page, name, x, y, s=1.0):
    for label, items in PREVIEW:
        if label == page:
            items.append((name, x, y, s))
            return
    PREVIEW.append((page, [(name, x, y, s)]))


def splash(x, y, r, c):
    """A round splash of paint with drips and droplets, outlined so that white shows too."""
    out = []
    d = ""
    n = 14
    for i in range(n):
        a = math.radians(i * 360 / n)
        rr = r * (1.0 if i % 2 == 0 else 0.84)
        px, py = x + rr * math.cos(a), y + rr * math.sin(a)
        d += ("M" if i == 0 else " Q%s %s " % (fmt(x + r * 1.1 * math.cos(a - math.pi / n)),
                                               fmt(y + r * 1.1 * math.sin(a - math.pi / n)))) + fmt(px) + " " + fmt(py)
    a = math.radians(0)
    d += " Q%s %s %s %s Z" % (fmt(x + r * 1.1 * math.cos(-math.pi / n)), fmt(y + r * 1.1 * math.sin(-math.pi / n)),
                              fmt(x + r * math.cos(a)), fmt(y + r * math.sin(a)))
    out.append(path(d, lin(x - r, y - r, x + r, y + r, light(c, 0.18), c, dark(c, 0.12)), OL, OLW))
    for dx, dy, rr in ((1.25, -0.55, 0.14), (-1.2, 0.5, 0.12), (0.9, 1.0, 0.1)):
        out.append(circle(x + dx * r, y + dy * r, rr * r, c, OL, 4))
    out.append(ellipse(x - r * 0.35, y - r * 0.4, r * 0.28, r * 0.15, alpha(WHITE, 0.5)))
    return out


def bubble(w, h, fill="#fffaf0"):
    """A speech bubble of w by h centred on the origin, its tail on its left side pointing down
    to the left, towards the guide figure (and clear of what lies below the bubble)."""
    x0, y1 = -w / 2, h / 2
    tail = [(x0 + 8, y1 - 62), (x0 - 44, y1 - 4), (x0 + 8, y1 - 26)]
    inner = [(x0 + 12, y1 - 58), (x0 - 34, y1 - 10), (x0 + 12, y1 - 30)]
    return [rect(-w / 2, -h / 2 + 6, w, h, 36, alpha("#1a0f08", 0.2)),
            path(poly(tail), fill, OL, OLW),
            rect(-w / 2, -h / 2, w, h, 36, fill, OL, OLW),
            path(poly(inner), fill)]


def praise(w, h):
    out = bubble(w, h)
    out += outlined_text("Great!", 0, 22, 64, "#ff5d9e", width=8, shadow=False)
    out += gold_star(-w / 2 + 20, -h / 2 + 10, 26) + gold_star(w / 2 - 18, -h / 2 + 14, 22) + \
        gold_star(w / 2 - 40, h / 2 - 8, 16)
    return out


# -- the colour pictures ------------------------------------------------------------------------------

def hop_keys(first):
    """A hop of joy over frames first .. 17: squash, jump, land, settle (about the picture's feet)."""
    f = first
    return [{"frame": f + 2, "scaleX": 1.12, "scaleY": 0.86, "y": 10, "tween": True},
            {"frame": f + 6, "scaleX": 0.94, "scaleY": 1.1, "y": -36, "rotation": -6, "tween": True},
            {"frame": f + 9, "scaleX": 1.1, "scaleY": 0.9, "y": 8, "rotation": 4, "tween": True},
            {"frame": f + 12, "scaleX": 0.98, "scaleY": 1.03, "y": -6, "rotation": 0, "tween": True},
            {"frame": table.PICTURE_FRAMES, "scaleX": 1.0, "scaleY": 1.0, "y": 0}]


def sparkles_clip():
    """Sparkles and paint drops bursting out of a picture, gone by the end of its reward."""
    name = P + "PictureSparkles"
    if name in lib.clips:
        return name
    spark = lib.graphic(P + "sparkle", [sparkle(0, 0, 22, "#fff3a0"), sparkle(0, 0, 12, WHITE)])
    star = lib.graphic(P + "sparkle_star", gold_star(0, 0, 16))
    layers = []
    for i in range(8):
        a = math.radians(i * 45 + 20)
        d = 96 if i % 2 else 84
        g = star if i % 2 else spark
        layers.append(layer("s%d" % i, span(g, (1, 13), scale=0.2, alpha=1.0, rotation=0, tween=True, keys=[
            {"frame": 7, "x": d * 0.8 * math.cos(a), "y": d * 0.8 * math.sin(a), "scale": 1.1, "rotation": 60,
             "tween": True},
            {"frame": 13, "x": d * math.cos(a), "y": d * math.sin(a), "scale": 0.3, "rotation": 120, "alpha": 0}])))
    return lib.clip(name, 14, layers, actions={14: ["stop"]})


def make_pictures():
    twinkle = sparkles_clip()
    for k, (what, paint, _arrow, eat, reward, _mark) in enumerate(table.COLOURS, 1):
        drawing = pictures.PICTURES[what](paint)
        plain = lib.graphic(P + "%s_plain" % what, pictures.unpainted(drawing))
        wet = [path(pictures.BRUSH_STROKES[what], None, alpha(WHITE, 0.35), 16),
               path(pictures.BRUSH_STROKES[what], None, alpha(WHITE, 0.3), 6)]
        painted = lib.graphic(P + "%s_painted" % what, drawing + wet)
        last = table.PICTURE_FRAMES
        layers = [layer("plain", span(plain, 1)),
                  layer("painted", span(painted, 2), span(painted, (3, last), tween=True, keys=hop_keys(3))),
                  layer("sparkles", span(Cl(twinkle), (3, last), **quiet()))]
        actions = {1: ["stop"], 2: ["stop"], eat: ["call eatsound"], last: ["stop", "call " + reward]}
        lib.clip(P + "Picture%d" % k, last, layers, actions=actions, screen=SCREEN)
        x, y = place.picture_place(k)
        preview("pictures", plain, 140 + (k - 1) % 5 * 250, 130 + (k - 1) // 5 * 400)
        preview("pictures", painted, 140 + (k - 1) % 5 * 250, 300 + (k - 1) // 5 * 400)


def mark_shapes(kind):
    if kind == 0:
        return gold_star(0, 0, 30)
    if kind == 1:
        return scaled(pictures.heart("#ff5d9e"), 0.72)
    if kind == 2:  # a smiling sun badge
        out = [path(rounded_star(0, 0, 34, 24, 10), "#ffb020", OL, 5)] + [circle(0, 0, 22, "#ffd23a", OL, 4)]
        return out + [circle(-7, -4, 3, OL), circle(7, -4, 3, OL), path("M-8 5 Q0 12 8 5", None, OL, 3)]
    # a rosette with ribbons
    return [path(poly([(-10, 10), (-24, 44), (-10, 38), (-2, 48), (2, 12)]), "#3a86ff", OL, 4),
            path(poly([(10, 10), (24, 44), (10, 38), (2, 48), (-2, 12)]), "#ee2b3b", OL, 4),
            path(rounded_star(0, 0, 30, 24, 12), "#ffd23a", OL, 5), circle(0, 0, 16, "#fff3a0", OL, 4)]


def make_marks():
    ring = lib.graphic(P + "mark_ring", [circle(0, 0, 34, None, alpha("#fff3a0", 0.9), 8)])
    kinds = []
    for i, (cue, last) in enumerate(table.REWARD_MARKS):
        g = lib.graphic(P + "mark%d" % (i + 1), mark_shapes(i))
        pop = [{"frame": 6, "scale": 1.35, "rotation": 20, "tween": True},
               {"frame": 10, "scale": 0.9, "rotation": -8, "tween": True},
               {"frame": 14, "scale": 1.0, "rotation": 0}]
        layers = [layer("ring", span(ring, (2, 16), scale=0.4, alpha=1.0, tween=True,
                                     keys=[{"frame": 16, "scale": 2.0, "alpha": 0}])),
                  layer("mark", span(g, (2, last), scale=0.1, rotation=-90, tween=True, keys=pop))]
        # A little wiggle while it settles, different for each kind, ending at rest.
        kinds.append(lib.clip(P + "Mark%d" % (i + 1), last, layers,
                              actions={1: ["stop"], cue: ["call dressupsound"], last: ["stop"]}, screen=SCREEN))
        preview("pieces", g, 900 + i * 90, 700)
    spans = []
    for k, row in enumerate(table.COLOURS, 1):
        mark = row[5]
        x, y = place.picture_place(k)
        spans.append(span(Cl(kinds[table.mark_kind(mark)]), name=mark, x=x + place.MARK_OFFSET[0],
                          y=y + place.MARK_OFFSET[1], scale=place.MARK_SCALE, **quiet()))
    lib.clip(P + "Marks", 1, [layer("m%d" % i, s) for i, s in enumerate(spans)])


def make_tracing_prompt():
    w, h = 380, 168
    spans = []
    for k, (what, paint, *_rest) in enumerate(table.COLOURS, 1):
        shapes = bubble(w, h) + splash(-90, 0, 56, paint)
        shapes += [path("M-14 0 L18 0 M6 -14 L20 0 L6 14", None, alpha(OL, 0.55), 8)]  # splash -> picture
        shapes += scaled(pictures.PICTURES[what](paint), 0.82, 100, 0)
        g = lib.graphic(P + "prompt%d" % k, shapes)
        spans.append(span(g, k + 1))
        preview("prompts", g, 220 + (k - 1) % 3 * 420, 110 + (k - 1) // 3 * 190, 0.9)
    g = lib.graphic(P + "prompt_praise", praise(w, h))
    spans.append(span(g, table.PROMPT_PRAISE_FRAME))
    preview("prompts", g, 1060, 680, 0.9)
    lib.clip(P + "TracingPrompt", table.PROMPT_PRAISE_FRAME, [layer("bubble", *spans)],
             actions=stop_all(table.PROMPT_PRAISE_FRAME))


# -- the brush ------------------------------------------------------------------------------------------

RAINBOW = ("#ee2b3b", "#ff7f1a", "#ffd23a", "#3fbf4f", "#3a7bf0", "#9146d6")


def brush_shapes(tip_paint=True):
    """A fat paint brush with its wet tip at the origin, the handle going up to the right."""
    def r(x, y, a=math.radians(-35)):
        return (x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a))
    handle = [r(-9, -70), r(9, -70), r(12, -190), r(0, -200), r(-12, -190)]
    ferrule = [r(-16, -44), r(16, -44), r(14, -74), r(-14, -74)]
    tip = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
        *r(-16, -44), *r(-22, -18), *r(0, 0), *r(22, -18), *r(16, -44), *r(0, -50), *r(-16, -44)))
    tip_fill = lin(*r(0, 0), *r(0, -44), *[(i / 5, c) for i, c in enumerate(RAINBOW)]) if tip_paint else "#f6e7c8"
    out = [path(poly(handle), lin(*r(-12, 0), *r(12, 0), "#e0904a", "#b0602a"), OL, OLW),
           path(poly(ferrule), lin(*r(-16, 0), *r(16, 0), "#e8ecf2", "#a8b0bc"), OL, 5),
           path(tip, tip_fill, OL, 5),
           circle(*r(0, -186), 5, alpha(WHITE, 0.6))]
    if tip_paint:
        out += [circle(*r(-4, -14), 5, alpha(WHITE, 0.6))]
    return out


def make_brush():
    g = lib.graphic(P + "brush", brush_shapes())
    lib.clip(P + "Brush", 1, [layer("brush", span(g))])
    face = button_base(64, "#ff9f1c")
    up = lib.graphic(P + "brush_button", face + [circle(0, 0, 50, alpha(WHITE, 0.92))] +
                     scaled(brush_shapes(), 0.46, -22, 34) + splash(22, 20, 13, "#3a7bf0"))
    taken = lib.graphic(P + "brush_button_taken", greyed(face) + [circle(0, 0, 50, alpha(WHITE, 0.6))] +
                        scaled(greyed(brush_shapes(False)), 0.46, -22, 34) + [circle(0, 0, 50, alpha(WHITE, 0.55))])
    lib.clip(P + "BrushButton", 2, [layer("face", span(up, 1), span(taken, 2))], actions=stop_all(2))
    preview("pieces", up, 900, 560)
    preview("pieces", taken, 1040, 560)
    preview("pieces", g, 1180, 600)


# -- the trace guide ----------------------------------------------------------------------------------------

def arrow_path(k):
    """The arrow over picture k: a brush swoosh across its middle, alternately rising and falling."""
    x, y = place.picture_place(k)
    s = 1 if k % 2 else -1
    start = (x - 72, y + s * 38)
    end = (x + 72, y - s * 38)
    ctrl = (x - 10 * s, y - 24)  # a gentle bow across the middle of the picture
    return start, ctrl, end


def quad(p0, p1, p2, t):
    return ((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
            (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])


def guide_shapes(k):
    p0, p1, p2 = arrow_path(k)
    d = "M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (*p0, *p1, *p2))
    out = [path(d, None, alpha(WHITE, 0.75), 34), path(d, None, alpha("#ff7a3a", 0.35), 20)]
    for i in range(1, 9):
        x, y = quad(p0, p1, p2, i / 9)
        out.append(circle(x, y, 7, "#ff7a3a", WHITE, 3))
    # The arrowhead at the end, along the curve's last direction.
    (ax, ay), (bx, by) = quad(p0, p1, p2, 0.9), p2
    a = math.atan2(by - ay, bx - ax)
    c, s = math.cos(a), math.sin(a)
    tip = (bx + c * 24, by + s * 24)
    back = [(bx - c * 12 - s * 22, by - s * 12 + c * 22), (bx - c * 12 + s * 22, by - s * 12 - c * 22)]
    out.append(path(poly([back[0], tip, back[1], (bx, by)]), "#e8401a", WHITE, 5))
    sx, sy = p0
    out += [circle(sx, sy, 24, GREEN, WHITE, 6), circle(sx, sy, 24, None, OL, 3), circle(sx - 7, sy - 8, 6, alpha(WHITE, 0.8))]
    return out


def make_trace_guide():
    """dragarr2: frame 1 idle; each colour's arrow frame shows its arrow and its two checkpoints."""
    arrows = []
    for k, row in enumerate(table.COLOURS, 1):
        start, ctrl, end = arrow_path(k)
        arrows.append((row[2], guide_shapes(k), start, end, lambda t, p=(start, ctrl, end): quad(*p, t)))
    trace_guide(lib, P, table.GUIDE_FRAMES, arrows)


# -- the finding activity ---------------------------------------------------------------------------------

TILE_R = 49  # an item's round tile: 98 units across, a finger-sized target


def make_items():
    tile = lib.graphic(P + "item_tile", [circle(0, 3, TILE_R, alpha("#1a0f08", 0.14)),
                                         circle(0, 0, TILE_R, "#ffffff", alpha("#d8c8b0", 0.9), 4)])
    tick = lib.graphic(P + "found_tick", [circle(0, 0, 15, GREEN, WHITE, 4),
                                          path("M-7 0 L-2 6 L8 -6", None, WHITE, 5)])
    glow = {}
    for f, (stem, cstem, paint, _card) in enumerate(table.FAMILIES, 1):
        ringg = lib.graphic(P + "found_ring%d" % f, [circle(0, 0, TILE_R + 2, None, paint, 8),
                                                     circle(0, 0, TILE_R + 2, None, OL, 3)])
        burst = lib.graphic(P + "found_burst%d" % f, [circle(0, 0, TILE_R, None, alpha(light(paint, 0.3), 0.9), 10)])
        drop = lib.graphic(P + "found_drop%d" % f, [circle(0, 0, 8, paint, OL, 3)])
        layers = [layer("burst", span(burst, (2, 12), scale=0.9, alpha=1.0, tween=True,
                                      keys=[{"frame": 12, "scale": 1.9, "alpha": 0}])),
                  layer("ring", span(ringg, (2, 14), scale=0.5, tween=True,
                                     keys=[{"frame": 7, "scale": 1.12, "tween": True}, {"frame": 10, "scale": 1.0}])),
                  layer("tick", span(tick, (9, 14), x=36, y=-36, scale=0.3, tween=True,
                                     keys=[{"frame": 12, "scale": 1.15, "tween": True}, {"frame": 14, "scale": 1.0}]))]
        for i in range(6):
            a = math.radians(i * 60 + 30)
            layers.append(layer("drop%d" % i, span(drop, (2, 12), scale=0.6, alpha=1.0, tween=True, keys=[
                {"frame": 12, "x": 80 * math.cos(a), "y": 80 * math.sin(a), "scale": 0.3, "alpha": 0}])))
        glow[f] = lib.clip(P + "Companion%d" % f, 14, layers, actions={1: ["stop"], 14: ["stop"]})
        for n, thing in enumerate(pictures.family_things(f), 1):
            g = lib.graphic(P + "item%d_%d" % (f, n), scaled(thing(paint), 0.92))
            jump = [{"frame": 4, "y": 6, "scaleX": 1.1, "scaleY": 0.9, "tween": True},
                    {"frame": 7, "y": -14, "scaleX": 0.95, "scaleY": 1.08, "tween": True},
                    {"frame": 10, "y": 2, "scaleX": 1.04, "scaleY": 0.97, "tween": True},
                    {"frame": 12, "y": 0, "scaleX": 1.0, "scaleY": 1.0}]
            lib.clip(P + "Item%d_%d" % (f, n), 12,
                     [layer("tile", span(tile, (1, 12))),
                      layer("thing", span(g, 1), span(g, (2, 12), tween=True, keys=jump))],
                     actions={1: ["stop"], 12: ["stop"]})
            preview("items", g, 90 + (n - 1) * 110 + (f - 1) % 2 * 620, 80 + (f - 1) // 2 * 150, 1.0)
        preview("items", ringg, 1200, 80 + (f - 1) * 80, 0.6)


def make_finding_prompts():
    w, h = 330, 140
    bubbles, cards = [], []
    for f, (_stem, _c, paint, card) in enumerate(table.FAMILIES, 1):
        shapes = bubble(w, h) + splash(-66, 0, 50, paint)
        for i in range(4):  # four dots of the colour: four to find
            shapes += [circle(46 + (i % 2) * 44, -22 + (i // 2) * 44, 16, paint, OL, 4)]
        g = lib.graphic(P + "find_prompt%d" % f, shapes)
        bubbles.append(span(g, f + 1))
        c = lib.graphic(P + "find_card%d" % f,
                        [rect(-72, -64, 144, 140, 26, alpha("#1a0f08", 0.2)),
                         rect(-72, -70, 144, 140, 26, "#fffaf0", OL, OLW),
                         rect(-60, -58, 120, 116, 18, None, light(paint, 0.2) if paint != "#ffffff" else "#cccccc", 6)]
                        + scaled(pictures.CARDS[card](paint), 0.9))
        cards.append(span(c, f + 1))
        preview("prompts2", g, 200 + (f - 1) % 3 * 420, 110 + (f - 1) // 3 * 200, 0.9)
        preview("prompts2", c, 380 + (f - 1) % 3 * 420, 110 + (f - 1) // 3 * 200, 0.9)
    g = lib.graphic(P + "find_praise", praise(w, h))
    bubbles.append(span(g, 11))
    preview("prompts2", g, 640, 700, 0.9)
    lib.clip(P + "FindingPrompt", 11, [layer("bubble", *bubbles)], actions=stop_all(11))
    lib.clip(P + "FindingCard", 10, [layer("card", *cards)], actions=stop_all(10))


# -- the guide figures -------------------------------------------------------------------------------------

def figure_clip(name, idle, cheer, scale):
    """A guide figure standing on its origin: frame 1 breathing gently, frame 2 praising with a hop."""
    g1 = lib.graphic(name + "_idle", idle)
    g2 = lib.graphic(name + "_cheer", cheer)
    breathe = lib.clip(name + "Idle", 48, [layer("body", span(g1, (1, 48), scale=scale, tween=True, keys=[
        {"frame": 24, "scaleY": round(scale * 1.025, 4), "scaleX": round(scale * 0.99, 4), "tween": True},
        {"frame": 48, "scaleY": scale, "scaleX": scale}]))])
    hop = lib.clip(name + "Hop", 24, [layer("body", span(g2, (1, 24), scale=scale, tween=True, keys=[
        {"frame": 6, "y": -30, "tween": True}, {"frame": 12, "y": 0, "tween": True},
        {"frame": 18, "y": -16, "tween": True}, {"frame": 24, "y": 0}]))])
    shown = sum(len(items) for label, items in PREVIEW if label == "figures")
    preview("figures", g1, 200 + shown * 300, 740, scale)
    preview("figures", g2, 350 + shown * 300, 740, scale)
    return lib.clip(name, 2, [layer("figure", span(Cl(breathe), 1, **quiet()), span(Cl(hop), 2, **quiet()))],
                    actions=stop_all(2))


def make_figures():
    painter = dict(skin="light", hair="#c8641e", style="pigtails", shirt="#ff5d9e", bottom="#3a7bf0",
                   shoes="#ffd23a", hat="beret", short_sleeves=True)
    idle, _ = figures.kid(left="down", right="wave", prop="brush", **painter)
    cheer, _ = figures.kid(left="up", right="up", **painter)
    cheer = cheer + [sparkle(-150, -380, 30), sparkle(150, -400, 26)] + gold_star(0, -490, 30)
    figure_clip(P + "TracingGuide", idle, cheer, 0.56)
    finder = dict(skin="brown", hair="#2a1a10", style="short", shirt="#3fbf4f", bottom="#9146d6",
                  shoes="#ff7f1a", hat="cap", short_sleeves=True)
    idle, _ = figures.kid(left="down", right="wave", **finder)
    cheer, _ = figures.kid(left="up", right="up", **finder)
    cheer = cheer + [sparkle(-150, -380, 30), sparkle(150, -400, 26)] + gold_star(0, -490, 30)
    figure_clip(P + "FindingGuide", idle, cheer, 0.56)


# -- preview ------------------------------------------------------------------------------------------------

def write_preview(out_path):
    """A contact sheet for the art viewer, one page per frame."""
    pv = Library()
    paper = pv.graphic("colours_pv_paper", [rect(0, 0, 1280, 800, 0, "#fffaf0")])
    preview_clip(pv, "colours_Preview", [(label, [(paper, {})] + [(name, dict(x=x, y=y, scale=s)) for name, x, y, s in items])
                                         for label, items in PREVIEW])
    pv.write(out_path)


def make():
    table.check()
    make_pictures()
    make_marks()
    make_tracing_prompt()
    make_brush()
    make_trace_guide()
    make_items()
    make_finding_prompts()
    make_figures()


def main():
    run_generator(lib, sys.argv[1:], os.path.join(HERE, "..", "..", "..", "art", "colours.json"), make, write_preview)


if __name__ == "__main__":
    main()
