"""counting_layout.py - where the counting and matching lesson's pieces sit: its children of the
activity panel `panelMc1` (frame 2 the matching activity, frame 3 the counting activity) and its
pictures on the drag cursor's frames 2 .. 23, 55 and 56.

The clips are defined in art/counting.json (make_counting.py); the shell's generator
(tools/art/make_shell.py) places them through the functions below, so that the layout is kept
here with the pieces it lays out. Positions are in the panel's units: its origin is the middle of
the board (1000 x 620), which the root places at (640, 430).
The game drives a few of these numbers (lessons/counting/counting_tables.h holds them too, and
the lesson's art contract test checks that they agree): where the figures rest and are parked,
and where the well-done panel is parked.
Depends on: counting_table.py beside it (the caller hands in its span and layer builders).
"""

import counting_table as table

# -- counting (panel frame 3) -------------------------------------------------------------------
CARD_XS = (-360, -180, 0, 180, 360)   # five cards a row, two rows: number n in row (n-1)//5
CARD_YS = (-139, 139)
CARD_W, CARD_H = 170, 268


def card_at(n):
    return CARD_XS[(n - 1) % 5], CARD_YS[(n - 1) // 5]


PROMPT_AT = (-60, -368)        # drmMc, drmMc1 and strd share the strip above the board
FIGURE_PARK_X = (-1000, 1500)  # Mod / Modd and Mod1 / Modd1 when the panel arrives on its frame
COUNT_FIGURES_X = (-534, 507)  # Modd, Modd1 at rest
MATCH_FIGURES_X = (-522, 520)  # Mod, Mod1 at rest
FIGURE_FEET_Y = (300, 130)     # the left figures stand on the sand, the right ones beside the
                               # board's edge, clear of the more-games button under them
WELL_PARK_Y = 1300             # wellpanel below the screen
WELL_UP_Y = 250                # and where it slides up to; its picture is drawn above its origin

# Items in a card's pile: offsets from the card's centre, a heap of up to ten.
PILE_TOP = 30
PILE_SCALE = 0.8  # the heaps of six and more, a little smaller


def pile_offsets(n):
    """Where number n's items lie in its card, first item first (the front of the heap last)."""
    rows = [n] if n <= 3 else [(n + 1) // 2, n // 2]
    ys = [82] if len(rows) == 1 else [62, 104]
    out = []
    for r, (m, y) in enumerate(zip(rows, ys)):
        pitch = min(54.0, 124.0 / max(1, m - 1))
        x0 = -pitch * (m - 1) / 2 + (6 if r == 1 and len(rows) == 2 and rows[0] == rows[1] else 0)
        for j in range(m):
            out.append((x0 + j * pitch, y + (4 if j % 2 else -4)))
    return out


def item_at(i):
    """Where item i (1..55) sits in the panel."""
    n = table.number_of_item(i)
    k = i - table.T(n - 1)
    cx, cy = card_at(n)
    dx, dy = pile_offsets(n)[k - 1]
    return cx + dx, cy + dy


# -- matching (panel frame 2) ------------------------------------------------------------------
COLUMN_XS = (-378, -252, -126, 0, 126, 252, 378)
PLACE_YS = (-212, -84)
PICTURE_YS = (90, 212)
# Which picture starts in which slot of the two lower rows (a shuffle that puts no picture
# under its own place).
PICTURE_SLOTS = (9, 12, 0, 5, 13, 2, 10, 7, 3, 11, 1, 6, 4, 8)
PRAISE_AT = PROMPT_AT  # over the board, where the counting prompt is


def place_at(m):
    k = m - 1
    return COLUMN_XS[k % 7], PLACE_YS[k // 7]


def picture_at(m):
    k = PICTURE_SLOTS[m - 1]
    return COLUMN_XS[k % 7], PICTURE_YS[k // 7]


def _quiet(**kw):
    kw.update({"mouseEnabled": False, "mouseChildren": False})
    return kw


def panel_layers(n, layer, span, Cl):
    """The layers this lesson adds to panel n (none unless n is 1), over the board."""
    if n != 1:
        return []
    P = "counting_"
    match, count = 2, 3
    # A layer holds one piece a frame: a target and a place share one, each item and each
    # picture has its own (the heaps draw their later items in front).
    layers = [layer("countHighlight", span(Cl(P + "Highlight"), count, name="rndMcc", **_quiet()))]
    for k in range(1, max(table.NUMBERS, table.PICTURES) + 1):
        spans = []
        if k <= table.NUMBERS:
            spans.append(span(Cl(P + "Target%d" % k), count, name="NumM%d" % k, x=card_at(k)[0], y=card_at(k)[1]))
        if k <= table.PICTURES:
            spans.append(span(Cl(P + "Place%d" % k), match, name="b%d" % k, x=place_at(k)[0], y=place_at(k)[1]))
        layers.append(layer("target%d" % k, *spans))
    for i in range(1, table.T(table.NUMBERS) + 1):
        x, y = item_at(i)
        n = table.number_of_item(i)
        layers.append(layer("item%d" % i, span(Cl(P + "Item%d" % n), count, name="Num%d" % i, x=x, y=y,
                                               **({"scale": PILE_SCALE} if n >= 6 else {}))))
    for m in range(1, table.PICTURES + 1):
        x, y = picture_at(m)
        layers.append(layer("picture%d" % m, span(Cl(P + "Picture%d" % m), match, name="a%d" % m, x=x, y=y)))
    layers += [
        layer("figureLeft", span(Cl(P + "MatchKid"), match, name="Mod", x=FIGURE_PARK_X[0], y=FIGURE_FEET_Y[0],
                                 **_quiet()),
              span(Cl(P + "CountKid"), count, name="Modd", x=FIGURE_PARK_X[0], y=FIGURE_FEET_Y[0], **_quiet())),
        layer("figureRight", span(Cl(P + "MatchDog"), match, name="Mod1", x=FIGURE_PARK_X[1], y=FIGURE_FEET_Y[1],
                                  **_quiet()),
              span(Cl(P + "CountOwl"), count, name="Modd1", x=FIGURE_PARK_X[1], y=FIGURE_FEET_Y[1], **_quiet())),
        layer("prompt", span(Cl(P + "Prompt"), count, name="drmMc", x=PROMPT_AT[0], y=PROMPT_AT[1], **_quiet()),
              span(Cl(P + "Praise"), match, name="drmMk", x=PRAISE_AT[0], y=PRAISE_AT[1], **_quiet())),
        layer("count", span(Cl(P + "Count"), count, name="drmMc1", x=PROMPT_AT[0], y=PROMPT_AT[1], **_quiet())),
        layer("done", span(Cl(P + "Done"), count, name="strd", x=PROMPT_AT[0], y=PROMPT_AT[1], **_quiet())),
        layer("badge", span(Cl(P + "MatchBadge"), match, name="drmMk1"),
              span(Cl(P + "WellPanel"), count, name="wellpanel", y=WELL_PARK_Y)),
    ]
    return layers


def drag_cursor_spans(span, Cl):
    """What the drag cursor carries on this lesson's frames: picture m on frame m + 1 (55, 56 for
    a13, a14), an item of number n on frame 13 + n."""
    P = "counting_"
    out = [span(P + "carried_picture%d" % m, table.picture_cursor_frame(m)) for m in range(1, table.PICTURES + 1)]
    out += [span(P + "carried_item%d" % n, table.item_cursor_frame(n)) for n in range(1, table.NUMBERS + 1)]
    return out
