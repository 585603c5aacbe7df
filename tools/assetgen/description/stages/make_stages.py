#!/usr/bin/env python3
# Writes the stage scenery (all but the plain stage, whose pictures come with the song screen), the
# story-intro sprite and the stage sounds beside this script, one JSON file per week or area. Pictures are
# stacks of recipe layers in native pixels; an atlas is one sheet where frames that only move share one
# drawing (the move is the frame's offset). Run it after editing a scene: the generator reads the JSON.
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "characters"))
from make_descriptions import LOOKS, Frame, draw_person, hexmix, shelf_pack  # noqa: E402

SPACE = "assets/images/space/"  # no library: found by the plain-folder fallback whatever the week


# --- Pictures in native pixels --------------------------------------------------------------------------

class Pic:
    """A picture of w x h pixels as recipe layers; coordinates and sizes are pixels of the picture."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.layers = []

    def add(self, shape, x, y, w, h, colour, **extra):
        layer = {"shape": shape, "box": [round(x / self.w, 5), round(y / self.h, 5), round(w / self.w, 5),
                                         round(h / self.h, 5)], "color": colour}
        layer.update(extra)
        self.layers.append(layer)
        return self

    def rect(self, x, y, w, h, c):
        return self.add("rect", x, y, w, h, c)

    def oval(self, x, y, w, h, c):
        return self.add("ellipse", x, y, w, h, c)

    def round(self, x, y, w, h, c, radius=0.25):
        return self.add("roundRect", x, y, w, h, c, radius=radius)

    def tri(self, x, y, w, h, c, direction="up"):
        return self.add("triangle", x, y, w, h, c, direction=direction)

    def star(self, x, y, w, h, c):
        return self.add("star", x, y, w, h, c)

    def diamond(self, x, y, w, h, c):
        return self.add("diamond", x, y, w, h, c)

    def text(self, x, y, w, h, words, c="#ffffff", outline="#000000"):
        return self.add("text", x, y, w, h, c, text=words, outline=outline)

    def person(self, lk, pose, x, y, w, h, **kw):
        f = Frame(self.w, self.h, (x, y, w, h))
        draw_person(f, lk, pose, **kw)
        self.layers += f.layers
        return self

    def gradient(self, x, y, w, h, top, bottom, bands=12):
        for i in range(bands):
            self.rect(x, y + h * i / bands, w, h / bands + 1, hexmix(top, bottom, i / (bands - 1)))
        return self

    def stars(self, rng, count, x, y, w, h, colours=("#ffffff",), most=5):
        for _ in range(count):
            s = rng.uniform(1.5, most)
            self.oval(x + rng.uniform(0, w), y + rng.uniform(0, h), s, s, rng.choice(colours))
        return self


def image(path, pic):
    return {"path": path, "size": [pic.w, pic.h], "layers": pic.layers}


def sparrow(path, animations, packer=False):
    """One sheet and its description. animations: [(name, frames)], a frame is (drawing, dx, dy): the
    drawing (a Pic, shared by identity) shown moved by (dx, dy) pixels. Packer atlases cannot move
    frames, so each of their frames is a drawing of its own."""
    drawings = []
    for _, frames in animations:
        for pic, dx, dy in frames:
            if packer and (dx or dy):
                raise ValueError(path + ": packer frames cannot move")
            if all(pic is not d for d in drawings):
                drawings.append(pic)
    places, sheet_w, sheet_h = shelf_pack([(d.w, d.h) for d in drawings], padding=2)
    if sheet_w > 4096 or sheet_h > 4096:
        raise ValueError(path + ": sheet %dx%d is too large" % (sheet_w, sheet_h))
    layers = []
    for d, (rx, ry) in zip(drawings, places):
        for layer in d.layers:
            bx, by, bw, bh = layer["box"]
            moved = dict(layer)
            moved["box"] = [round((rx + bx * d.w) / sheet_w, 6), round((ry + by * d.h) / sheet_h, 6),
                            round(bw * d.w / sheet_w, 6), round(bh * d.h / sheet_h, 6)]
            layers.append(moved)
    lines = []
    for name, frames in animations:
        for i, (pic, dx, dy) in enumerate(frames):
            rx, ry = places[next(k for k, d in enumerate(drawings) if d is pic)]
            if packer:
                lines.append("%s%04d = %d %d %d %d" % (name, i, rx, ry, pic.w, pic.h))
            else:
                lines.append('\t<SubTexture name="%s%04d" x="%d" y="%d" width="%d" height="%d" frameX="%d" '
                             'frameY="%d" frameWidth="%d" frameHeight="%d"/>'
                             % (name, i, rx, ry, pic.w, pic.h, -dx, -dy, pic.w, pic.h))
    sheet = {"path": path + ".png", "size": [sheet_w, sheet_h], "layers": layers}
    if packer:
        return sheet, {"path": path + ".txt", "lines": lines, "finalNewline": True}
    xml = ['<?xml version="1.0" encoding="utf-8"?>',
           '<TextureAtlas imagePath="%s.png">' % os.path.basename(path)] + lines + ["</TextureAtlas>"]
    return sheet, {"path": path + ".xml", "lines": xml, "finalNewline": True}


def check_prefixes(path, animations, prefixes):
    """Every prefix the game asks of this atlas takes exactly the frames of its own animation."""
    names = [(a, "%s%04d" % (a, i)) for a, frames in animations for i in range(len(frames))]
    for prefix, owner in prefixes.items():
        taken = {a for a, n in names if n.startswith(prefix)}
        if taken != {owner}:
            raise ValueError("%s: prefix %r takes the frames of %s" % (path, prefix, sorted(taken)))


def bop(pic, n, lift):
    """n frames of one drawing that jump up by `lift` pixels and settle (a beat's bop)."""
    return [(pic, 0, -round(lift * (1 - i / (n - 1)) ** 2)) for i in range(n)]


def sway(pic, n, reach, dy=0):
    """n frames of one drawing moving side to side once."""
    return [(pic, round(reach * math.sin(2 * math.pi * i / n)), dy) for i in range(n)]


def shake(pic, n, reach):
    return [(pic, reach if i % 2 else -reach, 0) for i in range(n)]


def write(name, content):
    with open(os.path.join(HERE, name), "w") as out:
        json.dump(content, out, indent=None, separators=(",", ":"))
        out.write("\n")


# --- Shared scenery pieces ----------------------------------------------------------------------------

def crowd_row(pic, rng, x, y, w, h, count, looks, pose_of=lambda i: "idle"):
    """A row of people standing side by side in the box (x, y, w, h)."""
    step = w / count
    for i in range(count):
        pw = step * rng.uniform(0.8, 1.0)
        ph = h * rng.uniform(0.85, 1.0)
        pic.person(rng.choice(looks), pose_of(i), x + i * step + (step - pw) / 2, y + h - ph, pw, ph)


def hologram(lk, alpha="aa"):
    """A see-through cyan-ish version of a look."""
    glow = lambda c: hexmix(c, lk.get("accent", "#7fe8ff"), 0.55) + alpha
    return dict(lk, skin=glow(lk["skin"]), hair=glow(lk["hair"]), top=glow(lk["top"]), bottom=glow(lk["bottom"]),
                shoes=glow(lk["shoes"]), hatColor=glow(lk["hatColor"]), eyes="#ffffffcc")


def buildings(pic, rng, x0, x1, base, lowest, highest, body, window, lit=None, slots=None):
    """A skyline from x0 to x1 standing on y = base; returns nothing, records window slots when asked."""
    x = x0
    while x < x1:
        bw = rng.uniform(90, 200)
        bh = rng.uniform(lowest, highest)
        pic.rect(x, base - bh, bw, bh, hexmix(body, "#000000", rng.uniform(0, 0.3)))
        for wy in range(int(base - bh + 18), int(base - 20), 34):
            for wx in range(int(x + 12), int(x + bw - 24), 28):
                pic.rect(wx, wy, 14, 18, window)
                if slots is not None:
                    slots.append((wx, wy))
        x += bw + rng.uniform(4, 18)


def rocks(pic, rng, count, x, y, w, h, colours, least=40, most=160):
    for _ in range(count):
        s = rng.uniform(least, most)
        cx, cy = x + rng.uniform(0, w - s), y + rng.uniform(0, h - s * 0.7)
        c = rng.choice(colours)
        pic.oval(cx, cy, s, s * 0.7, hexmix(c, "#000000", 0.35))
        pic.oval(cx + s * 0.06, cy + s * 0.04, s * 0.86, s * 0.56, c)
        pic.oval(cx + s * 0.25, cy + s * 0.15, s * 0.2, s * 0.12, hexmix(c, "#000000", 0.25))


# --- Week 2: the haunted house with its lightning ------------------------------------------------------

def halloween():
    def house(sky_top, sky_bottom, wall, window, flash):
        p = Pic(1500, 880)  # world (-200, -100)
        p.gradient(0, 0, 1500, 880, sky_top, sky_bottom)
        p.oval(1120, 70, 170, 170, "#f4f0d8" if not flash else "#ffffff")
        p.rect(0, 640, 1500, 240, hexmix(wall, "#000000", 0.4))
        p.tri(180, 90, 760, 260, hexmix(wall, "#000000", 0.2))
        p.rect(240, 340, 640, 320, wall)
        p.rect(760, 170, 90, 200, wall)
        for i in range(4):
            for j in range(2):
                p.round(290 + i * 150, 390 + j * 120, 70, 80, window, 0.1)
        p.round(520, 560, 100, 100, hexmix(wall, "#000000", 0.5), 0.1)
        for tx in (1000, 1250, 1400):
            p.rect(tx, 380, 34, 290, "#1a1018")
            p.oval(tx - 110, 280, 250, 170, "#221626")
        return p

    dark = house("#120a26", "#3a2250", "#2a2038", "#f0a030", False)
    bright = house("#d8d0ff", "#f4f0ff", "#302840", "#fff0b0", True)
    anims = [("halloweem bg", [(dark, 0, 0)]),
             ("halloweem bg lightning strike", [(bright, 0, 0), (dark, 0, 0), (bright, 0, 0), (bright, 0, 0),
                                                (dark, 0, 0), (dark, 0, 0)])]
    check_prefixes("halloween_bg", anims, {"halloweem bg0": "halloweem bg",
                                           "halloweem bg lightning strike": "halloweem bg lightning strike"})
    sheet, xml = sparrow("assets/week2/images/halloween_bg", anims)
    sounds = [thunder("assets/week2/sounds/thunder_1.ogg", 1, 2.6), thunder("assets/week2/sounds/thunder_2.ogg", 2, 3.2)]
    write("week2.json", {"// week2": "haunted house and thunder (written by make_stages.py)",
                         "images": [sheet], "texts": [xml], "sounds": sounds})


# --- Week 3: the city, its lights and the train ---------------------------------------------------------

def philly():
    rng = random.Random(3)
    sky = Pic(1380, 730)  # world (-100, 0), scroll 0.1
    sky.gradient(0, 0, 1380, 730, "#1a2250", "#d07a6a", 16)
    sky.stars(rng, 60, 0, 0, 1380, 300)
    city = Pic(1530, 870)  # world (-10, 0) at 0.85, scroll 0.3
    slots = []
    buildings(city, rng, 0, 1530, 860, 260, 620, "#2c2c48", "#1a1a2c", slots=slots)
    wins = []
    colours = ["#31a2fd", "#31fd8c", "#fb33f5", "#fd4531", "#fba633"]
    for i, colour in enumerate(colours):
        w = Pic(1530, 870)
        for k, (x, y) in enumerate(slots):
            if (k * 7 + i * 3 + k // 5) % 5 == 0:
                w.rect(x, y, 14, 18, colour)
        wins.append(image("assets/week3/images/philly/win%d.png" % i, w))
    behind = Pic(1420, 800)  # world (-40, 50): the platform behind the tracks
    behind.rect(0, 250, 1420, 100, "#40304c")
    for i in range(12):
        behind.rect(20 + i * 120, 180, 10, 170, "#2a2030")
    behind.rect(0, 170, 1420, 14, "#2a2030")
    behind.rect(0, 350, 1420, 140, "#6a5a70")
    behind.rect(0, 350, 1420, 10, "#8a7a90")
    behind.rect(0, 490, 1420, 90, "#3a3036")
    for i in range(36):
        behind.rect(i * 40, 530, 18, 40, "#5a4030")
    behind.rect(0, 540, 1420, 8, "#b0b0c0")
    behind.rect(0, 565, 1420, 8, "#b0b0c0")
    train = Pic(2600, 250)  # world (2000, 360): four cars, long enough to cover the view while it loops
    for i in range(4):
        x = i * 650
        train.round(x + 6, 10, 630, 200, "#2f6a4a", 0.08)
        train.rect(x + 6, 150, 630, 24, "#e0c040")
        for j in range(6):
            train.round(x + 40 + j * 98, 40, 70, 70, "#a8d8f0", 0.15)
        for wx in (60, 520):
            train.oval(x + wx, 195, 60, 52, "#1a1a1a")
        train.rect(x + 636, 120, 14, 30, "#333333")
    street = Pic(1420, 800)  # world (-40, 50): the pavement in front
    street.rect(0, 560, 1420, 240, "#6e6e78")
    street.rect(0, 560, 1420, 14, "#9a9aa6")
    for i in range(15):
        street.rect(i * 100, 574, 4, 226, "#5a5a64")
    images = [image("assets/week3/images/philly/sky.png", sky), image("assets/week3/images/philly/city.png", city)] + \
        wins + [image("assets/week3/images/philly/behindTrain.png", behind),
                image("assets/week3/images/philly/train.png", train),
                image("assets/week3/images/philly/street.png", street)]
    write("week3.json", {"// week3": "city, window lights, platform and train (written by make_stages.py)",
                         "images": images, "sounds": [train_passes()]})


# --- Week 4: the limousines --------------------------------------------------------------------------

def limo():
    rng = random.Random(4)
    sunset = Pic(1500, 810)  # world (-120, -50), scroll 0.1
    sunset.gradient(0, 0, 1500, 560, "#3a1a5a", "#ff9a50", 14)
    sunset.oval(600, 380, 300, 300, "#ffd070")
    sunset.rect(0, 530, 1500, 280, "#2a2030")
    for i in range(10):
        sunset.rect(i * 160, 640, 90, 10, "#d0c0a0")
    buildings(sunset, rng, 0, 1500, 540, 40, 160, "#4a2a50", "#ffc87060")

    def car_body(w, h, body, windows, wheel_turn):
        """A long car whose roof is the picture's top edge (people stand on it)."""
        p = Pic(w, h)
        p.round(w * 0.06, 0, w * 0.82, h * 0.4, hexmix(body, "#000000", 0.2), 0.2)
        for i in range(int(w * 0.78 // 150)):
            p.round(w * 0.08 + i * 150, h * 0.06, 120, h * 0.24, windows, 0.2)
        p.round(10, h * 0.32, w - 20, h * 0.44, body, 0.3)
        p.rect(20, h * 0.5, w - 40, h * 0.04, hexmix(body, "#ffffff", 0.3))
        for wx in (0.12, 0.3, 0.7, 0.86):
            p.oval(w * wx - h * 0.14, h * 0.66, h * 0.3, h * 0.3, "#161616")
            p.rect(w * wx - 3 + wheel_turn * 6, h * 0.68, 6, h * 0.26, "#a0a0a0")
        return p

    # Both limousines are drawn higher than where their sprites stand (the frames are offset upward), so
    # the dancers (feet at world y 230) and the player (477) stand on their roofs.
    pink = [car_body(2200, 560, "#f070b0", "#402040", t) for t in (-1, 0, 1)]
    bg_anims = [("background limo pink", [(p, 0, -250) for p in pink])]
    bg_sheet, bg_xml = sparrow("assets/week4/images/limo/bgLimo", bg_anims)
    drive = [car_body(1600, 420, "#2a1a40", "#6a7aa0", t) for t in (-1, 0, 1)]
    limo_anims = [("Limo stage", [(p, 0, d - 100) for p, d in zip(drive, (0, 2, 0))])]
    limo_sheet, limo_xml = sparrow("assets/week4/images/limo/limoDrive", limo_anims)
    car = Pic(600, 220)
    car.round(10, 80, 580, 90, "#e02828", 0.4)
    car.round(150, 30, 260, 80, "#b01818", 0.4)
    car.round(180, 42, 200, 50, "#90c8f0", 0.3)
    car.oval(70, 140, 80, 80, "#141414")
    car.oval(440, 140, 80, 80, "#141414")
    car.rect(560, 100, 30, 20, "#fff0a0")
    images = [image("assets/week4/images/limo/limoSunset.png", sunset), bg_sheet, limo_sheet,
              image("assets/week4/images/limo/fastCarLol.png", car)]
    write("week4.json", {"// week4": "sunset, limousines and the passing car (written by make_stages.py)",
                         "images": images, "texts": [bg_xml, limo_xml],
                         "sounds": [car_pass("assets/week4/sounds/carPass0.ogg", 0),
                                    car_pass("assets/week4/sounds/carPass1.ogg", 1, 1.9)]})


# --- Week 5: the mall, and the mall at night -----------------------------------------------------------

SHOPPERS = [LOOKS[k] for k in ("bf-christmas", "gf-christmas", "joss", "mom", "dad", "senpai")]


def shaded(lk, t=0.35):
    """A look darkened toward the mall's walls, for crowds behind the singers."""
    return {k: (hexmix(v, "#6a5a50", t) if isinstance(v, str) and v.startswith("#") else v) for k, v in lk.items()}


SHADED = [shaded(lk) for lk in SHOPPERS]


def mall():
    rng = random.Random(5)
    walls = Pic(3140, 1650)  # world (-1000, -500) at 0.8, scroll 0.2
    walls.rect(0, 0, 3140, 1650, "#d8c8b0")
    walls.rect(0, 0, 3140, 260, "#b8a890")
    for i in range(20):
        walls.rect(i * 160, 260, 14, 1390, "#c0b098")
    walls.rect(0, 700, 3140, 60, "#8a7060")
    for i in range(8):
        x = 700 + i * 300
        walls.round(x, 820, 240, 300, "#f8e8c8", 0.05)
        walls.rect(x + 20, 840, 200, 40, ("#d02a2a", "#2a8a3a", "#2a5ad0")[i % 3])
    for i in range(40):
        walls.oval(i * 80, 250 + 30 * math.sin(i), 26, 26, ("#e02a2a", "#f0d040", "#2ac050")[i % 3])
    upper = Pic(1800, 560)  # world (-240, -90) at 0.85, scroll 0.33
    upper.rect(0, 400, 1800, 160, "#8a6a50")
    upper.rect(0, 400, 1800, 16, "#c8a880")
    crowd_row(upper, rng, 40, 190, 1720, 220, 18, SHADED)
    escalator = Pic(2940, 1500)  # world (-1100, -600) at 0.9, scroll 0.3
    for x0 in (1150, 2000):
        for s in range(26):
            escalator.rect(x0 + s * 22, 1400 - s * 30, 180, 30, "#9aa0a8" if s % 2 else "#80868e")
        escalator.rect(x0 - 10, 1400, 200, 100, "#6a7078")
    tree = Pic(700, 1100)  # world (370, -250), scroll 0.4
    tree.rect(310, 960, 80, 140, "#5a3a20")
    for k, (y, w) in enumerate(((60, 260), (220, 400), (420, 540), (640, 680))):
        tree.tri(350 - w / 2, y, w, 360, "#1e7a3a" if k % 2 else "#23904a")
    tree.star(290, 0, 120, 120, "#ffd840")
    for _ in range(34):
        y = rng.uniform(200, 950)
        half = 70 + (y - 100) * 0.3
        tree.oval(350 + rng.uniform(-half * 0.8, half * 0.8), y, 26, 26, rng.choice(("#e02a2a", "#f0d040", "#40a0ff")))
    bottom = Pic(2200, 620)  # world (-300, 140), scroll 0.9
    bottom.rect(0, 470, 2200, 150, "#7a5a48")
    crowd_row(bottom, rng, 30, 250, 2140, 250, 20, SHADED)
    snow = Pic(2400, 300)  # world (-600, 700): the ground in front
    snow.rect(0, 40, 2400, 260, "#f4f8ff")
    for i in range(24):
        snow.oval(i * 100 - 20, 0, 160, 90, "#f4f8ff")
    snow.rect(0, 150, 2400, 6, "#d8e0f0")
    santa_pic = Pic(500, 680)  # world (-840, 150)
    santa_look = dict(LOOKS["dad"], skin="#f2c7a5", hair="#ffffff", hairStyle="long", top="#d42626", bottom="#d42626",
                      hat="santa", hatColor="#d42626", eyes="#1a1a1a")
    santa_pic.person(santa_look, "scared", 40, 40, 420, 620)
    santa_pic.oval(170, 190, 160, 150, "#ffffff")
    up_anims = [("Upper Crowd Bob", bop(upper, 4, 14))]
    bottom_anims = [("Bottom Level Boppers", bop(bottom, 4, 18))]
    santa_anims = [("santa idle in fear", shake(santa_pic, 6, 4))]
    sheets = [sparrow("assets/week5/images/christmas/upperBop", up_anims),
              sparrow("assets/week5/images/christmas/bottomBop", bottom_anims),
              sparrow("assets/week5/images/christmas/santa", santa_anims)]

    evil = Pic(2180, 1540)  # world (-400, -500) at 0.8, scroll 0.2
    evil.gradient(0, 0, 2180, 1540, "#080408", "#3a0810", 12)
    for i in range(14):
        evil.rect(i * 160 + 40, 500, 40, 1040, "#1a0608")
    evil.stars(rng, 50, 0, 0, 2180, 500, ("#ff5050", "#ffffff"))
    evil_tree = Pic(700, 1300)  # world (300, -300), scroll 0.2
    evil_tree.rect(310, 1100, 80, 200, "#1a0a08")
    for y, w in ((80, 220), (260, 380), (480, 520), (720, 680)):
        evil_tree.tri(350 - w / 2, y, w, 420, "#0e1a12")
    evil_tree.star(290, 0, 120, 120, "#ff3030")
    for _ in range(28):
        y = rng.uniform(200, 1100)
        half = 60 + (y - 100) * 0.3
        evil_tree.oval(350 + rng.uniform(-half * 0.8, half * 0.8), y, 24, 24, rng.choice(("#ff2020", "#a01010")))
    evil_snow = Pic(1900, 300)  # world (-200, 700)
    evil_snow.rect(0, 40, 1900, 260, "#a8b0c8")
    for i in range(20):
        evil_snow.oval(i * 100 - 20, 0, 160, 90, "#a8b0c8")
    evil_snow.oval(300, 120, 120, 30, "#8a1010")
    images = [image("assets/week5/images/christmas/bgWalls.png", walls),
              image("assets/week5/images/christmas/bgEscalator.png", escalator),
              image("assets/week5/images/christmas/christmasTree.png", tree),
              image("assets/week5/images/christmas/fgSnow.png", snow),
              image("assets/week5/images/christmas/evilBG.png", evil),
              image("assets/week5/images/christmas/evilTree.png", evil_tree),
              image("assets/week5/images/christmas/evilSnow.png", evil_snow)] + [s for s, _ in sheets]
    write("week5.json", {"// week5": "the mall, its crowds and Santa; the mall at night (written by make_stages.py)",
                         "images": images, "texts": [x for _, x in sheets],
                         "sounds": [lights_turn_on()]})


# --- Week 6: the pixel school, the evil school and the intro's senpai ----------------------------------

def school():
    rng = random.Random(6)
    sky = Pic(256, 144)  # world (0, 0), scaled x6, scroll 0.1
    sky.gradient(0, 0, 256, 144, "#5aa0f0", "#c8e8ff", 6)
    for cx, cy in ((30, 20), (120, 36), (200, 14)):
        sky.round(cx, cy, 44, 12, "#ffffff", 0.5)
    school_pic = Pic(256, 160)  # world (-200, 0), scroll (0.6, 0.9)
    school_pic.rect(40, 30, 180, 80, "#e8d8c0")
    school_pic.rect(30, 22, 200, 10, "#a04040")
    school_pic.rect(112, 6, 32, 26, "#e8d8c0")
    school_pic.oval(120, 10, 16, 16, "#ffffff")
    for i in range(8):
        for j in range(2):
            school_pic.rect(48 + i * 21, 44 + j * 30, 12, 16, "#5a88c0")
    street = Pic(256, 160)  # world (-200, 0), scroll 0.95: the ground the characters stand on
    street.rect(0, 100, 256, 60, "#8a8a90")
    street.rect(0, 100, 256, 4, "#c0c0c8")
    for i in range(16):
        street.rect(i * 16, 120, 8, 2, "#a8a8b0")
    back_trees = Pic(256, 100)  # world (-30, 130), scroll 0.9
    for i in range(9):
        back_trees.oval(i * 30 - 8, 30 + (i % 2) * 10, 46, 46, "#3a8a48" if i % 2 else "#2f7a3c")
    back_trees.rect(0, 70, 256, 30, "#2a6a34")
    petals_pic = Pic(256, 144)  # world (-200, -40), scroll 0.85
    for _ in range(26):
        petals_pic.oval(rng.uniform(0, 250), rng.uniform(0, 120), 4, 3, rng.choice(("#ffb8d0", "#ff90b8")))
    petals = [("PETALS ALL", [(petals_pic, round(3 * math.sin(i)), i * 3) for i in range(8)])]

    def trees_frame(i):
        p = Pic(256, 200)  # world (-580, -800) at W x 1.4, scroll 0.85
        lean = round(3 * math.sin(2 * math.pi * i / 19))
        for tx in (30, 210):
            p.rect(tx, 90, 16, 110, "#5a3820")
            p.oval(tx - 40 + lean, 20, 96, 90, "#2f8a40")
            p.oval(tx - 24 + lean, 0, 64, 60, "#3ea050")
            p.oval(tx - 10 + lean * 2, 30 + (i % 3), 10, 8, "#ffb8d0")
        return p

    trees = [("trees_", [(trees_frame(i), 0, 0) for i in range(19)])]
    evil = Pic(400, 200)  # world (400, 200), scaled x6 about its centre, scroll (0.8, 0.9)
    evil.rect(0, 0, 400, 200, "#140408")
    for i in range(6):
        evil.rect(0, 10 + i * 14, 400, 6, "#5a0818")
    evil.rect(110, 70, 180, 80, "#3a0a14")
    evil.rect(100, 62, 200, 10, "#7a1020")
    for i in range(7):
        evil.rect(120 + i * 24, 86, 12, 18, "#ff2a40")
    evil.rect(0, 150, 400, 50, "#20060c")
    evil_anims = [("background 2", sway(evil, 8, 2))]
    senpai_frames = []
    base = LOOKS["senpai"]
    for k in range(4):
        p = Pic(150, 150)
        crazed = dict(base, skin=hexmix(base["skin"], "#ff3030", 0.2 * k), eyes="#ff0000" if k else base["eyes"])
        p.person(crazed, ("idle", "scared", "hey", "up")[k], 35, 10, 80, 135)
        if k == 3:
            for a in range(8):
                p.oval(75 + 60 * math.cos(a), 75 + 60 * math.sin(a), 14, 14, "#ffffffcc")
        senpai_frames.append(p)
    crazy = [("Senpai Pre Explosion", [(senpai_frames[min(3, i // 6)], (i % 2) * 2 - 1 if i > 6 else 0, 0)
                                       for i in range(26)])]
    sheets = [sparrow("assets/week6/images/weeb/petals", petals),
              sparrow("assets/week6/images/weeb/animatedEvilSchool", evil_anims),
              sparrow("assets/week6/images/weeb/senpaiCrazy", crazy)]
    tree_sheet, tree_txt = sparrow("assets/week6/images/weeb/weebTrees", trees, packer=True)
    images = [image("assets/week6/images/weeb/weebSky.png", sky),
              image("assets/week6/images/weeb/weebSchool.png", school_pic),
              image("assets/week6/images/weeb/weebStreet.png", street),
              image("assets/week6/images/weeb/weebTreesBack.png", back_trees), tree_sheet] + [s for s, _ in sheets]
    write("week6.json", {"// week6": "the pixel school, the evil school, senpai's intro (written by make_stages.py)",
                         "images": images, "texts": [tree_txt] + [x for _, x in sheets],
                         "sounds": [senpai_dies(), angry()]})


# --- Space: the hologram stage, the dark stage, the oblivion and the metro ------------------------------

HOLO_LOOKS = [hologram(LOOKS[k]) for k in ("bf", "gf", "zarn", "kelvane", "joss", "mom")]


def holo_crowd(rng, looks, tint, w=1400, h=440):
    p = Pic(w, h)
    p.rect(0, h - 40, w, 40, tint + "60")
    for i in range(8):
        p.tri(i * w / 8 + 40, 40, w / 8 - 80, h - 60, tint + "18")
    if looks:
        crowd_row(p, rng, 30, h - 300, w - 60, 260, 11, looks)
    else:
        for i in range(9):
            x = 50 + i * (w - 100) / 9
            p.round(x, h - 130, 100, 90, tint + "50", 0.3)
            p.round(x + 10, h - 120, 80, 70, tint + "28", 0.3)
    for y in range(10, h - 40, 16):
        p.rect(0, y, w, 2, tint + "20")
    return p


def floor_platform(w, h, top, rim, light, lit):
    """The floating platform the characters stand on (world y = -330 + 1.2 * native y): an empty sky above
    native 575, the deck the cast stands on down to 892, its rim with lights, and the underside."""
    p = Pic(w, h)
    p.tri(w * 0.15, 900, w * 0.7, 125, hexmix(top, "#000000", 0.6), "down")
    p.round(10, 575, w - 20, 360, hexmix(top, "#000000", 0.45), 0.12)
    p.round(10, 565, w - 20, 330, top, 0.12)
    for i in range(1, 6):
        p.rect(30, 565 + i * 55, w - 60, 3, hexmix(top, "#ffffff", 0.12))
    p.round(10, 560, w - 20, 16, rim, 0.5)
    for i in range(14):
        on = (i % 2 == 0) == lit
        p.oval(50 + i * (w - 140) / 13, 905, 30, 18, light if on else hexmix(light, "#000000", 0.6))
    return p


def space_field(rng, w, h, top, bottom, nebula):
    p = Pic(w, h)
    p.gradient(0, 0, w, h, top, bottom, 10)
    for _ in range(6):
        s = rng.uniform(200, 500)
        p.oval(rng.uniform(0, w - s), rng.uniform(0, h - s / 2), s, s / 2, nebula)
    p.stars(rng, 160, 0, 0, w, h, ("#ffffff", "#c8d8ff", "#ffe8c8"))
    return p


def special_anim():
    """The title character's special animations: one atlas for the dark stage and the oblivion."""
    lk = LOOKS["ac-zarn"]
    pics = {}

    def pic(pose, **kw):
        key = (pose, repr(sorted(kw.items())))
        if key not in pics:
            p = Pic(260, 300)
            p.person(dict(lk, **kw.pop("look", {})), pose, 30, 10, 200, 285, **kw)
            pics[key] = p
        return pics[key]

    anims = [
        ("Zarn Pose", bop(pic("hey"), 6, 10)),
        ("Zarn Wink", [(pic("idle", look={"eyes": "#f0f0ff"}), 0, 0)] * 3 + [(pic("idle"), 0, 0)] * 3),
        ("Flinch A", shake(pic("scared"), 4, 5)),
        ("Flinch B", shake(pic("scared", look={"skin": "#e8b0b0"}), 4, 7)),
        ("Snap A", [(pic("windup"), 0, 0)] * 2 + [(pic("right"), 4, 0)] * 2),
        ("Snap B", [(pic("right"), 6, 0)] * 2 + [(pic("windup"), 0, 0)] * 2),
        ("Scream", shake(pic("up", mouth_open=True), 4, 6)),
        ("Succ", sway(pic("down", look={"top": "#3a1a6a"}), 4, 6)),
        ("Stunned", sway(pic("idle", look={"eyes": "#ffe040"}), 4, 3)),
        ("Defeat", [(pic("down", crouch=True), 0, i * 3) for i in range(6)]),
    ]
    check_prefixes("specialAnim", anims, {a: a for a, _ in anims})
    return sparrow(SPACE + "specialAnim", anims)


def space():
    rng = random.Random(7)
    images, texts = [], []

    def sheet(path, anims, prefixes=None):
        if prefixes:
            check_prefixes(path, anims, prefixes)
        s, x = sparrow(SPACE + path, anims)
        images.append(s)
        texts.append(x)

    images.append(image(SPACE + "spaceBG.png", space_field(rng, 1360, 710, "#05061a", "#141a40", "#3a2a8030")))
    flash = Pic(1360, 710)
    flash.gradient(0, 0, 1360, 710, "#a8c8ff", "#f0f4ff", 8)
    flash.stars(rng, 80, 0, 0, 1360, 710, ("#ffffff",), 8)
    images.append(image(SPACE + "spaceBGflash.png", flash))
    sheet("holoBop", [("Holo Boppers", bop(holo_crowd(rng, HOLO_LOOKS, "#7fe8ff"), 4, 12))])
    near = Pic(1800, 500)
    rocks(near, rng, 22, 0, 0, 1800, 500, ("#7a6a5a", "#8a8a92", "#6a5a50"))
    images.append(image(SPACE + "spacerocks.png", near))
    stage_pics = [floor_platform(1500, 1025, "#4a5a80", "#9fe8ff", "#7fe8ff", lit) for lit in (True, False)]
    sheet("spacestage", [("Stage Bop", [(stage_pics[0], 0, 0), (stage_pics[1], 0, 2), (stage_pics[0], 0, 0)])])
    fg = Pic(2400, 800)
    rocks(fg, rng, 8, 0, 300, 520, 500, ("#5a4a40", "#4a4a52"), 120, 300)
    rocks(fg, rng, 8, 1880, 300, 520, 500, ("#5a4a40", "#4a4a52"), 120, 300)
    images.append(image(SPACE + "spacerocksFG.png", fg))

    # The dark stage.
    images.append(image(SPACE + "tintedSpaceBG.png", space_field(rng, 1310, 730, "#0c0414", "#2a0a34", "#8a2a8028")))
    bloop = [space_field(random.Random(70 + i), 1310, 730, "#12030e", "#3a0820", "#ff3a5a%02x" % (0x18 + 0x10 * i))
             for i in range(3)]
    sheet("darkSpaceBG", [("Bg Bloop", [(b, 0, 0) for b in bloop])])
    for path, tint in (("holoEmpty-V", "#c07aff"), ("holoEmpty", "#7fe8ff"), ("holoEmptyAlt", "#ff5a7a")):
        sheet(path, [("Holo Boppers", bop(holo_crowd(rng, None, tint), 4, 12))])
    zippy = Pic(600, 300)
    for i in range(6):
        zippy.rect(200 + i * 40, 60 + i * 30, 360, 6, "#ffffff40")
    rocks(zippy, rng, 6, 0, 20, 300, 260, ("#8a6a5a", "#aa8a6a"), 60, 140)
    images.append(image(SPACE + "zippyrocks.png", zippy))
    dark_rocks = Pic(1800, 500)
    rocks(dark_rocks, rng, 22, 0, 0, 1800, 500, ("#4a3a4a", "#3a3a48", "#5a3a44"))
    images.append(image(SPACE + "darkSpacerocks.png", dark_rocks))

    def crystal(cracks, apart):
        p = Pic(900, 700)  # world (-320, -500) at 1.3, scroll 0.1: a moon-sized crystal that breaks
        p.oval(150 - apart, 50, 600, 600, "#6a3a9a")
        p.oval(190 - apart, 90, 520, 520, "#8a5ac0")
        if apart:
            p.oval(150 + apart, 50, 600, 600, "#6a3a9a")
            p.oval(190 + apart, 90, 520, 520, "#8a5ac0")
            p.rect(450 - apart, 40, 2 * apart, 620, "#0a0410")
        for k in range(cracks):
            p.rect(300 + k * 60, 120 + k * 70, 260 - k * 20, 8, "#ffffff")
            p.rect(380 + k * 40, 80 + k * 90, 8, 200, "#ffe8ff")
        return p

    sheet("bgBreak", [("Initial", [(crystal(0, 0), 0, 0)]),
                      ("1st Break", [(crystal(2, 0), 0, 0), (crystal(4, 0), 0, 0), (crystal(4, 0), 3, 0)]),
                      ("2nd Break", [(crystal(4, 30), 0, 0), (crystal(4, 80), 0, 0), (crystal(4, 140), 0, 0)])],
          {"Initial": "Initial", "1st Break": "1st Break", "2nd Break": "2nd Break"})
    alt_pics = [floor_platform(1500, 1025, "#5a3a70", "#ff9fe8", "#ff7fd0", lit) for lit in (True, False)]
    sheet("spacestageAlt", [("Stage Bop", [(alt_pics[0], 0, 0), (alt_pics[1], 0, 2), (alt_pics[0], 0, 0)])])
    s, x = special_anim()
    images.append(s)
    texts.append(x)

    # The oblivion.
    for i, (w, h, c) in enumerate(((1950, 970, "#1a0a2a"), (1750, 875, "#24082a"), (1545, 775, "#300a24"))):
        p = Pic(w, h)
        for _ in range(10 - 2 * i):
            sw = rng.uniform(200, 600)
            p.diamond(rng.uniform(0, w - sw), rng.uniform(0, h - sw), sw, sw * rng.uniform(0.5, 1.2), c + "d0")
        p.rect(0, h * (0.7 + 0.08 * i), w, h * (0.3 - 0.08 * i), c + "e0")
        images.append(image(SPACE + "oblivionDark%d.png" % (i + 1), p))
    broken = Pic(700, 700)
    for k in range(36):
        a = k * math.pi / 18
        broken.oval(330 + 280 * math.cos(a), 330 + 280 * math.sin(a), 40, 40, "#7fe8ff80")
    for k in range(6):
        a = k * math.pi / 3
        broken.diamond(330 + 250 * math.cos(a), 330 + 250 * math.sin(a), 60, 90, "#bff4ff90")
    broken.rect(340, 50, 20, 600, "#7fe8ff70")
    images.append(image(SPACE + "holoBroken.png", broken))
    glitch = []
    for k in range(2):
        p = Pic(2000, 1400)
        r = random.Random(80 + k)
        for _ in range(40):
            p.rect(r.uniform(-200, 1900), r.uniform(0, 1380), r.uniform(100, 700), r.uniform(4, 40),
                   r.choice(("#ff2a6a80", "#2affe880", "#ffffff50", "#000000a0")))
        glitch.append(p)
    sheet("bgGlitch", [("Glitch FX", [(glitch[0], 0, 0), (glitch[1], 0, 0)])])
    neon = [dict(lk, top=c, accent=c) for lk, c in zip([LOOKS[k] for k in ("bf", "gf", "joss", "mom", "kelvane")],
                                                       ("#ff2ad0", "#2aff8a", "#ffe82a", "#2ad0ff", "#ff7a2a"))]
    neo = Pic(1500, 500)
    neo.rect(0, 440, 1500, 60, "#2a0a3a")
    crowd_row(neo, rng, 30, 200, 1440, 250, 14, neon)
    sheet("neoBop", [("Neo Boppin", bop(neo, 4, 14))])
    tint = Pic(1490, 960)  # pinned to the screen over the scene: a faint violet cast
    tint.rect(0, 0, 1490, 960, "#3a0a5a40")
    images.append(image(SPACE + "camTint.png", tint))

    # The metro roof.
    sky = Pic(1390, 830)
    sky.gradient(0, 0, 1390, 830, "#0a0a28", "#3a2a6a", 12)
    sky.stars(rng, 90, 0, 0, 1390, 500)
    images.append(image(SPACE + "metroSky.png", sky))
    city = Pic(1440, 600)
    buildings(city, rng, 0, 1440, 600, 180, 520, "#1a1a3a", "#f0e0a0")
    images.append(image(SPACE + "metroCityBG.png", city))
    for name, colour in (("metroLightB", "#4a8aff"), ("metroLightG", "#4aff8a")):
        beam = Pic(500, 800)
        beam.tri(0, 60, 500, 740, colour + "40")
        beam.tri(120, 60, 260, 740, colour + "50")
        beam.round(190, 0, 120, 80, "#303040", 0.3)
        beam.oval(210, 50, 80, 30, colour)
        images.append(image(SPACE + name + ".png", beam))
    roof = Pic(1480, 615)  # world (-570, 40) at 1.4: the roof top is at world y 360
    roof.rect(0, 228, 1480, 387, "#4a4a58")
    roof.rect(0, 220, 1480, 16, "#7a7a88")
    for x in (120, 980):
        roof.rect(x, 150, 160, 80, "#5a5a6a")
        roof.rect(x + 20, 160, 120, 10, "#3a3a48")
    for i in range(10):
        roof.rect(i * 150, 300, 4, 315, "#3a3a48")
    images.append(image(SPACE + "metroRoof.png", roof))
    # The chart editor's stage list: the plain stage (drawn with the song screen) and every stage drawn here.
    texts.append({"path": "assets/data/stageList.txt", "lines": STAGE_KEYS})
    write("space.json", {"// space": "the hologram, dark, oblivion and metro stages (written by make_stages.py)",
                         "images": images, "texts": texts, "sounds": space_sounds()})


STAGE_KEYS = ["stage", "spooky", "philly", "limo", "mall", "mallEvil", "school", "schoolEvil", "space", "darkSpace",
              "oblivion", "metro"]


# --- Sounds ---------------------------------------------------------------------------------------------

def noise(start, length, volume, seed, cutoff=0, decay=0):
    """A burst of noise; decay 0 holds it at one level (a noise has no attack or release of its own)."""
    return {"start": start, "length": length, "volume": volume, "decay": decay, "cutoff": cutoff, "seed": seed}


def ramp(start, length, v0, v1, seed, cutoff=0, steps=8):
    """Noise that swells (or fades) from v0 to v1 in even steps."""
    return [noise(start + length * i / steps, length / steps + 0.01, v0 + (v1 - v0) * (i + 0.5) / steps, seed + i,
                  cutoff) for i in range(steps)]


def thunder(path, seed, length):
    return {"path": path, "length": length, "peak": 0.9,
            "noises": [noise(0, 0.25, 1, seed, -2000, 0.2), noise(0.05, length - 0.05, 1, seed + 10, 300, length / 3)],
            "tones": [{"start": 0.05, "length": length - 0.1, "freq": 55, "freqEnd": 35, "wave": "sine", "volume": 0.5,
                       "decay": length / 2}]}


def train_passes():
    """A crossing bell, the horn, and the rumble of a train that reaches the screen at 4.7 s and has gone
    by about two seconds later; 8 s in all."""
    return {"path": "assets/week3/sounds/train_passes.ogg", "length": 8.0, "peak": 0.8,
            "tones": [{"start": 0.2 + 0.6 * i, "length": 0.3, "freq": 1250, "wave": "triangle", "volume": 0.3,
                       "decay": 0.25} for i in range(6)] +
                     [{"start": 3.9, "length": 0.8, "freq": 330, "wave": "square", "volume": 0.4, "cutoff": 1400},
                      {"start": 3.9, "length": 0.8, "freq": 415, "wave": "square", "volume": 0.3, "cutoff": 1400}],
            "noises": ramp(2.5, 2.2, 0.05, 0.5, 300, 500) + [noise(4.7, 1.6, 1.0, 32, 900)] +
                      ramp(6.3, 1.5, 0.9, 0.05, 320, 900) + [noise(4.7, 2.4, 0.4, 33, -3000, 1.2)]}


def car_pass(path, k, length=1.8):
    return {"path": path, "length": length, "peak": 0.8,
            "tones": [{"start": 0, "length": 1.6, "freq": 180 + 40 * k, "freqEnd": 90 + 20 * k, "wave": "saw",
                       "volume": 0.6, "attack": 0.5, "release": 0.8, "cutoff": 1200}],
            "noises": ramp(0.2, 0.6, 0.1, 0.5, 400 + 10 * k, 2500, 4) + ramp(0.8, 0.8, 0.5, 0.05, 420 + 10 * k, 2500, 4)}


def lights_turn_on():
    return {"path": "assets/week5/sounds/Lights_Turn_On.ogg", "length": 3.0, "peak": 0.8,
            "noises": [noise(0.0, 0.12, 1, 51, -1500, 0.08), noise(0.6, 0.12, 1, 52, -1500, 0.08)],
            "tones": [{"start": 0.1, "length": 2.8, "freq": 120, "wave": "saw", "volume": 0.25, "attack": 0.5,
                       "release": 1.0, "cutoff": 600}]}


def senpai_dies():
    """Rising dread, a scream and a long ring: 5.5 s, so a white fade started 3.2 s in ends before it."""
    return {"path": "assets/week6/sounds/Senpai_Dies.ogg", "length": 5.5, "peak": 0.85,
            "tones": [{"start": 0, "length": 3.2, "freq": 110, "freqEnd": 440, "wave": "saw", "volume": 0.4,
                       "attack": 1.5, "cutoff": 1500},
                      {"start": 3.0, "length": 1.0, "freq": 900, "freqEnd": 500, "wave": "square", "volume": 0.5,
                       "vibratoHz": 9, "vibratoCents": 80},
                      {"start": 3.4, "length": 2.0, "freq": 1760, "wave": "sine", "volume": 0.3, "decay": 1.0}],
            "noises": [noise(3.2, 2.2, 0.8, 61, 3000, 0.8)]}


def angry():
    return {"path": "assets/week6/sounds/ANGRY.ogg", "length": 1.4, "peak": 0.8,
            "tones": [{"start": 0, "length": 1.2, "freq": 98, "wave": "square", "volume": 0.5, "vibratoHz": 7,
                       "vibratoCents": 60, "release": 0.4, "cutoff": 900},
                      {"start": 0, "length": 1.2, "freq": 139, "wave": "square", "volume": 0.4, "release": 0.4,
                       "cutoff": 900}]}


def space_sounds():
    s = "assets/shared/sounds/"
    return [
        {"path": s + "asteroids_pass.ogg", "length": 6.0, "peak": 0.7,
         "noises": ramp(0.5, 2.5, 0.05, 1, 710, 1200) + ramp(3.0, 2.5, 1, 0.05, 730, 1200)},
        {"path": s + "BgBreak_Fade.ogg", "length": 1.4, "peak": 0.8,
         "tones": [{"start": 0, "length": 1.3, "freq": 200, "freqEnd": 1400, "wave": "saw", "volume": 0.4,
                    "attack": 1.0, "cutoff": 2500}],
         "noises": ramp(0.3, 1.0, 0.05, 0.6, 720, -2500, 5)},
        {"path": s + "BgBreak.ogg", "length": 2.2, "peak": 0.9,
         "noises": [noise(0, 2.1, 1, 73, 0, 0.5), noise(0.1, 1.5, 0.6, 74, -4000, 0.4)],
         "tones": [{"start": 0, "length": 1.2, "freq": 70, "freqEnd": 40, "wave": "sine", "volume": 0.7,
                    "decay": 0.5}]},
        {"path": s + "Holocrowd.ogg", "length": 3.0, "peak": 0.6,
         "noises": ramp(0, 0.6, 0.1, 1, 750, 900, 4) + [noise(0.6, 1.4, 1, 755, 900)] + ramp(2.0, 1.0, 1, 0.05, 760, 900, 4)},
        {"path": s + "Holocheer.ogg", "length": 2.5, "peak": 0.7,
         "noises": [noise(0, 2.4, 1, 76, 2800, 0.9)],
         "tones": [{"start": 0.1 * i, "length": 0.4, "freq": 600 + 90 * i, "wave": "triangle", "volume": 0.2,
                    "release": 0.2} for i in range(5)]},
        {"path": s + "madZarnSting.ogg", "length": 2.0, "peak": 0.85,
         "tones": [{"start": 0, "length": 1.8, "freq": f, "wave": "saw", "volume": 0.4, "decay": 0.9, "cutoff": 2000}
                   for f in (110, 116.5, 164.8)]},
    ]


if __name__ == "__main__":
    halloween()
    philly()
    limo()
    mall()
    school()
    space()
