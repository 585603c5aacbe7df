#!/usr/bin/env python3
# Writes the character art descriptions beside this script (roster.json, icons.json, menu.json,
# crowds.json): every figure is a stack of recipe layers built from a per-character look and a pose.
# Run it after editing a look or a pose; the JSON files it writes are what the generator reads.
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SHARED = "assets/shared/images/characters/"
MOD = "assets/images/characters/"  # found by the plain-folder fallback whatever the current level


def hexmix(a, b, t):
    """Colour between a and b ("#rrggbb"), t = 0 gives a."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


# --- Looks: colours and silhouette of each character -------------------------------------------------

BASE = dict(skin="#f2c7a5", hair="#3a2a20", hairStyle="short", top="#dd4444", bottom="#334466", shoes="#222222",
            hat=None, hatColor="#ffffff", dress=False, head=1.0, wide=1.0, legs=1.0, extra=None, accent="#ffffff",
            eyes="#1a1a1a")


def look(**kw):
    d = dict(BASE)
    d.update(kw)
    return d


LOOKS = {
    "bf": look(skin="#f5d0b0", hair="#2f7fd8", hairStyle="spiky", top="#f4f4f4", bottom="#2b59c3", hat="cap",
               hatColor="#e23a3a", head=1.15, legs=0.9, accent="#31a2fd"),
    "bf-car": look(skin="#f5d0b0", hair="#2f7fd8", hairStyle="spiky", top="#f4f4f4", bottom="#2b59c3", hat="cap",
                   hatColor="#e23a3a", head=1.15, legs=0.9, accent="#31a2fd", extra="wind"),
    "bf-christmas": look(skin="#f5d0b0", hair="#2f7fd8", hairStyle="spiky", top="#c8202c", bottom="#2a6d3a",
                         hat="santa", hatColor="#d42626", head=1.15, legs=0.9, accent="#31a2fd"),
    "bf-night": look(skin="#b9a2c8", hair="#1f4a8a", hairStyle="spiky", top="#9aa0c0", bottom="#1c2f6a", hat="cap",
                     hatColor="#8a2a4a", head=1.15, legs=0.9, accent="#31a2fd"),
    "gf": look(skin="#f7d2b8", hair="#8b2a2a", hairStyle="long", top="#d8213a", bottom="#d8213a", dress=True,
               extra="speaker", accent="#ff6688"),
    "gf-car": look(skin="#f7d2b8", hair="#8b2a2a", hairStyle="blown", top="#d8213a", bottom="#d8213a", dress=True,
                   extra="speaker", accent="#ff6688"),
    "gf-christmas": look(skin="#f7d2b8", hair="#8b2a2a", hairStyle="long", top="#1f8a3a", bottom="#d8213a",
                         dress=True, hat="santa", hatColor="#d42626", extra="speaker", accent="#ff6688"),
    "gf-night": look(skin="#b8a0c0", hair="#5a1a3a", hairStyle="long", top="#8a1a4a", bottom="#8a1a4a", dress=True,
                     extra="speaker", accent="#ff6688"),
    "gf-pixel": look(skin="#f7d2b8", hair="#b03030", hairStyle="long", top="#e02848", bottom="#e02848", dress=True,
                     extra="speaker", accent="#ff6688"),
    "dad": look(skin="#e9e3f2", hair="#1b1130", hairStyle="long", top="#5b2d8e", bottom="#3b1d5e", head=0.95,
                wide=1.05, legs=1.2, eyes="#e01b4f", accent="#b15bff"),
    "spooky": look(skin="#e8832a", hair="#e8832a", hairStyle="none", top="#e8832a", bottom="#5a3a1a", extra="pair",
                   head=1.3, legs=0.7, accent="#ff9a3a"),
    "joss": look(skin="#d9a37a", hair="#2a1a10", hairStyle="short", top="#2f9e4a", bottom="#3a3a3a", hat="beanie",
                 hatColor="#1c5a2c", legs=1.05, accent="#4ee07a"),
    "mom": look(skin="#f1c9ad", hair="#141414", hairStyle="long", top="#b0103a", bottom="#b0103a", dress=True,
                legs=1.25, head=0.95, accent="#ff3a6a"),
    "mom-car": look(skin="#f1c9ad", hair="#141414", hairStyle="blown", top="#b0103a", bottom="#b0103a", dress=True,
                    legs=1.25, head=0.95, accent="#ff3a6a"),
    "parents": look(skin="#f1c9ad", hair="#141414", hairStyle="long", top="#b0103a", bottom="#b0103a", extra="parents",
                    accent="#ff3a6a"),
    "monster": look(skin="#8fd14f", hair="#3c6a1c", hairStyle="none", top="#4a3020", bottom="#2a2018", hat="horns",
                    hatColor="#f0e8c0", head=1.35, wide=1.35, legs=0.85, eyes="#f8e020", accent="#c8ff5a"),
    "monster-christmas": look(skin="#8fd14f", hair="#3c6a1c", hairStyle="none", top="#b8202a", bottom="#2a2018",
                              hat="horns", hatColor="#f0e8c0", head=1.35, wide=1.35, legs=0.85, eyes="#f8e020",
                              accent="#c8ff5a"),
    "senpai": look(skin="#f8d8b8", hair="#f0a030", hairStyle="spiky", top="#f4f4f4", bottom="#3a4a8a",
                   accent="#ffcc44"),
    "senpai-angry": look(skin="#f0b0a0", hair="#d86020", hairStyle="spiky", top="#f0d0d0", bottom="#5a2a4a",
                         eyes="#c01010", accent="#ff5a2a"),
    "spirit": look(skin="#e8304a", hair="#8a1020", hairStyle="none", top="#e8304a", bottom="#e8304a", extra="ghost",
                   eyes="#ffffff", accent="#ff4a6a"),
    "zarn": look(skin="#c9d6ef", hair="#6a4ac8", hairStyle="spiky", top="#8c9ab8", bottom="#4a5878", hat="helmet",
                 hatColor="#7fe8ff", legs=1.15, accent="#7fe8ff"),
    "mad-zarn": look(skin="#c9d6ef", hair="#6a4ac8", hairStyle="spiky", top="#8c9ab8", bottom="#4a5878",
                     hat="helmet", hatColor="#ff5a5a", legs=1.15, eyes="#c01010", accent="#ff5a5a"),
    "crazed-zarn": look(skin="#d6c0e0", hair="#8a3ad8", hairStyle="spiky", top="#a07890", bottom="#584060",
                        hat="helmet", hatColor="#ffa030", legs=1.15, eyes="#ff7a00", accent="#ffa030"),
    "darkcrazed-zarn": look(skin="#9a88b8", hair="#3a1a6a", hairStyle="spiky", top="#4a3a6a", bottom="#2a2040",
                            hat="helmet", hatColor="#e040c0", legs=1.15, eyes="#ff40e0", accent="#e040c0"),
    "ac-zarn": look(skin="#b0a0e0", hair="#2a0a5a", hairStyle="spiky", top="#1e3c6e", bottom="#12203e", hat="helmet",
                    hatColor="#b46cff", legs=1.15, eyes="#c080ff", accent="#b46cff"),
    "hurt-zarn": look(skin="#b8c0cc", hair="#5a4a8a", hairStyle="spiky", top="#6a7488", bottom="#3a4050",
                      hat="bandage", hatColor="#f0f0e8", legs=1.15, accent="#a0a8b8"),
    "accretions": look(skin="#a07850", hair="#6a4a30", hairStyle="none", top="#8a6440", bottom="#5a4028",
                       extra="blob", eyes="#ffe060", accent="#ffc070"),
    "kelvane": look(skin="#7ad0c8", hair="#1a3a5a", hairStyle="short", top="#e0a030", bottom="#2a4a6a",
                    hat="antenna", hatColor="#ffe04a", legs=1.2, wide=0.9, extra="scarf", accent="#ffe04a"),
    "kelvane-night": look(skin="#4a8a98", hair="#0a1a3a", hairStyle="short", top="#a06a20", bottom="#1a2a4a",
                          hat="antenna", hatColor="#ffd030", legs=1.2, wide=0.9, extra="scarf", accent="#ffd030"),
}

MISS_TINT = "#3a3a8a"


def tinted(lk, colour, t):
    out = dict(lk)
    for k in ("skin", "hair", "top", "bottom", "shoes", "hatColor"):
        out[k] = hexmix(lk[k], colour, t)
    return out


# --- Figure drawing ------------------------------------------------------------------------------------

class Frame:
    """Layers in fractions of one frame; figure coordinates are fractions of the body box (bx, by, bw, bh)."""

    def __init__(self, fw, fh, body):
        self.fw, self.fh = fw, fh
        self.bx, self.by, self.bw, self.bh = body
        self.layers = []

    def add(self, shape, x0, y0, x1, y1, colour, **extra):
        x = (self.bx + x0 * self.bw) / self.fw
        y = (self.by + y0 * self.bh) / self.fh
        w = (x1 - x0) * self.bw / self.fw
        h = (y1 - y0) * self.bh / self.fh
        layer = {"shape": shape, "box": [round(x, 4), round(y, 4), round(w, 4), round(h, 4)], "color": colour}
        layer.update(extra)
        self.layers.append(layer)


ARMS = {  # per pose: (left arm, right arm) as (x0, y0, x1, y1) in body fractions; None = hidden
    "idle": ((0.21, 0.42, 0.30, 0.68), (0.70, 0.42, 0.79, 0.68)),
    "up": ((0.20, 0.08, 0.29, 0.46), (0.71, 0.08, 0.80, 0.46)),
    "down": ((0.10, 0.50, 0.30, 0.60), (0.70, 0.50, 0.90, 0.60)),
    "left": ((-0.30, 0.43, 0.31, 0.51), (0.70, 0.42, 0.79, 0.68)),
    "right": ((0.21, 0.42, 0.30, 0.68), (0.69, 0.43, 1.30, 0.51)),
    "hey": ((0.12, 0.06, 0.25, 0.46), (0.75, 0.06, 0.88, 0.46)),
    "scared": ((0.26, 0.22, 0.36, 0.48), (0.64, 0.22, 0.74, 0.48)),
    "cough": ((0.30, 0.30, 0.40, 0.50), (0.60, 0.30, 0.70, 0.50)),
    "windup": ((0.21, 0.42, 0.30, 0.68), (0.71, 0.00, 0.82, 0.46)),
    "swayL": ((0.20, 0.08, 0.29, 0.46), (0.70, 0.42, 0.79, 0.68)),
    "swayR": ((0.21, 0.42, 0.30, 0.68), (0.71, 0.08, 0.80, 0.46)),
}
HANDS = {"idle": "bottom", "up": "top", "down": "outer", "left": "outer", "right": "outer", "hey": "top",
         "scared": "top", "cough": "top", "windup": "top", "swayL": ("top", "bottom"), "swayR": ("bottom", "top")}


def hand_box(arm, side, where):
    x0, y0, x1, y1 = arm
    s = 0.07
    if where == "top":
        cx, cy = (x0 + x1) / 2, y0
    elif where == "bottom":
        cx, cy = (x0 + x1) / 2, y1
    else:  # the arm's far end
        horizontal = (x1 - x0) > (y1 - y0)
        if horizontal:
            cx, cy = (x0 if side == 0 else x1), (y0 + y1) / 2
        else:
            cx, cy = (x0 if side == 0 else x1), y1
    return cx - s, cy - s * 0.9, cx + s, cy + s * 0.9


def draw_person(f, lk, pose, dx=0.0, scale=1.0, mouth_open=False, crouch=False):
    """One standing figure; dx and scale place it inside the body box (for pairs)."""
    def X(v):
        return dx + 0.5 + (v - 0.5) * scale

    def Y(v):
        return 1 - (1 - v) * scale

    def add(shape, x0, y0, x1, y1, colour, **extra):
        f.add(shape, X(x0), Y(y0), X(x1), Y(y1), colour, **extra)

    hw = 0.20 * lk["wide"]
    head = 0.14 * lk["head"]
    legs = 0.27 * lk["legs"] * (0.7 if crouch else 1.0)
    hip = 0.97 - legs
    shoulder = 0.42 if not crouch else 0.50
    headcy = shoulder - head * 0.95
    ghost = lk["extra"] == "ghost"
    blob = lk["extra"] == "blob"
    if blob:  # a clump of rocks with a face
        add("ellipse", 0.10, 0.30, 0.90, 0.98, hexmix(lk["top"], "#000000", 0.3))
        add("ellipse", 0.14, 0.33, 0.86, 0.95, lk["top"])
        for (a, b, c, d) in ((0.02, 0.55, 0.30, 0.80), (0.70, 0.50, 0.98, 0.78), (0.30, 0.18, 0.62, 0.46)):
            add("ellipse", a, b, c, d, lk["skin"])
        add("ellipse", 0.32, 0.52, 0.44, 0.64, lk["eyes"])
        add("ellipse", 0.56, 0.52, 0.68, 0.64, lk["eyes"])
        add("ellipse", 0.40, 0.72, 0.60, 0.72 + (0.12 if mouth_open else 0.04), "#2a1a10")
        return
    # legs and shoes (none for the ghost: a tail instead)
    if ghost:
        add("triangle", 0.30, hip - 0.05, 0.70, 0.99, lk["bottom"], direction="down")
    else:
        add("rect", 0.5 - hw * 0.8, hip, 0.5 - hw * 0.1, 0.95, lk["bottom"])
        add("rect", 0.5 + hw * 0.1, hip, 0.5 + hw * 0.8, 0.95, lk["bottom"])
        add("ellipse", 0.5 - hw * 1.0, 0.92, 0.5 - hw * 0.05, 0.99, lk["shoes"])
        add("ellipse", 0.5 + hw * 0.05, 0.92, 0.5 + hw * 1.0, 0.99, lk["shoes"])
    # hair behind the head and the body
    style = lk["hairStyle"]
    hx0, hx1 = 0.5 - head * 1.05, 0.5 + head * 1.05
    hy0, hy1 = headcy - head, headcy + head
    if style == "long":
        add("roundRect", hx0 - 0.03, hy0 - 0.01, hx1 + 0.03, hy1 + head * 1.1, lk["hair"], radius=0.4)
    elif style == "blown":
        add("roundRect", hx0 - 0.02, hy0, hx1 + 0.22, hy1 + head * 0.3, lk["hair"], radius=0.4)
    # torso: a dress is a flared triangle under the top
    if lk["dress"]:
        add("triangle", 0.5 - hw * 1.45, shoulder + 0.08, 0.5 + hw * 1.45, hip + 0.08, lk["bottom"])
    add("roundRect", 0.5 - hw, shoulder, 0.5 + hw, hip + 0.02, lk["top"], radius=0.3)
    if lk["extra"] == "scarf":
        add("rect", 0.5 - hw * 1.05, shoulder - 0.01, 0.5 + hw * 1.05, shoulder + 0.05, lk["accent"])
    # arms and hands
    arms = ARMS.get(pose, ARMS["idle"])
    for side, arm in enumerate(arms):
        ax0, ay0, ax1, ay1 = arm
        # arms sit at the torso's edges: scale the x of the vertical arms with the build
        if (ax1 - ax0) < (ay1 - ay0):
            centre = (ax0 + ax1) / 2
            shift = (centre - 0.5) * (lk["wide"] - 1)
            ax0, ax1 = ax0 + shift, ax1 + shift
        add("roundRect", ax0, ay0, ax1, ay1, lk["top"], radius=0.5)
        where = HANDS.get(pose, "bottom")
        add("ellipse", *hand_box((ax0, ay0, ax1, ay1), side, where[side] if isinstance(where, tuple) else where),
            lk["skin"])
    # head, eyes, mouth
    add("ellipse", hx0, hy0, hx1, hy1, lk["skin"])
    ey = headcy - head * 0.05
    eh = head * 0.32
    add("ellipse", 0.5 - head * 0.55, ey - eh / 2, 0.5 - head * 0.2, ey + eh / 2, lk["eyes"])
    add("ellipse", 0.5 + head * 0.2, ey - eh / 2, 0.5 + head * 0.55, ey + eh / 2, lk["eyes"])
    my = headcy + head * 0.45
    mh = head * (0.36 if mouth_open else 0.12)
    add("ellipse", 0.5 - head * 0.28, my - mh / 2, 0.5 + head * 0.28, my + mh / 2, "#5a1020")
    # hair on top and hats
    if style == "spiky":
        for i in range(4):
            cx = hx0 + (i + 0.5) * (hx1 - hx0) / 4
            add("triangle", cx - head * 0.4, hy0 - head * 0.55, cx + head * 0.4, hy0 + head * 0.55, lk["hair"])
    elif style in ("short", "long", "blown"):
        add("ellipse", hx0, hy0 - head * 0.15, hx1, hy0 + head * 0.8, lk["hair"])
    hat = lk["hat"]
    if hat == "cap":
        add("roundRect", hx0 + 0.01, hy0 - head * 0.25, hx1 - 0.01, hy0 + head * 0.45, lk["hatColor"], radius=0.5)
        add("rect", hx0 - head * 0.6, hy0 + head * 0.3, hx0 + head * 0.5, hy0 + head * 0.5, lk["hatColor"])
    elif hat == "beanie":
        add("ellipse", hx0, hy0 - head * 0.3, hx1, hy0 + head * 0.9, lk["hatColor"])
        add("rect", hx0, hy0 + head * 0.5, hx1, hy0 + head * 0.75, lk["accent"])
    elif hat == "santa":
        add("triangle", hx0, hy0 - head * 1.3, hx1, hy0 + head * 0.5, lk["hatColor"])
        add("ellipse", hx1 - head * 0.3, hy0 - head * 1.5, hx1 + head * 0.3, hy0 - head * 0.9, "#ffffff")
        add("rect", hx0 - 0.01, hy0 + head * 0.3, hx1 + 0.01, hy0 + head * 0.6, "#ffffff")
    elif hat == "helmet":
        add("border", hx0 - head * 0.25, hy0 - head * 0.25, hx1 + head * 0.25, hy1 + head * 0.2, lk["hatColor"],
            thickness=max(2, round(f.bw * 0.012)))
        add("rect", 0.5 - head * 0.75, ey - eh * 0.9, 0.5 + head * 0.75, ey - eh * 0.55, lk["hatColor"])
    elif hat == "horns":
        add("triangle", hx0 - head * 0.2, hy0 - head * 0.9, hx0 + head * 0.5, hy0 + head * 0.3, lk["hatColor"])
        add("triangle", hx1 - head * 0.5, hy0 - head * 0.9, hx1 + head * 0.2, hy0 + head * 0.3, lk["hatColor"])
    elif hat == "antenna":
        add("rect", 0.5 - 0.008, hy0 - head * 1.0, 0.5 + 0.008, hy0 + 0.01, "#303030")
        add("star", 0.5 - head * 0.4, hy0 - head * 1.5, 0.5 + head * 0.4, hy0 - head * 0.7, lk["hatColor"])
    elif hat == "bandage":
        add("rect", hx0, hy0 + head * 0.2, hx1, hy0 + head * 0.5, lk["hatColor"])
        add("rect", 0.5 + head * 0.1, ey - eh, 0.5 + head * 0.7, ey + eh, lk["hatColor"])


ARROW_OF = {"up": "up", "down": "down", "left": "left", "right": "right"}


def figure_layers(lk, pose, fw, fh, body, miss=False, mark=None):
    """Layers of one pose of a character in a frame of fw×fh with the figure in the body box."""
    f = Frame(fw, fh, body)
    if miss:
        lk = tinted(lk, MISS_TINT, 0.45)
    singing = pose in ("up", "down", "left", "right")
    crouch = pose == "down"
    extra = lk["extra"]
    if extra == "speaker":  # the girlfriend sits on a speaker box
        f.add("roundRect", 0.06, 0.70, 0.94, 1.0, "#30303a", radius=0.1)
        f.add("ellipse", 0.16, 0.76, 0.40, 0.96, "#15151a")
        f.add("ellipse", 0.60, 0.76, 0.84, 0.96, "#15151a")
        person = Frame(fw, fh, (f.bx, f.by, f.bw, f.bh * 0.78))
        draw_person(person, lk, pose, mouth_open=singing or pose == "hey", crouch=crouch)
        f.layers += person.layers
    elif extra == "pair":  # two small kids: a pumpkin head and a sheet ghost
        other = dict(lk, top="#f4f4f4", skin="#f4f4f4", bottom="#d0d0d0", head=1.4)
        draw_person(f, lk, pose, dx=-0.22, scale=0.55, mouth_open=singing, crouch=crouch)
        draw_person(f, other, pose, dx=0.22, scale=0.6, mouth_open=singing, crouch=crouch)
    elif extra == "parents":
        dad = dict(LOOKS["dad"])
        if miss:
            dad = tinted(dad, MISS_TINT, 0.45)
        mom_pose = pose if mark == "mom" else "idle"
        dad_pose = pose if mark != "mom" else "idle"
        draw_person(f, dad, dad_pose, dx=-0.24, scale=0.62, mouth_open=singing and mark != "mom")
        draw_person(f, dict(lk, dress=True, head=0.95), mom_pose, dx=0.24, scale=0.58,
                    mouth_open=singing and mark == "mom")
    else:
        draw_person(f, lk, pose, mouth_open=singing or pose in ("hey", "scared"), crouch=crouch)
    if pose in ARROW_OF:
        colour = "#9090a0" if miss else lk["accent"]
        f.add("arrow", 0.80, 0.0, 0.98, 0.14, colour, direction=ARROW_OF[pose])
    if pose == "hey":
        f.add("star", 0.38, -0.06, 0.62, 0.10, "#ffe14a")
    if mark == "sad":
        f.add("ellipse", 0.42, 0.26, 0.46, 0.32, "#6ab0ff")
    return f.layers


def lying_layers(lk, fw, fh, body, glow=False):
    """A fallen figure: head and body along the ground."""
    f = Frame(fw, fh, body)
    if glow:
        lk = tinted(lk, "#ffffff", 0.45)
    f.add("roundRect", 0.18, 0.80, 0.74, 0.93, lk["top"], radius=0.4)
    f.add("rect", 0.70, 0.83, 0.95, 0.91, lk["bottom"])
    f.add("ellipse", 0.02, 0.74, 0.22, 0.96, lk["skin"])
    f.add("ellipse", 0.06, 0.80, 0.10, 0.84, lk["eyes"])
    f.add("ellipse", 0.12, 0.80, 0.16, 0.84, lk["eyes"])
    if glow:
        f.add("star", 0.30, 0.40, 0.70, 0.70, "#fff2a0")
    return f.layers


# --- Animations, frames and offsets ----------------------------------------------------------------------

MOTION = {"idle": "bob", "up": "up", "down": "down", "left": "left", "right": "right", "hey": "bob",
          "scared": "shake", "cough": "shake", "windup": "up", "dead": "none", "confirm": "bob", "sad": "down",
          "dance": "bob"}


def motion_shift(kind, i, n, fw, fh):
    """Pixel shift of frame i of n: a bob, a punch toward a side that eases back, or a shake."""
    phase = i / n if n > 1 else 0.0
    punch = 0.06 * (1 - phase)
    dx = dy = 0.0
    if kind == "bob":
        dy = -0.03 * math.sin(2 * math.pi * phase)
    elif kind == "left":
        dx = -punch
    elif kind == "right":
        dx = punch
    elif kind == "up":
        dy = -punch
    elif kind == "down":
        dy = punch
    elif kind == "shake":
        dx = 0.02 if i % 2 else -0.02
    return round(dx * fw), round(dy * fh)


def shelf_pack(sizes, padding=2):
    """Positions for (w, h) boxes in rows, tallest first, in a sheet about as wide as high; and the sheet size."""
    order = sorted(range(len(sizes)), key=lambda i: -sizes[i][1])
    area = sum((w + padding) * (h + padding) for w, h in sizes)
    width = max(max(w for w, _ in sizes) + padding, int(math.sqrt(area) * 1.1))
    places, x, y, row, sheet_w = [None] * len(sizes), 0, 0, 0, 0
    for i in order:
        w, h = sizes[i]
        if x + w > width:
            x, y, row = 0, y + row + padding, 0
        places[i] = (x, y)
        x += w + padding
        row = max(row, h)
        sheet_w = max(sheet_w, x)
    return places, sheet_w, y + row


def variants_of(animation):
    return animation.get("variants", [animation["layers"]])


def variant_of_frame(animation, i):
    """Dance strips are cut in two halves by index lists (30, 0-14 | 15-29; 0-6 | 8-14): one drawing each."""
    if "variants" not in animation:
        return 0
    half = 15 if animation["frames"] >= 30 else 8
    return 0 if i < half or i >= 2 * half else 1


# Room around the figure (left, top, right, bottom; sheet px, so pixel art counts six times in the game),
# worked out so that with the camera on either singer of the character's stage, the singer in view stands
# whole in the picture and the other at least half in it (the stage framing test checks it).
ZARN_ROOM = (250, 0, 50, 0)
ROOM = {
    "dad": (0, 0, 0, 200),
    "mom-car": (0, 0, 300, 0),
    "parents-christmas": (450, 0, 350, 150),
    "monster-christmas": (300, 0, 200, 250),
    "senpai": (0, 0, 90, 120),
    "senpai-angry": (0, 0, 90, 120),
    "spirit": (30, 0, 80, 100),
    "bf-pixel": (0, 0, 0, 10),
    "zarn": ZARN_ROOM, "mad-zarn": ZARN_ROOM, "crazed-zarn": ZARN_ROOM, "darkcrazed-zarn": ZARN_ROOM,
    "hurt-zarn": ZARN_ROOM,
    "ac-zarn": (100, 0, 0, 0),
}


class Sheet:
    """One character atlas: frame geometry per pose, so that offsets keep the figure's feet in place."""

    def __init__(self, key, lk, size, scale=1.0, stretch=True):
        self.key, self.lk = key, lk
        self.w, self.h = size
        # Empty room (left, top, right, bottom; sheet px) around the figure in every frame: the stages place
        # and frame a character by its frame box, laid out for figures larger than ours, so the room makes
        # the box that size and puts the figure where the stage expects it. Sparrow sheets store only
        # the drawn part (the room is the frame's trim); packer sheets have no trim and store it.
        self.room = ROOM.get(key, (0, 0, 0, 0))
        self.scale = scale      # the game's scale of this character (pixel art: 6)
        self.stretch = stretch  # poses reach outside the idle frame (needs an offsets file)
        self.animations = []
        self.offsets = []  # (animation name, x, y)

    def geometry(self, pose):
        """Frame size and body box of a pose, the room included."""
        fw, fh, (bx, by, bw, bh) = self.figure_geometry(pose)
        left, top, right, bottom = self.room
        return fw + left + right, fh + top + bottom, (bx + left, by + top, bw, bh)

    def figure_geometry(self, pose):
        """Frame size and body box of a pose without the room."""
        w, h = self.w, self.h
        if not self.stretch:
            return w, h, (0, 0, w, h)
        ex, ey = round(w * 0.28), round(h * 0.12)
        if pose == "left":
            return w + ex, h, (ex, 0, w, h)
        if pose == "right":
            return w + ex, h, (0, 0, w, h)
        if pose in ("up", "hey", "windup"):
            return w, h + ey, (0, ey, w, h)
        if pose == "down":
            return w + round(w * 0.1), h, (round(w * 0.05), 0, w, h)
        return w, h, (0, 0, w, h)

    def offset_for(self, pose):
        """Drawing offset that puts this pose's body where the idle one is. Scaled sprites scale about the
        idle frame's centre (the origin their hitbox update set), so the idle offset is the hitbox one."""
        s = self.scale
        _, _, (bx, by, _, _) = self.geometry(pose)
        iw, ih, (ibx, iby, _, _) = self.geometry("idle")
        ox = iw / 2 * (1 - s) + s * (bx - ibx)
        oy = ih / 2 * (1 - s) + s * (by - iby)
        return round(ox), round(oy)

    def add(self, frame_base, pose, frames, anim_names=(), miss=False, mark=None, lk=None, motion=None):
        fw, fh, body = self.geometry(pose)
        lk = lk or self.lk
        if pose == "dead":
            layers = lying_layers(lk, fw, fh, body)
        elif pose == "confirm":
            layers = lying_layers(lk, fw, fh, body, glow=True)
        elif pose == "dance":  # one arm up in the left half of the strip, the other in the right half
            layers = figure_layers(lk, "swayL", fw, fh, body, mark=mark)
        else:
            layers = figure_layers(lk, pose, fw, fh, body, miss=miss, mark=mark)
        entry = {"name": frame_base, "frames": frames, "size": [fw, fh],
                 "motion": motion or ("shake" if miss else MOTION.get(pose, "bob")), "layers": layers}
        if pose == "dance":
            entry["variants"] = [layers, figure_layers(lk, "swayR", fw, fh, body, mark=mark)]
        self.animations.append(entry)
        for name in anim_names:
            ox, oy = self.offset_for(pose)
            self.offsets.append((name, ox, oy))

    def overflow(self):
        """Pixels by which any layer reaches outside its frame: kept free around each drawing so that no
        frame shows a piece of its neighbour (the part outside a frame is simply not shown)."""
        left, top, right, bottom = self.room
        most = 0.0
        for a in self.animations:
            fw, fh = a["size"]
            for layer in [layer for variant in variants_of(a) for layer in variant]:
                bx, by, bw, bh = layer["box"]
                most = max(most, left - bx * fw, top - by * fh, (bx + bw) * fw - (fw - right),
                           (by + bh) * fh - (fh - bottom))
        return math.ceil(most)

    def shared_frames(self, path):
        """The sheet as one picture (each animation drawn once) and its Sparrow XML, where an animation's
        frames share that drawing and carry their motion as the region's place in the frame."""
        drawings = [(a, v) for a in self.animations for v in range(len(variants_of(a)))]
        left, top, right, bottom = self.room
        drawn = lambda a: (a["size"][0] - left - right, a["size"][1] - top - bottom)
        places, sheet_w, sheet_h = shelf_pack([drawn(a) for a, _ in drawings], padding=2 + self.overflow())
        region = {}
        layers, lines = [], []
        for (a, v), (rx, ry) in zip(drawings, places):
            fw, fh = a["size"]
            region[(a["name"], v)] = (rx, ry)
            for layer in variants_of(a)[v]:
                bx, by, bw, bh = layer["box"]
                moved = dict(layer)
                moved["box"] = [round((rx + bx * fw - left) / sheet_w, 6), round((ry + by * fh - top) / sheet_h, 6),
                                round(bw * fw / sheet_w, 6), round(bh * fh / sheet_h, 6)]
                layers.append(moved)
        for a in self.animations:
            fw, fh = a["size"]
            dw, dh = drawn(a)
            for i in range(a["frames"]):
                rx, ry = region[(a["name"], variant_of_frame(a, i))]
                sx, sy = motion_shift(a["motion"], i, a["frames"], dw, dh)
                lines.append('\t<SubTexture name="%s%04d" x="%d" y="%d" width="%d" height="%d" frameX="%d" frameY="%d" '
                             'frameWidth="%d" frameHeight="%d"/>' % (a["name"], i, rx, ry, dw, dh, -sx - left, -sy - top,
                                                                     fw, fh))
        name = os.path.basename(path)
        xml = ['<?xml version="1.0" encoding="utf-8"?>', '<TextureAtlas imagePath="%s.png">' % name] + lines + \
              ["</TextureAtlas>"]
        return ({"path": path + ".png", "size": [sheet_w, sheet_h], "layers": layers},
                {"path": path + ".xml", "lines": xml, "finalNewline": True})

    def atlas(self, path, packer=False):
        entry = {"path": path, "padding": 1, "animations": self.animations}
        if packer:
            entry["format"] = "packer"
        return entry

    def offsets_text(self):
        return {"path": SHARED + self.key + "Offsets.txt", "lines": ["%s %d %d" % o for o in self.offsets]}


SING = 12   # sing and idle strips: the idle rules restart or wait at frame 10
DEATH = 13  # falling strips: the game-over camera starts to follow at frame 12
MISS = 5
STRIP = 31  # dance strips cut by indices 30, 0-14 and 15-29

DIRS = [("UP", "up"), ("DOWN", "down"), ("LEFT", "left"), ("RIGHT", "right")]


def bf_sheet(key, size, hey, death):
    s = Sheet(key, LOOKS[key], size)
    s.add("BF idle dance", "idle", SING, ["idle"])
    for word, pose in DIRS:
        s.add("BF NOTE " + word, pose, SING, ["sing" + word])
        s.add("BF NOTE " + word + " MISS", pose, MISS, ["sing" + word + "miss"], miss=True)
    if hey:
        s.add("BF HEY", "hey", 8, ["hey"])
    if death:
        s.add("BF dies", "dead", DEATH, ["firstDeath"], motion="down")
        s.add("BF Dead Loop", "dead", 8, ["deathLoop"], motion="bob")
        s.add("BF Dead confirm", "confirm", 8, ["deathConfirm"])
        s.add("BF idle shaking", "scared", 6, ["scared"])
    return s


def gf_sheet(key, size):
    s = Sheet(key, LOOKS[key], size, stretch=False)
    s.add("GF Cheer", "hey", 8, ["cheer"])
    s.add("GF left note", "left", SING, ["singLEFT"])
    s.add("GF Right Note", "right", SING, ["singRIGHT"])
    s.add("GF Up Note", "up", SING, ["singUP"])
    s.add("GF Down Note", "down", SING, ["singDOWN"])
    s.add("gf sad", "idle", 13, ["sad"], mark="sad", motion="down")
    s.add("GF Dancing Beat", "dance", STRIP, ["danceLeft", "danceRight"])
    s.add("GF Dancing Beat Hair blowing", "idle", 4, ["hairBlow"], lk=dict(LOOKS[key], hairStyle="blown"),
          motion="shake")
    s.add("GF Dancing Beat Hair Landing", "idle", 12, ["hairFall"], motion="down")
    s.add("GF FEAR", "scared", 6, ["scared"])
    return s


def simple_sheet(key, lk, size, rows, scale=1.0, stretch=True):
    """rows: (frame base, pose, frames, animation names[, mark])."""
    s = Sheet(key, lk, size, scale=scale, stretch=stretch)
    for row in rows:
        base, pose, frames, names = row[:4]
        mark = row[4] if len(row) > 4 else None
        s.add(base, pose, frames, names, mark=mark)
    return s


def zarn_rows(variant):
    rows = [("Zarn Idle", "idle", SING, ["idle"])]
    for word, pose in DIRS:
        rows.append(("Zarn %s Note Chill" % word.capitalize(), pose, SING, ["sing" + word]))
    if variant == "hurt":
        rows += [("Flinch A", "scared", 8, ["flinch"]), ("Flinch B", "scared", 8, ["secondflinch"]),
                 ("Snap A", "windup", 8, ["snap"]), ("Snap B", "windup", 8, ["secondsnap"])]
        return rows
    for word, pose in DIRS:
        rows.append(("Zarn %s Note Hype" % word.capitalize(), pose, SING, ["sing%s-alt" % word]))
    if variant == "ac":
        rows.append(("Zarn Windup", "windup", SING, ["windup"]))
    if variant == "title":
        # "Zarn Pose" also takes the frames of "Zarn PoseWink" (begins-with matching); their numbers start
        # at 10000 so that the pose plays first and ends in the wink.
        rows += [("Zarn Wink", "hey", 8, ["wink"]), ("Zarn Seethe", "scared", SING, ["seethe"]),
                 ("Zarn Pose", "hey", SING, ["pose"]), ("Zarn PoseWink1", "hey", 8, ["pose-wink"]),
                 ("Zarn Intro", "up", SING, ["sickintro"]), ("Zarn Confused", "cough", 10, ["confused"])]
    return rows


FIGURE_SCALE = 1.3  # the drawn (not pixel-art) characters' frames, relative to the sizes below


def big(w, h):
    return round(w * FIGURE_SCALE), round(h * FIGURE_SCALE)


def roster_sheets():
    sheets = []  # (sheet, atlas path, packer)
    sheets.append((bf_sheet("bf", big(150, 190), True, True), SHARED + "BOYFRIEND", False))
    sheets.append((bf_sheet("bf-car", big(150, 190), False, False), SHARED + "bfCar", False))
    sheets.append((bf_sheet("bf-christmas", big(150, 190), True, False), SHARED + "bfChristmas", False))
    sheets.append((bf_sheet("bf-night", big(150, 190), True, False), SHARED + "bfNight", False))
    for key, name in (("gf", "GF_assets"), ("gf-christmas", "gfChristmas"), ("gf-night", "gfNight")):
        sheets.append((gf_sheet(key, big(170, 210)), SHARED + name, False))
    strip3 = lambda base: [(base, "dance", STRIP, ["danceLeft", "danceRight", "singUP"])]
    sheets.append((simple_sheet("gf-car", LOOKS["gf-car"], big(170, 210), strip3("GF Dancing Beat Hair blowing CAR"),
                                stretch=False), SHARED + "gfCar", False))
    sheets.append((simple_sheet("gf-pixel", LOOKS["gf-pixel"], (30, 36), strip3("GF IDLE"), scale=6, stretch=False),
                   SHARED + "gfPixel", False))
    sheets.append((simple_sheet("dad", LOOKS["dad"], big(160, 240),
                                [("Dad idle dance", "idle", SING, ["idle"])] +
                                [("Dad Sing Note " + w, p, SING, ["sing" + w]) for w, p in DIRS]),
                   SHARED + "DADDY_DEAREST", False))
    sheets.append((simple_sheet("spooky", LOOKS["spooky"], big(190, 180),
                                [("spooky UP NOTE", "up", SING, ["singUP"]), ("spooky DOWN note", "down", SING, ["singDOWN"]),
                                 ("note sing left", "left", SING, ["singLEFT"]),
                                 ("spooky sing right", "right", SING, ["singRIGHT"]),
                                 ("spooky dance idle", "dance", 15, ["danceLeft", "danceRight"])]),
                   SHARED + "spooky_kids_assets", False))
    joss = [("Joss Idle Dance", "idle", SING, ["idle"]), ("joss Up note", "up", SING, ["singUP"]),
            ("Joss Down Note", "down", SING, ["singDOWN"]), ("Joss NOTE LEFT", "left", SING, ["singLEFT"]),
            ("Joss Note Right", "right", SING, ["singRIGHT"])]
    s = simple_sheet("joss", LOOKS["joss"], big(150, 200), joss)
    for base, pose, name in (("joss Up note miss", "up", "singUPmiss"), ("Joss Down Note MISS", "down", "singDOWNmiss"),
                             ("Joss NOTE LEFT miss", "left", "singLEFTmiss"),
                             ("Joss Note Right Miss", "right", "singRIGHTmiss")):
        s.add(base, pose, MISS, [name], miss=True)
    sheets.append((s, SHARED + "Joss_QVT_assetss", False))
    mom = [("Mom Idle", "idle", SING, ["idle"]), ("Mom Up Pose", "up", SING, ["singUP"]),
           ("MOM DOWN POSE", "down", SING, ["singDOWN"]), ("Mom Left Pose", "left", SING, ["singLEFT"]),
           ("Mom Pose Left", "right", SING, ["singRIGHT"])]
    sheets.append((simple_sheet("mom", LOOKS["mom"], big(150, 240), mom), SHARED + "Mom_Assets", False))
    sheets.append((simple_sheet("mom-car", LOOKS["mom-car"], big(150, 240), mom), SHARED + "momCar", False))
    parents = [("Parent Christmas Idle", "idle", SING, ["idle"])]
    for w, p in DIRS:
        parents.append(("Parent %s Note Dad" % w.capitalize(), p, SING, ["sing" + w], "dad"))
    for w, p in DIRS:
        parents.append(("Parent %s Note Mom" % w.capitalize(), p, SING, ["sing%s-alt" % w], "mom"))
    sheets.append((simple_sheet("parents-christmas", LOOKS["parents"], big(240, 230), parents),
                   SHARED + "mom_dad_christmas_assets", False))
    monster = [("monster idle", "idle", SING, ["idle"]), ("monster up note", "up", SING, ["singUP"]),
               ("monster down", "down", SING, ["singDOWN"]), ("Monster left note", "left", SING, ["singLEFT"]),
               ("Monster Right note", "right", SING, ["singRIGHT"])]
    sheets.append((simple_sheet("monster", LOOKS["monster"], big(190, 230), monster), SHARED + "Monster_Assets", False))
    sheets.append((simple_sheet("monster-christmas", LOOKS["monster-christmas"], big(190, 230), monster),
                   SHARED + "monsterChristmas", False))
    # pixel art, drawn small and scaled up six times in the game
    s = simple_sheet("bf-pixel", LOOKS["bf"], (26, 32),
                     [("BF IDLE", "idle", SING, ["idle"])] +
                     [("BF %s NOTE" % w, p, SING, ["sing" + w]) for w, p in DIRS], scale=6)
    for w, p in DIRS:
        s.add("BF %s MISS" % w, p, MISS, ["sing%smiss" % w], miss=True)
    sheets.append((s, SHARED + "bfPixel", False))
    s = Sheet("bf-pixel-dead", LOOKS["bf"], (32, 32), scale=6)
    s.add("BF Dies pixel", "dead", DEATH, ["firstDeath", "singUP", "idle"], motion="down")
    s.add("Retry Loop", "dead", 8, ["deathLoop"], motion="bob")
    s.add("RETRY CONFIRM", "confirm", 8, ["deathConfirm"])
    sheets.append((s, SHARED + "bfPixelsDEAD", False))
    senpai = Sheet("senpai", LOOKS["senpai"], (28, 36), scale=6)
    angry = Sheet("senpai-angry", LOOKS["senpai-angry"], (28, 36), scale=6)
    senpai.add("Senpai Idle", "idle", SING, ["idle"])
    angry.add("Angry Senpai Idle", "idle", SING, ["idle"], lk=LOOKS["senpai-angry"])
    for w, p in DIRS:
        senpai.add("SENPAI %s NOTE" % w, p, SING, ["sing" + w])
        angry.add("Angry Senpai %s NOTE" % w, p, SING, ["sing" + w], lk=LOOKS["senpai-angry"])
    shared = Sheet("senpai", LOOKS["senpai"], (28, 36), scale=6)
    shared.animations = senpai.animations + angry.animations
    sheets.append((shared, SHARED + "senpai", False))
    offsets_only = [senpai, angry]
    sheets.append((simple_sheet("spirit", LOOKS["spirit"], (28, 36),
                                [("idle spirit_", "idle", SING, ["idle"]), ("up_", "up", SING, ["singUP"]),
                                 ("right_", "right", SING, ["singRIGHT"]), ("left_", "left", SING, ["singLEFT"]),
                                 ("spirit down_", "down", SING, ["singDOWN"])], scale=6),
                   SHARED + "spirit", True))
    # the title character and its moods (mod atlases)
    for key, name, variant in (("zarn", "zarn_assets", "title"), ("ac-zarn", "ac_zarn_assets", "ac"),
                               ("mad-zarn", "mad_zarn_assets", "plain"), ("crazed-zarn", "crazed_zarn_assets", "plain"),
                               ("darkcrazed-zarn", "darkcrazed_zarn_assets", "plain"),
                               ("hurt-zarn", "hurt_zarn_assets", "hurt")):
        sheets.append((simple_sheet(key, LOOKS[key], big(160, 230), zarn_rows(variant)), MOD + name, False))
    accretions = [("Accretions Idle", "idle", SING, ["idle"])] + \
                 [("Accretions %s Note" % w.capitalize(), p, SING, ["sing" + w]) for w, p in DIRS] + \
                 [("Accretions Cough", "cough", 10, ["cough"])]
    sheets.append((simple_sheet("accretions", LOOKS["accretions"], big(200, 200), accretions, stretch=False),
                   MOD + "accretion_assets", False))
    kelv = [("Kelv Idle", "idle", SING, ["idle"])] + \
           [("Kelv %s Note Sing" % w.capitalize(), p, SING, ["sing" + w]) for w, p in DIRS] + \
           [("Kelv %s Note Play" % w.capitalize(), p, SING, ["sing%s-alt" % w]) for w, p in DIRS]
    sheets.append((simple_sheet("kelvane", LOOKS["kelvane"], big(150, 240), kelv, stretch=False),
                   MOD + "kelvane_assets", False))
    sheets.append((simple_sheet("kelvane-night", LOOKS["kelvane-night"], big(150, 240), kelv, stretch=False),
                   MOD + "kelvaneNight", False))
    return sheets, offsets_only


NO_OFFSETS = {"accretions", "kelvane", "kelvane-night"}


def write(name, content):
    with open(os.path.join(HERE, name), "w") as out:
        json.dump(content, out, indent=None, separators=(",", ":"))
        out.write("\n")


def roster():
    sheets, offsets_only = roster_sheets()
    atlases, images, texts = [], [], []
    for sheet, path, packer in sheets:
        if packer:  # the packer format has no frame offsets: every frame drawn
            atlases.append(sheet.atlas(path, packer))
        else:
            image, xml = sheet.shared_frames(path)
            images.append(image)
            texts.append(xml)
        if sheet.key not in NO_OFFSETS and sheet.key != "senpai":
            texts.append(sheet.offsets_text())
    for sheet in offsets_only:
        texts.append(sheet.offsets_text())
    # "parents-christmas" files its offsets under its own key
    # The chart editor's character lists name exactly the keys drawn here.
    keys = [sheet.key for sheet, _, _ in sheets] + [sheet.key for sheet in offsets_only]
    keys = list(dict.fromkeys(keys))
    texts.append({"path": "assets/data/characterList.txt", "lines": keys})
    texts.append({"path": "assets/data/gfVersionList.txt", "lines": [k for k in keys if k.startswith("gf")]})
    write("roster.json", {"// roster": "the character atlases and their offsets files (written by make_descriptions.py)",
                          "atlases": atlases, "images": images, "texts": texts})


# --- Health icons -----------------------------------------------------------------------------------------

ICON_CELLS = [  # cell: (look, losing)
    ("bf", False), ("bf", True), ("spooky", False), ("spooky", True), ("joss", False), ("joss", True),
    ("mom", False), ("mom", True), ("gorvic", False), ("gorvic", True), ("face", False), ("face", True),
    ("dad", False), ("dad", True), ("bf-old", False), ("bf-old", True), ("gf", False), ("parents", False),
    ("parents", True), ("monster", False), ("monster", True), ("bf-pixel", False), ("senpai", False),
    ("spirit", False), ("zarn", False), ("zarn", True), ("mad-zarn", True), ("crazed-zarn", False),
    ("ac-zarn", False), ("ac-zarn", True), ("accretions", False), ("accretions", True), ("kelvane", False),
    ("kelvane", True),
]
ICON_LOOKS = dict(LOOKS, gorvic=look(skin="#e0b890", hair="#6a6a6a", hairStyle="short", hat="cap",
                                     hatColor="#2a2a2a", eyes="#101010"),
                  face=look(skin="#d0d0d0", hair="#a0a0a0", hairStyle="none"),
                  **{"bf-old": look(skin="#f5d0b0", hair="#40a0e0", hairStyle="short", hat=None)})
ICON_LOOKS["bf-pixel"] = LOOKS["bf"]


def icon_cell(key, losing):
    lk = ICON_LOOKS[key]
    if losing:
        lk = tinted(lk, "#5060a0", 0.35)
    f = Frame(150, 150, (0, 0, 150, 150))
    f.add("ellipse", 0.06, 0.06, 0.94, 0.94, hexmix(lk["accent"] if lk["accent"] != "#ffffff" else lk["top"],
                                                    "#000000", 0.55))
    if lk["extra"] == "blob":
        inner = Frame(150, 150, (0, -30, 150, 170))
        draw_person(inner, lk, "idle", mouth_open=not losing)
        f.layers += inner.layers
    else:
        # the figure's head fills the cell: a body box much larger than the cell
        head = Frame(150, 150, (-120, -32, 390, 390))
        draw_person(head, dict(lk, dress=False), "idle", mouth_open=False)
        f.layers += head.layers
    if losing:
        f.add("ellipse", 0.64, 0.30, 0.72, 0.42, "#6ab0ff")
    return {"layers": f.layers}


def icons():
    images = [{"path": "assets/images/iconGrid.png", "cell": [150, 150], "columns": 10,
               "cells": [icon_cell(k, l) for k, l in ICON_CELLS]},
              {"path": "assets/images/stepmania-icon.png", "size": [150, 150], "layers": [
                  {"shape": "roundRect", "box": [0.06, 0.06, 0.88, 0.88], "color": "#1c2a5a"},
                  {"shape": "arrow", "box": [0.2, 0.16, 0.6, 0.68], "color": "#ffd040", "direction": "up"},
                  {"shape": "roundRect", "box": [0.3, 0.8, 0.4, 0.08], "color": "#ffd040", "radius": 0.5}]}]
    write("icons.json", {"// icons": "health icon grid and the StepMania icon (written by make_descriptions.py)",
                         "images": images})


# --- Story-menu characters and crowds -------------------------------------------------------------------

def outlined(lk, colour):
    return dict(lk, top=hexmix(lk["top"], colour, 0.15))


def menu():
    s = Sheet("menu", LOOKS["bf"], (150, 200), stretch=False)
    s.add("BF idle dance white", "idle", SING, lk=outlined(LOOKS["bf"], "#ffffff"))
    s.add("BF HEY!!", "hey", 8, lk=outlined(LOOKS["bf"], "#ffffff"))
    s.add("GF Dancing Beat WHITE", "dance", STRIP, lk=dict(LOOKS["gf"], extra=None))
    s.add("Dad idle dance BLACK LINE", "idle", SING, lk=LOOKS["dad"])
    s.add("spooky dance idle BLACK LINES", "dance", 15, lk=LOOKS["spooky"])
    s.add("Joss Idle Dance", "idle", SING, lk=LOOKS["joss"])
    s.add("Mom Idle BLACK LINES", "idle", SING, lk=LOOKS["mom"])
    s.add("Parent Christmas Idle", "idle", SING, lk=LOOKS["parents"])
    s.add("SENPAI idle Black Lines", "idle", SING, lk=LOOKS["senpai"])
    s.add("zarn idle Black Lines", "idle", SING, lk=LOOKS["zarn"])
    s.add("ACzarn idle Black Lines", "idle", SING, lk=LOOKS["ac-zarn"])
    image, xml = s.shared_frames("assets/images/campaign_menu_UI_characters")
    write("menu.json", {"// menu": "story-menu characters (written by make_descriptions.py)",
                        "images": [image], "texts": [xml]})


def crowds():
    dancer = look(skin="#f2b8c8", hair="#d04890", hairStyle="long", top="#ff5aa8", bottom="#ff5aa8", dress=True,
                  accent="#ff8ac8")
    d = Sheet("limoDancer", dancer, (90, 150), stretch=False)
    d.add("bg dancer sketch PINK", "dance", 30)
    girls = look(skin="#f8d8c0", hair="#f08040", hairStyle="long", top="#4ab0e0", bottom="#4ab0e0", dress=True,
                 accent="#ffffff")
    g = Sheet("bgFreaks", girls, (60, 30), stretch=False)
    sways = [Frame(60, 30, (0, 0, 60, 30)), Frame(60, 30, (0, 0, 60, 30))]
    scared = Frame(60, 30, (0, 0, 60, 30))
    for i, cx in enumerate((10, 30, 50)):
        for group, pose in zip(sways, ("swayL", "swayR")):
            person = Frame(60, 30, (cx - 10, 2, 20, 28))
            draw_person(person, dict(girls, hair=("#f08040", "#8040c0", "#40a060")[i]), pose)
            group.layers += person.layers
        frightened = Frame(60, 30, (cx - 10, 2, 20, 28))
        draw_person(frightened, tinted(dict(girls, hair=("#f08040", "#8040c0", "#40a060")[i]), "#6070a0", 0.4),
                    "scared")
        scared.layers += frightened.layers
    g.animations = [{"name": "BG girls group", "frames": 30, "size": [60, 30], "motion": "bob", "layers": sways[0].layers,
                     "variants": [sways[0].layers, sways[1].layers]},
                    {"name": "BG fangirls dissuaded", "frames": 30, "size": [60, 30], "motion": "shake",
                     "layers": scared.layers}]
    images, texts = [], []
    for sheet, path in ((d, "assets/week4/images/limo/limoDancer"), (g, "assets/week6/images/weeb/bgFreaks")):
        image, xml = sheet.shared_frames(path)
        images.append(image)
        texts.append(xml)
    write("crowds.json", {"// crowds": "background crowd atlases (written by make_descriptions.py)",
                          "images": images, "texts": texts})


if __name__ == "__main__":
    roster()
    icons()
    menu()
    crowds()
