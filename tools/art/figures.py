"""figures.py - the characters: children (built from a few parameters) and friendly animals.

Each builder returns (body, blink): the shapes of the standing figure with its feet on y = 0,
centred on x = 0, and the shapes that close its eyes for a blink. The figure's height is
returned by height() so that clips can put the origin at the figure's middle.
Depends on: shapes.py.
"""

from shapes import (OL, OLW, WHITE, alpha, ball, circle, dark, ellipse, fmt, light, lin, limb, line,
                    oval, path, poly, rect, rounded_star)

SKINS = {"light": "#ffd9b8", "tan": "#f0b990", "brown": "#b97a4e", "dark": "#8a5532"}
CHEEK = "#ff8fa0"


def eyes(cx, cy, dx, r=12, look=0.0):
    """Two dark oval eyes with a white highlight each."""
    out = []
    for sx in (-1, 1):
        x = cx + sx * dx
        out.append(ellipse(x + look, cy, r, r * 1.22, OL))
        out.append(circle(x + look + r * 0.35, cy - r * 0.45, r * 0.4, WHITE))
        out.append(circle(x + look - r * 0.3, cy + r * 0.45, r * 0.16, alpha(WHITE, 0.8)))
    return out


def closed_eyes(cx, cy, dx, r, lid):
    """Eyelids in the face colour over the eyes, with a happy closed-eye arc."""
    out = []
    for sx in (-1, 1):
        x = cx + sx * dx
        out.append(ellipse(x, cy, r + 4, r * 1.22 + 4, lid))
        out.append(path("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (
            x - r, cy, x, cy + r * 0.9, x + r, cy)), None, OL, 5))
    return out


def smile(cx, cy, w, open_mouth=True):
    if open_mouth:
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
            cx - w, cy - 4, cx, cy + w * 1.05, cx + w, cy - 4, cx, cy + w * 0.2, cx - w, cy - 4))
        return [path(d, "#b8303f", OL, 5),
                ellipse(cx, cy + w * 0.55, w * 0.42, w * 0.2, "#ff8c9a")]
    d = "M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (cx - w, cy, cx, cy + w * 0.8, cx + w, cy))
    return [path(d, None, OL, 6)]


def cheeks(cx, cy, dx, rx=15, ry=9):
    return [ellipse(cx - dx, cy, rx, ry, alpha(CHEEK, 0.65)), ellipse(cx + dx, cy, rx, ry, alpha(CHEEK, 0.65))]


# -- children -----------------------------------------------------------------------------------

ARMS = {
    # shoulder, elbow (control point), hand
    "down": ((50, -222), (84, -180), (90, -134)),
    "wave": ((50, -222), (104, -236), (114, -300)),
    "up": ((50, -224), (98, -276), (106, -346)),
    "hold": ((50, -222), (92, -196), (82, -156)),
    "point": ((50, -222), (100, -214), (140, -238)),
}


def _arm(pose, side, sleeve, skin, short_sleeve=False):
    (sx, sy), (ex, ey), (hx, hy) = ARMS[pose]
    if side < 0:
        sx, ex, hx = -sx, -ex, -hx
    if short_sleeve:
        # Skin all along, a sleeve over the first half of the curve (split at its middle).
        out = limb([(sx, sy), (ex, ey), (hx, hy)], skin, 24)
        mx, my = (sx + 2 * ex + hx) / 4, (sy + 2 * ey + hy) / 4
        out += limb([(sx, sy), ((sx + ex) / 2, (sy + ey) / 2), (mx, my)], sleeve, 32)
    else:
        out = limb([(sx, sy), (ex, ey), (hx, hy)], sleeve, 28)
    out.append(circle(hx, hy, 17, skin, OL, OLW))
    return out, (hx, hy)


def kid(skin="light", hair="#6b3a1e", style="short", shirt="#4aa3df", bottom="#3d5a99",
        skirt=False, shoes="#e0452b", left="down", right="down", hat=None, prop=None, overalls=None,
        short_sleeves=False, emblem=None):
    """A child of about 420 units (feet on y = 0). style: short, bob, pigtails, curly, bun.
    left/right: arm poses (down, wave, up, hold, point). hat: straw, beret, cap or None.
    prop: pencil, brush, palette, balloon, flag or None. overalls: colour of dungarees."""
    s = SKINS.get(skin, skin)
    hx, hy, hr = 0, -318, 86
    out = []
    back = []
    # Hair behind the head.
    if style == "pigtails":
        for sx in (-1, 1):
            back += [circle(sx * 110, -292, 36, hair, OL, OLW), circle(sx * 112, -286, 20, dark(hair, 0.12)),
                     circle(sx * 90, -334, 15, "#ff6fa8", OL, 5)]
    if style == "bob":
        back.append(path("M-100 -300 C-118 -462 118 -462 100 -300 L104 -244 Q76 -228 62 -258 L-62 -258 "
                         "Q-76 -228 -104 -244 Z", hair, OL, OLW))
    if style == "bun":
        back.append(circle(0, -410, 34, hair, OL, OLW))
    out += back
    # Legs and shoes.
    legc = bottom if (not skirt and overalls is None and bottom) else s
    for sx in (-1, 1):
        out += limb([(sx * 26, -112), (sx * 28, -60), (sx * 30, -24)], legc if not skirt else s, 28)
    for sx in (-1, 1):
        out.append(ellipse(sx * 36, -14, 34, 17, lin(0, -31, 0, 3, light(shoes, 0.2), dark(shoes, 0.15)), OL, OLW))
        out.append(ellipse(sx * 36 - 8, -22, 12, 5, alpha(WHITE, 0.5)))
    # Body.
    torso = lin(-62, 0, 62, 0, light(shirt, 0.15), shirt, dark(shirt, 0.2))

    def shirt_shape(bottom_y):
        # Rounded shoulders, a little wider at the hem.
        return path("M-40 -242 Q-62 -242 -62 -220 L-68 %s Q-68 %s -50 %s L50 %s Q68 %s 68 %s L62 -220 Q62 -242 40 -242 Z"
                    % tuple(fmt(v) for v in (bottom_y - 18, bottom_y, bottom_y, bottom_y, bottom_y, bottom_y - 18)),
                    torso, OL, OLW)
    if skirt:
        out.append(shirt_shape(-122))
        out.append(path("M-60 -140 L60 -140 L88 -82 Q0 -66 -88 -82 Z",
                        lin(-88, 0, 88, 0, light(bottom, 0.15), bottom, dark(bottom, 0.2)), OL, OLW))
        out.append(path("M-74 -96 Q0 -84 74 -96", None, alpha(WHITE, 0.5), 5))
    else:
        out.append(shirt_shape(-108))
        if overalls:
            out.append(path("M-54 -176 L54 -176 L56 -104 L-56 -104 Z",
                            lin(-56, 0, 56, 0, light(overalls, 0.15), overalls, dark(overalls, 0.2)), OL, OLW))
            out += [line([(-40, -176), (-30, -236)], OL, 20), line([(-40, -176), (-30, -236)], overalls, 10),
                    line([(40, -176), (30, -236)], OL, 20), line([(40, -176), (30, -236)], overalls, 10)]
            out += [circle(-38, -176, 6, "#ffd23a", OL, 3), circle(38, -176, 6, "#ffd23a", OL, 3)]
            out.append(rect(-20, -160, 40, 28, 6, dark(overalls, 0.1), OL, 4))
        elif bottom:
            out.append(rect(-58, -146, 116, 44, 16, lin(-58, 0, 58, 0, light(bottom, 0.12), dark(bottom, 0.15)),
                            OL, OLW))
        # A collar.
        out.append(path("M-26 -238 Q0 -214 26 -238", None, alpha(WHITE, 0.8), 8))
    if emblem == "star":
        out.append(path(rounded_star(0, -186, 20, 10), "#ffd23a", OL, 4))
    elif emblem == "heart":
        out.append(path("M0 -170 C-30 -190 -22 -214 0 -202 C22 -214 30 -190 0 -170 Z", "#ff5d8f", OL, 4))
    out.append(path("M-50 -226 Q-56 -190 -54 -150", None, alpha(WHITE, 0.3), 8))
    # Held props go over the arm, and the hand is drawn again over the prop so that it grips it.
    hands = {}
    arm_shapes = []
    for side, pose in ((-1, left), (1, right)):
        a, h = _arm(pose, side, shirt, s, short_sleeves)
        arm_shapes += a
        hands[side] = h
    pre, post = [], []
    for p in (prop if isinstance(prop, (list, tuple)) else [prop]):
        a, b = _prop(p, hands)
        pre += a
        post += b
    out += arm_shapes + pre + post
    if prop:
        for side in (-1, 1):
            out.append(circle(hands[side][0], hands[side][1], 17, s, OL, OLW))
    # Head.
    for sx in (-1, 1):
        out.append(circle(sx * (hr - 2), hy + 8, 18, s, OL, OLW))
        out.append(circle(sx * (hr - 2), hy + 8, 8, dark(s, 0.15)))
    out += ball(hx, hy, hr, s, shade=0.12)
    out += _hair_front(style, hair)
    out += eyes(hx, hy + 2, 31, 12)
    out += [path("M-44 -346 Q-31 -356 -18 -346", None, dark(hair, 0.1), 6),
            path("M18 -346 Q31 -356 44 -346", None, dark(hair, 0.1), 6)]
    out.append(ellipse(0, hy + 24, 9, 7, dark(s, 0.16)))
    out += cheeks(0, hy + 30, 52)
    out += smile(0, hy + 44, 24)
    out += _hat(hat)
    blink = closed_eyes(hx, hy + 2, 31, 12, s)
    return out, blink


def _hair_front(style, hair):
    if style in ("short",):
        d = ("M-94 -300 C-112 -458 112 -458 94 -300 C90 -336 78 -352 58 -358 Q42 -338 20 -352 Q0 -334 -22 -352 "
             "Q-42 -336 -60 -358 C-80 -350 -90 -332 -94 -300 Z")
    elif style == "curly":
        out = []
        for x, y, r in ((-74, -352, 32), (-42, -390, 34), (0, -404, 36), (42, -390, 34), (74, -352, 32),
                        (-90, -314, 24), (90, -314, 24)):
            out.append(circle(x, y, r, hair, OL, OLW))
        for x, y, r in ((-74, -352, 32), (-42, -390, 34), (0, -404, 36), (42, -390, 34), (74, -352, 32)):
            out.append(circle(x, y + 6, r - 8, hair))
        out.append(ellipse(-34, -404, 14, 8, alpha(WHITE, 0.3)))
        return out
    else:
        # A fringe swept to one side (bob, pigtails, bun).
        d = ("M-96 -288 C-116 -462 116 -462 96 -288 C92 -330 80 -352 50 -362 C20 -350 -10 -344 -36 -372 "
             "C-60 -352 -86 -336 -96 -288 Z")
    return [path(d, lin(-90, -420, 90, -300, light(hair, 0.2), hair, dark(hair, 0.15)), OL, OLW),
            path("M-50 -396 Q-14 -420 24 -410", None, alpha(WHITE, 0.35), 8)]


def _hat(hat):
    if hat == "straw":
        return [ellipse(0, -376, 130, 26, lin(0, -400, 0, -350, "#ffe48a", "#e8b84a"), OL, OLW),
                path("M-70 -380 C-70 -470 70 -470 70 -380 Z", lin(0, -460, 0, -380, "#ffe48a", "#e8b84a"), OL, OLW),
                path("M-70 -392 Q0 -380 70 -392 L70 -380 Q0 -368 -70 -380 Z", "#e0452b", OL, 4),
                path("M-40 -440 Q0 -452 40 -440", None, alpha(WHITE, 0.4), 6)]
    if hat == "beret":
        return [path("M-92 -372 C-110 -440 60 -470 100 -400 C96 -380 60 -372 -92 -372 Z",
                     lin(-90, -460, 90, -370, "#ff6b6b", "#c73a3a"), OL, OLW),
                path("M4 -446 L10 -470", None, OL, 10)]
    if hat == "cap":
        return [path("M-88 -350 C-90 -440 90 -440 88 -350 Z", lin(0, -440, 0, -350, "#5fd068", "#2f9c3e"), OL, OLW),
                path("M30 -356 Q110 -364 140 -344 Q100 -330 30 -340 Z", "#2f9c3e", OL, OLW),
                circle(0, -418, 10, "#ffd23a", OL, 4)]
    return []


def _prop(prop, hands):
    """Shapes drawn before and after the arms for the held prop."""
    lx, ly = hands[-1]
    rx, ry = hands[1]
    if prop == "pencil":
        # A big pencil held upright in the right hand.
        x, y = rx, ry
        body = poly([(x - 14, y + 30), (x - 14, y - 110), (x + 14, y - 110), (x + 14, y + 30)])
        return ([path(body, lin(x - 14, 0, x + 14, 0, "#ffd84a", "#f5b400"), OL, OLW),
                 path(poly([(x - 14, y - 110), (x, y - 150), (x + 14, y - 110)]), "#f6d3a0", OL, OLW),
                 path(poly([(x - 5, y - 138), (x, y - 150), (x + 5, y - 138)]), OL),
                 rect(x - 14, y + 22, 28, 22, 6, "#ff8fb0", OL, OLW),
                 rect(x - 15, y + 14, 30, 10, 2, "#c0c0c8", OL, 4)], [])
    if prop == "brush":
        x, y = rx, ry
        return ([path(poly([(x - 6, y + 36), (x + 6, y + 36), (x + 8, y - 80), (x - 8, y - 80)]), "#b0703a", OL, 5),
                 rect(x - 10, y - 100, 20, 24, 4, "#c0c0c8", OL, 4),
                 path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                     x - 10, y - 100, x - 8, y - 130, x, y - 146, x + 8, y - 130, x + 10, y - 100)),
                     "#e63946", OL, 5)], [])
    if prop == "palette":
        x, y = lx - 10, ly + 4
        d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(fmt(v) for v in (
            x - 70, y, x - 76, y - 70, x + 60, y - 80, x + 70, y - 20, x + 80, y + 40, x - 60, y + 60, x - 70, y)))
        out = [path(d, lin(x - 70, y - 70, x + 70, y + 50, "#f3d2a0", "#d9a86c"), OL, OLW)]
        for (dx, dy), c in zip(((-40, -30), (-8, -44), (26, -36), (44, -4), (-44, 12)),
                               ("#e63946", "#ffd23a", "#3a86ff", "#2fbf71", "#9b5de5")):
            out.append(circle(x + dx, y + dy, 12, c, OL, 4))
        return ([], out)
    if prop == "balloon":
        x, y = rx, ry
        bx, by = x + 30, y - 190
        return ([path("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x, y, x + 40, y - 80, bx, by + 60)),
                      None, OL, 4)] + oval(bx, by, 52, 62, "#ff5d73") +
                [path(poly([(bx - 8, by + 70), (bx, by + 58), (bx + 8, by + 70)]), "#ff5d73", OL, 4)], [])
    if prop == "flag":
        x, y = rx, ry
        return ([line([(x, y + 20), (x, y - 160)], "#8a5a2a", 10),
                 path(poly([(x, y - 160), (x + 90, y - 136), (x, y - 110)]), "#ffd23a", OL, OLW)], [])
    return [], []


# -- animals ------------------------------------------------------------------------------------

def owl():
    """A teacher owl with glasses and a mortarboard, about 380 tall."""
    brown, belly = "#a8713f", "#f6e1bd"
    out = []
    for sx in (-1, 1):
        out.append(path(poly([(sx * 40, -10), (sx * 52, -30), (sx * 64, -10)]), "#f5a623", OL, 5))
        out.append(ellipse(sx * 50, -10, 26, 12, "#f5a623", OL, 5))
    # Wings.
    out.append(path("M-104 -240 Q-170 -150 -112 -60 Q-90 -130 -104 -240 Z", dark(brown, 0.15), OL, OLW))
    out.append(path("M104 -240 Q170 -170 150 -110 Q140 -90 112 -80 Q96 -150 104 -240 Z", dark(brown, 0.15), OL, OLW))
    out += oval(0, -150, 116, 140, brown, shine=False)
    out.append(ellipse(0, -118, 76, 94, belly, OL, 5))
    for row, y in enumerate((-160, -125, -90)):
        for i in range(-2 + row % 2, 3):
            x = i * 26 + (13 if row % 2 else 0)
            if abs(x) < 60 - row * 4:
                out.append(path("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x - 11, y, x, y + 12, x + 11, y)),
                                None, dark(belly, 0.25), 4))
    # Head (one with the body) and ear tufts.
    out.append(path("M-96 -250 L-110 -330 L-50 -290 Z", dark(brown, 0.1), OL, OLW))
    out.append(path("M96 -250 L110 -330 L50 -290 Z", dark(brown, 0.1), OL, OLW))
    out += ball(0, -240, 100, brown, shade=0.14)
    out.append(path("M-80 -250 Q-40 -300 0 -256 Q40 -300 80 -250 Q84 -200 0 -186 Q-84 -200 -80 -250 Z",
                    light(belly, 0.2), OL, 5))
    for sx in (-1, 1):
        out.append(circle(sx * 40, -244, 34, WHITE, OL, 5))
    out += eyes(0, -244, 40, 15)
    for sx in (-1, 1):
        out.append(circle(sx * 40, -244, 40, None, "#2a4d8f", 7))
    out.append(line([(-2, -250), (2, -250)], "#2a4d8f", 7))
    out.append(path("M-14 -212 L14 -212 L0 -184 Z", "#f5a623", OL, 5))
    out += cheeks(0, -206, 66, 12, 8)
    # Mortarboard.
    out.append(path("M-70 -336 L0 -312 L70 -336 L0 -360 Z", "#2d2d3a", OL, OLW))
    out.append(rect(-40, -336, 80, 26, 6, "#2d2d3a", OL, OLW))
    out.append(path("M0 -348 Q50 -340 60 -300", None, "#ffd23a", 6))
    out.append(circle(60, -296, 9, "#ffd23a", OL, 4))
    blink = closed_eyes(0, -244, 40, 15, WHITE)
    return out, blink


def chameleon():
    """A smiling chameleon with colourful spots, about 320 wide and 260 tall."""
    g = "#5cc85a"
    out = []
    # A tail that curls up into a spiral behind the body.
    tail = "M-100 -100 C-170 -96 -206 -40 -176 -8 C-150 18 -112 -4 -122 -34 C-130 -56 -160 -50 -156 -30"
    out += [path(tail, None, OL, 40), path(tail, None, g, 28), path(tail, None, alpha(WHITE, 0.25), 6)]
    for sx in (-60, -10, 40, 80):
        out += limb([(sx, -80), (sx + 6, -40), (sx + 12, -10)], dark(g, 0.12), 26)
        out.append(ellipse(sx + 14, -8, 20, 10, dark(g, 0.12), OL, 5))
    out += oval(0, -120, 120, 74, g)
    # Crest along the back.
    out.append(path("M-90 -168 Q-70 -210 -44 -186 Q-20 -220 6 -194 Q34 -224 56 -190 Q80 -208 96 -170 Z",
                    dark(g, 0.1), OL, OLW))
    out += oval(0, -120, 120, 74, g, stroke=True)
    for (x, y, r), c in zip(((-60, -120, 16), (-16, -150, 13), (24, -110, 17), (-30, -90, 11), (60, -140, 12)),
                            ("#ff5d73", "#ffd23a", "#3a86ff", "#9b5de5", "#ff9f1c")):
        out.append(circle(x, y, r, c, alpha(OL, 0.6), 4))
    out.append(path("M-100 -96 Q0 -60 100 -100", None, light(g, 0.4), 8))
    # Head with its helmet crest.
    out.append(path("M78 -176 Q104 -290 178 -196 Z", dark(g, 0.12), OL, OLW))
    out += ball(130, -150, 62, g, shade=0.16)
    out.append(circle(140, -164, 30, light(g, 0.2), OL, 5))
    out.append(circle(146, -164, 14, OL))
    out.append(circle(151, -170, 5, WHITE))
    out.append(path("M110 -120 Q150 -104 184 -132", None, OL, 6))
    out += [ellipse(110, -132, 12, 7, alpha("#ff8fa0", 0.7))]
    blink = [circle(140, -164, 32, light(g, 0.2), OL, 5), path("M118 -164 Q140 -150 162 -164", None, OL, 5)]
    return out, blink


def dog():
    """A sitting puppy with floppy ears and a red collar, about 320 tall."""
    tan, cream, ear = "#d9a066", "#fbe9cf", "#8a5532"
    out = []
    out += limb([(70, -60), (140, -70), (150, -140)], tan, 24)
    out += oval(0, -110, 92, 108, tan, shine=False)
    out.append(ellipse(0, -96, 54, 74, cream))
    for sx in (-1, 1):
        out.append(ellipse(sx * 40, -14, 36, 18, cream, OL, OLW))
        out += [line([(sx * 40 - 8, -22), (sx * 40 - 8, -8)], OL, 4), line([(sx * 40 + 8, -22), (sx * 40 + 8, -8)], OL, 4)]
    out.append(rect(-64, -200, 128, 20, 10, "#e63946", OL, 5))
    out.append(circle(0, -172, 14, "#ffd23a", OL, 5))
    out += ball(0, -260, 88, tan, shade=0.14)
    out.append(ellipse(34, -282, 32, 28, dark(tan, 0.2)))
    for sx in (-1, 1):
        out.append(path("M%s -330 Q%s -320 %s -220 Q%s -200 %s -236 Q%s -290 %s -330 Z" % tuple(fmt(v) for v in (
            sx * 56, sx * 130, sx * 120, sx * 100, sx * 84, sx * 90, sx * 56)), ear, OL, OLW))
    out += eyes(0, -276, 34, 13)
    out.append(ellipse(0, -226, 46, 32, cream, OL, 5))
    out.append(ellipse(0, -240, 17, 12, OL))
    out.append(ellipse(-5, -244, 6, 3, alpha(WHITE, 0.6)))
    out.append(path("M-22 -222 Q0 -204 22 -222", None, OL, 5))
    out.append(path("M-10 -214 Q-12 -190 0 -188 Q12 -190 10 -214 Z", "#ff7a8a", OL, 4))
    out += cheeks(0, -232, 62, 12, 8)
    blink = closed_eyes(0, -276, 34, 13, tan)
    blink[2] = ellipse(34, -276, 17, 20, dark(tan, 0.2))
    return out, blink


def bunny(prop="carrot"):
    """A counting bunny with long ears, about 400 tall, holding a carrot."""
    fur, pink = "#f4f1f6", "#ffb3c6"
    out = []
    for sx in (-1, 1):
        out.append(ellipse(sx * 34, -338, 26, 74, fur, OL, OLW))
        out.append(ellipse(sx * 34, -330, 12, 52, pink))
    out.append(circle(-86, -60, 24, WHITE, OL, OLW))
    out += oval(0, -110, 86, 104, fur, shade=0.1, shine=False)
    out.append(ellipse(0, -96, 52, 70, WHITE))
    for sx in (-1, 1):
        out.append(ellipse(sx * 44, -14, 40, 18, fur, OL, OLW))
        out.append(ellipse(sx * 44, -16, 14, 8, pink))
    out += ball(0, -238, 78, fur, shade=0.1)
    out += eyes(0, -246, 30, 12)
    out.append(ellipse(0, -218, 10, 7, "#ff7a9a", OL, 4))
    out.append(path("M-20 -206 Q-10 -196 0 -206 Q10 -196 20 -206", None, OL, 5))
    out.append(rect(-9, -206, 18, 14, 3, WHITE, OL, 4))
    out += cheeks(0, -218, 50, 14, 9)
    for sx in (-1, 1):
        out += [line([(sx * 26, -214), (sx * 70, -222)], alpha(OL, 0.7), 4),
                line([(sx * 26, -208), (sx * 70, -204)], alpha(OL, 0.7), 4)]
    if prop == "carrot":
        out.append(path("M40 -140 L110 -200 L76 -110 Z", "#ff8c2a", OL, OLW))
        out.append(path("M102 -196 Q120 -230 112 -240 M106 -200 Q140 -214 146 -206", None, "#3fa34d", 9))
    out += limb([(50, -150), (74, -140), (70, -122)], fur, 26)
    out += limb([(-50, -150), (-74, -130), (-66, -112)], fur, 26)
    blink = closed_eyes(0, -246, 30, 12, fur)
    return out, blink


def bear(wave=True):
    """A round brown bear, about 380 tall, waving."""
    fur, muzzle = "#b5774a", "#f1cfa4"
    out = []
    for sx in (-1, 1):
        out.append(ellipse(sx * 46, -18, 40, 22, fur, OL, OLW))
        out.append(ellipse(sx * 46, -16, 18, 10, muzzle))
    out += limb([(-70, -170), (-104, -130), (-96, -90)], fur, 38)
    if wave:
        out += limb([(70, -170), (130, -200), (136, -262)], fur, 38)
    else:
        out += limb([(70, -170), (104, -130), (96, -90)], fur, 38)
    out += oval(0, -120, 96, 110, fur, shine=False)
    out.append(ellipse(0, -104, 60, 74, muzzle))
    for sx in (-1, 1):
        out += ball(sx * 70, -330, 32, fur, shade=0.1, shine=False)
        out.append(circle(sx * 70, -330, 15, muzzle))
    out += ball(0, -262, 92, fur, shade=0.14)
    out += eyes(0, -280, 36, 13)
    out.append(ellipse(0, -234, 44, 34, muzzle, OL, 5))
    out.append(ellipse(0, -250, 16, 11, OL))
    out.append(ellipse(-5, -254, 6, 3, alpha(WHITE, 0.6)))
    out += smile(0, -232, 18)
    out += cheeks(0, -244, 64, 14, 9)
    blink = closed_eyes(0, -280, 36, 13, fur)
    return out, blink
