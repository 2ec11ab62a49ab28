#!/usr/bin/env python3
"""Synthesises the game's sounds and music into assets/Sounds/ (mono, 22,050 Hz).

Each clip is a function below, built from noise, sine partials and envelopes with
the standard library only; a seeded random source keeps reruns identical. Clips
are written as WAV with the wave module and, when sox is present, packed into
Ogg Vorbis (the WAV is then removed): python3 tools/sound/make_sounds.py [--wav]
"""

import argparse
import array
import math
import os
import random
import shutil
import subprocess
import sys
import wave
import zlib

RATE = 22050
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOUNDS = os.path.join(ROOT, "assets", "Sounds")
TAU = 2 * math.pi


def silence(seconds):
    return array.array("f", bytes(4 * int(seconds * RATE)))


def mix(into, clip, at=0.0, gain=1.0, wrap=False):
    """Adds clip into `into` from `at` seconds; with wrap, what runs past the end comes round to the start."""
    start = int(at * RATE)
    n = len(into)
    for i, v in enumerate(clip):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        into[j] += v * gain
    return into


def noise(seconds, rng):
    return array.array("f", (rng.uniform(-1, 1) for _ in range(int(seconds * RATE))))


def lowpass(clip, cutoff, end_cutoff=None):
    """One-pole low pass; the cutoff may glide to end_cutoff over the clip."""
    out = array.array("f", clip)
    y = 0.0
    n = max(1, len(clip))
    for i, x in enumerate(clip):
        c = cutoff if end_cutoff is None else cutoff + (end_cutoff - cutoff) * i / n
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(clip, cutoff):
    low = lowpass(clip, cutoff)
    return array.array("f", (x - l for x, l in zip(clip, low)))


def envelope(clip, attack, decay, hold=0.0):
    """Linear attack, optional hold, then exponential decay with time constant `decay`."""
    out = array.array("f", clip)
    for i in range(len(out)):
        t = i / RATE
        if t < attack:
            g = t / attack
        elif t < attack + hold:
            g = 1.0
        else:
            g = math.exp(-(t - attack - hold) / decay)
        out[i] *= g
    return out


def tone(freq, seconds, partials=((1, 1.0),), glide_to=None, vibrato=0.0):
    """Additive tone: (harmonic, amplitude) partials; the pitch may glide to glide_to."""
    n = int(seconds * RATE)
    out = array.array("f", bytes(4 * n))
    phase = 0.0
    for i in range(n):
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / n)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 5.5 * i / RATE)
        phase += TAU * f / RATE
        out[i] = sum(a * math.sin(h * phase) for h, a in partials)
    return out


def normalise(clip, peak=0.89):
    top = max((abs(v) for v in clip), default=0.0) or 1.0
    return array.array("f", (v * peak / top for v in clip))


def fade_out(clip, seconds):
    n = min(len(clip), int(seconds * RATE))
    for i in range(n):
        clip[len(clip) - n + i] *= 1 - i / n
    return clip


def echo(clip, delay, feedback, taps=3):
    out = array.array("f", clip) + silence(delay * taps)
    for k in range(1, taps + 1):
        mix(out, clip, delay * k, feedback ** k)
    return out


# --- weapons -------------------------------------------------------------------------

# Per weapon kind: crack length, body thump (Hz), tail, brightness. Heavier guns boom longer and lower.
GUNS = {
    "Pistol": (0.10, 150, 0.16, 5200),
    "SubmachineGun": (0.07, 190, 0.11, 6500),
    "Rifle": (0.12, 110, 0.26, 4200),
    "Shotgun": (0.20, 70, 0.42, 2600),
    "SniperRifle": (0.16, 60, 0.55, 3600),
}


def gunshot(kind, rng):
    crack, thump, tail, bright = GUNS[kind]
    length = crack + tail + 0.1
    out = silence(length)
    mix(out, envelope(lowpass(noise(length, rng), bright, 600), 0.001, crack * 0.5), 0, 0.9)
    mix(out, envelope(tone(thump * 2.2, length, ((1, 1), (2, 0.3)), glide_to=thump * 0.6), 0.002, tail * 0.5), 0, 0.8)
    mix(out, envelope(lowpass(noise(length, rng), 900), 0.005, tail), 0.01, 0.35)
    if kind == "SniperRifle":
        out = echo(out, 0.19, 0.35)
    return fade_out(normalise(out), 0.03)


def click(rng, freq=3200, seconds=0.025, gain=1.0):
    return envelope(highpass(noise(seconds, rng), freq), 0.0005, seconds / 4)


def reload(rng):
    out = silence(1.3)
    mix(out, click(rng, 2000, 0.05), 0.05, 0.8)            # magazine out
    mix(out, envelope(lowpass(noise(0.12, rng), 1500), 0.002, 0.04), 0.1, 0.4)
    mix(out, click(rng, 1500, 0.06), 0.62, 1.0)            # magazine in
    mix(out, envelope(tone(420, 0.08, ((1, 1), (2.7, 0.5))), 0.001, 0.02), 0.62, 0.5)
    mix(out, click(rng, 2600, 0.04), 0.98, 0.9)            # bolt back
    mix(out, click(rng, 1800, 0.05), 1.1, 1.0)             # and home
    return normalise(out, 0.8)


def empty(rng):
    out = silence(0.12)
    mix(out, click(rng, 4200, 0.02), 0.0, 1.0)
    mix(out, envelope(tone(1900, 0.05, ((1, 1), (2.4, 0.4))), 0.0005, 0.01), 0.0, 0.4)
    return normalise(out, 0.7)


# --- the player and the world ---------------------------------------------------------

def footstep(rng, variant):
    out = silence(0.22)
    mix(out, envelope(lowpass(noise(0.2, rng), 500 + 120 * variant), 0.004, 0.03), 0.0, 1.0)
    mix(out, envelope(highpass(noise(0.1, rng), 3000), 0.002, 0.012), 0.01, 0.25)  # grit
    return normalise(out, 0.6)


def hit(rng, variant):
    out = silence(0.3)
    mix(out, envelope(tone(95 + 20 * variant, 0.3, ((1, 1), (1.5, 0.4)), glide_to=55), 0.002, 0.06), 0, 1.0)
    mix(out, envelope(lowpass(noise(0.2, rng), 1800), 0.001, 0.03), 0, 0.7)
    return normalise(out, 0.8)


def headshot(rng):
    out = silence(0.9)
    mix(out, envelope(tone(1250, 0.9, ((1, 1), (2.76, 0.5), (5.4, 0.25))), 0.001, 0.22), 0.0, 0.6)
    mix(out, hit(rng, 0), 0.0, 0.8)
    return normalise(out)


def explosion(rng):
    out = silence(2.2)
    mix(out, envelope(lowpass(noise(2.2, rng), 2400, 120), 0.004, 0.5), 0, 1.0)
    mix(out, envelope(tone(70, 2.2, ((1, 1), (1.5, 0.5)), glide_to=32), 0.003, 0.45), 0, 0.9)
    mix(out, envelope(highpass(noise(0.3, rng), 2500), 0.001, 0.05), 0, 0.4)
    return fade_out(normalise(out), 0.3)


def beep(freq=1850, seconds=0.11):
    return envelope(tone(freq, seconds, ((1, 1), (3, 0.2))), 0.003, seconds * 0.7, hold=seconds * 0.3)


def defuse_loop():
    out = silence(0.5)
    mix(out, beep(1850, 0.09), 0.0, 0.8)
    mix(out, envelope(lowpass(noise(0.5, random.Random(5)), 5000), 0.0, 0.02), 0.25, 0.15)  # wire tick
    return out


def capture_loop():
    # A steady hum with a slow pulse: one second, so it loops on the beat.
    n = RATE
    out = array.array("f", bytes(4 * n))
    for i in range(n):
        t = i / RATE
        pulse = 0.6 + 0.4 * math.sin(TAU * 2 * t) ** 2
        out[i] = pulse * (0.6 * math.sin(TAU * 220 * t) + 0.3 * math.sin(TAU * 330 * t) + 0.15 * math.sin(TAU * 440 * t))
    return normalise(out, 0.5)


def clock_tick(rng):
    out = silence(1.0)
    mix(out, envelope(tone(2400, 0.05, ((1, 1), (2.2, 0.4))), 0.0005, 0.008), 0.0, 0.7)
    mix(out, click(rng, 3000, 0.02), 0.0, 0.4)
    return out


def alert(notes, step=0.13, partials=((1, 1), (2, 0.35), (3, 0.15))):
    out = silence(step * len(notes) + 0.5)
    for k, f in enumerate(notes):
        mix(out, envelope(tone(f, 0.5, partials), 0.005, 0.12), k * step, 0.7)
    return normalise(out, 0.75)


# --- stingers ------------------------------------------------------------------------

BRASS = ((1, 1.0), (2, 0.6), (3, 0.45), (4, 0.3), (5, 0.18), (6, 0.1))


def note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def chord_stinger(steps, hold, partials=BRASS, gain=0.5):
    """steps: (start seconds, [midi notes], length seconds)."""
    total = max(s + l for s, _, l in steps) + hold
    out = silence(total)
    for start, notes, length in steps:
        for m in notes:
            mix(out, envelope(tone(note(m), length + hold, partials, vibrato=0.004), 0.02, length * 0.6 + hold * 0.4,
                              hold=length * 0.4), start, gain)
    return fade_out(normalise(out), 0.25)


def victory(variant):
    if variant == 1:
        return chord_stinger([(0.0, [60, 64, 67], 0.16), (0.18, [62, 65, 69], 0.16), (0.36, [64, 67, 72], 0.9)], 0.5)
    return chord_stinger([(0.0, [55, 62, 67], 0.2), (0.24, [60, 64, 67, 72], 1.0)], 0.6)


def completed(variant):
    base = 57 if variant == 1 else 60
    return chord_stinger([(0.0, [base, base + 4, base + 7], 0.12), (0.14, [base + 2, base + 5, base + 9], 0.12),
                          (0.28, [base + 4, base + 7, base + 12, base + 16], 1.2)], 0.6)


def failed():
    return chord_stinger([(0.0, [62, 65, 69], 0.35), (0.4, [60, 63, 67], 0.35), (0.8, [55, 58, 62], 1.4)], 0.8,
                         partials=((1, 1), (2, 0.4), (3, 0.2)))


def level_up():
    out = silence(1.6)
    for k, m in enumerate([72, 76, 79, 84, 88]):
        mix(out, envelope(tone(note(m), 0.8, ((1, 1), (2, 0.3), (4, 0.1))), 0.003, 0.25), k * 0.07, 0.5)
    mix(out, chord_stinger([(0.35, [72, 76, 79, 84], 0.6)], 0.4, gain=0.35), 0.0, 1.0)
    return normalise(out)


def mission_start(rng):
    out = silence(1.2)
    mix(out, highpass(envelope(noise(0.15, rng), 0.001, 0.04), 1500), 0.0, 0.3)  # radio key-up
    mix(out, alert([note(69), note(76)], step=0.16, partials=((1, 1), (3, 0.3))), 0.1, 1.0)
    return normalise(out, 0.8)


def health():
    out = silence(1.0)
    for k, m in enumerate([72, 79, 84]):
        mix(out, envelope(tone(note(m), 0.6, ((1, 1), (2, 0.2))), 0.01, 0.2), k * 0.09, 0.5)
    return normalise(out, 0.75)


# --- music ---------------------------------------------------------------------------

def kick():
    return envelope(tone(120, 0.35, glide_to=45), 0.001, 0.09)


def snare(rng):
    out = envelope(highpass(noise(0.25, rng), 1200), 0.001, 0.06)
    return mix(out, envelope(tone(190, 0.25), 0.001, 0.05), 0, 0.5)


def hat(rng):
    return envelope(highpass(noise(0.06, rng), 6000), 0.0005, 0.012)


def music_loop(bpm, bars, progression, rng, bass_pattern, lead=None, dark=False):
    """A seamless loop: every note's tail wraps round to the start."""
    beat = 60.0 / bpm
    length = bars * 4 * beat
    out = silence(length)
    k, s, h = kick(), snare(rng), hat(rng)
    pad_partials = ((1, 1), (2, 0.25), (3, 0.12)) if dark else ((1, 1), (2, 0.4), (3, 0.2), (4, 0.1))
    for bar in range(bars):
        root = progression[bar % len(progression)]
        t0 = bar * 4 * beat
        for m in (root + 12, root + (15 if dark else 16), root + 19):
            mix(out, envelope(tone(note(m), 4 * beat, pad_partials, vibrato=0.003), 0.3, 1.2, hold=2 * beat), t0, 0.09,
                wrap=True)
        for step, offset in enumerate(bass_pattern):
            if offset is None:
                continue
            mix(out, envelope(tone(note(root - 12 + offset), beat * 0.5, ((1, 1), (2, 0.5), (3, 0.25))), 0.005, 0.12),
                t0 + step * beat / 2, 0.32, wrap=True)
        for b in range(4):
            mix(out, k, t0 + b * beat, 0.55 if b % 2 == 0 or dark else 0.35, wrap=True)
            if b % 2 == 1:
                mix(out, s, t0 + b * beat, 0.3, wrap=True)
            for half in (0, 0.5):
                mix(out, h, t0 + (b + half) * beat, 0.12, wrap=True)
        if lead:
            for start, offset, beats in lead[bar % len(lead)]:
                mix(out, envelope(tone(note(root + 24 + offset), beats * beat, ((1, 1), (2, 0.2)), vibrato=0.006),
                                  0.02, beats * beat * 0.6), t0 + start * beat, 0.12, wrap=True)
    return normalise(out, 0.8)


def menu_music(rng):
    # A minor, hopeful and steady: Am F C G.
    lead = [[(0, 0, 1), (1, 3, 1), (2, 7, 2)], [(0, 4, 2), (2, 0, 2)], [(0, 7, 1), (1, 5, 1), (2, 4, 2)], [(0, 2, 4)]]
    return music_loop(100, 8, [57, 53, 48, 55], rng, [0, None, 0, 7, 0, None, 12, 7], lead=lead)


def mission_music(rng):
    # D minor, tense and driving: Dm Dm Bb C.
    return music_loop(124, 8, [50, 50, 46, 48], rng, [0, 0, 12, 0, 0, 10, 0, 7], dark=True)


def clips():
    """Resource path -> function giving the samples."""
    rng = random.Random(20261223)
    table = {
        "Sounds/GamePlay/_Start": lambda: mission_start(rng),
        "Sounds/GamePlay/_Health": health,
        "Sounds/GamePlay/_Time": lambda: clock_tick(rng),
        "Sounds/GamePlay/_CaptureObjective": lambda: alert([note(76), note(72)]),
        "Sounds/GamePlay/_CaptureObjective1": lambda: alert([note(72), note(76), note(79)]),
        "Sounds/GamePlay/_CaptureObjective2": lambda: alert([note(79), note(76), note(84)]),
        "Sounds/GamePlay/_DiffuseBomb": defuse_loop,
        "Sounds/GamePlay/_CapturePoint": capture_loop,
        "Sounds/GamePlay/_Headshot": lambda: headshot(rng),
        "Sounds/GamePlay/_Failed": failed,
        "Sounds/GamePlay/_LevelUp": level_up,
        "Sounds/GamePlay/_Explosion": lambda: explosion(rng),
        "Sounds/GamePlay/_BombBeep": lambda: mix(silence(0.2), beep(), 0),
        "Sounds/Weapons/Reload": lambda: reload(rng),
        "Sounds/Weapons/Empty": lambda: empty(rng),
        "Sounds/UI/Click": lambda: normalise(mix(silence(0.06), envelope(tone(1500, 0.05, ((1, 1), (2, 0.3))), 0.001, 0.012)), 0.6),
        "Sounds/UI/Purchase": lambda: alert([note(84), note(91)], step=0.07, partials=((1, 1), (2.5, 0.3))),
        "Sounds/Music/Menu": lambda: menu_music(rng),
        "Sounds/Music/Mission": lambda: mission_music(rng),
    }
    for variant in (1, 2):
        table[f"Sounds/GamePlay/_Victory{variant}"] = lambda v=variant: victory(v)
        table[f"Sounds/GamePlay/_Completed{variant}"] = lambda v=variant: completed(v)
    for kind in GUNS:
        table[f"Sounds/Weapons/{kind}"] = lambda k=kind: gunshot(k, rng)
    for variant in (1, 2, 3, 4):
        table[f"Sounds/Player/Footstep{variant}"] = lambda v=variant: footstep(rng, v)
    for variant in (1, 2, 3):
        table[f"Sounds/Player/Hit{variant}"] = lambda v=variant: hit(rng, v)
    return table


def write_wave(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = array.array("h", (max(-32767, min(32767, int(v * 32767))) for v in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def _ogg_crc_table():
    table = []
    for i in range(256):
        r = i << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04C11DB7) if r & 0x80000000 else r << 1
        table.append(r & 0xFFFFFFFF)
    return table


OGG_CRC = _ogg_crc_table()


def fix_ogg_serial(path, serial):
    """The encoder picks a random stream serial: set a fixed one (and each page's checksum again), so a
    rerun that changes nothing leaves the files byte for byte as they were."""
    data = bytearray(open(path, "rb").read())
    at = 0
    while at + 27 <= len(data) and data[at:at + 4] == b"OggS":
        segments = data[at + 26]
        length = 27 + segments + sum(data[at + 27:at + 27 + segments])
        data[at + 14:at + 18] = serial.to_bytes(4, "little")
        data[at + 22:at + 26] = b"\0\0\0\0"
        crc = 0
        for byte in data[at:at + length]:
            crc = ((crc << 8) & 0xFFFFFFFF) ^ OGG_CRC[(crc >> 24) ^ byte]
        data[at + 22:at + 26] = crc.to_bytes(4, "little")
        at += length
    with open(path, "wb") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wav", action="store_true", help="keep WAV files instead of packing them as Ogg Vorbis")
    args = parser.parse_args()
    pack = not args.wav and shutil.which("sox") is not None
    for path, make in clips().items():
        base = os.path.join(ROOT, "assets", path)
        for stale in (base + ".wav", base + ".ogg"):
            if os.path.exists(stale):
                os.remove(stale)
        write_wave(base + ".wav", make())
        if pack:
            subprocess.run(["sox", base + ".wav", "-C", "3", base + ".ogg"], check=True)
            os.remove(base + ".wav")
            fix_ogg_serial(base + ".ogg", zlib.crc32(path.encode()))
    print(f"{len(clips())} sounds written under {SOUNDS}" + (" as Ogg Vorbis" if pack else " as WAV"))


if __name__ == "__main__":
    sys.exit(main())
