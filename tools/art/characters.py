"""The people: the five workers (Worker_0..4, each its own shirt and hat), the castaway waiting
to be rescued, the hired worker and the manager. Parts Hips > Torso > Head (> Hat), ArmL, ArmR >
Trans1 (the right hand's tool socket), and Hips > LegL, LegR; one node-TRS clip per state of the
characters' Animator, each as long as the state."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

HIP_Y = 0.82
PARTS = ("Hips", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR", "Trans1")


def body(root, look):
    parts = {}
    hips = c.Part("Hips", root, at=(0, HIP_Y, 0))
    hips.box(look["trousers"], (0.36, 0.2, 0.22), at=(0, -0.08, 0))
    hips.finish()
    torso = c.Part("Torso", hips, at=(0, 0.08, 0))
    torso.box(look["shirt"], (0.42, 0.5, 0.26), taper=0.92)
    if look.get("vest"):
        torso.box(look["vest"], (0.44, 0.4, 0.28), at=(0, 0.06, 0), taper=0.95)
    if look.get("belt"):
        torso.box(look["belt"], (0.43, 0.06, 0.27))
    torso.finish()
    head = c.Part("Head", torso, at=(0, 0.52, 0))
    head.box(look["skin"], (0.1, 0.06, 0.1))
    head.box(look["skin"], (0.3, 0.3, 0.28), at=(0, 0.05, 0), taper=0.9)
    head.box(look["hair"], (0.32, 0.09, 0.3), at=(0, 0.3, -0.01))
    head.box(look["hair"], (0.32, 0.2, 0.06), at=(0, 0.15, -0.14))
    for x in (-0.07, 0.07):
        head.box("ink", (0.045, 0.06, 0.02), at=(x, 0.17, 0.14))
    if look.get("beard"):
        head.box(look["hair"], (0.26, 0.12, 0.06), at=(0, 0.02, 0.13), taper=0.7)
    head.finish()
    parts.update(Hips=hips.obj, Torso=torso.obj, Head=head.obj)
    hat = look.get("hat")
    if hat:
        h = c.Part("Hat", head, at=(0, 0.34, 0))
        kind, col = hat
        if kind == "straw":
            h.cyl(col, 0.3, 0.03, seg=8)
            h.cyl(col, 0.16, 0.12, at=(0, 0.03, 0), seg=8, top=0.13)
            h.cyl("red", 0.165, 0.03, at=(0, 0.04, 0), seg=8)
        elif kind == "cap":
            h.cyl(col, 0.17, 0.1, seg=8, top=0.15)
            h.box(col, (0.22, 0.02, 0.16), at=(0, 0.0, 0.2))
        elif kind == "bandana":
            h.box(col, (0.34, 0.08, 0.32), at=(0, -0.05, 0))
            h.box(col, (0.08, 0.05, 0.14), at=(0.05, -0.07, -0.2), rot=(-30, 0, 0))
        elif kind == "helmet":
            h.ball(col, 0.2, at=(0, -0.04, 0), subdiv=1, scale=(1, 0.7, 1.05), flat_base=True)
            h.box(col, (0.36, 0.02, 0.38), at=(0, -0.04, 0.02))
        elif kind == "captain":
            h.cyl(col, 0.18, 0.12, seg=8, top=0.2)
            h.cyl("ink", 0.17, 0.03, seg=8)
            h.box("ink", (0.24, 0.02, 0.12), at=(0, 0.0, 0.19))
            h.box("yellow", (0.06, 0.05, 0.02), at=(0, 0.06, 0.19))
        h.finish()
    for side, name in ((-1, "ArmL"), (1, "ArmR")):
        arm = c.Part(name, torso, at=(side * 0.27, 0.45, 0))
        arm.box(look["sleeve"], (0.13, 0.28, 0.14), at=(0, -0.26, 0))
        arm.box(look["skin"], (0.11, 0.22, 0.12), at=(0, -0.46, 0))
        arm.box(look["skin"], (0.12, 0.1, 0.13), at=(0, -0.54, 0))
        arm.finish()
        parts[name] = arm.obj
        if side == 1:
            # Held tools point their +y forward, out of the fist.
            socket = c.Node("Trans1", arm, at=(0, -0.5, 0.02))
            socket.obj.rotation_quaternion = c.quat_game((90, 0, 0))
    for side, name in ((-1, "LegL"), (1, "LegR")):
        leg = c.Part(name, hips, at=(side * 0.1, -0.1, 0))
        leg.box(look["trousers"], (0.15, 0.4, 0.17), at=(0, -0.4, 0))
        leg.box(look["legs"], (0.13, 0.3, 0.15), at=(0, -0.68, 0))
        leg.box(look["shoes"], (0.15, 0.08, 0.24), at=(0, -0.72, 0.04))
        leg.finish()
        parts[name] = leg.obj
    return parts


def walk(arms=35, legs=32, bob=0.04, arm_pose=None, lean=4):
    """Keys of a walk cycle of length 1 (scaled by the clip's duration)."""
    def pose(s):
        p = {"LegL": (s * legs, 0, 0), "LegR": (-s * legs, 0, 0), "Torso": (lean, -s * 5, 0)}
        if arm_pose is None:
            p["ArmL"] = (-s * arms, 0, -4)
            p["ArmR"] = (s * arms, 0, 4)
        else:
            p["ArmL"], p["ArmR"] = arm_pose
        return p
    up = {"Hips@": (0, HIP_Y + bob, 0)}
    down = {"Hips@": (0, HIP_Y, 0)}
    return [(0.0, pose(1) | down), (0.25, pose(0) | up), (0.5, pose(-1) | down),
            (0.75, pose(0) | up), (1.0, pose(1) | down)]


def swing(raise_, strike, hit, both=False, lean=10, twist=0):
    """A tool swing: wind up, strike at `hit` (share of the clip), recover."""
    def arms(x, y=0):
        p = {"ArmR": (x, y, 6)}
        p["ArmL"] = (x + 10, -y, -6) if both else (-20, 0, -6)
        return p
    return [(0.0, arms(strike + 20) | {"Torso": (lean, 0, 0)}),
            (hit * 0.7, arms(raise_, 10) | {"Torso": (lean - 8, twist, 0)}),
            (hit, arms(strike) | {"Torso": (lean + 12, -twist * 0.5, 0)}),
            (1.0, arms(strike + 20) | {"Torso": (lean, 0, 0)})]


CLIPS = {
    "Idle": (1.0, [(0.0, {"ArmL": (0, 0, -5), "ArmR": (0, 0, 5), "Head": (0, 0, 0), "Hips@": (0, HIP_Y, 0)}),
                   (0.5, {"ArmL": (-4, 0, -8), "ArmR": (-4, 0, 8), "Head": (-4, 6, 0), "Hips@": (0, HIP_Y - 0.012, 0),
                          "Torso": (-2, 0, 0)}),
                   (1.0, {"ArmL": (0, 0, -5), "ArmR": (0, 0, 5), "Head": (0, 0, 0), "Hips@": (0, HIP_Y, 0)})]),
    "Move": (0.6, walk()),
    "Run": (0.6, walk(arms=60, legs=48, bob=0.07, lean=14)),
    "Carry": (0.6, walk(arms=0, legs=30, bob=0.03, arm_pose=((155, 0, -12), (155, 0, 12)), lean=10)),
    "Work": (1.0, swing(-150, -50, 0.55)),
    "Fell": (0.8, swing(-120, -70, 0.5 / 0.8, both=True, twist=35, lean=6)),
    "Forging": (0.8, swing(-140, -45, 0.5)),
    "Collect": (0.8, [(0.0, {"Torso": (5, 0, 0), "ArmR": (-20, 0, 5), "ArmL": (-20, 0, -5)}),
                      (0.4, {"Torso": (40, 0, 0), "ArmR": (-75, 0, 10), "ArmL": (-60, 0, -10), "Head": (-15, 0, 0),
                             "Hips@": (0, HIP_Y - 0.06, 0), "LegL": (-15, 0, 0), "LegR": (-15, 0, 0)}),
                      (0.6, {"Torso": (35, 0, 0), "ArmR": (-90, 0, 0), "ArmL": (-50, 0, -10), "Head": (-15, 0, 0),
                             "Hips@": (0, HIP_Y - 0.06, 0), "LegL": (-15, 0, 0), "LegR": (-15, 0, 0)}),
                      (1.0, {"Torso": (5, 0, 0), "ArmR": (-20, 0, 5), "ArmL": (-20, 0, -5)})]),
    "Fish": (1.5, [(0.0, {"ArmR": (-55, 0, 0), "ArmL": (-45, -20, 0), "Torso": (4, 0, 0)}),
                   (0.3, {"ArmR": (-110, 0, 0), "ArmL": (-80, -20, 0), "Torso": (-6, 0, 0)}),
                   (0.45, {"ArmR": (-45, 0, 0), "ArmL": (-40, -20, 0), "Torso": (8, 0, 0)}),
                   (0.75, {"ArmR": (-50, 0, 0), "ArmL": (-42, -20, 0), "Torso": (5, 0, 0), "Head": (6, 0, 0)}),
                   (1.0, {"ArmR": (-55, 0, 0), "ArmL": (-45, -20, 0), "Torso": (4, 0, 0)})]),
    "FillIsland": (1.0, [(0.0, {"Torso": (10, 0, 0), "ArmR": (-40, 0, 0), "ArmL": (-50, 0, 0)}),
                         (0.35, {"Torso": (40, 0, 0), "ArmR": (-70, 0, 0), "ArmL": (-80, 0, 0),
                                 "Hips@": (0, HIP_Y - 0.08, 0), "LegL": (-25, 0, 0), "LegR": (10, 0, 0)}),
                         (0.65, {"Torso": (-5, 25, 0), "ArmR": (-110, 20, 0), "ArmL": (-120, 20, 0)}),
                         (1.0, {"Torso": (10, 0, 0), "ArmR": (-40, 0, 0), "ArmL": (-50, 0, 0)})]),
    "coma": (1.0, [(t, {"Hips@": (0, 0.2, -0.4), "Hips": (-90, 0, 0), "ArmL": (-10, 0, -25 - b),
                        "ArmR": (-10, 0, 25 + b), "LegL": (0, 0, -8), "LegR": (0, 0, 8), "Torso": (b * 0.3, 0, 0),
                        "Head": (-10, 25, 0)}) for t, b in ((0.0, 0), (0.5, 4), (1.0, 0))]),
    "Hire": (1.2, [(0.0, {"ArmR": (0, 0, 5)}), (0.25, {"ArmR": (0, 0, 160), "Head": (-6, 0, 0)}),
                   (0.45, {"ArmR": (0, 0, 130)}), (0.65, {"ArmR": (0, 0, 160)}), (0.85, {"ArmR": (0, 0, 130)}),
                   (1.0, {"ArmR": (0, 0, 5)})]),
    "Talk": (1.5, [(0.0, {"ArmR": (0, 0, 5), "ArmL": (0, 0, -5)}),
                   (0.25, {"ArmR": (-60, -30, 10), "ArmL": (-20, 0, -10), "Head": (0, -10, 0)}),
                   (0.5, {"ArmR": (-40, -10, 10), "ArmL": (-60, 30, -10), "Head": (4, 10, 0)}),
                   (0.75, {"ArmR": (-65, -30, 10), "ArmL": (-30, 0, -10), "Head": (-4, 0, 0)}),
                   (1.0, {"ArmR": (0, 0, 5), "ArmL": (0, 0, -5)})]),
}


def add_clips(parts):
    """Every clip keys every limb (and the hips' place), so each clip holds its whole pose."""
    limbs = ("Hips", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR")
    for clip, (duration, keys) in CLIPS.items():
        tracks = {parts[n]: [] for n in limbs}
        for share, pose in keys:
            t = round(share * duration, 4)
            for n in limbs:
                k = {"rot": pose.get(n, (0, 0, 0))}
                if n == "Hips":
                    k["at"] = pose.get("Hips@", (0, HIP_Y, 0))
                tracks[parts[n]].append((t, k))
        c.add_clip(clip, duration, tracks)


BASE = {"skin": "skin", "hair": "ink", "trousers": "blue", "legs": "blue", "shoes": "wood_dark"}
LOOKS = {
    "Worker_0": BASE | {"shirt": "orange", "sleeve": "orange", "hat": ("straw", "yellow")},
    "Worker_1": BASE | {"shirt": "#3FA34D", "sleeve": "#3FA34D", "hat": ("cap", "red"), "skin": "skin_dark"},
    "Worker_2": BASE | {"shirt": "#2F6690", "sleeve": "white", "trousers": "wood_dark", "legs": "wood_dark",
                        "hat": ("bandana", "red"), "hair": "bark"},
    "Worker_3": BASE | {"shirt": "red", "sleeve": "red", "trousers": "#3D5A80", "legs": "skin",
                        "hat": ("cap", "#48CAE4"), "skin": "skin_dark"},
    "Worker_4": BASE | {"shirt": "purple", "sleeve": "purple", "hat": ("straw", "rope"), "hair": "orange"},
    # Torn, sun-bleached clothes, bare legs and a beard: days alone on the sand.
    "Castaway": BASE | {"shirt": "#D8CFC0", "sleeve": "skin", "trousers": "#8A9BA8", "legs": "skin",
                        "shoes": "skin", "beard": True, "hair": "bark"},
    # The worker hired for a while: high-visibility vest and a hard hat.
    "Hired": BASE | {"shirt": "white", "sleeve": "white", "vest": "#F77F00", "hat": ("helmet", "yellow"),
                     "trousers": "iron", "legs": "iron"},
    # The manager: a captain's cap, a dark jacket over a white shirt.
    "Manager": BASE | {"shirt": "white", "sleeve": "#1D3557", "vest": "#1D3557", "belt": "yellow",
                       "hat": ("captain", "white"), "trousers": "#1D3557", "legs": "#1D3557", "shoes": "ink"},
}


def character(look):
    def build(root):
        parts = body(root, look)
        add_clips(parts)
    return build


# The prefab hangs the character on its body's stand-in, 0.9 above the feet.
MODELS = {name: (0.9, character(look)) for name, look in LOOKS.items()}

if __name__ == "__main__":
    c.build_all(MODELS, "characters", spacing=1.0, per_row=8)
