#!/usr/bin/env python3
"""make_voice.py - makes the game's voice pack: every line of the voice catalogue spoken by a
speech synthesizer from Debian, levelled, and written as Ogg Vorbis with the pack's manifest.

    make_voice.py --lines LINES.tsv --out DIR [--cache DIR] [--voice NAME] [--mp3] [--wav]

LINES.tsv is what the voice_lines program prints (id, screen, words a row). DIR receives ID.ogg
for every line (and ID.mp3 with --mp3, for browsers without Ogg; ID.wav with --wav, 16 kHz mono,
for the intelligibility benchmark) and voice.json, the manifest: for each id its file, its length
in ms and its screen. Files of DIR that no line names any more are removed.

Each line is made once: the result is kept in the cache under a hash of everything that makes it
(the words as spoken, the voice and its settings, the levelling, the encoding), so a build after a
change makes only the lines that changed, and an unchanged catalogue makes none.

Levelling: the synthesizers speak at levels of their own (sox runs without dither, so a line is
made the same, byte for byte, on every build). Every line is brought to one loudness,
kTargetRmsDb (RMS over the line's voiced part, a little above the effects, whose RMS is about -16
dBFS), with a limiter holding its peaks below kPeakDb; 60 ms of silence before and 120 ms after
keep the start and the end soft.

Voices (--voice): flite-slt (the default: flite's slt, a clear female voice), festival-slt
(festival with festvox-us-slt-hts), espeak-ng. Each has its settings here: a slower rate for
children and the respellings below, which tell a synthesizer how to say a word it gets wrong.
Depends on: flite / festival / espeak-ng, sox, oggenc (vorbis-tools), lame (with --mp3).
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

RATE = 16000          # the synthesizers speak at 16 kHz; the desktop raises it as a line plays
TARGET_RMS_DB = -14.0
PEAK_DB = -1.5
LEAD_S, TAIL_S = 0.06, 0.12
OGG_QUALITY = "0"     # mono speech at 16 kHz: about 35 kbit/s (-1 cuts off above 6.5 kHz, and the
                      # recogniser of bench/voice_intelligibility.py hears 4 points fewer words)
MP3_LEVEL = "7"
VERSION = "3"         # bump to remake every line (a change of this script's processing)

# How the synthesizers are told to say what the catalogue writes. Letter names alone are said as
# letters ("A" read as a word is the article); a few words are spelt as they sound.
RESPELL = {
    "flite-slt": {},
    "festival-slt": {},
    "espeak-ng": {},
}
LETTER_NAMES = {
    "A": "ay", "B": "bee", "C": "see", "D": "dee", "E": "ee", "F": "eff", "G": "jee", "H": "aitch",
    "I": "eye", "J": "jay", "K": "kay", "L": "ell", "M": "em", "N": "en", "O": "oh", "P": "pee",
    "Q": "queue", "R": "are", "S": "ess", "T": "tee", "U": "you", "V": "vee", "W": "double you",
    "X": "ex", "Y": "why", "Z": "zee",
}
WORDS = {"yo-yo": "yoyo", "colours": "colors"}

VOICES = {
    # name: (the settings that go into the hash, how to run it)
    "flite-slt": "flite -voice slt duration_stretch=1.12",
    "festival-slt": "festival voice_cmu_us_slt_arctic_hts Duration_Stretch=1.1",
    "espeak-ng": "espeak-ng en-us s=140 p=55",
}


def spoken(words, voice):
    """The text handed to the synthesizer for `words`."""
    def letter(m):
        return LETTER_NAMES[m.group(0)]
    # A line that starts with a capital standing alone names a letter ("A", "A, for apple"); the
    # article of "A green frog!" is followed by a word.
    text = re.sub(r"^[A-Z](?=$|,)", letter, words)
    for w, say in {**WORDS, **RESPELL.get(voice, {})}.items():
        text = re.sub(r"\b%s\b" % re.escape(w), say, text)
    return text


def synthesize(voice, text, wav):
    if voice == "flite-slt":
        subprocess.run(["flite", "-voice", "slt", "--setf", "duration_stretch=1.12", "-t", text, "-o", wav],
                       check=True, stdout=subprocess.DEVNULL)
    elif voice == "festival-slt":
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write(text)
            txt = f.name
        try:
            subprocess.run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)",
                            "-eval", "(Parameter.set 'Duration_Stretch 1.1)", txt, "-o", wav],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        finally:
            os.unlink(txt)
    elif voice == "espeak-ng":
        subprocess.run(["espeak-ng", "-v", "en-us", "-s", "140", "-p", "55", "-w", wav, text],
                       check=True, stdout=subprocess.DEVNULL)
    else:
        raise SystemExit("make_voice: unknown voice " + voice)


def rms_db(wav):
    """The RMS level of the line's voiced part (silence under -45 dBFS trimmed away), in dBFS."""
    trimmed = wav + ".trim.wav"
    subprocess.run(["sox", "-D", wav, trimmed, "silence", "1", "0.02", "-45d", "reverse", "silence", "1", "0.02", "-45d",
                    "reverse"], check=True)
    out = subprocess.run(["sox", "-D", trimmed, "-n", "stats"], check=True, capture_output=True, text=True).stderr
    os.unlink(trimmed)
    m = re.search(r"RMS lev dB\s+(-?[\d.]+)", out)
    if not m:
        raise RuntimeError("no level for " + wav)
    return float(m.group(1))


def make_line(voice, words, out_base, want_mp3, want_wav, ogg_quality):
    """Writes out_base.ogg (and .mp3, .wav) for `words`; returns the length in ms."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        synthesize(voice, spoken(words, voice), raw)
        mono = os.path.join(tmp, "mono.wav")
        subprocess.run(["sox", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", mono,
                        "silence", "1", "0.01", "-50d", "reverse", "silence", "1", "0.01", "-50d", "reverse"], check=True)
        gain = TARGET_RMS_DB - rms_db(mono)
        level = os.path.join(tmp, "level.wav")
        # The limiter (gain -l) keeps the louder syllables from clipping once the line is raised.
        subprocess.run(["sox", "-D", mono, level, "gain", "-l", "%.2f" % gain, "pad", str(LEAD_S), str(TAIL_S)], check=True)
        peak = re.search(r"Pk lev dB\s+(-?[\d.]+)",
                         subprocess.run(["sox", "-D", level, "-n", "stats"], check=True, capture_output=True, text=True).stderr)
        final = os.path.join(tmp, "final.wav")
        over = float(peak.group(1)) - PEAK_DB if peak else 0
        subprocess.run(["sox", "-D", level, final, "gain", "%.2f" % min(0.0, -over)], check=True)
        subprocess.run(["oggenc", "--quiet", "-q", ogg_quality, "-o", out_base + ".ogg", final], check=True)
        if want_mp3:
            subprocess.run(["lame", "--quiet", "-V", MP3_LEVEL, final, out_base + ".mp3"], check=True)
        if want_wav:
            # What ships, decoded: the benchmark hears the line as a child would.
            subprocess.run(["sox", "-D", out_base + ".ogg", "-r", "16000", "-b", "16", out_base + ".wav"], check=True)
        samples = int(subprocess.run(["soxi", "-s", final], check=True, capture_output=True, text=True).stdout)
        return round(samples * 1000 / RATE)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--lines", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--cache")
    ap.add_argument("--voice", default="flite-slt", choices=sorted(VOICES))
    ap.add_argument("--mp3", action="store_true")
    ap.add_argument("--wav", action="store_true")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--ogg-quality", default=OGG_QUALITY, help="oggenc's -q (the benchmark tries others)")
    args = ap.parse_args()

    lines = []
    with open(args.lines, encoding="utf-8") as f:
        for row in f:
            row = row.rstrip("\n")
            if not row:
                continue
            ident, screen, words = row.split("\t")
            lines.append((ident, screen, words))
    if not lines:
        sys.exit("make_voice: no lines in " + args.lines)
    os.makedirs(args.out, exist_ok=True)
    cache = args.cache or os.path.join(args.out, ".cache")
    os.makedirs(cache, exist_ok=True)
    exts = ["ogg"] + (["mp3"] if args.mp3 else []) + (["wav"] if args.wav else [])

    def one(line):
        ident, screen, words = line
        key = hashlib.sha256("\n".join([VERSION, VOICES[args.voice], spoken(words, args.voice), str(TARGET_RMS_DB),
                                        str(PEAK_DB), args.ogg_quality, MP3_LEVEL]).encode()).hexdigest()[:24]
        base = os.path.join(cache, key)
        meta = base + ".json"
        if not (os.path.exists(meta) and all(os.path.exists(base + "." + e) for e in exts)):
            ms = make_line(args.voice, words, base, args.mp3, args.wav, args.ogg_quality)
            with open(meta + ".tmp", "w") as m:
                json.dump({"ms": ms, "words": words}, m)
            os.replace(meta + ".tmp", meta)
        with open(meta) as m:
            ms = json.load(m)["ms"]
        for e in exts:
            shutil.copyfile(base + "." + e, os.path.join(args.out, ident + "." + e))
        return ident, {"file": ident + ".ogg", "ms": ms, "screen": screen}

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        entries = dict(pool.map(one, lines))

    keep = {ident + "." + e for ident in entries for e in exts} | {"voice.json"}
    for name in os.listdir(args.out):
        path = os.path.join(args.out, name)
        if name not in keep and os.path.isfile(path):
            os.unlink(path)
    manifest = {"language": "en", "voice": args.voice, "lines": entries}
    with open(os.path.join(args.out, "voice.json.tmp"), "w") as m:
        json.dump(manifest, m, indent=1, sort_keys=True)
        m.write("\n")
    os.replace(os.path.join(args.out, "voice.json.tmp"), os.path.join(args.out, "voice.json"))


if __name__ == "__main__":
    main()
