"""pictures.py - the pictures of the animals and find-the-place lesson: the eighteen pieces of
the find-the-place game with the six page scenes they belong to, the four animals in their
poses, and the things a child cares for them with (food, spoon, soap, towel, hats).

Every picture is a list of shapes centred on the origin, about 80 units across for a piece
and about 250 tall for an animal (body centre on the origin, feet near y = 95).
Depends on: tools/art/shapes.py, figures.py.
"""

import math

import figures
from shapes import (OL, OLW, WHITE, alpha, ball, circle, dark, ellipse, fmt, gold_star, light, lin, line, oval,
                    path, poly, rect, rounded_star, sparkle)


def _arc(cx, cy, r, a0, a1, n=10):
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# -- the eighteen pieces ------------------------------------------------------------------------------

def sun():
    out = []
    for i in range(10):
        a = math.radians(i * 36)
        c, s = math.cos(a), math.sin(a)
        out.append(path(poly([(c * 30 - s * 9, s * 30 + c * 9), (c * 46, s * 46), (c * 30 + s * 9, s * 30 - c * 9)]),
                        "#ffb020", OL, 4))
    out += ball(0, 0, 28, "#ffd23a", shade=0.1)
    out += figures.eyes(0, -4, 10, 4) + [path("M-9 8 Q0 15 9 8", None, OL, 4)]
    return out


def cloud_piece():
    puffs = [(-22, 6, 20), (0, -8, 24), (22, 4, 20), (0, 12, 18)]
    out = [circle(x, y, r + OLW / 2, OL) for x, y, r in puffs]
    out += [circle(x, y, r - 1, "#eef7ff") for x, y, r in puffs]
    out += [ellipse(-6, -12, 12, 6, WHITE), circle(-8, 4, 3, OL), circle(8, 4, 3, OL),
            path("M-5 11 Q0 15 5 11", None, OL, 3)]
    return out


def kite():
    out = [path("M-10 20 Q-20 32 -8 38 Q4 44 -6 52", None, OL, 4),
           path("M0 -42 L30 -6 L0 30 L-30 -6 Z", lin(-30, -42, 30, 30, "#ff5d73", "#e8304a"), OL, OLW),
           path("M0 -42 L0 30 M-30 -6 L30 -6", None, alpha(WHITE, 0.7), 4),
           path("M0 -42 L30 -6 L0 -6 Z", "#ffc928", OL, 4)]
    out += [path(poly([(-14, 40), (-2, 34), (-2, 46)]), "#3a86ff", OL, 3)]
    return out


def fish():
    body = "#ff8c1a"
    out = [path("M24 0 L46 -20 L42 0 L46 20 Z", dark(body, 0.1), OL, OLW)]
    out += oval(-4, 0, 32, 22, body, shade=0.15)
    out += [path("M-4 -20 Q6 -34 16 -18", "#ffb020", OL, 4), path("M4 -4 Q12 6 4 12", None, alpha(OL, 0.5), 3),
            circle(-20, -4, 7, WHITE, OL, 3), circle(-21, -4, 3.5, OL), path("M-34 6 Q-30 9 -26 7", None, OL, 3)]
    return out


def boat():
    return [path("M-44 6 L44 6 L32 30 L-32 30 Z", lin(0, 6, 0, 30, "#f0524a", "#c0392b"), OL, OLW),
            line([(0, 6), (0, -42)], OL, 6),
            path("M4 -40 L36 0 L4 0 Z", lin(4, -40, 36, 0, WHITE, "#e8eef5"), OL, 5),
            path("M-4 -30 L-30 0 L-4 0 Z", "#ffd23a", OL, 5),
            path("M-34 18 L34 18", None, alpha(WHITE, 0.6), 4)]


def starfish():
    return [path(rounded_star(0, 2, 42, 19), lin(0, -40, 0, 44, "#ffb08a", "#ff6a4a"), OL, OLW),
            circle(-7, -3, 4, OL), circle(7, -3, 4, OL), path("M-6 8 Q0 13 6 8", None, OL, 3),
            circle(-18, 14, 3, alpha(WHITE, 0.7)), circle(18, 14, 3, alpha(WHITE, 0.7)), circle(0, -24, 3, alpha(WHITE, 0.7))]


def tree():
    out = [path("M-9 44 L-7 8 L7 8 L9 44 Z", "#a0622d", OL, 5)]
    for x, y, r in ((-18, -8, 22), (18, -8, 22), (0, -26, 26), (0, -2, 22)):
        out.append(circle(x, y, r + OLW / 2, OL))
    for x, y, r in ((-18, -8, 22), (18, -8, 22), (0, -26, 26), (0, -2, 22)):
        out.append(circle(x, y, r - 1, "#4fb748"))
    out += [circle(-10, -30, 9, alpha(WHITE, 0.3)), circle(-16, 2, 5, "#f0524a", OL, 3), circle(14, -14, 5, "#f0524a", OL, 3),
            circle(4, 6, 5, "#f0524a", OL, 3)]
    return out


def flower():
    out = [path("M0 44 Q-4 20 0 6", None, OL, 10), path("M0 44 Q-4 20 0 6", None, "#3fa34d", 5),
           path("M0 30 Q-22 18 -26 30 Q-14 40 0 32 Z", "#4fb748", OL, 3)]
    for i in range(6):
        a = math.radians(i * 60)
        out.append(ellipse(14 * math.cos(a), -14 + 14 * math.sin(a), 11, 11, "#ff6fa8", OL, 4))
    out += [circle(0, -14, 10, "#ffd23a", OL, 4), circle(-3, -17, 3, alpha(WHITE, 0.7))]
    return out


def butterfly():
    out = []
    for sx in (-1, 1):
        out += [ellipse(sx * 20, -12, 20, 18, "#9b5de5", OL, 5), ellipse(sx * 16, 14, 14, 13, "#ff6fa8", OL, 5),
                circle(sx * 22, -14, 6, alpha(WHITE, 0.7))]
    out += [ellipse(0, 0, 6, 26, "#3a2a1a"), path("M-2 -24 Q-8 -40 -16 -42 M2 -24 Q8 -40 16 -42", None, OL, 3),
            circle(-16, -42, 3, OL), circle(16, -42, 3, OL)]
    return out


def apple():
    return [path("M0 -26 Q-6 -40 -2 -44", None, "#6b3a1e", 6),
            path("M2 -34 Q18 -46 26 -34 Q14 -26 2 -34 Z", "#4fb748", OL, 3)] + \
        [path("M0 -24 Q-20 -36 -34 -18 Q-44 6 -26 30 Q-12 44 0 36 Q12 44 26 30 Q44 6 34 -18 Q20 -36 0 -24 Z",
              lin(-34, -30, 34, 40, "#ff6b5b", "#e02a2a", "#b81d1d"), OL, OLW),
         ellipse(-16, -12, 7, 11, alpha(WHITE, 0.5))]


def banana():
    return [path("M-38 -22 Q-36 24 4 30 Q30 32 42 10 Q18 18 0 12 Q-24 4 -30 -24 Z",
                 lin(-38, -22, 42, 30, "#ffe45a", "#ffc928", "#e8a800"), OL, OLW),
            path("M-30 -24 L-34 -32 L-40 -28 L-38 -22", "#8a5a2a", OL, 3),
            path("M-26 -8 Q-16 14 6 20", None, alpha(WHITE, 0.6), 4)]


def cup():
    return [path("M24 -6 Q44 -6 42 10 Q40 24 22 22", None, OL, 12), path("M24 -6 Q44 -6 42 10 Q40 24 22 22", None, "#3a86ff", 6),
            path("M-30 -20 L28 -20 L22 30 Q0 38 -22 30 Z", lin(-30, 0, 28, 0, "#7fb6ff", "#3a86ff", "#2a66d0"), OL, OLW),
            ellipse(-1, -20, 29, 8, "#8a5a2a", OL, 4),
            path("M-10 -30 Q-14 -40 -8 -46 M4 -30 Q0 -40 6 -46", None, alpha("#9aa6b8", 0.9), 4),
            circle(-4, 8, 6, WHITE), circle(-10, 2, 4, "#ff6fa8"), circle(4, 2, 4, "#ff6fa8")]


def ball_piece():
    out = [circle(0, 0, 38, "#ffffff", OL, OLW)]
    out += [path("M-38 0 A38 38 0 0 1 0 -38 L0 0 Z", "#f0524a"), path("M38 0 A38 38 0 0 1 0 38 L0 0 Z", "#3a86ff"),
            path("M0 -38 A38 38 0 0 1 38 0 L0 0 Z", "#ffd23a"), path("M0 38 A38 38 0 0 1 -38 0 L0 0 Z", "#3fbf4f"),
            circle(0, 0, 38, None, OL, OLW), circle(0, 0, 8, WHITE, OL, 3), ellipse(-16, -18, 9, 6, alpha(WHITE, 0.6))]
    return out


def teddy():
    fur, muzzle = "#c08850", "#f1cfa4"
    out = []
    for sx in (-1, 1):
        out += [circle(sx * 24, -30, 12, fur, OL, 5), circle(sx * 24, -30, 5, muzzle)]
        out += [ellipse(sx * 26, 10, 9, 13, fur, OL, 4), ellipse(sx * 16, 34, 12, 9, fur, OL, 4)]
    out += [ellipse(0, 20, 22, 22, fur, OL, 5), ellipse(0, 22, 13, 14, muzzle)]
    out += ball(0, -14, 26, fur, shade=0.12)
    out += figures.eyes(0, -18, 10, 4) + [ellipse(0, -5, 10, 8, muzzle, OL, 3), ellipse(0, -8, 5, 3.5, OL),
                                          rect(-14, 4, 28, 7, 3, "#e63946", OL, 3)]
    return out


def car():
    return [path("M-44 14 L-40 -4 Q-36 -10 -26 -10 L-18 -28 Q-14 -34 -6 -34 L16 -34 Q24 -34 28 -26 L34 -10 Q44 -10 44 0 L44 14 Z",
                 lin(0, -34, 0, 14, "#ff7a5a", "#e8403a"), OL, OLW),
            path("M-13 -12 L-8 -26 L2 -26 L2 -12 Z", "#bfe8ff", OL, 3), path("M8 -12 L8 -26 L16 -26 L22 -12 Z", "#bfe8ff", OL, 3),
            circle(-24, 16, 12, "#3a3a4a", OL, 4), circle(-24, 16, 5, "#c9ced8"),
            circle(24, 16, 12, "#3a3a4a", OL, 4), circle(24, 16, 5, "#c9ced8"), circle(40, 2, 4, "#ffd23a")]


def moon():
    return [path("M10 -40 A40 40 0 1 0 22 30 A32 32 0 1 1 10 -40 Z", lin(-30, -40, 20, 40, "#fff6b0", "#ffd23a"), OL, OLW),
            circle(-14, -6, 4, OL), path("M-22 10 Q-14 16 -6 12", None, OL, 3), circle(-22, 20, 5, alpha("#e8b100", 0.5))]


def star_piece():
    return gold_star(0, 2, 42) + [circle(-8, 0, 3.5, OL), circle(8, 0, 3.5, OL), path("M-6 9 Q0 14 6 9", None, OL, 3)]


def rocket():
    return [path("M-12 24 Q0 52 12 24 Z", "#ffb020", "#ff5d3a", 4),
            path("M-14 6 L-30 28 L-14 24 Z", "#3a86ff", OL, 4), path("M14 6 L30 28 L14 24 Z", "#3a86ff", OL, 4),
            path("M0 -44 Q18 -26 16 24 L-16 24 Q-18 -26 0 -44 Z", lin(-16, 0, 16, 0, WHITE, "#e8eef5", "#c9ced8"), OL, OLW),
            path("M0 -44 Q10 -34 12 -24 L-12 -24 Q-10 -34 0 -44 Z", "#f0524a", OL, 4),
            circle(0, -4, 8, "#7fd0ff", OL, 4), circle(-2, -6, 3, alpha(WHITE, 0.8))]


# n: (name, picture)
PIECES = {1: ("sun", sun), 2: ("cloud", cloud_piece), 3: ("kite", kite),
          4: ("fish", fish), 5: ("boat", boat), 6: ("starfish", starfish),
          7: ("tree", tree), 8: ("flower", flower), 9: ("butterfly", butterfly),
          10: ("apple", apple), 11: ("banana", banana), 12: ("cup", cup),
          13: ("ball", ball_piece), 14: ("teddy", teddy), 15: ("car", car),
          16: ("moon", moon), 17: ("star", star_piece), 18: ("rocket", rocket)}

# Where each place sits on its page, in the page's units (the page is centred on the origin).
PLACES = {1: (-92, -52), 2: (58, -56), 3: (92, 38),
          4: (62, 46), 5: (-72, -18), 6: (-98, 72),
          7: (-92, -2), 8: (10, 50), 9: (90, -52),
          10: (-92, 8), 11: (2, 12), 12: (94, 2),
          13: (-94, 56), 14: (0, -34), 15: (94, 58),
          16: (-88, -44), 17: (72, -60), 18: (60, 34)}


# -- the six page scenes (PAGE_W x PAGE_H, centred) ----------------------------------------------------

def page_scene(p, w, h):
    x0, y0 = -w / 2, -h / 2
    card = rect(x0, y0, w, h, 8, None, OL, OLW)
    if p == 1:  # the sky over a meadow
        out = [rect(x0, y0, w, h, 8, lin(0, y0, 0, y0 + h, "#6ec6f5", "#dff4ff"))]
        out += [path("M%s %s Q%s %s 0 %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
            x0, y0 + h - 40, x0 + 70, y0 + h - 70, y0 + h - 44, 90, y0 + h - 20, -x0, y0 + h - 50, -x0, y0 + h - 26,
            -x0, y0 + h, -x0 - 26, y0 + h)), "#7fcf62")]
        out += [rect(x0, y0 + h - 26, w, 26, 0, "#7fcf62")]
        for x in (-120, -30, 40, 130):
            out += [circle(x, y0 + h - 18, 5, "#ff5d73"), circle(x + 14, y0 + h - 12, 4, WHITE)]
    elif p == 2:  # the sea and a beach
        out = [rect(x0, y0, w, h, 8, lin(0, y0, 0, y0 + h, "#bfe8ff", "#e8f6ff"))]
        out += [path("M%s -20 Q-110 -30 -75 -20 Q-40 -10 -5 -20 Q30 -30 65 -20 Q100 -10 %s -20 L%s 60 L%s 60 Z"
                     % tuple(fmt(v) for v in (x0, -x0, -x0, x0)), lin(0, -20, 0, 60, "#4fb3f0", "#2a7fd0"))]
        out += [path("M%s 56 Q-60 40 10 56 Q70 70 %s 50 L%s %s L%s %s Z" % tuple(fmt(v) for v in (
            x0, -x0, -x0, y0 + h, x0, y0 + h)), "#ffe3a0")]
        out += [path("M-60 6 Q-50 0 -40 6 M20 30 Q30 24 40 30", None, alpha(WHITE, 0.6), 3),
                circle(-30, 84, 4, "#e8a860"), circle(120, 80, 5, "#e8a860")]
    elif p == 3:  # the garden
        out = [rect(x0, y0, w, h, 8, lin(0, y0, 0, y0 + h, "#cfefff", "#f2fbff"))]
        out += [path("M%s 20 Q-40 0 40 16 Q110 28 %s 10 L%s %s L%s %s Z" % tuple(fmt(v) for v in (
            x0, -x0, -x0, y0 + h, x0, y0 + h)), lin(0, 0, 0, y0 + h, "#8fdc6e", "#5cb84a"))]
        out += [rect(x0 + 4, 22, w - 8, 7, 3, "#fff1dc", alpha(OL, 0.5), 2)]
        for x in range(-136, 140, 22):
            out.append(path("M%s 38 L%s 14 L%s 6 L%s 14 L%s 38 Z" % tuple(fmt(v) for v in (
                x - 7, x - 7, x, x + 7, x + 7)), "#fff1dc", alpha(OL, 0.5), 2))
    elif p == 4:  # the kitchen table
        out = [rect(x0, y0, w, h, 8, lin(0, y0, 0, y0 + h, "#fff4d6", "#ffe6b0"))]
        for i in range(6):
            out.append(rect(x0 + 10 + i * 48, y0 + 10, 36, 40, 6, alpha("#ffb020", 0.25)))
        out += [path("M%s 40 L%s 40 L%s 58 L%s 58 Z" % tuple(fmt(v) for v in (x0 + 4, -x0 - 4, -x0 - 4, x0 + 4)),
                     "#c0804a", OL, 4),
                rect(x0 + 4, 18, w - 8, 24, 6, lin(0, 18, 0, 42, "#ff8a8a", "#f05a5a"), OL, 4)]
        for i in range(7):
            out.append(rect(x0 + 12 + i * 42, 22, 18, 16, 2, alpha(WHITE, 0.6)))
        out += [rect(x0 + 30, 58, 14, 46, 3, "#a0622d"), rect(-x0 - 44, 58, 14, 46, 3, "#a0622d")]
    elif p == 5:  # the play room
        out = [rect(x0, y0, w, h, 8, lin(0, y0, 0, y0 + h, "#e9dcff", "#f6f0ff"))]
        out += [rect(x0, 40, w, h / 2 - 40, 0, "#ffd59a"), rect(x0, 40, w, 6, 0, "#e8b070")]
        out += [rect(-60, 2, 120, 12, 5, "#c0804a", OL, 4)]
        for x in (-120, 110):
            out += [rect(x - 14, -80, 28, 28, 6, "#7fd0ff", OL, 3), text_block(x, -60)]
    else:  # the night sky
        out = [rect(x0, y0, w, h, 8, lin(0, y0, 0, y0 + h, "#1c2a6a", "#3a4fa0"))]
        for x, y in ((-40, -80), (10, -20), (120, -20), (-130, 10), (-20, 40), (110, 80), (-60, -40)):
            out.append(sparkle(x, y, 7, alpha("#fff6b0", 0.9)))
        out += [path("M%s 70 Q-60 50 10 70 Q80 86 %s 64 L%s %s L%s %s Z" % tuple(fmt(v) for v in (
            x0, -x0, -x0, y0 + h, x0, y0 + h)), "#2a6a4a")]
    return out + [card]


def text_block(x, y):
    return rect(x - 8, y - 8, 16, 16, 3, "#ffd23a", OL, 2)


# -- the animals ----------------------------------------------------------------------------------------

ANIMALS = {
    # fur, belly, ear colour, name
    "puppy": ("#d9a066", "#fbe9cf", "#8a5532"),
    "kitten": ("#ff9f45", "#ffe6c8", "#ff9f45"),
    "bunny": ("#eceaf2", "#ffffff", "#eceaf2"),
    "piglet": ("#ffb3c6", "#ffd6e0", "#ff96b0"),
}

HEAD_Y = -92       # the head's centre, from the body's centre
HEAD_R = 74
MOUTH = (0, -56)   # where food goes in


def _face(kind, pose, fur):
    hy = HEAD_Y
    out = []
    if pose == "happy":
        out += figures.closed_eyes(0, hy - 14, 30, 12, fur)
    else:
        out += figures.eyes(0, hy - 14, 30, 12)
    mx, my = MOUTH
    if kind == "piglet":
        out += [ellipse(0, hy + 12, 28, 20, "#ff8fab", OL, 5), ellipse(-9, hy + 12, 5, 7, dark("#ff8fab", 0.4)),
                ellipse(9, hy + 12, 5, 7, dark("#ff8fab", 0.4))]
        my += 16
    elif kind == "bunny":
        out += [ellipse(0, hy + 6, 10, 7, "#ff7a9a", OL, 4)]
    elif kind == "kitten":
        out += [path("M-9 %s L9 %s L0 %s Z" % (fmt(hy + 2), fmt(hy + 2), fmt(hy + 11)), "#ff7a9a", OL, 4)]
        for sx in (-1, 1):
            out += [line([(sx * 24, hy + 10), (sx * 70, hy + 2)], alpha(OL, 0.75), 4),
                    line([(sx * 24, hy + 18), (sx * 70, hy + 22)], alpha(OL, 0.75), 4)]
    else:
        out += [ellipse(0, hy + 18, 40, 28, "#fbe9cf", OL, 5), ellipse(0, hy + 6, 15, 11, OL),
                ellipse(-4, hy + 3, 5, 3, alpha(WHITE, 0.6))]
        my += 10
    if pose == "chomp":
        out += [ellipse(mx, my + 8, 17, 15, "#a8322d", OL, 5), ellipse(mx, my + 15, 9, 5, "#ff8c9a")]
    else:
        out += [path("M%s %s Q%s %s %s %s Q%s %s %s %s" % tuple(fmt(v) for v in (
            mx - 18, my, mx - 9, my + 10, mx, my, mx + 9, my + 10, mx + 18, my)), None, OL, 5)]
        if pose == "happy":
            out += [path("M%s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                mx - 8, my + 5, mx, my + 22, mx + 8, my + 5)), "#ff7a8a", OL, 4)]
        if kind == "bunny":
            out += [rect(mx - 8, my + 2, 16, 12, 3, WHITE, OL, 4)]
    out += figures.cheeks(0, hy + 6, 50, 12, 8)
    return out


def animal(kind, pose="idle"):
    """A sitting animal seen from the front, its body's centre on the origin."""
    fur, belly, ear = ANIMALS[kind]
    hy = HEAD_Y
    out = []
    # Behind: tail and back ears.
    if kind == "puppy":
        out += [path("M56 40 Q110 30 112 -20", None, OL, 30), path("M56 40 Q110 30 112 -20", None, fur, 18)]
    elif kind == "kitten":
        out += [path("M54 50 Q124 40 110 -40", None, OL, 28), path("M54 50 Q124 40 110 -40", None, fur, 16)]
    elif kind == "bunny":
        out += [circle(70, 62, 22, WHITE, OL, OLW)]
        for sx in (-1, 1):
            out += [ellipse(sx * 30, hy - 100, 22, 62, fur, OL, OLW), ellipse(sx * 30, hy - 94, 10, 44, "#ffb3c6")]
    elif kind == "piglet":
        out += [path("M60 40 Q84 26 80 44 Q76 60 92 52", None, OL, 12), path("M60 40 Q84 26 80 44 Q76 60 92 52", None, fur, 6)]
    # Body, feet.
    out += oval(0, 20, 78, 76, fur, shade=0.14, shine=False)
    out.append(ellipse(0, 34, 48, 52, belly))
    for sx in (-1, 1):
        out += [ellipse(sx * 40, 90, 32, 16, fur, OL, OLW),
                line([(sx * 40 - 7, 82), (sx * 40 - 7, 96)], alpha(OL, 0.8), 4),
                line([(sx * 40 + 7, 82), (sx * 40 + 7, 96)], alpha(OL, 0.8), 4)]
        out += [ellipse(sx * 52, 34, 14, 24, fur, OL, 5)]
    if kind == "kitten":
        for y in (-6, 12):
            out.append(path("M-70 %s Q-58 %s -52 %s" % (fmt(y), fmt(y + 4), fmt(y + 12)), None, dark(fur, 0.25), 6))
            out.append(path("M70 %s Q58 %s 52 %s" % (fmt(y), fmt(y + 4), fmt(y + 12)), None, dark(fur, 0.25), 6))
    # Head and front ears.
    if kind == "kitten":
        for sx in (-1, 1):
            out += [path(poly([(sx * 20, hy - 62), (sx * 66, hy - 98), (sx * 66, hy - 30)]), fur, OL, OLW),
                    path(poly([(sx * 34, hy - 58), (sx * 58, hy - 78), (sx * 58, hy - 42)]), "#ffb3c6")]
    if kind == "piglet":
        for sx in (-1, 1):
            out += [path(poly([(sx * 26, hy - 60), (sx * 70, hy - 86), (sx * 62, hy - 34)]), ear, OL, OLW)]
    out += ball(0, hy, HEAD_R, fur, shade=0.12)
    if kind == "kitten":
        out += [path("M-14 %s L-8 %s M0 %s L0 %s M14 %s L8 %s" % tuple(fmt(v) for v in (
            hy - 70, hy - 52, hy - 72, hy - 54, hy - 70, hy - 52)), None, dark(fur, 0.25), 6)]
    if kind == "puppy":
        out.append(ellipse(30, hy - 22, 26, 22, dark(fur, 0.16)))
        for sx in (-1, 1):
            out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                sx * 44, hy - 62, sx * 104, hy - 54, sx * 96, hy + 18, sx * 80, hy + 34, sx * 64, hy + 8,
                sx * 62, hy - 30, sx * 44, hy - 62)), ear, OL, OLW))
        out.append(rect(-54, hy + 66, 108, 18, 9, "#e63946", OL, 5))
        out.append(circle(0, hy + 88, 11, "#ffd23a", OL, 4))
    out += _face(kind, pose, fur)
    return out


def mud():
    """Muddy splashes on the animal's fur (before its bath)."""
    c = "#8a5a2a"
    return [path("M-50 0 Q-62 -12 -48 -20 Q-30 -26 -28 -10 Q-26 4 -40 6 Z", alpha(c, 0.85)),
            circle(-30, 14, 6, alpha(c, 0.85)),
            path("M30 40 Q22 24 40 22 Q58 22 56 38 Q54 52 40 50 Z", alpha(c, 0.85)),
            circle(58, 58, 5, alpha(c, 0.85)),
            path("M24 -140 Q14 -150 28 -156 Q44 -158 44 -146 Q42 -134 30 -136 Z", alpha(c, 0.85)),
            circle(-34, 84, 8, alpha(c, 0.85))]


def foam():
    out = []
    for x, y, r in ((-56, -10, 22), (-20, -30, 26), (20, -20, 24), (54, 0, 22), (-40, 30, 24), (0, 14, 28),
                    (40, 40, 22), (-14, 60, 20), (30, -120, 22), (-22, -150, 20), (4, -168, 18)):
        out += [circle(x, y, r, alpha(WHITE, 0.92), alpha("#8fc8ff", 0.9), 4), circle(x - r * 0.35, y - r * 0.35, r * 0.25, "#d6ecff")]
    return out


def bubble_dots():
    out = []
    for x, y, r in ((-90, -60, 12), (80, -90, 10), (100, 30, 14), (-100, 40, 9), (60, -170, 8)):
        out += [circle(x, y, r, alpha("#dff1ff", 0.6), alpha("#6fb8ff", 0.9), 3), circle(x - r * 0.3, y - r * 0.3, r * 0.25, WHITE)]
    return out


def bowl():
    return [ellipse(0, 22, 62, 10, alpha("#1a0f08", 0.18)),
            path("M-58 -6 L58 -6 Q52 24 36 26 L-36 26 Q-52 24 -58 -6 Z", lin(-58, 0, 58, 0, "#5fa8ff", "#3a86ff", "#2a66d0"), OL, OLW),
            ellipse(0, -6, 58, 12, "#2a5ab0", OL, 5), path("M-40 10 Q0 18 40 10", None, alpha(WHITE, 0.5), 4)]


def food_heap():
    out = [path("M-50 -4 Q-40 -30 0 -34 Q40 -30 50 -4 Z", "#c0803a", OL, 4)]
    for x, y in ((-30, -12), (-12, -22), (8, -26), (26, -14), (0, -10), (-20, -4), (20, -4), (36, -6), (-38, -6)):
        out += [ellipse(x, y, 8, 6, "#a0622d", OL, 2)]
    return out


def kibble():
    return [ellipse(0, 0, 7, 5, "#a0622d", OL, 2), ellipse(12, 10, 6, 5, "#c0803a", OL, 2), ellipse(-8, 16, 6, 5, "#a0622d", OL, 2)]


def sack():
    out = [ellipse(0, 62, 50, 10, alpha("#1a0f08", 0.18)),
           path("M-40 60 Q-52 0 -36 -40 L-28 -56 L28 -56 L36 -40 Q52 0 40 60 Z", lin(-40, 0, 40, 0, "#f2dcae", "#e0c08a", "#c8a46a"), OL, OLW),
           path("M-30 -56 Q-36 -72 -20 -74 L20 -74 Q36 -72 30 -56", "#e0c08a", OL, 5),
           path("M-28 -54 Q0 -44 28 -54", None, "#a0622d", 6)]
    # A bone on the sack: dog and cat food alike.
    out += [rect(-20, 2, 40, 14, 7, WHITE, OL, 4)]
    for sx in (-1, 1):
        out += [circle(sx * 22, 2, 8, WHITE, OL, 4), circle(sx * 22, 16, 8, WHITE, OL, 4)]
    out += [rect(-18, 4, 36, 10, 5, WHITE)]
    return out


def spoon():
    return [path("M0 10 L6 58 Q6 66 0 66 Q-6 66 -6 58 Z", lin(-6, 0, 6, 0, "#e8eef5", "#9aa6b8"), OL, 5),
            ellipse(0, -14, 22, 30, lin(-22, -44, 22, 16, WHITE, "#c9ced8", "#9aa6b8"), OL, OLW),
            ellipse(-7, -22, 6, 12, alpha(WHITE, 0.8))]


def spoon_with_food():
    return spoon() + [ellipse(0, -16, 15, 18, "#c0803a", OL, 3), ellipse(-5, -20, 5, 4, "#a0622d"), ellipse(6, -12, 5, 4, "#a0622d")]


def soap():
    return [rect(-38, -22, 76, 44, 18, lin(0, -22, 0, 22, "#ffc2dc", "#ff8fbf"), OL, OLW),
            rect(-26, -12, 40, 10, 5, alpha(WHITE, 0.6))] + bubble_small(30, -30)


def bubble_small(x, y):
    return [circle(x, y, 12, alpha("#dff1ff", 0.8), alpha("#6fb8ff", 0.9), 3), circle(x - 12, y - 16, 8, alpha("#dff1ff", 0.8), alpha("#6fb8ff", 0.9), 3),
            circle(x - 3, y - 3, 3, WHITE)]


def sponge():
    out = [path("M-40 -24 Q-44 -30 -36 -30 L36 -30 Q44 -30 40 -24 L42 24 Q44 30 36 30 L-36 30 Q-44 30 -42 24 Z",
                lin(0, -30, 0, 30, "#ffe45a", "#ffc928"), OL, OLW),
           rect(-42, 8, 84, 22, 8, "#3fbf4f", OL, 5)]
    for x, y in ((-22, -14), (4, -18), (24, -8), (-8, -2)):
        out.append(ellipse(x, y, 5, 4, "#e8a800"))
    return out + bubble_small(34, -34)


def shampoo():
    return [rect(-10, -52, 20, 14, 4, "#3a86ff", OL, 4), path("M10 -48 L26 -48 L26 -42 L10 -42 Z", "#3a86ff", OL, 3),
            path("M-26 -36 Q-26 -40 -20 -40 L20 -40 Q26 -40 26 -36 L30 40 Q30 48 22 48 L-22 48 Q-30 48 -30 40 Z",
                 lin(-30, 0, 30, 0, "#9be0ff", "#3ab0f0", "#2a86d0"), OL, OLW),
            rect(-18, -6, 36, 34, 8, WHITE, OL, 3), circle(0, 11, 9, "#ff6fa8"), ellipse(-18, -20, 5, 12, alpha(WHITE, 0.6))]


def bath_brush():
    out = [path("M20 10 L54 44 Q60 52 52 56 Q46 60 40 52 L8 20 Z", "#ff8c1a", OL, 5),
           ellipse(-8, -8, 40, 24, "#a0622d", OL, OLW)]
    for i in range(7):
        x = -36 + i * 10
        out.append(line([(x, 10), (x - 2, 26)], "#ffe6a0", 5))
    out.append(ellipse(-8, -8, 40, 24, None, OL, OLW))
    out += [ellipse(-16, -14, 14, 6, alpha(WHITE, 0.5))] + bubble_small(26, -30)
    return out


def towel():
    return [path("M-60 -40 Q0 -48 60 -40 L56 40 Q0 32 -56 40 Z", lin(0, -40, 0, 40, "#7fd0ff", "#3a8dff"), OL, OLW),
            path("M-56 24 Q0 16 56 24", None, WHITE, 6), path("M-58 -26 Q0 -34 58 -26", None, WHITE, 6)]


def shower():
    return [path("M60 -60 L60 -20 Q60 -6 40 -6 L20 -6", None, OL, 16), path("M60 -60 L60 -20 Q60 -6 40 -6 L20 -6", None, "#c9ced8", 8),
            path("M-34 0 Q-34 -24 0 -24 Q34 -24 34 0 Z", lin(0, -24, 0, 0, "#e8eef5", "#9aa6b8"), OL, OLW),
            rect(-36, -2, 72, 10, 5, "#9aa6b8", OL, 4)]


def drop():
    return [path("M0 -14 Q10 0 8 6 Q6 14 0 14 Q-6 14 -8 6 Q-10 0 0 -14 Z", "#4fb3f0", alpha(WHITE, 0.9), 3)]


def heart(x=0, y=0, s=1.0, colour="#ff4f7a"):
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
        x, y + 18 * s, x - 26 * s, y, x - 20 * s, y - 12 * s, x - 10 * s, y - 22 * s, x, y - 8 * s,
        x + 10 * s, y - 22 * s, x + 20 * s, y - 12 * s, x + 26 * s, y, x, y + 18 * s))
    return [path(d, colour, OL, 4), ellipse(x - 11 * s, y - 8 * s, 4 * s, 3 * s, alpha(WHITE, 0.7))]


# The last items, one per turn: what the animal is dressed in (on the head, origin at its base).
def party_hat():
    return [path("M-30 0 L0 -70 L30 0 Z", lin(-30, 0, 30, 0, "#ff6fa8", "#e8304a"), OL, OLW),
            path("M-18 -26 L-6 -22 M6 -48 L16 -40 M-4 -8 L12 -12", None, "#ffd23a", 7),
            circle(0, -72, 11, "#ffd23a", OL, 4), ellipse(0, 0, 32, 7, "#ffd23a", OL, 4)]


def bow():
    return [path("M0 -16 Q-40 -48 -44 -16 Q-48 14 0 -8 Z", "#e8304a", OL, OLW),
            path("M0 -16 Q40 -48 44 -16 Q48 14 0 -8 Z", "#e8304a", OL, OLW),
            circle(0, -12, 11, "#ff6fa8", OL, 5), ellipse(-26, -22, 8, 5, alpha(WHITE, 0.5))]


def flower_crown():
    out = [path("M-56 0 Q0 -24 56 0", None, OL, 14), path("M-56 0 Q0 -24 56 0", None, "#3fa34d", 8)]
    for i, c in enumerate(("#ff6fa8", "#ffd23a", "#9b5de5", "#ff8c1a", "#3a86ff")):
        x = -44 + i * 22
        y = -8 - 10 * math.sin(math.pi * (i + 0.5) / 5)
        for k in range(5):
            a = math.radians(k * 72)
            out.append(circle(x + 8 * math.cos(a), y + 8 * math.sin(a), 7, c, OL, 3))
        out.append(circle(x, y, 5, WHITE, OL, 2))
    return out


def crown():
    return [path("M-40 0 L-44 -44 L-20 -22 L0 -54 L20 -22 L44 -44 L40 0 Z", lin(0, -54, 0, 0, "#fff3a0", "#ffd23a", "#f5a300"),
                 OL, OLW),
            rect(-40, -10, 80, 12, 4, "#f5a300", OL, 4), circle(0, -4, 5, "#e8304a", OL, 2),
            circle(-24, -4, 4, "#3a86ff", OL, 2), circle(24, -4, 4, "#3fbf4f", OL, 2),
            circle(0, -56, 6, "#e8304a", OL, 3)]


THIRD_ITEMS = [soap, sponge, shampoo, bath_brush]
LAST_ITEMS = [party_hat, bow, flower_crown, crown]
