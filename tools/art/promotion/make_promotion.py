#!/usr/bin/env python3
"""make_promotion.py - writes art/promotion.json: the art of the promotion.

  - the more-games panel `ad_mc2`: a screen of its own with a title, the close button, the
    sliding strip `buttons_mc` (eleven picture slots `inside_0` .. `inside_10`, each a frame
    round a 300 x 200 window centred on its origin, over the background `bg`), the page arrows
    and the page dots (frame 1: first page, frame 2: second);
  - the rate prompt `rate_mc` with `rate` and `later`, and the rate button;
  - the grown-ups' gate `gate_mc`: the three number words `word1` .. `word3` (frame n: the word
    of n), the keys `key1` .. `key9`, `gate_close` and the progress dots `gate_dots`;
  - the transition clip `Loading` (53 frames: frame 1 empty, 44 .. 53 a curtain lifting);
  - the covers of the demo feed's eleven games (`promo_Cover0` .. `promo_Cover10`, 300 x 200
    from their top left corner), which tools/feed renders into the demo feed's pictures.

    python3 tools/art/promotion/make_promotion.py          # writes art/promotion.json

Depends on: the Python 3 standard library; promo_layout.py beside it; tools/art/shapes.py.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import promo_layout as place  # noqa: E402
from shapes import (OL, OLW, WHITE, Cl, Library, alpha, ball, button_base, circle, cloud, dark, ellipse,  # noqa: E402
                    gold_star, icon, layer, light, lin, line, outlined_text, path, pill, poly, quiet, rect,
                    rounded_star, run_generator, span, text, vgrad)

lib = Library()
P = "promo_"
GREEN, ORANGE, RED, BLUE, PURPLE, YELLOW = "#3fbf4f", "#ff9a2e", "#f0524a", "#3a8dff", "#9b5de5", "#ffc928"
NAVY = "#2e5496"


def round_clip(name, r, colour, icon_shapes):
    g = lib.graphic(P + name.lower(), button_base(r, colour) + icon(icon_shapes))
    return lib.clip(P + name, 1, [layer("face", span(g))])


def x_icon(s=1.0):
    return [line([(-22 * s, -22 * s), (22 * s, 22 * s)], WHITE, 17 * s),
            line([(22 * s, -22 * s), (-22 * s, 22 * s)], WHITE, 17 * s)]


def arrow_icon(direction):
    k = direction
    return [line([(-24 * k, 0), (16 * k, 0)], WHITE, 18),
            path(poly([(2 * k, -28), (30 * k, 0), (2 * k, 28)]), WHITE, WHITE, 12)]


def star_icon(r=30):
    return [path(rounded_star(0, 2, r, r * 0.5), WHITE, WHITE, 6)]


def board(w, h):
    """A cream card centred on the origin, like the exit panel's."""
    return [rect(-w / 2, -h / 2 + 14, w, h, 40, alpha("#1a0f08", 0.25)),
            rect(-w / 2, -h / 2, w, h, 40, lin(0, -h / 2, 0, h / 2, "#fffaf0", "#ffe9c4"), OL, OLW),
            rect(-w / 2 + 18, -h / 2 + 18, w - 36, h - 36, 28, None, alpha("#ffb020", 0.6), 5)]


def backdrop(a=0.6):
    return [rect(-640, -400, 1280, 800, 0, alpha("#1c2a4a", a))]


# -- the more-games panel -------------------------------------------------------------------------

def make_panel():
    sky = [rect(-640, -400, 1280, 800, 0, vgrad(-400, 400, "#6cc8ff", "#e2f6ff"))]
    for cx, cy, s in ((-470, -300, 0.8), (430, -290, 0.7), (40, -340, 0.5)):
        sky += cloud(cx, cy, s)
    sky += [ellipse(-380, 470, 620, 190, "#7ed957"), ellipse(420, 480, 640, 200, "#5cc447"),
            ellipse(0, 520, 900, 200, "#49b53a")]
    sky += outlined_text("More games!", 0, -300, 76, YELLOW, width=10)
    bg = lib.graphic(P + "panel_sky", sky)

    w, h = place.PICTURE
    f = place.SLOT_FRAME
    slot_face = [rect(-w / 2 - f, -h / 2 - f + 6, w + 2 * f, h + 2 * f, 26, alpha("#1a0f08", 0.22)),
                 rect(-w / 2 - f, -h / 2 - f, w + 2 * f, h + 2 * f, 26, WHITE, OL, OLW),
                 rect(-w / 2, -h / 2, w, h, 16, lin(0, -h / 2, 0, h / 2, "#eef7ff", "#d4e9fb"))]
    # While its picture is on its way, a slot shows three soft dots.
    slot_face += [circle(x, 0, 14, alpha(BLUE, 0.35)) for x in (-44, 0, 44)]
    slot = lib.clip(P + "Slot", 1, [layer("face", span(lib.graphic(P + "slot_face", slot_face)))])

    places = place.slot_places()
    band = []
    for page in (0, 1):
        xs = [x for x, _ in places[page * 6:(page + 1) * 6]]
        x0, x1 = min(xs) - w / 2 - f - 24, max(xs) + w / 2 + f + 24
        band.append(rect(x0, -h - 2 * f - 36 + 20, x1 - x0, 2 * h + 4 * f + 72 + 40 - 40, 40, alpha(WHITE, 0.45)))
    strip_bg = lib.clip(P + "StripBackground", 1, [layer("band", span(lib.graphic(P + "strip_band", band)))])
    strip = lib.clip(P + "Strip", 1, [
        layer("bg", span(Cl(strip_bg), name="bg")),
        *[layer("slot%d" % i, span(Cl(slot), name="inside_%d" % i, x=x, y=y)) for i, (x, y) in enumerate(places)],
    ])

    dot_on = lambda x: circle(x, 0, 16, WHITE, OL, 5)  # noqa: E731
    dot_off = lambda x: circle(x, 0, 11, alpha(WHITE, 0.6), alpha(OL, 0.6), 4)  # noqa: E731
    d1 = lib.graphic(P + "dots_first", [dot_on(-30), dot_off(30)])
    d2 = lib.graphic(P + "dots_second", [dot_off(-30), dot_on(30)])
    dots = lib.clip(P + "PageDots", 2, [layer("d", span(d1, 1), span(d2, 2))], actions={1: ["stop"], 2: ["stop"]})

    close = round_clip("CloseButton", 52, RED, x_icon())
    # "left_arrow" moves the strip to the left, onto the second page: it sits on the right and
    # points on; "right_arrow" brings the first page back from the left.
    onward = round_clip("OnwardArrow", 54, GREEN, arrow_icon(1))
    back = round_clip("BackArrow", 54, GREEN, arrow_icon(-1))
    lib.clip(P + "MoreGamesPanel", 1, [
        layer("sky", span(bg)),
        layer("strip", span(Cl(strip), name="buttons_mc", x=place.STRIP_AT[0], y=place.STRIP_AT[1])),
        layer("arrows", span(Cl(back), name="right_arrow", x=-572, y=place.STRIP_AT[1])),
        layer("arrows2", span(Cl(onward), name="left_arrow", x=572, y=place.STRIP_AT[1])),
        layer("dots", span(Cl(dots), name="dots", y=318, **quiet())),
        layer("close", span(Cl(close), name="close", x=566, y=-334)),
    ])


# -- the rate prompt --------------------------------------------------------------------------------

def make_rate():
    card = backdrop() + board(720, 430)
    card += outlined_text("Do you like", 0, -120, 58, BLUE, width=8, shadow=False)
    card += outlined_text("Little Lessons?", 0, -52, 58, BLUE, width=8, shadow=False)
    for i in range(5):
        card += gold_star(-140 + 70 * i, 20, 28)
    rate = lib.graphic(P + "rate_rate", pill(250, 104, GREEN) + icon(
        [path(rounded_star(-74, 2, 26, 13), WHITE, WHITE, 5)]) + outlined_text("Rate", 24, 17, 48, WHITE, width=6,
                                                                            shadow=False))
    later = lib.graphic(P + "rate_later", pill(250, 104, ORANGE) + outlined_text("Later", 0, 17, 48, WHITE, width=6,
                                                                                 shadow=False))
    lib.clip(P + "RatePrompt", 1, [
        layer("card", span(lib.graphic(P + "rate_card", card))),
        layer("rate", span(Cl(lib.clip(P + "RateRate", 1, [layer("f", span(rate))])), name="rate", x=-150, y=130)),
        layer("later", span(Cl(lib.clip(P + "RateLater", 1, [layer("f", span(later))])), name="later", x=150, y=130)),
    ])
    round_clip("RateButton", 54, YELLOW, star_icon())


# -- the grown-ups' gate ----------------------------------------------------------------------------

WORDS = ("one", "two", "three", "four", "five", "six", "seven", "eight", "nine")
WORD_XS = (-260, 0, 260)
KEY_COLOURS = ("#f0524a", "#ff9a2e", "#e8b100", "#3fbf4f", "#1fb0b5", "#3a86ff", "#9b5de5", "#ff4f9a", "#7a8a99")


def make_gate():
    card = backdrop(0.7) + board(1140, 580)
    card += outlined_text("For grown-ups", 0, -190, 56, ORANGE, width=8, shadow=False)
    card += [text("Tap these numbers in order:", 0, -124, 36, NAVY)]
    # Each word on a card of its own, so that short and long words sit evenly.
    card += [rect(x - 118, -92, 236, 84, 26, WHITE, alpha(NAVY, 0.35), 4) for x in WORD_XS]
    word_frames = [span(lib.graphic(P + "word_" + w, [text(w, 0, 0, 58, "#e8453a")]), i + 1)
                   for i, w in enumerate(WORDS)]
    word = lib.clip(P + "NumberWord", 9, [layer("w", *word_frames)], actions={f: ["stop"] for f in range(1, 10)})
    keys = []
    for n in range(1, 10):
        g = lib.graphic(P + "key%d" % n, button_base(50, KEY_COLOURS[n - 1]) +
                        outlined_text(str(n), 0, 20, 58, WHITE, width=6, shadow=False))
        c = lib.clip(P + "Key%d" % n, 1, [layer("f", span(g))])
        keys.append(layer("key%d" % n, span(Cl(c), name="key%d" % n, x=-440 + 110 * (n - 1), y=90)))
    dots = []
    for k in range(4):
        g = lib.graphic(P + "gate_dots%d" % k, [circle(-40 + 40 * i, 0, 13, GREEN if i < k else alpha(OL, 0.18),
                                                        OL if i < k else None, 4) for i in range(3)])
        dots.append(span(g, k + 1))
    gdots = lib.clip(P + "GateDots", 4, [layer("d", *dots)], actions={f: ["stop"] for f in range(1, 5)})
    close = round_clip("GateClose", 48, RED, x_icon(0.9))
    lib.clip(P + "Gate", 1, [
        layer("card", span(lib.graphic(P + "gate_card", card))),
        *[layer("word%d" % (i + 1), span(Cl(word), name="word%d" % (i + 1), x=x, y=-28, **quiet()))
          for i, x in enumerate(WORD_XS)],
        *keys,
        layer("dots", span(Cl(gdots), name="gate_dots", y=200, **quiet())),
        layer("close", span(Cl(close), name="gate_close", x=522, y=-242)),
    ])


# -- the transition clip ------------------------------------------------------------------------------

def make_loading():
    n = place.LOADING_FRAMES
    curtain = lib.graphic(P + "curtain", [rect(-640, -400, 1280, 800, 0, vgrad(-400, 400, "#8fd8ff", "#fff4cf"))])
    star = lib.graphic(P + "curtain_star", gold_star(0, 0, 90))
    ring = lib.graphic(P + "curtain_ring", [circle(0, 0, 130, None, alpha(WHITE, 0.8), 14)])
    # Frames 2..43 wait with a turning star; 44..53 lift the curtain: it fades and the star grows away.
    lib.clip(P + "Loading", n, [
        layer("curtain", span(curtain, (2, 43)),
              span(curtain, (44, n), tween=True, keys=[{"frame": n, "alpha": 0}])),
        layer("ring", span(ring, (2, 43), tween=True, keys=[{"frame": 43, "scale": 1.2}]),
              span(ring, (44, n), scale=1.2, tween=True, keys=[{"frame": n, "scale": 3.0, "alpha": 0}])),
        layer("star", span(star, (2, 43), tween=True, keys=[{"frame": 43, "rotation": 360}]),
              span(star, (44, n), tween=True, keys=[{"frame": n, "scale": 2.4, "alpha": 0}])),
    ], actions={1: ["stop"], n: ["stop"]})


# -- the demo feed's covers -------------------------------------------------------------------------

# Title, colour, emblem: the games the demo feed promotes.
COVERS = (
    ("Shape Safari", "#ff9a2e", "shapes"), ("Puzzle Farm", "#3fbf4f", "sun"), ("Music Band", "#9b5de5", "notes"),
    ("Space Count", "#2e3a8c", "moon"), ("Ocean Friends", "#1fb0b5", "fish"), ("Rainbow Paint", "#f0524a", "rainbow"),
    ("Tiny Chef", "#ff4f9a", "apple"), ("Word Train", "#3a86ff", "train"), ("Garden Memory", "#4cc35a", "flower"),
    ("Bubble Pop", "#24b3b8", "bubbles"), ("Star Draw", "#e8b100", "star"),
)


def emblem(kind, cx, cy):
    if kind == "shapes":
        return [circle(cx - 40, cy + 6, 26, "#ff5d73", OL, 5), rect(cx - 10, cy - 20, 46, 46, 8, "#3fd0ff", OL, 5),
                path(poly([(cx + 50, cy - 26), (cx + 78, cy + 26), (cx + 22, cy + 26)]), "#ffd23a", OL, 5)]
    if kind == "sun":
        rays = [line([(cx + 36 * math.cos(a), cy + 36 * math.sin(a)), (cx + 54 * math.cos(a), cy + 54 * math.sin(a))],
                     "#ffd23a", 10) for a in [i * math.pi / 4 for i in range(8)]]
        return rays + [circle(cx, cy, 30, "#ffd23a", OL, 5)]
    if kind == "notes":
        return [line([(cx - 18, cy + 24), (cx - 18, cy - 34), (cx + 34, cy - 44), (cx + 34, cy + 14)], OL, 9),
                ellipse(cx - 30, cy + 26, 18, 13, WHITE, OL, 5), ellipse(cx + 22, cy + 16, 18, 13, WHITE, OL, 5)]
    if kind == "moon":
        return [path("M%d %d A44 44 0 1 0 %d %d A34 34 0 1 1 %d %d Z" % (cx + 10, cy - 42, cx + 10, cy + 42, cx + 10,
                                                                        cy - 42), "#fff3a0", OL, 5)] + \
            gold_star(cx + 52, cy - 24, 16)
    if kind == "fish":
        return [ellipse(cx - 6, cy, 46, 30, "#ffb020", OL, 5),
                path(poly([(cx + 34, cy), (cx + 66, cy - 26), (cx + 66, cy + 26)]), "#ff8c1a", OL, 5),
                circle(cx - 28, cy - 6, 7, OL)]
    if kind == "rainbow":
        out = []
        for i, c in enumerate(("#ff5d5d", "#ffc928", "#4cc35a", "#3a86ff")):
            r = 60 - 12 * i
            out.append(path("M%d %d A%d %d 0 0 1 %d %d" % (cx - r, cy + 30, r, r, cx + r, cy + 30), None, c, 12))
        return out
    if kind == "apple":
        return [circle(cx, cy + 6, 36, "#f0423a", OL, 5), path("M%d %d Q%d %d %d %d" % (cx, cy - 28, cx + 4, cy - 46,
                                                                                      cx + 12, cy - 52), None, OL, 7),
                ellipse(cx + 22, cy - 38, 14, 7, "#4cc35a", OL, 4)]
    if kind == "train":
        return [rect(cx - 60, cy - 14, 76, 44, 8, "#ff5d73", OL, 5), rect(cx + 16, cy - 34, 44, 64, 8, "#ffd23a", OL, 5),
                circle(cx - 38, cy + 34, 13, OL), circle(cx + 2, cy + 34, 13, OL), circle(cx + 40, cy + 34, 13, OL)]
    if kind == "flower":
        petals = [circle(cx + 26 * math.cos(a), cy + 26 * math.sin(a), 20, "#ff8fc8", OL, 4)
                  for a in [i * math.pi * 2 / 6 for i in range(6)]]
        return petals + [circle(cx, cy, 18, "#ffd23a", OL, 4)]
    if kind == "bubbles":
        return [circle(cx + x, cy + y, r, alpha(WHITE, 0.5), WHITE, 5) for x, y, r in ((-30, 10, 30), (26, -18, 24),
                                                                                     (40, 28, 16))]
    return gold_star(cx, cy, 50)


def make_covers():
    w, h = place.PICTURE
    for i, (title, colour, kind) in enumerate(COVERS):
        shapes = [rect(0, 0, w, h, 16, lin(0, 0, 0, h, light(colour, 0.35), colour, dark(colour, 0.2))),
                  circle(w - 40, 30, 70, alpha(WHITE, 0.12)), circle(30, h - 20, 50, alpha(WHITE, 0.1))]
        shapes += emblem(kind, w / 2, 76)
        shapes += outlined_text(title, w / 2, h - 28, 36, WHITE, width=7, shadow=False)
        g = lib.graphic(P + "cover%d" % i, shapes)
        lib.clip(P + "Cover%d" % i, 1, [layer("c", span(g))])


def make():
    make_panel()
    make_rate()
    make_gate()
    make_loading()
    make_covers()


def main():
    run_generator(lib, sys.argv[1:], os.path.join(HERE, "..", "..", "..", "art", "promotion.json"), make)


if __name__ == "__main__":
    main()
