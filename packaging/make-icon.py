#!/usr/bin/env python3
"""Draws the programs' icon, a rotary sensor's knob in front of its scale, as a 32 x 32 picture in the
16 colours of the classic palette, and writes it as tavrin.xpm (compiled into the programs) and as
the desktop's icons in icons/SIZE/tavrin.png, 16 to 256 pixels, all made from that one picture
without blurring it. Run from anywhere: python3 packaging/make-icon.py"""
import math
import os
import struct
import zlib

SIZE = 32
CENTRE_X, CENTRE_Y = 16.0, 18.0  # the scale leaves the bottom open: sit low

# The classic 16-colour palette (only these colours are used); ' ' is transparent.
PALETTE = {
    '.': (0x00, 0x00, 0x00),  # black
    'm': (0x80, 0x00, 0x00),  # maroon
    'g': (0x00, 0x80, 0x00),  # green
    'o': (0x80, 0x80, 0x00),  # olive
    'n': (0x00, 0x00, 0x80),  # navy
    'p': (0x80, 0x00, 0x80),  # purple
    't': (0x00, 0x80, 0x80),  # teal
    's': (0xC0, 0xC0, 0xC0),  # silver
    'G': (0x80, 0x80, 0x80),  # gray
    'r': (0xFF, 0x00, 0x00),  # red
    'l': (0x00, 0xFF, 0x00),  # lime
    'y': (0xFF, 0xFF, 0x00),  # yellow
    'b': (0x00, 0x00, 0xFF),  # blue
    'f': (0xFF, 0x00, 0xFF),  # fuchsia
    'a': (0x00, 0xFF, 0xFF),  # aqua
    'w': (0xFF, 0xFF, 0xFF),  # white
}

# The scale: 270 degrees of travel, clockwise from lower left to lower right, eleven ticks, and the
# knob's pointer at 60 % of the travel.
START, TRAVEL, TICKS, POINTER = 225.0, 270.0, 11, 0.6


def scale_angle(fraction):
    """Screen angle (degrees, counter-clockwise from the right) of a fraction of the travel."""
    return START - fraction * TRAVEL


def travel_fraction(angle):
    """Fraction of the travel at a screen angle, or None outside the scale."""
    fraction = ((START - angle) % 360.0) / TRAVEL
    return fraction if fraction <= 1.0 else None


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def pixel(x, y):
    px, py = x + 0.5, y + 0.5
    dx, dy = px - CENTRE_X, CENTRE_Y - py  # y up
    r = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(dy, dx))
    fraction = travel_fraction(angle)

    # Pointer: a red bar with a dark edge from the hub to near the knob's rim.
    a = math.radians(scale_angle(POINTER))
    tip = (CENTRE_X + 7.5 * math.cos(a), CENTRE_Y - 7.5 * math.sin(a))
    d = distance_to_segment(px, py, CENTRE_X, CENTRE_Y, *tip)
    if r < 2.0:
        return '.'
    if d < 1.0:
        return 'r'
    if d < 1.6 and r < 9.0:
        return 'm'
    # Knob: silver, lit from the upper left, with a black rim.
    if r < 9.0:
        light = (dx * -0.7 + dy * 0.7) / r
        return 'w' if r > 7.6 and light > 0.45 else 'G' if r > 7.6 and light < -0.45 else 's'
    if r < 10.2:
        return '.'
    # Scale: coloured zones, then black ticks outside them.
    if fraction is not None and 11.2 <= r < 12.8:
        return 'g' if fraction < 0.6 else 'y' if fraction < 0.85 else 'r'
    if fraction is not None and 12.8 <= r < 15.6:
        tick = round(fraction * (TICKS - 1)) / (TICKS - 1)
        gap = abs(math.radians(scale_angle(tick) - angle)) * r
        if min(gap, abs(2 * math.pi * r - gap)) < 0.7:
            return '.'
    return ' '


def write_xpm(path, rows):
    used = sorted({c for row in rows for c in row})
    lines = ['/* XPM */', 'static const char* const tavrin_xpm[] = {',
             f'"{SIZE} {SIZE} {len(used)} 1",']
    for c in used:
        colour = 'None' if c == ' ' else '#%02X%02X%02X' % PALETTE[c]
        lines.append(f'"{c} c {colour}",')
    lines += [f'"{row}",' for row in rows[:-1]] + [f'"{rows[-1]}"', '};']
    with open(path, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def write_png(path, rows):
    size = len(rows)
    raw = b''.join(b'\x00' + b''.join(
        bytes(PALETTE[c]) + b'\xff' if c != ' ' else b'\x00\x00\x00\x00' for c in row) for row in rows)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
                chunk(b'IEND', b''))


# Which colour of a 2 x 2 block the half-size icon keeps when two are equally frequent: the drawn
# edges and the pointer before the faces, anything before transparency.
KEEP_FIRST = '.mrGswgyo' + ''.join(c for c in PALETTE if c not in '.mrGswgyo') + ' '


def enlarged(rows, size):
    """The picture at a size of at least its own: every pixel a block, of n x n pixels at n times the
    size; at other sizes blocks of the two nearest whole sizes, spread evenly."""
    return [''.join(rows[y * SIZE // size][x * SIZE // size] for x in range(size))
            for y in range(size)]


def halved(rows):
    """The picture at half its size: each 2 x 2 block becomes its most frequent colour."""
    def block(x, y):
        colours = [rows[2 * y + j][2 * x + i] for j in (0, 1) for i in (0, 1)]
        return min(colours, key=lambda c: (-colours.count(c), KEEP_FIRST.index(c)))
    return [''.join(block(x, y) for x in range(SIZE // 2)) for y in range(SIZE // 2)]


# The sizes of the desktop's icon theme that the package installs.
ICON_SIZES = (16, 32, 48, 64, 128, 256)


def main():
    rows = [''.join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]
    here = os.path.dirname(os.path.abspath(__file__))
    write_xpm(os.path.join(here, 'tavrin.xpm'), rows)
    for size in ICON_SIZES:
        folder = os.path.join(here, 'icons', f'{size}x{size}')
        os.makedirs(folder, exist_ok=True)
        picture = halved(rows) if size < SIZE else enlarged(rows, size)
        write_png(os.path.join(folder, 'tavrin.png'), picture)


if __name__ == '__main__':
    main()
