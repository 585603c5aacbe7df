#!/usr/bin/env python3
# Writes the story-scene art descriptions beside this script: the dialogue skins (space and pixel),
# the cutscene atlases and the ending pictures. Characters take their colours from the roster's looks,
# so a portrait matches the singer on stage. Every frame names its animation, and portraits name
# speaker and mood. Run it after editing a drawing; the JSON files it writes are what the generator reads.
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "characters"))
import make_descriptions as roster  # noqa: E402  (looks, figure drawing, shelf packing)

LOOKS = roster.LOOKS
hexmix = roster.hexmix
SHARED = "assets/shared/images/"
WEEK6 = "assets/week6/images/"


def layer(shape, x, y, w, h, colour, **extra):
    """A recipe layer with its box in fractions of the drawing."""
    out = {"shape": shape, "box": [round(x, 4), round(y, 4), round(w, 4), round(h, 4)], "color": colour}
    out.update(extra)
    return out


def label(text, x, y, w, h, colour="#ffffff", outline="#000000", size=None):
    extra = {"text": text, "outline": outline}
    if size:
        extra["size"] = size
    return layer("text", x, y, w, h, colour, **extra)


def figure(lk, pose, x, y, w, h, canvas_w, canvas_h, mouth_open=False):
    """A standing roster figure in the box (fractions of a canvas of canvas_w × canvas_h)."""
    f = roster.Frame(canvas_w, canvas_h, (x * canvas_w, y * canvas_h, w * canvas_w, h * canvas_h))
    roster.draw_person(f, lk, pose, mouth_open=mouth_open)
    return f.layers


def stars(seed, count, x=0.0, y=0.0, w=1.0, h=1.0, colours=("#ffffff", "#c8d8ff", "#ffe8a0"), size=0.012):
    rng = random.Random(seed)
    out = []
    for _ in range(count):
        s = size * rng.uniform(0.5, 1.4)
        out.append(layer("star" if rng.random() < 0.3 else "ellipse", x + rng.random() * w, y + rng.random() * h,
                         s, s * 1.6, rng.choice(colours)))
    return out


# --- Atlases whose frames share drawings --------------------------------------------------------------------

class Atlas:
    """A Sparrow atlas written as one picture plus its XML: each drawing is painted once, and frames place a
    drawing inside the frame (frameX/frameY), so motion costs no pixels."""

    def __init__(self, path, padding=3):
        self.path, self.padding = path, padding
        self.drawings = {}  # key -> (w, h, layers)
        self.frames = []    # (name, key, frame w, frame h, x in frame, y in frame)

    def drawing(self, key, w, h, layers):
        self.drawings[key] = (w, h, layers)
        return key

    def animation(self, name, count, frame_size, key_of, place_of=lambda i: (0, 0)):
        fw, fh = frame_size
        for i in range(count):
            key = key_of(i)
            px, py = place_of(i)
            dw, dh, _ = self.drawings[key]
            assert 0 <= px and 0 <= py and px + dw <= fw and py + dh <= fh, (name, i)
            self.frames.append(("%s%04d" % (name, i), key, fw, fh, px, py))

    def entries(self):
        keys = list(self.drawings)
        places, sheet_w, sheet_h = roster.shelf_pack([self.drawings[k][:2] for k in keys], padding=self.padding)
        where = dict(zip(keys, places))
        layers = []
        for key in keys:
            dw, dh, drawn = self.drawings[key]
            rx, ry = where[key]
            for item in drawn:
                bx, by, bw, bh = item["box"]
                moved = dict(item)
                moved["box"] = [round((rx + bx * dw) / sheet_w, 6), round((ry + by * dh) / sheet_h, 6),
                                round(bw * dw / sheet_w, 6), round(bh * dh / sheet_h, 6)]
                layers.append(moved)
        lines = []
        for name, key, fw, fh, px, py in self.frames:
            rx, ry = where[key]
            dw, dh, _ = self.drawings[key]
            lines.append('\t<SubTexture name="%s" x="%d" y="%d" width="%d" height="%d" frameX="%d" frameY="%d" '
                         'frameWidth="%d" frameHeight="%d"/>' % (name, rx, ry, dw, dh, -px, -py, fw, fh))
        base = os.path.basename(self.path)
        xml = ['<?xml version="1.0" encoding="utf-8"?>', '<TextureAtlas imagePath="%s.png">' % base] + lines + \
              ["</TextureAtlas>"]
        return ({"path": self.path + ".png", "size": [sheet_w, sheet_h], "layers": layers},
                {"path": self.path + ".xml", "lines": xml, "finalNewline": True})


def bob(i, n, amplitude):
    return round(amplitude * (1 - math.cos(2 * math.pi * i / max(n, 1))) / 2)


def rise(i, n, distance):
    """An entrance: starts `distance` px away and settles (ease out)."""
    t = i / max(n - 1, 1)
    return round(distance * (1 - t) ** 2)


# --- Portraits: a bust with a face by mood ---------------------------------------------------------------

MOODS = {
    # eyes: open share of the eye (1 open, 0.5 half-lidded), pupil shift (x, y); brows: "flat", "raised",
    # "angry", "worried"; mouth: "smile", "smirk", "flat", "frown", "open", "grin", "yell", "line"
    "normal": dict(eyes=1.0, look=(0, 0), brows="flat", mouth="smile"),
    "smug": dict(eyes=0.5, look=(0.01, 0), brows="raised", mouth="smirk"),
    "umm": dict(eyes=1.0, look=(0.02, -0.01), brows="worried", mouth="flat", sweat=1),
    "wornout": dict(eyes=0.35, look=(0, 0.01), brows="worried", mouth="open", sweat=2, bags=True, grey=0.3),
    "mad": dict(eyes=0.8, look=(0, 0), brows="angry", mouth="frown", flush=0.15, vein=True),
    "rage": dict(eyes=0.9, look=(0, 0), brows="angry", mouth="yell", flush=0.4, vein=True, steam=True),
    "crazy": dict(eyes=1.0, look=(0, 0), brows="raised", mouth="grin", uneven=True, pupil="#ff7a00"),
    "dark": dict(eyes=1.0, look=(0, 0), brows="angry", mouth="line", dark=0.55, glow="#ff40e0"),
    "yell": dict(eyes=0.9, look=(0, 0), brows="angry", mouth="yell", flush=0.2, lines=True),
    "ready": dict(eyes=1.0, look=(0, 0), brows="angry", mouth="grin", mic=True),
}


def bust(lk, mood, caption, card="#15103a", rim=None):
    """Layers of a portrait card: background, shoulders, head, hair or helmet, the mood's face; the caption
    only seeds the card's stars (no picture shows its own name)."""
    m = MOODS[mood]
    skin = lk["skin"]
    if m.get("grey"):
        skin = hexmix(skin, "#9098a8", m["grey"])
    if m.get("flush"):
        skin = hexmix(skin, "#ff4040", m["flush"])
    if m.get("dark"):
        skin = hexmix(skin, "#100820", m["dark"])
    rim = rim or lk["accent"]
    out = [layer("roundRect", 0.02, 0.02, 0.96, 0.96, rim, radius=0.08),
           layer("roundRect", 0.035, 0.03, 0.93, 0.94, card, radius=0.07)]
    out += stars(sum(map(ord, caption)), 14, 0.06, 0.05, 0.88, 0.5, size=0.018)
    # shoulders and neck
    out.append(layer("roundRect", 0.14, 0.70, 0.72, 0.26, lk["top"], radius=0.35))
    out.append(layer("rect", 0.43, 0.60, 0.14, 0.14, skin))
    if lk["extra"] == "blob":
        return out[:2] + blob_face(lk, m)
    # hair behind, head
    if lk["hairStyle"] == "spiky":
        for i in range(5):
            cx = 0.28 + i * 0.11
            out.append(layer("triangle", cx - 0.07, 0.10, 0.14, 0.16, lk["hair"]))
    out.append(layer("ellipse", 0.26, 0.17, 0.48, 0.48, skin))
    out += face(m, skin, lk)
    hat = lk["hat"]
    if hat == "helmet":
        out.append(layer("border", 0.21, 0.12, 0.58, 0.58, lk["hatColor"], thickness=6))
        out.append(layer("rect", 0.21, 0.235, 0.58, 0.025, lk["hatColor"]))
    elif hat == "cap":
        out.append(layer("roundRect", 0.27, 0.12, 0.46, 0.13, lk["hatColor"], radius=0.5))
        out.append(layer("rect", 0.16, 0.20, 0.2, 0.045, lk["hatColor"]))
    elif hat == "bandage":
        out.append(layer("rect", 0.26, 0.22, 0.48, 0.05, lk["hatColor"]))
    if m.get("mic"):
        out.append(layer("rect", 0.74, 0.55, 0.03, 0.2, "#404048"))
        out.append(layer("ellipse", 0.715, 0.49, 0.09, 0.09, "#9a9aa8"))
    return out


def face(m, skin, lk):
    out = []
    eye_y, eye_h = 0.36, 0.085
    eyes = [(0.355, 0.1), (0.545, 0.1)]
    if m.get("uneven"):
        eyes = [(0.335, 0.13), (0.56, 0.075)]
    for k, (ex, ew) in enumerate(eyes):
        eh = eye_h * (1.4 if m.get("uneven") and k == 0 else 1)
        ey = eye_y - (eh - eye_h) / 2
        if m.get("glow"):
            out.append(layer("ellipse", ex + ew * 0.15, ey + eh * 0.2, ew * 0.7, eh * 0.6, m["glow"]))
            continue
        out.append(layer("ellipse", ex, ey, ew, eh, "#ffffff"))
        px, py = m["look"]
        pw = ew * (0.3 if m.get("uneven") and k == 0 else 0.45)
        out.append(layer("ellipse", ex + ew / 2 - pw / 2 + px, ey + eh * 0.25 + py, pw, eh * 0.55,
                         m.get("pupil", lk["eyes"])))
        if m["eyes"] < 1:  # the lid covers the top of the eye
            out.append(layer("rect", ex - 0.005, ey - 0.005, ew + 0.01, eh * (1 - m["eyes"]) + 0.005, skin))
        if m.get("bags"):
            out.append(layer("ellipse", ex, ey + eh * 0.95, ew, 0.02, hexmix(skin, "#503070", 0.5)))
    # brows
    brow_y = 0.31
    for k, (ex, ew) in enumerate(eyes):
        style = m["brows"]
        if style == "flat":
            out.append(layer("rect", ex, brow_y, ew, 0.018, lk["hair"]))
        elif style == "raised":
            lift = 0.03 if k == 0 else 0.0
            out.append(layer("rect", ex, brow_y - lift, ew, 0.018, lk["hair"]))
        elif style == "angry":  # thick toward the nose
            out.append(layer("triangle", ex, brow_y - 0.01, ew, 0.04, lk["hair"], direction="left" if k == 0 else "right"))
        elif style == "worried":  # thick toward the temples
            out.append(layer("triangle", ex, brow_y - 0.015, ew, 0.035, lk["hair"], direction="right" if k == 0 else "left"))
    mouth = m["mouth"]
    dark = "#5a1020"
    if mouth == "smile":
        out += [layer("ellipse", 0.43, 0.50, 0.14, 0.06, dark), layer("ellipse", 0.43, 0.49, 0.14, 0.05, skin)]
    elif mouth == "smirk":
        out += [layer("ellipse", 0.47, 0.50, 0.13, 0.05, dark), layer("ellipse", 0.46, 0.49, 0.13, 0.045, skin)]
    elif mouth == "flat":
        out.append(layer("rect", 0.455, 0.525, 0.09, 0.014, dark))
    elif mouth == "frown":
        out += [layer("ellipse", 0.42, 0.51, 0.16, 0.06, dark), layer("ellipse", 0.42, 0.525, 0.16, 0.06, skin)]
    elif mouth == "open":
        out.append(layer("ellipse", 0.45, 0.50, 0.10, 0.06, dark))
    elif mouth == "grin":
        out += [layer("ellipse", 0.38, 0.48, 0.24, 0.08, dark), layer("rect", 0.40, 0.485, 0.20, 0.02, "#ffffff")]
    elif mouth == "yell":
        out += [layer("ellipse", 0.40, 0.47, 0.20, 0.12, dark), layer("rect", 0.42, 0.475, 0.16, 0.018, "#ffffff"),
                layer("ellipse", 0.45, 0.54, 0.10, 0.04, "#d04060")]
    elif mouth == "line":
        out.append(layer("rect", 0.44, 0.525, 0.12, 0.01, "#200818"))
    for i in range(m.get("sweat", 0)):
        out.append(layer("ellipse", 0.70 - i * 0.45, 0.27 + i * 0.04, 0.035, 0.055, "#8ad8ff"))
    if m.get("vein"):
        out += [layer("rect", 0.64, 0.20, 0.05, 0.012, "#e02020"), layer("rect", 0.659, 0.185, 0.012, 0.045, "#e02020")]
    if m.get("steam"):
        out += [layer("ellipse", 0.14, 0.08, 0.09, 0.07, "#e0e0e0c0"), layer("ellipse", 0.78, 0.07, 0.1, 0.08, "#e0e0e0c0")]
    if m.get("lines"):
        for x, y, d in ((0.08, 0.36, "left"), (0.84, 0.36, "right"), (0.10, 0.22, "left"), (0.82, 0.22, "right")):
            out.append(layer("triangle", x, y, 0.08, 0.03, "#ffe14a", direction=d))
    return out


def blob_face(lk, m):
    """Accretion: a clump of rocks with eyes."""
    body = lk["top"]
    out = [layer("ellipse", 0.12, 0.22, 0.76, 0.70, hexmix(body, "#000000", 0.3)),
           layer("ellipse", 0.15, 0.25, 0.70, 0.64, body)]
    for (x, y, w, h) in ((0.10, 0.45, 0.2, 0.2), (0.70, 0.40, 0.2, 0.22), (0.36, 0.14, 0.26, 0.2)):
        out.append(layer("ellipse", x, y, w, h, lk["skin"]))
    px, py = m["look"]
    for ex in (0.33, 0.55):
        out.append(layer("ellipse", ex, 0.44, 0.12, 0.12, "#ffffff"))
        out.append(layer("ellipse", ex + 0.035 + px * 1.5, 0.47 + py, 0.05, 0.06, lk["eyes"]))
    if m["mouth"] == "flat":
        out.append(layer("rect", 0.44, 0.66, 0.12, 0.015, "#2a1a10"))
    else:
        out += [layer("ellipse", 0.41, 0.63, 0.18, 0.07, "#2a1a10"), layer("ellipse", 0.41, 0.62, 0.18, 0.055, body)]
    if m.get("sweat"):
        out.append(layer("ellipse", 0.76, 0.28, 0.04, 0.06, "#8ad8ff"))
    return out


PORTRAIT = (400, 480)


def portrait_atlas(path, moods, looped=()):
    """One animation per mood, 4 frames that pop the card in (a shake for looped yells)."""
    a = Atlas(path)
    w, h = PORTRAIT
    frame = (w, h + 24)
    for prefix, lk, mood in moods:
        key = a.drawing(prefix, w, h, bust(lk, mood, prefix))
        if prefix in looped:
            a.animation(prefix, 4, frame, lambda i, k=key: k, lambda i: (0, 12 + (6 if i % 2 else -6)))
        else:
            a.animation(prefix, 4, frame, lambda i, k=key: k, lambda i: (0, rise(i, 4, 24)))
    return a.entries()


def space_portraits():
    zarn, ac, bf, acc = LOOKS["zarn"], LOOKS["ac-zarn"], LOOKS["bf"], LOOKS["accretions"]
    zarn_moods = [("Zarn Normal", zarn, "normal"), ("Zarn Smug", zarn, "smug"), ("Zarn Umm", zarn, "umm"),
                  ("Zarn Worn Out", zarn, "wornout"), ("Zarn Mad", LOOKS["mad-zarn"], "mad"),
                  ("Zarn Rage", LOOKS["mad-zarn"], "rage"), ("Zarn Crazy", LOOKS["crazed-zarn"], "crazy"),
                  ("Zarn Dark", LOOKS["darkcrazed-zarn"], "dark")]
    ac_moods = [("Zarn Normal", ac, "normal"), ("Zarn Mad", ac, "mad"), ("Zarn Yell", ac, "yell")]
    bf_moods = [("Bf Normal", bf, "normal"), ("Bf Smug", bf, "smug"), ("Bf Umm", bf, "umm"), ("Bf Ready", bf, "ready"),
                ("Accretion Normal", acc, "normal"), ("Accretion Umm", acc, "umm")]
    return [portrait_atlas(SHARED + "space/zarnPics", zarn_moods),
            portrait_atlas(SHARED + "space/aczarnPics", ac_moods, looped=("Zarn Yell",)),
            portrait_atlas(SHARED + "space/bfPics", bf_moods)]


# --- Speech boxes -------------------------------------------------------------------------------------------

def space_box():
    """840 × 240: a name-tab and a dark panel with a violet rim in the lower 60 %; frame 6 rests."""
    a = Atlas(SHARED + "space/dialogueBox-space")
    w, h = 840, 240
    frames = 7
    for i in range(frames):
        t = (i + 1) / frames
        pw, ph = 0.96 * (0.2 + 0.8 * t), 0.58 * (0.3 + 0.7 * t)
        x0, y0 = 0.5 - pw / 2, 0.98 - ph
        d = [layer("roundRect", x0, y0, pw, ph, "#b46cff", radius=0.25),
             layer("roundRect", x0 + 0.006, y0 + 0.02, pw - 0.012, ph - 0.04, "#150c34", radius=0.22)]
        if i == frames - 1:  # the resting frame: a few stars along its foot, clear of the typed lines
            d += stars(7, 10, 0.06, 0.88, 0.5, 0.06, size=0.01)
        a.drawing("open%d" % i, w, h, d)
    a.animation("Text Box Appear", frames, (w, h), lambda i: "open%d" % i)
    return a.entries()


def pixel_box(path, prefix, frames, rest, body, rim, ink, spikes=False, fade=False):
    """236 × 120 pixel-art box, shown at 5.4×: a light panel in the lower third, rising as it opens."""
    a = Atlas(path)
    w, h = 236, 120
    for i in range(frames):
        t = min(1.0, (i + 1) / (rest + 1))
        ph = 0.38 * t
        y0 = 0.98 - ph
        alpha = "" if not fade else "%02x" % int(80 + 175 * t)
        d = [layer("rect", 0.01, y0, 0.98, ph, rim + alpha), layer("rect", 0.025, y0 + 0.03, 0.95, max(ph - 0.06, 0.01),
                                                                 body + alpha)]
        if spikes:
            for k in range(6):
                d.append(layer("triangle", 0.06 + k * 0.16, y0 - 0.08 * t, 0.06, 0.09 * t + 0.001, rim))
        if i >= rest:
            d += [layer("rect", 0.03, 0.49, 0.36, 0.11, rim), layer("rect", 0.035, 0.50, 0.35, 0.09, body)]
        a.drawing("f%d" % i, w, h, d)
    a.animation(prefix, frames, (w, h), lambda i: "f%d" % i)
    return a.entries()


def pixel_portrait(path, prefix, lk, on_left):
    """236 × 76 at 5.4×: the figure stands at one side of a wide transparent picture and slides in."""
    a = Atlas(path)
    w, h = 84, 74
    d = figure(lk, "idle", 0.16, 0.30, 0.68, 0.70, w, h)
    a.drawing("figure", w, h, d)
    base = 12 if on_left else 236 - w - 12
    shift = -10 if on_left else 10
    a.animation(prefix, 4, (236, 76), lambda i: "figure",
                lambda i: (base + round(shift * (1 - i / 3)), 1))
    return a.entries()


def pixel_images():
    hand = {"path": WEEK6 + "weeb/pixelUI/hand_textbox.png", "size": [48, 48], "layers": [
        layer("rect", 0.125, 0.375, 0.625, 0.5, "#3f2021"), layer("rect", 0.1875, 0.4375, 0.5, 0.375, "#ffffff"),
        layer("rect", 0.625, 0.25, 0.3125, 0.25, "#3f2021"), layer("rect", 0.6875, 0.3125, 0.1875, 0.125, "#ffffff"),
        layer("rect", 0.25, 0.5, 0.375, 0.0625, "#d89494")]}
    face = {"path": WEEK6 + "weeb/spiritFaceForward.png", "size": [64, 64], "layers": [
        layer("rect", 0.15, 0.1, 0.7, 0.75, "#e8304a"), layer("rect", 0.05, 0.25, 0.9, 0.45, "#e8304a"),
        layer("rect", 0.25, 0.35, 0.15, 0.15, "#ffffff"), layer("rect", 0.6, 0.35, 0.15, 0.15, "#ffffff"),
        layer("rect", 0.3, 0.4, 0.06, 0.06, "#200008"), layer("rect", 0.64, 0.4, 0.06, 0.06, "#200008"),
        layer("rect", 0.35, 0.62, 0.3, 0.08, "#200008"), layer("rect", 0.15, 0.85, 0.15, 0.1, "#e8304a"),
        layer("rect", 0.45, 0.85, 0.15, 0.12, "#e8304a"), layer("rect", 0.7, 0.85, 0.15, 0.08, "#e8304a")]}
    arrow = {"path": SHARED + "space/arrow_textbox.png", "size": [160, 160], "layers": [
        layer("triangle", 0.1, 0.15, 0.8, 0.7, "#b46cff", direction="down"),
        layer("triangle", 0.2, 0.22, 0.6, 0.52, "#f1b9ff", direction="down")]}
    return [hand, face, arrow]


# --- Cutscenes ----------------------------------------------------------------------------------------------

def space_backdrop(seed, w=1.0, h=1.0):
    return [layer("roundRect", 0.0, 0.0, w, h, "#0a0820", radius=0.04)] + stars(seed, 60, 0.02, 0.02, w - 0.04, h - 0.04)


def exclaim(x, y, w, h, colour):
    """An exclamation mark drawn as shapes: a bar over a dot."""
    return [layer("roundRect", x + w * 0.3, y, w * 0.4, h * 0.68, colour, radius=0.5),
            layer("ellipse", x + w * 0.3, y + h * 0.78, w * 0.4, h * 0.22, colour)]


def beep_waves(x, y, w, h, colour):
    """Three rising arcs beside a beeping mouth."""
    return [layer("border", x + w * 0.12 * k, y + h * (0.3 - 0.1 * k), w * (0.3 + 0.2 * k), h * (0.4 + 0.2 * k), colour,
                  thickness=3) for k in range(3)]


def week1_cutscene():
    """Zarn rises over the asteroid field, leans in at the camera, then points at the player."""
    a = Atlas(SHARED + "week1_cutscene")
    fw, fh = 1160, 650
    dw, dh = 1100, 620
    cw = lambda lk, pose, x, y, w, h, mouth=False: figure(lk, pose, x, y, w, h, dw, dh, mouth)
    zarn, bf, gf = LOOKS["zarn"], LOOKS["bf"], LOOKS["gf"]
    for k in range(2):
        rocks = [layer("ellipse", 0.05 + 0.2 * i, 0.78 + 0.04 * ((i + k) % 2), 0.12, 0.1, "#6a5a4a") for i in range(5)]
        a.drawing("first%d" % k, dw, dh, space_backdrop(11 + k) + rocks + cw(zarn, "idle", 0.30, 0.10, 0.40, 0.95))
        a.drawing("second%d" % k, dw, dh, space_backdrop(21)
                  + [layer("ellipse", 0.25, 0.02, 0.5, 0.9, zarn["skin"])]
                  + [layer("ellipse", 0.34 - 0.01 * k, 0.30, 0.1, 0.1, "#ffffff"),
                     layer("ellipse", 0.56 + 0.01 * k, 0.30, 0.1, 0.1, "#ffffff"),
                     layer("ellipse", 0.37, 0.33, 0.04, 0.05, "#1a1a1a"), layer("ellipse", 0.59, 0.33, 0.04, 0.05, "#1a1a1a"),
                     layer("border", 0.22, -0.02, 0.56, 0.96, zarn["hatColor"], thickness=10),
                     layer("ellipse", 0.44, 0.62, 0.12, 0.06 + 0.05 * k, "#5a1020")])
        a.drawing("third%d" % k, dw, dh, space_backdrop(31) + cw(zarn, "right" if k else "idle", 0.15, 0.12, 0.36, 0.86,
                                                                  mouth=bool(k))
                  + cw(bf, "idle", 0.66, 0.52, 0.14, 0.42) + cw(gf, "idle", 0.80, 0.50, 0.13, 0.44)
                  + exclaim(0.64, 0.36, 0.08, 0.14, "#ffe14a"))
    place = lambda i: ((fw - dw) // 2, (fh - dh) // 2 + bob(i, 12, 8))
    a.animation("Cutscene First", 12, (fw, fh), lambda i: "first%d" % (i // 3 % 2), place)
    a.animation("Cutscene Second", 12, (fw, fh), lambda i: "second%d" % (i // 2 % 2), place)
    a.animation("Cutscene Third", 12, (fw, fh), lambda i: "third%d" % (0 if i < 4 else 1), place)
    return a.entries()


def week2_cutscene():
    """Zarn broods in the dark, the boyfriend beeps from the side, Zarn jumps."""
    a = Atlas(SHARED + "week2_cutscene")
    fw, fh = 1000, 560
    dw, dh = 960, 530
    cw = lambda lk, pose, x, y, w, h, mouth=False: figure(lk, pose, x, y, w, h, dw, dh, mouth)
    zarn, bf = LOOKS["ac-zarn"], LOOKS["bf"]
    dark = [layer("roundRect", 0, 0, 1, 1, "#06040e", radius=0.04)] + stars(41, 25, colours=("#6a5a9a", "#403060"))
    for k in range(2):
        glow = [layer("ellipse", 0.26, 0.0, 0.48, 1.0, "#b46cff%s" % ("30" if k else "18"))]
        a.drawing("first%d" % k, dw, dh, dark + glow + cw(zarn, "idle", 0.35, 0.12, 0.30, 0.86))
        a.drawing("second%d" % k, dw, dh, dark + glow + cw(zarn, "idle", 0.25, 0.12, 0.30, 0.86)
                  + cw(bf, "idle" if k else "up", 0.70 - 0.04 * k, 0.46, 0.18, 0.5, mouth=True)
                  + beep_waves(0.72, 0.30, 0.18, 0.1, "#8ef0ff"))
        a.drawing("third%d" % k, dw, dh, dark + glow + cw(zarn, "scared", 0.22, 0.06 + 0.02 * k, 0.32, 0.9, mouth=True)
                  + cw(bf, "idle", 0.70, 0.46, 0.18, 0.5)
                  + exclaim(0.52, 0.12, 0.06, 0.16, "#ffe14a") + exclaim(0.58, 0.12, 0.06, 0.16, "#ffe14a"))
    place = lambda i: ((fw - dw) // 2, (fh - dh) // 2)
    a.animation("Cutscene First", 10, (fw, fh), lambda i: "first%d" % (i // 5 % 2), place)
    a.animation("Cutscene Second", 12, (fw, fh), lambda i: "second%d" % (i // 3 % 2), place)
    a.animation("Cutscene Third", 12, (fw, fh), lambda i: "third%d" % (i // 2 % 2),
                lambda i: ((fw - dw) // 2 + (4 if i % 2 else -4) + 4, (fh - dh) // 2))
    return a.entries()


def glitch_bars(seed, count, strength):
    rng = random.Random(seed)
    out = []
    for _ in range(count):
        x, y = rng.uniform(0.05, 0.4), rng.uniform(0.1, 0.9)
        w = min(rng.uniform(0.2, 0.5) * strength + 0.1, 0.97 - x)
        out.append(layer("rect", x, y, w, rng.uniform(0.01, 0.04),
                         rng.choice(("#ed2bcd", "#40f0ff", "#ffffff", "#2a0a5a"))))
    return out


def transform_cutscene():
    """Zarn's helmet cracks (three glitch stages), he collapses, fades, and the alternate form screams."""
    a = Atlas(SHARED + "transform_cutscene")
    fw, fh = 760, 680
    dw, dh = 720, 660
    zarn, ac = LOOKS["zarn"], LOOKS["ac-zarn"]
    fig = lambda lk, pose, mouth=False: figure(lk, pose, 0.25, 0.12, 0.5, 0.86, dw, dh, mouth)
    a.drawing("init", dw, dh, fig(zarn, "idle") + [layer("ellipse", 0.2, 0.5, 0.1, 0.1, "#7fe8ff80"),
                                                    layer("ellipse", 0.7, 0.5, 0.1, 0.1, "#7fe8ff80")])
    for stage, name in enumerate(("GlitchA", "GlitchB", "GlitchC")):
        mix = roster.tinted(zarn, "#ed2bcd", 0.2 * (stage + 1))
        for k in range(2):
            a.drawing("%s%d" % (name, k), dw, dh, fig(mix, "scared" if k else "idle", mouth=bool(k))
                      + glitch_bars(stage * 10 + k, 4 + 4 * stage, 1 + stage))
    a.drawing("dead", dw, dh, roster.lying_layers(zarn, dw, dh, (0.1 * dw, 0.2 * dh, 0.8 * dw, 0.8 * dh)))
    a.drawing("gone", dw, dh, stars(77, 30, 0.3, 0.3, 0.4, 0.6, colours=("#b46cff", "#ffffff")))
    for k in range(2):
        lines = [layer("triangle", 0.05 + 0.02 * k, 0.3, 0.15, 0.05, "#ffe14a", direction="left"),
                 layer("triangle", 0.80 - 0.02 * k, 0.3, 0.15, 0.05, "#ffe14a", direction="right"),
                 layer("triangle", 0.08, 0.15 + 0.02 * k, 0.12, 0.04, "#ffe14a", direction="left"),
                 layer("triangle", 0.80, 0.15 + 0.02 * k, 0.12, 0.04, "#ffe14a", direction="right")]
        a.drawing("scream%d" % k, dw, dh, [layer("ellipse", 0.1, 0.05, 0.8, 0.9, "#2a0a5a80")]
                  + fig(ac, "hey" if k else "up", mouth=True) + lines)
    centre = ((fw - dw) // 2, (fh - dh) // 2)
    shake = lambda i: (centre[0] + (6 if i % 2 else -6), centre[1])
    a.animation("Init", 12, (fw, fh), lambda i: "init", lambda i: (centre[0], 20 - bob(i, 12, 20)))
    for name in ("GlitchA", "GlitchB", "GlitchC"):
        a.animation(name, 8, (fw, fh), lambda i, n=name: "%s%d" % (n, i % 2), shake)
    a.animation("Dead", 12, (fw, fh), lambda i: "dead", lambda i: (centre[0], 20 - rise(i, 12, 20)))
    a.animation("Gone", 8, (fw, fh), lambda i: "gone", lambda i: (centre[0], 20 - bob(i, 8, 20)))
    a.animation("Scream", 6, (fw, fh), lambda i: "scream%d" % (i // 3), shake)
    return a.entries()


def transform_particles():
    """Sparks pulled in toward the middle, six frames of a loop."""
    a = Atlas(SHARED + "transform_particles")
    w, h = 1000, 600
    rng = random.Random(5)
    sparks = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.25, 1.0), rng.choice(("#ffffff", "#ed2bcd", "#b46cff", "#8ef0ff")))
              for _ in range(70)]
    frames = 6
    for i in range(frames):
        d = []
        for angle, dist, colour in sparks:
            r = ((dist - i / frames * 0.75) % 0.75) + 0.2
            x, y = 0.5 + 0.5 * r * math.cos(angle + r), 0.5 + 0.5 * r * math.sin(angle + r)
            s = 0.02 * r + 0.006
            if 0.02 < x < 0.98 - s and 0.02 < y < 0.98 - s * 1.6:
                d.append(layer("star" if r > 0.6 else "diamond", x, y, s, s * 1.66, colour))
        a.drawing("s%d" % i, w, h, d)
    a.animation("Succ", frames, (w, h), lambda i: "s%d" % i)
    return a.entries()


def black_shape():
    return {"path": SHARED + "blackShape.png", "size": [1280, 720], "layers": [
        layer("ellipse", 0.08, 0.0, 0.84, 1.0, "#2a0a5a"),
        layer("ellipse", 0.1, 0.02, 0.8, 0.96, "#000000"),
        layer("star", 0.02, 0.1, 0.2, 0.5, "#000000"), layer("star", 0.78, 0.4, 0.2, 0.5, "#000000")]}


# --- Ending pictures ---------------------------------------------------------------------------------------

def ending_pictures():
    w, h = 1280, 720
    fig = lambda lk, pose, x, y, fw, fh, mouth=False: figure(lk, pose, x, y, fw, fh, w, h, mouth)
    night = [layer("rect", 0, 0, 1, 1, "#0c1030")] + stars(3, 50, 0, 0, 1, 0.45)
    roofs = [layer("rect", 0.0, 0.42, 1.0, 0.58, "#141828")] + \
            [layer("rect", 0.02 + 0.13 * i, 0.30 + 0.03 * (i % 3), 0.1, 0.2, "#1e2440") for i in range(8)] + \
            [layer("rect", 0.05 + 0.13 * i, 0.34 + 0.03 * (i % 3), 0.02, 0.03, "#ffe890") for i in range(8)]
    pizza = [layer("rect", 0.46, 0.40, 0.08, 0.025, "#c0803a"), layer("triangle", 0.47, 0.36, 0.06, 0.04, "#ffd060")]
    sulk = [layer("ellipse", 0.757, 0.035, 0.186, 0.25, "#ff5a5a"), layer("ellipse", 0.76, 0.04, 0.18, 0.24, "#2a2a48"),
            layer("ellipse", 0.73, 0.25, 0.03, 0.04, "#ff5a5a"), layer("ellipse", 0.71, 0.30, 0.02, 0.027, "#ff5a5a")] + \
        fig(LOOKS["mad-zarn"], "idle", 0.80, 0.06, 0.1, 0.2)
    zarnend = {"path": SHARED + "zarnend.png", "size": [w, h],
               "layers": night + roofs + fig(LOOKS["bf"], "hey", 0.33, 0.16, 0.12, 0.26, True)
               + fig(LOOKS["gf"], "idle", 0.55, 0.15, 0.12, 0.27) + pizza + sulk}
    galaxy = [layer("rect", 0, 0, 1, 1, "#080418")] + \
             [layer("ellipse", 0.5 - 0.05 * k, 0.2 - 0.015 * k, 0.1 * k, 0.03 * k, "#b46cff%02x" % (90 - 10 * k))
              for k in range(1, 8)] + stars(9, 60, 0, 0, 1, 0.5)
    true_end = {"path": SHARED + "zarntrueend.png", "size": [w, h],
                "layers": galaxy + [layer("rect", 0.0, 0.46, 1.0, 0.54, "#10081e")]
                + fig(LOOKS["hurt-zarn"], "idle", 0.18, 0.10, 0.16, 0.36)
                + fig(LOOKS["bf"], "idle", 0.62, 0.20, 0.11, 0.26) + fig(LOOKS["gf"], "idle", 0.76, 0.19, 0.11, 0.27)
                + [layer("ellipse", 0.33, 0.12, 0.05, 0.04, "#e0e0e0a0")]}
    thanks = {"path": SHARED + "thankyou.png", "size": [w, h],
              "layers": [layer("rect", 0, 0, 1, 1, "#0a0820")] + stars(13, 80)
              + [layer("roundRect", 0.12, 0.22, 0.76, 0.34, "#b46cff", radius=0.2),
                 layer("roundRect", 0.125, 0.23, 0.75, 0.32, "#1b0f3a", radius=0.2),
                 label("THANK YOU\nFOR PLAYING!", 0.15, 0.25, 0.7, 0.28, "#ffffff", "#ff3fa4")]
              + fig(LOOKS["zarn"], "hey", 0.08, 0.55, 0.14, 0.4, True) + fig(LOOKS["bf"], "hey", 0.78, 0.60, 0.12, 0.35, True)}
    return [zarnend, true_end, thanks]


def write(name, content):
    with open(os.path.join(HERE, name), "w") as f:
        json.dump(content, f, separators=(",", ":"))
        f.write("\n")


def sheets(pairs):
    return [p[0] for p in pairs], [p[1] for p in pairs]


if __name__ == "__main__":
    images, texts = sheets(space_portraits() + [space_box()])
    write("space-dialogue-art.json", {"// space": "space dialogue skin (written by make_scenes.py)",
                                      "images": images + [pixel_images()[2]], "texts": texts})
    pixel = [pixel_box(WEEK6 + "weeb/pixelUI/dialogueBox-pixel", "Text Box Appear", 5, 4, "#ffe8e8", "#3f2021", "#3f2021"),
             pixel_box(WEEK6 + "weeb/pixelUI/dialogueBox-senpaiMad", "SENPAI ANGRY IMPACT SPEECH", 5, 4, "#ffd0d0",
                       "#a01020", "#3f2021", spikes=True),
             pixel_box(WEEK6 + "weeb/pixelUI/dialogueBox-evil", "Spirit Textbox spawn", 12, 11, "#2a0810", "#e8304a",
                       "#ffffff", fade=True),
             pixel_portrait(WEEK6 + "weeb/senpaiPortrait", "Senpai Portrait Enter", LOOKS["senpai"], True),
             pixel_portrait(WEEK6 + "weeb/bfPortrait", "Boyfriend portrait enter", LOOKS["bf"], False)]
    images, texts = sheets(pixel)
    write("pixel-dialogue-art.json", {"// pixel": "pixel dialogue skin (written by make_scenes.py)",
                                      "images": images + pixel_images()[:2], "texts": texts})
    images, texts = sheets([week1_cutscene(), week2_cutscene(), transform_cutscene(), transform_particles()])
    write("cutscene-art.json", {"// cutscenes": "cutscene atlases (written by make_scenes.py)",
                                "images": images + [black_shape()], "texts": texts})
    write("ending-art.json", {"// endings": "ending pictures (written by make_scenes.py)", "images": ending_pictures()})
