"""counting_table.py - the numbers of the counting and matching lesson's art ("page1"), as data.

These numbers are the contract between the art and the game (lessons/counting/counting_tables.cpp
holds the same tables; tests/lessons/counting checks the generated art against them):
  - counting: T(n) = n(n+1)/2 items of the numbers 1 .. n; item i (`Num1` .. `Num55`) belongs to
    number n when T(n-1) < i <= T(n); the prompt `drmMc` asks for the k-th item of number n on
    its frame 1 + T(n-1) + k and cheers on frame 57; the count display `drmMc1` shows k items on
    frame k + 1; the highlight `rndMcc` marks target n on frame n + 1; the drag cursor carries an
    item of number n on its frame 13 + n;
  - the targets `NumM1` .. `NumM10`: the frames they rest on and the frames that call
    `dressupsound` while they land an item (TARGETS). A target rests on its k-th resting frame,
    labelled "bk", with k - 1 items in it; the landing of item k starts on the next frame,
    labelled "ak", and ends on resting frame k + 1. The last resting frame (the target full)
    has no label. `NumM1` has no labels at all: its one landing starts on frame 2;
  - matching: the pictures `a1` .. `a14` go to their places `b1` .. `b14`; the drag cursor
    carries picture m on frame m + 1 (a1 .. a12), 55 (a13) or 56 (a14).
Depends on: nothing.
"""

NUMBERS = 10
PICTURES = 14


def T(n):
    """How many items the numbers 1 .. n have together."""
    return n * (n + 1) // 2


def number_of_item(i):
    """The number (1..10) item i (1..55) belongs to."""
    n = 1
    while T(n) < i:
        n += 1
    return n


def items_of(n):
    """The item indices of number n."""
    return list(range(T(n - 1) + 1, T(n) + 1))


def prompt_frame(n, k):
    """The prompt's frame asking for the k-th item (1..n) of number n."""
    return 1 + T(n - 1) + k


PROMPT_CHEER = 57
PROMPT_FRAMES = 57


def count_frame(k):
    return k + 1


def highlight_frame(n):
    return n + 1


def item_cursor_frame(n):
    return 13 + n


def picture_cursor_frame(m):
    return {13: 55, 14: 56}.get(m, m + 1)


# Target n: (resting frames, frames that call dressupsound).
TARGETS = [
    ([1, 9], [3]),
    ([1, 10, 20], [3, 13]),
    ([1, 10, 19, 28], [4, 12, 21]),
    ([1, 11, 21, 31, 41], [3, 13, 23, 33]),
    ([1, 10, 19, 28, 37, 46], [4, 12, 21, 30, 39]),
    ([1, 11, 21, 31, 41, 51, 61], [3, 14, 24, 34, 43, 53]),
    ([1, 10, 20, 30, 40, 50, 60, 70], [4, 12, 22, 32, 43, 52, 62]),
    ([1, 11, 21, 31, 41, 51, 61, 71, 81], [3, 13, 23, 33, 43, 53, 63, 73]),
    ([1, 11, 21, 31, 41, 51, 61, 71, 81, 91], [4, 13, 23, 33, 43, 53, 63, 73, 83]),
    ([1, 11, 21, 31, 41, 51, 61, 71, 81, 91, 101], [4, 14, 24, 33, 44, 54, 64, 74, 83, 93]),
]


def target_labels(n):
    """Frame -> label of target n: "b1".."bn" on its resting frames but the last, "a1".."an"
    on the frame after each of them; none for NumM1."""
    if n == 1:
        return {}
    rests = TARGETS[n - 1][0]
    labels = {}
    for k, f in enumerate(rests[:-1], 1):
        labels[f] = "b%d" % k
        labels[f + 1] = "a%d" % k
    return labels


def landings(n):
    """(k, first frame, resting frame it ends on) of each of target n's landing animations."""
    rests = TARGETS[n - 1][0]
    return [(k, rests[k - 1] + 1, rests[k]) for k in range(1, n + 1)]


def check():
    assert len(TARGETS) == NUMBERS
    for n, (rests, cues) in enumerate(TARGETS, 1):
        assert len(rests) == n + 1 and rests[0] == 1, n
        assert len(cues) == n, n
        for k, first, end in landings(n):
            # Within the pause that follows an accepted item (1000 ms = 24 frames).
            assert 2 <= end - first + 1 <= 11, (n, k)
            assert first <= cues[k - 1] < end, (n, k)
    assert [prompt_frame(n, n) for n in range(1, 11)][-1] == PROMPT_CHEER - 1
    assert number_of_item(1) == 1 and number_of_item(55) == 10 and number_of_item(46) == 10 and number_of_item(45) == 9
