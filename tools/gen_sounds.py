#!/usr/bin/env python3
"""Synthesises Quimbo's sound themes into data/wav/<Theme>/.

Every theme holds the same seventeen files, one per game event:

  qb_null   silence (played instead of everything while sound is off)
  qb_error  the error box opens         qb_stup   a step refused as unsafe
  qb_kill   Quimbo is crushed           qb_win    a level solved
  qb_ston   a falling object lands      qb_box    a box is hit and damaged
  qb_bomb   a bomb explodes             qb_debox  a box breaks apart
  qb_pick   Quimbo eats food            qb_all    the whole game completed
  qb_snap   snapshot taken              qb_rest   snapshot restored
  qb_inp    a dialog box opens          qb_tada   the about box opens
  qb_champ  the Hall of Champions       qb_exit   the program closes

Themes: Classic (natural knocks and thuds, bright tunes), Chiptune
(square waves and stepped noise) and Soft (quiet sines, mallets, muffled
noise). Format: PCM WAV, mono, 16 bit, 22050 Hz. Noise comes from a fixed
generator, so the files are identical on every run.
"""

import math
import os
import struct
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from qbgfx import Rng, write

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATE = 22050
TAU = 2.0 * math.pi

# ------------------------------------------------------------ building blocks


def n_of(dur):
    return int(round(dur * RATE))


def note(name):
    """'C5', 'F#4', 'Bb3' -> frequency in Hz (A4 = 440)."""
    steps = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}
    s = steps[name[0]]
    rest = name[1:]
    if rest[0] == '#':
        s, rest = s + 1, rest[1:]
    elif rest[0] == 'b':
        s, rest = s - 1, rest[1:]
    return 440.0 * 2.0 ** ((s + 12 * (int(rest) - 4)) / 12.0)


def osc(wave, freq, dur, duty=0.5, vib=0.0, vib_rate=6.0):
    """An oscillator. freq is a number or a function of time (a glide);
    vib is vibrato depth as a fraction of the pitch."""
    out = []
    ph = 0.0
    f = freq if callable(freq) else (lambda t, v=freq: v)
    for i in range(n_of(dur)):
        t = i / RATE
        fr = f(t) * (1.0 + vib * math.sin(TAU * vib_rate * t))
        ph = (ph + fr / RATE) % 1.0
        if wave == 'sine':
            v = math.sin(TAU * ph)
        elif wave == 'square':  # levels chosen so any duty has no DC offset
            v = 2.0 * (1.0 - duty) if ph < duty else -2.0 * duty
        elif wave == 'tri':
            v = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        elif wave == 'saw':
            v = 2.0 * ph - 1.0
        else:
            raise ValueError(wave)
        out.append(v)
    return out


def noise(dur, seed=1):
    rng = Rng(seed)
    return [rng.random() * 2.0 - 1.0 for _ in range(n_of(dur))]


def chip_noise(dur, rate_hz, seed=1):
    """Stepped noise like an old sound chip: a new value rate_hz times a second."""
    rng = Rng(seed)
    out, v, acc = [], 0.0, 1.0
    for _ in range(n_of(dur)):
        acc += rate_hz / RATE
        if acc >= 1.0:
            acc -= 1.0
            v = 1.0 if rng.next() & 1 else -1.0
        out.append(v)
    return out


def env(sig, attack=0.002, decay=None, hold=0.0, release=0.01):
    """Shape a signal: linear attack, optional exponential decay (time
    constant in s) after hold, and a linear release at the very end."""
    n = len(sig)
    a, h, r = n_of(attack), n_of(hold), n_of(release)
    out = []
    for i, v in enumerate(sig):
        g = 1.0
        if a and i < a:
            g = i / float(a)
        if decay and i > a + h:
            g *= math.exp(-(i - a - h) / (decay * RATE))
        if r and i > n - r:
            g *= (n - i) / float(r)
        out.append(v * g)
    return out


def lowpass(sig, cutoff):
    """One-pole low-pass; cutoff may be a function of time."""
    out, y = [], 0.0
    cf = cutoff if callable(cutoff) else (lambda t, c=cutoff: c)
    for i, v in enumerate(sig):
        k = 1.0 - math.exp(-TAU * cf(i / RATE) / RATE)
        y += k * (v - y)
        out.append(y)
    return out


def highpass(sig, cutoff):
    lo = lowpass(sig, cutoff)
    return [a - b for a, b in zip(sig, lo)]


def bandpass(sig, freq, q):
    """Resonant band-pass (biquad) for knocks and wooden sounds."""
    w = TAU * freq / RATE
    alpha = math.sin(w) / (2.0 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in sig:
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def gain(sig, g):
    return [v * g for v in sig]


def mix(*parts):
    """Sum (start_seconds, signal) pairs into one signal."""
    length = max(n_of(s) + len(p) for s, p in parts)
    out = [0.0] * length
    for s, p in parts:
        o = n_of(s)
        for i, v in enumerate(p):
            out[o + i] += v
    return out


def add(*sigs):
    return mix(*[(0.0, s) for s in sigs])


def tone(wave, freq, dur, decay=None, attack=0.003, **kw):
    return env(osc(wave, freq, dur, **kw), attack=attack, decay=decay)


def glide(f0, f1, dur, curve=1.0):
    """Pitch going from f0 to f1 over dur (exponential in pitch)."""
    def f(t):
        x = min(1.0, t / dur) ** curve
        return f0 * (f1 / f0) ** x
    return f


def melody(notes, wave, gap=0.0, decay=None, **kw):
    """notes: list of (name or Hz or list for a chord, seconds)."""
    parts, t = [], 0.0
    for pitch, dur in notes:
        chord = pitch if isinstance(pitch, list) else [pitch]
        sig = add(*[tone(wave, note(p) if isinstance(p, str) else p, dur,
                         decay=decay, **kw) for p in chord])
        parts.append((t, env(sig, attack=0.004, release=min(0.02, dur / 3))))
        t += dur + gap
    return mix(*parts)


def mallet(freq, dur, decay=0.18):
    """Soft marimba-like strike: fundamental plus a quickly fading overtone."""
    return add(tone('sine', freq, dur, decay=decay, attack=0.004),
               gain(tone('sine', freq * 4.0, dur, decay=decay / 6, attack=0.002), 0.35))


def normalise(sig, peak):
    m = max(abs(v) for v in sig) or 1.0
    return [v * peak / m for v in sig]


def wav_bytes(sig):
    """PCM WAV, mono, 16 bit, 22050 Hz, with short fades against clicks."""
    n = len(sig)
    fade = min(n // 4, n_of(0.004))
    data = bytearray()
    for i, v in enumerate(sig):
        if fade and i < fade:
            v *= i / float(fade)
        if fade and i >= n - fade:
            v *= (n - 1 - i) / float(fade)
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        data += struct.pack('<h', s)
    head = struct.pack('<4sI4s4sIHHIIHH4sI', b'RIFF', 36 + len(data), b'WAVE',
                       b'fmt ', 16, 1, 1, RATE, RATE * 2, 2, 16,
                       b'data', len(data))
    return head + bytes(data)


def silence(dur):
    return [0.0] * n_of(dur)


# ------------------------------------------------------------------ Classic


def classic():
    s = {}
    s['qb_null'] = silence(0.01)
    s['qb_error'] = normalise(mix(
        (0.0, lowpass(tone('square', 233, 0.16, decay=0.2), 1400)),
        (0.17, lowpass(tone('square', 175, 0.22, decay=0.12), 1200))), 0.7)
    # "bonk": the hero bumps into danger and stops
    s['qb_stup'] = normalise(add(
        tone('sine', glide(210, 120, 0.12), 0.13, decay=0.05),
        gain(lowpass(env(noise(0.03, 3), decay=0.008), 900), 0.4)), 0.75)
    # a crushing thump, then a sad falling whistle
    s['qb_kill'] = normalise(mix(
        (0.0, lowpass(env(noise(0.18, 4), decay=0.05), 500)),
        (0.0, tone('sine', glide(110, 45, 0.2), 0.2, decay=0.07)),
        (0.12, gain(tone('tri', glide(880, 160, 0.75, 0.8), 0.8, decay=0.5,
                         attack=0.02, vib=0.03, vib_rate=7), 0.8))), 0.85)
    s['qb_win'] = normalise(mix(
        (0.0, melody([('C5', 0.09), ('E5', 0.09), ('G5', 0.09)], 'tri', decay=0.2)),
        (0.27, add(tone('tri', note('C6'), 0.75, decay=0.3),
                   gain(tone('sine', note('E5'), 0.75, decay=0.35), 0.6),
                   gain(tone('sine', note('G5'), 0.75, decay=0.35), 0.6)))), 0.8)
    # heavy object lands: low thud with a gritty edge
    s['qb_ston'] = normalise(add(
        tone('sine', glide(95, 48, 0.14), 0.16, decay=0.05),
        gain(lowpass(env(noise(0.08, 5), decay=0.02), 1100), 0.7)), 0.85)
    # wooden knock
    s['qb_box'] = normalise(add(
        gain(bandpass(env(noise(0.12, 6), decay=0.025), 620, 6), 3.0),
        tone('sine', 410, 0.12, decay=0.03),
        gain(tone('sine', 980, 0.06, decay=0.012), 0.4)), 0.8)
    # explosion: bright crack turning into a long rumble
    s['qb_bomb'] = normalise(add(
        lowpass(env(noise(0.4, 7), decay=0.12), glide(4000, 160, 0.35)),
        gain(tone('sine', glide(70, 32, 0.35), 0.4, decay=0.13), 0.8)), 0.95)
    # a box breaks: several knocks and splinters
    knocks = [(0.0, 540), (0.04, 760), (0.085, 430), (0.13, 900), (0.19, 620)]
    s['qb_debox'] = normalise(mix(
        *([(t, gain(bandpass(env(noise(0.12, 10 + i), decay=0.03), f, 5), 3.0))
           for i, (t, f) in enumerate(knocks)] +
          [(0.0, gain(highpass(env(noise(0.32, 20), decay=0.09), 2500), 0.6)),
           (0.0, tone('sine', glide(160, 70, 0.15), 0.16, decay=0.05))])), 0.85)
    # crunchy bite with a rising "yum"
    s['qb_pick'] = normalise(mix(
        (0.0, gain(bandpass(env(noise(0.04, 8), decay=0.012), 2200, 3), 2.0)),
        (0.02, tone('sine', glide(520, 1040, 0.07), 0.09, decay=0.05)),
        (0.09, tone('sine', 1320, 0.06, decay=0.03))), 0.75)
    # congratulation fanfare, brass-like
    brass = dict(decay=0.9, vib=0.008, vib_rate=5.5)
    fan = melody([('G4', 0.12), ('C5', 0.12), ('E5', 0.12), ('G5', 0.3),
                  ('E5', 0.12), ('G5', 0.5)], 'saw', gap=0.02, **brass)
    fan = lowpass(fan, 2600)
    chord = lowpass(add(*[tone('saw', note(p), 0.75, decay=0.45, attack=0.02,
                               vib=0.006) for p in ('C5', 'E5', 'G5', 'C6')]), 2400)
    s['qb_all'] = normalise(mix((0.0, fan), (1.34, gain(chord, 0.35)),
                                (1.34, gain(tone('tri', note('C4'), 0.7, decay=0.4), 0.4))), 0.85)
    # camera shutter: two clicks and a small ping
    s['qb_snap'] = normalise(mix(
        (0.0, gain(highpass(env(noise(0.02, 9), decay=0.004), 1800), 1.5)),
        (0.05, gain(highpass(env(noise(0.02, 11), decay=0.004), 1500), 1.5)),
        (0.06, gain(tone('sine', 1760, 0.14, decay=0.05), 0.5))), 0.7)
    # restore: a quick "rewind" warble going down
    s['qb_rest'] = normalise(mix(
        (0.0, tone('tri', glide(1400, 1000, 0.07), 0.07, decay=0.05)),
        (0.07, tone('tri', glide(1100, 750, 0.07), 0.07, decay=0.05)),
        (0.14, tone('tri', glide(850, 520, 0.1), 0.1, decay=0.06))), 0.7)
    s['qb_inp'] = normalise(mix(
        (0.0, tone('sine', note('E6'), 0.07, decay=0.04)),
        (0.06, tone('sine', note('A6'), 0.1, decay=0.05))), 0.55)
    s['qb_tada'] = normalise(mix(
        (0.0, lowpass(tone('saw', note('G4'), 0.1, decay=0.1), 3000)),
        (0.12, gain(lowpass(add(*[tone('saw', note(p), 1.2, decay=0.45, attack=0.01,
                                       vib=0.006) for p in ('C5', 'E5', 'G5')]), 3000), 0.5)),
        (0.12, gain(tone('sine', note('C3'), 1.2, decay=0.4), 0.5))), 0.85)
    s['qb_champ'] = normalise(lowpass(melody(
        [('C5', 0.1), ('C5', 0.1), ('C5', 0.1), ('G5', 0.55)], 'saw', gap=0.03,
        decay=0.5, vib=0.008), 2500), 0.8)
    s['qb_exit'] = normalise(melody([('G5', 0.16), ('E5', 0.16), ('C5', 0.4)],
                                    'tri', gap=0.02, decay=0.25), 0.7)
    return s


# ----------------------------------------------------------------- Chiptune


def chip(pitches, step, duty=0.5, decay=None):
    """A run of square-wave notes of equal length (arpeggio or tune)."""
    return mix(*[(i * step, tone('square', note(p) if isinstance(p, str) else p,
                                 step, decay=decay, duty=duty, attack=0.001))
                 for i, p in enumerate(pitches)])


def chiptune():
    s = {}
    s['qb_null'] = silence(0.01)
    s['qb_error'] = normalise(mix((0.0, tone('square', 196, 0.08, duty=0.25)),
                                  (0.12, tone('square', 147, 0.18, duty=0.25,
                                              decay=0.15))), 0.55)
    s['qb_stup'] = normalise(tone('square', glide(330, 165, 0.08), 0.09,
                                  duty=0.25, decay=0.06), 0.5)
    s['qb_kill'] = normalise(add(
        env(chip_noise(0.12, 3000, 31), decay=0.04),
        env(osc('square', lambda t: 700 * 2 ** (-int(t * 24) / 6.0), 0.75, duty=0.5),
            decay=0.5, attack=0.001)), 0.55)
    s['qb_win'] = normalise(add(
        chip(['C5', 'E5', 'G5', 'C6', 'E5', 'G5', 'C6', 'E6'], 0.06, 0.25),
        mix((0.48, chip(['C6'], 0.45, 0.5, decay=0.25)))), 0.55)
    s['qb_ston'] = normalise(add(
        env(chip_noise(0.12, 1800, 32), decay=0.03),
        tone('square', glide(110, 55, 0.1), 0.1, duty=0.5, decay=0.04)), 0.6)
    s['qb_box'] = normalise(add(
        env(chip_noise(0.06, 6000, 33), decay=0.015),
        tone('square', glide(520, 440, 0.08), 0.09, duty=0.125, decay=0.03)), 0.55)
    s['qb_bomb'] = normalise(env(mix(
        (0.0, chip_noise(0.14, 9000, 34)), (0.14, chip_noise(0.13, 3500, 35)),
        (0.27, chip_noise(0.13, 1200, 36))), decay=0.13), 0.7)
    s['qb_debox'] = normalise(add(
        env(chip_noise(0.3, 7000, 37), decay=0.07),
        chip([880, 660, 990, 520, 740], 0.05, 0.125, decay=0.03)), 0.6)
    s['qb_pick'] = normalise(chip(['E6', 'B6'], 0.045, 0.5, decay=0.05), 0.5)
    tune = ['G4', 'C5', 'E5', 'G5', None, 'E5', 'G5', None]
    fan = mix(*[(i * 0.13, tone('square', note(p), 0.12, duty=0.25, decay=0.3))
                for i, p in enumerate(tune) if p])
    arp = chip(['C5', 'E5', 'G5', 'C6'] * 4, 0.045, 0.5)
    s['qb_all'] = normalise(mix((0.0, fan), (1.08, arp),
                                (1.08, gain(tone('tri', note('C4'), 0.72, decay=0.5), 1.4))), 0.6)
    s['qb_snap'] = normalise(chip(['C6', 'G6'], 0.05, 0.25, decay=0.08), 0.5)
    s['qb_rest'] = normalise(chip(['G6', 'E6', 'C6', 'G5'], 0.04, 0.25, decay=0.08), 0.5)
    s['qb_inp'] = normalise(chip(['A5', 'E6'], 0.05, 0.125, decay=0.06), 0.45)
    s['qb_tada'] = normalise(mix(
        (0.0, chip(['G5'], 0.08, 0.25)),
        (0.1, chip(['C5', 'E5', 'G5', 'C6'] * 5, 0.04, 0.5)),
        (0.1, tone('tri', note('C3'), 0.8, decay=0.4))), 0.6)
    s['qb_champ'] = normalise(mix(
        (0.0, chip(['C5', 'C5', 'C5'], 0.09, 0.25, decay=0.06)),
        (0.27, tone('square', note('G5'), 0.45, duty=0.25, decay=0.3,
                    vib=0.01, vib_rate=8))), 0.55)
    s['qb_exit'] = normalise(chip(['C6', 'G5', 'E5', 'C5', 'C5'], 0.1, 0.5,
                                  decay=0.12), 0.5)
    return s


# --------------------------------------------------------------------- Soft


def soft():
    s = {}
    s['qb_null'] = silence(0.01)
    s['qb_error'] = normalise(mix((0.0, mallet(note('E4'), 0.2)),
                                  (0.14, mallet(note('C4'), 0.3))), 0.5)
    s['qb_stup'] = normalise(mallet(note('A3'), 0.14, decay=0.05), 0.45)
    s['qb_kill'] = normalise(add(
        lowpass(env(noise(0.25, 41), decay=0.06), 300),
        env(osc('sine', glide(520, 130, 0.9, 0.7), 0.9, vib=0.02, vib_rate=5),
            attack=0.05, decay=0.45)), 0.55)
    s['qb_win'] = normalise(mix(*[(i * 0.11, mallet(note(p), 0.6 if i == 3 else 0.3,
                                                  decay=0.3 if i == 3 else 0.15))
                                  for i, p in enumerate(['C5', 'E5', 'G5', 'C6'])]), 0.55)
    s['qb_ston'] = normalise(add(
        lowpass(env(noise(0.12, 42), decay=0.03), 400),
        tone('sine', glide(80, 50, 0.12), 0.14, decay=0.05, attack=0.004)), 0.6)
    s['qb_box'] = normalise(add(
        gain(bandpass(env(noise(0.1, 43), decay=0.02), 480, 4), 2.0),
        tone('sine', 330, 0.1, decay=0.03, attack=0.003)), 0.5)
    s['qb_bomb'] = normalise(add(
        lowpass(env(noise(0.4, 44), decay=0.13, attack=0.01), glide(1200, 120, 0.35)),
        gain(tone('sine', glide(60, 30, 0.35), 0.4, decay=0.15, attack=0.01), 0.9)), 0.7)
    s['qb_debox'] = normalise(mix(
        *[(t, gain(bandpass(env(noise(0.1, 50 + i), decay=0.025), f, 4), 2.0))
          for i, (t, f) in enumerate([(0.0, 420), (0.05, 560), (0.11, 360), (0.17, 480)])]), 0.55)
    s['qb_pick'] = normalise(mix((0.0, mallet(note('A5'), 0.08, decay=0.04)),
                                 (0.05, mallet(note('E6'), 0.1, decay=0.05))), 0.5)
    tune = [('C5', 0.2), ('E5', 0.2), ('G5', 0.2), ('C6', 0.4), ('A5', 0.2),
            ('B5', 0.2), ('C6', 0.4)]
    parts, t = [], 0.0
    for p, d in tune:
        parts.append((t, mallet(note(p), d + 0.2, decay=0.25)))
        t += d
    pad = env(add(*[osc('sine', note(p), 1.0) for p in ('C4', 'E4', 'G4')]),
              attack=0.3, decay=0.5, hold=0.2, release=0.2)
    parts.append((1.0, gain(pad, 0.4)))
    s['qb_all'] = normalise(mix(*parts), 0.55)
    s['qb_snap'] = normalise(mallet(note('G6'), 0.15, decay=0.06), 0.4)
    s['qb_rest'] = normalise(mix((0.0, mallet(note('G6'), 0.1, decay=0.05)),
                                 (0.07, mallet(note('D6'), 0.16, decay=0.06))), 0.4)
    s['qb_inp'] = normalise(mallet(note('E6'), 0.14, decay=0.05), 0.35)
    s['qb_tada'] = normalise(mix(
        (0.0, mallet(note('G4'), 0.15, decay=0.06)),
        (0.12, add(*[mallet(note(p), 1.1, decay=0.45) for p in ('C5', 'E5', 'G5', 'C6')]))), 0.55)
    s['qb_champ'] = normalise(mix(*[(t, mallet(note(p), d, decay=d / 2))
                                    for t, p, d in ((0.0, 'C5', 0.12), (0.13, 'C5', 0.12),
                                                    (0.26, 'C5', 0.12), (0.39, 'G5', 0.6))]), 0.5)
    s['qb_exit'] = normalise(mix((0.0, mallet(note('G5'), 0.2)),
                                 (0.16, mallet(note('E5'), 0.2)),
                                 (0.32, mallet(note('C5'), 0.45, decay=0.2))), 0.45)
    return s


THEMES = [('Classic', classic), ('Chiptune', chiptune), ('Soft', soft)]

FILES = ['qb_null', 'qb_error', 'qb_stup', 'qb_kill', 'qb_win', 'qb_ston',
         'qb_box', 'qb_bomb', 'qb_debox', 'qb_pick', 'qb_all', 'qb_snap',
         'qb_rest', 'qb_inp', 'qb_tada', 'qb_champ', 'qb_exit']


def main():
    for theme, make in THEMES:
        sounds = make()
        assert sorted(sounds) == sorted(FILES), theme
        for name in FILES:
            write(os.path.join(ROOT, 'data', 'wav', theme, name + '.wav'),
                  wav_bytes(sounds[name]))


if __name__ == '__main__':
    main()
