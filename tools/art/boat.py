"""The boat, built in five stages that stand together as they are done (stage K shows with
every stage before it), so each model is what its stage adds: Boat_1 the slipway, the keel and
the ribs, beside a pier running out to sea; Boat_2 the lower planking; Boat_3 the upper
planking and the deck; Boat_4 the cabin and the mast; Boat_5 the sail, the rigging and a flag.
The hull lies along x; its bow points to +x."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

LENGTH = 4.2
KEEL_Y = 0.45  # the hull stands in its cradle above the sand
RIBS = 7


def hull_width(t):
    """Half-width of the hull at t in [-1, 1] along its length (the bow at +1)."""
    return 0.85 * math.sqrt(max(0.0, 1 - (max(t, -0.55) if t > 0 else t * 0.6) ** 2)) * (0.55 if t > 0.85 else 1.0)


def stage1(root):
    way = c.Part("Slipway", root)
    for z in (-0.45, 0.45):
        way.box("wood_dark", (LENGTH + 1.6, 0.12, 0.14), at=(0, 0, z))
    for i in range(5):
        x = -1.6 + i * 0.8
        way.box("wood", (0.18, KEEL_Y - 0.05, 1.3), at=(x, 0.05, 0), taper=0.8)
    way.finish()
    pier = c.Part("Pier", root, at=(-0.8, 0, -1.6))
    for k in range(7):
        pier.box("wood" if k % 2 else "#A3703F", (1.3, 0.08, 0.42), at=(0, 0.05, -k * 0.45))
    for k in (0, 3, 6):
        for x in (-0.6, 0.6):
            pier.box("wood_dark", (0.12, 1.4, 0.12), at=(x, -1.2, -k * 0.45))
    pier.box("rope", (0.2, 0.2, 0.2), at=(0.5, 0.13, -2.4), rot=(0, 30, 0))
    pier.finish()
    keel = c.Part("Keel", root)
    keel.box("wood_dark", (LENGTH, 0.14, 0.14), at=(0, KEEL_Y, 0))
    keel.box("wood_dark", (0.14, 1.15, 0.14), at=(LENGTH / 2 - 0.05, KEEL_Y, 0), rot=(0, 0, -18))
    keel.box("wood_dark", (0.14, 0.9, 0.14), at=(-LENGTH / 2 + 0.05, KEEL_Y, 0))
    for i in range(RIBS):
        t = -0.8 + 1.6 * i / (RIBS - 1)
        w = hull_width(t)
        x = t * LENGTH / 2
        for s in (-1, 1):
            keel.box("wood", (0.08, 0.95, 0.08), at=(x, KEEL_Y + 0.05, s * w * 0.35), rot=(s * -35, 0, 0))
    keel.finish()


def planks(part, rows, col_a, col_b, y0):
    """Rows of planks around the hull from y0 up, each row a band of facets."""
    n = 10
    for r in range(rows):
        y = y0 + r * 0.22
        col = col_a if r % 2 == 0 else col_b
        for s in (-1, 1):
            for i in range(n):
                t0, t1 = -1 + 2 * i / n, -1 + 2 * (i + 1) / n
                x0, x1 = t0 * LENGTH / 2, t1 * LENGTH / 2
                spread = 0.55 + 0.45 * (r + 1) / 4
                spread0 = 0.55 + 0.45 * r / 4
                w0, w1 = hull_width(t0), hull_width(t1)
                a = (x0, y, s * w0 * spread0)
                b = (x1, y, s * w1 * spread0)
                cc = (x1, y + 0.22, s * w1 * spread)
                d = (x0, y + 0.22, s * w0 * spread)
                quad = (a, b, cc, d) if s > 0 else (d, cc, b, a)
                part.face(col, quad)
    return part


def stage2(root):
    p = c.Part("LowerHull", root)
    planks(p, 2, "#8B5E34", "#9C6B3E", KEEL_Y)
    p.box("#8B5E34", (LENGTH * 0.9, 0.05, 0.5), at=(0, KEEL_Y, 0))
    p.finish()


def stage3(root):
    p = c.Part("UpperHull", root)
    planks(p, 2, "#A97546", "#B07D4F", KEEL_Y + 0.44)
    p.box("wood", (LENGTH * 0.92, 0.06, 1.45), at=(0, KEEL_Y + 0.8, 0), taper_z=1.0)
    p.box("white", (LENGTH * 0.95, 0.06, 0.06), at=(0, KEEL_Y + 0.88, 0.76))
    p.box("white", (LENGTH * 0.95, 0.06, 0.06), at=(0, KEEL_Y + 0.88, -0.76))
    p.finish()


def stage4(root):
    deck = KEEL_Y + 0.86
    cabin = c.Part("Cabin", root, at=(-0.8, deck, 0))
    cabin.box("white", (1.1, 0.6, 1.0))
    cabin.box("blue", (0.08, 0.2, 0.5), at=(0.55, 0.3, 0))
    cabin.box("red", (1.25, 0.08, 1.15), at=(0, 0.6, 0))
    cabin.finish()
    mast = c.Part("Mast", root, at=(0.5, deck, 0))
    mast.cyl("wood_dark", 0.07, 2.6, seg=6, top=0.05)
    mast.box("wood_dark", (1.8, 0.07, 0.07), at=(-0.75, 0.7, 0))
    mast.finish()


def stage5(root):
    deck = KEEL_Y + 0.86
    sail = c.Part("Sail", root, at=(0.5, deck, 0))
    sail.face("foam/2", [(-0.08, 0.8, 0.0), (-1.6, 0.8, 0.0), (-0.08, 2.45, 0.0)])
    sail.face("#E9E3D3/2", [(0.08, 2.3, 0.0), (0.08, 0.85, 0.0), (1.4, 0.85, 0.0)])
    for x in (1.6, -2.5):  # stays from the masthead to the bow and the stern
        sail.box("rope", (0.02, math.hypot(x, 2.55), 0.02), at=(x, 0.0, 0),
                 rot=(0, 0, math.degrees(math.atan2(x, 2.55))))
    sail.finish()
    flag = c.Part("Flag", root, at=(0.5, deck + 2.6, 0))
    flag.face("red/2", [(0, 0, 0.0), (0, -0.3, 0.0), (-0.5, -0.15, 0.0)])
    flag.finish()
    trim = c.Part("Trim", root)
    for x in (-1.2, 0.0, 1.2):
        for s in (-1, 1):
            trim.ball("orange", 0.12, at=(x, KEEL_Y + 0.62, s * 0.74), subdiv=1, scale=(1, 1, 0.5))
    trim.finish()


def stage(build, k):
    # Each stage's stand-in box sits 0.3 m higher than the one before it.
    return (0.3 * k, build)


MODELS = {"Boat_%d" % (k + 1): stage(b, k + 1) for k, b in enumerate((stage1, stage2, stage3, stage4, stage5))}


def preview_stacked(opts):
    """The finished boat: every stage at the boat's origin, as the game shows it."""
    c.reset()
    for name, (lift, build) in MODELS.items():
        r = c.Node(name)
        build(r)
    c.render(os.path.join(opts["preview"], "boat.png"), size=768, yaw=30, pitch=28, background="#DDE7EA")
    for upto in (1, 3):
        c.reset()
        for name, (lift, build) in list(MODELS.items())[:upto]:
            build(c.Node(name))
        c.render(os.path.join(opts["preview"], "boat_%d.png" % upto), size=384, yaw=30, pitch=28,
                 background="#DDE7EA")


if __name__ == "__main__":
    opts = c.args()
    preview, opts_preview = opts["preview"], None
    c.build_all(MODELS, "boat_stages", spacing=6.0, per_row=3)
    if preview:
        preview_stacked(opts)
