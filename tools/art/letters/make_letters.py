#!/usr/bin/env python3
"""make_letters.py - writes art/letters.json: the art of the letter lesson ("page4").

  - the 26 letter clips (`a1` .. `z1` on the frames of `letterMc`): a soft track of the whole
    letter, and each traced stroke drawing itself in colour along its centre line, with a
    sparkle running ahead of the ink, over the frames the letter table gives it;
  - the four snake sheets (the child `clip` on each frame of `snakeLetter`): practice strokes
    that turn into little snakes crawling along them as they are traced;
  - the trace guide `dragarr4`: one frame per stroke with a dotted path, arrows, a green start
    dot and a finish flag, and the checkpoints `arrowhit1` (start) and `arrowhit4` (end);
  - the letter pen (`dr1` on the drag cursor's frame 54), the pen button `iconMc2`, the next
    arrows, the group and sheet buttons, the skip button, the two guide figures with their
    reward pose and the reward bubbles.

The timing (labels, sound frames, stop frames and the steps they call) comes from
letter_table.py, the shapes from strokes.py, the places from panel_layout.py.

    python3 tools/art/letters/make_letters.py                  # writes art/letters.json
    python3 tools/art/letters/make_letters.py --preview FILE   # also a contact sheet for the art viewer:
        little-lessons --headless --shots DIR --art art/shell.json --art art/letters.json --art art/counting.json \
            --art FILE --root letters_Preview

Depends on: the Python 3 standard library; letter_table.py, strokes.py, panel_layout.py beside it;
tools/art/shapes.py and figures.py (the shared builders and characters).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import figures  # noqa: E402
from lesson_pieces import stop_all, trace_guide  # noqa: E402
import letter_table as table  # noqa: E402
import panel_layout as place  # noqa: E402
import strokes  # noqa: E402
from shapes import (OL, OLW, WHITE, Cl, Library, alpha, button_base, circle, dark, ellipse, fmt, gold_star,  # noqa: E402
                    run_generator, greyed, icon, layer, light, lin, line, outlined_text, path, poly, preview_clip,
                    quiet, rect, rounded_star, shapes_top, span, sparkle, text)

lib = Library()
P = "letters_"

INKS = ["#f0524a", "#ff8c1a", "#e8b100", "#3fbf4f", "#1fb0b5", "#3a86ff", "#9b5de5", "#ff4f9a"]
GREEN = "#3fbf4f"
TRACK_W, TRACK_IN = 84, 68
INK_OUT, INK_W, INK_SHINE = 56, 42, 10


def ink(n):
    return INKS[(n - 1) % len(INKS)]


# -- pieces shared by letters and sheets ----------------------------------------------------------

def timeline_actions(stops, cues, cue_name):
    """The actions of a letter or sheet clip: stop on frame 1, a sound cue on each cue frame,
    and at each stop frame a stop followed by the steps, in the table's order."""
    actions = {1: ["stop"]}
    for f in cues:
        actions.setdefault(f, []).append("call " + cue_name)
    for f, steps in stops:
        actions.setdefault(f, []).extend(["stop"] + ["call " + s for s in steps])
    return actions


def draw_keys(start, end):
    """The keys of a span that draws its strokes from nothing at `start` to whole at `end`."""
    return dict(draw=0.0, tween=True, keys=[{"frame": end, "draw": 1.0}])


def runner_keys(stroke, start, end):
    """Keys that move a piece along the stroke in step with its drawing, turned along it."""
    keys = []
    last = None
    for f in range(start, end + 1):
        (x, y), a = stroke.along((f - start) / max(1, end - start))
        if last is not None:  # no jumps of a whole turn between neighbouring keys
            while a - last > 180:
                a -= 360
            while a - last < -180:
                a += 360
        last = a
        keys.append({"frame": f, "x": round(x, 1), "y": round(y, 1), "rotation": round(a, 1), "tween": True})
    return keys


def stroke_timing(stops, first=2):
    """(start, drawn, stop) frames of each stroke: it draws itself over the frames from its start
    to two frames before its stop, and is whole a frame before the stop at the latest (so that
    the sparkle running ahead of the ink is gone when the clip stops)."""
    out = []
    for s, (f, _) in zip(table.stroke_starts(stops, first), stops):
        assert f - s >= 3, ("too few frames to draw a stroke", s, f)
        out.append((s, min(f - 1, max(s + 2, f - 2)), f))
    return out


def celebration(last_drawn, frames, around):
    """Little stars that pop out one after the other round a finished letter, and stay."""
    stars = [P + "pop_star_big", P + "pop_star_small"]
    if stars[0] not in lib.graphics:
        lib.graphic(stars[0], gold_star(0, 0, 28))
        lib.graphic(stars[1], gold_star(0, 0, 22))
    layers = []
    for i, (x, y) in enumerate(around):
        f0 = min(frames, last_drawn + 1 + i)
        f1 = min(frames, f0 + 4)
        keys = [{"frame": f1, "scale": 1.0, "rotation": 20}] if f1 > f0 else None
        layers.append(layer("pop%d" % i, span(stars[i % 2], (f0, frames), x=x, y=y, scale=0.2 if keys else 1.0,
                                              tween=bool(keys), keys=keys, **quiet())))
    return layers


# -- the trace guide --------------------------------------------------------------------------------

def guide_shapes(stroke):
    """A dotted path with arrowheads along it, a finish flag at its end, a green start dot."""
    out = []
    length = stroke.length()
    n_dots = max(2, int(length / 26))
    for i in range(n_dots + 1):
        (x, y), _ = stroke.along(i / n_dots)
        out.append(circle(x, y, 9, "#ff7a3a", alpha(WHITE, 0.9), 3))
    n_arrows = max(1, int(length / 120))
    for i in range(n_arrows):
        share = (i + 0.5) / n_arrows if n_arrows > 1 else 0.5
        (x, y), a = stroke.along(share)
        r = math.radians(a)
        c, s = math.cos(r), math.sin(r)
        tip = (x + c * 26, y + s * 26)
        back = [(x - c * 16 - s * 22, y - s * 16 + c * 22), (x - c * 16 + s * 22, y - s * 16 - c * 22)]
        out.append(path(poly([back[0], tip, back[1], (x - c * 3, y - s * 3)]), "#e8401a", WHITE, 5))
    ex, ey = stroke.end
    out += [circle(ex, ey, 16, None, alpha(OL, 0.7), 5),
            line([(ex, ey), (ex, ey - 70)], OL, 7),
            path(poly([(ex + 2, ey - 70), (ex + 48, ey - 58), (ex + 2, ey - 44)]), "#ff3b5c", OL, 5),
            path(poly([(ex + 2, ey - 70), (ex + 24, ey - 64), (ex + 24, ey - 50), (ex + 2, ey - 44)]),
                 alpha(WHITE, 0.75))]
    sx, sy = stroke.start
    out += [circle(sx, sy, 27, GREEN, WHITE, 6), circle(sx, sy, 27, None, OL, 3),
            circle(sx - 8, sy - 9, 7, alpha(WHITE, 0.8))]
    return out


def make_trace_guide(letter_guides, sheet_guides):
    """dragarr4: frame 1 idle; every stroke frame shows its guide and its two checkpoints."""
    arrows = [(frame, guide_shapes(stroke), stroke.start, stroke.end, lambda t, s=stroke: s.along(t)[0])
              for frame, stroke in list(letter_guides.items()) + list(sheet_guides.items())]
    trace_guide(lib, P, table.GUIDE_FRAMES, arrows)


# -- letters ------------------------------------------------------------------------------------------

def letter_strokes(letter):
    return [s.transformed(place.LETTER_SCALE) for s in strokes.LETTER_STROKES[letter]]


def make_letter(n, letter, mix, stops):
    colour = ink(n)
    parts = letter_strokes(letter)
    frames = stops[-1][0]
    track = []
    for s in parts:
        track.append(path(s.svg(), None, "#eadbc6", TRACK_W))
    for s in parts:
        track.append(path(s.svg(), None, "#fffbf2", TRACK_IN))
    layers = [layer("track", span(lib.graphic(P + "track_" + letter, track), (1, frames)))]
    spark = lib.graphic(P + "ink_sparkle", [sparkle(0, 0, 26, "#fff6b0"), sparkle(0, 0, 14, WHITE)]) \
        if P + "ink_sparkle" not in lib.graphics else P + "ink_sparkle"
    timing = stroke_timing(stops)
    # Every stroke's outline under every stroke's ink, so that where strokes meet they join.
    for part, paint, w in (("out", dark(colour, 0.3), INK_OUT), ("ink", colour, INK_W),
                           ("shine", alpha(WHITE, 0.35), INK_SHINE)):
        for k, (s, (f0, f1, _)) in enumerate(zip(parts, timing), 1):
            g = lib.graphic(P + "%s%d_%s" % (letter, k, part), [path(s.svg(), None, paint, w)])
            layers.append(layer("stroke%d_%s" % (k, part), span(g, (f0, frames), **draw_keys(f0, f1))))
    for k, (s, (f0, f1, _)) in enumerate(zip(parts, timing), 1):
        keys = runner_keys(s, f0, f1)
        first = keys[0]
        layers.append(layer("sparkle%d" % k, span(spark, (f0, f1), x=first["x"], y=first["y"], tween=True,
                                                  keys=keys[1:], **quiet())))
    x0, y0, x1, y1 = bounds_of(parts)
    # Clear of the letter's track, even round a thin I.
    around = [(x1 + 95, y0 + 20), (x0 - 95, y0 + 90), (x1 + 85, y1 - 30), (x0 - 90, y1 - 70)]
    layers += celebration(timing[-1][1], frames, around)
    return lib.clip(P + "Letter" + letter, frames, layers, actions=timeline_actions(stops, mix, "mixsound"),
                    labels=table.letter_labels(n, stops), screen="page4")


def bounds_of(parts):
    bs = [s.bounds() for s in parts]
    return min(b[0] for b in bs), min(b[1] for b in bs), max(b[2] for b in bs), max(b[3] for b in bs)


def make_letters():
    spans = []
    guides = {}
    for n, (letter, guide_frames, mix, stops, _) in enumerate(table.LETTERS, 1):
        clip = make_letter(n, letter, mix, stops)
        spans.append(span(Cl(clip), n, name=table.letter_clip_name(letter)))
        for frame, s in zip(guide_frames, letter_strokes(letter)):
            guides[frame] = s.transformed(1.0, place.LETTER_AT[0], place.LETTER_AT[1])
    lib.clip(P + "LetterShow", 26, [layer("letter", *spans)], actions=stop_all(26))
    return guides


# -- snake sheets ----------------------------------------------------------------------------------------

SNAKES = ["#4cc35a", "#ff9f1c", "#3a86ff", "#ff5d9e", "#9b5de5", "#1fb0b5", "#e8b100"]


def snake_head(colour):
    """A snake's head looking along +x, its neck at the origin."""
    return [ellipse(14, 0, 32, 25, lin(-18, -25, 40, 25, light(colour, 0.2), colour, dark(colour, 0.15)), OL, 5),
            path("M44 0 L62 0 M62 0 L70 -7 M62 0 L70 7", None, "#e8304a", 4),
            circle(20, -12, 9, WHITE, OL, 3), circle(20, 12, 9, WHITE, OL, 3),
            circle(23, -12, 4.5, OL), circle(23, 12, 4.5, OL),
            circle(24, -14, 1.8, WHITE), circle(24, 10, 1.8, WHITE)]


def make_sheet(k, strokes_k, cut, stops):
    frames = stops[-1][0]
    track = []
    for s in strokes_k:
        track.append(path(s.svg(), None, "#e4d6c0", 50))
    for s in strokes_k:
        track.append(path(s.svg(), None, "#fffbf2", 36))
    layers = [layer("track", span(lib.graphic(P + "sheet%d_track" % k, track), (1, frames)))]
    timing = stroke_timing(stops)
    for i, (s, (f0, f1, _)) in enumerate(zip(strokes_k, timing), 1):
        colour = SNAKES[(i - 1 + k) % len(SNAKES)]
        d = s.svg()
        for part, paint, w in (("out", dark(colour, 0.35), 40), ("body", colour, 30), ("belly", light(colour, 0.45), 9)):
            g = lib.graphic(P + "sheet%d_snake%d_%s" % (k, i, part), [path(d, None, paint, w)])
            layers.append(layer("snake%d_%s" % (i, part), span(g, (f0, frames), **draw_keys(f0, f1))))
        head = lib.graphic(P + "sheet%d_head%d" % (k, i), snake_head(colour))
        keys = runner_keys(s, f0, f1)
        first = keys[0]
        layers.append(layer("head%d" % i, span(head, (f0, frames), x=first["x"], y=first["y"],
                                               rotation=first["rotation"], tween=True, keys=keys[1:])))
    return lib.clip(P + "Sheet%d" % k, frames, layers, actions=timeline_actions(stops, cut, "cutsound"),
                    labels=table.sheet_labels(stops), screen="page4")


def make_sheets():
    spans = []
    guides = {}
    for k, (button, guide_frames, cut, stops) in enumerate(table.SHEETS, 1):
        clip = make_sheet(k, strokes.SHEET_STROKES[k - 1], cut, stops)
        spans.append(span(Cl(clip), k, name="clip"))
        for frame, s in zip(guide_frames, strokes.SHEET_STROKES[k - 1]):
            guides[frame] = s.transformed(1.0, place.SHEET_AT[0], place.SHEET_AT[1])
    lib.clip(P + "SnakeSheets", 4, [layer("sheet", *spans)], actions=stop_all(4))
    return guides


# -- pens and buttons --------------------------------------------------------------------------------------

def crayon(colour, letter=None, s=1.0, dy=0.0):
    """A fat crayon standing on its tip at (0, dy), body upwards; the letter on its wrapper."""
    def sc(v):
        return v * s + dy

    def w(v):
        return v * s
    out = [path(poly([(0, sc(0)), (w(-22), sc(-44)), (w(22), sc(-44))]), light(colour, 0.1), OL, 5),
           path(poly([(0, sc(0)), (w(-8), sc(-16)), (w(8), sc(-16))]), dark(colour, 0.25)),
           rect(w(-24), sc(-160), w(48), w(118), w(12), lin(w(-24), 0, w(24), 0, light(colour, 0.25), colour,
                                                               dark(colour, 0.2)), OL, 5),
           rect(w(-24), sc(-132), w(48), w(62), 0, "#fff8ea", OL, 4),
           rect(w(-14), sc(-156), w(8), w(110), w(4), alpha(WHITE, 0.3))]
    if letter:
        out += [text(letter, 0, sc(-84), 50 * s, colour, OL, 6), text(letter, 0, sc(-84), 50 * s, colour)]
    return out


def make_pen():
    spans = []
    for n, row in enumerate(table.LETTERS, 1):
        g = lib.graphic(P + "pen_" + row[0], crayon(ink(n), row[0]))
        spans.append(span(g, n, rotation=32))
    lib.clip(P + "LetterPen", 26, [layer("pen", *spans)], actions=stop_all(26))


def make_pen_button():
    spans = []
    frames = 27
    for f in range(1, frames + 1):
        if f == 2:
            # The pen is taken: an empty place where it stood.
            shapes = greyed(button_base(66, "#c7b8a8")) + [path(poly([(0, 50), (-14, 22), (14, 22)]), None,
                                                                    alpha(WHITE, 0.8), 6),
                                                               rect(-15, -50, 30, 72, 8, None, alpha(WHITE, 0.8), 6)]
        else:
            n = 1 if f == 1 else f - 1
            letter = table.LETTERS[n - 1][0]
            shapes = button_base(66, ink(n)) + [circle(0, 0, 50, alpha(WHITE, 0.92))]
            shapes += crayon(ink(n), letter, 0.62, dy=50)
        g = lib.graphic(P + "pen_button%d" % f, shapes)
        spans.append(span(g, f))
    lib.clip(P + "PenButton", frames, [layer("face", *spans)], actions=stop_all(frames))


def next_arrow_face(badge):
    r = 60
    out = button_base(r, GREEN)
    out += icon([line([(-26, 0), (16, 0)], WHITE, 18), path(poly([(2, -28), (32, 0), (2, 28)]), WHITE, WHITE, 12)])
    out += [circle(44, -44, 27, WHITE, OL, 5)] + badge(44, -44)
    return out


def make_next_arrows():
    spans = []
    for n in range(1, 26):
        group_end = any(last == n for _, _, last in table.GROUPS)
        if group_end:
            def badge(x, y):
                return gold_star(x, y, 18)
        else:
            nxt = table.LETTERS[n][0]

            def badge(x, y, nxt=nxt, n=n):
                return [text(nxt, x, y + 13, 36, ink(n + 1))]
        spans.append(span(lib.graphic(P + "next_arrow%d" % n, next_arrow_face(badge)), n))
    lib.clip(P + "LetterNextArrow", 25, [layer("face", *spans)], actions=stop_all(25))
    spans = []
    for k in range(1, 4):
        spans.append(span(lib.graphic(P + "snake_next_arrow%d" % k, next_arrow_face(
            lambda x, y, k=k: [text(str(k + 1), x, y + 13, 36, "#3a86ff")])), k))
    lib.clip(P + "SnakeNextArrow", 3, [layer("face", *spans)], actions=stop_all(3))


def padlock(x, y):
    return [path("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s" % tuple(fmt(v) for v in (
                x - 18, y, x - 18, y - 18, x - 18, y - 40, x, y - 40, x + 18, y - 40, x + 18, y - 18, x + 18, y)),
                 None, OL, 16),
            path("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s" % tuple(fmt(v) for v in (
                x - 18, y, x - 18, y - 18, x - 18, y - 40, x, y - 40, x + 18, y - 40, x + 18, y - 18, x + 18, y)),
                 None, "#d9dde6", 8),
            rect(x - 30, y - 4, 60, 46, 10, lin(0, y, 0, y + 42, "#ffd75a", "#e8a81a"), OL, 5),
            circle(x, y + 14, 6, OL), rect(x - 3, y + 14, 6, 14, 2, OL)]


def tick_badge(x, y):
    return [circle(x, y, 30, GREEN, WHITE, 6), circle(x, y, 30, None, OL, 3),
            path("M%s %s L%s %s L%s %s" % tuple(fmt(v) for v in (x - 14, y + 1, x - 4, y + 12, x + 15, y - 11)),
                 None, WHITE, 9)]


def tile(colour, picture, state):
    """A square button of 196 units: 1 open, 2 locked, 3 done."""
    h = 98
    base = [rect(-h, -h + 8, 2 * h, 2 * h, 42, alpha("#1a0f08", 0.22)),
            rect(-h, -h, 2 * h, 2 * h, 42, lin(0, -h, 0, h, light(colour, 0.3), colour, dark(colour, 0.15)), OL, OLW),
            rect(-h + 14, -h + 14, 2 * h - 28, 2 * h - 28, 30, alpha(WHITE, 0.93)),
            rect(-h + 20, -h + 10, 2 * h - 40, 26, 13, alpha(WHITE, 0.28))]
    if state == 2:
        return greyed(base + picture) + [rect(-h, -h, 2 * h, 2 * h, 42, alpha("#ffffff", 0.25))] + padlock(0, -6)
    out = base + picture
    if state == 3:
        out += [rect(-h + 14, -h + 14, 2 * h - 28, 2 * h - 28, 30, alpha(WHITE, 0.45))] + tick_badge(62, -62) + \
            gold_star(-64, 66, 22)
    return out


GROUP_COLOURS = ["#f0524a", "#3a86ff", "#3fbf4f", "#9b5de5"]


def make_group_buttons():
    for k, (name, first, last) in enumerate(table.GROUPS, 1):
        a, z = table.LETTERS[first - 1][0], table.LETTERS[last - 1][0]
        c = GROUP_COLOURS[k - 1]
        word = a + "-" + z
        pic = outlined_text(word, 0, 22, 64, c, width=8, shadow=False)
        row = "".join(table.LETTERS[i][0] for i in range(first - 1, last))
        pic += [text(" ".join(row), 0, 62, 22, dark(c, 0.2), bold=True)]
        spans = [span(lib.graphic(P + "group%d_%d" % (k, s), tile(c, pic, s)), s) for s in (1, 2, 3)]
        lib.clip(P + "GroupButton%d" % k, 3, [layer("face", *spans)], actions=stop_all(3))


def make_sheet_buttons():
    colours = ["#ff9f1c", "#1fb0b5", "#ff5d9e", "#3fbf4f"]
    for k in range(1, 5):
        c = colours[k - 1]
        mini = [s.transformed(0.2, 0, -14) for s in strokes.SHEET_STROKES[k - 1]]
        pic = [path(s.svg(), None, c, 9) for s in mini]
        pic += outlined_text(str(k), 0, 86, 40, c, width=6, shadow=False)
        spans = [span(lib.graphic(P + "sheet_button%d_%d" % (k, s), tile(c, pic, s)), s) for s in (1, 2, 3)]
        lib.clip(P + "SheetButton%d" % k, 3, [layer("face", *spans)], actions=stop_all(3))


def make_skip_button():
    shapes = button_base(54, "#9b5de5")
    shapes += icon([path(poly([(-30, -24), (-2, 0), (-30, 24)]), WHITE, WHITE, 8),
                    path(poly([(-2, -24), (26, 0), (-2, 24)]), WHITE, WHITE, 8),
                    line([(34, -24), (34, 24)], WHITE, 10)])
    lib.clip(P + "SkipButton", 1, [layer("face", span(lib.graphic(P + "skip_button", shapes)))])


# -- guide figures and bubbles ----------------------------------------------------------------------------------

def snake_figure(cheer):
    """A friendly coiled snake, about 230 tall, feet (coils) on y = 0, centred on x = 0."""
    c = "#4cc35a"
    out = [ellipse(0, -4, 110, 16, alpha("#1a0f08", 0.16))]
    for (cx, cy, rx, ry) in ((0, -34, 100, 34), (-6, -86, 80, 30), (0, -130, 60, 26)):
        out += [ellipse(cx, cy, rx, ry, lin(cx - rx, cy - ry, cx + rx, cy + ry, light(c, 0.2), c, dark(c, 0.2)), OL, OLW),
                path("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (cx - rx * 0.7, cy + ry * 0.3, cx, cy + ry * 0.9,
                                                                        cx + rx * 0.7, cy + ry * 0.3)), None,
                     light(c, 0.5), 8)]
    for (x, y) in ((-60, -40), (30, -46), (-30, -92), (40, -90), (-10, -136)):
        out.append(circle(x, y, 7, "#ffd23a", alpha(OL, 0.5), 2))
    hy = -222 if cheer else -200
    out += [path("M-20 -140 Q-30 %s 0 %s" % (fmt(hy + 60), fmt(hy + 30)), None, OL, 46),
            path("M-20 -140 Q-30 %s 0 %s" % (fmt(hy + 60), fmt(hy + 30)), None, c, 34)]
    out += [ellipse(0, hy, 58, 46, lin(-58, hy - 46, 58, hy + 46, light(c, 0.25), c, dark(c, 0.1)), OL, OLW)]
    if cheer:
        out += figures.closed_eyes(0, hy - 10, 24, 11, c)
        out += [path("M-26 %s Q0 %s 26 %s Z" % (fmt(hy + 12), fmt(hy + 44), fmt(hy + 12)), "#a8322d", OL, 4)]
        out += [path("M0 %s L0 %s M0 %s L-8 %s M0 %s L8 %s" % tuple(fmt(v) for v in (
            hy + 40, hy + 62, hy + 62, hy + 72, hy + 62, hy + 72)), None, "#e8304a", 5)]
        out += [sparkle(-90, hy - 40, 22), sparkle(90, hy - 20, 18), gold_star(80, hy - 70, 18)[0]]
    else:
        out += figures.eyes(0, hy - 10, 24, 11)
        out += [path("M-22 %s Q0 %s 22 %s" % (fmt(hy + 16), fmt(hy + 34), fmt(hy + 16)), None, OL, 5)]
    out += figures.cheeks(0, hy + 10, 40, 10, 6)
    return out


def figure_clip(name, frame1, frame2, scale):
    """A guide figure: frame 1 idle (breathing gently), frame 2 its reward pose (a little hop)."""
    h = shapes_top(frame1) * scale
    g1 = lib.graphic(P + name + "_idle", frame1)
    g2 = lib.graphic(P + name + "_cheer", frame2)
    breathe = lib.clip(P + name + "Idle", 48, [layer("body", span(g1, (1, 48), scale=scale, y=h / 2, tween=True, keys=[
        {"frame": 24, "scaleY": round(scale * 1.025, 4), "scaleX": round(scale * 0.99, 4), "y": round(h / 2 + 1, 1),
         "tween": True},
        {"frame": 48, "scaleY": scale, "scaleX": scale, "y": round(h / 2, 1)}]))])
    hop = lib.clip(P + name + "Hop", 24, [layer("body", span(g2, (1, 24), scale=scale, y=h / 2, tween=True, keys=[
        {"frame": 6, "y": round(h / 2 - 30, 1), "tween": True}, {"frame": 12, "y": round(h / 2, 1), "tween": True},
        {"frame": 18, "y": round(h / 2 - 16, 1), "tween": True}, {"frame": 24, "y": round(h / 2, 1)}]))])
    return lib.clip(name, 2, [layer("figure", span(Cl(breathe), 1, **quiet()), span(Cl(hop), 2, **quiet()))],
                    actions=stop_all(2))


def make_figures():
    figure_clip(P + "SnakeGuide", snake_figure(False), snake_figure(True), 0.82)
    kid = dict(skin="tan", hair="#3a2414", style="curly", shirt="#ff9f1c", bottom="#3a6fd0", shoes="#3fbf4f",
               short_sleeves=True)
    idle, _ = figures.kid(left="down", right="wave", **kid)
    cheer, _ = figures.kid(left="up", right="up", **kid)
    cheer = cheer + [sparkle(-150, -380, 30), sparkle(150, -400, 26)] + gold_star(0, -470, 30)
    figure_clip(P + "LetterGuide", idle, cheer, 0.5)


def bubble(words, colour):
    """A speech bubble pointing down-left (to the guide figure), with words and stars."""
    w, h = 250, 118
    out = [rect(-w / 2, -h / 2 + 6, w, h, 40, alpha("#1a0f08", 0.2)),
           path(poly([(-70, h / 2 - 6), (-104, h / 2 + 46), (-30, h / 2 - 6)]), WHITE, OL, OLW),
           rect(-w / 2, -h / 2, w, h, 40, WHITE, OL, OLW),
           path(poly([(-66, h / 2 - 9), (-98, h / 2 + 38), (-34, h / 2 - 9)]), WHITE)]
    out += outlined_text(words, 0, 16, 48, colour, width=7, shadow=False)
    out += gold_star(w / 2 - 8, -h / 2 + 4, 22) + gold_star(-w / 2 + 12, -h / 2 + 8, 16)
    return out


def make_bubbles():
    for name, words, colour in (("SnakeBubble", "Super!", "#3fbf4f"), ("LetterBubble", "Great!", "#f0524a")):
        g = lib.graphic(P + name.lower(), bubble(words, colour))
        lib.clip(P + name, 2, [layer("bubble", span(g, 2))], actions=stop_all(2))


# -- preview ----------------------------------------------------------------------------------------------------

def preview_shapes(parts, colour, numbers=True, k=0.5):
    out = []
    for s in parts:
        out.append(path(s.svg(), None, dark(colour, 0.3), INK_OUT * k))
    for s in parts:
        out.append(path(s.svg(), None, colour, INK_W * k))
    if numbers:
        for k, s in enumerate(parts, 1):
            (x, y), a = s.along(0.55)
            r = math.radians(a)
            c, sn = math.cos(r), math.sin(r)
            tip = (x + c * 18, y + sn * 18)
            out.append(path(poly([(x - c * 10 - sn * 14, y - sn * 10 + c * 14), tip,
                                  (x - c * 10 + sn * 14, y - sn * 10 - c * 14)]), WHITE, OL, 3))
            # Strokes that start at one point get their numbers side by side.
            sx, sy = s.start
            sx += 26 * sum(1 for t in parts[:k - 1] if math.dist(t.start, s.start) < 20)
            out += [circle(sx, sy, 14, GREEN, WHITE, 3), text(str(k), sx, sy + 7, 20, WHITE)]
    return out


def write_preview(out_path):
    """A contact sheet for the art viewer, one page per frame: the letters with their strokes
    numbered and their directions, the sheets likewise, every stroke's guide frame over its
    letter or sheet, and the buttons."""
    pv = Library()
    pages = []  # (label, [spans without frame])
    for page, letters in enumerate(("ABCDEFGHIJKLM", "NOPQRSTUVWXYZ")):
        shapes = [rect(0, 0, 1280, 800, 0, "#fffaf0")]
        for i, letter in enumerate(letters):
            n = "ABCDEFGHIJKLMNOPQRSTUVWXYZ".index(letter) + 1
            cx, cy = 110 + (i % 7) * 177, 200 + (i // 7) * 380
            parts = [s.transformed(0.5, cx, cy) for s in strokes.LETTER_STROKES[letter]]
            shapes += preview_shapes(parts, ink(n))
        pages.append(("letters%d" % (page + 1), [("g", pv.graphic("pv_letters%d" % page, shapes), {})]))
    shapes = [rect(0, 0, 1280, 800, 0, "#fffaf0")]
    for k, sheet in enumerate(strokes.SHEET_STROKES):
        cx, cy = 330 + (k % 2) * 620, 200 + (k // 2) * 400
        shapes += [rect(cx - 300, cy - 190, 600, 380, 20, None, "#cccccc", 3)]
        shapes += preview_shapes([s.transformed(0.75, cx, cy) for s in sheet], SNAKES[k], True, 0.6)
    pages.append(("sheets", [("g", pv.graphic("pv_sheets", shapes), {})]))
    # Every guide frame over what it guides: 8 letter strokes or 4 sheet strokes a page.
    paper = pv.graphic("pv_paper", [rect(0, 0, 1280, 800, 0, "#fffaf0")])
    cells = []
    for n, (letter, guide_frames, _, _, _) in enumerate(table.LETTERS, 1):
        for f in guide_frames:
            cells.append((P + "track_" + letter, P + "guide%d" % f, place.LETTER_AT, 8))
    for k, (_, guide_frames, _, _) in enumerate(table.SHEETS, 1):
        for f in guide_frames:
            cells.append((P + "sheet%d_track" % k, P + "guide%d" % f, place.SHEET_AT, 4))
    while cells:
        per = cells[0][3]
        group, cells = cells[:per], cells[per:]
        spans = [("g", paper, {})]
        for i, (track, guide, at, _) in enumerate(group):
            cols = 4 if per == 8 else 2
            cx, cy = (1280 / cols) * (i % cols + 0.5), 200 + 400 * (i // cols)
            spans.append(("g", track, dict(x=cx, y=cy, scale=0.5)))
            spans.append(("g", guide, dict(x=cx - 0.5 * at[0], y=cy - 0.5 * at[1], scale=0.5)))
        pages.append(("guides%02d" % (len(pages) - 2), spans))
    # The buttons and pens, a few frames of each.
    spans = [("g", paper, {})]
    for i, f in enumerate((1, 2, 3, 14, 27)):
        spans.append(("g", P + "pen_button%d" % f, dict(x=100 + 150 * i, y=100)))
    for i, n in enumerate((1, 7, 20, 25)):
        spans.append(("g", P + "next_arrow%d" % n, dict(x=850 + 140 * i, y=100)))
    for k in range(1, 5):
        for st in (1, 2, 3):
            spans.append(("g", P + "group%d_%d" % (k, st), dict(x=110 + 210 * (st - 1), y=100 + 160 * k, scale=0.7)))
            spans.append(("g", P + "sheet_button%d_%d" % (k, st), dict(x=730 + 170 * (st - 1), y=100 + 160 * k,
                                                                        scale=0.7)))
    for i, letter in enumerate("AMQZ"):
        spans.append(("g", P + "pen_" + letter, dict(x=1230, y=300 + 130 * i, rotation=32, scale=0.7)))
    spans.append(("g", P + "skip_button", dict(x=1230, y=200)))
    pages.append(("pieces", spans))
    preview_clip(pv, "letters_Preview", [(label, [(name, kw) for _, name, kw in spans]) for label, spans in pages])
    pv.write(out_path)


# -- main ---------------------------------------------------------------------------------------------------------

def make():
    table.check()
    guides = make_letters()
    guides.update(make_sheets())
    make_trace_guide({f: s for f, s in guides.items() if f < 150}, {f: s for f, s in guides.items() if f >= 150})
    make_pen()
    make_pen_button()
    make_next_arrows()
    make_group_buttons()
    make_sheet_buttons()
    make_skip_button()
    make_figures()
    make_bubbles()


def main():
    run_generator(lib, sys.argv[1:], os.path.join(HERE, "..", "..", "..", "art", "letters.json"), make, write_preview)


if __name__ == "__main__":
    main()
