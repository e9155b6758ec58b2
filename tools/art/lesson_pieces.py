"""lesson_pieces.py - pieces of art that more than one lesson builds the same way: clips that
stop on every frame, and the trace guide of the arrow-trace recogniser (one arrow per frame with
its start checkpoint `arrowhit1` and end checkpoint `arrowhit4`, and a pulsing ring that shows
where to start).

    trace_guide(lib, "letters_", 180, [(frame, shapes, (sx, sy), (ex, ey)), ...])

Depends on: shapes.py beside it.
"""

from shapes import Cl, alpha, circle, layer, quiet, rect, span

HIT_HALF = 36       # half the side of a checkpoint: with the drag cursor's hit area, a finger-sized target
PEN_HIT_HALF = 14   # the drag cursor's hit area (a circle of radius 14)
START_GREEN = "#3fbf4f"


def stop_all(frames):
    return {f: ["stop"] for f in range(1, frames + 1)}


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
    guides, pulses, starts, ends = [], [], [], []
    for frame, shapes, (sx, sy), (ex, ey) in sorted(arrows, key=lambda a: a[0]):
        # Far enough apart that touching the start never touches the end as well.
        assert max(abs(ex - sx), abs(ey - sy)) > 2 * HIT_HALF + 2 * PEN_HIT_HALF + 6, ("checkpoints overlap", frame)
        guides.append(span(lib.graphic(prefix + "guide%d" % frame, shapes), frame))
        pulses.append(span(Cl(pulse), frame, x=sx, y=sy, **quiet()))
        starts.append(span(Cl(checkpoint), frame, name="arrowhit1", x=sx, y=sy))
        ends.append(span(Cl(checkpoint), frame, name="arrowhit4", x=ex, y=ey))
    return lib.clip(prefix + "TraceGuide", frames,
                    [layer("guide", *guides), layer("pulse", *pulses), layer("start", *starts), layer("end", *ends)],
                    actions=stop_all(frames))
