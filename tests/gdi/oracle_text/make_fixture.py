#!/usr/bin/env python3
"""Writes text.txt, a sheet of TextOut calls, and with the GDI oracle its render as text.map.

  make_fixture.py            write text.txt, draw it with the GDI oracle ($GDI_ORACLE, by default
                             /work/shared/tools/gdi-oracle), write its pixels to text.map
  make_fixture.py --script   write text.txt only

text.map holds the oracle's pixels, one character per pixel: '.' white, '#' black, 'r' red,
'o' yellow (the opaque text box). gdi_tests draws text.txt with the raster and compares.
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.environ.get("GDI_ORACLE", "/work/shared/tools/gdi-oracle")
LEGEND = {(255, 255, 255): ".", (0, 0, 0): "#", (255, 0, 0): "r", (255, 255, 0): "o"}
WIDTH = 380

# Windows-1252 lines: the program's texts, digits, and every printable character of the code page.
PRINTABLE = [bytes(b for b in range(start, start + 32) if b != 0x7F) for start in range(0x20, 0x100, 32)]


def escape(text):
    """The oracle's textout takes Windows-1252 with \\xHH escapes (blanks escaped at the ends)."""
    def plain(i, b):
        return 0x21 <= b < 0x7F and b != 0x5C or b == 0x20 and 0 < i < len(text) - 1
    return "".join(chr(b) if plain(i, b) else f"\\x{b:02X}" for i, b in enumerate(text))


def sheet():
    lines = ["bkmode transparent", "textcolor 0x000000"]
    y = 1

    def text(x, s):
        lines.append(f"textout {x} {y} {escape(s)}")

    for height, cell in ((-11, 13), (-13, 16), (-16, 20)):
        lines.append(f"font MS Sans Serif {height}")
        text(1, b"345\xB0 Tavrin mV  Course :  Angle :  0123456789")
        y += cell
        for chunk in PRINTABLE:
            text(1, chunk)
            y += cell
    # The cell heights 13 and 20 (positive heights). Height -19 is drawn with the 24-pixel strike
    # of the project's own, which Wine does not have: text_test checks it on its own.
    for height, cell in ((13, 13), (20, 20)):
        lines.append(f"font MS Sans Serif {height}")
        text(1, b"345.0\xB0  172,5\xB0  0")
        y += cell
    # The scalable fallback family, rendered without antialiasing.
    for height, cell in ((-11, 13), (-16, 19)):
        lines.append(f"font DejaVu Sans {height}")
        text(1, b"345\xB0 Tavrin mV  Course :  Angle :  0123456789")
        y += cell
    # Coloured glyphs, and the opaque box (TextWidth x cell height) in the background colour.
    lines.append("font MS Sans Serif -11")
    lines.append("textcolor 0x0000FF")
    text(1, b"mV 345\xB0")
    lines += ["bkmode opaque", "bkcolor 0x00FFFF", "textcolor 0x000000"]
    text(60, b"Tavrin 0")
    lines.append("font MS Sans Serif -16")
    text(120, b" 43,3\xB0")
    y += 20
    # Text across every edge of the sheet.
    lines.append("bkmode transparent")
    text(-4, b"Tavrin")
    text(WIDTH - 20, b"Tavrin")
    lines.append(f"textout {WIDTH - 60} -7 {escape(b'Angle :')}")
    y += 20
    text(150, b"Course :")
    y += 10
    return [f"# text sheet: written by make_fixture.py", f"size {WIDTH} {y}"] + lines


def main():
    script = os.path.join(HERE, "text.txt")
    with open(script, "w") as f:
        f.write("\n".join(sheet()) + "\n")
    if "--script" in sys.argv:
        return
    png = os.path.join(tempfile.mkdtemp(prefix="oracle_text."), "text.png")
    subprocess.run([os.path.join(ORACLE, "gdi-oracle.sh"), script, png], check=True)
    sys.path.insert(0, ORACLE)
    from img2png import read_image
    w, h, rows = read_image(png)
    print("oracle render:", png)
    with open(os.path.join(HERE, "text.map"), "w") as f:
        for row in rows:
            f.write("".join(LEGEND[tuple(row[3 * x:3 * x + 3])] for x in range(w)) + "\n")


if __name__ == "__main__":
    main()
