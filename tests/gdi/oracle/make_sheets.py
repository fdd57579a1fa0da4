#!/usr/bin/env python3
"""Writes the sheets of primitive cases that render.sh draws with the GDI oracle.

Each sheet is a script for gdi-oracle; a comment line "# case KIND NAME L T R B" opens a case whose
drawing stays inside the cell L..R-1 x T..B-1, and the raster's test compares that cell pixel by
pixel. Clipping sheets draw across the edges of a small bitmap: their one case is the whole bitmap.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BLACK, RED, BLUE, GREEN, YELLOW = 0x000000, 0x0000FF, 0xFF0000, 0x008000, 0x00FFFF


class Sheet:
    """Packs cases left to right in rows; each case is drawn in local coordinates of its cell."""

    def __init__(self, name, width, margin=3):
        self.name, self.width, self.margin = name, width, margin
        self.x = self.y = self.row_height = 0
        self.lines = []

    def case(self, kind, name, w, h, ops):
        """ops: list of (op, args) in cell coordinates; the shape's box is 0..w-1 x 0..h-1."""
        m = self.margin
        cw, ch = w + 2 * m, h + 2 * m
        if self.x + cw > self.width:
            self.x, self.y, self.row_height = 0, self.y + self.row_height, 0
        ox, oy = self.x + m, self.y + m
        self.lines.append(f"# case {kind} {name} {self.x} {self.y} {self.x + cw} {self.y + ch}")
        for op, args in ops:
            if op in ("rect", "ellipse", "fillrect", "pie", "arc", "moveto", "lineto", "polyline",
                      "pixel"):
                coords = list(args[:len(args) - (1 if op == "pixel" else 0)])
                coords = [c + (ox if i % 2 == 0 else oy) for i, c in enumerate(coords)]
                if op == "pixel":
                    coords.append(f"0x{args[-1]:06X}")
                self.lines.append(op + " " + " ".join(str(c) for c in coords))
            else:
                self.lines.append(op + (" " + " ".join(str(a) for a in args) if args else ""))
        self.x += cw
        self.row_height = max(self.row_height, ch)

    def write(self):
        height = self.y + self.row_height
        with open(os.path.join(HERE, self.name + ".txt"), "w") as f:
            f.write(f"# {self.name}: written by make_sheets.py\nsize {self.width} {height}\n")
            f.write("\n".join(self.lines) + "\n")


def pen(width, color=BLACK):
    return ("pen", [f"0x{color:06X}", width])


def brush(color):
    return ("brush", [f"0x{color:06X}"])


NULLPEN, NOBRUSH = ("nullpen", []), ("nobrush", [])


def rects():
    s = Sheet("rects", 320)
    boxes = [(0, 0, 10, 10), (0, 0, 1, 1), (0, 0, 2, 2), (0, 0, 3, 3), (0, 0, 1, 6), (0, 0, 6, 1),
             (0, 0, 2, 7), (0, 0, 7, 2), (0, 0, 0, 5), (0, 0, 5, 0), (9, 7, 0, 0), (9, 0, 0, 7),
             (0, 7, 9, 0), (0, 0, 13, 5)]
    for pw in (1, 2, 3):
        for b in boxes:
            w, h = abs(b[2] - b[0]), abs(b[3] - b[1])
            s.case("rect", f"rect-w{pw}-{'_'.join(map(str, b))}", max(w, 1), max(h, 1),
                   [pen(pw), brush(RED), ("rect", list(b))])
    for b in boxes[:4] + [(9, 7, 0, 0)]:
        s.case("rect", f"rect-nullpen-{'_'.join(map(str, b))}", 10, 10,
               [NULLPEN, brush(RED), ("rect", list(b))])
        s.case("rect", f"rect-nobrush-{'_'.join(map(str, b))}", 10, 10,
               [pen(1), NOBRUSH, ("rect", list(b))])
    for b in [(0, 0, 10, 10), (0, 0, 1, 1), (9, 7, 0, 0), (0, 0, 0, 5), (2, 3, 8, 4)]:
        s.case("fill", f"fillrect-{'_'.join(map(str, b))}", 10, 10,
               [brush(BLUE), ("fillrect", list(b))])
    s.case("pixel", "pixels", 4, 4, [("pixel", [0, 0, RED]), ("pixel", [3, 1, BLUE]),
                                     ("pixel", [1, 3, GREEN])])
    s.write()


def lines():
    s = Sheet("lines", 400, margin=3)
    ends = [(8, 0), (8, 1), (8, 2), (8, 3), (8, 4), (8, 6), (8, 8), (6, 8), (4, 8), (3, 8), (2, 8),
            (1, 8), (0, 8), (7, 5), (5, 7), (4, 2), (2, 4), (6, 3), (3, 6), (1, 0), (0, 1), (0, 0)]
    for pw in (1, 2, 3):
        for dx, dy in ends:
            for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
                if (dx == 0 and sx < 0) or (dy == 0 and sy < 0):
                    continue
                x0, y0 = (0 if sx > 0 else 8), (0 if sy > 0 else 8)
                s.case("line", f"line-w{pw}-{sx * dx}_{sy * dy}", 9, 9,
                       [pen(pw), ("moveto", [x0, y0]), ("lineto", [x0 + sx * dx, y0 + sy * dy])])
    for pw in (1, 2, 3):
        s.case("polyline", f"polyline-w{pw}-zigzag", 16, 10,
               [pen(pw), ("polyline", [0, 9, 5, 0, 10, 9, 15, 2])])
        s.case("polyline", f"polyline-w{pw}-box", 12, 8,
               [pen(pw), ("polyline", [0, 0, 11, 0, 11, 7, 0, 7, 0, 0])])
        s.case("polyline", f"polyline-w{pw}-lcd-border", 20, 12,
               [pen(pw), ("polyline", [0, 11, 0, 0, 19, 0])])
        s.case("polyline", f"polyline-w{pw}-single", 4, 4, [pen(pw), ("polyline", [1, 1, 1, 1])])
        s.case("polyline", f"polyline-w{pw}-back", 12, 4,
               [pen(pw), ("polyline", [0, 1, 10, 1, 3, 1])])
    s.write()


def ellipses():
    s = Sheet("ellipses", 460)
    for h in range(1, 17):
        for w in range(1, 17):
            s.case("ellipse", f"ellipse-w1-{w}x{h}", w, h, [pen(1), brush(RED), ("ellipse", [0, 0, w, h])])
    for w, h in [(20, 20), (25, 25), (31, 17), (40, 24), (57, 57), (64, 37), (114, 114)]:
        s.case("ellipse", f"ellipse-w1-{w}x{h}", w, h, [pen(1), brush(RED), ("ellipse", [0, 0, w, h])])
    s.write()
    s = Sheet("ellipses-wide", 460, margin=4)
    for pw in (2, 3):
        for n in list(range(1, 17)) + [20, 25, 31]:
            s.case("ellipse", f"ellipse-w{pw}-{n}x{n}", n, n, [pen(pw), brush(RED), ("ellipse", [0, 0, n, n])])
        for w, h in [(9, 5), (5, 9), (14, 6), (17, 11), (40, 24), (114, 114), (30, 30)]:
            s.case("ellipse", f"ellipse-w{pw}-{w}x{h}", w, h, [pen(pw), brush(RED), ("ellipse", [0, 0, w, h])])
    for n in (1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 17):
        s.case("ellipse", f"ellipse-nullpen-{n}x{n}", n, n, [NULLPEN, brush(RED), ("ellipse", [0, 0, n, n])])
        s.case("ellipse", f"ellipse-nobrush-{n}x{n}", n, n, [pen(1), NOBRUSH, ("ellipse", [0, 0, n, n])])
    for b in [(9, 7, 0, 0), (0, 7, 9, 0), (0, 0, 0, 6), (0, 0, 6, 0)]:
        s.case("ellipse", f"ellipse-w1-{'_'.join(map(str, b))}", 9, 7, [pen(1), brush(RED), ("ellipse", list(b))])
    s.write()


def arcs():
    # Rays through points on the box's corners and mid-sides: every quadrant pairing.
    s = Sheet("pies", 460, margin=4)
    dirs = {"E": (2, 1), "NE": (2, 0), "N": (1, 0), "NW": (0, 0), "W": (0, 1), "SW": (0, 2),
            "S": (1, 2), "SE": (2, 2)}
    pairs = [("E", "N"), ("N", "E"), ("NE", "NW"), ("NW", "SW"), ("SW", "SE"), ("SE", "NE"),
             ("E", "W"), ("W", "E"), ("N", "S"), ("S", "N"), ("NE", "SW"), ("SW", "NE"),
             ("NW", "SE"), ("SE", "NW"), ("E", "E"), ("NE", "NE"), ("E", "SE"), ("SE", "E")]
    for kind in ("pie", "arc"):
        for pw in (1, 2, 3):
            for w, h in [(15, 15), (20, 13), (9, 9), (6, 6), (31, 31)]:
                for a, b in pairs:
                    def at(d):
                        fx, fy = dirs[d]
                        return [fx * w // 2, fy * h // 2]
                    s.case(kind, f"{kind}-w{pw}-{w}x{h}-{a}-{b}", w, h,
                           [pen(pw), brush(RED), (kind, [0, 0, w, h] + at(a) + at(b))])
        # Rays given by points far outside and inside the box, as the dial's code gives them.
        for pw in (1, 2):
            s.case(kind, f"{kind}-w{pw}-far-rays", 40, 40,
                   [pen(pw), brush(YELLOW), (kind, [0, 0, 40, 40, 100, -7, -50, 30])])
            s.case(kind, f"{kind}-w{pw}-inner-rays", 40, 26,
                   [pen(pw), brush(YELLOW), (kind, [0, 0, 40, 26, 21, 12, 19, 14])])
    for kind in ("pie", "arc"):
        s.case(kind, f"{kind}-nullpen", 20, 20, [NULLPEN, brush(RED), (kind, [0, 0, 20, 20, 20, 0, 0, 0])])
        s.case(kind, f"{kind}-inverted", 20, 14,
               [pen(1), brush(RED), (kind, [20, 14, 0, 0, 20, 0, 0, 14])])
        s.case(kind, f"{kind}-degenerate", 10, 6, [pen(1), brush(RED), (kind, [0, 0, 10, 0, 10, 0, 0, 0])])
    s.write()


def arc_rays():
    # Where arcs start and end: rays through every point just around the box, each with the opposite
    # ray as its end, on even and odd sides (even sides measure each quarter from its own middle).
    s = Sheet("arc-rays", 460, margin=2)
    for kind, pw, boxes in [("arc", 1, [(6, 6), (7, 7), (8, 8), (12, 7), (20, 13)]),
                            ("pie", 2, [(6, 6), (20, 13)])]:
        for w, h in boxes:
            around = [(x, -1) for x in range(-1, w + 1)] + [(w + 1, y) for y in range(-1, h + 1)]
            around += [(x, h + 1) for x in range(w + 1, -1, -1)] + [(-1, y) for y in range(h + 1, -1, -1)]
            for x, y in around:
                s.case(kind, f"{kind}-w{pw}-{w}x{h}-ray{x}_{y}", w, h,
                       [pen(pw), brush(RED), (kind, [0, 0, w, h, x, y, w - x, h - y])])
    s.write()


def dial():
    # The layers of the analog dial at its usual size.
    s = Sheet("dial", 136, margin=3)
    ops = [brush(0xC0C0C0), ("fillrect", [0, 0, 130, 130]),
           pen(2), brush(GREEN), ("pie", [8, 8, 122, 122, 122, 65, 23, 23]),
           brush(YELLOW), ("pie", [8, 8, 122, 122, 23, 23, 65, 8]),
           brush(RED), ("pie", [8, 8, 122, 122, 65, 8, 8, 65]),
           ("arc", [8, 8, 122, 122, 122, 65, 8, 65]),
           pen(1), brush(0xC0C0C0), ("ellipse", [18, 18, 112, 112])]
    import math
    for i in range(11):
        a = math.radians(i * 18)
        ops += [("moveto", [65 + round(40 * math.cos(a)), 65 - round(40 * math.sin(a))]),
                ("lineto", [65 + round(56 * math.cos(a)), 65 - round(56 * math.sin(a))])]
    ops += [pen(2, RED), ("moveto", [65, 65]), ("lineto", [30, 32]),
            pen(3), NOBRUSH, ("ellipse", [57, 57, 74, 74]),
            pen(1), brush(BLACK), ("ellipse", [61, 61, 70, 70])]
    s.case("dial", "dial", 130, 130, ops)
    s.write()


def clipping():
    # Every edge of a small bitmap, crossed by each kind of shape, and coordinates far beyond it.
    for kind, ops in [
        ("rect", [pen(2), brush(RED), ("rect", [-5, -5, 8, 8]), ("rect", [14, 14, 30, 30]),
                  ("rect", [-3, 10, 6, 14]), ("rect", [18, -4, 25, 6])]),
        ("ellipse", [pen(1), brush(RED), ("ellipse", [-6, -6, 9, 9]), ("ellipse", [12, 12, 28, 28]),
                     ("ellipse", [-8, 11, 6, 17]), pen(3), ("ellipse", [15, -7, 26, 5])]),
        ("pie", [pen(2), brush(YELLOW), ("pie", [-10, -10, 12, 12, 12, 0, 0, 12]),
                 pen(1), ("pie", [10, 10, 34, 34, 10, 10, 34, 34]), ("arc", [14, -6, 30, 8, 30, 0, 14, 0])]),
        ("line", [pen(1), ("moveto", [-10, 3]), ("lineto", [30, 5]), ("moveto", [4, -10]),
                  ("lineto", [6, 40]), pen(2), ("moveto", [-5, 25]), ("lineto", [25, -5]),
                  pen(3), ("moveto", [10, 30]), ("lineto", [30, 12])]),
    ]:
        s = Sheet(f"clip-{kind}", 20, margin=0)
        s.case("clip", f"clip-{kind}", 20, 20, ops)
        s.write()


def large():
    # Boxes taller or wider than 32768 pixels (and smaller ones beside them), of which the sheet shows
    # the tip or the side: each box runs far beyond the sheet's top or left edge, away from the other
    # cells.
    s = Sheet("large-tall", 14 * 60, margin=0)
    for n in (20000, 40000, 70000, 300000):
        s.case("pie", f"pie-w2-tip-{n}", 60, 40,
               [pen(2), brush(RED), ("pie", [4, 36 - n, 56, 36, 0, 30, 60, 30])])
        s.case("arc", f"arc-w3-tip-{n}", 60, 40,
               [pen(3), ("arc", [4, 36 - n, 56, 36, 0, 30, 60, 30])])
        s.case("ellipse", f"ellipse-w3-tip-{n}", 60, 40,
               [pen(3), brush(RED), ("ellipse", [4, 36 - n, 56, 36])])
    # The radii of a pie whose wedge holds the tip, and an arc that ends within the sheet.
    s.case("pie", "pie-w1-radii-70000", 60, 40,
           [pen(1), brush(YELLOW), ("pie", [4, -69964, 56, 36, 20, 36, 44, 36])])
    s.case("arc", "arc-w2-end-70000", 60, 40, [pen(2), ("arc", [4, -69964, 56, 36, 0, 30, 24, 36])])
    s.write()
    s = Sheet("large-wide", 60, margin=0)
    for n in (40000, 70000, 300000):
        s.case("pie", f"pie-w2-side-{n}", 60, 40,
               [pen(2), brush(RED), ("pie", [56 - n, 4, 56, 36, 40, 50, 40, -10])])
        s.case("arc", f"arc-w1-side-{n}", 60, 40,
               [pen(1), ("arc", [56 - n, 4, 56, 36, 40, 50, 40, -10])])
        s.case("ellipse", f"ellipse-w3-side-{n}", 60, 40,
               [pen(3), brush(RED), ("ellipse", [56 - n, 4, 56, 36])])
    s.write()
    # Along the side of an ellipse far larger than the sheet: an arc down its left side, a pie's
    # radius crossing the sheet.
    s = Sheet("large-side", 40, margin=0)
    s.case("clip", "large-side", 40, 40,
           [pen(2), ("arc", [6, -100000, 200006, 100040, 0, -100000, 0, 100000]),
            pen(1), brush(YELLOW), ("pie", [30, -40000, 40030, 40040, 100, -39000, 30, 10])])
    s.write()


if __name__ == "__main__":
    rects()
    lines()
    ellipses()
    arcs()
    arc_rays()
    dial()
    clipping()
    large()
