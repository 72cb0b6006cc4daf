#!/usr/bin/env python3
"""Writes the font the page ships: the game's font cut down to the characters the game can draw.

Usage: subset-font.py SOURCE_ROOT FONT[:FACE] OUT.ttf

The characters: printable ASCII and Latin-1, and every other character of the localization table,
the page layouts and the other content tables, and of the game's sources (the debug console's
labels and the few texts the code composes). The desktop reads the whole 5 MB font from the system.
"""
import glob
import os
import subprocess
import sys
import tempfile


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, font, out = sys.argv[1:]
    face = "0"
    if ":" in font:
        font, face = font.rsplit(":", 1)
    files = [os.path.join(root, "content", "localization.csv")]
    files += glob.glob(os.path.join(root, "content", "*.json"))
    files += glob.glob(os.path.join(root, "content", "ui", "*.json"))
    rooms = "engine puzzle board flow economy record rewards challenges shop platform debug prototype pagekit app"
    for room in rooms.split():
        for pattern in ("*.cpp", "*.h"):
            files += glob.glob(os.path.join(root, room, "**", pattern), recursive=True)
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    for path in files:
        # The puzzle database is numbers and file names; its size would only slow this down.
        if os.path.basename(path) == "puzzle_database.json":
            continue
        with open(path, encoding="utf-8") as f:
            chars |= {ch for ch in f.read() if ord(ch) > 0x7F and ch.isprintable()}
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as text:
        text.write("".join(sorted(chars)))
    try:
        subprocess.run(["pyftsubset", font, "--font-number=" + face, "--text-file=" + text.name,
                        "--output-file=" + out, "--no-hinting", "--layout-features=*",
                        "--name-IDs=*", "--notdef-outline"], check=True)
    finally:
        os.unlink(text.name)
    print("%s: %d characters, %d bytes" % (out, len(chars), os.path.getsize(out)))


main()
