#!/usr/bin/env python3
"""make_parents.py - writes art/parents.json: the art of the parents' corner.

  - the parents' button `parents_Button`: small and plain, a grown-up's control, not a child's;
  - the corner `parents_Corner`, a screen of its own: `close`, the tabs `tab1` .. `tab4` (frame 1
    resting, 2 chosen) and the pages `page_mc` (frame n: page n of parents_layout.PAGES):
      1 Settings: the switches `sw_music`, `sw_effects`, `sw_voice` (frame 1 on, 2 off) with the
        voice's label `voice_label`, `sw_lessons` (frame 1 in order, 2 all open), `sw_keep`
        (frame 1 on, 2 off);
      2 Played: per lesson (in play order) the badge `when1` .. `when4` (see WHEN_FRAMES) and the
        tick `done1` .. `done4` (frame 1 not finished, 2 finished), the meters `meter1` ..
        `meter7` (frame k + 1: k counted), the button `forget` and its question `forget_ask`
        with `yes` and `no`;
      3 About: what the game is, its four lessons, the version (from CMakeLists.txt);
      4 Privacy: the privacy page that ships with the game (server/privacy-mobile.html), drawn
        here, so that it reads without a network.

    python3 tools/art/parents/make_parents.py          # writes art/parents.json

Depends on: the Python 3 standard library; parents_layout.py beside it; tools/art/shapes.py and
make_shell.py (the lessons' pictures of the menu).
"""

import html
import math
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import parents_layout as place  # noqa: E402
import make_shell  # noqa: E402
from shapes import (OL, OLW, WHITE, Cl, Library, alpha, button_base, circle, cloud, dark, ellipse, icon, layer,  # noqa: E402
                    light, lin, outlined_text, path, pill, poly, quiet, rect, rounded_star, run_generator,
                    scaled, span, text, text_width, vgrad)

lib = Library()
P = "parents_"
GREEN, ORANGE, RED, BLUE, PURPLE, TEAL = "#3fbf4f", "#ff9a2e", "#f0524a", "#3a8dff", "#9b5de5", "#24b3b8"
NAVY, INK, SOFT = "#2e5496", "#4a3a2a", "#7a6a5a"
LESSON_COLOURS = ("#f0524a", PURPLE, "#4cc35a", "#3a8dff")


def version():
    with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
        return re.search(r"project\(\w+ VERSION ([0-9.]+)", f.read()).group(1)


def privacy_text():
    """The privacy page's headings and paragraphs, as (is_heading, text), in order."""
    with open(os.path.join(ROOT, "server", "privacy-mobile.html")) as f:
        page = f.read()
    body = re.sub(r"<script.*?</script>", "", page[page.find("<body"):], flags=re.S)
    out = []
    for tag, inner in re.findall(r"<(h1|h2|p)\b[^>]*>(.*?)</\1>", body, flags=re.S):
        words = " ".join(html.unescape(re.sub(r"<[^>]+>", "", inner)).split())
        out.append((tag != "p", words))
    return out


def wrap(words, size, width):
    lines, now = [], ""
    for w in words.split():
        trial = (now + " " + w).strip()
        if now and text_width(trial, size) * 0.92 > width:
            lines.append(now)
            now = w
        else:
            now = trial
    return lines + ([now] if now else [])


# -- icons ------------------------------------------------------------------------------------------

def grown_up_icon(c):
    """Two heads, a big one and a small one: a grown-up with a child."""
    return [circle(-8, -8, 9, c), path("M-24 16 Q-24 2 -8 2 Q8 2 8 16 Z", c),
            circle(12, -1, 6, c), path("M2 16 Q2 7 12 7 Q22 7 22 16 Z", c)]


def gear_icon(c):
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        ca, sa = math.cos(a), math.sin(a)
        pts = [(-6, -29), (6, -29), (7, -15), (-7, -15)]
        teeth.append(path(poly([(x * ca - y * sa, x * sa + y * ca) for x, y in pts]), c))
    return [circle(0, 0, 20, c)] + teeth + [circle(0, 0, 8, WHITE)]


def star_icon(c):
    return [path(rounded_star(0, 1, 26, 13), c, c, 4)]


def info_icon(c):
    return [circle(0, -20, 7, c), rect(-6, -8, 12, 32, 5, c), rect(-12, -8, 10, 8, 3, c), rect(-12, 18, 24, 8, 3, c)]


def shield_icon(c):
    return [path("M0 -28 L24 -18 Q24 14 0 28 Q-24 14 -24 -18 Z", c),
            path("M-10 0 L-3 8 L11 -8", None, WHITE, 6)]


def note_icon(c):
    return [path("M-8 14 L-8 -20 L20 -26 L20 8", None, c, 7), circle(-14, 15, 9, c), circle(14, 9, 9, c)]


def speaker_icon(c):
    return [path("M-24 -9 L-12 -9 L3 -22 L3 22 L-12 9 L-24 9 Z", c, c, 5),
            path("M11 -10 Q18 0 11 10", None, c, 6), path("M18 -19 Q31 0 18 19", None, c, 6)]


def voice_icon(c):
    return [circle(-4, -6, 15, c), path("M-26 26 Q-26 8 -4 8 Q18 8 18 26 Z", c),
            path("M20 -14 Q27 -6 20 2", None, c, 5), path("M26 -22 Q37 -6 26 10", None, c, 5)]


def lock_open_icon(c):
    return [path("M-10 -4 L-10 -16 Q-10 -28 2 -28 Q14 -28 14 -18", None, c, 7), rect(-18, -6, 36, 28, 7, c)]


def path_icon(c):
    """Dots along a road: one after another."""
    return [circle(x, 0, 7, c) for x in (-24, -8, 8, 24)] + [path("M24 -10 L34 0 L24 10", None, c, 5)]


def keep_icon(c):
    return [path("M-16 -22 L16 -22 L16 24 L0 12 L-16 24 Z", c)]


def disc(colour, shapes, r=34):
    return [circle(0, 4, r, alpha("#1a0f08", 0.2)), circle(0, 0, r, lin(0, -r, 0, r, light(colour, 0.2), colour), OL, 5)] + \
        scaled(shapes, r / 34.0)


# -- the parents' button ------------------------------------------------------------------------------

def make_button():
    # Plain and quiet, so that a child's eye goes to the bright controls; a grown-up reads it.
    w, h = 164, 52
    face = [rect(-w / 2, -h / 2 + 3, w, h, h / 2, alpha("#1a0f08", 0.12)),
            rect(-w / 2, -h / 2, w, h, h / 2, alpha("#f4f6fa", 0.92), alpha("#5a6478", 0.7), 3)]
    face += [dict(s) for s in scaled(grown_up_icon("#5a6478"), 0.9, -54, 2)]
    face += [text("Parents", 20, 9, 24, "#5a6478")]
    lib.clip(P + "Button", 1, [layer("face", span(lib.graphic(P + "button", face)))])


# -- the corner ---------------------------------------------------------------------------------------

BOARD = (40, 228, 1200, 548)   # the page area: x, y, width, height


def make_backdrop():
    sky = [rect(0, 0, 1280, 800, 0, vgrad(0, 800, "#cfeeff", "#fff6e6"))]
    for cx, cy, s in ((150, 110, 0.6), (1000, 60, 0.45)):
        sky += cloud(cx, cy, s)
    sky += [ellipse(200, 880, 520, 160, "#a8e08f"), ellipse(1100, 890, 560, 170, "#8fd67a")]
    x, y, w, h = BOARD
    sky += [rect(x, y + 12, w, h, 40, alpha("#1a0f08", 0.18)),
            rect(x, y, w, h, 40, lin(0, y, 0, y + h, "#fffdf7", "#fff1d8"), OL, OLW),
            rect(x + 16, y + 16, w - 32, h - 32, 28, None, alpha("#ffb020", 0.5), 4)]
    sky += [dict(s) for s in scaled(grown_up_icon(NAVY), 2.2, 96, 76)]
    sky += outlined_text("For parents", 150, 98, 60, ORANGE, width=9, align="left", shadow=False)
    return lib.graphic(P + "backdrop", sky)


TAB_W, TAB_H, TAB_Y = 270, 100, 168
TAB_XS = (205, 490, 775, 1060)
TAB_ICONS = (gear_icon, star_icon, info_icon, shield_icon)
TAB_COLOURS = (BLUE, ORANGE, TEAL, GREEN)


def make_tabs():
    tabs = []
    for i, (title, draw, colour) in enumerate(zip(place.PAGES, TAB_ICONS, TAB_COLOURS)):
        rest = [rect(-TAB_W / 2, -TAB_H / 2, TAB_W, TAB_H, 34, WHITE, alpha(colour, 0.9), 5)]
        rest += [dict(s) for s in scaled(draw(colour), 1.0, -TAB_W / 2 + 52, 0)]
        rest += [text(title, 30, 12, 34, dark(colour, 0.2))]
        chosen = pill(TAB_W, TAB_H, colour) + [dict(s) for s in scaled(draw(WHITE), 1.0, -TAB_W / 2 + 52, 0)]
        chosen += outlined_text(title, 30, 12, 34, WHITE, outline=dark(colour, 0.35), width=6, shadow=False)
        g1 = lib.graphic(P + "tab%d_rest" % (i + 1), rest)
        g2 = lib.graphic(P + "tab%d_chosen" % (i + 1), chosen)
        c = lib.clip(P + "Tab%d" % (i + 1), 2, [layer("face", span(g1, 1), span(g2, 2))], actions={1: ["stop"], 2: ["stop"]})
        tabs.append(layer("tab%d" % (i + 1), span(Cl(c), name="tab%d" % (i + 1), x=TAB_XS[i], y=TAB_Y)))
    return tabs


SW_W, SW_H = 200, 96


def switch_clip(name, first, second, size=30):
    """A two-way switch: (label, colour, knob on the right) for frame 1 and for frame 2."""
    frames = []
    for f, (label, colour, right) in enumerate((first, second), 1):
        w, h = SW_W, SW_H
        g = [rect(-w / 2, -h / 2 + 5, w, h, h / 2, alpha("#1a0f08", 0.22)),
             rect(-w / 2, -h / 2, w, h, h / 2, lin(0, -h / 2, 0, h / 2, light(colour, 0.2), colour), OL, OLW)]
        kx = w / 2 - h / 2 if right else -w / 2 + h / 2
        g += [circle(kx, 0, h / 2 - 10, lin(0, -h / 2, 0, h / 2, WHITE, "#e8eef5"), OL, 5)]
        tx = -w / 2 + (w - h) / 2 + 6 if right else w / 2 - (w - h) / 2 - 6
        g += outlined_text(label, tx, size * 0.36, size, WHITE, outline=dark(colour, 0.4), width=6, shadow=False)
        frames.append(span(lib.graphic(P + name.lower() + "_%d" % f, g), f))
    return lib.clip(P + name, 2, [layer("face", *frames)], actions={1: ["stop"], 2: ["stop"]})


GREY = "#9aa3b2"
COLUMNS, ROWS = (70, 660), (322, 450, 578)
SW_X = 450  # a switch's centre from its column's left


def make_settings_page():
    on_off = switch_clip("OnOffSwitch", ("On", GREEN, True), ("Off", GREY, False))
    lessons = switch_clip("LessonsSwitch", ("In order", BLUE, True), ("All open", ORANGE, False), size=24)
    rows = [  # icon, colour, title, note, switch piece, its clip, x of the column, y
        (note_icon, ORANGE, "Music", "tunes while playing", "sw_music", on_off, COLUMNS[0], ROWS[0]),
        (speaker_icon, "#ff7aa8", "Effects", "sounds of taps", "sw_effects", on_off, COLUMNS[0], ROWS[1]),
        (path_icon, BLUE, "Lessons", "which ones open", "sw_lessons", lessons, COLUMNS[1], ROWS[0]),
        (keep_icon, GREEN, "Keep progress", "between visits", "sw_keep", on_off, COLUMNS[1], ROWS[1]),
    ]
    shapes, layers = [], []
    for draw, colour, title, note, piece, clip, x, y in rows:
        shapes += [dict(s) for s in scaled(disc(colour, draw(WHITE)), 1.0, x + 40, y)]
        shapes += [text(title, x + 92, y - 2, 34, INK, align="left"), text(note, x + 92, y + 30, 22, SOFT, align="left",
                                                                           bold=False)]
        layers.append(layer(piece, span(Cl(clip), name=piece, x=x + SW_X, y=y)))
    # The voice's row, shown once the game speaks; the language of these pages will take the
    # row beside it.
    x, y = COLUMNS[0], ROWS[2]
    voice = [dict(s) for s in scaled(disc(PURPLE, voice_icon(WHITE)), 1.0, x + 40, y)]
    voice += [text("Voice", x + 92, y - 2, 34, INK, align="left"),
              text("words the game says", x + 92, y + 30, 22, SOFT, align="left", bold=False)]
    voice_label = lib.clip(P + "VoiceLabel", 1, [layer("l", span(lib.graphic(P + "voice_label", voice)))])
    layers.append(layer("voice_label", span(Cl(voice_label), name="voice_label", **quiet())))
    layers.append(layer("sw_voice", span(Cl(on_off), name="sw_voice", x=x + SW_X, y=y)))
    shapes += [text("These settings are kept on this device.", 640, 730, 24, SOFT, bold=False)]
    page = [layer("rows", span(lib.graphic(P + "settings_rows", shapes)))] + layers
    return page


def when_clip():
    words = ["not played yet", "today", "yesterday"] + ["%d days ago" % d for d in range(2, 7)] + \
        ["a week ago", "weeks ago", "over two months ago"]
    assert len(words) == place.WHEN_FRAMES
    frames = []
    for f, w in enumerate(words, 1):
        recent = 2 <= f <= 3
        colour = GREEN if recent else BLUE if 1 < f <= 9 else GREY
        face = [rect(-110, -26, 220, 52, 26, WHITE if f > 1 else "#f4f4f4", alpha(colour, 0.9), 4)]
        # A little calendar page before the words.
        face += [rect(-98, -16, 30, 30, 6, WHITE, colour, 4), rect(-98, -16, 30, 9, 4, colour)]
        face += [text(w, 14, 8, 22 if len(w) < 14 else 19, dark(colour, 0.25) if f > 1 else SOFT)]
        frames.append(span(lib.graphic(P + "when%d" % f, face), f))
    return lib.clip(P + "LastPlayed", place.WHEN_FRAMES, [layer("face", *frames)],
                    actions={f: ["stop"] for f in range(1, place.WHEN_FRAMES + 1)})


def done_clip():
    no = [rect(-72, -24, 144, 48, 24, "#f4f4f4", alpha(GREY, 0.8), 3), text("not finished", 0, 7, 19, SOFT, bold=False)]
    yes = [rect(-72, -21, 144, 48, 24, alpha("#1a0f08", 0.18)),
           rect(-72, -24, 144, 48, 24, lin(0, -24, 0, 24, "#fff3a0", "#ffc23a"), OL, 4),
           path("M-56 0 L-48 9 L-34 -9", None, OL, 6), text("finished", 12, 8, 22, OL)]
    return lib.clip(P + "Finished", 2, [layer("face", span(lib.graphic(P + "done_no", no), 1),
                                              span(lib.graphic(P + "done_yes", yes), 2))],
                    actions={1: ["stop"], 2: ["stop"]})


METER_W = 230


def meter_clip(n, of, noun, colour):
    frames = []
    for k in range(of + 1):
        w = METER_W
        g = [text("%d of %d %s" % (k, of, noun), -w / 2, -10, 19, INK, align="left", bold=k > 0)]
        g += [rect(-w / 2, 2, w, 24, 12, "#ece6da", alpha(OL, 0.6), 3)]
        if k:
            fw = max(24, w * k / of)
            g += [rect(-w / 2, 2, fw, 24, 12, lin(0, 2, 0, 26, light(colour, 0.25), colour), alpha(OL, 0.6), 3)]
        frames.append(span(lib.graphic(P + "meter%d_%d" % (n, k), g), k + 1))
    return lib.clip(P + "Meter%d" % n, of + 1, [layer("bar", *frames)], actions={f: ["stop"] for f in range(1, of + 2)})


ROW_Y = (292, 394, 496, 598)


def make_played_page():
    when = when_clip()
    done = done_clip()
    pics = make_shell.lesson_pictures()
    shapes, layers = [], []
    for i, y in enumerate(ROW_Y):
        colour = LESSON_COLOURS[i]
        shapes += [rect(62, y - 46, 1156, 92, 26, alpha(colour, 0.08), alpha(colour, 0.35), 3)]
        shapes += [circle(112, y, 42, WHITE, alpha(colour, 0.7), 4)] + [dict(s) for s in scaled(pics[i], 0.3, 112, y)]
        shapes += [text(place.LESSONS[i], 170, y + 12, 34, INK, align="left")]
        layers.append(layer("when%d" % (i + 1), span(Cl(when), name="when%d" % (i + 1), x=445, y=y, **quiet())))
        layers.append(layer("done%d" % (i + 1), span(Cl(done), name="done%d" % (i + 1), x=640, y=y, **quiet())))
    slot = {}
    for n, (lesson, of, noun) in enumerate(place.MEASURES, 1):
        k = slot.get(lesson, 0)
        slot[lesson] = k + 1
        c = meter_clip(n, of, noun, LESSON_COLOURS[lesson - 1])
        layers.append(layer("meter%d" % n, span(Cl(c), name="meter%d" % n, x=850 + 250 * k, y=ROW_Y[lesson - 1],
                                                **quiet())))
    shapes += [text("Kept on this device only, never sent anywhere.", 70, 712, 24, SOFT, align="left", bold=False)]
    forget = lib.graphic(P + "forget", pill(270, 96, RED) + outlined_text("Forget this", 0, 12, 34, WHITE, width=6,
                                                                         shadow=False))
    layers.append(layer("forget", span(Cl(lib.clip(P + "Forget", 1, [layer("f", span(forget))])), name="forget",
                                       x=1070, y=706)))
    # The second confirmation, over the page.
    ask = [rect(0, 0, 1280, 800, 0, alpha("#1c2a4a", 0.55)),
           rect(290, 296, 700, 380, 40, alpha("#1a0f08", 0.25)),
           rect(290, 284, 700, 380, 40, lin(0, 284, 0, 664, "#fffaf0", "#ffe9c4"), OL, OLW)]
    ask += outlined_text("Forget what was played?", 640, 372, 46, RED, width=7, shadow=False)
    ask += [text("The days and the counts on this device are cleared.", 640, 428, 24, INK, bold=False),
            text("The settings stay as they are.", 640, 462, 24, INK, bold=False)]
    yes = lib.graphic(P + "forget_yes", pill(250, 100, RED) + outlined_text("Forget", 0, 12, 36, WHITE, width=6,
                                                                           shadow=False))
    no = lib.graphic(P + "forget_no", pill(250, 100, GREEN) + outlined_text("Keep", 0, 12, 36, WHITE, width=6,
                                                                          shadow=False))
    ask_clip = lib.clip(P + "ForgetAsk", 1, [
        layer("card", span(lib.graphic(P + "forget_card", ask))),
        layer("yes", span(Cl(lib.clip(P + "ForgetYes", 1, [layer("f", span(yes))])), name="yes", x=500, y=570)),
        layer("no", span(Cl(lib.clip(P + "ForgetNo", 1, [layer("f", span(no))])), name="no", x=780, y=570))])
    layers.append(layer("forget_ask", span(Cl(ask_clip), name="forget_ask", visible=False)))
    return [layer("rows", span(lib.graphic(P + "played_rows", shapes)))] + layers


ABOUT_LESSONS = (
    "Letters: trace the 26 letters A to Z, stroke by stroke, and four sheets of practice strokes.",
    "Colours: paint ten pictures with a brush, and find the things of nine colour families.",
    "Animals: care for four animals, and put eighteen pieces on their places in a picture book.",
    "Numbers: fill ten targets with one to ten things, and match fourteen pictures to their places.",
)


def make_about_page():
    pics = make_shell.lesson_pictures()
    shapes = outlined_text("Little Lessons", 80, 310, 50, BLUE, width=8, align="left", shadow=False)
    shapes += [text("A lesson game for children of about 3 to 6. Nothing is scored or timed: every answer",
                    80, 356, 24, INK, align="left", bold=False),
               text("is met with sound and animation. The lessons open one after another; each has two",
                    80, 388, 24, INK, align="left", bold=False),
               text("parts, played in either order, and takes a young child about five to fifteen minutes.",
                    80, 420, 24, INK, align="left", bold=False)]
    for i, line_text in enumerate(ABOUT_LESSONS):
        y = 476 + 64 * i
        shapes += [circle(110, y, 28, WHITE, alpha(LESSON_COLOURS[i], 0.8), 4)] + \
            [dict(s) for s in scaled(pics[i], 0.2, 110, y)]
        shapes += [text(line_text, 156, y + 8, 23, INK, align="left", bold=False)]
    shapes += [text("Version " + version(), 1200, 740, 24, SOFT, align="right", bold=True)]
    return [layer("about", span(lib.graphic(P + "about", shapes)))]


def make_privacy_page():
    """The page's title across the board, then its sections in two columns."""
    parts = privacy_text()
    title = [w for heading, w in parts[:1] if heading]
    sections, now = [], None
    for heading, words in parts[len(title):]:
        if heading or now is None:
            now = [words if heading else None, []]
            sections.append(now)
        if not heading:
            now[1].append(words)
    shapes = [text(w, 80, 298, 34, NAVY, align="left") for w in title]
    def height(section):
        return 34 * bool(section[0]) + 28 * sum(len(wrap(w, 21, 540)) for w in section[1]) + 18
    total, half, run = sum(height(sc) for sc in sections), 0, 0
    while half < len(sections) and run + height(sections[half]) / 2 < total / 2:
        run += height(sections[half])
        half += 1
    for col, x in ((sections[:half], 80), (sections[half:], 660)):
        y = 344
        for heading, paragraphs in col:
            if heading:
                shapes += [text(heading, x, y, 26, NAVY, align="left")]
                y += 34
            for words in paragraphs:
                for ln in wrap(words, 21, 540):
                    shapes += [text(ln, x, y, 21, INK, align="left", bold=False)]
                    y += 28
            y += 18
        assert y < 770, "the privacy page runs off the board (%d)" % y
    return [layer("privacy", span(lib.graphic(P + "privacy", shapes)))]


def make_corner():
    pages = [make_settings_page(), make_played_page(), make_about_page(), make_privacy_page()]
    page_layers = []
    for f, page in enumerate(pages, 1):
        for lay in page:
            page_layers.append(layer("p%d_%s" % (f, lay["name"]), *[dict(s, frame=f) for s in lay["spans"]]))
    pages_clip = lib.clip(P + "Pages", len(pages), page_layers, actions={f: ["stop"] for f in range(1, len(pages) + 1)})
    close = lib.clip(P + "Close", 1, [layer("face", span(lib.graphic(P + "close", button_base(52, RED) + icon(
        make_shell.x_icon()))))])
    lib.clip(P + "Corner", 1, [
        layer("backdrop", span(make_backdrop())),
        *make_tabs(),
        layer("pages", span(Cl(pages_clip), name="page_mc")),
        layer("close", span(Cl(close), name="close", x=1196, y=78)),
    ])


def make():
    make_button()
    make_corner()


def main():
    run_generator(lib, sys.argv[1:], os.path.join(ROOT, "art", "parents.json"), make)


if __name__ == "__main__":
    main()
