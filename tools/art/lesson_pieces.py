"""lesson_pieces.py - pieces of art that more than one lesson builds the same way: clips that
stop on every frame, and the trace guide of the arrow-trace recogniser (one arrow per frame with
its start checkpoint `arrowhit1` and end checkpoint `arrowhit4`, and a pulsing ring that shows
where to start).

    trace_guide(lib, "letters_", 180, [(frame, shapes, (sx, sy), (ex, ey), along), ...])

`along` (optional) gives the point at a share 0..1 of the arrow's way: the guide then also holds
the way points `way1` .. `wayN` between its checkpoints, empty pieces that the show-me hand
follows from the start to the end of a curved arrow (a straight one needs none).

Depends on: shapes.py beside it.
"""

from shapes import Cl, alpha, circle, layer, quiet, rect, span

HIT_HALF = 36       # half the side of a checkpoint: with the drag cursor's hit area, a finger-sized target
PEN_HIT_HALF = 14   # the drag cursor's hit area (a circle of radius 14)
START_GREEN = "#3fbf4f"


def stop_all(frames):
    return {f: ["stop"] for f in range(1, frames + 1)}


WAY_STEP = 40       # about how far apart the way points of an arrow lie
WAY_MOST = 24


def way_spans(lib, prefix, frame, along, length):
    """The way points of one arrow's frame: `way1` .. `wayN` at even shares of its way, none for
    a short arrow. `along(share)` is the point at that share."""
    if along is None:
        return []
    if prefix + "HandWay" not in lib.clips:
        lib.clip(prefix + "HandWay", 1, [])
    n = max(0, min(WAY_MOST, int(length / WAY_STEP) - 1))
    out = []
    for i in range(1, n + 1):
        x, y = along(i / (n + 1))
        out.append(span(Cl(prefix + "HandWay"), frame, name="way%d" % i, x=round(x, 1), y=round(y, 1), **quiet()))
    return out


def way_length(along, steps=64):
    pts = [along(i / steps) for i in range(steps + 1)]
    return sum(((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 for a, b in zip(pts, pts[1:]))


def way_layers(lib, prefix, ways):
    """The way points' layers (one per way point number), for [(frame, along), ...]."""
    by_number = {}
    for frame, along in ways:
        for i, sp in enumerate(way_spans(lib, prefix, frame, along, way_length(along) if along else 0)):
            by_number.setdefault(i, []).append(sp)
    return [layer("way%d" % (i + 1), *spans) for i, spans in sorted(by_number.items())]


def trace_guide(lib, prefix, frames, arrows):
    """The trace guide clip `<prefix>TraceGuide` of `frames` frames: frame 1 shows nothing, each
    arrow (frame, guide shapes, start point, end point) shows its shapes with the two checkpoints
    on its ends; the guide stays on the frame it is sent to."""
    hit = lib.graphic(prefix + "checkpoint", [rect(-HIT_HALF, -HIT_HALF, 2 * HIT_HALF, 2 * HIT_HALF, 0, "#ffffff00")])
    checkpoint = lib.clip(prefix + "Checkpoint", 1, [layer("hit", span(hit))])
    ring = lib.graphic(prefix + "start_ring", [circle(0, 0, 30, None, alpha(START_GREEN, 0.9), 8)])
    pulse = lib.clip(prefix + "StartPulse", 24, [layer("ring", span(ring, (1, 24), scale=0.9, alpha=1.0, tween=True,
                                                                      keys=[{"frame": 20, "scale": 1.9, "alpha": 0},
                                                                            {"frame": 24, "scale": 1.9, "alpha": 0}]))])
    guides, pulses, starts, ends, ways = [], [], [], [], []
    for arrow in sorted(arrows, key=lambda a: a[0]):
        frame, shapes, (sx, sy), (ex, ey) = arrow[:4]
        ways.append((frame, arrow[4] if len(arrow) > 4 else None))
        # Far enough apart that touching the start never touches the end as well.
        assert max(abs(ex - sx), abs(ey - sy)) > 2 * HIT_HALF + 2 * PEN_HIT_HALF + 6, ("checkpoints overlap", frame)
        guides.append(span(lib.graphic(prefix + "guide%d" % frame, shapes), frame))
        pulses.append(span(Cl(pulse), frame, x=sx, y=sy, **quiet()))
        starts.append(span(Cl(checkpoint), frame, name="arrowhit1", x=sx, y=sy))
        ends.append(span(Cl(checkpoint), frame, name="arrowhit4", x=ex, y=ey))
    return lib.clip(prefix + "TraceGuide", frames,
                    [layer("guide", *guides), layer("pulse", *pulses), layer("start", *starts), layer("end", *ends),
                     *way_layers(lib, prefix, ways)],
                    actions=stop_all(frames))
