"""strokes.py - the centre lines of the strokes: the 26 capital letters in a school-print style
(no serifs, strokes drawn top to bottom and left to right, curves in their writing direction)
and the 25 practice strokes of the four snake sheets.

A Stroke is built from lines, elliptical arcs and cubic curves, in the direction the child
draws it. It gives its SVG path (for the art) and points along it (for the dotted guides, the
arrows, the checkpoints and the sparkle that runs along a stroke as it draws itself).

Letters are drawn in units of a cap height of 360 (top y = -180, baseline y = 180, centred on
x = 0); sheets in the units of the sheet clip (centred on its origin).
Depends on: the Python 3 standard library.
"""

import math


class Stroke:
    def __init__(self, x, y):
        self.start = (float(x), float(y))
        self.segments = []  # ("L", p) | ("A", cx, cy, rx, ry, a0, a1) | ("C", c1, c2, p)
        self.at = self.start

    # -- building ---------------------------------------------------------------------------

    def line(self, x, y):
        self.segments.append(("L", (float(x), float(y))))
        self.at = (float(x), float(y))
        return self

    def arc(self, cx, cy, rx, ry, a0, a1):
        """An elliptical arc from angle a0 to a1 (degrees; 0 is +x, 90 is +y, downwards on the
        screen, so growing angles turn clockwise). It must start where the stroke is."""
        p0 = _on_ellipse(cx, cy, rx, ry, a0)
        assert math.dist(p0, self.at) < 0.6, ("arc starts away from the pen", p0, self.at)
        self.segments.append(("A", cx, cy, rx, ry, a0, a1))
        self.at = _on_ellipse(cx, cy, rx, ry, a1)
        return self

    def curve(self, c1, c2, p):
        self.segments.append(("C", tuple(map(float, c1)), tuple(map(float, c2)), tuple(map(float, p))))
        self.at = tuple(map(float, p))
        return self

    def transformed(self, scale=1.0, dx=0.0, dy=0.0):
        """The same stroke scaled about the origin, then moved."""
        def p(q):
            return (q[0] * scale + dx, q[1] * scale + dy)
        s = Stroke(*p(self.start))
        for seg in self.segments:
            if seg[0] == "L":
                s.segments.append(("L", p(seg[1])))
            elif seg[0] == "A":
                _, cx, cy, rx, ry, a0, a1 = seg
                c = p((cx, cy))
                s.segments.append(("A", c[0], c[1], rx * scale, ry * scale, a0, a1))
            else:
                s.segments.append(("C", p(seg[1]), p(seg[2]), p(seg[3])))
        s.at = p(self.at)
        return s

    # -- reading ----------------------------------------------------------------------------

    @property
    def end(self):
        return self.at

    def svg(self):
        out = "M%s %s" % (_f(self.start[0]), _f(self.start[1]))
        for seg in self.segments:
            if seg[0] == "L":
                out += " L%s %s" % (_f(seg[1][0]), _f(seg[1][1]))
            elif seg[0] == "A":
                _, cx, cy, rx, ry, a0, a1 = seg
                # Arcs of more than a half turn are split, so that the large-arc flag never matters.
                n = max(1, int(math.ceil(abs(a1 - a0) / 170.0)))
                for i in range(1, n + 1):
                    b = a0 + (a1 - a0) * i / n
                    x, y = _on_ellipse(cx, cy, rx, ry, b)
                    out += " A%s %s 0 0 %d %s %s" % (_f(rx), _f(ry), 1 if a1 > a0 else 0, _f(x), _f(y))
            else:
                _, c1, c2, p = seg
                out += " C%s %s %s %s %s %s" % tuple(_f(v) for v in (c1[0], c1[1], c2[0], c2[1], p[0], p[1]))
        return out

    def points(self, step=2.0):
        """Points along the stroke, about `step` apart, from start to end."""
        pts = [self.start]
        at = self.start
        for seg in self.segments:
            if seg[0] == "L":
                p = seg[1]
                n = max(1, int(math.dist(at, p) / step))
                pts += [(at[0] + (p[0] - at[0]) * i / n, at[1] + (p[1] - at[1]) * i / n) for i in range(1, n + 1)]
                at = p
            elif seg[0] == "A":
                _, cx, cy, rx, ry, a0, a1 = seg
                arc_len = math.radians(abs(a1 - a0)) * (rx + ry) / 2
                n = max(2, int(arc_len / step))
                pts += [_on_ellipse(cx, cy, rx, ry, a0 + (a1 - a0) * i / n) for i in range(1, n + 1)]
                at = pts[-1]
            else:
                _, c1, c2, p = seg
                approx = math.dist(at, c1) + math.dist(c1, c2) + math.dist(c2, p)
                n = max(2, int(approx / step))
                p0 = at
                pts += [_bezier(p0, c1, c2, p, i / n) for i in range(1, n + 1)]
                at = p
        return pts

    def length(self):
        pts = self.points()
        return sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))

    def along(self, share):
        """The point at `share` (0..1) of the stroke's length and the direction there (degrees)."""
        pts = self.points()
        total = sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))
        want = max(0.0, min(1.0, share)) * total
        run = 0.0
        for a, b in zip(pts, pts[1:]):
            d = math.dist(a, b)
            if run + d >= want and d > 0:
                t = (want - run) / d
                return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
            run += d
        a, b = pts[-2], pts[-1]
        return b, math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))

    def bounds(self):
        pts = self.points(4)
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return min(xs), min(ys), max(xs), max(ys)


def _on_ellipse(cx, cy, rx, ry, a):
    r = math.radians(a)
    return (cx + rx * math.cos(r), cy + ry * math.sin(r))


def _bezier(p0, c1, c2, p1, t):
    u = 1 - t
    return (u ** 3 * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * p1[0],
            u ** 3 * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * p1[1])


def _f(v):
    v = round(v, 1)
    return str(int(v)) if v == int(v) else str(v)


def L(x0, y0, x1, y1):
    return Stroke(x0, y0).line(x1, y1)


def arc(cx, cy, rx, ry, a0, a1):
    x, y = _on_ellipse(cx, cy, rx, ry, a0)
    return Stroke(x, y).arc(cx, cy, rx, ry, a0, a1)


# -- the letters ----------------------------------------------------------------------------------

T, B, M = -180, 180, 0  # top, baseline, middle


def _letters():
    d = {}
    d["A"] = [L(0, T, -125, B), L(0, T, 125, B), L(-83, 60, 83, 60)]
    # B: the stem, then the two bowls from the stem round to the stem, the lower one wider.
    d["B"] = [L(-100, T, -100, B),
              Stroke(-100, T).line(-5, T).arc(-5, -90, 90, 90, -90, 90).line(-100, M),
              Stroke(-100, M).line(5, M).arc(5, 90, 100, 90, -90, 90).line(-100, B)]
    # C: round from the upper right, back over the top to the left, then down and round.
    d["C"] = [arc(10, 0, 150, 180, -45, -180), arc(10, 0, 150, 180, 180, 45)]
    d["D"] = [L(-110, T, -110, B), Stroke(-110, T).line(-30, T).arc(-30, 0, 145, 180, -90, 90).line(-110, B)]
    d["E"] = [L(-95, T, -95, B), L(-95, T, 100, T), L(-95, M, 70, M), L(-95, B, 100, B)]
    d["F"] = [L(-90, T, -90, B), L(-90, T, 105, T), L(-90, M, 70, M)]
    # G: a C that comes round the bottom and up to the middle of the right side, then a line in.
    d["G"] = [arc(0, 0, 150, 180, -40, -180), arc(0, 0, 150, 180, 180, 0), L(150, 0, 25, 0)]
    d["H"] = [L(-110, T, -110, B), L(110, T, 110, B), L(-110, M, 110, M)]
    d["I"] = [L(0, T, 0, B)]
    # J: down, then the hook round to the left.
    d["J"] = [L(60, T, 60, 80), arc(-35, 80, 95, 100, 0, 160)]
    d["K"] = [L(-100, T, -100, B), L(105, T, -100, 20), L(-100, 20, 115, B)]
    d["L"] = [L(-90, T, -90, B), L(-90, B, 100, B)]
    d["M"] = [L(-140, T, -140, B), L(-140, T, 0, 110), L(0, 110, 140, T), L(140, T, 140, B)]
    d["N"] = [L(-115, T, -115, B), L(-115, T, 115, B), L(115, B, 115, T)]
    # O: from the top, round the left side to the bottom, then on round the right back to the top.
    d["O"] = [arc(0, 0, 155, 180, -90, -270), arc(0, 0, 155, 180, 90, -90)]
    d["P"] = [L(-100, T, -100, B), Stroke(-100, T).line(5, T).arc(5, -85, 100, 95, -90, 90).line(-100, 10)]
    d["Q"] = [arc(0, 0, 155, 180, -90, -270), arc(0, 0, 155, 180, 90, -90), L(40, 85, 165, 205)]
    d["R"] = [L(-100, T, -100, B), Stroke(-100, T).line(5, T).arc(5, -85, 100, 95, -90, 90).line(-100, 10),
              L(-15, 10, 120, B)]
    # S: the upper bowl back round to the left, the spine down across, the lower bowl round.
    d["S"] = [arc(0, -90, 105, 90, -30, -180),
              arc(0, -90, 105, 90, 180, 90).arc(0, 90, 118, 90, -90, 0),
              arc(0, 90, 118, 90, 0, 150)]
    d["T"] = [L(-130, T, 130, T), L(0, T, 0, B)]
    d["U"] = [L(-120, T, -120, 60), arc(0, 60, 120, 120, 180, 0), L(120, 60, 120, T)]
    d["V"] = [L(-130, T, 0, B), L(0, B, 130, T)]
    d["W"] = [L(-175, T, -88, B), L(-88, B, 0, -70), L(0, -70, 88, B), L(88, B, 175, T)]
    d["X"] = [L(-120, T, 120, B), L(120, T, -120, B)]
    d["Y"] = [L(-125, T, 0, 0), Stroke(125, T).line(0, 0).line(0, B)]
    d["Z"] = [L(-115, T, 115, T), L(115, T, -115, B), L(-115, B, 115, B)]
    return d


LETTER_STROKES = _letters()


# -- the snake sheets -------------------------------------------------------------------------------

def _wave(x0, x1, y, amp, humps):
    """A wave from left to right, starting upwards, of `humps` half waves."""
    s = Stroke(x0, y)
    w = (x1 - x0) / humps
    for i in range(humps):
        a = x0 + i * w
        up = -amp if i % 2 == 0 else amp
        s.curve((a + w * 0.36, y + up * 1.33), (a + w * 0.64, y + up * 1.33), (a + w, y))
    return s


def _zigzag(x0, x1, y, amp, teeth):
    s = Stroke(x0, y + amp)
    w = (x1 - x0) / (2 * teeth)
    for i in range(1, 2 * teeth + 1):
        s.line(x0 + i * w, y + (amp if i % 2 == 0 else -amp))
    return s


def _hill(x0, x1, y, h):
    """An arch over the top from left to right (the shape of n and m)."""
    cx, r = (x0 + x1) / 2, (x1 - x0) / 2
    return arc(cx, y, r, h, 180, 360)


def _loops(x0, x1, y, loops, r):
    """A line of rolling loops from left to right (like a telephone cord)."""
    s = Stroke(x0, y)
    step = (x1 - x0) / loops
    for i in range(loops):
        a = x0 + i * step
        s.curve((a + step * 0.9, y), (a + step * 1.05, y - 2.2 * r), (a + step * 0.5, y - 2.2 * r))
        s.curve((a - step * 0.05, y - 2.2 * r), (a + step * 0.1, y), (a + step, y))
    return s


def _cup(cx, cy, r):
    """A "c": from the upper right back round the left to the lower right."""
    return arc(cx, cy, r, r, -50, -310)


def _sheets():
    # Every sheet keeps to x -330 .. 240 and y -235 .. 235 of its clip (a snake's head reaches
    # some 70 beyond a stroke's end): the next arrow sits in the panel's corner beyond.
    # Sheet 1, straight lines: three down, three across.
    s1 = [L(x, -200, x, 200) for x in (-300, -195, -90)] + [L(0, y, 240, y) for y in (-150, 0, 150)]
    # Sheet 2, slants and zigzags.
    s2 = [L(x, -200, x + 100, 200) for x in (-330, -225, -120)] + \
         [_zigzag(20, 240, y, 34, 3) for y in (-150, 0, 150)]
    # Sheet 3, arches and waves.
    s3 = [_hill(-330, -140, y, 90) for y in (-100, 60, 220)] + [_wave(-70, 240, y, 30, 4) for y in (-185, -62, 62, 185)]
    # Sheet 4, round and round: three c's, three loops.
    s4 = [_cup(x, -140, 80) for x in (-250, -60, 130)] + [_loops(x, x + 130, 205, 1, 55) for x in (-330, -145, 40)]
    return [s1, s2, s3, s4]


SHEET_STROKES = _sheets()
