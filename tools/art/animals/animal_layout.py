"""animal_layout.py - where the animals and find-the-place lesson's pieces sit: its children of
the activity panel `panelMc3` (frame 2 the find-the-place game, frame 3 the animal game), the
trace guide `dragarr3` and the drop target `roundMc` on the root's "page3" frame, and the
pieces, animals and tools on the drag cursor's frames 26 .. 53 and 57 .. 59.

The clips are defined in art/animals.json (make_animals.py); the shell's generator
(tools/art/make_shell.py) places them through the functions below. Positions are in the panel's
units: its origin is the middle of the board, which the root places at (640, 430); dragarr3 and
roundMc stand at the same place, so that their units are the panel's too.
The game drives a few of these numbers (lessons/animals/animal_tables.h holds them too, and the
lesson's art contract test checks that they agree): where the tray and the guide figures rest.
Depends on: nothing (the caller hands in its span and layer builders).
"""

PANEL_AT = (640, 430)

# -- the find-the-place game (panel frame 2) --
VIEWER_SCALE = 1.4                     # the viewer's box units to panel units
VIEWER_AT = (0, -112)                 # where the shown box's page centre stands on the panel
PAGE_W, PAGE_H = 300, 212             # a page, in box units, centred on the box's origin
BOX_AT = (VIEWER_AT[0] - 36 * VIEWER_SCALE, VIEWER_AT[1] + 9 * VIEWER_SCALE)  # boxMc on the panel
TURN_BUTTONS = {"v2": (-318, -176), "v4": (-318, -54), "v1": (318, -176), "v3": (318, -54)}
PIECE_XS = [-400 + 100 * i for i in range(9)]
PIECE_YS = [136, 232]
# Which piece lies in which cell of the two rows, mixed so that a page's pieces lie apart.
PIECE_ORDER = [4, 11, 1, 16, 7, 13, 2, 18, 9,
               14, 6, 17, 3, 10, 8, 15, 5, 12]
FIND_GUIDE_AT = (-560, 296)           # Modelk: its feet
PRAISE_AT = (-500, -90)               # drmMs

# -- the animal game (panel frame 3) --
STAGE_AT = (-40, 34)                  # ic2 (and so the animal clip's origin)
TRAY_AT = (392, -70)                  # iconMc1 at rest
TRAY_PARK_X = 1200
NEXT_TURN_AT = (392, 178)             # NextButM
MARKS_AT = (320, -252)                # ic22, above the tray; its marks 72 apart
ANIMAL_GUIDE_AT = (-560, 296)         # Modelk1: its feet
MESSAGE_AT = (-500, -90)              # drmMsr
GUIDE_AWAY_X = -1500                  # where the guide figures slide when a game closes


def piece_at(n):
    i = PIECE_ORDER.index(n)
    return PIECE_XS[i % 9], PIECE_YS[i // 9]


def _quiet():
    return {"mouseEnabled": False, "mouseChildren": False}


def panel_layers(n, layer, span, Cl):
    """The layers this lesson adds to panel n (none unless n is 3), to go between the board and
    the end badges."""
    if n != 3:
        return []
    find = [
        span(Cl("animals_Viewer"), 2, name="boxMc", x=BOX_AT[0], y=BOX_AT[1], scale=VIEWER_SCALE),
        span(Cl("animals_ViewerFrame"), 2, x=VIEWER_AT[0], y=VIEWER_AT[1], **_quiet()),
    ]
    find += [span(Cl("animals_TurnButton_" + name), 2, name=name, x=x, y=y) for name, (x, y) in TURN_BUTTONS.items()]
    find += [span(Cl("animals_Piece%d" % k), 2, name="bb%d" % k, x=piece_at(k)[0], y=piece_at(k)[1])
             for k in range(1, 19)]
    find += [span(Cl("animals_FindGuide"), 2, name="Modelk", x=FIND_GUIDE_AT[0], y=FIND_GUIDE_AT[1], mouseEnabled=False),
             span(Cl("animals_Praise"), 2, name="drmMs", x=PRAISE_AT[0], y=PRAISE_AT[1], **_quiet())]
    animal = [
        span(Cl("animals_Stage"), 3, name="ic2", x=STAGE_AT[0], y=STAGE_AT[1]),
        span(Cl("animals_Marks"), 3, name="ic22", x=MARKS_AT[0], y=MARKS_AT[1], **_quiet()),
        span(Cl("animals_Tray"), 3, name="iconMc1", x=TRAY_AT[0], y=TRAY_AT[1]),
        span(Cl("animals_NextTurn"), 3, name="NextButM", x=NEXT_TURN_AT[0], y=NEXT_TURN_AT[1]),
        span(Cl("animals_AnimalGuide"), 3, name="Modelk1", x=ANIMAL_GUIDE_AT[0], y=ANIMAL_GUIDE_AT[1], mouseEnabled=False),
        span(Cl("animals_Message"), 3, name="drmMsr", x=MESSAGE_AT[0], y=MESSAGE_AT[1], **_quiet()),
    ]
    return [layer("animals%d" % i, s) for i, s in enumerate(find + animal)]


def root_layers(layer, span, Cl):
    """The drop target and the trace guide on the root's "page3" frame (6), over the panel,
    under the controls."""
    return [layer("animalTarget", span(Cl("animals_RoundTarget"), 6, name="roundMc", x=PANEL_AT[0], y=PANEL_AT[1],
                                       **_quiet())),
            layer("animalGuide", span(Cl("animals_TraceGuide"), 6, name="dragarr3", x=PANEL_AT[0], y=PANEL_AT[1],
                                      **_quiet()))]


def drag_cursor_spans(span, Cl):
    """What the drag cursor carries on this lesson's frames."""
    out = [span(Cl("animals_PieceCursor%d" % k), 25 + k, **_quiet()) for k in range(1, 19)]
    for frame in [44] + list(range(45, 54)) + [57, 58, 59]:
        out.append(span(Cl("animals_Carried%d" % frame), frame, **_quiet()))
    return out
