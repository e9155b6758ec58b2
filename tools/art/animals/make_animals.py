#!/usr/bin/env python3
"""make_animals.py - writes art/animals.json: the art of the animals and find-the-place lesson
("page3").

  - the find-the-place game (panel frame 2): the page viewer `boxMc` with its two box clips,
    six page scenes (sky, sea, garden, kitchen, play room, night) with three places each that
    show the piece's shadow until it is filled, the eighteen pieces `bb1` .. `bb18`, the four
    page-turn buttons, the guide figure and its praise;
  - the animal game (panel frame 3): the stage `ic2` with the basket `tin1` and the holder
    `tin2` of the four animation clips (a puppy, a kitten, a bunny and a piglet, each fed with
    the spoon, washed, showered, dried and dressed up), the item tray `iconMc1`, the turn
    marks, the next-turn button, the guide figure and its messages;
  - on the root: the trace guide `dragarr3` (five big arrows with their checkpoints) and the
    drop target `roundMc` with its drop area `hitS`;
  - what the drag cursor carries on this lesson's frames.

The timing of the animation clips comes from animal_table.py, the places from animal_layout.py,
the pictures from pictures.py.

    python3 tools/art/animals/make_animals.py                  # writes art/animals.json
    python3 tools/art/animals/make_animals.py --preview FILE   # also a contact sheet for the art viewer:
        little-lessons --headless --shots DIR --art art/shell.json --art art/animals.json --art FILE --root animals_Preview

Depends on: the Python 3 standard library; animal_table.py, animal_layout.py, pictures.py beside
it; tools/art/shapes.py and figures.py.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import animal_table as table  # noqa: E402
import figures  # noqa: E402
from lesson_pieces import stop_all, way_layers  # noqa: E402
import animal_layout as place  # noqa: E402
import pictures as pic  # noqa: E402
from shapes import (OL, OLW, WHITE, Cl, Library, alpha, button_base, circle, dark, ellipse, fmt, gold_star,  # noqa: E402
                    run_generator, icon, layer, light, lin, line, outlined_text, path, poly, preview_clip, quiet,
                    recolour, rect, scaled, span, sparkle)

lib = Library()
P = "animals_"
GREEN = "#3fbf4f"
HIT_HALF = 40          # half the side of a checkpoint
PEN_HIT_HALF = 14      # the drag cursor's hit area (a circle of radius 14)


def silhouette(shapes, colour):
    """The piece's shadow on its place: its exact outline in one colour (shown see-through)."""
    return recolour(shapes, lambda c: colour)


# -- the find-the-place game -------------------------------------------------------------------------

def make_pieces():
    s = 1 / place.VIEWER_SCALE  # a place shows its piece at the piece's own size on the screen
    for n, (name, draw) in pic.PIECES.items():
        shapes = draw()
        g = lib.graphic(P + "piece_" + name, shapes)
        # On the panel: the piece on a soft round card, so that it reads as something to take.
        card = lib.graphic(P + "piece_card%d" % n, [circle(0, 4, 48, alpha("#1a0f08", 0.15)),
                                                    circle(0, 0, 48, "#fffaf0", alpha("#e0c08a", 0.9), 4)])
        lib.clip(P + "Piece%d" % n, 1, [layer("card", span(card)), layer("piece", span(g))])
        # On the cursor: a little bigger, lifted.
        lifted = lib.graphic(P + "piece_lifted%d" % n, [ellipse(6, 40, 36, 9, alpha("#1a0f08", 0.2))])
        lib.clip(P + "PieceCursor%d" % n, 1, [layer("shadow", span(lifted)), layer("piece", span(g, scale=1.15))])
        # The place: frame 1 the piece's shadow, frame 2 the piece itself.
        night = table.page_of(n) == 6
        shadow = lib.graphic(P + "place_shadow%d" % n, scaled(silhouette(shapes, "#e6ecff" if night else "#34425e"), s))
        filled = lib.graphic(P + "place_filled%d" % n, scaled(shapes, s))
        lib.clip(P + "Place%d" % n, 2, [layer("face", span(shadow, 1, alpha=0.55 if night else 0.4), span(filled, 2))],
                 actions={1: ["stop"]})


def make_viewer():
    spans_scene, place_layers = [], {k: [] for k in range(3)}
    for p in range(1, 7):
        g = lib.graphic(P + "page%d" % p, pic.page_scene(p, place.PAGE_W, place.PAGE_H))
        spans_scene.append(span(g, p))
        for k in range(3):
            n = 3 * p - 2 + k
            x, y = pic.PLACES[n]
            place_layers[k].append(span(Cl(P + "Place%d" % n), p, name="b%d" % n, x=x, y=y))
    # Frame 7 has no page of its own: it goes straight on to page 1.
    actions = stop_all(6)
    actions[7] = ["goto 1"]
    lib.clip(P + "Box", table.BOX_FRAMES, [layer("scene", *spans_scene)] +
             [layer("place%d" % k, *place_layers[k]) for k in range(3)], actions=actions)
    hx, hy = table.HOME
    lib.clip(P + "Viewer", 1, [layer("box1", span(Cl(P + "Box"), name="boxMc1", x=hx, y=hy)),
                               layer("box2", span(Cl(P + "Box"), name="boxMc2", x=370, y=hy, visible=False))])
    # The frame round the viewer's window: the board's own paper with a hole, so that a box
    # sliding in or out is seen only through the window.
    w, h = place.PAGE_W * place.VIEWER_SCALE, place.PAGE_H * place.VIEWER_SCALE
    vx, vy = place.VIEWER_AT
    bx0, by0, bx1, by1 = -474 - vx, -284 - vy, 474 - vx, 284 - vy
    hole = "M%s %s L%s %s L%s %s L%s %s Z M%s %s L%s %s L%s %s L%s %s Z" % tuple(fmt(v) for v in (
        bx0, by0, bx1, by0, bx1, by1, bx0, by1, -w / 2, -h / 2, -w / 2, h / 2, w / 2, h / 2, w / 2, -h / 2))
    cover = [path(hole, lin(0, by0, 0, by1, "#fffdf7", "#fff3dc"), rule="evenodd"),
             rect(-w / 2 - 9, -h / 2 - 9, w + 18, h + 18, 18, None, "#c0803a", 16),
             rect(-w / 2 - 17, -h / 2 - 17, w + 34, h + 34, 24, None, OL, 4),
             rect(-w / 2 - 1, -h / 2 - 1, w + 2, h + 2, 10, None, OL, 4)]
    for x, y in ((-w / 2 - 10, -h / 2 - 10), (w / 2 + 10, -h / 2 - 10), (-w / 2 - 10, h / 2 + 10), (w / 2 + 10, h / 2 + 10)):
        cover += gold_star(x, y, 16)
    lib.clip(P + "ViewerFrame", 1, [layer("frame", span(lib.graphic(P + "viewer_frame", cover)))])


def make_turn_buttons():
    arrows = {"v1": 0, "v3": -90, "v2": 180, "v4": 90}  # the way the arrow points
    colours = {"v1": "#3a86ff", "v2": "#3a86ff", "v3": "#9b5de5", "v4": "#9b5de5"}
    for name, a in arrows.items():
        r = math.radians(a)
        c, s = math.cos(r), math.sin(r)

        def pt(x, y):
            return (x * c - y * s, x * s + y * c)
        shaft = [pt(-24, 0), pt(6, 0)]
        head = [pt(0, -26), pt(28, 0), pt(0, 26)]
        face = button_base(52, colours[name]) + icon([line(shaft, WHITE, 18), path(poly(head), WHITE, WHITE, 10)])
        lib.clip(P + "TurnButton_" + name, 1, [layer("face", span(lib.graphic(P + "turn_" + name, face)))])


def figure_clip(name, idle, talking, scale):
    """A guide figure with its feet on its origin: frame 1 idle (breathing), frame 2 talking (a hop)."""
    g1 = lib.graphic(P + name + "_idle", [ellipse(0, -2, 70, 12, alpha("#1a0f08", 0.16))] + idle)
    g2 = lib.graphic(P + name + "_talk", [ellipse(0, -2, 70, 12, alpha("#1a0f08", 0.16))] + talking)
    breathe = lib.clip(P + name + "Idle", 48, [layer("body", span(g1, (1, 48), scale=scale, tween=True, keys=[
        {"frame": 24, "scaleY": round(scale * 1.025, 4), "scaleX": round(scale * 0.99, 4), "tween": True},
        {"frame": 48, "scaleY": scale, "scaleX": scale}]))])
    hop = lib.clip(P + name + "Hop", 24, [layer("body", span(g2, (1, 24), scale=scale, tween=True, keys=[
        {"frame": 6, "y": -28, "tween": True}, {"frame": 12, "y": 0, "tween": True},
        {"frame": 18, "y": -14, "tween": True}, {"frame": 24, "y": 0}]))])
    return lib.clip(P + name, 2, [layer("figure", span(Cl(breathe), 1, **quiet()), span(Cl(hop), 2, **quiet()))],
                    actions=stop_all(2))


def make_figures():
    kid = dict(skin="light", hair="#c8641e", style="pigtails", shirt="#ffc928", bottom="#3a6fd0", shoes="#e63946",
               short_sleeves=True)
    idle, _ = figures.kid(left="down", right="wave", **kid)
    cheer, _ = figures.kid(left="up", right="up", **kid)
    figure_clip("FindGuide", idle, cheer + [sparkle(-150, -380, 30), sparkle(150, -400, 26)], 0.55)
    vet = dict(skin="brown", hair="#1e140c", style="short", shirt="#ffffff", bottom="#3fbf4f", shoes="#3a86ff",
               emblem="heart")
    idle, _ = figures.kid(left="down", right="wave", **vet)
    cheer, _ = figures.kid(left="up", right="up", **vet)
    figure_clip("AnimalGuide", idle, cheer + [sparkle(-150, -380, 30), sparkle(150, -400, 26)], 0.55)


def speech_bubble(content, w=250, h=130):
    """A speech bubble pointing down-left to its guide figure, with `content` centred in it."""
    out = [rect(-w / 2, -h / 2 + 6, w, h, 40, alpha("#1a0f08", 0.2)),
           path(poly([(-70, h / 2 - 6), (-104, h / 2 + 50), (-30, h / 2 - 6)]), WHITE, OL, OLW),
           rect(-w / 2, -h / 2, w, h, 40, WHITE, OL, OLW),
           path(poly([(-66, h / 2 - 9), (-98, h / 2 + 42), (-34, h / 2 - 9)]), WHITE)]
    return out + content


def make_messages():
    great = speech_bubble(outlined_text("Great!", 0, 18, 52, "#f0524a", width=7, shadow=False) +
                          gold_star(110, -58, 22) + gold_star(-112, -54, 16))
    lib.clip(P + "Praise", 2, [layer("bubble", span(lib.graphic(P + "praise", great), 2))], actions=stop_all(2))
    yum = speech_bubble(outlined_text("Yummy!", 14, 18, 46, "#ff8c1a", width=7, shadow=False) + pic.heart(-88, 0, 0.9) +
                        gold_star(110, -58, 20))
    spans = [span(lib.graphic(P + "message_yum", yum), 2)]
    for k in (1, 2, 3):
        stars = []
        for i in range(k):
            stars += gold_star((i - (k - 1) / 2) * 46, -20, 22)
        g = speech_bubble(outlined_text("Well done!", 0, 40, 42, "#3fbf4f", width=7, shadow=False) + stars)
        spans.append(span(lib.graphic(P + "message_turn%d" % k, g), 2 + k))
    lib.clip(P + "Message", 5, [layer("bubble", *spans)], actions=stop_all(5))


# -- the animal game ---------------------------------------------------------------------------------

# Where the animal game's things stand, in the animation clip's units (its origin is the
# animal's body centre; the clip stands at the panel's STAGE_AT).
SACK_AT = (-300, -62)
BOWL_AT = (-186, 104)
SHOWER_AT = (0, -250)
HAT_AT = (0, -160)
HOPS = [(22, 30), (132, 140), (150, 158)]
HAPPY = [(22, 34), (80, 100), (131, 160)]
CHOMP = [(40, 47), (69, 76)]


def body_y(f):
    for h0, h1 in HOPS:
        if h0 <= f <= h1:
            return round(-36 * math.sin(math.pi * (f - h0) / (h1 - h0)), 1)
    return 0.0


def pose_at(f):
    if any(a <= f <= b for a, b in CHOMP):
        return "chomp"
    if any(a <= f <= b for a, b in HAPPY):
        return "happy"
    return "idle"


def follow(graphic, f0, f1, x=0, y=0, **kw):
    """A span from f0 to f1 that hops with the animal."""
    keys = []
    for f in range(f0 + 1, f1 + 1):
        if body_y(f) != body_y(f - 1) or (f + 1 <= f1 and body_y(f + 1) != body_y(f)):
            keys.append({"frame": f, "x": x, "y": round(y + body_y(f), 1), "tween": True})
    return span(graphic, (f0, f1), x=x, y=round(y + body_y(f0), 1), tween=bool(keys), keys=keys or None, **kw)


def pop(graphic, f0, f1, x, y, rise=40, **kw):
    """Something that pops up at f0, floats up and fades out by f1."""
    return span(graphic, (f0, f1), x=x, y=y, scale=0.3, alpha=1.0, tween=True, keys=[
        {"frame": min(f1, f0 + 4), "scale": 1.0, "y": y - rise * 0.3, "tween": True},
        {"frame": f1, "scale": 1.0, "y": y - rise, "alpha": 0.0}], **quiet(**kw))


def make_animation(n, row, stops, name):
    kind = row["animal"]
    frames = stops[-1]
    poses = {p: lib.graphic(P + "%s_%s" % (kind, p), pic.animal(kind, p)) if P + "%s_%s" % (kind, p) not in lib.graphics
             else P + "%s_%s" % (kind, p) for p in ("idle", "chomp", "happy")}
    # The animal, pose after pose, hopping when it is happy.
    body = []
    f = 1
    while f <= frames:
        p = pose_at(f)
        g = f
        while g + 1 <= frames and pose_at(g + 1) == p:
            g += 1
        body.append(follow(poses[p], f, g))
        f = g + 1
    s3, s4, s5, s6 = stops[2], stops[3], stops[4], stops[5]
    # Feeding: the sack tips and pours, the bowl fills; the spoon's two bites empty it.
    sack = span(G("sack", pic.sack), (1, frames), x=SACK_AT[0], y=SACK_AT[1], tween=True, keys=[
        {"frame": 3, "rotation": 0, "tween": True}, {"frame": 7, "rotation": 38, "tween": True},
        {"frame": 13, "rotation": 38, "tween": True}, {"frame": 18, "rotation": 0}])
    bowl = span(G("bowl", pic.bowl), (1, frames), x=BOWL_AT[0], y=BOWL_AT[1])
    bx, by = BOWL_AT
    heap = span(G("food", pic.food_heap), (5, 78), x=bx, y=by - 4, scaleX=0.3, scaleY=0.1, tween=True, keys=[
        {"frame": 14, "scaleX": 1.0, "scaleY": 1.0, "tween": False}, {"frame": 44, "scaleX": 1.0, "scaleY": 1.0, "tween": True},
        {"frame": 48, "scaleX": 0.8, "scaleY": 0.55, "tween": False}, {"frame": 72, "scaleX": 0.8, "scaleY": 0.55, "tween": True},
        {"frame": 77, "scaleX": 0.3, "scaleY": 0.05}])
    falls = []
    for i in range(3):
        f0 = 4 + i * 3
        falls.append(span(G("kibble", pic.kibble), (f0, f0 + 5), x=SACK_AT[0] + 48, y=SACK_AT[1] - 20, tween=True,
                          keys=[{"frame": f0 + 5, "x": bx - 6 + 8 * i, "y": by - 20}]))
    # Bites: crumbs fly from the mouth.
    mx, my = pic.MOUTH
    crumbs = [pop(G("kibble", pic.kibble), 44, 52, mx + 30, my + 10, 30), pop(G("kibble", pic.kibble), 72, 80, mx - 30, my + 10, 30)]
    hearts = [pop(G("heart", pic.heart), 22, 35, -90, -170, 60), pop(G("heart", pic.heart), 26, 35, 96, -150, 50),
              pop(G("heart", pic.heart), 82, 100, -96, -170, 70), pop(G("heart", pic.heart), 86, 100, 100, -150, 60),
              pop(G("heart", pic.heart), 150, 160, -110, -140, 50), pop(G("heart", pic.heart), 153, 160, 110, -120, 40)]
    # Washing: mud until the shower rinses it off; foam from the third-step item; the shower;
    # the towel; sparkles when clean.
    mud = follow(G("mud", pic.mud), 1, s4 + 2, alpha=1.0)
    mud["tween"] = True
    mud["keys"] = (mud.get("keys") or []) + [{"frame": s4 + 2, "alpha": 1.0, "tween": True}, {"frame": s4 + 10, "alpha": 0.0}]
    mud["frames"] = [1, s4 + 10]
    foam = span(G("foam", pic.foam), (s3 + 1, s4 + 12), scale=0.2, alpha=1.0, tween=True, keys=[
        {"frame": s3 + 5, "scale": 1.0, "tween": False}, {"frame": s4 + 1, "scale": 1.0, "alpha": 1.0, "tween": True},
        {"frame": s4 + 12, "scale": 1.05, "alpha": 0.0}])
    bubbles = span(G("bubbles", pic.bubble_dots), (s3 + 2, s4 + 12), scale=0.4, alpha=1.0, tween=True, keys=[
        {"frame": s3 + 6, "scale": 1.0, "tween": True}, {"frame": s4 + 1, "scale": 1.1, "y": -20, "tween": True},
        {"frame": s4 + 12, "scale": 1.2, "y": -60, "alpha": 0.0}])
    shower = span(G("shower", pic.shower), (s4 + 1, s5), x=SHOWER_AT[0], y=SHOWER_AT[1] - 60, scale=1.4, alpha=0.0,
                  tween=True, keys=[
        {"frame": s4 + 3, "y": SHOWER_AT[1], "alpha": 1.0, "tween": False}, {"frame": s5 - 3, "y": SHOWER_AT[1], "alpha": 1.0,
                                                                            "tween": True},
        {"frame": s5, "y": SHOWER_AT[1] - 40, "alpha": 0.0}])
    drops = []
    for i in range(8):
        f0 = s4 + 2 + (i % 4) + (0 if i < 4 else 4)
        x = -26 + 16 * (i % 4) + (6 if i >= 4 else 0)
        f1 = min(s5 - 2, f0 + 5)
        drops.append(span(G("drop", pic.drop), (f0, f1), x=x, y=SHOWER_AT[1] + 20, tween=True,
                          keys=[{"frame": f1, "x": x * 2.2, "y": 60}], **quiet()))
    towel = span(G("towel", pic.towel), (s5 + 1, s5 + 14), x=-150, y=-30, alpha=0.0, tween=True, keys=[
        {"frame": s5 + 3, "x": -90, "alpha": 1.0, "tween": True}, {"frame": s5 + 6, "x": 60, "rotation": 8, "tween": True},
        {"frame": s5 + 9, "x": -60, "rotation": -8, "tween": True}, {"frame": s5 + 12, "x": 90, "alpha": 1.0, "tween": True},
        {"frame": s5 + 14, "x": 150, "alpha": 0.0}])
    shine = [pop(G("shine", lambda: [sparkle(0, 0, 26, WHITE), sparkle(0, 0, 14, "#fff6b0")]), s5 + 6, s6, x, y, 10)
             for x, y in ((-70, -140), (74, -60), (-60, 30), (60, 70), (10, -190))]
    # Dressing: the turn's last item drops onto the head and stays.
    item = G("item%d" % n, lambda: table_item(n))
    hx, hy = HAT_AT
    dress = [span(item, (s6 + 1, s6 + 4), x=hx, y=hy - 120, alpha=0.0, tween=True,
                  keys=[{"frame": s6 + 4, "y": hy, "alpha": 1.0}]),
             follow(item, s6 + 5, frames, x=hx, y=hy)]
    stars = [pop(G("star_pop", lambda: gold_star(0, 0, 22)), 148, frames, x, y, 30)
             for x, y in ((-80, -200), (80, -210), (0, -250))]
    actions = table.actions(row, stops)
    return lib.clip(name, frames, [
        layer("sack", sack), layer("bowl", bowl), layer("food", heap), layer("kibble", *falls[:1]),
        layer("kibble2", falls[1]), layer("kibble3", falls[2]), layer("body", *body), layer("mud", mud),
        layer("foam", foam), layer("bubbles", bubbles), layer("towel", towel), layer("item", *dress),
        layer("shower", shower)] + [layer("drop%d" % i, d) for i, d in enumerate(drops)] +
        [layer("crumbs%d" % i, c) for i, c in enumerate(crumbs)] + [layer("heart%d" % i, h) for i, h in enumerate(hearts)] +
        [layer("shine%d" % i, s) for i, s in enumerate(shine)] + [layer("star%d" % i, s) for i, s in enumerate(stars)],
        labels=table.labels(stops), actions=actions, screen="page3")


def table_item(n):
    return pic.LAST_ITEMS[n - 1]()


def G(name, draw):
    """A graphic made once and shared."""
    if P + name not in lib.graphics:
        lib.graphic(P + name, draw())
    return P + name


def make_stage():
    # tin1: the animal's basket; frame 2 waits for the animal with a glow and a bouncing arrow.
    basket = [ellipse(0, 96, 150, 26, alpha("#1a0f08", 0.18)),
              path("M-140 40 Q-150 100 -110 110 L110 110 Q150 100 140 40 Z", lin(0, 40, 0, 110, "#e0a860", "#b07838"), OL, OLW),
              ellipse(0, 40, 140, 36, "#ff8fb0", OL, OLW), ellipse(0, 34, 116, 24, "#ffb3c6"),
              path("M-120 64 Q0 84 120 64 M-126 86 Q0 104 126 86", None, alpha("#8a5a2a", 0.6), 5)]
    g_basket = G("basket", lambda: basket)
    glow = G("basket_glow", lambda: [ellipse(0, 38, 170, 64, None, alpha("#fff3a0", 0.9), 14),
                                     ellipse(0, 38, 170, 64, None, "#ffc928", 5)])
    arrow = G("drop_arrow", lambda: [path(poly([(-22, -40), (22, -40), (22, 0), (42, 0), (0, 40), (-42, 0), (-22, 0)]),
                                          "#3fbf4f", OL, OLW)])
    spot = lib.clip(P + "Spot", 2, [
        layer("glow", span(glow, 2, alpha=1.0)),
        layer("arrow", span(Cl(lib.clip(P + "SpotArrow", 24, [layer("a", span(arrow, (1, 24), y=-90, tween=True, keys=[
            {"frame": 12, "y": -60, "tween": True}, {"frame": 24, "y": -90}]))])), 2, **quiet()))],
        actions={1: ["stop"], 2: ["stop"]})
    anims = []
    for n, row in enumerate(table.TURNS, 1):
        anims.append(span(Cl(make_animation(n, row, row["stops"], P + "Anim%d" % n)), n, name="a1"))
    holder = lib.clip(P + "AnimalHolder", 4, [layer("animal", *anims)], actions=stop_all(4))
    lib.clip(P + "Stage", 2, [layer("basket", span(g_basket, (1, 2))),
                              layer("tin1", span(Cl(spot), 1, name="tin1")),
                              layer("tin2", span(Cl(holder), 2, name="tin2"))], actions=stop_all(2))


def carried_shapes():
    """What the tray offers and the cursor carries, by cursor frame."""
    out = {44: scaled(pic.animal("puppy"), 0.42, 0, -6)}
    for f, kind in zip((57, 58, 59), ("kitten", "bunny", "piglet")):
        out[f] = scaled(pic.animal(kind), 0.42, 0, -6)
    out[45] = pic.spoon_with_food()
    for n in range(1, 5):
        out[45 + n] = pic.THIRD_ITEMS[n - 1]()
        out[49 + n] = scaled(pic.LAST_ITEMS[n - 1](), 1.0, 0, 30)
    return out


def make_tray_and_carried():
    things = carried_shapes()
    for f, shapes in things.items():
        g = lib.graphic(P + "carried%d" % f, shapes)
        lib.clip(P + "Carried%d" % f, 1, [layer("thing", span(g, scale=1.1))])
    plate = G("tray", lambda: [circle(0, 8, 82, alpha("#1a0f08", 0.2)),
                               circle(0, 0, 82, lin(0, -82, 0, 82, "#f6d8a8", "#d8a868"), OL, OLW),
                               circle(0, 0, 66, None, alpha("#a0703a", 0.6), 5),
                               ellipse(-30, -44, 20, 8, alpha(WHITE, 0.5))])
    tray_cursor = {1: 44, 12: 57, 13: 58, 14: 59, 3: 45}
    for n in range(1, 5):
        tray_cursor[table.third_tray(n)] = table.third_cursor(n)
        tray_cursor[table.last_tray(n)] = table.last_cursor(n)
    spans = [span(P + "carried%d" % c, f, scale=0.9) for f, c in sorted(tray_cursor.items())]
    lib.clip(P + "Tray", table.TRAY_FRAMES, [layer("plate", span(plate, (1, table.TRAY_FRAMES))), layer("thing", *spans)],
             actions=stop_all(table.TRAY_FRAMES))


def make_marks_and_buttons():
    open_mark = G("mark_open", lambda: [circle(0, 0, 32, alpha(WHITE, 0.85), alpha(OL, 0.6), 5)] + paw(0, 2, "#c9ced8"))
    done_mark = G("mark_done", lambda: [circle(0, 0, 32, "#fff3c0", OL, 5)] + gold_star(0, 0, 26))
    mark = lib.clip(P + "Mark", 2, [layer("face", span(open_mark, 1), span(done_mark, 2))], actions=stop_all(2))
    lib.clip(P + "Marks", 1, [layer("m%d" % k, span(Cl(mark), name="itm%d" % k, x=(k - 2) * 72)) for k in (1, 2, 3)])
    faces = []
    for k in (1, 2, 3):
        face = button_base(60, GREEN) + icon([line([(-28, 0), (14, 0)], WHITE, 18), path(poly([(0, -28), (30, 0), (0, 28)]),
                                                                                       WHITE, WHITE, 12)])
        face += [circle(44, -44, 24, WHITE, OL, 5)] + paw(44, -43, "#ff8c1a", 0.55)
        faces.append(span(lib.graphic(P + "next_turn%d" % k, face), k))
    lib.clip(P + "NextTurn", 3, [layer("face", *faces)], actions=stop_all(3))


def paw(x, y, colour, s=1.0):
    out = [ellipse(x, y + 6 * s, 13 * s, 11 * s, colour)]
    for dx, dy in ((-13, -8), (-5, -16), (5, -16), (13, -8)):
        out.append(circle(x + dx * s, y + dy * s, 5 * s, colour))
    return out


def make_round_target():
    """roundMc: frame 2 a ring round the animal (wash me), 3 .. 6 the outline of turn n's last
    item on its head; hitS, the drop area, covers the animal on every frame."""
    ax, ay = place.STAGE_AT
    ring = G("wash_ring", lambda: [ellipse(0, -30, 150, 170, None, alpha("#fff3a0", 0.8), 16),
                                   ellipse(0, -30, 150, 170, None, "#4fb3f0", 6)] + pic.bubble_dots())
    pulse_ring = lib.clip(P + "WashRing", 24, [layer("r", span(ring, (1, 24), scale=0.96, tween=True, keys=[
        {"frame": 12, "scale": 1.03, "tween": True}, {"frame": 24, "scale": 0.96}]))])
    spans = [span(Cl(pulse_ring), 2, x=ax, y=ay, **quiet())]
    hx, hy = HAT_AT
    for n in range(1, 5):
        outline = recolour(table_item(n), lambda c: alpha(WHITE, 0.55))
        shadow = [dict(s, stroke="#3a86ff", width=5) if "stroke" in s else s for s in outline]
        g = lib.graphic(P + "item_outline%d" % n, [circle(0, -30, 70, alpha("#fff3a0", 0.55))] + shadow)
        glow = lib.clip(P + "ItemOutline%d" % n, 24, [layer("o", span(g, (1, 24), alpha=1.0, tween=True, keys=[
            {"frame": 12, "alpha": 0.55, "tween": True}, {"frame": 24, "alpha": 1.0}]))])
        spans.append(span(Cl(glow), 2 + n, x=ax + hx, y=ay + hy, **quiet()))
    area = lib.clip(P + "DropArea", 1, [layer("a", span(lib.graphic(P + "drop_area", [rect(-120, -150, 240, 300, 0, "#ffffff00")])))])
    lib.clip(P + "RoundTarget", table.ROUND_FRAMES, [layer("look", *spans),
                                                     layer("hit", span(Cl(area), (1, table.ROUND_FRAMES), name="hitS",
                                                                       x=ax, y=ay - 20))],
             actions=stop_all(table.ROUND_FRAMES))


# The five arrows of a turn, in the animation clip's units: pour the food, two spoonfuls,
# the shower, the towel.
ARROWS = {
    2: [(-300, -150), (-250, -40), (-196, 60)],
    3: [(-186, 90), (-130, -20), (-10, -40)],
    4: [(-176, 84), (-70, 30), (10, -44)],
    5: [(0, -210), (10, -60), (0, 80)],
    6: [(-170, -20), (0, 10), (170, -20)],
}


def quad_point(pts, t):
    (x0, y0), (x1, y1), (x2, y2) = pts
    u = 1 - t
    return (u * u * x0 + 2 * u * t * x1 + t * t * x2, u * u * y0 + 2 * u * t * y1 + t * t * y2)


# What each arrow does, as a small picture beside its start: the shower, the towel.
ARROW_ICONS = {5: (pic.shower, (64, -10), 0.8), 6: (pic.towel, (-20, -62), 0.55)}


def arrow_shapes(pts, frame):
    """A thick dotted path along a curve with an arrowhead at its end and a green start dot."""
    out = []
    if frame in ARROW_ICONS:
        draw, (dx, dy), k = ARROW_ICONS[frame]
        out += scaled(draw(), k, pts[0][0] + dx, pts[0][1] + dy)
    n = 12
    for i in range(n + 1):
        x, y = quad_point(pts, i / n * 0.9)
        out.append(circle(x, y, 11, "#ff7a3a", alpha(WHITE, 0.95), 4))
    x, y = quad_point(pts, 1.0)
    px, py = quad_point(pts, 0.9)
    a = math.atan2(y - py, x - px)
    c, s = math.cos(a), math.sin(a)
    tip = (x + c * 20, y + s * 20)
    back = [(x - c * 26 - s * 30, y - s * 26 + c * 30), (x - c * 26 + s * 30, y - s * 26 - c * 30)]
    out.append(path(poly([back[0], tip, back[1], (x - c * 12, y - s * 12)]), "#e8401a", WHITE, 6))
    out.append(path(poly([back[0], tip, back[1], (x - c * 12, y - s * 12)]), None, OL, 3))
    sx, sy = pts[0]
    out += [circle(sx, sy, 30, GREEN, WHITE, 6), circle(sx, sy, 30, None, OL, 3), circle(sx - 9, sy - 10, 8, alpha(WHITE, 0.8))]
    return out


def make_trace_guide():
    ax, ay = place.STAGE_AT
    hit = G("checkpoint", lambda: [rect(-HIT_HALF, -HIT_HALF, 2 * HIT_HALF, 2 * HIT_HALF, 0, "#ffffff00")])
    checkpoint = lib.clip(P + "Checkpoint", 1, [layer("hit", span(hit))])
    ring = G("start_ring", lambda: [circle(0, 0, 32, None, alpha(GREEN, 0.9), 8)])
    pulse = lib.clip(P + "StartPulse", 24, [layer("ring", span(ring, (1, 24), scale=0.9, alpha=1.0, tween=True,
                                                                 keys=[{"frame": 20, "scale": 1.9, "alpha": 0},
                                                                       {"frame": 24, "scale": 1.9, "alpha": 0}]))])
    guides, pulses, starts, ends, ways = [], [], [], [], []
    for frame, pts in sorted(ARROWS.items()):
        pts = [(x + ax, y + ay) for x, y in pts]
        ways.append((frame, lambda t, p=pts: quad_point(p, t)))
        (sx, sy), (ex, ey) = pts[0], pts[-1]
        assert max(abs(ex - sx), abs(ey - sy)) > 2 * HIT_HALF + 2 * PEN_HIT_HALF + 6, ("checkpoints overlap", frame)
        guides.append(span(lib.graphic(P + "arrow%d" % frame, arrow_shapes(pts, frame)), frame))
        pulses.append(span(Cl(pulse), frame, x=sx, y=sy, **quiet()))
        starts.append(span(Cl(checkpoint), frame, name="arrowhit1", x=sx, y=sy))
        ends.append(span(Cl(checkpoint), frame, name="arrowhit4", x=ex, y=ey))
    lib.clip(P + "TraceGuide", table.GUIDE_FRAMES,
             [layer("guide", *guides), layer("pulse", *pulses), layer("start", *starts), layer("end", *ends),
              *way_layers(lib, P, ways)],
             actions=stop_all(table.GUIDE_FRAMES))


def write_preview(out_path):
    """A contact sheet for the art viewer, one page per frame: the pieces and their shadows,
    the six pages with every place filled and empty, the animals in their poses and states,
    and what the tray offers."""
    pv = Library()
    paper = pv.graphic("pv_paper", [rect(0, 0, 1280, 800, 0, "#fffaf0")])
    pages = []
    spans = [("g", paper, {})]
    for n in range(1, 19):
        x, y = 80 + ((n - 1) % 9) * 140, 140 + ((n - 1) // 9) * 300
        spans.append(("g", P + "piece_card%d" % n, dict(x=x, y=y)))
        spans.append(("g", P + "piece_" + pic.PIECES[n][0], dict(x=x, y=y)))
        spans.append(("g", P + "place_shadow%d" % n, dict(x=x, y=y + 120, scale=place.VIEWER_SCALE)))
    pages.append(("pieces", spans))
    for filled in (True, False):
        spans = [("g", paper, {})]
        for p in range(1, 7):
            cx, cy = 220 + ((p - 1) % 3) * 420, 200 + ((p - 1) // 3) * 380
            k = 1.2
            spans.append(("g", P + "page%d" % p, dict(x=cx, y=cy, scale=k)))
            for n in range(3 * p - 2, 3 * p + 1):
                x, y = pic.PLACES[n]
                g = P + ("place_filled%d" if filled else "place_shadow%d") % n
                spans.append(("g", g, dict(x=cx + x * k, y=cy + y * k, scale=k)))
        pages.append(("pages_filled" if filled else "pages_empty", spans))
    spans = [("g", paper, {})]
    for i, kind in enumerate(pic.ANIMALS):
        for j, pose in enumerate(("idle", "chomp", "happy")):
            spans.append(("g", P + "%s_%s" % (kind, pose), dict(x=120 + j * 200 + (i % 2) * 640, y=200 + (i // 2) * 380,
                                                                 scale=0.62)))
    pages.append(("animals", spans))
    spans = [("g", paper, {})]
    for i, kind in enumerate(pic.ANIMALS):
        x, y = 170 + i * 310, 260
        spans += [("g", P + "%s_idle" % kind, dict(x=x, y=y, scale=0.8)), ("g", P + "mud", dict(x=x, y=y, scale=0.8))]
        spans += [("g", P + "%s_happy" % kind, dict(x=x, y=y + 360, scale=0.8)),
                  ("g", P + "item%d" % (i + 1), dict(x=x + HAT_AT[0] * 0.8, y=y + 360 + HAT_AT[1] * 0.8, scale=0.8))]
        spans += [("g", P + "foam", dict(x=x, y=y, scale=0.8))] if i == 0 else []
    pages.append(("states", spans))
    spans = [("g", paper, {})]
    for i, f in enumerate([44, 57, 58, 59, 45] + list(range(46, 54))):
        spans.append(("g", P + "tray", dict(x=100 + (i % 7) * 180, y=150 + (i // 7) * 250)))
        spans.append(("g", P + "carried%d" % f, dict(x=100 + (i % 7) * 180, y=150 + (i // 7) * 250, scale=0.9)))
    spans += [("g", P + "sack", dict(x=200, y=650)), ("g", P + "bowl", dict(x=400, y=680)), ("g", P + "food", dict(x=400, y=676)),
              ("g", P + "towel", dict(x=600, y=650)), ("g", P + "shower", dict(x=800, y=650)), ("g", P + "basket", dict(x=1050, y=600))]
    pages.append(("things", spans))
    preview_clip(pv, "animals_Preview", [(label, [(name, kw) for _, name, kw in page_spans]) for label, page_spans in pages])
    pv.write(out_path)


def make():
    table.check()
    make_pieces()
    make_viewer()
    make_turn_buttons()
    make_figures()
    make_messages()
    make_stage()
    make_tray_and_carried()
    make_marks_and_buttons()
    make_round_target()
    make_trace_guide()


def main():
    run_generator(lib, sys.argv[1:], os.path.join(HERE, "..", "..", "..", "art", "animals.json"), make, write_preview)


if __name__ == "__main__":
    main()
