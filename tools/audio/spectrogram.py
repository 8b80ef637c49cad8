#!/usr/bin/env python3
"""Draws a 16-bit mono WAV as a PNG: the waveform's envelope on top, a log-frequency spectrogram below.
Pure Python (no third-party modules), so it runs anywhere the build does; long files are sampled."""
import cmath, math, struct, sys, wave, zlib

def fft(x):
    n = len(x)
    if n == 1:
        return x
    even, odd = fft(x[0::2]), fft(x[1::2])
    tw = [cmath.exp(-2j * math.pi * k / n) * odd[k] for k in range(n // 2)]
    return [even[k] + tw[k] for k in range(n // 2)] + [even[k] - tw[k] for k in range(n // 2)]

def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))

def main(src, dst, width=600, wave_h=100, spec_h=200, size=1024):
    with wave.open(src) as w:
        rate, n = w.getframerate(), w.getnframes()
        data = struct.unpack("<%dh" % n, w.readframes(n))
    s = [v / 32768.0 for v in data]
    rows = [[255, 255, 255] * width for _ in range(wave_h + spec_h)]
    per = max(1, len(s) // width)
    for x in range(width):
        seg = s[x * per:(x + 1) * per] or [0]
        top, bottom = max(seg), min(seg)
        for y in range(wave_h):
            v = 1 - 2 * y / (wave_h - 1)
            if bottom <= v <= top:
                rows[y][3 * x:3 * x + 3] = [40, 90, 160]
            if abs(v - 0.75) < 0.01 or abs(v + 0.75) < 0.01:
                rows[y][3 * x:3 * x + 3] = [230, 120, 120]
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / size) for i in range(size)]
    for x in range(width):
        start = int(x * (len(s) - size) / width) if len(s) > size else 0
        frame = [(s[start + i] if start + i < len(s) else 0) * window[i] for i in range(size)]
        spectrum = fft(frame)
        for y in range(spec_h):
            f = 40 * (rate / 2 / 40) ** (1 - y / (spec_h - 1))
            mag = abs(spectrum[min(size // 2 - 1, int(f * size / rate))])
            db = 20 * math.log10(mag + 1e-9)
            level = max(0, min(255, int((db + 60) / 70 * 255)))
            rows[wave_h + y][3 * x:3 * x + 3] = [level, level // 2, 255 - level]
    write_png(dst, width, wave_h + spec_h, rows)

if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
