"""scenes.py - the background scenery of each screen: skies, hills, trees, flowers and the
props that make each place (a meadow, a playground, the seaside, a painter's garden, a farm,
a garden classroom, a party). Each scene function returns the shapes of one 1280 x 800 graphic.
Depends on: shapes.py.
"""

import math
import random

from shapes import (OL, OLW, WHITE, alpha, ball, circle, cloud, dark, ellipse, fmt, light, lin, line,
                    path, poly, rect, text, vgrad)

W, H = 1280, 800


def sky(top="#6ec6f5", bottom="#dff4ff", y1=800):
    return [rect(0, 0, W, y1, 0, vgrad(0, y1, top, bottom))]


def sun_disc(cx, cy, r):
    return [circle(cx, cy, r + 26, alpha("#fff2a8", 0.35)),
            circle(cx, cy, r + 12, alpha("#fff2a8", 0.5))] + \
        ball(cx, cy, r, "#ffd23a", shade=0.08) + \
        [circle(cx - 20, cy - 6, 7, OL), circle(cx + 20, cy - 6, 7, OL),
         circle(cx - 18, cy - 9, 2.5, WHITE), circle(cx + 22, cy - 9, 2.5, WHITE),
         path("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (cx - 20, cy + 14, cx, cy + 30, cx + 20, cy + 14)),
              None, OL, 5),
         ellipse(cx - 34, cy + 12, 10, 6, alpha("#ff8f6b", 0.6)), ellipse(cx + 34, cy + 12, 10, 6, alpha("#ff8f6b", 0.6))]


def sun_rays(r_in, r_out, n=12):
    out = []
    for i in range(n):
        a = math.radians(i * 360 / n)
        a1, a2 = a - math.radians(7), a + math.radians(7)
        pts = [(r_in * math.cos(a1), r_in * math.sin(a1)), (r_out * math.cos(a), r_out * math.sin(a)),
               (r_in * math.cos(a2), r_in * math.sin(a2))]
        out.append(path(poly(pts), "#ffe066", alpha("#f5a300", 0.8), 4))
    return out


def hill(y, amp, colour, seed, x0=-20, x1=W + 20, bottom=H + 10, waves=3, outline=True):
    """A rolling hill line at height y with amplitude amp, filled down to the bottom."""
    rnd = random.Random(seed)
    n = waves * 2
    xs = [x0 + (x1 - x0) * i / n for i in range(n + 1)]
    ys = [y + (amp if i % 2 else -amp) * (0.6 + 0.4 * rnd.random()) for i in range(n + 1)]
    d = "M%s %s L%s %s" % (fmt(x0), fmt(bottom), fmt(xs[0]), fmt(ys[0]))
    for i in range(1, n + 1):
        cx = (xs[i - 1] + xs[i]) / 2
        d += " Q%s %s %s %s" % (fmt(xs[i - 1] + (xs[i] - xs[i - 1]) * 0.5), fmt(ys[i - 1]), fmt(cx),
                                fmt((ys[i - 1] + ys[i]) / 2))
        d += " Q%s %s %s %s" % (fmt(cx + (xs[i] - cx) * 0.5), fmt(ys[i]), fmt(xs[i]), fmt(ys[i]))
    d += " L%s %s Z" % (fmt(x1), fmt(bottom))
    fill = lin(0, y - amp, 0, y + 200, light(colour, 0.12), colour, dark(colour, 0.1))
    return [path(d, fill, alpha(dark(colour, 0.35), 0.9) if outline else None, 5)]


def meadow_hills(base=560, colours=("#a8e08a", "#7fcf62", "#5cb84a")):
    return (hill(base - 110, 30, colours[0], 1, waves=2) + hill(base - 30, 34, colours[1], 2, waves=3) +
            hill(base + 70, 26, colours[2], 3, waves=2))


def tree(x, y, s=1.0, leaf="#4fb748", kind="round"):
    """A tree standing with its trunk foot at (x, y)."""
    out = [path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
        x - 18 * s, y, x - 10 * s, y - 60 * s, x - 12 * s, y - 120 * s, x + 12 * s, y - 120 * s,
        x + 10 * s, y - 60 * s, x + 18 * s, y)), lin(x - 18 * s, 0, x + 18 * s, 0, "#a9713f", "#7c4e26"), OL, OLW)]
    if kind == "pine":
        for i, (w, h0) in enumerate(((90, 100), (74, 170), (56, 230))):
            yy = y - 80 * s - i * 60 * s
            out.append(path(poly([(x - w * s, yy), (x, yy - 110 * s), (x + w * s, yy)]),
                            lin(x - w * s, 0, x + w * s, 0, light(leaf, 0.1), dark(leaf, 0.15)), OL, OLW))
        return out
    puffs = [(-46, -150, 48), (44, -150, 50), (0, -196, 62), (-30, -120, 40), (34, -118, 42)]
    for dx, dy, r in puffs:
        out.append(circle(x + dx * s, y + dy * s, r * s, leaf, OL, OLW))
    for dx, dy, r in puffs:
        out.append(circle(x + dx * s, y + dy * s, r * s - 3, leaf))
    for dx, dy, r in puffs[:3]:
        out.append(circle(x + dx * s - r * s * 0.25, y + dy * s - r * s * 0.25, r * s * 0.45, light(leaf, 0.18)))
    for dx, dy in ((-30, -170), (30, -140), (10, -210)):
        out.append(circle(x + dx * s, y + dy * s, 7 * s, "#ff5d5d", OL, 3))
    return out


def bush(x, y, s=1.0, colour="#5cb84a"):
    out = []
    for dx, dy, r in ((-34, -22, 30), (0, -36, 38), (36, -22, 30)):
        out.append(circle(x + dx * s, y + dy * s, r * s, colour, OL, OLW))
    for dx, dy, r in ((-34, -22, 30), (0, -36, 38), (36, -22, 30)):
        out.append(circle(x + dx * s, y + dy * s, r * s - 3, colour))
    out.append(rect(x - 66 * s, y - 12 * s, 132 * s, 12 * s, 0, colour))
    return out


def flower(x, y, colour, s=1.0, stem=True):
    out = []
    if stem:
        out.append(path("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x, y, x - 6 * s, y - 24 * s, x, y - 46 * s)),
                        None, "#2f8f3a", 6 * s))
        out.append(ellipse(x + 10 * s, y - 20 * s, 10 * s, 5 * s, "#3fa34d", alpha(OL, 0.6), 3))
    cy = y - 50 * s
    for i in range(5):
        a = math.radians(i * 72 - 90)
        out.append(circle(x + 11 * s * math.cos(a), cy + 11 * s * math.sin(a), 9 * s, colour, alpha(OL, 0.7), 3))
    out.append(circle(x, cy, 8 * s, "#ffd23a", alpha(OL, 0.7), 3))
    return out


def flowers(y0, y1, n, seed, colours=("#ff5d73", "#ffd23a", "#ffffff", "#b07cff", "#ff9f1c"), xs=None, s=0.9):
    rnd = random.Random(seed)
    out = []
    pts = []
    for i in range(n):
        x = xs[i % len(xs)] if xs else rnd.uniform(20, W - 20)
        pts.append((rnd.uniform(y0, y1), x + (rnd.uniform(-20, 20) if xs else 0)))
    for y, x in sorted(pts):
        out += flower(x, y, rnd.choice(colours), s * rnd.uniform(0.8, 1.15))
    return out


def grass_tufts(y0, y1, n, seed, colour="#3f9e3a"):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(y0, y1)
        d = "M%s %s Q%s %s %s %s M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (
            x - 8, y, x - 10, y - 14, x - 14, y - 22, x + 4, y, x + 6, y - 16, x + 12, y - 22))
        out.append(path(d, None, colour, 5))
    return out


def fence(y, x0, x1, colour="#fff1dc", step=56):
    out = [rect(x0, y - 62, x1 - x0, 16, 6, colour, OL, 5), rect(x0, y - 30, x1 - x0, 16, 6, colour, OL, 5)]
    x = x0 + 10
    while x < x1 - 20:
        out.append(path(poly([(x, y), (x, y - 80), (x + 14, y - 96), (x + 28, y - 80), (x + 28, y)]), colour, OL, 5))
        x += step
    return out


# -- the screens ------------------------------------------------------------------------------

def logo_sky():
    """The logo's sky at sunrise; the hills in front of the rising sun belong to the logo clip."""
    return sky("#6ec2f5", "#fff1d2") + cloud(180, 150, 0.8) + cloud(1100, 110, 0.65) + cloud(960, 300, 0.45)


def logo_hills():
    out = hill(600, 26, "#a8e08a", 71, waves=2) + hill(660, 30, "#7fcf62", 72, waves=3)
    out += flowers(690, 790, 14, 73, xs=[60, 160, 270, 380, 900, 1010, 1120, 1220], s=0.9)
    out += hill(740, 20, "#5cb84a", 74, waves=2)
    out += grass_tufts(760, 798, 10, 75)
    return out


def start_scene():
    out = sky("#5fbdf2", "#e4f6ff")
    out += hill(470, 30, "#b5e5a0", 11, waves=2)
    out += tree(1030, 470, 0.6, "#6cc45a", "pine") + tree(1090, 480, 0.5, "#6cc45a", "pine")
    out += hill(540, 36, "#8fd66f", 12, waves=3)
    out += tree(140, 600, 1.15) + tree(1150, 610, 1.05, "#45a83f")
    out += hill(640, 28, "#6ac452", 13, waves=2)
    out += grass_tufts(660, 790, 26, 14)
    out += flowers(690, 800, 18, 15, xs=[40, 110, 180, 380, 460, 560, 700, 800, 880, 1080, 1240, 1180, 260, 640, 980])
    out += bush(40, 650, 0.9) + bush(1250, 660, 0.9, "#4fa844")
    return out


def menu_scene():
    out = sky("#61c0f0", "#e8f7ff")
    out += hill(500, 26, "#b5e5a0", 21, waves=2)
    out += hill(570, 30, "#8fd66f", 22, waves=3)
    # The playground: swings at the back, a seesaw and a sandbox in front.
    out += [path("M470 600 L520 230 L544 230 L498 600 Z", "#e63946", OL, OLW),
            path("M810 600 L760 230 L736 230 L782 600 Z", "#e63946", OL, OLW),
            rect(500, 214, 280, 28, 14, "#ffd23a", OL, OLW)]
    for x in (580, 700):
        out += [line([(x - 22, 242), (x - 22, 520)], OL, 5), line([(x + 22, 242), (x + 22, 520)], OL, 5),
                rect(x - 36, 516, 72, 16, 6, "#3a86ff", OL, 5)]
    out += hill(660, 24, "#6ac452", 23, waves=2)
    out += [path("M300 700 L580 700 L616 760 L264 760 Z", "#f3d59a", OL, OLW),
            rect(256, 752, 368, 30, 8, "#c98a4b", OL, OLW)]
    out += [ellipse(370, 712, 40, 12, "#e8c280"), ellipse(500, 716, 50, 12, "#e8c280")]
    out += [path("M420 706 L460 706 L452 740 L428 740 Z", "#ff5d73", OL, 5),
            path("M460 712 Q490 690 500 720", None, OL, 5)]
    out += ball(540, 722, 20, "#3fbf6a", shade=0.2)
    # Seesaw.
    out += [path("M820 730 L850 680 L880 730 Z", "#9b5de5", OL, OLW),
            path("M700 700 L1000 660 L1004 676 L704 716 Z", "#ff9f1c", OL, OLW),
            rect(706, 672, 24, 40, 6, "#3a86ff", OL, 5), rect(968, 632, 24, 40, 6, "#3a86ff", OL, 5)]
    out += tree(40, 680, 0.8) + tree(1250, 690, 0.8, "#45a83f")
    out += flowers(700, 800, 10, 24, xs=[40, 130, 230, 340, 900, 1000, 1100, 1200], s=0.8)
    out += grass_tufts(680, 790, 18, 25)
    return out


def seaside_scene():
    out = sky("#58b8f0", "#e6f7ff", 520)
    out.append(rect(0, 430, W, 260, 0, vgrad(430, 690, "#3fa7e0", "#1f78c0")))
    for i, y in enumerate((560, 600)):
        out.append(path(wave_line(y, 0, W), None, alpha(WHITE, 0.35 - i * 0.05), 5))
    # A little sailboat and a lighthouse on the horizon.
    out += [path("M890 426 L990 426 L970 452 L910 452 Z", "#e63946", OL, 5),
            path("M940 420 L940 336 L990 414 Z", WHITE, OL, 5), path("M934 420 L934 354 L900 414 Z", "#ffd23a", OL, 5)]
    out += [path("M1150 470 L1164 300 L1206 300 L1220 470 Z", lin(1150, 0, 1220, 0, WHITE, "#e3e3ea"), OL, OLW)]
    for y in (340, 400):
        out.append(path(poly([(1160, y + 26), (1163, y), (1207, y), (1210, y + 26)]), "#e63946"))
    out += [rect(1150, 282, 70, 22, 6, "#2d2d3a", OL, 5), path("M1160 282 L1185 252 L1210 282 Z", "#e63946", OL, 5),
            path("M1150 470 L1164 300 L1206 300 L1220 470 Z", None, OL, OLW)]
    # Sand.
    out.append(path("M0 640 Q320 600 640 630 Q960 660 1280 620 L1280 800 L0 800 Z",
                    lin(0, 610, 0, 800, "#ffe7a8", "#f2c772"), dark("#f2c772", 0.3), 5))
    out.append(path("M0 640 Q320 600 640 630 Q960 660 1280 620", None, alpha(WHITE, 0.7), 10))
    # Beach things along the edges.
    out += [path("M520 700 L700 690 L720 760 L500 772 Z", "#7fd0ff", OL, 5),
            path("M540 712 L690 704 M530 736 L700 728", None, WHITE, 8),
            line([(610, 740), (640, 566)], "#8a5a2a", 10),
            path("M520 610 Q600 500 760 560 Q720 566 700 584 Q670 570 640 584 Q610 574 580 590 Q550 590 520 610 Z",
                 lin(520, 0, 760, 0, "#ff5d73", "#ffd23a"), OL, OLW),
            circle(642, 540, 8, "#ffd23a", OL, 4)]
    out += ball(240, 730, 36, "#ff5d73", shade=0.15)
    out += [path("M210 710 Q240 690 270 708", None, WHITE, 10), path("M212 748 Q240 766 268 748", None, "#3a86ff", 10)]
    out += [path("M1060 760 Q1080 720 1100 760 Z", "#ff9fb0", OL, 5), path("M1120 770 Q1138 736 1156 770 Z", "#ffd9a0", OL, 5)]
    out += [path("M1010 700 L1070 700 L1062 760 L1018 760 Z", "#3a86ff", OL, 5),
            path("M1020 700 Q1040 660 1060 700", None, OL, 5)]
    for x, y in ((360, 770), (620, 700), (900, 770)):
        out += [path("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x - 14, y, x, y - 20, x + 14, y)), "#ffb48a", OL, 4)]
    out += [path("M440 720 L446 732 L460 734 L450 744 L452 758 L440 750 L428 758 L430 744 L420 734 L434 732 Z",
                 "#ff8f6b", OL, 4)]
    return out


def wave_line(y, x0, x1, period=80, amp=10):
    d = "M%s %s" % (fmt(x0), fmt(y))
    x = x0
    while x < x1:
        d += " Q%s %s %s %s Q%s %s %s %s" % tuple(fmt(v) for v in (
            x + period / 4, y - amp, x + period / 2, y, x + 3 * period / 4, y + amp, x + period, y))
        x += period
    return d


def moving_waves():
    """Two bands of wave crests, one period wider than the screen, for a clip that slides them."""
    return [path(wave_line(470, -80, W + 80), None, alpha(WHITE, 0.5), 5),
            path(wave_line(512, -40, W + 120), None, alpha(WHITE, 0.42), 5)]


def butterfly(colour):
    """A butterfly seen from above, wings open, centred on its body."""
    out = []
    for sx in (-1, 1):
        out.append(ellipse(sx * 16, -10, 18, 14, colour, OL, 4))
        out.append(ellipse(sx * 13, 10, 12, 10, dark(colour, 0.1), OL, 4))
        out.append(circle(sx * 17, -12, 5, alpha(WHITE, 0.8)))
    out += [ellipse(0, 0, 5, 18, OL), path("M-2 -16 Q-8 -30 -14 -32 M2 -16 Q8 -30 14 -32", None, OL, 3)]
    return out


def rainbow(cx, cy, r, w=22):
    cols = ("#ff5d5d", "#ff9f1c", "#ffd23a", "#5cc85a", "#3a86ff", "#9b5de5")
    out = []
    for i, c in enumerate(cols):
        rr = r - i * w
        out.append(path("M%s %s A%s %s 0 0 1 %s %s" % tuple(fmt(v) for v in (cx - rr, cy, rr, rr, cx + rr, cy)),
                        None, c, w + 1))
    return out


def painter_scene():
    out = sky("#7fd0f7", "#fff4e0")
    out += rainbow(640, 560, 520)
    out += hill(520, 30, "#b8e890", 31, waves=2)
    out += hill(600, 30, "#8fd66f", 32, waves=3)
    # An easel with a picture on the right, paint pots on the left.
    out += [line([(1150, 740), (1190, 420)], "#a9713f", 14), line([(1240, 740), (1200, 420)], "#a9713f", 14),
            rect(1130, 430, 140, 170, 8, WHITE, OL, OLW)]
    out += [circle(1180, 480, 20, "#ffd23a", OL, 4), path("M1140 580 Q1190 520 1260 580 Z", "#5cc85a", OL, 4),
            rect(1120, 596, 160, 16, 6, "#a9713f", OL, 5)]
    out += hill(690, 22, "#6ac452", 33, waves=2)
    for x, c in ((40, "#e63946"), (100, "#3a86ff"), (160, "#ffd23a")):
        out += [rect(x - 26, 700, 52, 56, 10, c, OL, OLW), ellipse(x, 700, 26, 9, light(c, 0.3), OL, 5),
                path("M%s 700 Q%s 720 %s 740" % (fmt(x - 12), fmt(x - 14), fmt(x - 10)), None, light(c, 0.3), 8)]
    out += flowers(700, 800, 20, 34, xs=[230, 300, 380, 470, 560, 660, 760, 850, 940, 1030, 1100], s=1.0,
                   colours=("#ff5d73", "#ffd23a", "#3a86ff", "#b07cff", "#ff9f1c", "#ffffff"))
    out += [circle(90, 640, 0.1, WHITE)]
    out += tree(70, 660, 0.9, "#5cc85a")
    out += grass_tufts(700, 795, 14, 35)
    return out


def barn(x, y, s=1.0):
    """A red barn with its bottom left corner at (x, y)."""
    w, h = 260 * s, 170 * s
    out = [path(poly([(x, y), (x, y - h), (x + w / 2, y - h - 100 * s), (x + w, y - h), (x + w, y)]),
                lin(x, 0, x + w, 0, "#e0483e", "#b8322b"), OL, OLW)]
    out.append(path(poly([(x - 16 * s, y - h + 6 * s), (x + w / 2, y - h - 112 * s), (x + w + 16 * s, y - h + 6 * s)],
                         close=False), None, WHITE, 16 * s))
    out.append(path(poly([(x - 16 * s, y - h + 6 * s), (x + w / 2, y - h - 112 * s), (x + w + 16 * s, y - h + 6 * s)],
                         close=False), None, OL, 4))
    dx, dw, dh = x + w / 2 - 60 * s, 120 * s, 110 * s
    out.append(rect(dx, y - dh, dw, dh, 4, "#b8322b", OL, OLW))
    out.append(path("M%s %s L%s %s M%s %s L%s %s" % tuple(fmt(v) for v in (
        dx, y - dh, dx + dw, y, dx + dw, y - dh, dx, y)), None, WHITE, 10 * s))
    out.append(rect(dx, y - dh, dw, dh, 4, None, WHITE, 10 * s))
    out.append(circle(x + w / 2, y - h - 30 * s, 24 * s, "#fff1dc", OL, 5))
    out.append(circle(x + w / 2, y - h - 30 * s, 12 * s, "#6b3a1e"))
    return out


def farm_scene():
    out = sky("#6ec6f5", "#f0fbff")
    out += hill(470, 26, "#d8ec9a", 41, waves=2)
    # Ploughed fields on the far hill.
    for i in range(5):
        out.append(path("M%s 470 Q%s 440 %s 470" % (fmt(500 + i * 90), fmt(545 + i * 90), fmt(590 + i * 90)),
                        None, alpha("#9bbf4a", 0.8), 6))
    out += hill(540, 30, "#a6dd78", 42, waves=3)
    out += barn(20, 600, 0.95)
    # A windmill on the right.
    out += [path("M1200 560 L1214 340 L1246 340 L1260 560 Z", lin(1200, 0, 1260, 0, "#fff1dc", "#e6d2b0"), OL, OLW),
            path("M1206 344 L1230 306 L1254 344 Z", "#8a5a2a", OL, OLW), rect(1218, 500, 24, 60, 10, "#8a5a2a", OL, 5)]
    out += hill(640, 24, "#7fcf62", 43, waves=2)
    out += fence(690, 0, 1280, "#fff1dc", 64)
    # Hay bales.
    for x, y in ((480, 772), (590, 764)):
        out += [rect(x - 50, y - 60, 100, 60, 16, lin(0, y - 60, 0, y, "#ffe07a", "#e0b040"), OL, OLW),
                line([(x - 40, y - 40), (x + 40, y - 40)], alpha("#b08020", 0.8), 4),
                line([(x - 40, y - 20), (x + 40, y - 20)], alpha("#b08020", 0.8), 4)]
    out += grass_tufts(700, 795, 22, 44)
    out += flowers(720, 800, 8, 45, xs=[60, 200, 360, 520, 700, 860, 980], s=0.8)
    return out


def windmill_sails():
    out = []
    for i in range(4):
        a = math.radians(i * 90)
        c, s = math.cos(a), math.sin(a)
        pts = [(0, 0), (c * 110 - s * 10, s * 110 + c * 10), (c * 116 + s * 26, s * 116 - c * 26),
               (c * 30 + s * 22, s * 30 - c * 22)]
        out.append(path(poly(pts), "#fff8ee", OL, 5))
    out.append(circle(0, 0, 14, "#e63946", OL, 5))
    return out


def classroom_scene():
    out = sky("#7ccbf5", "#eefaff")
    out += cloud(1060, 110, 0.8) + cloud(200, 250, 0.55)
    out += hill(480, 24, "#bfe8a0", 51, waves=2)
    # A little schoolhouse on the hill with a bell.
    out += [rect(980, 330, 200, 160, 6, lin(980, 0, 1180, 0, "#ffe3b0", "#f2c77a"), OL, OLW),
            path("M960 340 L1080 250 L1200 340 Z", "#e0483e", OL, OLW),
            rect(1050, 400, 60, 90, 8, "#8a5a2a", OL, OLW), rect(995, 360, 44, 40, 6, "#8fd3ff", OL, 5),
            rect(1121, 360, 44, 40, 6, "#8fd3ff", OL, 5), rect(1060, 210, 40, 44, 4, "#ffe3b0", OL, 5),
            path("M1052 214 L1080 186 L1108 214 Z", "#e0483e", OL, 5), circle(1080, 236, 10, "#ffd23a", OL, 4)]
    out += hill(560, 30, "#94d872", 52, waves=3)
    # A big blackboard standing in the garden, behind the activity buttons.
    out += [line([(440, 640), (460, 200)], "#8a5a2a", 18), line([(840, 640), (820, 200)], "#8a5a2a", 18),
            rect(370, 110, 540, 240, 18, lin(0, 110, 0, 350, "#c98a4b", "#9a6232"), OL, OLW),
            rect(390, 128, 500, 204, 10, lin(0, 128, 0, 332, "#3c7a5a", "#2a5a44"), OL, 5)]
    out += [text("A  b  c", 560, 214, 66, alpha(WHITE, 0.92)),
            path("M420 262 Q470 236 520 262 Q570 288 620 262 Q670 236 720 262", None, alpha(WHITE, 0.8), 6),
            circle(800, 190, 30, None, alpha("#ffe98a", 0.9), 6)]
    for i in range(8):
        a = math.radians(i * 45)
        out.append(line([(800 + 40 * math.cos(a), 190 + 40 * math.sin(a)), (800 + 54 * math.cos(a), 190 + 54 * math.sin(a))],
                        alpha("#ffe98a", 0.9), 6))
    out += [rect(400, 340, 480, 14, 5, "#8a5a2a", OL, 4), rect(430, 330, 34, 12, 4, WHITE, OL, 3),
            rect(480, 331, 30, 11, 4, "#ff9fb0", OL, 3)]
    out += hill(660, 24, "#6ac452", 53, waves=2)
    # ABC blocks.
    for (x, y, c, ch) in ((1110, 700, "#e63946", "A"), (1190, 700, "#3a86ff", "B"), (1150, 620, "#ffd23a", "C")):
        out += [rect(x - 38, y, 76, 76, 10, lin(x - 38, 0, x + 38, 0, light(c, 0.1), dark(c, 0.15)), OL, OLW),
                rect(x - 26, y + 12, 52, 52, 8, alpha(WHITE, 0.85)), text(ch, x, y + 58, 46, c)]
    out += tree(1250, 690, 0.7, "#4fb748")
    out += flowers(700, 800, 12, 54, xs=[40, 120, 300, 420, 560, 700, 840, 960], s=0.8)
    out += grass_tufts(690, 795, 16, 55)
    return out


def clipped_to_screen(points):
    """The part of a convex polygon inside the screen (0..W x 0..H), clipped edge by edge."""
    def clip(pts, inside, cross):
        out = []
        for i, p in enumerate(pts):
            q = pts[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(x):
        return lambda q, p: (x, q[1] + (p[1] - q[1]) * (x - q[0]) / (p[0] - q[0]))

    def at_y(y):
        return lambda q, p: (q[0] + (p[0] - q[0]) * (y - q[1]) / (p[1] - q[1]), y)

    for inside, cross in ((lambda p: p[0] >= 0, at_x(0)), (lambda p: p[0] <= W, at_x(W)),
                          (lambda p: p[1] >= 0, at_y(0)), (lambda p: p[1] <= H, at_y(H))):
        points = clip(points, inside, cross)
    return points


def party_scene():
    out = [rect(0, 0, W, H, 0, vgrad(0, H, "#b9a6ff", "#ffe0f0"))]
    # Sunburst stripes behind everything, cut at the edges of the screen: what lies beyond is
    # never seen, and would only make the background's sprite more than twice the screen.
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11.25)
        cx, cy, r = 640, 420, 790
        out.append(path(poly(clipped_to_screen([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                                                (cx + r * math.cos(a1), cy + r * math.sin(a1))])),
                        alpha(WHITE, 0.14)))
    # Bunting across the top.
    for row, (y0, sag, cols) in enumerate(((30, 60, ("#ff5d73", "#ffd23a", "#3a86ff", "#5cc85a")),
                                          (20, 40, ("#9b5de5", "#ff9f1c", "#3fc1c9", "#ff5d73")))):
        x0, x1 = (140, 1140) if row == 0 else (-20, 1300)
        out.append(path("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x0, y0, (x0 + x1) / 2, y0 + 2 * sag, x1, y0)),
                        None, OL, 4))
        n = 11 if row == 0 else 15
        for i in range(1, n):
            t = i / n
            x = x0 + (x1 - x0) * t
            y = y0 + 2 * sag * 2 * t * (1 - t)
            if row == 1 and 120 < x < 1160:
                continue
            out.append(path(poly([(x - 24, y), (x + 24, y), (x, y + 46)]), cols[i % 4], OL, 5))
    # A floor and a table with a cake.
    out.append(path("M0 660 Q640 630 1280 660 L1280 800 L0 800 Z", lin(0, 640, 0, 800, "#ffd1a6", "#f0a872"),
                    dark("#f0a872", 0.3), 5))
    rnd = random.Random(61)
    cols = ("#ff5d73", "#ffd23a", "#3a86ff", "#5cc85a", "#9b5de5", "#ff9f1c")
    for _ in range(40):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(120, 780)
        if 360 < x < 920 and 120 < y < 620:
            continue
        a = rnd.uniform(0, math.pi)
        dx, dy = 12 * math.cos(a), 12 * math.sin(a)
        out.append(line([(x - dx, y - dy), (x + dx, y + dy)], rnd.choice(cols), 9))
    return out
