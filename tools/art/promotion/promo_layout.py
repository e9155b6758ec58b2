"""promo_layout.py - where the promotion's pieces sit, shared by make_promotion.py (the clips) and
make_shell.py (their places on the root).

The game code names these pieces; the numbers it relies on (the strip's two resting places, the
picture window of a slot, the frames of the page dots, the gate's number words and the closing
part of the transition clip) are in this file, and tests/promotion checks them against the code.
"""

PANEL_AT = (640, 400)          # ad_mc2, rate_mc, gate_mc and Loading: centred on the screen
STRIP_AT = (-265, -10)         # buttons_mc on the first page; the second page is at x -1692
PAGE_STEP = -1692 - -265       # how far the strip moves between its pages
PICTURE = (300, 200)           # the picture window of a slot (pictures are scaled to fit)
SLOT_FRAME = 12                # the frame's width round the window
TOTAL_GAMES = 11
LOADING_FRAMES = 53            # the transition clip: frame 1 empty, 44..53 its closing part
RATE_BUTTON_AT = {3: (1180, 560), 8: (1186, 696)}   # the rate button on the menu and the closing screen


def slot_places():
    """Slot i's centre in the strip: six on the first page (3 x 2), five on the second."""
    cols = (-75, 265, 605)
    rows = (-120, 120)
    out = []
    for i in range(TOTAL_GAMES):
        page, k = divmod(i, 6)
        dx = -PAGE_STEP * page
        if page == 1 and k >= 3:
            x = (cols[0] + cols[1]) / 2 if k == 3 else (cols[1] + cols[2]) / 2
        else:
            x = cols[k % 3]
        out.append((x + dx, rows[k // 3]))
    return out


def _quiet():
    return {"mouseEnabled": False, "mouseChildren": False}


def root_layers(layer, span, Cl):
    """The promotion's pieces on the root, above the drag cursor and below the exit panel: the
    rate buttons, the transition clip, the more-games panel, the rate prompt and the gate."""
    x, y = PANEL_AT
    return [
        layer("rateButton", *[span(Cl("promo_RateButton"), f, name="rateBtn", x=at[0], y=at[1])
                              for f, at in sorted(RATE_BUTTON_AT.items())]),
        layer("loading", span(Cl("promo_Loading"), (2, 8), name="Loading", x=x, y=y, **_quiet())),
        layer("moreGames", span(Cl("promo_MoreGamesPanel"), (2, 8), name="ad_mc2", x=x, y=y, visible=False)),
        layer("rate", span(Cl("promo_RatePrompt"), (2, 8), name="rate_mc", x=x, y=y, visible=False)),
        layer("gate", span(Cl("promo_Gate"), (2, 8), name="gate_mc", x=x, y=y, visible=False)),
    ]
