#!/usr/bin/env python3
"""make_shell.py - writes art/shell.json: the app shell's art (logo, start screen, menu, the
frame of the four lesson pages, closing screen, exit panel, toggles, screen mask, star burst,
drag cursor) and the root clip Main with its eight screen frames.

The game code drives this art by instance names, frame numbers and labels; those are set here
in tables (PAGES, the root's layers) so that the contract is in one place. Everything else is
looks: the scenes come from scenes.py, the characters from figures.py, the builders from
shapes.py.

    python3 tools/art/make_shell.py            # writes art/shell.json next to tools/
    python3 tools/art/make_shell.py OUT.json

Depends on: the Python 3 standard library; shapes.py, figures.py, scenes.py beside it.
"""

import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # keep the tree free of __pycache__

import figures  # noqa: E402
# >>> letter lesson: where its pieces sit (tools/art/letters/panel_layout.py; the clips are art/letters.json)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "letters"))
import panel_layout as letters_layout  # noqa: E402
# <<< letter lesson
# >>> promotion: the more-games panel, the rate prompt, the gate (tools/art/promotion; the clips are art/promotion.json)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "promotion"))
import promo_layout  # noqa: E402
# <<< promotion
# >>> parents' corner: its button and the corner (tools/art/parents; the clips are art/parents.json)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "parents"))
import parents_layout  # noqa: E402
# <<< parents' corner
# >>> colour lesson: where its pieces sit (tools/art/colours/colour_layout.py; the clips are art/colours.json)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "colours"))
import colour_layout  # noqa: E402
# <<< colour lesson
# >>> animal lesson: where its pieces sit (tools/art/animals/animal_layout.py; the clips are art/animals.json)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "animals"))
import animal_layout  # noqa: E402
# <<< animal lesson
# >>> counting lesson: where its pieces sit (tools/art/counting/counting_layout.py; the clips are art/counting.json)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "counting"))
import counting_layout  # noqa: E402
# <<< counting lesson
import scenes  # noqa: E402
from shapes import (OL, OLW, WHITE, Cl, Library, advance, alpha, ball, button_base, circle, dark,  # noqa: E402
                    ellipse, fmt, gold_star, greyed, icon, layer, light, lin, line, outlined_text,
                    oval, path, pill, poly, quiet, rect, rounded_star, run_generator, scaled, span, sparkle, text,
                    text_width, vgrad)

lib = Library()
P = "shell_"  # prefix of every piece that is ours alone, so names stay unique across art files

RAINBOW = ("#ff5d5d", "#ff9f1c", "#ffc928", "#4cc35a", "#3a86ff", "#9b5de5")
GREEN, ORANGE, RED, BLUE, PURPLE, TEAL = "#3fbf4f", "#ff9a2e", "#f0524a", "#3a8dff", "#9b5de5", "#24b3b8"


def approx_bounds(shapes):
    """The rectangle round the shapes' geometry (paths by their points), strokes included."""
    xs, ys = [], []
    for s in shapes:
        w = s.get("width", 0) / 2 if "stroke" in s else 0
        if "circle" in s:
            cx, cy, r = s["circle"]
            xs += [cx - r - w, cx + r + w]
            ys += [cy - r - w, cy + r + w]
        elif "ellipse" in s:
            cx, cy, rx, ry = s["ellipse"]
            xs += [cx - rx - w, cx + rx + w]
            ys += [cy - ry - w, cy + ry + w]
        elif "rect" in s:
            x, y, ww, hh = s["rect"]
            xs += [x - w, x + ww + w]
            ys += [y - w, y + hh + w]
        elif "path" in s:
            nums = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", s["path"])]
            if "A" in s["path"]:
                continue
            xs += [v - w for v in nums[0::2]] + [v + w for v in nums[0::2]]
            ys += [v - w for v in nums[1::2]] + [v + w for v in nums[1::2]]
    return min(xs), min(ys), max(xs), max(ys)


# -- buttons and icons ------------------------------------------------------------------------

def play_icon(s=1.0):
    return [path(poly([(-22 * s, -34 * s), (36 * s, 0), (-22 * s, 34 * s)]), WHITE, WHITE, 16 * s)]


def x_icon(s=1.0):
    return [line([(-22 * s, -22 * s), (22 * s, 22 * s)], WHITE, 17 * s), line([(22 * s, -22 * s), (-22 * s, 22 * s)], WHITE, 17 * s)]


def tick_icon(s=1.0, colour=WHITE):
    return [path("M%s %s L%s %s L%s %s" % tuple(fmt(v * s) for v in (-26, 2, -8, 22, 28, -22)), None, colour, 17 * s)]


def arrow_icon(s=1.0):
    return [line([(-26 * s, 0), (18 * s, 0)], WHITE, 18 * s),
            path(poly([(4 * s, -28 * s), (32 * s, 0), (4 * s, 28 * s)]), WHITE, WHITE, 12 * s)]


def house_icon():
    return [path("M-34 -2 L0 -34 L34 -2", None, WHITE, 14),
            path("M-24 -6 L-24 28 L24 28 L24 -6 L0 -26 Z", WHITE, WHITE, 6),
            rect(-9, 6, 18, 22, 5, alpha("#3a8dff", 1.0))]


def note_icon():
    return [ellipse(-20, 20, 15, 11, WHITE), ellipse(18, 12, 15, 11, WHITE),
            line([(-7, 18), (-7, -26)], WHITE, 8), line([(31, 10), (31, -34)], WHITE, 8),
            path("M-10 -30 L34 -40 L34 -26 L-10 -16 Z", WHITE, WHITE, 5)]


def speaker_icon():
    return [path("M-34 -12 L-18 -12 L2 -30 L2 30 L-18 12 L-34 12 Z", WHITE, WHITE, 8),
            path("M14 -14 Q24 0 14 14", None, WHITE, 8), path("M24 -26 Q42 0 24 26", None, WHITE, 8)]


def info_icon():
    return [circle(0, -24, 9, WHITE), rect(-8, -8, 16, 40, 7, WHITE), rect(-16, -8, 14, 10, 4, WHITE),
            rect(-16, 24, 32, 10, 4, WHITE)]


def replay_icon(s=1.0):
    """A round arrow going clockwise, its head at the end of the arc."""
    r = 32 * s
    a0, a1 = math.radians(-50), math.radians(215)
    d = "M%s %s A%s %s 0 1 1 %s %s" % tuple(fmt(v) for v in (r * math.cos(a0), r * math.sin(a0), r, r,
                                                             r * math.cos(a1), r * math.sin(a1)))
    ex, ey = r * math.cos(a1), r * math.sin(a1)
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    tip = (ex + tx * 26 * s, ey + ty * 26 * s)
    c1 = (ex + nx * 20 * s - tx * 4 * s, ey + ny * 20 * s - ty * 4 * s)
    c2 = (ex - nx * 20 * s - tx * 4 * s, ey - ny * 20 * s - ty * 4 * s)
    return [path(d, None, WHITE, 15 * s), path(poly([c1, tip, c2]), WHITE, WHITE, 7 * s)]


def grid_icon():
    out = []
    for (x, y), c in zip(((-20, -20), (20, -20), (-20, 20), (20, 20)), ("#ff5d73", "#ffd23a", "#3fd0ff", "#7be05a")):
        out.append(rect(x - 16, y - 16, 32, 32, 8, c, WHITE, 5))
    return out


def round_button(name, r, colour, icon_shapes):
    return lib.graphic(name, button_base(r, colour) + icon(icon_shapes))


def button_clip(name, graphic, extra_layers=()):
    return lib.clip(name, 1, [layer("face", span(graphic))] + list(extra_layers))


# -- figures ---------------------------------------------------------------------------------------

FIGURE_H = {}


def figure(name, built, scale=1.0, frames=None, seed=0, cheer=False, mirror=False):
    """A character clip with its origin at the figure's middle: it blinks once a beat, in the
    beat's flourish (cheering figures jump instead)."""
    body, blink = built
    x0, y0, x1, y1 = approx_bounds(body)
    body = [ellipse((x0 + x1) / 2 * 0.3, -2, min(130, (x1 - x0) * 0.42), 16, alpha("#1a0f08", 0.16))] + body
    h = -y0
    FIGURE_H[name] = h * scale
    gb = lib.graphic(P + name + "_body", body)
    if cheer:
        frames = 24
        jump = [(1, 0, 1, 1), (5, 0, 0.94, 1.06), (9, -46, 1.02, 0.98), (13, -60, 1, 1), (17, -40, 1, 1),
                (21, 0, 1.06, 0.94), (24, 0, 1, 1)]
        keys = [{"frame": f, "y": y, "scaleX": sx, "scaleY": sy, "tween": True} for f, y, sx, sy in jump[1:]]
        spans = [span(gb, (1, frames), y=0, tween=True, keys=keys)]
        spans_blink = []
    else:
        frames = frames or IDLE_BEAT
        spans = [span(gb, (1, frames))]
        gk = lib.graphic(P + name + "_blink", blink)
        b0 = IDLE_END - 24 + (seed % 3) * 4
        spans_blink = [span(gk, (b0, b0 + 3))]
    idle = lib.clip(P + name + "_idle", frames, [layer("body", *spans), layer("blink", *spans_blink)],
                    beat=None if cheer else IDLE_BEAT)
    flip = {"scaleX": -scale, "scaleY": scale} if mirror else {"scale": scale}
    return lib.clip(name, 1, [layer("figure", span(Cl(idle), y=round(h * scale / 2, 1), **flip, **quiet()))])


def make_figures():
    figure("FigureStartGirl", figures.kid("light", "#7a3b1e", "pigtails", "#ff6fa8", "#9b5de5", skirt=True,
                                          shoes="#e63946", left="down", right="wave", short_sleeves=True,
                                          emblem="heart"), 1.07, seed=1)
    figure("FigureStartBoy", figures.kid("tan", "#2d1e14", "short", "#3a8dff", "#2f4a8a", shoes="#ffb020",
                                         left="wave", right="down", hat="cap", emblem="star"), 1.07, seed=2)
    figure("FigureMenuBear", figures.bear(True), 0.78, seed=3)
    figure("FigureMenuKid", figures.kid("brown", "#1e140c", "curly", "#ffc928", "#3fbf4f", shoes="#3a8dff",
                                        left="down", right="wave", short_sleeves=True), 0.78, seed=4)
    # Lesson pages: counting, colours, animals, letters.
    figure("FigureCountingKid", figures.kid("light", "#e0a040", "bob", "#24b3b8", "#ff9a2e", skirt=True,
                                            shoes="#3a8dff", left="down", right="point", short_sleeves=True,
                                            emblem="star"), 0.9, seed=5)
    figure("FigureCountingBunny", figures.bunny(), 0.92, seed=6)
    figure("FigurePainterKid", figures.kid("tan", "#5a2e14", "short", "#ffffff", "#3a8dff", shoes="#e63946",
                                           left="hold", right="wave", hat="beret", prop=("palette", "brush")), 0.9, seed=7)
    figure("FigureChameleon", figures.chameleon(), 0.85, seed=8)
    figure("FigureFarmer", figures.kid("light", "#c8641e", "short", "#f0524a", None, shoes="#6b3a1e",
                                       left="down", right="wave", hat="straw", overalls="#3a6fd0", short_sleeves=True), 0.88, seed=9)
    figure("FigureDog", figures.dog(), 0.95, seed=10)
    figure("FigureLettersKid", figures.kid("dark", "#1e140c", "bun", "#9b5de5", "#ffc928", skirt=True,
                                           shoes="#ff5d73", left="down", right="hold", prop="pencil"), 0.9, seed=11)
    figure("FigureOwl", figures.owl(), 0.95, seed=12)
    figure("FigureCheerGirl", figures.kid("light", "#7a3b1e", "pigtails", "#ff6fa8", "#9b5de5", skirt=True,
                                          shoes="#e63946", left="up", right="up", short_sleeves=True,
                                          emblem="heart"), 0.95, cheer=True)
    figure("FigureCheerBoy", figures.kid("tan", "#2d1e14", "short", "#3a8dff", "#2f4a8a", shoes="#ffb020",
                                         left="up", right="up", hat="cap", emblem="star"), 0.95, cheer=True)


# -- idle motion -----------------------------------------------------------------------------------
# The screens' ambient motion comes in short bursts with still rests between them: a piece at rest
# costs the window nothing to draw, and a burst now and then keeps the screen alive. On the start
# screen it keeps one beat: every IDLE_BEAT frames its pieces move together in a short flourish,
# from frame IDLE_START to IDLE_END of the beat (the title's wave, the play button's ripples, the
# sun's turn, one butterfly's flight, the figures' blinks, a step of the clouds), and then all of
# it rests, so that most of the screen's frames change nothing. Every idle loop lasts a whole
# number of beats and keeps the beat (beat=IDLE_BEAT): a loop made as a screen is entered joins
# the beat where the loops made before it have come to (the sky's clouds go on from screen to
# screen), so that all that moves on a screen moves in the same 3 s and rests in the same 5 s. A
# burst is a table row: the frame it starts on, how many frames it lasts, and the pose it gives
# for t from 0 to 1.
IDLE_BEAT = 192                  # frames: 8 s
IDLE_START, IDLE_END = 24, 96    # the flourish: from 1 s to 4 s into the beat


def ease(t):
    """Eases in and out over t in [0, 1]: leaves the rest and comes back to it without a jump."""
    return (1 - math.cos(math.pi * t)) / 2


def burst_span(what, frames, rest, bursts, step=2, **kw):
    """A span over frames 1..frames that holds the pose `rest` (a dict of transform fields) and
    runs each burst (start, length, pose) in turn: pose(t) keyed every `step` frames from the
    start to start + length, each key tweened to the next, the last one held until the next
    burst (a burst may start on the frame the one before it ends). A burst that starts on
    frame 1 gives the span its first pose. The poses round their own values (a scale or an alpha
    needs finer steps than span() keeps)."""
    first = dict(rest)
    keys = []
    for start, length, pose in bursts:
        assert start + length <= frames and (not keys or start >= keys[-1]["frame"]), (start, length)
        if keys and start == keys[-1]["frame"]:
            keys.pop()  # bursts back to back: the next one starts where this one ends
        for f in sorted(set(range(start, start + length, step)) | {start + length}):
            key = dict(pose((f - start) / length), tween=f < start + length)
            if f == 1:
                first.update(key)
            else:
                keys.append(dict(frame=f, **key))
    s = span(what, (1, frames), **first, **kw)
    if keys:
        s["keys"] = keys
    return s


# -- shared pieces ---------------------------------------------------------------------------------

def make_buttons():
    button_clip("CloseButton", round_button(P + "close_button", 52, RED, x_icon()))
    button_clip("MenuButton", round_button(P + "menu_button", 54, BLUE, house_icon()))
    button_clip("MoreGamesButton", round_button(P + "more_games_button", 60, PURPLE, grid_icon()))
    button_clip("PrivacyButton", round_button(P + "privacy_button", 50, TEAL, info_icon()))
    button_clip("ReplayButton", round_button(P + "replay_button", 80, ORANGE, replay_icon(1.3)))
    lib.graphic(P + "next_arrow", button_base(58, GREEN) + icon(arrow_icon(1.0)))
    button_clip(P + "NextArrowButton", P + "next_arrow")
    lib.graphic(P + "next_arrow_big", button_base(70, GREEN) + icon(arrow_icon(1.25)))
    button_clip(P + "NextArrowBigButton", P + "next_arrow_big")
    # The play button sends out two soft rings to invite a press in each beat's flourish.
    g = round_button(P + "play_button", 104, GREEN, play_icon(1.5))
    ring = lib.graphic(P + "play_ring", [circle(0, 0, 104, None, alpha(WHITE, 0.9), 10)])

    def ripple(t):  # grows out from under the button's rim, fast then slow, and fades
        return {"scale": round(1 + 0.22 * (1 - (1 - t) ** 2), 3), "alpha": round(0.9 * (1 - t), 3)}
    pulses = [(40, 20, ripple), (62, 20, ripple)]
    pulse = lib.clip(P + "PlayPulse", IDLE_BEAT, [layer("ring", burst_span(ring, IDLE_BEAT, {"scale": 1.22, "alpha": 0},
                                                                           pulses))], beat=IDLE_BEAT)
    lib.clip("PlayButton", 1, [layer("pulse", span(Cl(pulse), **quiet())), layer("face", span(g))])


def make_toggles():
    face = lib.graphic(P + "toggle_face", button_base(52, "#ffb020"))
    face2 = lib.graphic(P + "toggle_face_fx", button_base(52, "#ff7aa8"))
    grey_disc = [circle(0, 0, 49, alpha("#8a8a96", 0.55))]
    slash = [line([(-30, 30), (30, -30)], OL, 18), line([(-30, 30), (30, -30)], "#ff3b30", 10)]
    on = lib.graphic(P + "note_on", icon(note_icon()))
    off = lib.graphic(P + "note_off", grey_disc + icon(greyed(note_icon())) + slash)
    son = lib.graphic(P + "speaker_on", icon(speaker_icon()))
    soff = lib.graphic(P + "speaker_off", grey_disc + icon(greyed(speaker_icon())) + slash)
    for clip_name, child, fg, g_on, g_off in (("MusicToggle", "snd1_mc", face, on, off),
                                              ("EffectsToggle", "snd1_mc1", face2, son, soff)):
        face_clip = lib.clip(clip_name + "Face", 1, [layer("face", span(fg))])
        ion = lib.clip(P + clip_name + "On", 1, [layer("icon", span(g_on))])
        ioff = lib.clip(P + clip_name + "Off", 1, [layer("icon", span(g_off))])
        # The icons take no presses, so a press anywhere lands on the face child.
        lib.clip(clip_name, 2, [layer("face", span(Cl(face_clip), (1, 2), name=child)),
                                layer("icon", span(Cl(ion), 1, **quiet()), span(Cl(ioff), 2, **quiet()))],
                 actions={1: ["stop"]})


def make_effects():
    # Screen mask: a soft sky-white veil fading away.
    veil = lib.graphic(P + "veil", [rect(0, 0, 1280, 800, 0, vgrad(0, 800, "#f4fbff", "#ffffff"))])
    lib.clip("ScreenMask", 12, [layer("veil", span(veil, (2, 12), alpha=1.0, tween=True,
                                                    keys=[{"frame": 12, "alpha": 0}]))],
             actions={1: ["stop"], 12: ["stop"]})
    # Star burst: gold stars and sparkles flying out from the middle.
    star = lib.graphic(P + "burst_star", gold_star(0, 0, 40))
    star2 = lib.graphic(P + "burst_star_pink", [path(rounded_star(0, 0, 30, 15), lin(0, -30, 0, 30, "#ffb3d1", "#ff5d9e"),
                                                      OL, 5)])
    spark = lib.graphic(P + "burst_sparkle", [sparkle(0, 0, 26, "#fffbe0"), sparkle(0, 0, 14, WHITE)])
    ring = lib.graphic(P + "burst_ring", [circle(0, 0, 80, None, alpha("#fff3a0", 0.9), 14)])
    layers = [layer("ring", span(ring, (2, 14), scale=0.2, alpha=1.0, tween=True,
                                 keys=[{"frame": 14, "scale": 3.2, "alpha": 0}]))]
    rnd = random.Random(7)
    for i in range(12):
        a = math.radians(i * 30 + rnd.uniform(-8, 8))
        dist = rnd.uniform(260, 380)
        g = star if i % 2 == 0 else star2
        x1, y1 = dist * math.cos(a), dist * math.sin(a)
        rot = rnd.choice((-1, 1)) * rnd.uniform(120, 260)
        layers.append(layer("star%d" % i, span(g, (2, 24), scale=0.2, alpha=1.0, tween=True, keys=[
            {"frame": 12, "x": x1 * 0.75, "y": y1 * 0.75, "scale": rnd.uniform(1.0, 1.4), "rotation": rot * 0.6,
             "tween": True},
            {"frame": 24, "x": x1, "y": y1 + 40, "scale": 0.7, "rotation": rot, "alpha": 0}])))
    for i in range(8):
        a = math.radians(i * 45 + 22)
        dist = rnd.uniform(140, 230)
        layers.append(layer("spark%d" % i, span(spark, (4, 24), scale=0.3, alpha=1.0, tween=True, keys=[
            {"frame": 14, "x": dist * math.cos(a), "y": dist * math.sin(a), "scale": 1.3, "rotation": 90,
             "tween": True},
            {"frame": 24, "x": dist * 1.2 * math.cos(a), "y": dist * 1.2 * math.sin(a), "scale": 0.2,
             "rotation": 180, "alpha": 0}])))
    lib.clip("StarBurst", 24, layers, actions={1: ["stop"], 24: ["stop"]})
    # The point sound's small sparkle.
    small = lib.graphic(P + "point_sparkle", [sparkle(0, 0, 18, alpha("#fff6b0", 0.85))])
    lib.clip("PointSound", 35, [layer("sparkle", span(small, (2, 35), scale=0.3, alpha=0.9, tween=True, keys=[
        {"frame": 12, "scale": 1.0, "rotation": 45, "tween": True},
        {"frame": 35, "scale": 0.2, "rotation": 90, "alpha": 0}]))],
             actions={1: ["stop"], 3: ["call pointsound"], 35: ["stop"]})
    # The drag cursor: a transparent hit circle always, a glowing fingertip on frame 25.
    hit = lib.graphic(P + "drag_hit", [circle(0, 0, 14, "#ffffff00")])
    hit_clip = lib.clip(P + "DragHit", 1, [layer("hit", span(hit))])
    dot = lib.graphic(P + "drag_dot", [circle(0, 0, 40, alpha("#fff3a0", 0.35)), circle(0, 0, 32, alpha("#fff3a0", 0.5)),
                                       circle(0, 0, 24, lin(0, -24, 0, 24, "#ffffff", "#ffd23a"), OL, OLW),
                                       circle(-8, -9, 7, alpha(WHITE, 0.9))])
    lib.clip("DragCursor", 59, [layer("pictures", span(dot, 25)),
                                layer("pen", *letters_layout.drag_cursor_spans(span, Cl)),  # letter lesson: frame 54
                                layer("brush", *colour_layout.drag_cursor_spans(span, Cl)),  # colour lesson: frame 24
                                layer("carried", *counting_layout.drag_cursor_spans(span, Cl)),  # counting: 2-23, 55, 56
                                layer("animals", *animal_layout.drag_cursor_spans(span, Cl)),  # animal lesson: 26 .. 53, 57 .. 59
                                layer("hit", span(Cl(hit_clip), (1, 59), name="hitMc"))],
             actions={f: ["stop"] for f in range(1, 60)})


def make_exit_panel():
    back = lib.graphic(P + "exit_backdrop", [rect(-640, -400, 1280, 800, 0, alpha("#1c2a4a", 0.55))])
    board = [rect(-330, -196, 660, 380, 40, alpha("#1a0f08", 0.25)),
             rect(-330, -210, 660, 380, 40, lin(0, -210, 0, 170, "#fffaf0", "#ffe9c4"), OL, OLW),
             rect(-312, -192, 624, 344, 28, None, alpha("#ffb020", 0.6), 5)]
    for x, y in ((-280, -160), (280, -160)):
        board += gold_star(x, y, 22)
    board += outlined_text("Do you want", 0, -86, 56, "#3a8dff", width=8, shadow=False)
    board += outlined_text("to leave?", 0, -22, 56, "#3a8dff", width=8, shadow=False)
    panel = lib.graphic(P + "exit_board", board)
    # Staying is the big, bright choice with the play sign a child knows; leaving is a plain
    # grown-up's button, with no tick (a tick means "well done" everywhere else).
    yes = lib.graphic(P + "exit_yes", [rect(-100, -50, 200, 100, 50, "#eef1f6", "#8c95a8", 5),
                                       text("Yes", 0, 15, 40, "#5a6378")])
    no = lib.graphic(P + "exit_no", pill(300, 132, GREEN) +
                     icon([path("M-96 -30 L-96 30 L-46 0 Z", WHITE, WHITE, 8)]) +
                     outlined_text("No", 34, 20, 58, WHITE, width=6, shadow=False))
    ycl = lib.clip(P + "ExitYesButton", 1, [layer("face", span(yes))])
    ncl = lib.clip(P + "ExitNoButton", 1, [layer("face", span(no))])
    lib.clip("ExitPanel", 1, [layer("backdrop", span(back)), layer("board", span(panel)),
                              layer("yes", span(Cl(ycl), name="Yes", x=-175, y=92)),
                              layer("no", span(Cl(ncl), name="No", x=120, y=86))])


# -- start screen ------------------------------------------------------------------------------

TITLE_SIZE = 120


def title_letters(word_text, size, prefix):
    """One graphic per letter (outlined, each its own colour), laid out centred on x = 0 with the
    baseline on y = 0. Returns [(graphic, x)] for the letters (spaces are skipped)."""
    total = text_width(word_text, size)
    x = -total / 2
    out = []
    ci = 0
    for ch in word_text:
        w = advance(ch, size)
        if ch != " ":
            name = P + prefix + "%s_%d" % ("up" if ch.isupper() else "lo", ord(ch))
            colour = RAINBOW[ci % len(RAINBOW)]
            ci += 1
            gname = name + "_%d" % ci
            lib.graphic(gname, outlined_text(ch, 0, 0, size, colour, width=14) +
                        [text(ch, -size * 0.03, -size * 0.05, size, alpha(WHITE, 0.25))] +
                        outlined_text(ch, 0, 0, size, colour, width=0, shadow=False)[1:])
            out.append((gname, x + w / 2))
        x += w
    return out


# The title's idle wave: one hop runs through the letters from the first to the last, then they
# rest on the baseline, each with its small tilt, until the loop comes round again. The first wave
# starts as the title's zoom-in ends, and each one opens the beat's flourish.
TITLE_WAVE = (IDLE_START, 16, 2.5, 14)   # first hop's frame, frames of one hop, frames between letters, height


def make_title():
    letters = title_letters("Little Lessons", TITLE_SIZE, "title_")
    first, hop, stagger, height = TITLE_WAVE
    layers = []
    for i, (g, x) in enumerate(letters):
        def lift(t):
            return {"y": round(-height * math.sin(math.pi * t) ** 2, 1) + 0}  # + 0: no "-0.0" in the file
        rot = (-4, 3, -2, 4, -3, 2)[i % 6]
        wave = [(first + round(i * stagger), hop, lift)]
        layers.append(layer("l%d" % i, burst_span(g, IDLE_BEAT, {"y": 0}, wave, x=x, rotation=rot)))
    wave_clip = lib.clip(P + "TitleWave", IDLE_BEAT, layers, beat=IDLE_BEAT)
    lib.clip("Title", 1, [layer("letters", span(Cl(wave_clip), y=42, **quiet()))])
    return letters


def make_privacy():
    bar = [rect(0, 742, 1280, 58, 0, alpha("#fffaf0", 0.94)), line([(0, 742), (1280, 742)], alpha("#ffb020", 0.9), 6)]
    bar += [text("We collect no personal information.", 130, 766, 21, "#4a3a2a", align="left", bold=True),
            text("Your child's play stays on this device.", 130, 791, 21, "#4a3a2a", align="left", bold=False)]
    bar += [circle(100, 772, 16, "#3fbf4f"), path("M92 772 L98 779 L109 765", None, WHITE, 5)]
    lib.clip("PrivacyBar", 1, [layer("bar", span(lib.graphic(P + "privacy_bar", bar)))])
    ok = lib.graphic(P + "privacy_ok", pill(124, 62, GREEN) + outlined_text("OK", 0, 12, 34, WHITE, width=5,
                                                                            shadow=False))
    lib.clip("PrivacyClose", 1, [layer("face", span(ok))])
    more = lib.graphic(P + "privacy_more", pill(200, 62, BLUE) + outlined_text("Learn more", 0, 11, 30, WHITE,
                                                                              width=5, shadow=False))
    lib.clip("PrivacyLearnMore", 1, [layer("face", span(more))])
    # The panel: a thick rounded frame round the web view's area, a "Privacy" tab above it.
    x, y, w, h = 80, 162, 1000, 510
    dim = [path("M0 0 L1280 0 L1280 800 L0 800 Z M%s %s L%s %s L%s %s L%s %s Z" % tuple(fmt(v) for v in (
        x, y, x, y + h, x + w, y + h, x + w, y)), alpha("#1c2a4a", 0.45), rule="evenodd")]
    b = 22
    frame = [path("M%s %s L%s %s L%s %s L%s %s Z M%s %s L%s %s L%s %s L%s %s Z" % tuple(fmt(v) for v in (
        x - b, y - b, x + w + b, y - b, x + w + b, y + h + b, x - b, y + h + b,
        x, y, x, y + h, x + w, y + h, x + w, y)), lin(0, y - b, 0, y + h + b, "#7fd0ff", "#3a8dff"), rule="evenodd"),
        rect(x - b, y - b, w + 2 * b, h + 2 * b, 30, None, OL, OLW),
        rect(x, y, w, h, 4, None, OL, 5),
        rect(x - b + 8, y - b + 8, w + 2 * b - 16, h + 2 * b - 16, 24, None, alpha(WHITE, 0.45), 4)]
    tab = [rect(450, 96, 260, 70, 26, lin(0, 96, 0, 166, "#ffd75a", "#ffb020"), OL, OLW)]
    tab += outlined_text("Privacy", 580, 146, 42, WHITE, width=7, shadow=False)
    # The card under the web view: what shows where the page cannot be embedded (or until it has
    # loaded).
    card = [rect(x, y, w, h, 4, "#fffdf7"),
            text("Our privacy promise", x + w / 2, y + 150, 44, "#3a86ff", align="centre", bold=True),
            text("We collect no personal information.", x + w / 2, y + 240, 32, "#4a3a2a", align="centre"),
            text("Nothing your child does leaves this device.", x + w / 2, y + 295, 32, "#4a3a2a", align="centre"),
            text("The full privacy page is on our website.", x + w / 2, y + 380, 28, "#7a6a5a", align="centre")]
    card += [circle(x + w / 2, y + 60, 30, "#3fbf4f"), path("M%s %s l14 15 l24 -30" % (fmt(x + w / 2 - 19), fmt(y + 62)),
                                                            None, WHITE, 9)]
    panel = lib.graphic(P + "privacy_panel", dim + card + frame + tab)
    close = lib.clip(P + "PrivacyDispose", 1, [layer("face", span(P + "close_button"))])
    # The close button sits on the frame's corner, clear of the web view: a view laid over the
    # game would take the presses on any part of it that the view covers.
    lib.clip("PrivacyPanel", 1, [layer("frame", span(panel)), layer("close", span(Cl(close), name="dispose",
                                                                                   x=1132, y=150))])


# -- menu ----------------------------------------------------------------------------------------

def tile(size, colour, radius=40):
    """A big rounded tile centred on the origin: shadow, gradient, white card inside, shine."""
    s = size / 2
    return [rect(-s, -s + 8, size, size, radius, alpha("#1a0f08", 0.25)),
            rect(-s, -s, size, size, radius, lin(0, -s, 0, s, light(colour, 0.3), colour, dark(colour, 0.15)), OL, OLW),
            rect(-s + 14, -s + 14, size - 28, size - 28, radius - 12, lin(0, -s, 0, s, "#ffffff", "#fff5e6")),
            rect(-s + 14, -s + 14, size - 28, size - 28, radius - 12, None, alpha(dark(colour, 0.1), 0.5), 4)]


def apple(x, y, s=1.0, colour="#f0423a"):
    return [path("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x, y - 22 * s, x + 2 * s, y - 36 * s, x + 8 * s,
                                                                 y - 40 * s)), None, "#6b3a1e", 6 * s),
            ellipse(x + 14 * s, y - 34 * s, 10 * s, 5 * s, "#4cc35a", OL, 3)] + \
        [path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(fmt(v) for v in (
            x, y - 20 * s, x - 34 * s, y - 34 * s, x - 34 * s, y + 20 * s, x, y + 24 * s,
            x + 34 * s, y + 20 * s, x + 34 * s, y - 34 * s, x, y - 20 * s)),
            lin(x - 30 * s, y - 30 * s, x + 30 * s, y + 24 * s, light(colour, 0.25), colour, dark(colour, 0.2)), OL, 5),
         ellipse(x - 12 * s, y - 10 * s, 7 * s, 4 * s, alpha(WHITE, 0.6))]


def pencil(x0, y0, x1, y1, w=16, colour="#ffc928"):
    """A pencil from its tip (x0, y0) to its end (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    ux, uy = dx / ln, dy / ln
    nx, ny = -uy * w, ux * w
    tip = 34
    bx, by = x0 + ux * tip, y0 + uy * tip
    ex, ey = x1 - ux * 16, y1 - uy * 16
    return [path(poly([(bx + nx, by + ny), (ex + nx, ey + ny), (ex - nx, ey - ny), (bx - nx, by - ny)]),
                 colour, OL, 5),
            path(poly([(bx + nx, by + ny), (ex + nx, ey + ny)], close=False), None, light(colour, 0.4), 5),
            path(poly([(bx + nx, by + ny), (x0, y0), (bx - nx, by - ny)]), "#f6d3a0", OL, 5),
            path(poly([(x0 + ux * 12 + nx * 0.35, y0 + uy * 12 + ny * 0.35), (x0, y0),
                       (x0 + ux * 12 - nx * 0.35, y0 + uy * 12 - ny * 0.35)]), OL),
            path(poly([(ex + nx, ey + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (ex - nx, ey - ny)]), "#ff8fb0", OL, 5)]


def lesson_pictures():
    """The picture on each menu icon: letters, colours, animals, counting."""
    letters = outlined_text("A", -20, 50, 150, "#f0524a", width=12) + pencil(-10, 60, 70, -50, 13)
    palette = [path("M-70 10 C-80 -70 60 -86 72 -20 C82 40 20 30 26 56 C30 80 -60 86 -70 10 Z",
                    lin(-70, -70, 70, 70, "#f7dcb0", "#e0b27a"), OL, OLW),
               ellipse(8, 36, 14, 11, "#fff5e6", OL, 4)]
    for (dx, dy), c in zip(((-42, -10), (-24, -44), (14, -52), (46, -26), (-40, 32)), RAINBOW):
        palette += [circle(dx, dy, 15, c, OL, 4), circle(dx - 5, dy - 5, 4, alpha(WHITE, 0.6))]
    palette += [path("M30 66 L84 -14 L96 -6 L44 72 Z", "#b0703a", OL, 5),
                path("M84 -14 Q92 -44 112 -52 Q114 -28 96 -6 Z", "#3a86ff", OL, 5)]
    mane = "#e8892a"
    lion = []
    for i in range(12):
        a = math.radians(i * 30)
        lion.append(circle(78 * math.cos(a) * 0.92, 78 * math.sin(a) * 0.92 + 4, 30, mane, OL, 5))
    lion += [circle(0, 4, 80, mane)]
    lion += ball(0, 6, 62, "#ffcf5a", shade=0.1, shine=False)
    lion += [circle(-46, -40, 16, "#ffcf5a", OL, 5), circle(46, -40, 16, "#ffcf5a", OL, 5)]
    lion += figures.eyes(0, -6, 24, 10)
    lion += [ellipse(0, 28, 30, 22, "#fff1d0", OL, 4), path("M-10 18 L10 18 L0 30 Z", "#6b3a1e", OL, 4),
             path("M-14 40 Q0 50 14 40", None, OL, 5)] + figures.cheeks(0, 22, 40, 10, 6)
    counting = []
    for i, (n, c) in enumerate((("1", "#f0524a"), ("2", "#3a86ff"), ("3", "#3fbf4f"))):
        counting += outlined_text(n, -56 + i * 56, -12, 76, c, width=9)
    counting += apple(-50, 56, 0.8) + apple(0, 56, 0.8, "#ffb020") + apple(50, 56, 0.8, "#4cc35a")
    return [letters, palette, lion, counting]


def padlock():
    return [path("M-24 -4 L-24 -26 Q-24 -54 0 -54 Q24 -54 24 -26 L24 -4", None, OL, 20),
            path("M-24 -4 L-24 -26 Q-24 -54 0 -54 Q24 -54 24 -26 L24 -4", None, "#c9ced8", 10),
            rect(-38, -8, 76, 62, 14, lin(0, -8, 0, 54, "#ffd75a", "#e8a81a"), OL, OLW),
            circle(0, 16, 9, OL), rect(-4, 18, 8, 20, 3, OL)]


def play_badge(x, y):
    return [circle(x, y + 4, 30, alpha("#1a0f08", 0.25)),
            circle(x, y, 30, lin(0, y - 30, 0, y + 30, light(GREEN, 0.25), dark(GREEN, 0.12)), OL, 5)] + \
        icon(recolour_play(x, y), 2)


def recolour_play(x, y):
    return [path(poly([(x - 8, y - 13), (x + 14, y), (x - 8, y + 13)]), WHITE, WHITE, 8)]


def tick_badge(x, y, r=30):
    return [circle(x, y + 4, r, alpha("#1a0f08", 0.25)),
            circle(x, y, r, lin(0, y - r, 0, y + r, "#fff3a0", "#ffb020"), OL, 5),
            path("M%s %s L%s %s L%s %s" % tuple(fmt(v) for v in (x - r * 0.45, y, x - r * 0.1, y + r * 0.35,
                                                                 x + r * 0.5, y - r * 0.35)), None, WHITE, r * 0.3)]


def make_menu():
    names = ("Letters", "Colours", "Animals", "Numbers")
    colours = ("#f0524a", PURPLE, "#4cc35a", "#3a8dff")
    pics = lesson_pictures()
    size = 200
    icon_layers = []
    xs = (290, 530, 770, 1010)
    ys = (430, 410, 410, 430)
    for i in range(4):
        base = tile(size, colours[i])
        label = outlined_text(names[i], 0, 128, 40, WHITE, outline=dark(colours[i], 0.35), width=8)
        pic = [dict(s) for s in pics[i]]
        pic_scaled = scaled(pic, 0.62, 0, -12)
        g_open = lib.graphic(P + "icon%d_open" % (i + 1), base + pic_scaled + label + play_badge(70, 70))
        g_locked = lib.graphic(P + "icon%d_locked" % (i + 1), greyed(base + pic_scaled + label) + padlock())
        g_done = lib.graphic(P + "icon%d_done" % (i + 1), base + pic_scaled + label + tick_badge(70, 70, 32) +
                             [dict(s) for s in scaled(gold_star(0, 0, 40), 1, 72, -76)])
        c = lib.clip("LessonIcon%d" % (i + 1), 3,
                     [layer("face", span(g_open, 1), span(g_locked, 2), span(g_done, 3))], actions={1: ["stop"]})
        icon_layers.append(layer("Mc%d" % (i + 1), span(Cl(c), name="Mc%d" % (i + 1), x=xs[i], y=ys[i])))
    lib.clip("LessonIcons", 1, icon_layers)


# -- lesson pages ---------------------------------------------------------------------------------

# frame, label, (first figure name, def, parked x), (second ...), things, panel, badge, next, menu, colour
PAGES = [
    (4, "page1", ("Model1", "FigureCountingKid", -700), ("Model2", "FigureCountingBunny", 1500),
     ("things1", "things2"), "panelMc1", "finaldrm1", "nextButt1", "menuBut1", "#24a7d8"),
    (5, "page2", ("Model11", "FigurePainterKid", -700), ("Model22", "FigureChameleon", 1500),
     ("things3", "things4"), "panelMc2", "finaldrm2", "nextButt2", "menuBut2", "#9b5de5"),
    (6, "page3", ("Model111", "FigureFarmer", -500), ("Model222", "FigureDog", 1500),
     ("things5", "things6"), "panelMc3", "finaldrm3", "nextButt3", "menuBut3", "#45b34a"),
    (7, "page4", ("Model13", "FigureLettersKid", -1000), ("Model23", "FigureOwl", 1600),
     ("things7", "things8"), "panelMc4", "finaldrm4", "nextButt4", "menuBut4", "#e8743a"),
]
PAGE_FEET = 742


def activity_pictures():
    """The pictures of the eight activity buttons, in the order things1 .. things8."""
    # things2 (matching): two puzzle pieces that fit.
    piece = ("M-60 -50 L-14 -50 Q-20 -74 0 -74 Q20 -74 14 -50 L40 -50 L40 -10 Q64 -16 64 4 Q64 24 40 18 L40 50 "
             "L-60 50 Z")
    puzzle = [path(piece, lin(-60, -74, 40, 50, "#ffd75a", "#ffb020"), OL, OLW)]
    puzzle += [path("M40 -50 L90 -50 L90 50 L40 50 L40 18 Q16 24 16 4 Q16 -16 40 -10 Z",
                    lin(40, -50, 90, 50, "#7fd0ff", "#3a8dff"), OL, OLW)]
    puzzle = scaled(puzzle, 1.0, -14, 6) + [circle(-30, -14, 8, alpha(WHITE, 0.6))]
    apples = outlined_text("1 2 3", 0, -30, 56, "#3a8dff", width=8) + apple(-56, 44, 0.9) + \
        apple(0, 44, 0.9, "#ffb020") + apple(56, 44, 0.9, "#4cc35a")
    # things1 (counting) is the apples above.
    # things3: a brush painting a little picture.
    canvas = [rect(-78, -66, 130, 110, 8, WHITE, OL, OLW), circle(-36, -30, 16, "#ffc928", OL, 4),
              path("M-72 38 Q-30 -6 10 30 Q30 10 46 38 Z", "#4cc35a", OL, 4),
              path("M20 70 L74 -20 L88 -12 L34 78 Z", "#b0703a", OL, 5),
              rect(68, -44, 22, 26, 4, "#c9ced8", OL, 4),
              path("M70 -44 Q72 -76 90 -86 Q98 -60 90 -44 Z", "#f0524a", OL, 5)]
    # things4: a magnifier over colour dots.
    dots = []
    for (x, y), c in zip(((-60, -46), (-10, -60), (44, -40), (-64, 10), (-20, 0), (50, 20), (-40, 54), (10, 50)),
                         RAINBOW + ("#ff8fb0", "#24b3b8")):
        dots += [circle(x, y, 17, c, OL, 4)]
    dots += [line([(34, 34), (84, 84)], OL, 26), line([(34, 34), (84, 84)], "#b0703a", 14),
             circle(10, 10, 46, alpha("#bfe8ff", 0.45), OL, 9), circle(10, 10, 46, None, "#c9ced8", 4),
             path("M-16 -10 Q-8 -26 8 -28", None, alpha(WHITE, 0.9), 7)]
    # things6 (find the place): a folded map with pins.
    mp = [path("M-90 -56 L-30 -70 L30 -56 L90 -70 L90 60 L30 74 L-30 60 L-90 74 Z", "#fff1c8", OL, OLW),
          path("M-30 -70 L-30 60 M30 -56 L30 74", None, alpha(OL, 0.35), 4),
          path("M-80 30 Q-40 -10 0 20 Q40 50 80 0", None, "#3a8dff", 7),
          path("M-70 -40 Q-60 -20 -40 -30 Q-30 -46 -50 -52 Z", "#4cc35a", alpha(OL, 0.6), 3)]
    for (x, y), c in (((-44, -4), "#f0524a"), ((40, -26), "#ffc928"), ((16, 40), "#9b5de5")):
        mp += [path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
            x, y + 26, x - 18, y, x, y - 6, x + 18, y, x, y + 26)), c, OL, 4)]
        mp += [circle(x, y - 4, 15, c, OL, 4), circle(x - 4, y - 8, 5, alpha(WHITE, 0.7))]
    # things5 (the animal game): a cow face.
    cow = [ellipse(-74, -38, 26, 14, "#ffffff", OL, 5), ellipse(74, -38, 26, 14, "#ffffff", OL, 5),
           path("M-40 -64 Q-56 -96 -44 -100 Q-30 -86 -30 -66 Z", "#f6d3a0", OL, 5),
           path("M40 -64 Q56 -96 44 -100 Q30 -86 30 -66 Z", "#f6d3a0", OL, 5)]
    cow += oval(0, -6, 70, 68, "#ffffff", shade=0.08)
    cow += [path("M-60 -36 Q-40 -64 -10 -54 Q-20 -26 -50 -14 Z", "#3a2a1a"),
            path("M40 -56 Q66 -50 64 -20 Q46 -28 40 -56 Z", "#3a2a1a")]
    cow += figures.eyes(0, -20, 26, 9)
    cow += [ellipse(0, 36, 50, 32, "#ffb3c6", OL, 5), ellipse(-18, 34, 7, 9, dark("#ffb3c6", 0.3)),
            ellipse(18, 34, 7, 9, dark("#ffb3c6", 0.3)), path("M-14 54 Q0 62 14 54", None, OL, 4)]
    cow += figures.cheeks(0, 0, 52, 10, 6)
    # things8 (the letters): a big letter A with its dotted tracing path and a start dot.
    trace = outlined_text("A", 0, 64, 190, "#fff3e0", outline="#f0a060", width=8, shadow=False)
    for (x0, y0), (x1, y1) in (((0, -66), (-54, 56)), ((0, -66), (54, 56)), ((-30, 14), (30, 14))):
        for t in range(0, 6):
            u = t / 5
            trace.append(circle(x0 + (x1 - x0) * u, y0 + (y1 - y0) * u, 6, "#f0524a"))
    trace += [circle(0, -66, 13, GREEN, OL, 4), path("M-30 -70 Q-24 -90 -8 -92", None, GREEN, 6)]
    trace += pencil(60, 40, 120, -40, 12, "#3a86ff")
    # things7 (the practice strokes): wavy lines.
    waves = []
    for i, c in enumerate(("#f0524a", "#3a86ff", "#4cc35a")):
        y = -50 + i * 48
        d = "M-84 %s Q-63 %s -42 %s Q-21 %s 0 %s Q21 %s 42 %s Q63 %s 84 %s" % tuple(
            fmt(v) for v in (y, y - 26, y, y + 26, y, y - 26, y, y + 26, y))
        waves += [path(d, None, OL, 18), path(d, None, c, 8)]
    waves += [circle(-84, -50, 10, GREEN, OL, 4), path(poly([(78, 34), (100, 46), (78, 58)]), "#4cc35a", OL, 4)]
    return [apples, puzzle, canvas, dots, cow, mp, waves, trace]


def make_page_pieces():
    pics = activity_pictures()
    done_star = gold_star(66, -66, 40)
    ring = lib.graphic(P + "things_ring", [rect(-130, -130, 260, 260, 58, None, alpha("#fff3a0", 0.9), 16),
                                           rect(-122, -122, 244, 244, 52, None, "#ffd23a", 6)])
    for pi, page in enumerate(PAGES):
        colour = page[9]
        base = tile(228, colour, 54)
        for k in range(2):
            n = pi * 2 + k + 1
            pic = scaled(pics[n - 1], 1.0, 0, 0)
            g1 = lib.graphic(P + "things%d_up" % n, base + pic)
            g2 = lib.graphic(P + "things%d_done" % n, base + pic + [rect(-100, -100, 200, 200, 44, alpha(WHITE, 0.35))] +
                             tick_badge(0, 18, 52) + done_star)
            g3 = lib.graphic(P + "things%d_open" % n, tile(228, light(colour, 0.2), 54) + pic)
            lib.clip("Things%d" % n, 3, [layer("glow", span(ring, 3)),
                                          layer("face", span(g1, 1), span(g2, 2), span(g3, 3, scale=0.95))],
                     actions={1: ["stop"]})
        make_panel(pi + 1, colour, page)
        # The final badge of the page: a shared celebration body, the page's own next button.
        lib.clip("FinalBadge%d" % (pi + 1), 1, [layer("body", span(Cl(P + "FinalBadgeBody"), **quiet())),
                                                 layer("next", span(Cl(P + "NextArrowBigButton"), name=page[7],
                                                                    y=184))])


def banner(words, w, y=0, size=64, colour="#e8453a"):
    """A red ribbon banner with folded ends, centred on (0, y), with words on it."""
    h = w / 2
    rib = [path(poly([(-h - 50, y - 10), (-h + 10, y - 40), (-h + 10, y + 50), (-h - 50, y + 30), (-h - 26, y + 10)]),
                dark(colour, 0.12), OL, OLW),
           path(poly([(h + 50, y - 10), (h - 10, y - 40), (h - 10, y + 50), (h + 50, y + 30), (h + 26, y + 10)]),
                dark(colour, 0.12), OL, OLW),
           path("M%s %s Q0 %s %s %s L%s %s Q0 %s %s %s Z" % tuple(fmt(v) for v in (
               -h, y - 50, y - 90, h, y - 50, h, y + 40, y, -h, y + 40)),
                lin(0, y - 80, 0, y + 40, light(colour, 0.25), colour), OL, OLW),
           path("M%s %s Q0 %s %s %s" % tuple(fmt(v) for v in (-h + 20, y - 40, y - 76, h - 20, y - 40)), None,
                alpha(WHITE, 0.4), 6)]
    return rib + outlined_text(words, 0, y + 12 - (64 - size) * 0.1, size, WHITE, outline=dark(colour, 0.45), width=8,
                               shadow=False)


def make_final_badge_body():
    rays = []
    for i in range(16):
        a0, a1 = math.radians(i * 22.5 - 5), math.radians(i * 22.5 + 5)
        rays.append(path(poly([(0, 0), (300 * math.cos(a0), 300 * math.sin(a0)), (300 * math.cos(a1), 300 * math.sin(a1))]),
                         alpha("#fff3a0", 0.6)))
    g_rays = lib.graphic(P + "badge_rays", [circle(0, 0, 250, alpha("#fff8d0", 0.45))] + rays)
    # The rays repeat every 22.5 degrees, so turning two repeats per loop is seamless and calm.
    spin = lib.clip(P + "BadgeRays", 120, [layer("rays", span(g_rays, (1, 120), tween=True,
                                                             keys=[{"frame": 120, "rotation": 45 * 119 / 120}]))])
    medal = [path(poly([(-60, -20), (-110, 110), (-62, 96), (-40, 140), (10, 10)]), "#3a8dff", OL, OLW),
             path(poly([(60, -20), (110, 110), (62, 96), (40, 140), (-10, 10)]), "#f0524a", OL, OLW)]
    medal += ball(0, -70, 124, "#ffc928", shade=0.12)
    medal += [circle(0, -70, 100, None, "#fff3a0", 8), circle(0, -70, 94, None, alpha("#c98a00", 0.7), 4)]
    medal += gold_star(0, -74, 64)
    medal += banner("You did it!", 420, 62, 56)
    g_medal = lib.graphic(P + "badge_medal", medal)
    sparkles = lib.graphic(P + "badge_sparkles", [sparkle(-200, -150, 26), sparkle(210, -120, 20), sparkle(250, 20, 16),
                                                  sparkle(-250, 0, 18)])
    twinkle = lib.clip(P + "BadgeTwinkle", 36, [layer("s", span(sparkles, (1, 36), alpha=1.0, tween=True,
                                                                keys=[{"frame": 18, "alpha": 0.2, "tween": True},
                                                                      {"frame": 36, "alpha": 1.0}]))])
    lib.clip(P + "FinalBadgeBody", 1, [layer("rays", span(Cl(spin), y=-50, **quiet())),
                                        layer("medal", span(g_medal)),
                                        layer("twinkle", span(Cl(twinkle), **quiet()))])


def make_great_ribbon():
    rib = banner("Great!", 400, 0, 64)
    rib += gold_star(0, -120, 50) + gold_star(-110, -100, 28) + gold_star(110, -100, 28)
    g = lib.graphic(P + "great_ribbon", rib)
    return lib.clip(P + "GreatRibbon", 12, [layer("ribbon", span(g, (1, 12), scale=0.2, alpha=0.0, tween=True, keys=[
        {"frame": 6, "scale": 1.12, "alpha": 1.0, "tween": True}, {"frame": 9, "scale": 0.95, "tween": True},
        {"frame": 12, "scale": 1.0}]))], actions={12: ["stop"]})


def board_ornament(n, x, y):
    """A small picture sitting on a board's corner, in the spirit of its page."""
    if n == 1:  # seaside: a starfish
        return [path(rounded_star(x, y, 30, 14), lin(x, y - 30, x, y + 30, "#ffb08a", "#ff7a59"), OL, 5),
                circle(x - 4, y - 4, 4, alpha(WHITE, 0.8))]
    if n == 2:  # colours: three paint blobs
        return [circle(x - 14, y + 6, 16, "#3a86ff", OL, 4), circle(x + 14, y + 8, 16, "#ffc928", OL, 4),
                circle(x, y - 14, 16, "#f0524a", OL, 4)]
    if n == 3:  # farm: a sunflower
        out = []
        for i in range(8):
            a = math.radians(i * 45)
            out.append(ellipse(x + 18 * math.cos(a), y + 18 * math.sin(a), 10, 10, "#ffc928", OL, 4))
        return out + [circle(x, y, 14, "#8a5a2a", OL, 4), circle(x - 4, y - 4, 4, alpha(WHITE, 0.5))]
    # letters: an ABC block
    return [rect(x - 28, y - 28, 56, 56, 10, lin(x - 28, 0, x + 28, 0, "#ff8a5a", "#e8603a"), OL, 5),
            rect(x - 19, y - 19, 38, 38, 6, alpha(WHITE, 0.9)), text("A", x, y + 14, 36, "#e8603a")]


def make_panel(n, colour, page):
    w, h = 1000, 620
    x0, y0 = -w / 2, -h / 2
    board = [rect(x0, y0 + 10, w, h, 48, alpha("#1a0f08", 0.22)),
             rect(x0, y0, w, h, 48, lin(0, y0, 0, y0 + h, light(colour, 0.2), colour, dark(colour, 0.15)), OL, OLW),
             rect(x0 + 12, y0 + 12, w - 24, h - 24, 38, None, alpha(WHITE, 0.35), 5),
             rect(x0 + 26, y0 + 26, w - 52, h - 52, 30, lin(0, y0, 0, y0 + h, "#fffdf7", "#fff3dc"), dark(colour, 0.2), 5)]
    # Little corner decorations in the page's spirit.
    deco = {1: lambda x, y: [circle(x, y, 9, alpha(WHITE, 0.8))],
            2: lambda x, y: [circle(x, y, 9, RAINBOW[int(abs(x + y)) % 6], alpha(OL, 0.5), 3)],
            3: lambda x, y: [ellipse(x, y, 9, 6, alpha(WHITE, 0.75))],
            4: lambda x, y: [path(rounded_star(x, y, 10, 5), alpha(WHITE, 0.85))]}[n]
    for i in range(1, 20):
        x = x0 + i * w / 20
        board += deco(x, y0 + 13) + deco(x, y0 + h - 13)
    for i in range(1, 12):
        y = y0 + i * h / 12
        board += deco(x0 + 13, y) + deco(x0 + w - 13, y)
    board += board_ornament(n, x0 + 22, y0 + 22) + board_ornament(n, x0 + w - 22, y0 + 22)
    gb = lib.graphic(P + "board%d" % n, board)
    holders = []
    for k in range(2 if n != 1 else 0):  # the counting lesson brings its own end badges
        nb = (n - 1) * 2 + k + 1
        holder = lib.clip("EndBadge%d" % nb, 2, [layer("ribbon", span(Cl(P + "GreatRibbon"), 2, y=-40, **quiet())),
                                                  layer("next", span(Cl(P + "NextArrowButton"), 2,
                                                                     name="nextBut%d" % nb, y=130))],
                          actions={1: ["stop"]})
        holders.append(holder)
    # The end badges' instance names on the panel's frames 2 and 3, as each lesson names them.
    badge_names = {1: ("drmMk1", "wellpanel"), 2: ("drmMS1", "drmMS2"), 3: ("drmMS2", "drmMSr2"),
                   4: ("drmMS2", "drmMS21")}[n]
    badges = [layer("badge", span(Cl(holders[0]), 2, name=badge_names[0]),
                    span(Cl(holders[1]), 3, name=badge_names[1]))] if holders else []
    lib.clip("LessonPanel%d" % n, 3, [layer("board", span(gb, (2, 3))),
                                       *letters_layout.panel_layers(n, layer, span, Cl),  # letter lesson (n == 4)
                                       *colour_layout.panel_layers(n, layer, span, Cl),  # colour lesson (n == 2)
                                       *counting_layout.panel_layers(n, layer, span, Cl),  # counting lesson (n == 1)
                                       *animal_layout.panel_layers(n, layer, span, Cl),  # animal lesson (n == 3)
                                       *badges],
             actions={1: ["stop"]})


# -- closing screen ------------------------------------------------------------------------------

def make_final():
    # "Well done!" letter by letter in the rainbow's colours: all shadows, then all outlines, then
    # the fills, so that no letter's outline cuts into its neighbour.
    word, size, y = "Well done!", 104, -6
    x = -text_width(word, size) / 2
    letters = []
    for ch in word:
        w = advance(ch, size)
        if ch != " ":
            letters.append((ch, x + w / 2, RAINBOW[len(letters) % 6]))
        x += w
    shapes = [text(ch, lx + 3, y + 6, size, alpha(OL, 0.35), alpha(OL, 0.35), 14) for ch, lx, c in letters]
    shapes += [text(ch, lx, y, size, OL, OL, 14) for ch, lx, c in letters]
    shapes += [text(ch, lx, y, size, c) for ch, lx, c in letters]
    shapes += [rect(-300, 26, 600, 60, 30, alpha(WHITE, 0.8), alpha("#9b5de5", 0.8), 5)]
    shapes += [text("You finished all the lessons!", 0, 68, 36, "#6a3fb5")]
    g = lib.graphic(P + "final_text", shapes)
    pulse = lib.clip(P + "FinalTextPulse", 48, [layer("t", span(g, (1, 48), tween=True, keys=[
        {"frame": 24, "scale": 1.04, "tween": True}, {"frame": 48, "scale": 1.0}]))])
    lib.clip("FinalText", 1, [layer("t", span(Cl(pulse), **quiet()))])
    # Random pictures: a balloon, a cake, a trophy, a rainbow, a teddy.
    pics = []
    pics.append([path("M0 40 Q-10 60 6 80", None, OL, 4)] + oval(0, -10, 42, 50, "#ff5d73") +
                [path("M-7 40 L0 32 L7 40 Z", "#ff5d73", OL, 4)])
    cake = [rect(-56, 0, 112, 56, 12, lin(0, 0, 0, 56, "#ffd1e0", "#ff9fbf"), OL, OLW),
            path("M-56 14 Q-42 30 -28 14 Q-14 30 0 14 Q14 30 28 14 Q42 30 56 14 L56 6 Q56 0 44 0 L-44 0 Q-56 0 -56 6 Z",
                 WHITE, OL, 4),
            rect(-70, 52, 140, 14, 7, "#c9ced8", OL, 5)]
    for x in (-26, 0, 26):
        cake += [rect(x - 5, -34, 10, 34, 4, "#7fd0ff", OL, 4), path("M%s -36 Q%s -52 %s -56 Q%s -46 %s -36 Z" % (
            fmt(x), fmt(x - 8), fmt(x), fmt(x + 8), fmt(x)), "#ffb020", OL, 3)]
    pics.append(cake)
    trophy = [path("M-40 -50 L40 -50 Q40 20 0 26 Q-40 20 -40 -50 Z", lin(-40, 0, 40, 0, "#fff3a0", "#ffc928", "#e8a000"),
                   OL, OLW),
              path("M-40 -40 Q-70 -40 -62 -10 Q-56 8 -30 6", None, OL, 14), path("M40 -40 Q70 -40 62 -10 Q56 8 30 6", None, OL, 14),
              path("M-40 -40 Q-70 -40 -62 -10 Q-56 8 -30 6", None, "#ffc928", 6), path("M40 -40 Q70 -40 62 -10 Q56 8 30 6", None, "#ffc928", 6),
              rect(-10, 24, 20, 20, 3, "#e8a000", OL, 5), rect(-34, 42, 68, 20, 6, "#8a5a2a", OL, 5)]
    trophy += [path(rounded_star(0, -16, 18, 9), WHITE)]
    pics.append(trophy)
    rb = scenes.rainbow(0, 40, 70, 13)
    for sx in (-1, 1):
        rb += [circle(sx * 62, 44, 18, WHITE, alpha("#99aabb", 0.8), 4), circle(sx * 44, 48, 14, WHITE)]
    pics.append(rb)
    teddy = figures.bear(False)[0]
    pics.append(scaled(teddy, 0.3, 0, 56))
    frames = []
    for i, p in enumerate(pics):
        frames.append(span(lib.graphic(P + "random%d" % (i + 1), p), i + 1))
    lib.clip("RandomPicture", 5, [layer("picture", *frames)], actions={f: ["stop"] for f in range(1, 6)})
    # The party scene: the background with floating balloons and the two cheering children.
    bg = lib.graphic(P + "bg_party", scenes.party_scene())
    balloon_layers = []
    rnd = random.Random(5)
    for i, (x, y, c) in enumerate(((70, 330, "#ff5d73"), (150, 250, "#ffc928"), (230, 340, "#3a86ff"),
                                   (1060, 320, "#4cc35a"), (1140, 240, "#9b5de5"), (1215, 330, "#ff9a2e"))):
        g = lib.graphic(P + "party_balloon%d" % i, [path("M0 60 Q-14 120 6 190", None, OL, 4)] + oval(0, 0, 50, 60, c) +
                        [path("M-8 58 L0 50 L8 58 Z", c, OL, 4)])
        f0 = rnd.randint(0, 20)
        balloon_layers.append(layer("b%d" % i, span(g, (1, 72), x=x, y=y, rotation=-4, tween=True, keys=[
            {"frame": 24 + f0 // 2, "y": y - 16, "rotation": 4, "tween": True},
            {"frame": 72, "y": y, "rotation": -4}])))
    cols = RAINBOW
    conf_layers = []
    for i in range(10):
        gname = P + "confetti%d" % i
        lib.graphic(gname, [rect(-8, -4, 16, 8, 3, cols[i % 6])] if i % 2 else [circle(0, 0, 6, cols[i % 6])])
        x = 60 + i * 128 + rnd.uniform(-30, 30)
        f0 = rnd.randint(1, 40)
        conf_layers.append(layer("c%d" % i, span(gname, (1, 96), x=x, y=-20 + f0 * 8, rotation=0, tween=True, keys=[
            {"frame": 96 - f0, "y": 800, "x": x + 30, "rotation": 540},
            {"frame": 97 - f0, "y": -20, "x": x, "rotation": 0, "tween": True},
            {"frame": 96, "y": -20 + (f0 - 1) * 8, "x": x + 0, "rotation": 0}] if f0 > 1 else [
            {"frame": 96, "y": 800, "x": x + 30, "rotation": 540}])))
    balloons = lib.clip(P + "PartyBalloons", 72, balloon_layers)
    falling = lib.clip(P + "PartyConfetti", 96, conf_layers)
    lib.clip("FinalScene", 1, [layer("bg", span(bg)), layer("balloons", span(Cl(balloons), **quiet())),
                               layer("confetti", span(Cl(falling), **quiet())),
                               layer("m1", span(Cl("FigureCheerGirl"), name="Model1", x=-400,
                                                y=round(772 - FIGURE_H["FigureCheerGirl"] / 2))),
                               layer("m2", span(Cl("FigureCheerBoy"), name="Model2", x=1700,
                                                y=round(772 - FIGURE_H["FigureCheerBoy"] / 2)))])


# -- logo ----------------------------------------------------------------------------------------

def make_logo(letters):
    sun = lib.graphic(P + "logo_sun", scenes.sun_disc(0, 0, 90))
    rays = lib.graphic(P + "logo_rays", scenes.sun_rays(104, 170, 14))
    spin = lib.clip(P + "SunRays", 96, [layer("r", span(rays, (1, 96), tween=True,
                                                       keys=[{"frame": 96, "rotation": 360 * 95 / 96 / 3}]))])
    hills = lib.graphic(P + "logo_hills", scenes.logo_hills())
    twinkle = lib.graphic(P + "logo_twinkle", [sparkle(0, 0, 46, "#fff6b0"), sparkle(0, 0, 24, WHITE)])
    heart = lib.graphic(P + "logo_subtitle", [rect(-190, -50, 380, 70, 35, alpha(WHITE, 0.85), "#3a8dff", 5)] +
                        outlined_text("learn and play", 0, 0, 46, "#3a8dff", outline=WHITE, width=4, shadow=False))
    layers = [layer("rays", span(Cl(spin), (1, 88), x=640, y=860, tween=True, **quiet(), keys=[
                  {"frame": 26, "y": 250, "tween": True}, {"frame": 32, "y": 270, "tween": True},
                  {"frame": 36, "y": 262}])),
              layer("sun", span(sun, (1, 88), x=640, y=860, tween=True, keys=[
                  {"frame": 26, "y": 250, "tween": True}, {"frame": 32, "y": 270, "tween": True},
                  {"frame": 36, "y": 262}])),
              layer("hills", span(hills))]
    scale = 140 / TITLE_SIZE
    for i, (g, x) in enumerate(letters):
        f0 = 14 + i * 3
        lx = 640 + x * scale
        keys = [{"frame": f0 + 7, "y": 520, "scaleX": scale, "scaleY": scale, "tween": True},
                {"frame": f0 + 9, "y": 520, "scaleX": scale * 1.18, "scaleY": scale * 0.8, "tween": True},
                {"frame": f0 + 13, "y": 470, "scaleX": scale * 0.94, "scaleY": scale * 1.08, "tween": True},
                {"frame": f0 + 17, "y": 520, "scaleX": scale, "scaleY": scale, "tween": True},
                {"frame": f0 + 19, "y": 520, "scaleX": scale * 1.06, "scaleY": scale * 0.95, "tween": True},
                {"frame": f0 + 21, "y": 520, "scaleX": scale, "scaleY": scale}]
        layers.append(layer("letter%d" % i, span(g, (f0, 88), x=lx, y=-120, scale=scale, tween=True, keys=keys)))
    layers.append(layer("subtitle", span(heart, (58, 88), x=640, y=640, alpha=0.0, scale=0.6, tween=True, keys=[
        {"frame": 66, "alpha": 1.0, "scale": 1.05, "tween": True}, {"frame": 70, "scale": 1.0}])))
    star = lib.graphic(P + "logo_star", gold_star(0, 0, 34))
    layers.append(layer("star", span(star, (72, 88), x=1118, y=396, scale=0.1, rotation=-90, tween=True, keys=[
        {"frame": 78, "scale": 1.25, "rotation": 10, "tween": True}, {"frame": 82, "scale": 0.95, "rotation": 0,
                                                                       "tween": True},
        {"frame": 85, "scale": 1.0}])))
    for k, (x, y, f) in enumerate(((1046, 392, 60), (250, 400, 66), (700, 360, 74), (1150, 360, 80))):
        layers.append(layer("twinkle%d" % k, span(twinkle, (f, min(f + 10, 88)), x=x, y=y, scale=0.1, tween=True,
                                                  keys=[{"frame": f + 5, "scale": 1.0, "rotation": 45, "tween": True},
                                                        {"frame": min(f + 10, 88), "scale": 0.1, "rotation": 90}])))
    lib.clip("Logo", 88, layers, actions={88: ["call logoDone", "stop"]})


# -- clouds ------------------------------------------------------------------------------------

# The clouds drift in the beat's flourishes only, the fastest CLOUD_STEP units in each (a pixel
# every four frames or so) and resting with the rest of the screen: at that speed the stops are not
# seen. The window draws an upright piece at whole pixels and redraws it only when that place
# changes, so the slower the drift, the fewer frames a cloud costs anything. The drift moves on
# every CLOUD_EVERY frames, all clouds on the same frames, and holds between: a step of about a
# unit, the pixel a window would have moved the cloud by in those frames, so it looks the same,
# and the frames between change nothing (a window sleeps through them when nothing else moves).
# Each cloud loops on its own clip, one crossing of the sky a loop, a whole number of beats long,
# so that each one comes round seamlessly at its own speed and in step with the beat.
CLOUD_STEP = 20
CLOUD_EVERY = 4
CLOUDS = ((0, 300, 90, 1.0), (1, 820, 170, 0.8), (2, 1150, 60, 0.65), (1, -60, 230, 0.7))  # look, x, y, speed


def make_clouds():
    names = []
    for i, s in enumerate((1.0, 0.75, 0.6)):
        names.append(lib.graphic(P + "cloud%d" % i, scenes.cloud(0, 0, s)))
    left, right = -200, 1480  # out of sight on both sides
    width = right - left
    layers = []
    for i, (look, x0, y, speed) in enumerate(CLOUDS):
        beats = round(width / (CLOUD_STEP * speed))
        step = width / beats
        keys, x = [], x0
        for beat in range(beats):
            start = beat * IDLE_BEAT
            keys.append({"frame": start + IDLE_START, "x": round(x, 2), "tween": True, "every": CLOUD_EVERY})
            x += step
            keys.append({"frame": start + IDLE_END, "x": round(x, 2)})
            if x > right:  # past the right edge: in again from the left while all rests
                x -= width
                keys.append({"frame": start + IDLE_END + 1, "x": round(x, 2)})
        drift = lib.clip(P + "Cloud%d" % i, beats * IDLE_BEAT,
                         [layer("c", span(names[look], (1, beats * IDLE_BEAT), x=x0, y=y, keys=keys))], beat=IDLE_BEAT)
        layers.append(layer("cloud%d" % i, span(Cl(drift), **quiet())))
    return lib.clip(P + "Clouds", 1, layers)


# The butterflies: each flies a small loop over the lower meadow in one beat's flourish and settles
# where the loop begins and ends (on one of the start screen's flowers), and fans its wings once
# while the other one flies. Per butterfly: its colour, the frame it takes off on, and the loop's
# points (the first is its perch), drawn in to FLUTTER_REACH of their distance from the perch.
FLUTTER_LOOP, FLUTTER_FLIGHT, FLAP = 2 * IDLE_BEAT, IDLE_END - IDLE_START, 8  # frames: one wing beat
FLUTTER_REACH = 0.6
BUTTERFLIES = (
    ("#ff8fc8", IDLE_START, [(552, 664), (500, 680), (380, 620), (470, 560), (560, 610)]),
    ("#ffd23a", IDLE_BEAT + IDLE_START, [(790, 660), (820, 600), (900, 650), (980, 580), (880, 540)]),
)


def flight(pts):
    """The pose along a smooth closed curve through pts (Catmull-Rom) for t in [0, 1], starting
    and ending at pts[0] at rest: the butterfly speeds up from its perch and slows down to land."""
    n = len(pts)

    def pose(t):
        u = (t - math.sin(2 * math.pi * t) / (2 * math.pi)) * n
        k, f = min(int(u), n - 1), u - min(int(u), n - 1)
        p0, p1, p2, p3 = (pts[(k + d) % n] for d in (-1, 0, 1, 2))
        x, y = (0.5 * (2 * b + (c - a) * f + (2 * a - 5 * b + 4 * c - d) * f * f + (3 * b - a - 3 * c + d) * f ** 3)
                for a, b, c, d in zip(p0, p1, p2, p3))
        return {"x": round(x, 1), "y": round(y, 1), "rotation": round(12 * math.sin(4 * math.pi * t), 1) + 0}
    return pose


def make_butterflies():
    def beat(t):  # wings fold to edge-on and open again
        return {"scaleX": round(1 - 0.65 * math.sin(math.pi * t), 3)}

    def fan(t):   # a slow half-fold while sitting
        return {"scaleX": round(1 - 0.5 * ease(2 * t if t < 0.5 else 2 - 2 * t), 3)}
    layers = []
    for i, (colour, takeoff, pts) in enumerate(BUTTERFLIES):
        g = lib.graphic(P + "butterfly%d" % i, scenes.butterfly(colour))
        landed = takeoff + FLUTTER_FLIGHT
        beats = [(f, FLAP, beat) for f in range(takeoff, landed, FLAP)]
        sitting = (takeoff + IDLE_BEAT) % FLUTTER_LOOP + 16  # while the other one flies
        wings = lib.clip(P + "ButterflyFlap%d" % i, FLUTTER_LOOP, [layer("b", burst_span(
            g, FLUTTER_LOOP, {"scaleX": 1.0}, sorted(beats + [(sitting, 16, fan)], key=lambda b: b[0]), step=FLAP // 2))],
                         beat=IDLE_BEAT)
        x0, y0 = pts[0]
        pts = [(x0 + FLUTTER_REACH * (x - x0), y0 + FLUTTER_REACH * (y - y0)) for x, y in pts]
        layers.append(layer("b%d" % i, burst_span(Cl(wings), FLUTTER_LOOP, {"x": x0, "y": y0, "rotation": 0},
                                                  [(takeoff, FLUTTER_FLIGHT, flight(pts))], step=4, scale=1.4)))
    return lib.clip(P + "Butterflies", FLUTTER_LOOP, layers, beat=IDLE_BEAT)


# The rays turn 30 degrees for 1 s near the end of each flourish; after twelve beats they are
# round, so the loop comes back to its first frame without a step.
SUN_TURNS, SUN_TURN = 12, 24


# -- the root ------------------------------------------------------------------------------------

def make_main(letters):
    bgs = {2: scenes.start_scene(), 3: scenes.menu_scene(), 4: scenes.seaside_scene(), 5: scenes.painter_scene(),
           6: scenes.farm_scene(), 7: scenes.classroom_scene()}
    bg_names = {2: "start", 3: "menu", 4: "seaside", 5: "garden", 6: "farm", 7: "classroom"}
    bg_spans = [span(lib.graphic(P + "bg_logo", scenes.logo_sky()), 1)]
    for f in range(2, 8):
        bg_spans.append(span(lib.graphic(P + "bg_" + bg_names[f], bgs[f]), f))
    bg_spans.append(span(Cl("FinalScene"), 8, name="bgMc"))
    clouds = make_clouds()
    # A sun with turning rays in the corner of the outdoor screens, and sails on the farm.
    sun = lib.graphic(P + "corner_sun", scenes.sun_disc(0, 0, 62))
    rays = lib.graphic(P + "corner_rays", scenes.sun_rays(74, 118, 12))

    def turn(k):
        return lambda t: {"rotation": round(30 * (k + ease(t)), 2)}
    spin_frames = SUN_TURNS * IDLE_BEAT
    spin = lib.clip(P + "CornerSun", spin_frames, [
        layer("r", burst_span(rays, spin_frames, {"rotation": 0},
                              [(k * IDLE_BEAT + IDLE_END - SUN_TURN, SUN_TURN, turn(k)) for k in range(SUN_TURNS)])),
        layer("s", span(sun))], beat=IDLE_BEAT)
    # The sea's waves roll on by one wave (80 units) and the farm's sails turn a quarter (the four
    # sails look alike) in each beat's flourish, and rest with the rest of the page between: the
    # rest starts with the pose the flourish began from, which looks the same.
    def flourish(what, pose):
        s = burst_span(what, IDLE_BEAT, pose(0), [(IDLE_START, IDLE_END - IDLE_START, lambda t: pose(ease(t)))])
        s["keys"].append(dict(frame=IDLE_END + 1, **pose(0)))
        return s
    waves = lib.graphic(P + "sea_waves", scenes.moving_waves())
    sea = lib.clip(P + "SeaWaves", IDLE_BEAT, [layer("w", flourish(waves, lambda t: {"x": round(-80 * t, 2) or 0}))],
                   beat=IDLE_BEAT)
    flutter = make_butterflies()
    sails = lib.graphic(P + "windmill_sails", scenes.windmill_sails())
    mill = lib.clip(P + "WindmillSails", IDLE_BEAT, [layer("s", flourish(sails, lambda t: {"rotation": round(90 * t, 2)}))],
                    beat=IDLE_BEAT)

    def fig(name, def_name, x, feet):
        return span(Cl(def_name), None, name=name, x=x, y=round(feet - FIGURE_H[def_name] / 2))

    figA = [dict(fig("Modelu1", "FigureStartGirl", 223, 700), frame=2), dict(fig("Modela1", "FigureMenuBear", 120, 600 + FIGURE_H["FigureMenuBear"] / 2),
                                                                             frame=3)]
    figB = [dict(fig("Modelu2", "FigureStartBoy", 1028, 700), frame=2), dict(fig("Modela2", "FigureMenuKid", 1160, 600 + FIGURE_H["FigureMenuKid"] / 2),
                                                                             frame=3)]
    thingsA, thingsB, panels, mores, menus, badges, stars, points = [], [], [], [], [], [], [], []
    for frame, label, a, b, things, panel, badge, nextb, menu, colour in PAGES:
        figA.append(dict(fig(a[0], a[1], a[2], PAGE_FEET), frame=frame))
        figB.append(dict(fig(b[0], b[1], b[2], PAGE_FEET), frame=frame))
        n0 = PAGES.index((frame, label, a, b, things, panel, badge, nextb, menu, colour)) * 2 + 1
        thingsA.append(span(Cl("Things%d" % n0), frame, name=things[0], x=470, y=430))
        thingsB.append(span(Cl("Things%d" % (n0 + 1)), frame, name=things[1], x=810, y=430))
        panels.append(span(Cl("LessonPanel%d" % (frame - 3)), frame, name=panel, x=640, y=430))
        mores.append(span(Cl("MoreGamesButton"), frame, name="moregames", x=1180, y=690))
        menus.append(span(Cl("MenuButton"), frame, name=menu, x=66, y=66))
        badges.append(span(Cl("FinalBadge%d" % (frame - 3)), frame, name=badge, x=640, y=400))
        points.append(span(Cl("PointSound"), frame, name="pointsnd", x=640, y=760, **quiet()))
    for f in (2, 4, 5, 6, 7, 8):
        stars.append(span(Cl("StarBurst"), f, name="starMc", x=640, y=400, **quiet()))
    for s in figA + figB:
        s.pop("frames", None)
    layers = [
        layer("background", *bg_spans),
        layer("sky", span(Cl(clouds), (2, 6), **quiet())),
        layer("sun", span(Cl(spin), 2, x=176, y=150, scale=0.62, **quiet()),
              *[span(Cl(spin), f, x=250, y=120, **quiet()) for f in (3, 4, 6, 7)]),
        layer("scenery", span(Cl(sea), 4, **quiet()), span(Cl(mill), 6, x=1230, y=342, scale=0.7, **quiet())),
        layer("life", span(Cl(flutter), 2, **quiet()), span(Cl(flutter), 5, **quiet())),
        layer("figure1", *figA),
        layer("figure2", *figB),
        layer("main", span(Cl("Logo"), 1, name="logoMc"), span(Cl("Title"), 2, name="titleMc", x=640, y=170),
              span(Cl("LessonIcons"), 3, name="iconMc1"), span(Cl("FinalText"), 8, name="finaltext", x=640, y=200)),
        layer("activity1", span(Cl("PlayButton"), 2, name="playbut", x=640, y=430), *thingsA,
              span(Cl("RandomPicture"), 8, name="randomMc", x=640, y=690)),
        layer("activity2", *thingsB, span(Cl("ReplayButton"), 8, name="replayBut", x=560, y=560)),
        layer("panel", *panels, span(Cl("MoreGamesButton"), 8, name="moregames3", x=740, y=560)),
        *letters_layout.root_layers(layer, span, Cl),  # letter lesson: the trace guide dragarr4 on page4
        *colour_layout.root_layers(layer, span, Cl),  # colour lesson: the trace guide dragarr2 on page2
        *animal_layout.root_layers(layer, span, Cl),  # animal lesson: roundMc and dragarr3 on page3
        layer("moregames", span(Cl("MoreGamesButton"), 2, name="moregames", x=1180, y=690),
              span(Cl("MoreGamesButton"), 3, name="moregames2", x=1180, y=690), *mores),
        layer("privacyBar", span(Cl("PrivacyBar"), 2, name="privacy_bar")),
        layer("learnMore", span(Cl("PrivacyLearnMore"), 2, name="learn_more", x=1040, y=771)),
        layer("privacyOk", span(Cl("PrivacyClose"), 2, name="close_privacy", x=1204, y=771)),
        layer("privacyButton", span(Cl("PrivacyButton"), 2, name="privacy_button", x=66, y=690)),
        layer("close", span(Cl("CloseButton"), (2, 8), name="closeBtn", x=66, y=66)),
        layer("music", span(Cl("MusicToggle"), (2, 8), name="snd_mc", x=1090, y=66)),
        layer("effects", span(Cl("EffectsToggle"), (2, 8), name="snd_mc1", x=1206, y=66)),
        layer("menuButton", *menus),
        layer("finalBadge", *badges),
        layer("privacyPanel", span(Cl("PrivacyPanel"), 2, name="privacy_panel", visible=False)),
        layer("stars", *stars),
        # On the menu the point-sound clip sparkles over the lesson to play next when a locked one
        # is pressed (the game moves it there).
        layer("pointSound", span(Cl("PointSound"), 3, name="pointsnd", x=640, y=400, scale=3.0, **quiet()), *points),
        layer("mask", span(Cl("ScreenMask"), (2, 8), name="maskanim", **quiet())),
        layer("drag", span(Cl("DragCursor"), (4, 7), name="dragMc", x=2900, y=400, **quiet())),
        layer("hand", span(Cl("ShowMeHand"), (4, 7), name="handMc", x=640, y=400, visible=False, **quiet())),
        # The promotion's panels over the drag cursor; the parents' corner between its rate buttons
        # (which it covers) and its gate (which opens over everything of the game).
        *parents_layout.under_promotion_panels(promo_layout.root_layers(layer, span, Cl),
                                               parents_layout.root_layers(layer, span, Cl)),
        layer("exit", span(Cl("ExitPanel"), (1, 8), name="mcExitAnim", x=640, y=400, visible=False)),
    ]
    lib.clip("Main", 8, layers, labels={2: "startpage", 3: "menupage", 4: "page1", 5: "page2", 6: "page3",
                                        7: "page4", 8: "finalPage"})


# -- the show-me hand ---------------------------------------------------------------------------------

# The hand that shows a stuck child the move a lesson waits for: a white cartoon glove with a blue
# cuff, its index finger pointing up and a little to the left, the fingertip on the clip's origin
# (where the code puts it). Frame 1 hovers (its shadow further off), frame 2 presses: the hand a
# little smaller, its shadow close, a ring spreading from the fingertip. Under it on both frames,
# `handGhost`, a see-through drag cursor: while the hand shows a drag, it carries a picture of the
# piece on the cursor's frame for it (the real piece stays where it is).
HAND_TILT = -16
HAND_SCALE = 0.9
HAND_PRESSED = 0.8   # the hand a little smaller as it presses (scales are kept to a tenth)


def hand_parts():
    """The glove's parts, fingertip at (0, 0): (kind, args) of rounded rectangles and paths."""
    return [
        ("rect", (-15, 0, 30, 84, 15)),                          # the index finger
        ("rect", (11, 50, 30, 44, 14)),                          # the curled middle finger
        ("rect", (37, 57, 28, 42, 13)),                          # ring finger
        ("rect", (61, 66, 24, 36, 12)),                          # little finger
        ("rect", (-18, 70, 104, 80, 32)),                        # the palm
        ("path", "M-8 134 Q-46 128 -46 98 Q-46 80 -31 80 Q-17 80 -15 98 Z"),  # the thumb
    ]


def hand_shapes(fill, outline=None, width=0):
    out = []
    for kind, a in hand_parts():
        if kind == "rect":
            x, y, w, h, r = a
            out.append(rect(x, y, w, h, r, fill, outline, width) if outline else rect(x, y, w, h, r, fill))
        else:
            out.append(path(a, fill, outline, width) if outline else path(a, fill))
    return out


def make_show_me_hand():
    glove, shade, cuff = WHITE, "#dde6f2", "#3f9cff"
    shapes = hand_shapes(None, OL, 2 * OLW + 2)  # the outline round the whole glove
    shapes = [dict(sh, fill=OL) for sh in shapes]
    shapes += hand_shapes(glove)
    # Shading on the side away from the light, and the lines between the curled fingers.
    shapes += [rect(60, 92, 24, 50, 12, shade),
               rect(8, 4, 6, 70, 3, alpha(shade, 0.9)), ellipse(-4, 14, 6, 8, alpha(WHITE, 0.9))]
    for x0, y0, x1 in ((15, 80, 37), (41, 84, 61), (64, 90, 84)):
        shapes.append(path("M%d %d Q%d %d %d %d" % (x0, y0, (x0 + x1) // 2, y0 + 10, x1, y0 + 2), None, OL, 4))
    shapes.append(path("M-15 68 Q0 74 12 66", None, OL, 4))  # the index finger's knuckle
    shapes.append(path("M-30 96 Q-34 110 -22 122", None, alpha(OL, 0.6), 4))  # the thumb's crease
    # The cuff, a blue band round the wrist.
    shapes += [rect(-26, 140, 120, 36, 16, cuff, OL, OLW), rect(-18, 146, 104, 8, 4, alpha(WHITE, 0.45))]
    hand = lib.graphic(P + "hand_glove", shapes)
    shadow = lib.graphic(P + "hand_shadow", hand_shapes(alpha("#1a0f08", 0.22)) +
                         [rect(-26, 140, 120, 36, 16, alpha("#1a0f08", 0.22))])
    # The ring round the fingertip: outlined, so that it shows on a white card as on the sky.
    ring = lib.graphic(P + "hand_ring", [circle(0, 0, 34, None, OL, 12), circle(0, 0, 34, None, "#ffb21c", 7),
                                         circle(0, 0, 34, None, alpha(WHITE, 0.6), 2)])
    ripple = lib.clip("HandRipple", 10, [layer("ring", span(ring, (1, 10), scale=0.5, alpha=1.0, tween=True,
                                                             keys=[{"frame": 10, "scale": 1.7, "alpha": 0}],
                                                             **quiet()))],
                      actions={10: ["stop"]})
    k = HAND_SCALE
    lib.clip("ShowMeHand", 2, [
        layer("ghost", span(Cl("DragCursor"), (1, 2), name="handGhost", alpha=0.6, visible=False, **quiet())),
        layer("shadow", span(shadow, 1, x=12, y=16, scale=k, rotation=HAND_TILT),
              span(shadow, 2, x=5, y=7, scale=HAND_PRESSED, rotation=HAND_TILT)),
        layer("ripple", span(Cl(ripple), 2, **quiet())),
        layer("hand", span(hand, 1, scale=k, rotation=HAND_TILT), span(hand, 2, scale=HAND_PRESSED, rotation=HAND_TILT)),
    ], actions={1: ["stop"], 2: ["stop"]})


# What the game code relies on: the root's pieces by instance name with their frames, and the
# frames and actions of the clips it moves. check_contract() refuses to write a file that
# breaks any of it.
ROOT_PIECES = [
    ("logoMc", "Logo", [1]), ("maskanim", "ScreenMask", [list(range(2, 9))]),
    ("snd_mc", "MusicToggle", [list(range(2, 9))]), ("snd_mc1", "EffectsToggle", [list(range(2, 9))]),
    ("closeBtn", "CloseButton", [list(range(2, 9))]), ("mcExitAnim", "ExitPanel", [list(range(1, 9))]),
    ("starMc", "StarBurst", [2, 4, 5, 6, 7, 8]), ("dragMc", "DragCursor", [list(range(4, 8))]),
    ("handMc", "ShowMeHand", [list(range(4, 8))]), ("pointsnd", "PointSound", [3, 4, 5, 6, 7]),
    ("Modelu1", None, [2]), ("Modelu2", None, [2]), ("titleMc", "Title", [2]), ("playbut", "PlayButton", [2]),
    ("moregames", "MoreGamesButton", [2, 4, 5, 6, 7]), ("privacy_bar", "PrivacyBar", [2]),
    ("close_privacy", "PrivacyClose", [2]), ("learn_more", "PrivacyLearnMore", [2]),
    ("privacy_button", "PrivacyButton", [2]), ("privacy_panel", "PrivacyPanel", [2]),
    ("iconMc1", "LessonIcons", [3]), ("Modela1", None, [3]), ("Modela2", None, [3]),
    ("moregames2", "MoreGamesButton", [3]), ("finaltext", "FinalText", [8]), ("bgMc", "FinalScene", [8]),
    ("replayBut", "ReplayButton", [8]), ("moregames3", "MoreGamesButton", [8]), ("randomMc", "RandomPicture", [8]),
]
CLIP_FRAMES = {  # name: (frames, {frame: actions})
    "Logo": (88, {88: ["call logoDone", "stop"]}), "ScreenMask": (12, {1: ["stop"], 12: ["stop"]}),
    "MusicToggle": (2, {1: ["stop"]}), "EffectsToggle": (2, {1: ["stop"]}), "CloseButton": (1, {}),
    "StarBurst": (24, {1: ["stop"], 24: ["stop"]}), "DragCursor": (59, {f: ["stop"] for f in range(1, 60)}),
    "PointSound": (35, {1: ["stop"], 3: ["call pointsound"], 35: ["stop"]}),
    "RandomPicture": (5, {f: ["stop"] for f in range(1, 6)}),
    "ShowMeHand": (2, {1: ["stop"], 2: ["stop"]}),
}


def check_contract():
    main = lib.clips["Main"]
    assert main["frames"] == 8 and "actions" not in main
    assert main["labels"] == {"2": "startpage", "3": "menupage", "4": "page1", "5": "page2", "6": "page3",
                              "7": "page4", "8": "finalPage"}
    placed = {}
    for lay in main["layers"]:
        for sp in lay["spans"]:
            frames = [sp["frame"]] if "frame" in sp else list(range(sp["frames"][0], sp["frames"][1] + 1))
            placed.setdefault(sp.get("name"), []).append((frames, sp.get("clip")))
    pieces = list(ROOT_PIECES)
    for frame, label, a, b, things, panel, badge, nextb, menu, colour in PAGES:
        pieces += [(a[0], a[1], [frame]), (b[0], b[1], [frame]), (things[0], None, [frame]),
                   (things[1], None, [frame]), (panel, None, [frame]), (badge, None, [frame]),
                   (menu, "MenuButton", [frame])]
    for name, def_name, spans in pieces:
        got = placed.get(name, [])
        want = [s if isinstance(s, list) else [s] for s in spans]
        assert sorted(f for f, _ in got) == sorted(want), "%s on frames %s, wants %s" % (name, got, want)
        assert def_name is None or all(c == def_name for _, c in got), name
    for name, (frames, actions) in CLIP_FRAMES.items():
        c = lib.clips[name]
        assert c["frames"] == frames, name
        assert {int(k): v for k, v in c.get("actions", {}).items()} == actions, name
    for c in lib.clips.values():
        for f, acts in c.get("actions", {}).items():
            for a in acts:
                assert not a.startswith("call ") or a in ("call logoDone", "call pointsound"), a


def make():
    make_figures()
    make_buttons()
    make_toggles()
    make_effects()
    make_show_me_hand()
    make_exit_panel()
    letters = make_title()
    make_privacy()
    make_menu()
    make_great_ribbon()
    make_final_badge_body()
    make_page_pieces()
    make_final()
    make_logo(letters)
    make_main(letters)
    check_contract()


def main():
    run_generator(lib, sys.argv[1:], os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art", "shell.json"),
                  make)


if __name__ == "__main__":
    main()
