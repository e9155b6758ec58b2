"""panel_layout.py - where the letter lesson's pieces sit: its children of the activity panel
`panelMc4` (frame 2 the snake activity, frame 3 the letter activity), the trace guide
`dragarr4` on the root's "page4" frame, and the letter pen on the drag cursor's frame 54.

The clips are defined in art/letters.json (make_letters.py); the shell's generator
(tools/art/make_shell.py) places them through the functions below, so that the layout is kept
here with the pieces it lays out. Positions are in the panel's units: its origin is the middle of
the board, which the root places at (640, 430).
The game drives a few of these numbers (lessons/letters/letter_tables.h holds them too, and the
letter lesson's art contract test checks that they agree): where the pen button, the skip button
and the guide figures rest.
Depends on: nothing (the caller hands in its span and layer builders).
"""

PANEL_AT = (640, 430)      # where the root places panelMc4 (and so dragarr4)
LETTER_AT = (-40, 25)      # letterMc in the panel: the letters' origin
LETTER_SCALE = 1.1         # letter units (cap height 360) to panel units
SHEET_AT = (60, -10)       # snakeLetter in the panel: the sheets' origin

PEN_BUTTON_AT = (375, -150)  # iconMc2 at rest
NEXT_ARROW1_AT = (375, 150)
SKIP_AT = (-41, -352)        # skipbtn once shown: the top of the screen, between the menu and the toggles
NEXT_ARROW_AT = (420, 232)
GUIDE_FIGURE_AT = (-415, 168)
BUBBLE_AT = (-385, -92)
BUTTON_XS = (-330, -110, 110, 330)
BUTTON_Y = -40


def _quiet():
    return {"mouseEnabled": False, "mouseChildren": False}


def panel_layers(n, layer, span, Cl):
    """The layers this lesson adds to panel n (none unless n is 4), to go between the board and
    the end badges."""
    if n != 4:
        return []
    snake = [
        span(Cl("letters_SnakeSheets"), 2, name="snakeLetter", x=SHEET_AT[0], y=SHEET_AT[1]),
        span(Cl("letters_SnakeGuide"), 2, name="Modelk", x=GUIDE_FIGURE_AT[0], y=GUIDE_FIGURE_AT[1], mouseEnabled=False),
        span(Cl("letters_SnakeBubble"), 2, name="drmMs", x=BUBBLE_AT[0], y=BUBBLE_AT[1], **_quiet()),
        span(Cl("letters_SnakeNextArrow"), 2, name="nextarrow", x=NEXT_ARROW_AT[0], y=NEXT_ARROW_AT[1]),
    ]
    letters = [
        span(Cl("letters_LetterShow"), 3, name="letterMc", x=LETTER_AT[0], y=LETTER_AT[1]),
        span(Cl("letters_LetterGuide"), 3, name="Modelk1", x=GUIDE_FIGURE_AT[0], y=GUIDE_FIGURE_AT[1], mouseEnabled=False),
        span(Cl("letters_LetterBubble"), 3, name="drmMs1", x=BUBBLE_AT[0], y=BUBBLE_AT[1], **_quiet()),
        span(Cl("letters_PenButton"), 3, name="iconMc2", x=PEN_BUTTON_AT[0], y=PEN_BUTTON_AT[1]),
        span(Cl("letters_LetterNextArrow"), 3, name="nextarrow1", x=NEXT_ARROW1_AT[0], y=NEXT_ARROW1_AT[1]),
        span(Cl("letters_SkipButton"), 3, name="skipbtn", x=SKIP_AT[0], y=SKIP_AT[1]),
    ]
    buttons = []
    for k, x in enumerate(BUTTON_XS, 1):
        buttons.append(span(Cl("letters_SheetButton%d" % k), 2, name="itemM%d" % k, x=x, y=BUTTON_Y))
        buttons.append(span(Cl("letters_GroupButton%d" % k), 3, name="itemS%d" % k, x=x, y=BUTTON_Y))
    layers = [layer("lesson%d" % i, s) for i, s in enumerate(snake + letters)]
    # One layer per button pair: the sheet button on frame 2, the group button on frame 3.
    layers += [layer("buttons%d" % k, buttons[2 * k], buttons[2 * k + 1]) for k in range(4)]
    return layers


def root_layers(layer, span, Cl):
    """The trace guide on the root's "page4" frame (7), over the panel, under the controls."""
    return [layer("letterGuide", span(Cl("letters_TraceGuide"), 7, name="dragarr4", x=PANEL_AT[0], y=PANEL_AT[1],
                                      **_quiet()))]


def drag_cursor_spans(span, Cl):
    """The letter pen on the drag cursor's frame 54: its child dr1 shows the letter."""
    return [span(Cl("letters_LetterPen"), 54, name="dr1", **_quiet())]
