"""parents_layout.py - where the parents' pieces sit, shared by make_parents.py (the clips) and
make_shell.py (their places on the root).

The game code names these pieces and relies on the frames listed here (the pages of the
corner, the switches' two frames, the frames of the "last played" badge and of the meters);
tests/parents checks them against the code.
"""

BUTTON_AT = {2: (1150, 152), 3: (1150, 60)}   # parents_but on the start screen and the menu
PAGES = ("Settings", "Played", "About", "Privacy")  # page_mc's frames 1 .. 4, one tab each

# The seven measures of what was played, in the order of the meters meter1 .. meter7: the lesson
# (in play order, 1 .. 4), how many there are, and what is counted.
MEASURES = (
    (1, 26, "letters traced"),
    (2, 10, "pictures painted"), (2, 9, "families found"),
    (3, 4, "animals cared for"), (3, 18, "places found"),
    (4, 10, "numbers counted"), (4, 14, "pictures matched"),
)
LESSONS = ("Letters", "Colours", "Animals", "Numbers")

# The "last played" badge when1 .. when4: frame 1 not played yet, 2 today, 3 yesterday,
# 4 .. 8 two to six days ago, 9 a week ago (7 .. 13 days), 10 weeks ago (14 .. 59), 11 longer.
WHEN_FRAMES = 11


def _quiet():
    return {"mouseEnabled": False, "mouseChildren": False}


def root_layers(layer, span, Cl):
    """The parents' button on the start screen and the menu, and the corner over them (below
    the promotion's panels, so that the gate comes over it)."""
    return [
        layer("parentsButton", *[span(Cl("parents_Button"), f, name="parents_but", x=at[0], y=at[1])
                                 for f, at in sorted(BUTTON_AT.items())]),
        layer("parentsCorner", span(Cl("parents_Corner"), (2, 3), name="parents_mc", visible=False)),
    ]


def under_promotion_panels(promo, parents):
    """The root's layers of the promotion with the parents' after its rate buttons: the corner
    covers a screen's rate button, and the gate and the panels come over the corner."""
    at = [i for i, lay in enumerate(promo) if lay["name"] == "rateButton"][0] + 1
    return promo[:at] + parents + promo[at:]

