#!/usr/bin/env python3
"""Writes the generated menu descriptions. alphabet.json: the bitmap font's atlas, one single-frame
animation per frame prefix the glyphs ask for; frame sizes follow the label font's advance widths at
a fixed pixel size, so every glyph of one kind is drawn at the same size and plain letters share one
baseline at the frame bottom. title-characters.json: the five colourings of the title character.
Run it after changing the look: python3 make_descriptions.py"""
import json
import math
import os

# Advance widths of the label font (DejaVu Sans Bold), in em.
UPPER = dict(zip("ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                 [.774, .762, .734, .830, .683, .683, .821, .837, .372, .372, .775, .637, .995, .837, .850,
                  .733, .850, .770, .720, .682, .812, .774, 1.103, .771, .724, .725]))
LOWER = dict(zip("abcdefghijklmnopqrstuvwxyz",
                 [.675, .716, .593, .716, .678, .435, .716, .712, .343, .343, .665, .343, 1.042, .712, .687,
                  .716, .716, .493, .595, .478, .712, .652, .924, .645, .652, .582]))
RIM = 2  # px, the painter's outline


def frame(name, text, em, size, color, outline):
    """A frame whose box fits the text at exactly `size` px (the painter shrinks what does not fit)."""
    h = math.ceil(size * 1.2 + 2 * RIM) + 1
    w = math.ceil(em * size + 2 * RIM) + 6
    layer = {"shape": "text", "text": text, "size": size, "color": color, "outline": outline}
    return {"name": name, "frames": 1, "size": [w, h], "motion": "none", "layers": [layer]}


def write(name, comment, kind, entries, one_per_line):
    """A description file with one entry (or, for one atlas, one animation) per line."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, name), "w") as out:
        out.write("{\n " + json.dumps("// " + name[:-5]) + ": " + json.dumps(comment) + ",\n")
        out.write(" " + json.dumps(kind) + ": [\n")
        out.write(",\n".join(one_per_line(e) for e in entries))
        out.write("\n ]\n}\n")


def atlas_lines(atlas):
    head = json.dumps({k: v for k, v in atlas.items() if k != "animations"})[:-1]
    lines = ",\n".join("   " + json.dumps(a) for a in atlas["animations"])
    return "  " + head + ', "animations": [\n' + lines + "\n  ]}"


def alphabet():
    animations = [
        # First in the atlas: the frame a glyph without an animation of its own keeps.
        {"name": "space", "frames": 1, "size": [30, 58], "motion": "none", "layers": []},
    ]
    # 46 px: the longest option labels ("Colors by quantization off", 26 letters) stay inside the
    # picture from the options list's x of 90 (at 56 px they ran 110 px past its right edge).
    bold = {"size": 46, "color": "#ffffff", "outline": "#241048"}
    plain = {"size": 44, "color": "#151515", "outline": "#ffffff"}
    for letter, em in UPPER.items():
        animations.append(frame(letter + " bold", letter, em, **bold))
    for letter, em in UPPER.items():
        animations.append(frame(letter + " capital", letter, em, **plain))
    for letter, em in LOWER.items():
        animations.append(frame(letter + " lowercase", letter, em, **plain))
    for digit in "1234567890":
        animations.append(frame(digit, digit, .696, **plain))
    symbols = [("exclamation point", "!", .438), ("apostraphie", "'", .275), ("question mark", "?", .580),
               ("#", "#", .838), ("$", "$", .696), ("%", "%", 1.002), ("(", "(", .457), (")", ")", .457),
               ("+", "+", .838), ("-", "-", .415), ("@", "@", 1.003), ("^", "^", .838)]
    for name, text, em in symbols:
        animations.append(frame(name, text, em, **plain))
    # Drawn 50 px below the row: small frames that end near the letters' baseline.
    animations.append({"name": "period", "frames": 1, "size": [14, 14], "motion": "none",
                       "layers": [{"shape": "ellipse", "box": [0.1, 0.1, 0.8, 0.8], "color": plain["color"]}]})
    animations.append({"name": "_", "frames": 1, "size": [34, 12], "motion": "none",
                       "layers": [{"shape": "rect", "box": [0.05, 0.3, 0.9, 0.4], "color": plain["color"]}]})
    atlas = {"path": "assets/images/alphabet", "format": "sparrow", "padding": 2, "animations": animations}
    write("alphabet.json", "bitmap font: bold capitals, plain capital and lower-case letters, digits, symbols "
          "(written by make_descriptions.py)", "atlases", [atlas], atlas_lines)


# Skin, suit, eye colours of the title character's five looks.
ZARN_LOOKS = [("#7fe0d0", "#5b2d8e", "#1b1130"), ("#9be36a", "#e86a1f", "#20310f"), ("#c8b6ff", "#2f58d8", "#1a1040"),
              ("#ff9fcf", "#138a8a", "#3a0d24"), ("#ffd95a", "#c8283c", "#3a2400")]


def title_characters():
    atlases = []
    for number, (skin, suit, dark) in enumerate(ZARN_LOOKS, start=1):
        layers = [
            {"shape": "rect", "box": [0.355, 0.02, 0.02, 0.14], "color": dark},
            {"shape": "rect", "box": [0.625, 0.02, 0.02, 0.14], "color": dark},
            {"shape": "star", "box": [0.32, 0.0, 0.09, 0.08], "color": "#ffe14a"},
            {"shape": "star", "box": [0.59, 0.0, 0.09, 0.08], "color": "#ffe14a"},
            {"shape": "roundRect", "box": [0.17, 0.52, 0.13, 0.3], "color": suit, "radius": 0.5},
            {"shape": "roundRect", "box": [0.7, 0.52, 0.13, 0.3], "color": suit, "radius": 0.5},
            {"shape": "roundRect", "box": [0.29, 0.47, 0.42, 0.43], "color": suit, "radius": 0.3},
            {"shape": "diamond", "box": [0.44, 0.55, 0.12, 0.14], "color": "#ffe14a"},
            {"shape": "ellipse", "box": [0.27, 0.12, 0.46, 0.4], "color": skin},
            {"shape": "ellipse", "box": [0.37, 0.25, 0.09, 0.11], "color": dark},
            {"shape": "ellipse", "box": [0.54, 0.25, 0.09, 0.11], "color": dark},
            {"shape": "ellipse", "box": [0.395, 0.27, 0.03, 0.035], "color": "#ffffff"},
            {"shape": "ellipse", "box": [0.565, 0.27, 0.03, 0.035], "color": "#ffffff"},
            {"shape": "ellipse", "box": [0.43, 0.41, 0.14, 0.04], "color": dark},
            {"shape": "ellipse", "box": [0.74, 0.47, 0.1, 0.08], "color": "#3a3a3a"},
        ]
        atlases.append({"path": "assets/images/titleZarn%d" % number, "format": "sparrow", "padding": 2,
                        "animations": [{"name": "zarn bumpin", "frames": 6, "size": [560, 620], "motion": "down",
                                        "layers": layers}]})
    write("title-characters.json", "the title character in five colourings (written by make_descriptions.py)",
          "atlases", atlases, atlas_lines)


if __name__ == "__main__":
    alphabet()
    title_characters()
