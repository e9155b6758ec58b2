#!/usr/bin/env python3
"""make_counting.py - writes art/counting.json: the art of the counting and matching lesson ("page1").

  - counting: ten things a child knows (apples, ducks, stars, fish, balloons, flowers, ladybirds,
    hearts, balls, strawberries), one kind for each number 1 .. 10; the ten cards `NumM1` ..
    `NumM10`, each a big numeral over a row (or two) of empty places that fill one by one as
    items land in them; the heaps of items `Num1` .. `Num55`; the prompt `drmMc` (which thing,
    which card, and which of its places is next), the count display `drmMc1` (the count so far
    in a big numeral and dots), the highlight `rndMcc` round the card a carried item belongs to,
    the completion mark `strd`, the well-done panel `wellpanel` with `nextBut2`;
  - matching: fourteen pictures `a1` .. `a14` and their places `b1` .. `b14`, each place the
    picture's own shadow (frame 1), the picture in it (frame 2), and for `b13` and `b14` the
    shadow glowing while their picture is carried (frame 3); the praise `drmMk` and the end
    badge `drmMk1` with `nextBut1`;
  - the four figures `Mod`, `Mod1`, `Modd`, `Modd1` (frame 1 idle, frame 2 cheering);
  - what the drag cursor shows while it carries a picture or an item.

The timing (resting frames, landing frames, sound frames, labels) comes from counting_table.py,
the places from counting_layout.py.

    python3 tools/art/counting/make_counting.py                  # writes art/counting.json
    python3 tools/art/counting/make_counting.py --preview FILE   # also a contact sheet for the art viewer:
        little-lessons --headless --shots DIR --art art/shell.json --art art/letters.json --art art/counting.json \
            --art FILE --root counting_Preview

Depends on: the Python 3 standard library; counting_table.py and counting_layout.py beside it;
tools/art/shapes.py and figures.py (the shared builders and characters).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import counting_layout as place  # noqa: E402
import counting_table as table  # noqa: E402
import figures  # noqa: E402
from lesson_pieces import stop_all  # noqa: E402
from shapes import (OL, OLW, WHITE, Cl, Library, alpha, ball, circle, dark, ellipse, fmt, run_generator,  # noqa: E402
                    gold_star, layer, light, lin, line, outlined_text, path, poly, preview_clip, quiet, rect,
                    recolour, scaled, shapes_top, span, sparkle)

lib = Library()
P = "counting_"

# The colour of each number's numeral and card, 1 .. 10.
NUMBER_COLOURS = ["#f0423a", "#f5a300", "#e8b100", "#ff8c1a", "#3a86ff", "#c04fd8", "#e8304a", "#ff4f9a",
                  "#1fa0b5", "#3fbf4f"]
ITEM_NAMES = ["apple", "duck", "star", "fish", "balloon", "flower", "ladybird", "heart", "ball", "strawberry"]
SHADOW = "#6a7891"


# -- things to count and to match (drawn about the origin, about 64 across) ----------------------

def apple(s=1.0):
    out = [path("M2 -22 Q4 -34 12 -38", None, "#7a4a22", 6)]
    out.append(path("M4 -30 Q18 -44 30 -34 Q18 -22 4 -30 Z", "#4cc35a", OL, 4))
    out += ball(0, 4, 27, "#f0423a", shade=0.18)
    out.append(path("M-8 -22 Q0 -18 8 -22", None, dark("#f0423a", 0.3), 4))
    return scaled(out, s)


def duck(s=1.0):
    y = "#ffd23a"
    out = [path("M-30 4 Q-34 -10 -22 -8 Q-10 -4 0 -2 L22 -2 Q32 6 26 20 Q14 30 -10 28 Q-30 24 -30 4 Z",
                lin(-30, -10, 30, 30, light(y, 0.2), y, dark(y, 0.12)), OL, 5)]
    out.append(path("M-12 6 Q0 18 14 6", None, dark(y, 0.2), 5))
    out += ball(14, -14, 15, y, shade=0.1, shine=False)
    out.append(path("M26 -16 Q40 -14 42 -8 Q34 -4 26 -8 Z", "#ff8c1a", OL, 4))
    out += [circle(17, -18, 4.5, OL), circle(18.5, -19.5, 1.6, WHITE)]
    return scaled(out, s)


def star(s=1.0):
    out = gold_star(0, 2, 32)
    out += [circle(-8, 2, 3.5, OL), circle(8, 2, 3.5, OL), path("M-6 10 Q0 15 6 10", None, OL, 3)]
    return scaled(out, s)


def fish(s=1.0):
    c = "#ff8c1a"
    out = [path("M16 0 L34 -16 Q30 0 34 16 Z", dark(c, 0.1), OL, 5),
           path("M-8 -14 Q2 -28 12 -14 Z", dark(c, 0.15), OL, 4),
           ellipse(-4, 0, 24, 16, lin(-28, -16, 20, 16, light(c, 0.2), c, dark(c, 0.15)), OL, 5),
           path("M-2 -14 Q4 0 -2 14", None, WHITE, 5), path("M8 -12 Q13 0 8 12", None, WHITE, 4),
           circle(-17, -3, 5, WHITE, OL, 2.5), circle(-18, -3, 2.4, OL),
           path("M-28 4 Q-24 7 -21 4", None, OL, 2.5)]
    return scaled(out, s)


def balloon(s=1.0):
    c = "#3a86ff"
    s *= 0.9
    out = [path("M0 14 Q-5 20 1 25 Q5 28 1 31", None, alpha(OL, 0.8), 3),
           path("M-5 18 L5 18 L0 12 Z", c, OL, 3)]
    out += [ellipse(0, -12, 22, 26, lin(-22, -38, 22, 14, light(c, 0.3), c, dark(c, 0.2)), OL, 5),
            ellipse(-8, -22, 6, 10, alpha(WHITE, 0.55))]
    return scaled(out, s)


def flower(s=1.0):
    c = "#c04fd8"
    out = []
    for i in range(6):
        a = math.radians(i * 60 - 90)
        out.append(circle(15 * math.cos(a), 15 * math.sin(a), 13, lin(0, -28, 0, 28, light(c, 0.3), c), OL, 4))
    out += [circle(0, 0, 12, "#ffd23a", OL, 4), circle(-4, -4, 4, alpha(WHITE, 0.6))]
    return scaled(out, s)


def ladybird(s=1.0):
    out = [circle(0, -20, 12, "#2d2d3a", OL, 4),
           path("M-6 -30 Q-12 -40 -16 -38 M6 -30 Q12 -40 16 -38", None, OL, 3)]
    out += ball(0, 4, 26, "#e8304a", shade=0.15)
    out += [line([(0, -21), (0, 30)], OL, 4)]
    for x, y, r in ((-12, -6, 5.5), (12, -6, 5.5), (-14, 12, 5), (14, 12, 5), (0, 22, 0)):
        if r:
            out.append(circle(x, y, r, "#2d2d3a"))
    out += [circle(-4, -22, 2.6, WHITE), circle(4, -22, 2.6, WHITE)]
    return scaled(out, s)


def heart(s=1.0):
    c = "#ff4f9a"
    d = "M0 28 C-40 2 -34 -30 -14 -30 Q-4 -30 0 -18 Q4 -30 14 -30 C34 -30 40 2 0 28 Z"
    return scaled([path(d, lin(-30, -30, 30, 28, light(c, 0.3), c, dark(c, 0.15)), OL, 5),
                   ellipse(-14, -16, 7, 5, alpha(WHITE, 0.6))], s)


def beach_ball(s=1.0):
    r = 27
    out = [circle(0, 0, r, WHITE)]
    for i, c in enumerate(("#f0423a", "#3a86ff", "#ffd23a")):
        a0 = math.radians(i * 120 - 90)
        a1 = math.radians(i * 120 - 30)
        out.append(path("M0 0 L%s %s A%s %s 0 0 1 %s %s Z" % tuple(fmt(v) for v in (
            r * math.cos(a0), r * math.sin(a0), r, r, r * math.cos(a1), r * math.sin(a1))), c))
    out += [circle(0, 0, 7, WHITE, OL, 3), ellipse(-10, -12, 8, 5, alpha(WHITE, 0.6)), circle(0, 0, r, None, OL, 5)]
    return scaled(out, s)


def strawberry(s=1.0):
    c = "#e8304a"
    out = [path("M0 30 Q-28 14 -26 -6 Q-24 -20 -10 -20 Q0 -16 10 -20 Q24 -20 26 -6 Q28 14 0 30 Z",
                lin(-26, -20, 26, 30, light(c, 0.25), c, dark(c, 0.15)), OL, 5)]
    for x, y in ((-12, -6), (0, -8), (12, -6), (-6, 6), (8, 6), (0, 18), (-15, 6), (15, 6)):
        out.append(ellipse(x, y, 2, 3, "#ffe27a"))
    out.append(path("M-16 -20 L-6 -26 L0 -34 L6 -26 L16 -20 L6 -18 L0 -22 L-6 -18 Z", "#3fbf4f", OL, 3.5))
    return scaled(out, s)


ITEMS = [apple, duck, star, fish, balloon, flower, ladybird, heart, beach_ball, strawberry]


def sun(s=1.0):
    out = []
    for i in range(10):
        a = math.radians(i * 36)
        out.append(path(poly([(30 * math.cos(a - 0.2), 30 * math.sin(a - 0.2)), (44 * math.cos(a), 44 * math.sin(a)),
                              (30 * math.cos(a + 0.2), 30 * math.sin(a + 0.2))]), "#ffb020", OL, 4))
    out += ball(0, 0, 28, "#ffd23a", shade=0.1)
    out += figures.eyes(0, -4, 10, 4) + [path("M-10 8 Q0 16 10 8", None, OL, 4)]
    return scaled(out, s)


def moon(s=1.0):
    c = "#ffe27a"
    d = "M14 -36 A39 39 0 1 0 14 36 A44 44 0 0 1 14 -36 Z"
    return scaled([path(d, lin(-30, -38, 20, 38, light(c, 0.3), c, dark(c, 0.1)), OL, 5),
                   circle(-22, -6, 3.5, OL), path("M-27 8 Q-21 13 -15 8", None, OL, 3)], s)


def house(s=1.0):
    out = [rect(-30, -6, 60, 42, 4, "#ffe0b0", OL, 5),
           path("M-40 -2 L0 -38 L40 -2 Z", "#e8453a", OL, 5),
           rect(-8, 12, 16, 24, 3, "#a0622a", OL, 4),
           rect(14, 2, 12, 12, 2, "#9fd8ff", OL, 3), rect(22, -32, 10, 18, 2, "#a0622a", OL, 4)]
    return scaled(out, s)


def tree(s=1.0):
    out = [rect(-7, 6, 14, 34, 4, "#a0622a", OL, 5)]
    for x, y, r in ((-16, -4, 18), (16, -4, 18), (0, -20, 22)):
        out.append(circle(x, y, r, "#4cc35a", OL, 5))
    for x, y, r in ((-16, -4, 18), (16, -4, 18), (0, -20, 22)):
        out.append(circle(x, y, r - 5, "#4cc35a"))
    out += [circle(-12, -22, 5, alpha(WHITE, 0.5)), circle(10, 0, 4, "#f0423a"), circle(-8, 4, 4, "#f0423a")]
    return scaled(out, s)


def car(s=1.0):
    c = "#3a86ff"
    out = [path("M-40 14 L-40 -2 Q-38 -8 -30 -8 L-18 -8 L-10 -24 L16 -24 L26 -8 L34 -8 Q42 -6 42 4 L42 14 Z",
                lin(0, -24, 0, 14, light(c, 0.25), c), OL, 5),
           path("M-7 -19 L-14 -8 L0 -8 L0 -19 Z", "#cdeeff", OL, 3), path("M5 -19 L5 -8 L20 -8 L14 -19 Z", "#cdeeff", OL, 3)]
    for x in (-22, 24):
        out += [circle(x, 14, 11, "#2d2d3a", OL, 4), circle(x, 14, 4, "#c9ced8")]
    out.append(circle(38, 2, 3, "#ffd23a"))
    return scaled(out, s)


def umbrella(s=1.0):
    out = [path("M0 -6 L0 30 Q0 38 -8 38 Q-14 38 -14 30", None, OL, 9),
           path("M0 -6 L0 30 Q0 38 -8 38 Q-14 38 -14 30", None, "#a0622a", 4)]
    out.append(path("M-42 -4 Q-40 -40 0 -40 Q40 -40 42 -4 Q35 -12 28 -4 Q21 -12 14 -4 Q7 -12 0 -4 Q-7 -12 -14 -4 "
                    "Q-21 -12 -28 -4 Q-35 -12 -42 -4 Z", lin(-42, 0, 42, 0, "#ff5d9e", "#9b5de5"), OL, 5))
    out.append(path("M0 -40 Q-12 -24 -14 -4 M0 -40 Q12 -24 14 -4", None, alpha(OL, 0.5), 3))
    return scaled(out, s)


def boat(s=1.0):
    out = [line([(0, 16), (0, -40)], OL, 5),
           path("M4 -38 L34 8 L4 8 Z", WHITE, OL, 4), path("M-4 -30 L-28 8 L-4 8 Z", "#ffd23a", OL, 4),
           path("M-40 14 L40 14 L28 34 L-28 34 Z", "#e8453a", OL, 5),
           path("M-32 22 L32 22", None, alpha(WHITE, 0.7), 4)]
    return scaled(out, s)


def butterfly(s=1.0):
    out = []
    for sx in (-1, 1):
        out.append(path("M0 -4 Q%s -44 %s -20 Q%s 0 0 0 Z" % (fmt(sx * 20), fmt(sx * 42), fmt(sx * 36)),
                        lin(0, -40, 0, 0, "#ffb020", "#ff5d9e"), OL, 4))
        out.append(path("M0 2 Q%s 8 %s 28 Q%s 36 0 6 Z" % (fmt(sx * 34), fmt(sx * 26), fmt(sx * 8)),
                        lin(0, 0, 0, 34, "#ff5d9e", "#9b5de5"), OL, 4))
        out.append(circle(sx * 22, -18, 5, alpha(WHITE, 0.7)))
    out += [ellipse(0, 4, 5, 22, "#3a2a1a"), path("M-2 -16 Q-8 -30 -14 -32 M2 -16 Q8 -30 14 -32", None, OL, 3)]
    return scaled(out, s)


def ice_cream(s=1.0):
    out = [path("M-20 -4 L20 -4 L0 40 Z", "#e8b070", OL, 5),
           path("M-12 6 L8 -4 M-6 18 L16 -4 M-16 -4 L6 26 M-4 -4 L12 14", None, dark("#e8b070", 0.25), 3)]
    out += [circle(0, -18, 20, "#ffb3d1", OL, 5), circle(-12, -4, 10, "#ffb3d1", OL, 5), circle(12, -4, 10, "#ffb3d1", OL, 5),
            rect(-20, -8, 40, 8, 4, "#ffb3d1"), circle(0, -40, 7, "#e8304a", OL, 4), circle(-6, -24, 5, alpha(WHITE, 0.6))]
    return scaled(out, s)


def kite(s=1.0):
    out = [path("M0 34 Q8 38 2 42 Q-6 46 2 48", None, OL, 3)]
    out += [path("M0 -40 L28 -4 L0 36 L-28 -4 Z", "#3fbf4f", OL, 5),
            path("M0 -40 L28 -4 L0 -4 Z", "#ffd23a"), path("M0 -4 L-28 -4 L0 36 Z", "#ffd23a"),
            path("M0 -40 L28 -4 L0 36 L-28 -4 Z", None, OL, 5), line([(0, -40), (0, 36)], alpha(OL, 0.6), 3),
            line([(-28, -4), (28, -4)], alpha(OL, 0.6), 3)]
    return scaled(out, s)


# The fourteen pictures of the matching activity, a1 .. a14.
PICTURES = [sun, moon, star, heart, apple, fish, house, tree, car, umbrella, boat, butterfly, ice_cream, kite]
PICTURE_SCALE = 1.3


def shadow_of(shapes):
    return recolour(shapes, lambda c: SHADOW)


# -- counting ------------------------------------------------------------------------------------

SLOT_PITCH = 29
SLOT_R = 13
ITEM_IN_SLOT = 0.5
NUMERAL_Y = -66          # the numeral's baseline in its card
SLOT_ROWS_Y = (-34, -1)


def slot_pitch(n):
    return SLOT_PITCH if n >= 5 else SLOT_PITCH + 6


def in_slot(n):
    """The scale of an item in a place of card n."""
    return ITEM_IN_SLOT if n >= 5 else ITEM_IN_SLOT + 0.1


def slot_positions(n):
    """The places of card n, in filling order: a row of up to five, a second row under it."""
    rows = [min(n, 5)] + ([n - 5] if n > 5 else [])
    pitch = slot_pitch(n)
    out = []
    for r, m in enumerate(rows):
        x0 = -pitch * 2  # rows start on the left, like a ten-frame
        y = SLOT_ROWS_Y[r] if n > 5 else (SLOT_ROWS_Y[0] + SLOT_ROWS_Y[1]) / 2
        if n <= 5:
            x0 = -pitch * (m - 1) / 2
        for j in range(m):
            out.append((x0 + j * pitch, y))
    return out


def card_shapes(n):
    c = NUMBER_COLOURS[n - 1]
    w, h = place.CARD_W, place.CARD_H
    x0, y0 = -w / 2, -h / 2
    out = [rect(x0, y0 + 6, w, h, 30, alpha("#1a0f08", 0.18)),
           rect(x0, y0, w, h, 30, lin(0, y0, 0, y0 + h, light(c, 0.72), light(c, 0.55)), dark(c, 0.15), 5),
           # the box the items go into
           rect(x0 + 10, y0 + 10, w - 20, 152, 22, WHITE, dark(c, 0.1), 4),
           # the heap's tray
           rect(x0 + 14, place.PILE_TOP + 4, w - 28, 92, 20, alpha(light(c, 0.3), 0.35))]
    out += outlined_text(str(n), 0, NUMERAL_Y, 70, c, width=9, shadow=False)
    # the frame of places: ten-frame style, the empty places dotted
    for x, y in slot_positions(n):
        out += [circle(x, y, SLOT_R if n >= 5 else SLOT_R + 3, light(c, 0.82), alpha(dark(c, 0.2), 0.7), 3)]
    return out


def make_items():
    for n in range(1, table.NUMBERS + 1):
        g = lib.graphic(P + "item%d" % n, ITEMS[n - 1]())
        lib.clip(P + "Item%d" % n, 1, [layer("item", span(g))])
        lib.graphic(P + "carried_item%d" % n, [circle(0, 6, 34, alpha("#1a0f08", 0.16))] + ITEMS[n - 1](1.25))


def make_targets():
    hit_w = place.CARD_W - 20
    # The box with the numeral and the places, clear of the heap under it.
    hit = lib.graphic(P + "target_hit", [rect(-hit_w / 2, -place.CARD_H / 2 + 8, hit_w, place.PILE_TOP - 26 +
                                              place.CARD_H / 2 - 8, 0, "#ffffff00")])
    hit_clip = lib.clip(P + "TargetHit", 1, [layer("hit", span(hit))])
    burst = lib.graphic(P + "land_burst", [sparkle(0, -26, 14, "#fff1a0"), sparkle(24, 8, 11, "#fff1a0"),
                                          sparkle(-24, 8, 11, "#fff1a0"), circle(0, 0, 20, None, alpha("#ffd23a", 0.8), 5)])
    full = lib.graphic(P + "full_stars", gold_star(-62, NUMERAL_Y - 30, 16) + gold_star(62, NUMERAL_Y - 30, 16))
    for n in range(1, table.NUMBERS + 1):
        rests, cues = table.TARGETS[n - 1]
        frames = rests[-1]
        card = lib.graphic(P + "card%d" % n, card_shapes(n))
        layers = [layer("card", span(card, (1, frames)))]
        item = P + "item%d" % n
        slots = slot_positions(n)
        for k, first, end in table.landings(n):
            sx, sy = slots[k - 1]
            # Dropped in from above the place: big, then settling small in it with a little bounce.
            land = end - 1
            keys = [{"frame": land, "x": sx, "y": sy, "scale": in_slot(n) * 0.9, "rotation": 0, "tween": True},
                    {"frame": end, "x": sx, "y": sy, "scale": in_slot(n)}]
            layers.append(layer("item%d" % k, span(item, (first, frames), x=sx, y=sy - 48, scale=1.0, rotation=-12,
                                                    tween=True, keys=keys)))
            # The sparkle is gone by the time the target rests again.
            layers.append(layer("burst%d" % k, span(burst, (land - 1, end - 1), x=sx, y=sy, scale=0.6, alpha=1.0,
                                                     tween=True, keys=[{"frame": end - 1, "scale": 1.2, "alpha": 0.2}])))
        layers.append(layer("full", span(full, frames)))
        layers.append(layer("hit", span(Cl(hit_clip), (1, frames), name="hit")))
        actions = {f: ["stop"] for f in rests}
        for f in cues:
            actions.setdefault(f, []).append("call dressupsound")
        lib.clip(P + "Target%d" % n, frames, layers, actions=actions, labels=table.target_labels(n), screen="page1")


def make_highlight():
    ring = lib.graphic(P + "highlight_ring", [
        rect(-place.CARD_W / 2 - 12, -place.CARD_H / 2 - 12, place.CARD_W + 24, place.CARD_H + 24, 40, None,
             alpha("#fff3a0", 0.95), 14),
        rect(-place.CARD_W / 2 - 6, -place.CARD_H / 2 - 6, place.CARD_W + 12, place.CARD_H + 12, 36, None, "#ffb020", 6)])
    pulse = lib.clip(P + "HighlightPulse", 24, [layer("r", span(ring, (1, 24), alpha=1.0, tween=True, keys=[
        {"frame": 12, "alpha": 0.45, "tween": True}, {"frame": 24, "alpha": 1.0}]))])
    spans = [span(Cl(pulse), n + 1, x=place.card_at(n)[0], y=place.card_at(n)[1]) for n in range(1, 11)]
    lib.clip(P + "Highlight", 11, [layer("ring", *spans)], actions=stop_all(11))


def bubble_shapes(w, h, colour="#ffffff"):
    return [rect(-w / 2, -h / 2 + 6, w, h, h / 2, alpha("#1a0f08", 0.22)),
            rect(-w / 2, -h / 2, w, h, h / 2, colour, OL, OLW)]


def make_prompt():
    """drmMc: frame 1 nothing; frame 1 + T(n-1) + k: bring a thing of number n to its card, whose
    k - 1 places are taken and whose k-th glows; frame 57 the cheer between numbers."""
    w, h = 500, 112
    arrow = [path("M-20 0 L26 0", None, OL, 16), path("M-20 0 L26 0", None, WHITE, 8),
             path(poly([(20, -18), (44, 0), (20, 18)]), WHITE, OL, 5)]
    glow = lib.graphic(P + "prompt_glow", [circle(0, 0, 9, None, "#ffb020", 5), circle(0, 0, 14, None, alpha("#ffd23a", 0.7), 4)])
    blink = lib.clip(P + "PromptGlow", 24, [layer("g", span(glow, (1, 24), scale=0.8, alpha=1.0, tween=True, keys=[
        {"frame": 12, "scale": 1.25, "alpha": 0.5, "tween": True}, {"frame": 24, "scale": 0.8, "alpha": 1.0}]))])
    bubble = bubble_shapes(w, h)
    spans, glows = [], []
    for n in range(1, table.NUMBERS + 1):
        for k in range(1, n + 1):
            f = table.prompt_frame(n, k)
            shapes = list(bubble)
            # the thing, in a hand's reach
            shapes += [circle(-185, 0, 42, light(NUMBER_COLOURS[n - 1], 0.8))] + scaled(ITEMS[n - 1](), 1.1, -185, 0)
            shapes += scaled(arrow, 1.0, -108, 0)
            # into its card, next place
            shapes += mini_card_flat(n, k - 1, PROMPT_CARD_AT)
            spans.append(span(lib.graphic(P + "prompt%d_%d" % (n, k), shapes), f))
            sx, sy = mini_slot(n, k - 1, PROMPT_CARD_AT)
            glows.append(span(Cl(blink), f, x=sx, y=sy))
    cheer = bubble_shapes(w, h, "#fff6c8") + outlined_text("Yay!", 0, 24, 64, "#f0423a", width=9, shadow=False)
    cheer += gold_star(-150, 0, 34) + gold_star(150, 0, 34) + [sparkle(-96, -30, 14), sparkle(100, 34, 12)]
    spans.append(span(lib.graphic(P + "prompt_cheer", cheer), table.PROMPT_CHEER))
    lib.clip(P + "Prompt", table.PROMPT_FRAMES, [layer("bubble", *spans), layer("glow", *glows)],
             actions=stop_all(table.PROMPT_FRAMES))


PROMPT_CARD_AT = (52, 0)


def mini_slot(n, j, at):
    """Where place j (0-based) of the little card n drawn at `at` is."""
    row, col = divmod(j, 5)
    m = min(n, 5) if row == 0 else n - 5
    x0 = at[0] + 70 - (64 if n > 5 else 16 * (m - 1))
    return x0 + col * 32, at[1] + (0 if n <= 5 else (-16 if row == 0 else 16))


def mini_card_flat(n, filled, at):
    """Card n drawn small and wide: its numeral on the left, its places on the right, `filled`
    of them taken."""
    x, y = at
    c = NUMBER_COLOURS[n - 1]
    out = [rect(x - 80, y - 46, 250, 92, 24, light(c, 0.65), dark(c, 0.15), 5),
           rect(x - 20, y - 36, 180, 72, 18, WHITE, dark(c, 0.1), 3)]
    out += outlined_text(str(n), x - 50, y + 22, 60, c, width=8, shadow=False)
    for j in range(n):
        px, py = mini_slot(n, j, at)
        if j < filled:
            out += scaled(ITEMS[n - 1](), 0.4, px, py)
        else:
            out.append(circle(px, py, 12, light(c, 0.8), alpha(dark(c, 0.2), 0.7), 3))
    return out


def dots(k, x, y, pitch=26, r=10, colour="#ffb020"):
    out = []
    for j in range(k):
        row, col = divmod(j, 5)
        out.append(circle(x + col * pitch, y + row * pitch, r, colour, OL, 3))
    return out


def make_count():
    """drmMc1: frame k + 1 shows that the card holds k things: the numeral k and k dots."""
    spans = []
    for k in range(1, 11):
        shapes = bubble_shapes(300, 112, "#fffdf2")
        shapes += outlined_text(str(k), -82, 30, 92, "#3a86ff", width=10, shadow=False)
        cols = min(k, 5)
        shapes += dots(k, 20 - 0 * cols, -13 if k > 5 else 0, 26, 10, "#ffb020")
        spans.append(span(lib.graphic(P + "count%d" % k, shapes), k + 1))
    lib.clip(P + "Count", 11, [layer("count", *spans)], actions=stop_all(11))


def make_done():
    """strd: frame 2 once all ten numbers are counted: a ribbon of stars over the board."""
    shapes = bubble_shapes(520, 100, "#fff6c8")
    for i in range(5):
        shapes += gold_star(-200 + i * 100, 0, 36 if i == 2 else 28)
    lib.clip(P + "Done", 2, [layer("stars", span(lib.graphic(P + "done_stars", shapes), 2))], actions=stop_all(2))


def badge_card(words, colour, w=600, h=380, dy=0):
    out = [rect(-w / 2, -h / 2 + 10 + dy, w, h, 48, alpha("#1a0f08", 0.25)),
           rect(-w / 2, -h / 2 + dy, w, h, 48, lin(0, -h / 2 + dy, 0, h / 2 + dy, "#fffdf2", "#fff0c8"), OL, OLW),
           rect(-w / 2 + 14, -h / 2 + 14 + dy, w - 28, h - 28, 38, None, alpha(colour, 0.5), 6)]
    out += outlined_text(words, 0, -h / 2 + 96 + dy, 76, colour, width=10, shadow=False)
    return out


def make_well_panel():
    """wellpanel: the well-done panel that slides up when ten is counted; its picture sits above
    its origin, so that it shows in the middle of the board once the panel is at y 250."""
    dy = -place.WELL_UP_Y - 20
    shapes = badge_card("Well done!", "#f0423a", 640, 400, dy)
    for n in range(1, 11):
        x = -262 + (n - 1) * 57 + (8 if n == 10 else 0)
        shapes += outlined_text(str(n), x, dy + 18, 52, NUMBER_COLOURS[n - 1], width=7, shadow=False)
    shapes += gold_star(-270, dy - 160, 30) + gold_star(270, dy - 160, 30)
    lib.clip(P + "WellPanel", 1, [layer("card", span(lib.graphic(P + "well_card", shapes))),
                                   layer("next", span(Cl("shell_NextArrowButton"), name="nextBut2", y=dy + 110))])


def make_match_badge():
    shapes = badge_card("Great!", "#3a86ff", 600, 380)
    for i, pic in enumerate((sun, heart, star, car, kite)):
        shapes += scaled(pic(), 1.05, -200 + i * 100, 6)
    lib.clip(P + "MatchBadge", 2, [layer("card", span(lib.graphic(P + "match_badge", shapes), 2)),
                                    layer("next", span(Cl("shell_NextArrowButton"), 2, name="nextBut1", y=116))],
             actions=stop_all(2))


def make_praise():
    shapes = bubble_shapes(300, 96, "#fff6c8") + outlined_text("Super!", 0, 20, 54, "#3fbf4f", width=8, shadow=False)
    shapes += gold_star(-170, -20, 26) + gold_star(170, -20, 26)
    g = lib.graphic(P + "praise", shapes)
    wobble = lib.clip(P + "PraiseWobble", 24, [layer("p", span(g, (1, 24), rotation=-3, tween=True, keys=[
        {"frame": 12, "rotation": 3, "tween": True}, {"frame": 24, "rotation": -3}]))])
    lib.clip(P + "Praise", 2, [layer("p", span(Cl(wobble), 2))], actions=stop_all(2))


# -- matching ------------------------------------------------------------------------------------------

def tile(fill, stroke):
    return [rect(-58, -58 + 5, 116, 116, 32, alpha("#1a0f08", 0.14)), rect(-58, -58, 116, 116, 32, fill, stroke, 5)]


def make_pictures():
    glow = lib.graphic(P + "place_glow", [rect(-66, -66, 132, 132, 38, None, alpha("#fff3a0", 0.95), 12),
                                          rect(-61, -61, 122, 122, 34, None, "#ffb020", 5)])
    pulse = lib.clip(P + "PlacePulse", 24, [layer("g", span(glow, (1, 24), alpha=1.0, tween=True, keys=[
        {"frame": 12, "alpha": 0.4, "tween": True}, {"frame": 24, "alpha": 1.0}]))])
    for m, draw in enumerate(PICTURES, 1):
        pic = draw(PICTURE_SCALE)
        # A finger-sized square to press, whatever the picture's shape.
        g = lib.graphic(P + "picture%d" % m, [rect(-52, -52, 104, 104, 0, "#ffffff00")] + pic)
        lib.clip(P + "Picture%d" % m, 1, [layer("picture", span(g))])
        lib.graphic(P + "carried_picture%d" % m, [circle(0, 8, 58, alpha("#1a0f08", 0.16))] + draw(PICTURE_SCALE * 1.12))
        empty = lib.graphic(P + "place%d_empty" % m, tile("#eef3fa", alpha(SHADOW, 0.5)) + shadow_of(pic))
        filled = lib.graphic(P + "place%d_filled" % m, tile("#fffbe8", "#ffc928") + pic +
                             [sparkle(40, -40, 12), sparkle(-42, 38, 9)])
        frames = 3 if m >= 13 else 2
        layers = [layer("face", span(empty, 1), span(filled, 2), *([span(empty, 3)] if frames == 3 else []))]
        if frames == 3:
            layers.append(layer("glow", span(Cl(pulse), 3, **quiet())))
        lib.clip(P + "Place%d" % m, frames, layers, actions=stop_all(frames))


# -- figures ---------------------------------------------------------------------------------------------

def figure_clip(name, idle, cheer, scale, dx=0):
    """A figure standing with its feet on its origin (dx to its right): frame 1 idle (breathing,
    blinking), frame 2 cheering (hopping)."""
    body, blink = idle
    shadow = [ellipse(0, -2, 90, 14, alpha("#1a0f08", 0.18))]
    g1 = lib.graphic(P + name + "_idle", shadow + body)
    gb = lib.graphic(P + name + "_blink", blink)
    g2 = lib.graphic(P + name + "_cheer", shadow + cheer)
    breathe = lib.clip(P + name + "Idle", 48, [
        layer("body", span(g1, (1, 48), x=dx, scale=scale, tween=True, keys=[
            {"frame": 24, "scaleY": round(scale * 1.02, 4), "scaleX": scale, "tween": True},
            {"frame": 48, "scaleY": scale, "scaleX": scale}])),
        layer("blink", span(gb, (40, 43), x=dx, scale=scale))])
    hop = lib.clip(P + name + "Hop", 24, [layer("body", span(g2, (1, 24), x=dx, scale=scale, tween=True, keys=[
        {"frame": 6, "y": -34, "tween": True}, {"frame": 12, "y": 0, "tween": True},
        {"frame": 18, "y": -18, "tween": True}, {"frame": 24, "y": 0}]))])
    return lib.clip(P + name, 2, [layer("figure", span(Cl(breathe), 1, **quiet()), span(Cl(hop), 2, **quiet()))],
                    actions=stop_all(2))


def with_joy(shapes, top):
    return shapes + [sparkle(-150, top - 10, 30), sparkle(150, top + 20, 26)] + gold_star(0, top - 50, 30)


def make_figures():
    boy = dict(skin="brown", hair="#1e140c", style="short", shirt="#3fbf4f", bottom="#3a6fd0", shoes="#ffb020",
               short_sleeves=True, emblem="star")
    idle = figures.kid(left="down", right="wave", **boy)
    cheer, _ = figures.kid(left="up", right="up", **boy)
    figure_clip("MatchKid", idle, with_joy(cheer, -shapes_top(cheer)), 0.56)
    dog, dog_blink = figures.dog()
    figure_clip("MatchDog", (dog, dog_blink), with_joy(dog, -shapes_top(dog)), 0.56, dx=40)
    girl = dict(skin="light", hair="#c8641e", style="pigtails", shirt="#ff6fa8", bottom="#9b5de5", skirt=True,
                shoes="#3a86ff", short_sleeves=True, emblem="heart")
    idle = figures.kid(left="down", right="point", **girl)
    cheer, _ = figures.kid(left="up", right="up", **girl)
    figure_clip("CountKid", idle, with_joy(cheer, -shapes_top(cheer)), 0.56)
    owl, owl_blink = figures.owl()
    figure_clip("CountOwl", (owl, owl_blink), with_joy(owl, -shapes_top(owl)), 0.56, dx=30)


# -- preview ------------------------------------------------------------------------------------------------

def write_preview(out_path):
    """A contact sheet for the art viewer, one page per frame: the counting board with a few cards
    filled, every prompt, the count displays, the matching board with its shadows and pictures, and
    the badges."""
    pv = Library()
    paper = pv.graphic("pv_paper", [rect(0, 0, 1280, 800, 0, "#bfe6ff")])
    board = "shell_board1"
    pages = []
    at = (640, 430)

    def target_state(n, k, x, y):
        out = [(P + "card%d" % n, dict(x=x, y=y))]
        for j, (sx, sy) in enumerate(slot_positions(n)[:k]):
            out.append((P + "item%d" % n, dict(x=x + sx, y=y + sy, scale=in_slot(n))))
        if k == n:
            out.append((P + "full_stars", dict(x=x, y=y)))
        return out

    spans = [(paper, {}), (board, dict(x=at[0], y=at[1]))]
    for n in range(1, 11):
        cx, cy = place.card_at(n)
        k = {1: 1, 2: 2, 3: 1}.get(n, 0)
        spans += target_state(n, k, at[0] + cx, at[1] + cy)
        for i in table.items_of(n)[k:]:
            x, y = place.item_at(i)
            spans.append((P + "item%d" % n, dict(x=at[0] + x, y=at[1] + y)))
    spans.append((P + "prompt3_2", dict(x=at[0] + place.PROMPT_AT[0], y=at[1] + place.PROMPT_AT[1])))
    pages.append(("counting", spans))
    spans = [(paper, {}), (board, dict(x=at[0], y=at[1]))]
    for n in range(1, 11):
        cx, cy = place.card_at(n)
        spans += target_state(n, n, at[0] + cx, at[1] + cy)
    spans.append((P + "count7", dict(x=at[0] + place.PROMPT_AT[0], y=at[1] + place.PROMPT_AT[1])))
    spans.append((P + "well_card", dict(x=at[0], y=at[1] + place.WELL_UP_Y)))
    pages.append(("counted", spans))
    # every prompt
    prompts = [(n, k) for n in range(1, 11) for k in range(1, n + 1)]
    while prompts:
        group, prompts = prompts[:12], prompts[12:]
        spans = [(paper, {})]
        for i, (n, k) in enumerate(group):
            spans.append((P + "prompt%d_%d" % (n, k), dict(x=330 + 620 * (i % 2), y=80 + 128 * (i // 2), scale=1.0)))
        pages.append(("prompts%d" % len(pages), spans))
    spans = [(paper, {})]
    for k in range(1, 11):
        spans.append((P + "count%d" % k, dict(x=200 + 440 * ((k - 1) % 3), y=90 + 130 * ((k - 1) // 3))))
    spans.append((P + "prompt_cheer", dict(x=900, y=600)))
    spans.append((P + "done_stars", dict(x=900, y=720)))
    pages.append(("counts", spans))
    # matching
    spans = [(paper, {}), (board, dict(x=at[0], y=at[1]))]
    for m in range(1, 15):
        x, y = place.place_at(m)
        spans.append((P + ("place%d_filled" if m <= 4 else "place%d_empty") % m, dict(x=at[0] + x, y=at[1] + y)))
        if m > 4:
            x, y = place.picture_at(m)
            spans.append((P + "picture%d" % m, dict(x=at[0] + x, y=at[1] + y)))
    spans.append((P + "praise", dict(x=at[0] + place.PRAISE_AT[0], y=at[1] + place.PRAISE_AT[1])))
    pages.append(("matching", spans))
    spans = [(paper, {}), (board, dict(x=at[0], y=at[1])), (P + "match_badge", dict(x=at[0], y=at[1]))]
    for i, n in enumerate(range(1, 11)):
        spans.append((P + "carried_item%d" % n, dict(x=80 + 120 * i, y=740)))
    pages.append(("badge", spans))
    preview_clip(pv, "counting_Preview", pages)
    pv.write(out_path)


# -- main ---------------------------------------------------------------------------------------------------

def make():
    table.check()
    make_items()
    make_targets()
    make_highlight()
    make_prompt()
    make_count()
    make_done()
    make_well_panel()
    make_match_badge()
    make_praise()
    make_pictures()
    make_figures()


def main():
    run_generator(lib, sys.argv[1:], os.path.join(HERE, "..", "..", "..", "art", "counting.json"), make, write_preview)


if __name__ == "__main__":
    main()
