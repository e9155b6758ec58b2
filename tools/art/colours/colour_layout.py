"""colour_layout.py - where the colour lesson's pieces sit: its children of the activity panel
`panelMc2` (frame 2 the colour tracing, frame 3 the colour finding), the trace guide `dragarr2`
on the root's "page2" frame, and the brush on the drag cursor's frame 24.

The clips are defined in art/colours.json (make_colours.py); the shell's generator
(tools/art/make_shell.py) places them through the functions below, so that the layout is kept
here with the pieces it lays out. Positions are in the panel's units: its origin is the middle of
the board, which the root places at (640, 430); the board reaches 500 units to each side and
310 up and down.
The game drives a few of these numbers (lessons/colours/colour_tables.h holds them too, and the
colour lesson's art contract test checks that they agree): where the brush button and the guide
figures rest.
Depends on: colour_table.py beside it (the caller hands in its span and layer builders).
"""

import colour_table as table

PANEL_AT = (640, 430)        # where the root places panelMc2 (and so dragarr2)

GUIDE_FIGURE_AT = (-580, 305)  # Modelk and Modelk1 at rest: standing at the board's left edge, feet at its foot
BRUSH_BUTTON_AT = (466, -196)  # iconMc at rest: at the board's right edge
PROMPT_AT = (-20, -196)        # drmM, the tracing prompt
FIND_PROMPT_AT = (-250, -214)  # drmMs, the finding prompt bubble
FIND_CARD_AT = (250, -214)     # drmMsk, the finding prompt's picture card

# The ten colour pictures, two rows of five (color1 .. color10 in the order of the colour table).
PICTURE_XS = (-360, -180, 0, 180, 360)
PICTURE_YS = (-2, 180)
PICTURE_ORDER = (3, 8, 1, 6, 10, 5, 2, 9, 4, 7)  # which colour sits in each place, row by row
PICTURE_SCALE = 0.84           # a picture's drawing (about 170 units) to its place, with room round it
MARK_OFFSET = (56, -56)        # a reward mark sits on its picture's top right corner
MARK_SCALE = 0.75

# The 36 items of the finding activity: nine columns, four rows.
ITEM_XS = tuple(-424 + 106 * i for i in range(9))
ITEM_YS = (-88, 20, 128, 236)
ITEM_SEED = 11                 # the shuffle that scatters the families over the grid


def picture_place(k):
    """Where colour picture k (1..10) sits."""
    i = PICTURE_ORDER.index(k)
    return PICTURE_XS[i % 5], PICTURE_YS[i // 5]


def item_places():
    """{(family 1..9, item 1..4): (x, y)}: the families scattered over the grid, so that no two
    items of a family are neighbours in a row more often than chance."""
    import random
    cells = [(x, y) for y in ITEM_YS for x in ITEM_XS]
    order = [(f, n) for f in range(1, 10) for n in range(1, 5)]
    random.Random(ITEM_SEED).shuffle(order)
    return dict(zip(order, cells))


def _quiet():
    return {"mouseEnabled": False, "mouseChildren": False}


def panel_layers(n, layer, span, Cl):
    """The layers this lesson adds to panel n (none unless n is 2), to go between the board and
    the end badges."""
    if n != 2:
        return []
    tracing, finding = [], []
    for k, row in enumerate(table.COLOURS, 1):
        x, y = picture_place(k)
        tracing.append(span(Cl("colours_Picture%d" % k), 2, name="color%d" % k, x=x, y=y, scale=PICTURE_SCALE))
    tracing += [
        span(Cl("colours_Marks"), 2, name="roundMc", **_quiet()),
        span(Cl("colours_TracingGuide"), 2, name="Modelk", x=GUIDE_FIGURE_AT[0], y=GUIDE_FIGURE_AT[1], mouseEnabled=False),
        span(Cl("colours_BrushButton"), 2, name="iconMc", x=BRUSH_BUTTON_AT[0], y=BRUSH_BUTTON_AT[1]),
        span(Cl("colours_TracingPrompt"), 2, name="drmM", x=PROMPT_AT[0], y=PROMPT_AT[1], **_quiet()),
    ]
    places = item_places()
    companions, items = [], []
    for f, (stem, cstem, _, _) in enumerate(table.FAMILIES, 1):
        for i in range(1, 5):
            x, y = places[(f, i)]
            companions.append(span(Cl("colours_Companion%d" % f), 3, name="%s%d" % (cstem, i), x=x, y=y, **_quiet()))
            items.append(span(Cl("colours_Item%d_%d" % (f, i)), 3, name="%s%d" % (stem, i), x=x, y=y))
    finding += [
        span(Cl("colours_FindingGuide"), 3, name="Modelk1", x=GUIDE_FIGURE_AT[0], y=GUIDE_FIGURE_AT[1], mouseEnabled=False),
        span(Cl("colours_FindingPrompt"), 3, name="drmMs", x=FIND_PROMPT_AT[0], y=FIND_PROMPT_AT[1], **_quiet()),
        span(Cl("colours_FindingCard"), 3, name="drmMsk", x=FIND_CARD_AT[0], y=FIND_CARD_AT[1], **_quiet()),
    ]
    layers = [layer("colourPicture%d" % i, s) for i, s in enumerate(tracing[:10])]
    layers += [layer("colourItem%d" % i, s) for i, s in enumerate(items)]
    # The companions over their items (they take no presses, so a tap goes through to the item).
    layers += [layer("colourCompanion%d" % i, s) for i, s in enumerate(companions)]
    # The guides, prompts and marks over the pictures and items.
    layers += [layer("colourTracing%d" % i, s) for i, s in enumerate(tracing[10:])]
    layers += [layer("colourFinding%d" % i, s) for i, s in enumerate(finding)]
    return layers


def root_layers(layer, span, Cl):
    """The trace guide on the root's "page2" frame (5), over the panel, under the controls."""
    return [layer("colourGuide", span(Cl("colours_TraceGuide"), 5, name="dragarr2", x=PANEL_AT[0], y=PANEL_AT[1],
                                      **_quiet()))]


def drag_cursor_spans(span, Cl):
    """The brush on the drag cursor's frame 24, its bristles' tip on the cursor's origin."""
    return [span(Cl("colours_Brush"), 24, **_quiet())]
