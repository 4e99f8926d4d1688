#!/usr/bin/env python3
"""Synthesise Quirk's sound effects.

Writes 16-bit mono 44.1 kHz WAV files into levels/resources/sounds/:

    success  a bright two-note chime (a major third up)
    failure  a low, soft, filtered buzz
    tap      a wooden tap for buttons
    bounce   a rubbery boing
    pop      a soft bubble pop for panels appearing
    whoosh   a short airy swoosh

Every sound is shorter than 0.4 s, fades in and out so it never clicks, and is
scaled to the same RMS level so that none is louder than the others. Noise is
drawn from a fixed-seed generator: running the script twice gives
byte-identical files.

Standard library only. Usage:

    python3 tools/make_sounds.py [output_dir]
"""

import math
import os
import struct
import sys
import wave

RATE = 44100
TARGET_RMS_DB = -20.0  # every sound ends up at this RMS level (dBFS)
PEAK_LIMIT = 0.95      # and no sample may go above this
FADE_IN = 0.002        # seconds
FADE_OUT = 0.012       # seconds
TWO_PI = 2.0 * math.pi


# ---------------------------------------------------------------- helpers --

class Noise:
    """White noise in [-1, 1) from a 32-bit xorshift generator.

    Our own generator rather than `random`, so the files stay the same
    whatever Python version runs the script.
    """

    def __init__(self, seed):
        self.state = (seed & 0xFFFFFFFF) or 0x9E3779B9

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0

    def block(self, n):
        return [self.next() for _ in range(n)]


def samples(seconds):
    return int(round(seconds * RATE))


def lowpass(signal, cutoff):
    """One-pole low-pass filter."""
    a = 1.0 - math.exp(-TWO_PI * cutoff / RATE)
    out = []
    y = 0.0
    for x in signal:
        y += a * (x - y)
        out.append(y)
    return out


def bandpass(signal, centre, q):
    """Band-pass biquad (constant 0 dB peak gain). `centre` may be a number
    or a list giving the centre frequency per sample, for sweeps."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    swept = isinstance(centre, list)
    f = centre
    for i, x in enumerate(signal):
        if swept or i == 0:
            if swept:
                f = centre[i]
            w = TWO_PI * f / RATE
            alpha = math.sin(w) / (2.0 * q)
            a0 = 1.0 + alpha
            b0 = alpha / a0
            b2 = -alpha / a0
            a1 = -2.0 * math.cos(w) / a0
            a2 = (1.0 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def oscillator(freqs, shape=math.sin, phase=0.0):
    """Run an oscillator along a per-sample frequency list (Hz)."""
    out = []
    for f in freqs:
        out.append(shape(phase))
        phase += TWO_PI * f / RATE
    return out


def envelope(n, attack, decay):
    """Linear attack (s) then exponential decay with time constant `decay`."""
    a = max(1, samples(attack))
    out = []
    for i in range(n):
        t = i / RATE
        if i < a:
            out.append(i / a)
        else:
            out.append(math.exp(-(t - attack) / decay))
    return out


def mix(*signals):
    n = max(len(s) for s in signals)
    out = [0.0] * n
    for s in signals:
        for i, v in enumerate(s):
            out[i] += v
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(signal, k):
    return [x * k for x in signal]


def delayed(signal, seconds):
    return [0.0] * samples(seconds) + signal


def fade(signal):
    """Raised-cosine fade at both ends so the file starts and ends at rest."""
    n = len(signal)
    fi = samples(FADE_IN)
    fo = samples(FADE_OUT)
    out = list(signal)
    for i in range(min(fi, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return out


def rms(signal):
    return math.sqrt(sum(x * x for x in signal) / len(signal))


def normalise(signal):
    target = 10.0 ** (TARGET_RMS_DB / 20.0)
    k = target / rms(signal)
    out = scale(signal, k)
    peak = max(abs(x) for x in out)
    if peak > PEAK_LIMIT:
        raise ValueError("peak %.3f above limit at target RMS" % peak)
    return out


# ----------------------------------------------------------------- sounds --

def bell(freq, length, decay):
    """A soft bell tone: fundamental plus a few quickly fading partials."""
    n = samples(length)
    partials = ((1.0, 1.0, 1.0), (2.0, 0.35, 0.45), (3.01, 0.12, 0.3),
                (4.2, 0.05, 0.2))
    out = [0.0] * n
    for ratio, amp, dscale in partials:
        tone = oscillator([freq * ratio] * n)
        env = envelope(n, 0.006, decay * dscale)
        for i in range(n):
            out[i] += amp * tone[i] * env[i]
    return out


def success():
    # C6 then E6: a major third up.
    first = bell(1046.5, 0.39, 0.09)
    second = bell(1318.5, 0.30, 0.085)
    return mix(scale(first, 0.8), delayed(second, 0.09))


def failure():
    n = samples(0.34)
    # Two slightly detuned band-limited saws, slipping down a little.
    out = [0.0] * n
    for base, detune in ((131.0, 0.0), (131.0, 1.6)):
        freqs = [(base + detune) * (1.0 - 0.08 * i / n) for i in range(n)]
        phase = 0.0
        for i, f in enumerate(freqs):
            v = 0.0
            for h in range(1, 9):
                v += math.sin(phase * h) / h
            out[i] += v
            phase += TWO_PI * f / RATE
    out = lowpass(lowpass(out, 700.0), 900.0)
    env = []
    attack, release = samples(0.03), samples(0.16)
    for i in range(n):
        a = min(1.0, i / attack)
        r = min(1.0, (n - i) / release)
        env.append(a * (0.5 - 0.5 * math.cos(math.pi * r)))
    return mul(out, env)


def tap():
    n = samples(0.11)
    noise = Noise(0x7A9).block(n)
    click = mul(bandpass(noise, 2200.0, 1.4), envelope(n, 0.0008, 0.006))
    body = mul(oscillator([880.0] * n), envelope(n, 0.001, 0.018))
    knock = mul(oscillator([1870.0] * n), envelope(n, 0.001, 0.008))
    return mix(scale(click, 1.6), body, scale(knock, 0.35))


def bounce():
    n = samples(0.36)
    freqs = []
    for i in range(n):
        t = i / RATE
        glide = 170.0 + 330.0 * math.exp(-t / 0.07)
        wobble = 1.0 + 0.06 * math.sin(TWO_PI * 17.0 * t) * min(1.0, t / 0.05)
        freqs.append(glide * wobble)
    tone = oscillator(freqs)
    over = oscillator([2.0 * f for f in freqs])
    sig = mix(tone, scale(over, 0.25))
    return mul(sig, envelope(n, 0.004, 0.12))


def pop():
    n = samples(0.1)
    freqs = [380.0 + 900.0 * (1.0 - math.exp(-(i / RATE) / 0.018))
             for i in range(n)]
    tone = oscillator(freqs)
    env = envelope(n, 0.002, 0.022)
    noise = Noise(0x0B0B).block(n)
    air = mul(bandpass(noise, 1500.0, 2.0), envelope(n, 0.0005, 0.004))
    return mix(mul(tone, env), scale(air, 0.5))


def whoosh():
    n = samples(0.32)
    noise = Noise(0x5EED).block(n)
    centre = []
    env = []
    for i in range(n):
        x = i / n
        centre.append(500.0 + 2300.0 * math.sin(math.pi * x) ** 2)
        env.append(math.sin(math.pi * x) ** 1.5)
    hiss = bandpass(bandpass(noise, centre, 1.2), centre, 1.2)
    return mul(hiss, env)


SOUNDS = (
    ("success", success),
    ("failure", failure),
    ("tap", tap),
    ("bounce", bounce),
    ("pop", pop),
    ("whoosh", whoosh),
)


# ----------------------------------------------------------------- output --

def write_wav(path, signal):
    frames = bytearray()
    for x in signal:
        v = int(round(x * 32767.0))
        v = max(-32767, min(32767, v))
        frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, os.pardir, "levels", "resources", "sounds")
    out_dir = os.path.normpath(argv[1] if len(argv) > 1 else default)
    os.makedirs(out_dir, exist_ok=True)
    for name, make in SOUNDS:
        signal = normalise(fade(make()))
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, signal)
        peak = max(abs(x) for x in signal)
        print("%-8s %.3f s  rms %.1f dBFS  peak %.1f dBFS" % (
            name, len(signal) / RATE, 20.0 * math.log10(rms(signal)),
            20.0 * math.log10(peak)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
