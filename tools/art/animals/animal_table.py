"""animal_table.py - the numbers of the animals and find-the-place lesson's art ("page3"): the
four turns of the animal game with their tray frames, drag cursor frames, target frames and
the stop frames and callbacks of their animation clips, and the eighteen pieces of the
find-the-place game with their pages.

These numbers are the contract between the art and the game (lessons/animals/animal_tables.cpp
holds the same tables; tests/lessons/animals checks the generated art against them). What
follows from them:
  - an animation clip stops on frame 1 until the turn's first arrow is traced; stretch 1 plays
    from frame 2, stretch k + 1 from the label "a<k>" on the frame after stretch k's stop;
  - each stretch ends on its stop frame with a stop and the stretch's callback; the clip's last frame
    is its last stop;
  - the cue frames are the same for every clip.
Depends on: nothing.
"""

# Sound cues of the animation clips: frame -> cue (the same in every clip).
CUES = {5: "eatsound", 22: "dressupsound", 45: "eatsound", 73: "eatsound", 103: "dressupsound",
        116: "dressupsound", 131: "dressupsound", 148: "iconsound"}

# The callbacks of stretches 1 .. 5 (the same in every turn); stretches 6 and 7 call the turn's own.
STRETCH_CALLS = ["funM3", "funM4", "funM5", "funM6", "funM7"]

# One row per turn: the animal, its stops (stretches 1 .. 7), its tray step, its end step, the
# message step after stretch 3, the tray frames of its three drags and their cursor frames.
TURNS = [
    dict(animal="puppy", stops=[35, 60, 100, 110, 125, 144, 160], tray_step="funM8", end_step="funM9",
         message_step="funMs55", first_tray=1, first_cursor=44),
    dict(animal="kitten", stops=[35, 60, 100, 110, 125, 144, 160], tray_step="funM88", end_step="funM10",
         message_step="funMs56", first_tray=12, first_cursor=57),
    dict(animal="bunny", stops=[35, 60, 100, 111, 125, 144, 160], tray_step="funM89", end_step="funM11",
         message_step="funMs57", first_tray=13, first_cursor=58),
    dict(animal="piglet", stops=[35, 61, 100, 111, 125, 145, 160], tray_step="funM90", end_step="funM12",
         message_step="funMs58", first_tray=14, first_cursor=59),
]
# Turn 1 may also use a second clip that stops a little differently; the game shows the first.
TURN1_SECOND_STOPS = [35, 63, 100, 111, 125, 144, 156]

TOOL_TRAY, TOOL_CURSOR = 3, 45       # the second tool (the spoon), also a tracing frame
PEN_CURSOR = 25                      # the plain tracing frame
USED_TRAY = 2                        # the tray after a press: nothing on it
TRAY_FRAMES = 14
GUIDE_FRAMES = 6                     # dragarr3: 1 no arrow, 2 .. 6 the five arrows
ROUND_FRAMES = 6                     # roundMc: 1 idle, 2 a third-step item, 3 .. 6 turn n's last item


def third_tray(n):
    return 3 + n


def third_cursor(n):
    return 45 + n


def last_tray(n):
    return 7 + n


def last_cursor(n):
    return 49 + n


def labels(stops):
    """The labels "a1" .. "a6": each on the frame after the stop of the stretch before it."""
    return {stops[k] + 1: "a%d" % (k + 1) for k in range(6)}


def actions(turn_row, stops):
    out = {1: ["stop"]}
    for f, cue in CUES.items():
        out.setdefault(f, []).append("call " + cue)
    calls = STRETCH_CALLS + [turn_row["tray_step"], turn_row["end_step"]]
    for f, call in zip(stops, calls):
        out.setdefault(f, []).extend(["stop", "call " + call])
    return out


# -- the find-the-place game -----------------------------------------------------------------------

PAGES = 6
BOX_FRAMES = 7        # 1 .. 6 the pages, 7 goes on to 1
HOME = (36, -9)       # where the shown box stands in the viewer


def page_of(n):
    return (n + 2) // 3


def piece_cursor(n):
    return 25 + n


def check():
    for row in TURNS + [dict(TURNS[0], stops=TURN1_SECOND_STOPS)]:
        s = row["stops"]
        assert s == sorted(s) and len(s) == 7
        cue_frames = sorted(CUES)
        starts = [2] + [f + 1 for f in s[:-1]]
        # Each stretch's cues lie inside it, and each label no later than the stretch's first cue.
        for k, (a, b) in enumerate(zip(starts, s)):
            inside = [f for f in cue_frames if a <= f <= b]
            assert inside, ("a stretch without its cue", row["animal"], k + 1)
    for n in range(1, 19):
        assert 1 <= page_of(n) <= 6
