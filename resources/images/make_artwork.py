#!/usr/bin/env python3
"""Writes the program's SVG artwork: the application icon, the tray frames and the splash frames.

Run from anywhere: python3 resources/images/make_artwork.py. The output is committed, so the
build does not need Python; run this again after changing a colour or a shape here.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

BLUE = "#1f7ae0"
TEAL = "#1fb5a0"
AMBER = "#ffb020"
RED = "#e5483b"
DEEP_RED = "#b8261c"
NIGHT = "#0f2740"


def write(relative, text):
    path = os.path.join(HERE, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def mark(top, bottom, gid, check="#ffffff", plane=AMBER):
    """The Tarvix mark on a 64 x 64 grid: a tile, a task card with a tick, and a paper plane
    leaving its corner (a task handed to someone else)."""
    return f"""
  <defs>
    <linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="{top}"/>
      <stop offset="1" stop-color="{bottom}"/>
    </linearGradient>
  </defs>
  <rect x="2" y="2" width="60" height="60" rx="14" fill="url(#{gid})"/>
  <g transform="rotate(-8 30 34)">
    <rect x="13" y="17" width="32" height="36" rx="5" fill="#ffffff" fill-opacity="0.96"/>
    <path d="M20 35 l7 7 l13 -15" fill="none" stroke="{top}" stroke-width="5"
          stroke-linecap="round" stroke-linejoin="round"/>
  </g>
  <path d="M36 14 L58 6 L50 28 L45 20 Z" fill="{plane}"/>
  <path d="M45 20 L58 6" stroke="{check}" stroke-width="1.6" stroke-linecap="round"/>
"""


def svg(width, height, body, view=None):
    view = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{view}">{body}</svg>\n')


def app_icon():
    write("tarvix.svg", svg(256, 256, mark(BLUE, TEAL, "tile"), "0 0 64 64"))


def badge(cx, cy, r, colour, opacity, sign=None):
    body = (f'<circle cx="{cx}" cy="{cy}" r="{r + 2:.2f}" fill="#ffffff" fill-opacity="{opacity:.2f}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r:.2f}" fill="{colour}" fill-opacity="{opacity:.2f}"/>')
    if sign == "!":
        body += (f'<rect x="{cx - 1.4:.2f}" y="{cy - r * 0.62:.2f}" width="2.8" height="{r * 0.75:.2f}" '
                 f'rx="1.2" fill="#ffffff"/>'
                 f'<circle cx="{cx}" cy="{cy + r * 0.45:.2f}" r="1.6" fill="#ffffff"/>')
    return body


def tray():
    # 32 x 32 px, drawn on the 64 grid. Normal: the calm mark. New: an amber dot that pulses.
    # Late: the tile turns red and a warning badge swells; frame 1 doubles as the still image.
    write("tray/normal_0.svg", svg(32, 32, mark(BLUE, TEAL, "n"), "0 0 64 64"))
    pulse = [0.0, 0.5, 1.0, 0.5]
    for i, p in enumerate(pulse):
        body = mark(BLUE, TEAL, f"a{i}") + badge(50, 50, 8 + 4 * p, AMBER, 0.55 + 0.45 * p)
        write(f"tray/new_{i}.svg", svg(32, 32, body, "0 0 64 64"))
    for i, p in enumerate(pulse):
        top = RED if i % 2 else DEEP_RED
        body = mark(top, "#f07a2a", f"l{i}", plane="#ffffff") + badge(50, 50, 9 + 3 * p, DEEP_RED, 1.0, "!")
        write(f"tray/late_{i}.svg", svg(32, 32, body, "0 0 64 64"))


def splash(frames=12):
    # 800 x 600: the mark, the name, and a ring of dots whose bright spot goes round once.
    for f in range(frames):
        dots = []
        for d in range(frames):
            angle = 2 * math.pi * d / frames - math.pi / 2
            age = (f - d) % frames
            opacity = max(0.15, 1.0 - age * 0.22)
            radius = 7 if age == 0 else 5
            dots.append(f'<circle cx="{400 + 34 * math.cos(angle):.1f}" cy="{500 + 34 * math.sin(angle):.1f}" '
                        f'r="{radius}" fill="{TEAL}" fill-opacity="{opacity:.2f}"/>')
        # The plane drifts a little to the right and back as the ring turns.
        drift = 6 * math.sin(2 * math.pi * f / frames)
        body = f"""
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{NIGHT}"/>
      <stop offset="1" stop-color="#16456b"/>
    </linearGradient>
  </defs>
  <rect width="800" height="600" fill="url(#sky)"/>
  <circle cx="400" cy="230" r="150" fill="{TEAL}" fill-opacity="0.08"/>
  <g transform="translate({304 + drift:.1f} 120) scale(3)">{mark(BLUE, TEAL, "tile")}</g>
  <text x="400" y="388" text-anchor="middle" font-family="sans-serif" font-size="64"
        font-weight="bold" fill="#ffffff">Tarvix</text>
  <text x="400" y="430" text-anchor="middle" font-family="sans-serif" font-size="22"
        fill="#9fd8cf">Hand it over. Follow it up. Get it done.</text>
  {''.join(dots)}
"""
        write(f"splash/frame_{f:02d}.svg", svg(800, 600, body))


if __name__ == "__main__":
    app_icon()
    tray()
    splash()
