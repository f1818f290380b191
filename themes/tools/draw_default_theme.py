#!/usr/bin/env python3
"""Draws the default theme's pictures: the icon sheets with the progress wheels, theme.svg, the
backgrounds, the logo and the instruction pictures of the introduction. (The flags and the
channel logos are pictures of their own in the theme's folder.)

The build runs it into the laid-out theme folder:
    draw_default_theme.py THEME_FOLDER SVG_TO_PNG
where SVG_TO_PNG is the tool that lays an SVG drawing out as a PNG picture. Every picture is flat,
in the theme's slate and cyan, and holds no text: texts stay translatable.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

THEME = None        # the folder the pictures go to, set by main()
FG = "#E6E6E6"      # pictogram strokes
ACCENT = "#5FC3E4"  # highlights
ALERT = "#E5484D"   # record, alert
DEEP = "#0E151B"    # the screen behind every view
SLATE = "#1B2630"   # cards and bars
PANEL = "#22303B"   # tracks, empty bars
LINE = "#3C5A6E"    # outlines and separators
MID = "#3A6A86"     # selections
CELL = 48


def stroke(d, width=3, colour=FG):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>'


def fill(d, colour=FG):
    return f'<path d="{d}" fill="{colour}"/>'


def small(drawing, size=32):
    """A 48-cell drawing shrunk into a cell of `size`, for icons shown at that size."""
    return (size, f'<g transform="scale({size / CELL:.4f})">{drawing}</g>')


def star(cx, cy, r_out, r_in):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


SPEAKER = fill("M8 19 H15 L25 11 V37 L15 29 H8 Z")
PLAY = fill("M17 12 L37 24 L17 36 Z")

# Each pictogram is drawn in a 48 x 48 cell (or the size given) from its top-left corner.
ICONS = {
    "icon_default_video": stroke("M6 10 H42 V34 H6 Z") + stroke("M18 40 H30 M24 34 V40"),
    "icon_default_audio": stroke("M18 34 V10 L38 6 V30") + fill("M18 34 m-6 0 a6 5 0 1 0 12 0 a6 5 0 1 0 -12 0") + fill("M38 30 m-6 0 a6 5 0 1 0 12 0 a6 5 0 1 0 -12 0"),
    "icon_mmg": stroke("M8 8 H40 V40 H8 Z M14 8 V40 M34 8 V40") + fill("M9 12 H13 V16 H9 Z M9 22 H13 V26 H9 Z M9 32 H13 V36 H9 Z M35 12 H39 V16 H35 Z M35 22 H39 V26 H35 Z M35 32 H39 V36 H35 Z"),
    "icon_alert": stroke("M24 6 L44 40 H4 Z", colour=ALERT) + stroke("M24 18 V28", colour=ALERT) + fill("M22 33 H26 V37 H22 Z", ALERT),
    "icon_rotate": stroke("M38 24 A14 14 0 1 1 32 12.5") + fill("M28 6 L38 10 L31 18 Z"),
    "icon_recommend": stroke("M6 8 H42 V32 H22 L12 40 V32 H6 Z") + stroke("M24 14 V26 M18 20 H30", colour=ACCENT),
    "icon_battery": small(stroke("M6 16 H38 V32 H6 Z") + fill("M38 21 H42 V27 H38 Z") + fill("M9 19 H30 V29 H9 Z", ACCENT)),
    "icon_atenna": small(stroke("M24 20 V42 M16 42 H32") + stroke("M14 10 A14 14 0 0 0 14 30 M34 10 A14 14 0 0 1 34 30 M19 14 A8 8 0 0 0 19 26 M29 14 A8 8 0 0 1 29 26", width=2.5)),
    "icon_nosignal": small(stroke("M24 20 V42 M16 42 H32") + stroke("M14 10 A14 14 0 0 0 14 30 M34 10 A14 14 0 0 1 34 30", width=2.5) + stroke("M8 6 L40 42", width=3.5, colour=ALERT)),
    "icon_favorite": fill(star(24, 25, 19, 8), ACCENT),
    "icon_record": fill("M24 24 m-14 0 a14 14 0 1 0 28 0 a14 14 0 1 0 -28 0", ALERT),
    "icon_delete": stroke("M10 12 H38 M19 12 V7 H29 V12 M13 12 L15 42 H33 L35 12 M21 18 V36 M27 18 V36"),
    "icon_extra": stroke("M24 24 m-18 0 a18 18 0 1 0 36 0 a18 18 0 1 0 -36 0 M24 14 V34 M14 24 H34"),
    "icon_youtube_play": stroke("M5 12 Q5 8 9 8 H39 Q43 8 43 12 V36 Q43 40 39 40 H9 Q5 40 5 36 Z") + fill("M20 16 L32 24 L20 32 Z", ACCENT),
    "icon_rated_star_filled": (20, fill(star(10, 10.5, 9.5, 4), ACCENT)),
    "icon_rated_star_empty": (20, stroke(star(10, 10.5, 8.5, 3.6), width=1.5)),
    "icon_arrow_up": stroke("M12 30 L24 18 L36 30", width=4),
    "icon_arrow_down": stroke("M12 18 L24 30 L36 18", width=4),
    "icon_arrow_left": stroke("M30 12 L18 24 L30 36", width=4),
    "icon_arrow_right": stroke("M18 12 L30 24 L18 36", width=4),
    "slider_handle": (30, fill("M15 15 m-13 0 a13 13 0 1 0 26 0 a13 13 0 1 0 -26 0", FG) + fill("M15 15 m-5 0 a5 5 0 1 0 10 0 a5 5 0 1 0 -10 0", ACCENT)),
    "slider_handle_old": ((30, 20), fill("M3 3 H27 V17 H3 Z", FG)),
    "icon_mute": SPEAKER + stroke("M31 18 L41 30 M41 18 L31 30", colour=ALERT),
    "icon_vol_0": SPEAKER,
    "icon_vol_1": SPEAKER + stroke("M30 19 A7 7 0 0 1 30 29"),
    "icon_vol_2": SPEAKER + stroke("M30 19 A7 7 0 0 1 30 29 M34 14 A13 13 0 0 1 34 34"),
    "icon_vol_3": SPEAKER + stroke("M30 19 A7 7 0 0 1 30 29 M34 14 A13 13 0 0 1 34 34 M38 9 A19 19 0 0 1 38 39"),
    "icon_volume": SPEAKER + stroke("M30 19 A7 7 0 0 1 30 29 M34 14 A13 13 0 0 1 34 34"),
    "icon_esg": stroke("M6 8 H42 V40 H6 Z M6 18 H42 M6 29 H42 M16 8 V40"),
    "icon_channels": stroke("M16 12 H42 M16 24 H42 M16 36 H42") + fill("M6 10 H11 V14 H6 Z M6 22 H11 V26 H6 Z M6 34 H11 V38 H6 Z", ACCENT),
    "icon_search": stroke("M20 20 m-12 0 a12 12 0 1 0 24 0 a12 12 0 1 0 -24 0 M29 29 L42 42", width=3.5),
    "icon_esg_search": stroke("M4 6 H32 V30 H4 Z M4 14 H32 M12 6 V30", width=2.5) + stroke("M34 34 m-7 0 a7 7 0 1 0 14 0 a7 7 0 1 0 -14 0 M39 39 L45 45", colour=ACCENT),
    "icon_settings": stroke("M24 24 m-7 0 a7 7 0 1 0 14 0 a7 7 0 1 0 -14 0") + stroke(" ".join(
        f"M{24 + 12 * math.cos(a):.1f} {24 + 12 * math.sin(a):.1f} L{24 + 19 * math.cos(a):.1f} {24 + 19 * math.sin(a):.1f}"
        for a in [i * math.pi / 4 for i in range(8)]), width=5),
    "icon_exit": stroke("M20 8 H8 V40 H20 M18 24 H42 M34 16 L42 24 L34 32"),
    "icon_tv_to_video": stroke("M4 10 H22 V24 H4 Z", width=2.5) + stroke("M26 24 H40 V38 H26 Z", width=2.5) + stroke("M14 28 V34 H22 M19 31 L22 34 L19 37", width=2, colour=ACCENT),
    "icon_video_to_tv": stroke("M4 10 H18 V24 H4 Z", width=2.5) + stroke("M24 24 H42 V38 H24 Z", width=2.5) + stroke("M12 28 V34 H20 M17 31 L20 34 L17 37", width=2, colour=ACCENT),
    "icon_back": stroke("M40 24 H10 M20 13 L9 24 L20 35", width=4),
    "icon_popout": stroke("M22 8 H8 V40 H40 V26 M28 8 H40 V20 M40 8 L22 26"),
    "icon_listview": stroke("M8 12 H40 M8 24 H40 M8 36 H40"),
    "icon_descview": stroke("M6 10 H18 V22 H6 Z M6 28 H18 V40 H6 Z M24 12 H42 M24 18 H36 M24 30 H42 M24 36 H36", width=2.5),
    "icon_preview": stroke("M6 6 H21 V21 H6 Z M27 6 H42 V21 H27 Z M6 27 H21 V42 H6 Z M27 27 H42 V42 H27 Z", width=2.5),
    "icon_select_time": stroke("M24 24 m-17 0 a17 17 0 1 0 34 0 a17 17 0 1 0 -34 0 M24 13 V24 L32 29"),
    "icon_recordings": stroke("M6 14 H34 V40 H6 Z M12 8 H40 V34") + fill("M20 27 m-6 0 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0", ALERT),
    "icon_schedulings": stroke("M6 10 H42 V42 H6 Z M6 19 H42 M15 5 V13 M33 5 V13") + fill("M13 25 H19 V31 H13 Z", ACCENT),
    "icon_player_play": PLAY,
    "icon_player_pause": fill("M14 10 H21 V38 H14 Z M27 10 H34 V38 H27 Z"),
    "icon_player_forward": fill("M8 12 L24 24 L8 36 Z M24 12 L40 24 L24 36 Z"),
    "icon_player_backward": fill("M40 12 L24 24 L40 36 Z M24 12 L8 24 L24 36 Z"),
    "icon_ok": stroke("M9 25 L20 36 L40 12", width=4.5),
    "icon_watch": stroke("M4 24 Q24 4 44 24 Q24 44 4 24 Z") + fill("M24 24 m-6 0 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0", ACCENT),
    "icon_remind": stroke("M24 6 V9 M12 34 V22 A12 12 0 0 1 36 22 V34 L40 38 H8 Z M20 42 H28"),
    "icon_lock": stroke("M15 22 V15 A9 9 0 0 1 33 15 V22") + fill("M10 22 H38 V42 H10 Z") + fill("M22 29 H26 V36 H22 Z", "#141C22"),
    "icon_youtube_play_big": (96, stroke("M8 22 Q8 14 16 14 H80 Q88 14 88 22 V74 Q88 82 80 82 H16 Q8 82 8 74 Z", width=5) + fill("M38 32 L64 48 L38 64 Z", ACCENT)),
    "icon_download_big": (96, stroke("M48 12 V60 M28 42 L48 62 L68 42", width=7) + stroke("M14 64 V82 H82 V64", width=7)),
}


def arc(cx, cy, r, start, end):
    """An SVG arc path from angle `start` to `end` (radians, clockwise from the top)."""
    a0, a1 = start - math.pi / 2, end - math.pi / 2
    large = 1 if end - start > math.pi else 0
    return (f"M{cx + r * math.cos(a0):.2f} {cy + r * math.sin(a0):.2f} "
            f"A{r} {r} 0 {large} 1 {cx + r * math.cos(a1):.2f} {cy + r * math.sin(a1):.2f}")


def progress_frame(index, frames=13, size=CELL):
    """The ring fills clockwise from the top: frame 0 is empty, the last one full."""
    c, r = size / 2, size / 2 - 5
    ring = f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{PANEL}" stroke-width="6"/>'
    share = index / (frames - 1)
    if share <= 0:
        return ring
    if share >= 1:
        return ring + f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{ACCENT}" stroke-width="6"/>'
    return ring + stroke(arc(c, c, r, 0, share * 2 * math.pi), width=6, colour=ACCENT)


def busy_frame(index, frames=13, size=CELL):
    """A quarter of the ring with a fading tail turns once in the frames: something is going on,
    with no share to show."""
    c, r = size / 2, size / 2 - 5
    head = index * 2 * math.pi / frames
    parts = [f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{PANEL}" stroke-width="6"/>']
    for step in range(6):
        a = head - (step + 1) * math.pi / 12
        parts.append(f'<path d="{arc(c, c, r, a, a + math.pi / 12 + 0.02)}" fill="none" stroke="{ACCENT}" '
                     f'stroke-opacity="{1 - step * 0.15:.2f}" stroke-width="6" stroke-linecap="butt"/>')
    return "".join(parts)


for i in range(13):
    ICONS[f"icon_progresswheel_{i}"] = progress_frame(i)
    ICONS[f"icon_endless_progresswheel_{i}"] = busy_frame(i)
ICONS["icon_progresswheel"] = progress_frame(0)
ICONS["icon_endless_progresswheel"] = busy_frame(0)


def sheet(icons, columns=10):
    x = y = row_height = 0
    groups = []
    for n, (name, drawing) in enumerate(icons.items()):
        size = (CELL, CELL)
        if isinstance(drawing, tuple):
            size, drawing = drawing
            size = size if isinstance(size, tuple) else (size, size)
        if n and n % columns == 0:
            x, y, row_height = 0, y + row_height + 8, 0
        # The invisible frame gives every element the bounding box of its cell.
        groups.append(f'<g id="{name}" transform="translate({x},{y})"><rect width="{size[0]}" height="{size[1]}" fill="none" stroke="none"/>{drawing}</g>')
        x += size[0] + 8
        row_height = max(row_height, size[1])
    width, height = columns * (CELL + 8) + 120, y + row_height + 8
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n' + "\n".join(groups) + "\n</svg>\n")


def write(name, text):
    path = os.path.join(THEME, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def png(name, width, height, pixel):
    """A PNG of width x height whose colours come from pixel(x, y) -> (r, g, b, a)."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    path = os.path.join(THEME, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def hexrgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def vertical(top, bottom, height):
    a, b = hexrgb(top), hexrgb(bottom)
    return lambda x, y: tuple(round(a[i] + (b[i] - a[i]) * y / max(1, height - 1)) for i in range(3)) + (255,)


def svg(width, height, body):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def rect(x, y, w, h, fill_colour="none", outline=None, width=4, rx=0, opacity=1.0):
    line = f' stroke="{outline}" stroke-width="{width}"' if outline else ""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill_colour}"'
            f' opacity="{opacity}"{line}/>')


def circle(cx, cy, r, fill_colour="none", outline=None, width=4, opacity=1.0):
    line = f' stroke="{outline}" stroke-width="{width}"' if outline else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill_colour}" opacity="{opacity}"{line}/>'


def gradient(name, top, bottom):
    return (f'<defs><linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>')


def waves(cx, cy, radii, width=6, colour=ACCENT, spread=0.55):
    """Broadcast waves: arcs above a point, opening upwards."""
    return "".join(stroke(arc(cx, cy, r, -spread, spread), width=width, colour=colour) for r in radii)


def landscape(x, y, w, h):
    """A television picture: sky, sun and hills, inside its screen."""
    return (f'<g transform="translate({x},{y})">'
            + gradient("sky", "#2E4A5E", "#1B2833") + rect(0, 0, w, h, "url(#sky)")
            + circle(w * 0.72, h * 0.32, h * 0.12, ACCENT)
            + fill(f"M0 {h * 0.72} L{w * 0.25} {h * 0.45} L{w * 0.45} {h * 0.66} L{w * 0.62} {h * 0.5} "
                   f"L{w} {h * 0.78} V{h} H0 Z", MID)
            + fill(f"M0 {h * 0.86} Q{w * 0.35} {h * 0.7} {w * 0.7} {h * 0.84} Q{w * 0.85} {h * 0.88} {w} {h * 0.8} V{h} H0 Z", LINE)
            + "</g>")


def tiles(x, y, count, w, h, gap, focused=-1, ghosts=0):
    """The strip's tiles in a row, one of them with the focus frame; the last `ghosts` still faint."""
    parts = []
    for i in range(count):
        tx = x + i * (w + gap)
        faint = i >= count - ghosts
        parts.append(rect(tx, y, w, h, SLATE if not faint else PANEL, LINE, 3, rx=8, opacity=1 if not faint else 0.6))
        if not faint:
            parts.append(rect(tx + 10, y + 10, w - 20, h * 0.55, MID, rx=4))
            parts.append(rect(tx + 10, y + h * 0.55 + 18, (w - 20) * (0.8 - 0.1 * (i % 3)), 8, FG, rx=4, opacity=0.8))
        if i == focused:
            parts.append(rect(tx - 5, y - 5, w + 10, h + 10, "none", ACCENT, 5, rx=11))
    return "".join(parts)


def monitor(x, y, w, h):
    """A screen on its stand; the picture goes inside (x + 12, y + 12, w - 24, h - 24)."""
    return (rect(x, y, w, h, DEEP, FG, 8, rx=16)
            + stroke(f"M{x + w / 2} {y + h + 4} V{y + h + 40} M{x + w / 2 - 90} {y + h + 44} H{x + w / 2 + 90}", 10))


def panel(width, height):
    return rect(4, 4, width - 8, height - 8, SLATE, LINE, 4, rx=24)


def air(tile, count, room):
    return (room - tile * count) / (count - 1)


def instruction_welcome(w, h):
    x, y, sw, sh = 230, 60, 500, 320
    return (panel(w, h) + monitor(x, y, sw, sh) + landscape(x + 12, y + 12, sw - 24, sh - 24)
            + rect(x + 12, y + sh - 104, sw - 24, 92, DEEP, opacity=0.7)
            + tiles(x + 36, y + sh - 92, 5, 76, 68, air(76, 5, sw - 72), focused=1))


def instruction_receiver(w, h):
    # A laptop, the receiver in its side, the antenna on its cable with its signal.
    laptop = (rect(90, 110, 380, 240, DEEP, FG, 8, rx=14) + landscape(102, 122, 356, 216)
              + fill("M50 360 H510 L540 400 H20 Z", FG))
    stick = rect(510, 330, 90, 34, PANEL, FG, 5, rx=8) + rect(494, 338, 18, 18, FG, rx=3) + circle(585, 347, 6, ACCENT)
    cable = stroke("M600 347 C680 347 690 420 760 420 S800 330 800 290", 6, LINE)
    antenna = (stroke("M800 290 V150", 8) + stroke("M760 180 L800 150 L840 180 M770 210 L800 190 L830 210", 6)
               + waves(800, 150, (40, 64, 88), 6))
    return panel(w, h) + laptop + stick + cable + antenna


def instruction_channels(w, h):
    # Countries to choose from, one chosen; then the search fills the ring and the strip.
    flags = []
    for row in range(3):
        for column in range(3):
            fx, fy = 80 + column * 110, 110 + row * 90
            band = (LINE, MID, PANEL)[(row + column) % 3]
            flags.append(rect(fx, fy, 90, 62, PANEL, LINE, 3, rx=6) + rect(fx + 3, fy + 21, 84, 20, band))
    chosen = rect(185, 195, 100, 72, "none", ACCENT, 6, rx=10) + circle(282, 198, 16, ACCENT) + stroke(
        "M274 198 L280 204 L291 192", 4, DEEP)
    arrow = stroke("M450 240 H530 M510 220 L532 240 L510 260", 8, FG)
    ring = (circle(700, 200, 80, "none", PANEL, 16) + stroke(arc(700, 200, 80, 0, 1.4 * math.pi), 16, ACCENT))
    return panel(w, h) + "".join(flags) + chosen + arrow + ring + tiles(570, 330, 4, 70, 64, 18, ghosts=2)


def instruction_watching(w, h):
    # The pointer moved to the top opens the menu bar over the picture; the keys do too.
    x, y, sw, sh = 70, 50, 560, 360
    bar = rect(x + 12, y + 12, sw - 24, 76, SLATE, opacity=0.95) + stroke(f"M{x + 12} {y + 88} H{x + sw - 12}", 3, LINE)
    buttons = []
    for i in range(5):
        bx = x + 52 + i * 96
        buttons.append(rect(bx, y + 28, 60, 44, PANEL, rx=8))
        buttons.append(circle(bx + 30, y + 50, 12, "none", FG, 4))
    buttons.append(rect(x + 52 + 96 - 6, y + 22, 72, 56, "none", ACCENT, 5, rx=10))
    pointer = fill(f"M{x + 190} {y + 100} l0 62 l16 -15 l12 27 l12 -6 l-12 -26 l22 -2 Z", FG) + stroke(
        f"M{x + 196} {y + 240} V{y + 186} M{x + 182} {y + 204} L{x + 196} {y + 186} L{x + 210} {y + 204}", 5, ACCENT)
    keys = []
    for kx, ky, lit in ((770, 150, True), (700, 220, False), (770, 220, False), (840, 220, False), (770, 290, False)):
        keys.append(rect(kx, ky, 60, 60, PANEL if not lit else MID, ACCENT if lit else LINE, 4, rx=10))
    keys.append(stroke("M786 190 L800 172 L814 190", 5, FG))
    keys.append(stroke("M730 236 L716 250 L730 264 M856 236 L870 250 L856 264 M786 306 L800 320 L814 306", 5, FG))
    keys.append(circle(800, 250, 12, FG))
    return (panel(w, h) + monitor(x, y, sw, sh) + landscape(x + 12, y + 12, sw - 24, sh - 24) + bar + "".join(buttons)
            + pointer + "".join(keys))


def instruction_guide(w, h):
    # The guide's grid with the time ruler and the line of now, a programme focused, and its card
    # with the record button.
    parts = [panel(w, h), rect(60, 60, 560, 40, PANEL, rx=6)]
    for t in range(5):
        parts.append(stroke(f"M{150 + t * 110} 70 V90", 3, LINE))
    lengths = ((120, 200, 150), (90, 180, 200), (220, 110, 140), (160, 160, 150), (100, 240, 130))
    for row, cells in enumerate(lengths):
        ry = 112 + row * 62
        parts.append(rect(60, ry, 70, 54, PANEL, LINE, 3, rx=6))
        cx = 140
        for n, length in enumerate(cells):
            focused = row == 1 and n == 1
            parts.append(rect(cx, ry, length - 8, 54, MID if focused else SLATE, ACCENT if focused else LINE, 5 if focused else 3, rx=6))
            parts.append(rect(cx + 12, ry + 14, (length - 32) * 0.7, 8, FG, rx=4, opacity=0.85))
            parts.append(rect(cx + 12, ry + 32, (length - 32) * 0.45, 6, FG, rx=3, opacity=0.45))
            cx += length
    parts.append(stroke("M330 100 V420", 4, ACCENT))
    # The card.
    parts.append(rect(660, 90, 240, 340, SLATE, LINE, 4, rx=14))
    parts.append(rect(676, 106, 208, 110, MID, rx=6))
    for i, share in enumerate((0.85, 0.6, 0.7)):
        parts.append(rect(676, 232 + i * 22, 208 * share, 8, FG, rx=4, opacity=0.8 if i == 0 else 0.45))
    parts.append(rect(676, 310, 208, 10, PANEL, rx=5) + rect(676, 310, 120, 10, FG, rx=5))
    for i in range(3):
        parts.append(rect(676 + i * 72, 350, 64, 60, PANEL, ACCENT if i == 0 else LINE, 4 if i == 0 else 3, rx=8))
    parts.append(circle(708, 380, 14, ALERT))
    parts.append(stroke("M764 380 H796 M780 364 V396", 5, FG) + stroke("M846 366 L872 380 L846 394 Z", 4, FG))
    return "".join(parts)


INSTRUCTIONS = (instruction_welcome, instruction_receiver, instruction_channels, instruction_watching,
                instruction_guide)


def logo(w, h):
    """The mark: a screen playing, its signal beside it."""
    return (rect(6, 8, 80, 52, DEEP, FG, 6, rx=10) + fill("M36 22 L58 34 L36 46 Z", ACCENT)
            + stroke("M34 64 H58", 6) + waves(100, 52, (12, 24, 36), 6, ACCENT, 0.9))


def scanning_background(w, h, cx, cy):
    """The screen while channels are searched: waves spreading from the wheel in its middle."""
    rings = "".join(circle(cx, cy, r, "none", LINE, 3, opacity=max(0.1, 0.6 - i * 0.08))
                    for i, r in enumerate(range(150, 1000, 110)))
    return (gradient("deep", "#1F3140", DEEP) + rect(0, 0, w, h, "url(#deep)")
            + rings)


def main(folder, svg_to_png):
    global THEME
    THEME = folder
    write("icons/icons.svg", sheet(ICONS))
    write("icons.svg", sheet({k: ICONS[k] for k in ("icon_arrow_up", "icon_arrow_down")}))
    write("theme.svg", '<?xml version="1.0" encoding="UTF-8"?>\n'
          '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
          '<rect id="theme_background" width="256" height="256" rx="40" fill="#141C22"/>\n'
          f'<rect id="theme_screen" x="40" y="56" width="176" height="120" rx="12" fill="none" stroke="{FG}" stroke-width="10"/>\n'
          f'<path id="theme_play" d="M110 92 L150 116 L110 140 Z" fill="{ACCENT}"/>\n'
          f'<path id="theme_stand" d="M96 204 H160 M128 176 V204" stroke="{FG}" stroke-width="10" stroke-linecap="round"/>\n</svg>\n')

    png("images/vemo_background.png", 64, 64, vertical("#1B2833", "#0B1116", 64))
    png("images/zorbi_bg_blocked.png", 64, 64, vertical("#33191B", "#120909", 64))
    # The pictures drawn as SVG, laid out as PNG at their sizes (general.properties places the
    # scanning wheel in the middle of its background).
    pictures = [("images/logo.png", 144, 68, logo),
                ("images/background_scanning.png", 1920, 1080, lambda w, h: scanning_background(w, h, 960, 540))]
    pictures += [(f"intro/images/instruction{n}.png", 960, 480, draw) for n, draw in enumerate(INSTRUCTIONS, 1)]
    with tempfile.TemporaryDirectory() as drafts:
        arguments = []
        for n, (name, width, height, draw) in enumerate(pictures):
            drawing = os.path.join(drafts, f"{n}.svg")
            with open(drawing, "w") as f:
                f.write(svg(width, height, draw(width, height)))
            target = os.path.join(THEME, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            arguments += [drawing, target, str(width), str(height)]
        subprocess.run([svg_to_png] + arguments, check=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: draw_default_theme.py THEME_FOLDER SVG_TO_PNG")
    main(sys.argv[1], sys.argv[2])
