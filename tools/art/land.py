"""Each area's land (Land_T01..T04): a flat top exactly over the area's walkable square (the
navigation is built from the prefab's shapes, so the model must not promise ground that is not
there) and a beach that falls away under the sea around it, with a seeded, uneven shoreline."""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

SEA_Y = -0.3
# Rings of the shore outside the square: (distance out, height, colour).
RINGS = ((0.0, 0.0, None), (0.45, -0.12, "sand"), (0.8, -0.42, "wet_sand"), (1.0, -1.4, "#B89E70"))
PER_SIDE = 6


def perimeter(half):
    """Points around the square (counter-clockwise from above) with their outward directions;
    the corners lean out diagonally so the shore rounds them."""
    pts = []
    corners = ((half, half), (-half, half), (-half, -half), (half, -half))
    for i in range(4):
        (x0, z0), (x1, z1) = corners[i], corners[(i + 1) % 4]
        for k in range(PER_SIDE):
            t = k / PER_SIDE
            x, z = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
            if k == 0:
                n = (x0 / half * 0.7071, z0 / half * 0.7071)
            else:
                ex, ez = x1 - x0, z1 - z0
                length = math.hypot(ex, ez)
                # The side's outward normal for a counter-clockwise walk seen from above (+y):
                # in the x-z plane with z towards the viewer that is (ez, -ex) turned about.
                n = (-ez / length, ex / length)
                if n[0] * x + n[1] * z < 0:
                    n = (-n[0], -n[1])
            pts.append(((x, z), n))
    return pts


def land(root, size, top, seed, patches):
    rng = random.Random(seed)
    half = size / 2
    p = c.Part("Land", root)
    # The walkable top: a grid of flat facets in two sands and the area's own patches.
    cells = 6
    step = size / cells
    for i in range(cells):
        for j in range(cells):
            x0, z0 = -half + i * step, -half + j * step
            quad = [(x0, 0, z0), (x0, 0, z0 + step), (x0 + step, 0, z0 + step), (x0 + step, 0, z0)]
            a, b, cc, d = quad
            for tri in ((a, b, cc), (a, cc, d)):
                roll = rng.random()
                col = top if roll < 0.7 else ("sand" if roll < 0.93 else "#F0E2B6")
                for (pcol, px, pz, pr) in patches:
                    cx = sum(v[0] for v in tri) / 3
                    cz = sum(v[2] for v in tri) / 3
                    if math.hypot(cx - px, cz - pz) < pr:
                        col = pcol
                p.face(col, tri)
    # The shore, ring by ring, each point pushed out by its own seeded amount.
    perim = perimeter(half)
    wobble = [rng.uniform(0.85, 1.25) for _ in perim]
    rings = []
    for dist, y, _ in RINGS:
        ring = []
        for ((x, z), (nx, nz)), w in zip(perim, wobble):
            d = dist * w * (1.15 if abs(nx) > 0.1 and abs(nz) > 0.1 else 1.0)
            ring.append((x + nx * d, y, z + nz * d))
        rings.append(ring)
    n = len(perim)
    for r in range(1, len(rings)):
        col = RINGS[r][2]
        inner, outer = rings[r - 1], rings[r]
        for i in range(n):
            j = (i + 1) % n
            p.face(col, (inner[i], outer[i], outer[j]))
            p.face(col, (inner[i], outer[j], inner[j]))
    p.finish()
    # Faces were given in a mixed winding: let the mesh agree that every face looks up or out.
    import bmesh
    bm = bmesh.new()
    bm.from_mesh(p.obj.data)
    for f in bm.faces:
        if f.normal.z < 0:
            f.normal_flip()
    bm.to_mesh(p.obj.data)
    bm.free()


def ground_of(area):
    """The size and colour of the area's walkable square, read from its prefab."""
    path = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Prefab", "Area", area + ".json")
    with open(path) as f:
        prefab = json.load(f)
    ground = next(ch for ch in prefab["children"] if ch["name"] == "Ground")
    mr = next(cp for cp in ground["components"] if cp["type"] == "MeshRenderer")
    return mr["size"][0], mr["size"][2], mr["color"]


AREAS = {
    "T01": (71, []),
    "T02": (72, [("leaf_light", -4.0, 4.0, 1.6), ("leaf", 4.2, 3.8, 1.2)]),
    "T03": (73, [("#C8B98E", 4.0, 3.5, 1.4), ("#BFB38A", -4.5, -4.0, 1.8)]),
    "T04": (74, [("leaf_light", 4.5, 3.0, 1.3), ("wet_sand", -3.0, -3.5, 2.0)]),
}


def models():
    out = {}
    for area, (seed, patches) in AREAS.items():
        sx, sz, top = ground_of(area)
        assert abs(sx - sz) < 1e-6, "the shore is drawn around a square"
        # The prefab's ground box is centred half a metre below the walking surface.
        out["Land_" + area] = (-0.5, (lambda sx=sx, top=top, seed=seed, patches=patches:
                                      lambda r: land(r, sx, top, seed, patches))())
    return out


MODELS = models()

if __name__ == "__main__":
    c.build_all(MODELS, "land", spacing=16.0, per_row=2)
