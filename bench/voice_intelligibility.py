#!/usr/bin/env python3
"""voice_intelligibility.py - how well a speech recogniser understands the game's voice lines.

    bench/voice_intelligibility.py [--build build/release] [--voices flite-slt,festival-slt,espeak-ng]
                                   [--lines N] [--show-misses]

Speaks every line of the voice catalogue (the build's voice_lines program) with each voice, as
the build's voice tool makes them (tools/voice/make_voice.py: levelled, encoded as they ship, and
decoded again), has Debian's pocketsphinx (pocketsphinx-en-us, its open-vocabulary language
model) transcribe each line in 0.3 s of silence either side, and
prints the word accuracy over all lines for each voice: 1 - (substitutions + deletions +
insertions) / words, the words lower-cased and without punctuation. A recogniser is no child's
ear, so this is a floor: a line a machine hears right is plainly spoken; one it hears wrong may
still be clear to a person, and the misses (--show-misses) say which words to look at.
It is a benchmark, not a test: it takes a minute or two and its figure is reported, not checked.
Depends on: pocketsphinx, pocketsphinx-en-us, sox, the voices' packages (tools/setup), a build.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_VOICE = os.path.join(HERE, "..", "tools", "voice", "make_voice.py")
MODEL = "/usr/share/pocketsphinx/model/en-us"


def words_of(text):
    text = text.lower().replace("-", " ")
    return re.findall(r"[a-z']+", text)


def edit_distance(ref, hyp):
    prev = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        cur = [i] + [0] * len(hyp)
        for j, h in enumerate(hyp, 1):
            cur[j] = min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (r != h))
        prev = cur
    return prev[-1]


def recognise(wav):
    out = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-hmm", MODEL + "/en-us",
                          "-lm", MODEL + "/en-us.lm.bin", "-dict", MODEL + "/cmudict-en-us.dict",
                          "-logfn", "/dev/null"], capture_output=True, text=True).stdout
    return " ".join(out.split())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/release")
    ap.add_argument("--voices", default="flite-slt,festival-slt,espeak-ng")
    ap.add_argument("--lines", type=int, default=0, help="only the first N lines")
    ap.add_argument("--show-misses", action="store_true")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--ogg-quality", help="oggenc's -q for the lines (default: the build's)")
    ap.add_argument("--pad", type=float, default=0.3, help="seconds of silence around a line for the recogniser")
    args = ap.parse_args()

    lines_tsv = subprocess.run([os.path.join(args.build, "tools", "voice", "voice_lines")], check=True,
                               capture_output=True, text=True).stdout
    rows = [r.split("\t") for r in lines_tsv.splitlines() if r]
    if args.lines:
        rows = rows[:args.lines]
    print("%d lines, %d words" % (len(rows), sum(len(words_of(r[2])) for r in rows)))
    for voice in args.voices.split(","):
        with tempfile.TemporaryDirectory() as tmp:
            tsv = os.path.join(tmp, "lines.tsv")
            with open(tsv, "w") as f:
                f.write("".join("\t".join(r) + "\n" for r in rows))
            out = os.path.join(tmp, "out")
            quality = ["--ogg-quality", args.ogg_quality] if args.ogg_quality else []
            subprocess.run([sys.executable, MAKE_VOICE, "--lines", tsv, "--out", out, "--voice", voice, "--wav",
                            "--cache", os.path.join(tmp, "cache"), "--jobs", str(args.jobs)] + quality, check=True)

            def hear(r):
                # The line as it ships, in a little silence, as a recogniser expects an utterance.
                padded = os.path.join(out, r[0] + ".padded.wav")
                subprocess.run(["sox", os.path.join(out, r[0] + ".wav"), padded, "pad", str(args.pad), str(args.pad)],
                               check=True)
                return recognise(padded)
            with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
                heard = list(pool.map(hear, rows))
        errors = total = 0
        misses = []
        for r, h in zip(rows, heard):
            ref = words_of(r[2])
            e = edit_distance(ref, words_of(h))
            errors += e
            total += len(ref)
            if e:
                misses.append("  %-22s %-45s heard: %s" % (r[0], r[2], h))
        print("%-13s word accuracy %5.1f %%  (%d errors in %d words, %d of %d lines heard exactly)" %
              (voice, 100.0 * (1 - errors / total), errors, total, len(rows) - len(misses), len(rows)))
        if args.show_misses:
            print("\n".join(misses))


if __name__ == "__main__":
    main()
