#!/usr/bin/env python3
"""Draws the default theme's pictures: the icon sheets, theme.svg and the PNG images.

Run from the repository root: python3 themes/tools/draw_default_theme.py
The outputs are committed; run it again after changing a drawing.
"""
import math
import os
import struct
import zlib

THEME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "default")
FG = "#E6E6E6"      # pictogram strokes
ACCENT = "#5FC3E4"  # highlights
ALERT = "#E5484D"   # record, alert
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


def wheel_frame(index, colour_on, colour_off, size=CELL):
    """Thirteen spokes around the centre; the lit spoke moves one place per frame."""
    c = size / 2
    parts = []
    for i in range(13):
        a = -math.pi / 2 + i * 2 * math.pi / 13
        lit = (i - index) % 13
        colour = colour_on if lit == 0 else colour_off
        opacity = 1.0 if lit == 0 else max(0.25, 1.0 - lit * 0.07)
        parts.append(f'<path d="M{c + 10 * math.cos(a):.2f} {c + 10 * math.sin(a):.2f} L{c + 20 * math.cos(a):.2f} {c + 20 * math.sin(a):.2f}" '
                     f'stroke="{colour}" stroke-opacity="{opacity:.2f}" stroke-width="4" stroke-linecap="round" fill="none"/>')
    return "".join(parts)


for i in range(13):
    ICONS[f"icon_progresswheel_{i}"] = wheel_frame(i, ACCENT, FG)
    ICONS[f"icon_endless_progresswheel_{i}"] = wheel_frame(i, FG, "#3C5A6E")
ICONS["icon_progresswheel"] = wheel_frame(0, ACCENT, FG)
ICONS["icon_endless_progresswheel"] = wheel_frame(0, FG, "#3C5A6E")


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


def nordic(field, cross, inner=None):
    f, c = hexrgb(field), hexrgb(cross)
    i = hexrgb(inner) if inner else None
    def pixel(x, y):
        if i and (15 <= x < 21 or 13 <= y < 19):
            return i + (255,)
        if 12 <= x < 24 or 10 <= y < 22:
            return c + (255,)
        return f + (255,)
    return pixel


def bands(*colours, vertical_bands=False):
    cs = [hexrgb(c) for c in colours]
    return lambda x, y: cs[min(len(cs) - 1, (x if vertical_bands else y) * len(cs) // (64 if vertical_bands else 32))] + (255,)


def main():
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
    png("images/background_scanning.png", 800, 600, vertical("#1F3140", "#0B1116", 600))
    accent = hexrgb(ACCENT)
    png("images/logo.png", 96, 32, lambda x, y: accent + (255,) if (x - 16) ** 2 + (y - 16) ** 2 < 196 or (28 < x < 92 and 10 < y < 22) else (0, 0, 0, 0))
    for n in range(1, 6):
        png(f"intro/images/instruction{n}.png", 320, 180,
            lambda x, y, n=n: accent + (255,) if abs(x - 32 * n - 80) < 20 and abs(y - 90) < 20 else (27, 40, 51, 255))
    play = lambda x, y: (229, 72, 77, 255) if 18 < x < 46 and abs(y - 16) < (46 - x) * 0.55 else (40, 40, 40, 255)
    png("channelicons/youtube-logo.png", 64, 32, play)
    flags = {
        "full": lambda x, y: accent + (255,) if (x + y) % 8 < 4 else (27, 40, 51, 255),
        "fi": nordic("#FFFFFF", "#003580"),
        "se": nordic("#006AA7", "#FECC00"),
        "no": nordic("#BA0C2F", "#FFFFFF", "#00205B"),
        "dk": nordic("#C8102E", "#FFFFFF"),
        "de": bands("#000000", "#DD0000", "#FFCE00"),
        "ee": bands("#0072CE", "#000000", "#FFFFFF"),
        "fr": bands("#002395", "#FFFFFF", "#ED2939", vertical_bands=True),
        "it": bands("#009246", "#FFFFFF", "#CE2B37", vertical_bands=True),
    }
    for name, pixel in flags.items():
        png(f"flags/48/{name}.png", 48, 32, pixel)


if __name__ == "__main__":
    main()
