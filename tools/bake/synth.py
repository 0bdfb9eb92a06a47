"""The game's small synthesizer and its song language.

A song file names its tempo and voices, then sections of chords (one group per
bar, '|' between bars) and melody lines in a music macro language:

    c d e f g a b   notes, '+' or '#' sharp, '-' flat, then a length (1 2 4 8 16 32) and '.' for dotted
    r               rest          o4   octave        < >   octave down / up
    l8              default length   &   tie into the next note      |   bar line (checked)

Bass, arpeggio, pad and drum parts are played from the chords in the style
that the song or section names; 'form' strings the sections together. Songs
that loop are rendered so that the last sample leads straight into the first.
"""
import math
import re

import numpy as np

RATE = 32000
# Peak levels with headroom: a song at its loudest plus the loudest effect stays
# below full scale in the mixer, which adds both at full volume.
SONG_PEAK = 0.45
EFFECT_PEAK = 0.4

NOTE_STEPS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
    "sus4": (0, 5, 7), "sus2": (0, 2, 7), "dim": (0, 3, 6), "aug": (0, 4, 8), "6": (0, 4, 7, 9),
    "m6": (0, 3, 7, 9), "add9": (0, 4, 7, 14), "9": (0, 4, 7, 10, 14), "m9": (0, 3, 7, 10, 14),
}


class SongError(Exception):
    pass


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


# ---------------------------------------------------------------- parsing

def parse_song(text, name="song"):
    song = {"title": name, "tempo": 120.0, "beats": 4, "loop": True, "voices": {}, "style": {},
            "sections": {}, "form": [], "fade": 0.0, "transpose": 0}
    section = None
    for raw in text.splitlines():
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        m = re.fullmatch(r"\[(\w+)\]", line)
        if m:
            section = {"chords": "", "parts": {}, "style": {}}
            song["sections"][m.group(1)] = section
            continue
        if ":" not in line:
            raise SongError("%s: cannot read line: %s" % (name, raw))
        key, value = (s.strip() for s in line.split(":", 1))
        if key == "form":
            song["form"] = value.split()
        elif section is None:
            if key == "title":
                song["title"] = value
            elif key == "tempo":
                song["tempo"] = float(value)
            elif key == "beats":
                song["beats"] = int(value)
            elif key == "loop":
                song["loop"] = value.lower() in ("yes", "true", "1")
            elif key == "transpose":
                song["transpose"] = int(value)
            elif key == "fade":
                song["fade"] = float(value)
            elif key == "voice":
                part, *opts = value.split()
                song["voices"][part] = parse_opts(opts)
            elif key == "style":
                song["style"].update(parse_opts(value.split()))
            elif key == "form":
                song["form"] = value.split()
            else:
                raise SongError("%s: unknown setting %s" % (name, key))
        else:
            if key == "chords":
                section["chords"] += " " + value
            elif key == "style":
                section["style"].update(parse_opts(value.split()))
            else:
                section["parts"][key] = section["parts"].get(key, "") + " " + value
    for s in song["form"]:
        if s not in song["sections"]:
            raise SongError("%s: form names unknown section %s" % (name, s))
    return song


def parse_opts(items):
    out = {}
    for it in items:
        if "=" in it:
            k, v = it.split("=", 1)
            try:
                out[k] = float(v)
            except ValueError:
                out[k] = v
        else:
            out["wave"] = it
    return out


def parse_mml(text, beats_per_bar, where):
    """Notes as (start beat, length in beats, midi or None); bar lines are checked."""
    notes = []
    octave, default = 4, 1.0
    pos, bar_start = 0.0, 0.0
    i, n = 0, len(text)
    tie = False
    bar_no = 1

    def read_len(i):
        m = re.match(r"(\d+)?(\.*)", text[i:])
        length = default
        if m.group(1):
            if int(m.group(1)) == 0:
                raise SongError("%s: a note length of 0" % where)
            length = 4.0 / int(m.group(1))
        add = length / 2
        for _ in m.group(2):
            length += add
            add /= 2
        return length, i + m.end()

    while i < n:
        ch = text[i].lower()
        if ch.isspace():
            i += 1
        elif ch in NOTE_STEPS or ch == "r":
            i += 1
            semis = 0
            while i < n and text[i] in "+#-":
                semis += 1 if text[i] in "+#" else -1
                i += 1
            length, i = read_len(i)
            midi = None if ch == "r" else 12 * (octave + 1) + NOTE_STEPS[ch] + semis
            if tie and notes and midi is not None and notes[-1][2] == midi:
                s, l, m = notes[-1]
                notes[-1] = (s, l + length, m)
            else:
                notes.append((pos, length, midi))
            tie = False
            pos += length
        elif ch == "o":
            m = re.match(r"o(\d)", text[i:], re.I)
            if not m:
                raise SongError("%s: 'o' needs an octave digit" % where)
            octave = int(m.group(1))
            i += 2
        elif ch == "<":
            octave -= 1
            i += 1
        elif ch == ">":
            octave += 1
            i += 1
        elif ch == "l":
            m = re.match(r"l(\d+)(\.?)", text[i:], re.I)
            if not m:
                raise SongError("%s: 'l' needs a length" % where)
            if int(m.group(1)) == 0:
                raise SongError("%s: a default length of 0" % where)
            default = 4.0 / int(m.group(1)) * (1.5 if m.group(2) else 1.0)
            i += m.end()
        elif ch == "&":
            tie = True
            i += 1
        elif ch == "|":
            if abs(pos - bar_start - beats_per_bar) > 1e-6:
                raise SongError("%s: bar %d holds %.3f beats" % (where, bar_no, pos - bar_start))
            bar_start = pos
            bar_no += 1
            i += 1
        else:
            raise SongError("%s: unexpected '%s'" % (where, text[i]))
    return notes, pos


def parse_chords(text, beats_per_bar, where):
    """Chords as (start beat, length, root midi, intervals, bass midi)."""
    chords = []
    pos = 0.0
    prev = None
    for bar in [b for b in text.split("|") if b.strip()]:
        names = bar.split()
        step = beats_per_bar / len(names)
        for name in names:
            if name == "-":
                if prev is None:
                    raise SongError("%s: '-' before any chord" % where)
                s, l, root, iv, bass = chords[-1]
                chords[-1] = (s, l + step, root, iv, bass)
            elif name == "N":
                chords.append((pos, step, None, (), None))
                prev = None
            else:
                m = re.fullmatch(r"([A-G])([#b]?)([a-z0-9]*)(?:/([A-G])([#b]?))?", name)
                if not m or m.group(3) not in CHORD_SHAPES:
                    raise SongError("%s: unknown chord %s" % (where, name))
                root = 48 + NOTE_STEPS[m.group(1).lower()] + {"#": 1, "b": -1, "": 0}[m.group(2)]
                bass = root
                if m.group(4):
                    bass = 48 + NOTE_STEPS[m.group(4).lower()] + {"#": 1, "b": -1, "": 0}[m.group(5)]
                    if bass > root:
                        bass -= 12
                chords.append((pos, step, root, CHORD_SHAPES[m.group(3)], bass))
                prev = name
            pos += step
    return chords, pos


# ---------------------------------------------------------------- voices

def envelope(n_on, n_total, att, dec, sus, rel):
    env = np.empty(n_total, np.float32)
    a = max(1, int(att * RATE))
    dd = max(1, int(dec * RATE))
    t = np.arange(n_total, dtype=np.float32)
    env[:] = sus
    env[:a] = np.linspace(0, 1, a)[: min(a, n_total)] if n_total >= a else np.linspace(0, 1, a)[:n_total]
    end_d = min(n_total, a + dd)
    if end_d > a:
        env[a:end_d] = 1 - (1 - sus) * (t[a:end_d] - a) / dd
    if n_on < n_total:
        level = env[n_on - 1] if n_on > 0 else 0
        r = n_total - n_on
        env[n_on:] = level * np.exp(-np.arange(r, dtype=np.float32) / max(1.0, rel * RATE / 4.0))
    return env


def wave(kind, freq, n, opts, rng):
    t = np.arange(n, dtype=np.float32) / RATE
    vib = opts.get("vib", 0.0)
    if vib:
        depth = np.clip((t - 0.18) / 0.25, 0, 1) * vib
        phase = np.cumsum(freq * (1 + depth * np.sin(2 * np.pi * 5.5 * t))) / RATE
    else:
        phase = freq * t
    frac = phase % 1.0
    if kind in ("pulse", "square"):
        duty = opts.get("duty", 0.5 if kind == "square" else 0.25)
        return np.where(frac < duty, 1.0, -1.0).astype(np.float32) * 0.6
    if kind == "tri":
        return (4 * np.abs(frac - 0.5) - 1).astype(np.float32)
    if kind == "saw":
        det = opts.get("detune", 0.004)
        w = (2 * frac - 1) + (2 * ((phase * (1 + det)) % 1.0) - 1)
        return (w * 0.35).astype(np.float32)
    if kind == "bell":
        ratio = opts.get("ratio", 3.5)
        index = opts.get("index", 2.5) * np.exp(-t / opts.get("bright", 0.25))
        return np.sin(2 * np.pi * phase + index * np.sin(2 * np.pi * phase * ratio)).astype(np.float32)
    if kind == "epiano":
        index = 1.6 * np.exp(-t / 0.4)
        return np.sin(2 * np.pi * phase + index * np.sin(2 * np.pi * phase)).astype(np.float32)
    if kind == "flute":
        w = np.sin(2 * np.pi * phase) + 0.18 * np.sin(4 * np.pi * phase)
        w += 0.04 * rng.standard_normal(n).astype(np.float32) * np.exp(-t / 0.12)
        return w.astype(np.float32)
    if kind == "organ":
        return (np.sin(2 * np.pi * phase) + 0.5 * np.sin(4 * np.pi * phase) + 0.25 * np.sin(6 * np.pi * phase)).astype(
            np.float32) * 0.6
    if kind == "strings":
        w = np.zeros(n, np.float32)
        for k, det in enumerate((-0.006, 0.0, 0.007)):
            ph = (phase * (1 + det) + k * 0.33) % 1.0
            w += 2 * ph - 1
        return w * 0.25
    raise SongError("unknown wave %s" % kind)


DEFAULT_VOICES = {
    "lead": {"wave": "pulse", "vol": 0.28, "att": 0.01, "dec": 0.2, "sus": 0.7, "rel": 0.12, "vib": 0.005,
             "cut": 4500, "echo": 0.28},
    # smooth waves (flute, triangle, bell) need no low-pass; only the buzzy ones get one
    "lead2": {"wave": "flute", "vol": 0.22, "att": 0.03, "dec": 0.2, "sus": 0.8, "rel": 0.15, "vib": 0.004,
              "echo": 0.2},
    "bass": {"wave": "tri", "vol": 0.42, "att": 0.005, "dec": 0.1, "sus": 0.8, "rel": 0.05},
    "arp": {"wave": "bell", "vol": 0.12, "att": 0.002, "dec": 0.25, "sus": 0.2, "rel": 0.2, "echo": 0.2},
    "pad": {"wave": "strings", "vol": 0.10, "att": 0.25, "dec": 0.4, "sus": 0.8, "rel": 0.4, "cut": 2200},
    "drums": {"vol": 0.5},
}


# ---------------------------------------------------------------- drums

def drum(kind, rng):
    if kind == "k":
        n = int(0.28 * RATE)
        t = np.arange(n) / RATE
        f = 45 + 110 * np.exp(-t / 0.035)
        ph = np.cumsum(f) / RATE
        return (np.sin(2 * np.pi * ph) * np.exp(-t / 0.09)).astype(np.float32) * 1.1
    if kind == "s":
        n = int(0.2 * RATE)
        t = np.arange(n) / RATE
        noise = rng.standard_normal(n).astype(np.float32)
        noise = noise - np.concatenate([[0], noise[:-1]]) * 0.6
        tone = np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.05)
        return ((noise * 0.32 * np.exp(-t / 0.06)) + tone * 0.5).astype(np.float32)
    if kind in ("h", "o"):
        n = int((0.05 if kind == "h" else 0.22) * RATE)
        t = np.arange(n) / RATE
        noise = rng.standard_normal(n).astype(np.float32)
        noise = noise - np.concatenate([[0], noise[:-1]])
        return (noise * 0.12 * np.exp(-t / (0.015 if kind == "h" else 0.08))).astype(np.float32)
    if kind == "c":
        n = int(1.2 * RATE)
        t = np.arange(n) / RATE
        noise = rng.standard_normal(n).astype(np.float32)
        noise = noise - np.concatenate([[0], noise[:-1]])
        return (noise * 0.16 * np.exp(-t / 0.35)).astype(np.float32)
    raise SongError("unknown drum %s" % kind)


DRUM_STYLES = {
    # one bar of 16 steps per line: k kick, s snare, h hat, o open hat, c cymbal, . nothing
    "rock": ["k.....k.k.......", "....s.......s...", "h.h.h.h.h.h.h.h."],
    "dance": ["k...k...k...k...", "..h...h...h...o.", "....s.......s..."],
    "half": ["k.........k.....", "........s.......", "h...h...h...h..."],
    "light": ["k.......k.......", "..h...h...h...h."],
    "drive": ["k.....k.k..k....", "....s.......s...", "hhhhhhhhhhhhhhhh"],
    "none": [],
}


def drum_bar(style, beats):
    steps = beats * 4
    hits = []
    for line in DRUM_STYLES.get(style, []):
        line = (line * 4)[:16]
        for i in range(steps):
            c = line[i % 16]
            if c != ".":
                hits.append((i / 4.0, c))
    return hits


# ---------------------------------------------------------------- accompaniment from chords

def chord_tones(root, iv, low=55, high=76):
    tones = sorted({root + x for x in iv})
    out = []
    for t in tones:
        while t < low:
            t += 12
        while t > high:
            t -= 12
        out.append(t)
    return sorted(set(out))


def accompany(chords, style, beats):
    parts = {"bass": [], "arp": [], "pad": []}
    bass_style = style.get("bass", "root4")
    arp_style = style.get("arp", "none")
    pad_style = style.get("pad", "none")
    for start, length, root, iv, bass in chords:
        if root is None:
            continue
        b = bass - 12 if bass >= 48 else bass
        b = b if b >= 33 else b + 12
        fifth = b + 7
        if bass_style == "long":
            parts["bass"].append((start, length, b))
        elif bass_style in ("root4", "root8", "octave8", "walk", "pulse"):
            step = 0.5 if bass_style in ("root8", "octave8") else (2.0 if bass_style == "pulse" else 1.0)
            k = 0
            t = 0.0
            while t < length - 1e-6:
                note = b
                if bass_style == "octave8" and k % 2 == 1:
                    note = b + 12
                if bass_style == "walk":
                    note = [b, fifth, b + 12, fifth][k % 4]
                if bass_style == "pulse" and k % 2 == 1:
                    note = fifth
                parts["bass"].append((start + t, min(step, length - t) * 0.9, note))
                t += step
                k += 1
        tones = chord_tones(root, iv, 60, 84)
        if arp_style != "none":
            step = 0.25 if arp_style.endswith("16") else 0.5
            seq = tones + [tones[0] + 12]
            if arp_style.startswith("updown"):
                seq = seq + seq[-2:0:-1]
            if arp_style.startswith("broken"):
                seq = [tones[0], tones[-1], tones[1 % len(tones)], tones[-1]]
            k = 0
            t = 0.0
            while t < length - 1e-6:
                parts["arp"].append((start + t, step * 0.9, seq[k % len(seq)]))
                t += step
                k += 1
        if pad_style == "hold":
            for tn in chord_tones(root, iv, 55, 72):
                parts["pad"].append((start, length, tn))
    return parts


# ---------------------------------------------------------------- rendering

def render_part(notes, opts, spb, total, rng):
    buf = np.zeros(total, np.float32)
    kind = opts.get("wave", "pulse")
    rel = opts.get("rel", 0.1)
    vol = opts.get("vol", 0.3)
    for start, length, midi in notes:
        if midi is None:
            continue
        s0 = int(round(start * spb * RATE))
        n_on = max(1, int(length * spb * RATE))
        n = n_on + int(rel * RATE * 1.5)
        if s0 >= total:
            continue
        n = min(n, total - s0)
        n_on = min(n_on, n)
        w = wave(kind, midi_freq(midi), n, opts, rng)
        env = envelope(n_on, n, opts.get("att", 0.01), opts.get("dec", 0.1), opts.get("sus", 0.7), rel)
        buf[s0:s0 + n] += w * env * vol
    cut = opts.get("cut")
    if cut:
        buf = lowpass(buf, cut)
    return buf


def lowpass(x, cutoff):
    """Two running means in a row: a soft low-pass that costs two passes over the part."""
    w = max(2, int(RATE / cutoff / 1.4))
    for _ in range(2):
        c = np.cumsum(np.concatenate([np.zeros(w, np.float32), x]), dtype=np.float64)
        x = ((c[w:] - c[:-w]) / w).astype(np.float32)
    return x


def echo(x, delay_s, feedback, mix):
    """Repeats of the part, each quieter, for a sense of space."""
    d = int(delay_s * RATE)
    out = x.copy()
    gain = mix
    for k in range(1, 7):
        if k * d >= len(x):
            break
        out[k * d:] += x[:len(x) - k * d] * gain
        gain *= feedback
    return out


def render_song(song, seed=1):
    rng = np.random.default_rng(seed)
    beats = song["beats"]
    spb = 60.0 / song["tempo"]
    voices = {k: dict(v) for k, v in DEFAULT_VOICES.items()}
    for part, opts in song["voices"].items():
        base = voices.get(part, {})
        base.update(opts)
        voices[part] = base
    timeline = {}
    drums = []
    tr = song["transpose"]
    pos = 0.0
    for si, name in enumerate(song["form"]):
        sec = song["sections"][name]
        style = dict(song["style"])
        style.update(sec["style"])
        where = "%s [%s]" % (song["title"], name)
        chords, length = parse_chords(sec["chords"], beats, where)
        lengths = [length] if chords else []
        for part, text in sec["parts"].items():
            notes, plen = parse_mml(text, beats, where + " " + part)
            lengths.append(plen)
            timeline.setdefault(part, []).extend((pos + s, l, m if m is None else m + tr) for s, l, m in notes)
        if not lengths:
            raise SongError(where + ": empty section")
        length = max(lengths)
        for part, notes in accompany(chords, style, beats).items():
            timeline.setdefault(part, []).extend((pos + s, l, m + tr) for s, l, m in notes)
        dstyle = style.get("drums", "none")
        bars = int(round(length / beats))
        for b in range(bars):
            last = b == bars - 1 and style.get("fill", "yes") != "no"
            for t, c in drum_bar(dstyle, beats):
                if last and t >= beats - 1 and dstyle != "none":
                    continue
                drums.append((pos + b * beats + t, c))
            if last and dstyle != "none":
                for k in range(4):
                    drums.append((pos + b * beats + beats - 1 + k * 0.25, "s"))
            if b == 0 and si > 0 and dstyle not in ("none", "light"):
                drums.append((pos, "c"))
        pos += length
    total_beats = pos
    n_loop = int(round(total_beats * spb * RATE))
    tail = int(3.0 * RATE)
    total = n_loop + tail
    mix = np.zeros(total, np.float32)
    for part, notes in timeline.items():
        opts = voices.get(part)
        if opts is None:
            raise SongError("%s: no voice for part %s" % (song["title"], part))
        buf = render_part(notes, opts, spb, total, rng)
        if opts.get("echo"):
            buf = echo(buf, spb * 0.75, 0.35, opts["echo"])
        mix += buf
    dvol = voices["drums"].get("vol", 0.5)
    cache = {}
    for t, c in drums:
        if c not in cache:
            cache[c] = drum(c, rng)
        hit = cache[c]
        s0 = int(round(t * spb * RATE))
        n = min(len(hit), total - s0)
        if n > 0:
            mix[s0:s0 + n] += hit[:n] * dvol
    if song["loop"]:
        # fold the tail back onto the start so the loop joins without a gap or click
        mix[:tail] += mix[n_loop:n_loop + tail]
        mix = mix[:n_loop]
    else:
        mix = mix[:n_loop + int(2.0 * RATE)]
        if song["fade"] > 0:
            nf = int(song["fade"] * RATE)
            mix[-nf:] *= np.linspace(1, 0, nf) ** 2
    mix = np.tanh(mix * 1.1) / math.tanh(1.1)
    peak = float(np.max(np.abs(mix))) or 1.0
    return (mix * (SONG_PEAK / peak)).astype(np.float32)


# ---------------------------------------------------------------- effects

def effect(name):
    """A sound effect, its peak brought down to the effects' level when louder."""
    samples = effect_voice(name)
    peak = float(np.max(np.abs(samples))) or 1.0
    return (samples * min(1.0, EFFECT_PEAK / peak)).astype(np.float32)


def effect_voice(name):
    rng = np.random.default_rng(7)
    if name == "cursor":
        n = int(0.07 * RATE)
        t = np.arange(n) / RATE
        f = 1320
        w = np.sign(np.sin(2 * np.pi * f * t)) * 0.4 + np.sin(2 * np.pi * f * 2 * t) * 0.2
        return (w * np.exp(-t / 0.025)).astype(np.float32)
    if name == "confirm":
        out = np.zeros(int(0.35 * RATE), np.float32)
        for k, m in enumerate((76, 83, 88)):
            s0 = int(k * 0.06 * RATE)
            n = len(out) - s0
            t = np.arange(n) / RATE
            w = np.sin(2 * np.pi * midi_freq(m) * t + 1.5 * np.exp(-t / 0.1) * np.sin(2 * np.pi * midi_freq(m) * 2 * t))
            out[s0:] += (w * np.exp(-t / 0.12) * 0.45).astype(np.float32)
        return out
    if name == "fail":
        n = int(0.6 * RATE)
        t = np.arange(n) / RATE
        f = 520 * np.exp(-t / 0.35) + 60
        ph = np.cumsum(f) / RATE
        w = np.sign(np.sin(2 * np.pi * ph)) * 0.35 + rng.standard_normal(n) * 0.15 * np.exp(-t / 0.08)
        return lowpass((w * np.exp(-t / 0.25)).astype(np.float32), 3000)
    raise SongError("unknown effect " + name)


def write_wav(path, samples):
    import wave as wavmod
    data = (np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes()
    with wavmod.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
