"""pictures.py - the drawings of the colour lesson: the ten colour pictures (each in its paint,
or not painted yet), the twelve everyday things the colour families are made of, and the small
pictures of the finding prompt's cards.

Every drawing is a list of shapes centred on the origin: a colour picture fits a box of about
150 units, a thing about 90, a card picture about 110. The paint is handed in, so that the same
drawing serves every colour; the parts that keep their own colour (a strawberry's leaves, a
snowman's hat) are drawn in it whatever the paint.
Depends on: tools/art/shapes.py and figures.py.
"""

import math

import figures
from shapes import (OL, OLW, WHITE, alpha, ball, circle, dark, ellipse, fmt, light, lin, mix, oval, path, poly,
                    rect, recolour, rounded_star, scaled)

LEAF = "#4cb848"
STEM = "#8a5a2a"


def _q(*v):
    return tuple(fmt(x) for x in v)


# -- the colour pictures --------------------------------------------------------------------------

def frog(c):
    out = [ellipse(0, 66, 70, 10, alpha("#1a0f08", 0.16))]
    for sx in (-1, 1):  # back legs folded at the sides
        out += [ellipse(sx * 56, 40, 30, 24, dark(c, 0.08), OL, OLW),
                ellipse(sx * 62, 62, 26, 10, dark(c, 0.12), OL, 5)]
    out += oval(0, 22, 66, 48, c, shade=0.16)
    out.append(ellipse(0, 36, 40, 26, light(c, 0.45)))
    for sx in (-1, 1):  # front feet
        out.append(ellipse(sx * 24, 66, 16, 8, dark(c, 0.06), OL, 5))
        out += ball(sx * 32, -30, 26, c, shade=0.12)
        out += [circle(sx * 32, -30, 16, WHITE, OL, 4), circle(sx * 34, -28, 8, OL), circle(sx * 36, -31, 3, WHITE)]
    out.append(path("M-30 12 Q0 34 30 12", None, OL, 5))
    out += figures.cheeks(0, 12, 44, 9, 6)
    return out


def sun(c):
    out = []
    for i in range(12):
        a = math.radians(i * 30)
        r0, r1, w = 58, 80 if i % 2 else 74, 12
        tip = (r1 * math.cos(a), r1 * math.sin(a))
        l = (r0 * math.cos(a - math.radians(w)), r0 * math.sin(a - math.radians(w)))
        r = (r0 * math.cos(a + math.radians(w)), r0 * math.sin(a + math.radians(w)))
        out.append(path(poly([l, tip, r]), mix(c, "#ff9a1a", 0.35), OL, 5))
    out += ball(0, 0, 56, c, shade=0.14)
    out += figures.eyes(0, -8, 20, 8)
    out += [path("M-22 16 Q0 36 22 16", None, OL, 5)]
    out += figures.cheeks(0, 10, 34, 9, 6)
    return out


def strawberry(c):
    body = "M0 74 C-30 60 -66 20 -62 -18 C-58 -48 -28 -52 0 -40 C28 -52 58 -48 62 -18 C66 20 30 60 0 74 Z"
    out = [path(body, lin(-60, -50, 50, 70, light(c, 0.2), c, dark(c, 0.2)), OL, OLW)]
    for x, y in ((-34, -16), (-4, -22), (26, -14), (-40, 12), (-14, 6), (14, 8), (40, 14), (-22, 32), (6, 34),
                 (28, 38), (-4, 56)):
        out.append(ellipse(x, y, 3.5, 5.5, "#ffe36a"))
    out.append(ellipse(-30, -28, 14, 7, alpha(WHITE, 0.45)))
    for a in (-70, -30, 10, 50, 90):  # the green crown
        r = math.radians(a - 90 + 20)
        tip = (38 * math.cos(r), -44 + 28 * math.sin(r))
        out.append(path("M-8 -44 Q%s %s %s %s Q%s %s 8 -44 Z" % _q(tip[0] - 10, tip[1] - 2, tip[0], tip[1],
                                                                    tip[0] + 6, tip[1] + 10), LEAF, OL, 4))
    out.append(path("M0 -46 Q2 -66 12 -74", None, OL, 12))
    out.append(path("M0 -46 Q2 -66 12 -74", None, "#3f9e3a", 6))
    return out


def whale(c):
    out = [path("M46 -6 Q82 -24 80 -52 Q92 -38 98 -44 Q96 -14 60 10 Z", c, OL, OLW)]  # the tail
    body = "M-78 10 C-80 -40 -30 -58 10 -52 C50 -46 70 -20 66 8 C62 40 20 54 -20 52 C-56 50 -76 36 -78 10 Z"
    out.append(path(body, lin(-70, -50, 60, 50, light(c, 0.2), c, dark(c, 0.2)), OL, OLW))
    out.append(path("M-74 22 C-60 46 10 56 50 28 C30 40 -30 42 -74 22 Z", light(c, 0.6)))
    out.append(path(body, None, OL, OLW))
    out.append(path("M-22 50 Q-4 70 8 50", dark(c, 0.1), OL, 5))  # the flipper
    out += [circle(-44, -6, 9, WHITE, OL, 4), circle(-42, -5, 5, OL), circle(-41, -7, 2, WHITE)]
    out.append(path("M-70 14 Q-56 24 -40 18", None, OL, 5))
    out += [ellipse(-50, 10, 8, 5, alpha("#ff8fa0", 0.7))]
    out.append(ellipse(-24, -38, 18, 7, alpha(WHITE, 0.4)))
    # The spout: water from the top of the head.
    for d in ("M-24 -52 Q-30 -76 -48 -82", "M-20 -52 Q-18 -80 -4 -88", "M-22 -52 L-22 -86"):
        out.append(path(d, None, "#8fd0ff", 8))
    for x, y in ((-50, -84), (-2, -90), (-22, -90)):
        out.append(circle(x, y, 7, "#bfe6ff", "#5aa8e0", 3))
    return out


def carrot(c):
    for_leaves = []
    for d in ("M-4 -52 Q-30 -90 -22 -104 Q-6 -86 -2 -56", "M2 -52 Q10 -98 24 -100 Q22 -76 8 -54",
              "M0 -54 Q-4 -88 4 -108 Q14 -86 6 -54"):
        for_leaves.append(path(d + " Z", LEAF, OL, 5))
    body = "M-30 -56 Q0 -66 30 -56 Q34 -40 22 0 Q10 40 2 78 Q-4 80 -6 74 Q-18 30 -28 -6 Q-38 -40 -30 -56 Z"
    out = for_leaves + [path(body, lin(-30, -60, 30, 70, light(c, 0.2), c, dark(c, 0.18)), OL, OLW)]
    for y, w in ((-30, 18), (-4, 14), (24, 10), (50, 6)):
        out.append(path("M%s %s Q%s %s %s %s" % _q(-w, y, 0, y + 5, w * 0.4, y + 2), None, dark(c, 0.3), 4))
    out.append(path("M-18 -46 Q-20 -20 -12 4", None, alpha(WHITE, 0.45), 7))
    return out


def grapes(c):
    out = [path("M0 -60 Q6 -80 20 -88", None, STEM, 10),
           path("M4 -66 Q40 -92 62 -66 Q40 -54 4 -66 Z", LEAF, OL, 5)]
    berries = [(-36, -36), (-6, -42), (26, -36), (-22, -8), (10, -10), (40, -8), (-34, 20), (-4, 20), (26, 20),
               (-18, 48), (12, 48), (-2, 74)]
    for x, y in berries:
        out += ball(x, y * 0.92, 18, c, shade=0.2)
    return out


def bear(c):
    muzzle = light(c, 0.55)
    out = []
    for sx in (-1, 1):
        out += ball(sx * 52, -48, 24, c, shade=0.1, shine=False)
        out.append(circle(sx * 52, -48, 12, muzzle))
    out += ball(0, 4, 68, c, shade=0.14)
    out += figures.eyes(0, -10, 26, 9)
    out.append(ellipse(0, 26, 32, 24, muzzle, OL, 5))
    out.append(ellipse(0, 14, 12, 8, OL))
    out.append(ellipse(-4, 11, 4, 2, alpha(WHITE, 0.6)))
    out.append(path("M-12 32 Q0 42 12 32", None, OL, 4))
    out += figures.cheeks(0, 12, 46, 10, 7)
    return out


def pig(c):
    out = []
    for sx in (-1, 1):
        out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % _q(sx * 30, -50, sx * 60, -86, sx * 66, -70,
                                                                  sx * 70, -44, sx * 56, -30), dark(c, 0.08), OL, 5))
    out += ball(0, 4, 68, c, shade=0.12)
    out += figures.eyes(0, -16, 26, 9)
    out.append(ellipse(0, 20, 28, 20, dark(c, 0.12), OL, 5))
    out += [ellipse(-10, 20, 5, 8, dark(c, 0.45)), ellipse(10, 20, 5, 8, dark(c, 0.45))]
    out.append(path("M-14 48 Q0 56 14 48", None, OL, 4))
    out += figures.cheeks(0, 10, 48, 10, 7)
    return out


def cat(c):
    eye = "#ffd23a"
    out = [path("M40 56 Q86 50 80 0 Q76 -20 62 -18", None, OL, 20), path("M40 56 Q86 50 80 0 Q76 -20 62 -18", None, c, 10)]
    out.append(path("M-40 70 C-52 20 -30 -6 0 -6 C30 -6 52 20 40 70 Z", c, OL, OLW))  # body
    out.append(ellipse(0, 70, 44, 6, c, OL, 5))
    for sx in (-1, 1):
        out.append(path(poly([(sx * 16, -62), (sx * 44, -92), (sx * 50, -46)]), c, OL, OLW))
        out.append(path(poly([(sx * 22, -62), (sx * 40, -80), (sx * 44, -56)]), "#ff9fbf"))
    out.append(ellipse(0, -36, 50, 40, c, OL, OLW))
    for sx in (-1, 1):
        out += [ellipse(sx * 20, -42, 11, 13, eye, OL, 3), ellipse(sx * 20, -42, 4, 10, OL),
                circle(sx * 20 - 3, -47, 3, WHITE)]
        for dy in (-4, 4):
            out.append(path("M%s %s L%s %s" % _q(sx * 22, -24 + dy, sx * 62, -28 + dy * 3), None, alpha(WHITE, 0.9), 3))
    out.append(path(poly([(-6, -28), (6, -28), (0, -21)]), "#ff8fb0"))
    out.append(path("M-8 -16 Q0 -10 0 -20 Q0 -10 8 -16", None, alpha(WHITE, 0.9), 3))
    out.append(ellipse(-22, -62, 12, 5, alpha(WHITE, 0.25)))
    return out


def snowman(c):
    shade = mix(c, "#9cc8ee", 0.35)
    out = [ellipse(0, 72, 60, 9, alpha("#5a7fa8", 0.25))]
    for cy, r in ((38, 40), (-22, 30)):
        out.append(circle(0, cy, r, lin(-r, cy - r, r, cy + r, c, c, shade), OL, OLW))
        out.append(ellipse(-r * 0.4, cy - r * 0.45, r * 0.3, r * 0.16, alpha(WHITE, 0.8)))
    out.append(path("M-30 -2 Q0 10 30 -2 L32 10 Q0 22 -32 10 Z", "#ee2b3b", OL, 4))  # the scarf
    out.append(path("M14 6 L24 34 L10 36 L4 10 Z", "#ee2b3b", OL, 4))
    for y in (26, 46):
        out.append(circle(0, y, 5, "#2e2b33"))
    out += [rect(-26, -56, 52, 8, 3, "#2e2b33", OL, 4), rect(-17, -88, 34, 34, 4, "#2e2b33", OL, 4),
            rect(-17, -64, 34, 6, 0, "#ee2b3b")]
    out += [circle(-10, -28, 4, "#2e2b33"), circle(10, -28, 4, "#2e2b33")]
    out.append(path("M0 -20 L24 -14 L0 -12 Z", "#ff7f1a", OL, 3))
    out.append(path("M-12 -6 Q0 0 12 -6", None, "#2e2b33", 3))
    for sx in (-1, 1):
        out.append(path("M%s 30 L%s 6 M%s 12 L%s 4" % _q(sx * 38, sx * 66, sx * 58, sx * 70), None, STEM, 5))
    return out


PICTURES = {"frog": frog, "sun": sun, "strawberry": strawberry, "whale": whale, "carrot": carrot,
            "grapes": grapes, "bear": bear, "pig": pig, "cat": cat, "snowman": snowman}

# Where a picture's brush stroke lies (a path over its body), for the painted frame.
BRUSH_STROKES = {
    "frog": "M-40 26 Q-4 8 38 24", "sun": "M-34 -28 Q0 -40 32 -26", "strawberry": "M-36 0 Q0 -12 34 4",
    "whale": "M-56 -10 Q-10 -36 40 -18", "carrot": "M-16 -36 Q0 -40 14 -34", "grapes": "M-30 -4 Q6 -16 36 -2",
    "bear": "M-40 -30 Q0 -44 40 -30", "pig": "M-40 -34 Q0 -48 40 -34", "cat": "M-24 20 Q0 12 24 22",
    "snowman": "M-24 40 Q0 30 24 42",
}


def unpainted(shapes):
    """How a picture looks before it is painted: a colouring-book page, pale grey with soft lines
    (the outlines and the dark dots of eyes grey, every other fill pale whatever its paint)."""
    def pale(col):
        h = col.lstrip("#")
        r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
        y = 0.3 * r + 0.59 * g + 0.11 * b
        v = int(226 + y / 255 * 16)
        return "#%02x%02x%02x%s" % (v, v - 2, v - 6, h[6:8])

    def line_grey(col):
        return "#9a938a" + col.lstrip("#")[6:8]
    out = []
    for s in shapes:
        fill_is_line = isinstance(s.get("fill"), str) and s["fill"].lower().startswith(OL)
        t = recolour([{k: v for k, v in s.items() if k != "stroke"}], line_grey if fill_is_line else pale)[0]
        if "stroke" in s:
            t["stroke"] = recolour([{"fill": s["stroke"]}], line_grey)[0]["fill"]
        out.append(t)
    return out


# -- the things the families are made of -----------------------------------------------------------

def balloon(c):
    return ([path("M0 34 Q-8 44 4 56", None, OL, 3)] + oval(0, -6, 30, 38, c) +
            [path("M-6 34 L0 28 L6 34 Z", c, OL, 4)])


def beach_ball(c):
    out = ball(0, 0, 40, c, shade=0.15, shine=False)
    out += [path("M0 -40 Q-20 0 0 40 Q-40 0 0 -40 Z", WHITE), path("M0 -40 Q20 0 0 40 Q40 0 0 -40 Z", light(c, 0.5))]
    out += [circle(0, 0, 40, None, OL, OLW), ellipse(-16, -20, 10, 6, alpha(WHITE, 0.6))]
    return out


def car(c):
    body = "M-44 14 L-44 -4 Q-40 -10 -28 -12 L-16 -30 Q-12 -34 -4 -34 L18 -34 Q26 -34 30 -28 L38 -12 Q46 -10 46 0 L46 14 Z"
    out = [path(body, lin(0, -34, 0, 14, light(c, 0.2), c, dark(c, 0.15)), OL, OLW),
           path("M-12 -14 L-4 -28 L8 -28 L8 -14 Z", "#cfeeff", OL, 4), path("M14 -14 L14 -28 L22 -28 L30 -14 Z",
                                                                          "#cfeeff", OL, 4)]
    for x in (-24, 26):
        out += [circle(x, 16, 13, "#3a3a44", OL, 4), circle(x, 16, 5, "#c9ced8")]
    out.append(circle(40, 0, 4, "#ffe36a"))
    return out


def fish(c):
    out = [path("M24 0 L46 -20 L42 0 L46 20 Z", dark(c, 0.1), OL, 5)]
    out += [ellipse(-4, 0, 36, 24, lin(-40, -24, 30, 24, light(c, 0.2), c, dark(c, 0.15)), OL, OLW)]
    out += [path("M-4 -22 Q6 -36 18 -18", dark(c, 0.1), OL, 4), circle(-22, -4, 6, WHITE, OL, 3), circle(-21, -4, 3, OL),
            path("M4 -10 Q10 0 4 10", None, dark(c, 0.3), 4)]
    return out


def flower(c):
    out = [path("M0 10 Q4 30 0 46", None, "#3f9e3a", 7), path("M2 30 Q20 22 26 30 Q16 40 2 32 Z", LEAF, OL, 3)]
    for i in range(6):
        a = math.radians(i * 60)
        out.append(ellipse(18 * math.cos(a), -10 + 18 * math.sin(a), 14, 14, c, OL, 4))
    out += [circle(0, -10, 12, "#ffd23a" if c != "#ffd23a" else "#ff9a1a", OL, 4)]
    return out


def heart(c):
    d = "M0 36 C-30 16 -44 -2 -40 -20 C-36 -38 -10 -40 0 -22 C10 -40 36 -38 40 -20 C44 -2 30 16 0 36 Z"
    return [path(d, lin(-40, -40, 40, 36, light(c, 0.25), c, dark(c, 0.15)), OL, OLW),
            ellipse(-20, -22, 9, 5, alpha(WHITE, 0.55))]


def star(c):
    return [path(rounded_star(0, 2, 42, 20), lin(0, -40, 0, 40, light(c, 0.25), c, dark(c, 0.12)), OL, OLW),
            path(rounded_star(-4, -2, 18, 9), alpha(WHITE, 0.35))]


def cup(c):
    return [path("M40 -10 Q58 -10 56 6 Q54 20 36 18", None, OL, 14), path("M40 -10 Q58 -10 56 6 Q54 20 36 18", None, c, 6),
            path("M-36 -24 L40 -24 L32 24 Q30 32 20 32 L-16 32 Q-26 32 -28 24 Z",
                 lin(-36, 0, 40, 0, light(c, 0.2), c, dark(c, 0.15)), OL, OLW),
            ellipse(2, -24, 38, 7, dark(c, 0.25), OL, 4),
            path("M-10 -34 Q-16 -44 -8 -52 M6 -34 Q0 -44 8 -52", None, alpha("#9aa0aa", 0.6), 4)]


def sock(c):
    d = "M-14 -40 L14 -40 L14 8 Q40 10 42 28 Q42 42 26 42 L-6 42 Q-20 42 -18 26 Z"
    return [path(d, lin(-16, -40, 40, 40, light(c, 0.2), c, dark(c, 0.15)), OL, OLW),
            rect(-16, -42, 32, 14, 4, WHITE, OL, 4), path("M-16 0 L14 0 M-17 14 L16 14", None, light(c, 0.5), 5)]


def butterfly(c):
    out = []
    for sx in (-1, 1):
        out += [ellipse(sx * 20, -14, 22, 20, c, OL, 4), ellipse(sx * 16, 16, 15, 14, dark(c, 0.1), OL, 4),
                circle(sx * 22, -16, 7, light(c, 0.6))]
    out += [ellipse(0, 0, 6, 28, "#3a2a1a"), path("M-2 -26 Q-10 -40 -16 -42 M2 -26 Q10 -40 16 -42", None, OL, 3)]
    return out


def umbrella(c):
    return [path("M0 -8 L0 30 Q0 40 -10 40 Q-18 40 -18 32", None, OL, 6),
            path("M-44 -6 Q-40 -44 0 -44 Q40 -44 44 -6 Q33 -14 22 -6 Q11 -14 0 -6 Q-11 -14 -22 -6 Q-33 -14 -44 -6 Z",
                 lin(0, -44, 0, -6, light(c, 0.25), c, dark(c, 0.12)), OL, OLW),
            path("M0 -44 Q-12 -24 -22 -6 M0 -44 Q12 -24 22 -6", None, dark(c, 0.2), 3)]


def kite(c):
    return [path("M0 40 Q10 52 0 60 Q-8 66 4 74", None, OL, 3),
            path(poly([(0, -44), (32, -6), (0, 40), (-32, -6)]), lin(-32, -44, 32, 40, light(c, 0.3), c, dark(c, 0.15)),
                 OL, OLW),
            path("M0 -44 L0 40 M-32 -6 L32 -6", None, alpha(WHITE, 0.6), 3)]


def hat(c):
    return [ellipse(0, 24, 44, 12, dark(c, 0.1), OL, OLW),
            path("M-28 22 Q-32 -30 0 -32 Q32 -30 28 22 Z", lin(-28, -32, 28, 22, light(c, 0.2), c, dark(c, 0.15)), OL, OLW),
            path("M-28 10 Q0 18 28 10 L28 18 Q0 26 -28 18 Z", WHITE, OL, 3), circle(0, -34, 8, WHITE, OL, 3)]


THINGS = [balloon, beach_ball, car, fish, flower, heart, star, cup, sock, butterfly, umbrella, kite, hat]


def family_things(family):
    """The four drawings of family 1..9: different things in each family, each thing in about
    three colours, so that only the colour tells a family's items apart."""
    k = family - 1
    return [THINGS[(k * 4 + n * 1 + k // 3) % len(THINGS)] for n in range(4)]


# -- the finding prompt's cards ----------------------------------------------------------------------

def card_leaf(c):
    return [path("M-40 40 Q-50 -30 40 -44 Q46 30 -40 40 Z", lin(-40, -44, 40, 40, light(c, 0.2), c, dark(c, 0.15)), OL,
                 OLW), path("M-40 40 Q0 0 30 -34", None, dark(c, 0.3), 5), path("M-40 40 L-52 52", None, STEM, 6)]


def card_drop(c):
    return [path("M0 -48 Q38 6 34 20 Q28 46 0 46 Q-28 46 -34 20 Q-38 6 0 -48 Z",
                 lin(-34, -48, 34, 46, light(c, 0.35), c, dark(c, 0.1)), OL, OLW),
            ellipse(-14, 14, 7, 12, alpha(WHITE, 0.6))]


def card_orange(c):
    return ball(0, 6, 42, c, shade=0.15) + [path("M0 -36 Q18 -56 34 -46 Q20 -30 0 -36 Z", LEAF, OL, 4),
                                            circle(0, -34, 4, STEM)]


def card_acorn(c):
    return [path("M-30 -10 Q-30 40 0 50 Q30 40 30 -10 Z", lin(-30, -10, 30, 50, light(c, 0.3), c, dark(c, 0.1)), OL, OLW),
            path("M-38 -6 Q-40 -40 0 -40 Q40 -40 38 -6 Z", dark(c, 0.2), OL, OLW),
            path("M-26 -22 L26 -22 M-30 -12 L30 -12", None, dark(c, 0.4), 3), path("M0 -40 Q2 -52 10 -56", None, OL, 7)]


def card_banana(c):
    return [path("M-44 -24 Q-36 44 42 28 Q48 22 42 14 Q-10 14 -24 -28 Z", lin(-44, -24, 40, 26, light(c, 0.2), c,
                                                                            dark(c, 0.12)), OL, OLW),
            path("M-44 -20 L-38 -34 L-28 -28 Z", STEM, OL, 4)]


def card_apple(c):
    return [path("M0 -26 Q-44 -44 -40 0 Q-34 44 0 40 Q34 44 40 0 Q44 -44 0 -26 Z",
                 lin(-40, -40, 40, 40, light(c, 0.2), c, dark(c, 0.18)), OL, OLW),
            path("M0 -26 Q2 -42 8 -48", None, STEM, 6), path("M6 -38 Q26 -54 34 -38 Q18 -30 6 -38 Z", LEAF, OL, 4),
            ellipse(-20, -10, 8, 12, alpha(WHITE, 0.45))]


def card_peach(c):
    return ball(0, 6, 42, c, shade=0.12) + [path("M0 -34 Q-12 6 -4 46", None, alpha(dark(c, 0.3), 0.6), 4),
                                            path("M0 -36 Q-20 -56 -34 -44 Q-20 -30 0 -36 Z", LEAF, OL, 4)]


def card_grapes(c):
    return scaled(grapes(c), 0.62)


def card_flower(c):
    return scaled(flower(c), 1.25)


CARDS = {"leaf": card_leaf, "grapes": card_grapes, "drop": card_drop, "orange": card_orange, "acorn": card_acorn,
         "banana": card_banana, "apple": card_apple, "peach": card_peach, "flower": card_flower}
