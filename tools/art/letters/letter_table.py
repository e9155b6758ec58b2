"""letter_table.py - the timing tables of the letter lesson's art: for every letter and every
snake sheet, the frames of the trace guide `dragarr4` its strokes use, the clip frames where the
sound cues are called, and the frames where the clip stops and calls the lesson's steps.

These numbers are the contract between the art and the game (lessons/letters/letter_tables.cpp
holds the same table; tests/lessons/letters checks the generated art against it). Everything
else about a clip's timeline follows from them:
  - a clip stops on frame 1 until a traced stroke plays it;
  - stroke k plays from its label: "a1" .. "a4" for the letters ("start1" .. "start7" for the
    sheets), on the frame after the previous stroke's stop (frame 2 for the first); the letter A
    plays its first stroke from frame 2 and labels its second and third strokes "a1" and "a2";
  - the clip's last frame is its last stop.
Depends on: nothing.
"""

# letter, guide frames, mix-sound frames, stops: [(frame, [steps called, in order])], show step
LETTERS = [
    ("A", [2, 3, 4], [3, 13, 21], [(10, ["funN1"]), (18, ["funN2"]), (26, ["correctsound", "funN3"])], "funAY3"),
    ("B", [5, 6, 7], [5, 15, 23], [(13, ["funN4"]), (20, ["funN5"]), (28, ["correctsound", "funN6"])], "funNa3"),
    ("C", [8, 9], [5, 17], [(14, ["funN7"]), (23, ["correctsound", "funN8"])], "funNa6"),
    ("D", [10, 11], [5, 19], [(16, ["funN9"]), (25, ["correctsound", "funN10"])], "funNa8"),
    ("E", [12, 13, 14, 15], [5, 13, 19, 27],
     [(10, ["funN11"]), (17, ["funN12"]), (24, ["funN13"]), (32, ["correctsound", "funN14"])], "funNa10"),
    ("F", [16, 17, 18], [4, 12, 20], [(10, ["funN15"]), (18, ["funN16"]), (25, ["correctsound", "funN17"])], "funNa14"),
    ("G", [19, 20, 21], [4, 16, 26], [(13, ["funN18"]), (24, ["funN19"]), (29, ["correctsound", "funN20"])], "funNa17"),
    ("H", [22, 23, 24], [5, 14, 22], [(12, ["funN21"]), (19, ["funN22"]), (29, ["correctsound", "funN23"])], "funNa20"),
    ("I", [25], [6], [(17, ["correctsound", "funN24"])], "funNa23"),
    ("J", [26, 27], [5, 17], [(13, ["funN25"]), (23, ["correctsound", "funN26"])], "funNa24"),
    ("K", [28, 29, 30], [5, 15, 20], [(12, ["funN27"]), (18, ["funN28"]), (22, ["correctsound", "funN29"])], "funNa26"),
    ("L", [31, 32], [6, 16], [(12, ["funN30"]), (22, ["correctsound", "funN31"])], "funNa29"),
    ("M", [33, 34, 35, 36], [4, 11, 20, 26],
     [(8, ["funN32"]), (17, ["funN33"]), (24, ["funN34"]), (29, ["correctsound", "funN35"])], "funNa31"),
    ("N", [37, 38, 39], [5, 16, 25], [(11, ["funN36"]), (23, ["funN37"]), (28, ["correctsound", "funN38"])], "funNa35"),
    ("O", [40, 41], [7, 21], [(17, ["funN39"]), (28, ["correctsound", "funN40"])], "funNa38"),
    ("P", [42, 43], [7, 21], [(16, ["funN41"]), (28, ["correctsound", "funN42"])], "funNa40"),
    ("Q", [44, 45, 70], [8, 20, 31], [(15, ["funN43"]), (28, ["funN43s"]), (37, ["correctsound", "funN44"])], "funNa42"),
    ("R", [46, 47, 48], [6, 17, 26], [(12, ["funN45"]), (24, ["funN46"]), (28, ["correctsound", "funN47"])], "funNa44"),
    ("S", [49, 50, 51], [5, 14, 22], [(11, ["funN48"]), (19, ["funN49"]), (29, ["correctsound", "funN50"])], "funNa47"),
    ("T", [52, 53], [5, 16], [(12, ["funN51"]), (23, ["correctsound", "funN52"])], "funNa50"),
    ("U", [54, 55, 56], [5, 16, 25], [(12, ["funN53"]), (22, ["funN54"]), (29, ["correctsound", "funN55"])], "funNa52"),
    ("V", [57, 58], [5, 14], [(11, ["funN56"]), (19, ["correctsound", "funN57"])], "funNa55"),
    ("W", [59, 60, 61, 62], [4, 13, 22, 29],
     [(9, ["funN58"]), (20, ["funN59"]), (27, ["funN60"]), (34, ["correctsound", "funN61"])], "funNa57"),
    ("X", [63, 64], [6, 18], [(14, ["funN62"]), (26, ["correctsound", "funN63"])], "funNa61"),
    ("Y", [65, 66], [5, 19], [(17, ["funN64"]), (26, ["correctsound", "funN65"])], "funNa63"),
    ("Z", [67, 68, 69], [7, 18, 25], [(16, ["funN66"]), (21, ["funN67"]), (31, ["correctsound", "funN68"])], "funNa65"),
]

# The letter groups: (group button, first letter number, last letter number).
GROUPS = [("itemS1", 1, 7), ("itemS2", 8, 14), ("itemS3", 15, 20), ("itemS4", 21, 26)]

# sheet button, guide frames, cut-sound frames, stops: [(frame, [steps called, in order])]
SHEETS = [
    ("itemM1", list(range(150, 156)), [6, 30, 50, 67, 84, 103],
     [(23, ["stepone2"]), (43, ["stepone3"]), (63, ["stepone4"]), (78, ["stepone5"]), (98, ["stepone6"]),
      (114, ["stepone7", "correctsound"])]),
    ("itemM2", list(range(156, 162)), [8, 33, 63, 86, 111, 134],
     [(22, ["stepone10"]), (56, ["stepone11"]), (80, ["stepone12"]), (105, ["stepone13"]), (125, ["stepone14"]),
      (160, ["stepone22", "correctsound"])]),
    ("itemM3", list(range(162, 169)), [6, 27, 51, 68, 88, 108, 131],
     [(19, ["stepone16"]), (45, ["stepone17"]), (64, ["stepone18"]), (83, ["stepone19"]), (102, ["stepone20"]),
      (125, ["stepone21"]), (154, ["stepone30", "correctsound"])]),
    ("itemM4", list(range(169, 175)), [4, 14, 33, 56, 79, 107],
     [(10, ["stepone25"]), (25, ["stepone26"]), (50, ["stepone27"]), (74, ["stepone28"]), (95, ["stepone29"]),
      (134, ["stepone300", "correctsound"])]),
]

GUIDE_FRAMES = 174  # dragarr4: 1 idle, 2..70 letter strokes, 150..174 snake strokes


def letter_clip_name(letter):
    """The instance name of a letter's clip on its frame of `letterMc`."""
    return letter.lower() + "1"


def stroke_starts(stops, first_label_frame=2):
    """The first frame of each stroke: frame 2, then the frame after each stop."""
    return [first_label_frame] + [f + 1 for f, _ in stops[:-1]]


def letter_labels(n, stops):
    """{frame: label} of letter number n (1-based)."""
    starts = stroke_starts(stops)
    if n == 1:
        # A plays its first stroke from frame 2 and names the next two "a1" and "a2".
        return {f: "a%d" % k for k, f in enumerate(starts[1:], 1)}
    return {f: "a%d" % k for k, f in enumerate(starts, 1)}


def sheet_labels(stops):
    return {f: "start%d" % k for k, f in enumerate(stroke_starts(stops), 1)}


def check():
    """The tables' own consistency: every cue lies inside its stroke, guide frames are unique."""
    seen = set()
    for n, (letter, guides, mix, stops, _) in enumerate(LETTERS, 1):
        assert len(guides) == len(mix) == len(stops), letter
        for s, m, (f, _) in zip(stroke_starts(stops), mix, stops):
            assert s <= m <= f, (letter, s, m, f)
        seen.update(guides)
    assert seen == set(range(2, 71)), "letter guide frames"
    for button, guides, cut, stops in SHEETS:
        assert len(guides) == len(cut) == len(stops), button
        for s, m, (f, _) in zip(stroke_starts(stops), cut, stops):
            assert s <= m <= f, (button, s, m, f)
        seen.update(guides)
    assert seen == set(range(2, 71)) | set(range(150, 175)), "guide frames"
