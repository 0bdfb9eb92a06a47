#!/usr/bin/python3
"""Mixing check of a baked data folder: every song with every sound effect played
over it, added as the mixer adds them (both at full volume), never reaches full
scale.

    headroom.py DATA_DIR

Each effect is laid over each song every 50 ms and at the one place where the
two peaks meet; samples at full scale are counted and must be none. The song's
peak and the effect's peak must also add up to less than full scale, so no
placement at all can clip, with room for the mixer's resampling.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

FULL_SCALE = 32767
LOUDEST_SUM = 0.97  # of full scale: what the two peaks may add up to at most
STRIDE_S = 0.05
SONGS_DIR = "曲"
EFFECTS = ["効果音/botan.mp3", "効果音/botan2.mp3", "効果音/out.mp3"]


def decode(path):
    """The file's samples as decoded by the usual decoders: int32, one channel."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        cmd = ["oggdec", "-Q", "-o", wav, path] if path.endswith(".ogg") else ["lame", "--quiet", "--decode", path, wav]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, timeout=300)
        with wave.open(wav, "rb") as w:
            rate, channels = w.getframerate(), w.getnchannels()
            data = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.int32)
    if channels > 1:
        data = data.reshape(-1, channels).max(axis=1)
    return rate, data


def full_scale_count(song, effect, offset):
    n = min(len(effect), len(song) - offset)
    if n <= 0:
        return 0
    mixed = song[offset:offset + n] + effect[:n]
    return int(np.count_nonzero(np.abs(mixed) >= FULL_SCALE))


def offsets(song, effect, rate):
    stride = max(1, int(STRIDE_S * rate))
    found = list(range(0, max(1, len(song) - 1), stride))
    # where the effect's peak lands on the song's peak of the same sign
    for sign in (1, -1):
        at_song, at_effect = int(np.argmax(song * sign)), int(np.argmax(effect * sign))
        if at_song >= at_effect:
            found.append(at_song - at_effect)
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "build/data"
    songs_dir = os.path.join(root, SONGS_DIR)
    songs = sorted(n for n in os.listdir(songs_dir) if n.endswith(".ogg")) if os.path.isdir(songs_dir) else []
    if not songs:
        print("headroom: no songs in %s" % songs_dir)
        return 1
    effects = {rel: decode(os.path.join(root, rel)) for rel in EFFECTS}
    clipped = 0
    worst = 0.0
    for name in songs:
        rate, song = decode(os.path.join(songs_dir, name))
        for rel, (effect_rate, effect) in effects.items():
            if effect_rate != rate:
                print("headroom: %s is at %d Hz, %s at %d Hz" % (name, rate, rel, effect_rate))
                return 1
            count = sum(full_scale_count(song, effect, o) for o in offsets(song, effect, rate))
            bound = (int(np.max(np.abs(song))) + int(np.max(np.abs(effect)))) / FULL_SCALE
            worst = max(worst, bound)
            if count:
                print("headroom: %s over %s: %d samples at full scale" % (rel, name, count))
                clipped += count
    print("headroom: %d songs x %d effects, %d samples at full scale; loudest song and effect peaks add up to "
          "%.1f dBFS" % (len(songs), len(effects), clipped, 20 * np.log10(worst)))
    if worst >= LOUDEST_SUM:
        print("headroom: a song's peak and an effect's peak add up to full scale or more")
        return 1
    return 1 if clipped else 0


if __name__ == "__main__":
    sys.exit(main())
