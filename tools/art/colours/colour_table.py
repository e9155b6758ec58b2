"""colour_table.py - the numbers of the colour lesson ("page2") as data, for its art.

The same tables live in the game (lessons/colours/colour_tables.h); the colour lesson's art
contract test checks the generated art against those, so the two cannot drift apart.

COLOURS: the ten colour pictures color1 .. color10, in the order they are asked for:
  (what the picture is, its paint, the frame of the trace guide dragarr2 that finishes it,
   the frame of its clip that calls eatsound, its reward step (called on the clip's last frame),
   its reward mark inside roundMc).
Colour k is asked for by frame k + 1 of the prompt drmM.

FAMILIES: the nine colour families of the finding activity, in the order they are asked for:
  (the items' name stem, the companions' name stem, the paint, what its prompt card shows).
Family k is asked for by frame k + 1 of drmMs and drmMsk.

REWARD_MARKS: the four kinds of reward mark: (the frame that calls dressupsound, the last frame).

Depends on: nothing.
"""

PICTURE_FRAMES = 17        # 1 not painted, 2 painted, 3 .. 17 the reward animation
PROMPT_PRAISE_FRAME = 12   # drmM's praise
GUIDE_FRAMES = 11          # dragarr2: 1 none, 2 .. 11 the arrows

COLOURS = [
    # picture,     paint,     arrow, eat, reward step, mark
    ("frog",       "#3fbf4f", 3,  11, "funB3",  "rnd9"),
    ("sun",        "#ffd23a", 6,  11, "funB6",  "rnd6"),
    ("strawberry", "#ee2b3b", 8,  10, "funB9",  "rnd4"),
    ("whale",      "#3a7bf0", 10, 10, "funB14", "rnd2"),
    ("carrot",     "#ff7f1a", 7,  10, "funB17", "rnd5"),
    ("grapes",     "#9146d6", 2,  11, "funB20", "rnd10"),
    ("bear",       "#9a5b2e", 4,  11, "funB25", "rnd8"),
    ("pig",        "#ff8fb8", 9,  10, "funB28", "rnd3"),
    ("cat",        "#2e2b33", 5,  10, "funB31", "rnd7"),
    ("snowman",    "#ffffff", 11, 10, "funB34", "rnd1"),
]

FAMILIES = [
    # items,     companions, paint,     prompt card
    ("greenMc",  "g",  "#3fbf4f", "leaf"),
    ("violet",   "v",  "#9146d6", "grapes"),
    ("blue",     "b",  "#3a7bf0", "drop"),
    ("orange",   "o",  "#ff7f1a", "orange"),
    ("brown",    "br", "#8a5228", "acorn"),
    ("yellow",   "y",  "#ffd23a", "banana"),
    ("red",      "r",  "#ee2b3b", "apple"),
    ("orangee",  "oe", "#ffb97a", "peach"),
    ("pink",     "p",  "#ff7eb6", "flower"),
]

REWARD_MARKS = [(6, 40), (6, 35), (6, 29), (7, 40)]


def mark_kind(mark_name):
    """Which of the four reward marks rndN is: rnd1 the first kind, rnd2 the second, ..."""
    return (int(mark_name[3:]) - 1) % len(REWARD_MARKS)


def check():
    arrows = sorted(a for _, _, a, _, _, _ in COLOURS)
    assert arrows == list(range(2, GUIDE_FRAMES + 1)), "every arrow frame belongs to one colour"
    marks = sorted(int(m[3:]) for *_, m in COLOURS)
    assert marks == list(range(1, 11)), "every reward mark belongs to one colour"
    assert all(e in (10, 11) for _, _, _, e, _, _ in COLOURS)
    assert len({f[0] for f in FAMILIES}) == 9 and len({f[1] for f in FAMILIES}) == 9
