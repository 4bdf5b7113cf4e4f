#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the per-language logos laid over saved promotional art (RGBA PNG with alpha) next to this
# script: a translucent navy badge with a yellow star and the language's letters. The logos are
# committed; run this only to change them.
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 192, 72
TAGS = ["en", "fr", "it", "de", "es", "ptbr", "ru", "ja"]
NAVY = (20, 30, 60)
YELLOW = (250, 196, 52)
WHITE = (245, 242, 232)

# 5x7 letters, one string a row, for the letters the tags use.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
}


def png(path, pixels):
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def inside_star(x, y, cx, cy, r):
    # A five-pointed star as the polygon of its ten corners.
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def logo(tag):
    text = tag.upper()
    scale = 6 if len(text) <= 2 else 4
    text_w = len(text) * 6 * scale - scale
    tx0 = 72 + (W - 72 - 12 - text_w) // 2
    ty0 = (H - 7 * scale) // 2
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            # A rounded badge, its edge softened over a pixel.
            r = 18
            dx = max(r - x, 0, x - (W - 1 - r))
            dy = max(r - y, 0, y - (H - 1 - r))
            edge = max(0.0, min(1.0, r + 0.5 - math.hypot(dx, dy)))
            px = (*NAVY, int(200 * edge))
            # Four samples a pixel keep the star's edge smooth.
            hits = sum(inside_star(x + ox, y + oy, 38, 37, 26) for ox in (0.25, 0.75) for oy in (0.25, 0.75))
            if hits:
                k = hits / 4
                px = tuple(int(px[i] + (YELLOW[i] - px[i]) * k) for i in range(3)) + (int(px[3] + (255 - px[3]) * k),)
            cx, cy = (x - tx0) // scale, (y - ty0) // scale
            if 0 <= cy < 7 and 0 <= x - tx0 and cx < len(text) * 6:
                letter, col = divmod(cx, 6)
                if col < 5 and FONT[text[letter]][cy][col] == "1":
                    px = (*WHITE, 255)
            row.append(px)
        rows.append(row)
    return rows


for tag in TAGS:
    png(os.path.join(HERE, "Tarvish_logo_" + tag + ".png"), logo(tag))
