#!/usr/bin/python3
"""Writes the page's font: the Gothic face cut down to the characters the
program draws, as WOFF2, under a name of its own.

    make_font.py FACE.ttf CHARACTERS.txt OUT.woff2

The face's licence (IPA Font License) lets a derived font be passed on
under the same licence, but never under the original's name: the subset is
called "Mirvalde Gothic", and keeps the original's copyright and licence
entries.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Mirvalde Gothic"
POSTSCRIPT = "MirvaldeGothic"
# name IDs: family, subfamily-unique id, full name, PostScript name,
# typographic family; the copyright (0), trademark (7), licence (13, 14)
# and the rest stay as they are.
RENAMED = {1: FAMILY, 3: f"{FAMILY} Regular subset", 4: FAMILY, 6: POSTSCRIPT, 16: FAMILY}
DROPPED = {17, 18, 21, 22}


def main(face_path, characters_path, out_path):
    with open(characters_path, encoding="utf-8") as f:
        characters = f.read()
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []  # the drawn characters need no substitutions
    options.hinting = False  # browsers draw CJK outlines unhinted anyway
    options.desubroutinize = True  # compresses better
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = False
    options.recalc_timestamp = False  # the same bytes from the same input
    font = TTFont(face_path, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in DROPPED:
            names.removeNames(nameID=record.nameID)
        elif record.nameID in RENAMED:
            record.string = RENAMED[record.nameID]
    font.flavor = "woff2"
    font.save(out_path)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
