"""Shared pieces of the model scripts: palette, flat materials, faceted meshes, named parts,
node animation clips, the glTF export and the icon renders.

Every script authors in the game's own frame: +Y up, +Z forward, metres. The helpers map that to
Blender's Z-up frame so that the exporter's Y-up conversion hands the game back its own numbers.
"""
import math
import os
import random
import struct
import sys

import bmesh
import bpy
from mathutils import Euler, Matrix, Quaternion, Vector

PALETTE = {
    "sand": "#E9D8A6", "wet_sand": "#CDB68A", "leaf": "#6A994E", "leaf_light": "#A7C957",
    "bark": "#8B5E34", "wood": "#B07D4F", "stone": "#A3A3A3", "stone_dark": "#6E6E6E",
    "copper": "#C7763B", "sea": "#48CAE4", "deep_sea": "#0077B6", "foam": "#F1FAEE",
    "panel": "#FFF8EC", "ink": "#3D2C1E", "green": "#3FA34D", "orange": "#F4A259",
    "leaf_dark": "#4F7A3A", "wood_dark": "#6B4526", "canvas": "#F2E6CC", "rope": "#D9C08C",
    "steel": "#B8C4CC", "iron": "#4A4E54", "red": "#D1495B", "skin": "#E8B98F",
    "skin_dark": "#B9805A", "blue": "#2F6690", "soil": "#7A5233", "carrot": "#F0803C",
    "cabbage": "#9CCC65", "coconut": "#7B5230", "fish": "#7FA7C9", "fire": "#FF8C32",
    "white": "#FAFAF5", "yellow": "#F6CA4C", "purple": "#8E5BA8", "pink": "#F28DB2",
}

FPS = 30


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def color(name_or_hex):
    return PALETTE.get(name_or_hex, name_or_hex)


def args():
    """Options after Blender's `--`: --out DIR (models), --icons DIR (icon renders)."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    opts = {"out": "content/Models", "icons": None, "preview": None}
    it = iter(argv)
    for a in it:
        if a.startswith("--"):
            opts[a[2:]] = next(it)
    return opts


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start = 0
    scene.frame_end = 0


_materials = {}


def material(hex_or_name):
    """One flat, rough material per colour; the exporter writes it as baseColorFactor. A name
    ending in "/2" is the colour seen from both sides (leaves, sails: single faces)."""
    two_sided = hex_or_name.endswith("/2")
    h = color(hex_or_name[:-2] if two_sided else hex_or_name).upper()
    if two_sided:
        h += " 2S"
    m = bpy.data.materials.get(h)
    if m is None:
        m = bpy.data.materials.new(h)
        m.use_nodes = True
        bsdf = m.node_tree.nodes["Principled BSDF"]
        r, g, b = (srgb_to_linear(c) for c in hex_rgb(h.split()[0]))
        bsdf.inputs["Base Color"].default_value = (r, g, b, 1.0)
        bsdf.inputs["Roughness"].default_value = 0.9
        bsdf.inputs["Specular"].default_value = 0.5
        m.use_backface_culling = not two_sided
        m.diffuse_color = (r, g, b, 1.0)
    return m


def to_bl(v):
    """Game frame (x, y up, z forward) to Blender's (x, -z, y)."""
    return Vector((v[0], -v[2], v[1]))


def quat_game(euler_deg):
    """Rotation given as game-frame Euler degrees (x, y, z), applied in X, Y, Z order, as a
    Blender quaternion."""
    rx, ry, rz = (math.radians(a) for a in euler_deg)
    q = Quaternion((1, 0, 0), rx)
    q = Quaternion((0, 0, 1), ry) @ q  # game Y is Blender Z
    q = Quaternion((0, -1, 0), rz) @ q  # game Z is Blender -Y
    return q


def rotate(point, rot):
    """A game-frame point turned by game-frame Euler degrees."""
    v = quat_game(rot) @ to_bl(point)
    return (v.x, v.z, -v.y)


class Part:
    """A named node of the model with its own faceted mesh, built from simple solids."""

    def __init__(self, name, parent=None, at=(0, 0, 0)):
        self.name = name
        self.bm = bmesh.new()
        self.mats = []
        mesh = bpy.data.meshes.new(name)
        self.obj = bpy.data.objects.new(name, mesh)
        bpy.context.scene.collection.objects.link(self.obj)
        self.obj.rotation_mode = "QUATERNION"
        if parent is not None:
            self.obj.parent = getattr(parent, "obj", parent)
        self.obj.location = to_bl(at)

    def _mat_index(self, c):
        m = material(c)
        if m not in self.mats:
            self.mats.append(m)
        return self.mats.index(m)

    def _add(self, geom, c, matrix):
        verts = [g for g in geom if isinstance(g, bmesh.types.BMVert)]
        bmesh.ops.transform(self.bm, matrix=matrix, verts=verts)
        idx = self._mat_index(c)
        for f in {f for v in verts for f in v.link_faces}:
            f.material_index = idx

    @staticmethod
    def _matrix(at, rot, scale, off=(0, 0, 0)):
        m = Matrix.Translation(to_bl(at)) @ quat_game(rot).to_matrix().to_4x4()
        m = m @ Matrix.Translation(to_bl(off))
        s = to_bl(scale)
        return m @ Matrix.Diagonal((abs(s[0]), abs(s[1]), abs(s[2]), 1.0))

    def box(self, c, size, at=(0, 0, 0), rot=(0, 0, 0), taper=1.0, off=(0, 0, 0), taper_z=1.0):
        """A box of `size` (x, y, z) whose base centre is at `at` (shifted by `off` before the
        rotation); `taper` narrows its top, `taper_z` its +z end."""
        r = bmesh.ops.create_cube(self.bm, size=1.0)
        for v in r["verts"]:
            v.co.z += 0.5
            if v.co.z > 0.5:
                v.co.x *= taper
                v.co.y *= taper
            if v.co.y < 0:  # Blender -y is the game's +z
                v.co.x *= taper_z
                v.co.z = 0.5 + (v.co.z - 0.5) * taper_z
        self._add(r["verts"], c, self._matrix(at, rot, size, off))
        return self

    def cyl(self, c, radius, height, at=(0, 0, 0), rot=(0, 0, 0), seg=6, top=None, scale=(1, 1, 1)):
        """A prism (or frustum with radius `top` at its top) standing on `at`."""
        top = radius if top is None else top
        r = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=seg,
                                  radius1=radius, radius2=top, depth=height)
        for v in r["verts"]:
            v.co.z += height / 2
        self._add(r["verts"], c, self._matrix(at, rot, scale))
        return self

    def ball(self, c, radius, at=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), subdiv=1,
             jitter=0.0, rng=None, flat_base=False):
        """An icosphere centred on `at`, optionally jittered for a hewn, rocky look."""
        r = bmesh.ops.create_icosphere(self.bm, subdivisions=subdiv, radius=radius)
        if jitter and rng is not None:
            for v in sorted(r["verts"], key=lambda v: (round(v.co.x, 4), round(v.co.y, 4), round(v.co.z, 4))):
                v.co *= 1.0 + rng.uniform(-jitter, jitter)
        if flat_base:
            for v in r["verts"]:
                v.co.z = max(v.co.z, -radius * 0.35)
        self._add(r["verts"], c, self._matrix(at, rot, scale))
        return self

    def cone(self, c, radius, height, at=(0, 0, 0), rot=(0, 0, 0), seg=6, scale=(1, 1, 1)):
        r = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=seg,
                                  radius1=radius, radius2=0.0, depth=height)
        for v in r["verts"]:
            v.co.z += height / 2
        self._add(r["verts"], c, self._matrix(at, rot, scale))
        return self

    def poly(self, c, points, height, at=(0, 0, 0), rot=(0, 0, 0)):
        """A slab extruded up from a polygon of game-frame (x, z) points."""
        vs = [self.bm.verts.new(to_bl((x, 0, z))) for x, z in points]
        top = [self.bm.verts.new(to_bl((x, height, z))) for x, z in points]
        n = len(points)
        faces = [self.bm.faces.new(list(reversed(vs))), self.bm.faces.new(top)]
        for i in range(n):
            j = (i + 1) % n
            faces.append(self.bm.faces.new((vs[i], vs[j], top[j], top[i])))
        bmesh.ops.recalc_face_normals(self.bm, faces=faces)
        self._add(vs + top, c, self._matrix(at, rot, (1, 1, 1)))
        return self

    def face(self, c, points):
        """One polygon through game-frame points, counter-clockwise seen from its front."""
        f = self.bm.faces.new([self.bm.verts.new(to_bl(q)) for q in points])
        f.material_index = self._mat_index(c)
        return self

    def finish(self):
        mesh = self.obj.data
        bmesh.ops.triangulate(self.bm, faces=self.bm.faces[:])
        self.bm.to_mesh(mesh)
        self.bm.free()
        for m in self.mats:
            mesh.materials.append(m)
        for p in mesh.polygons:
            p.use_smooth = False
        return self


def empty(name, parent=None, at=(0, 0, 0)):
    """A node without a mesh (a root, a socket)."""
    o = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(o)
    o.rotation_mode = "QUATERNION"
    if parent is not None:
        o.parent = getattr(parent, "obj", parent)
    o.location = to_bl(at)
    return o


class Node:
    """Wraps an empty so that parts and empties parent the same way."""

    def __init__(self, name, parent=None, at=(0, 0, 0)):
        self.obj = empty(name, parent, at)
        self.name = name


def triangles():
    return sum(len(o.data.polygons) for o in bpy.context.scene.objects if o.type == "MESH")


def add_clip(clip, duration, tracks):
    """A node-TRS clip: `tracks` maps an object to a list of (time, dict) keys where dict may
    hold 'at' (game position) and 'rot' (game Euler degrees). The first and last keys should
    sit at 0 and `duration` so the clip's length is the state's."""
    for obj, keys in tracks.items():
        ad = obj.animation_data or obj.animation_data_create()
        action = bpy.data.actions.new("%s|%s" % (clip, obj.name))
        ad.action = action
        base_loc = obj.location.copy()
        base_rot = obj.rotation_quaternion.copy()
        for t, k in keys:
            frame = t * FPS
            if "at" in k:
                obj.location = to_bl(k["at"])
                obj.keyframe_insert("location", frame=frame)
            if "rot" in k:
                obj.rotation_quaternion = quat_game(k["rot"])
                obj.keyframe_insert("rotation_quaternion", frame=frame)
        for fc in action.fcurves:
            for kp in fc.keyframe_points:
                kp.interpolation = "LINEAR"
        track = ad.nla_tracks.new()
        track.name = clip
        track.strips.new(clip, 0, action)
        ad.action = None
        obj.location = base_loc
        obj.rotation_quaternion = base_rot


def export(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_yup=True, export_apply=True,
        export_texcoords=False, export_normals=True, export_colors=False,
        export_materials="EXPORT", export_animations=True, export_frame_range=False,
        export_force_sampling=False, export_nla_strips=True, export_def_bones=False,
        export_current_frame=False, export_skins=False, export_morph=False,
        export_lights=False, export_cameras=False, export_extras=False,
        export_optimize_animation_size=False, will_save_settings=False)
    print("wrote %s (%d triangles)" % (path, triangles()))


def bounds(objs=None):
    objs = objs or [o for o in bpy.context.scene.objects if o.type == "MESH"]
    bpy.context.view_layer.update()
    pts = [o.matrix_world @ Vector(c) for o in objs for c in o.bound_box]
    lo = Vector((min(p[i] for p in pts) for i in range(3)))
    hi = Vector((max(p[i] for p in pts) for i in range(3)))
    return lo, hi


def strip_png_text(path):
    """Drops the PNG's text chunks, where the renderer writes its timings."""
    with open(path, "rb") as f:
        data = f.read()
    out, pos = [data[:8]], 8
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        if data[pos + 4:pos + 8] != b"tEXt":
            out.append(data[pos:pos + 12 + n])
        pos += 12 + n
    with open(path, "wb") as f:
        f.write(b"".join(out))


def render_view(path, matrix, half_height, width, height, samples=16):
    """Renders the scene through an orthographic camera placed by a game-frame `matrix` looking
    along its +z (the game's camera convention) with `half_height` metres above and below."""
    scene = bpy.context.scene
    cam_data = bpy.data.cameras.new("ViewCamera")
    cam_data.type = "ORTHO"
    cam_data.ortho_scale = 2 * half_height * max(width, height) / height
    cam_data.clip_start = 0.1
    cam_data.clip_end = 300
    cam = bpy.data.objects.new("ViewCamera", cam_data)
    scene.collection.objects.link(cam)
    # Blender's camera looks down its -z with +y up; the game's down its +z (Blender -y).
    turn = Matrix(((-1, 0, 0, 0), (0, 0, 1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))
    world = matrix @ turn
    world = world @ Matrix.Translation((0, 0, 100))
    cam.matrix_world = world
    scene.camera = cam
    render(path, size=width, height=height, framed=False, samples=samples)
    bpy.data.objects.remove(cam)


def render(path, size=128, background=None, yaw=35.0, pitch=28.0, margin=1.12, samples=24,
           height=None, framed=True):
    """Renders the scene's meshes to a square PNG, framed by an orthographic camera from the
    front-right and above; transparent unless `background` (a colour) is given. Unframed, it
    renders through the scene's camera as it stands, `size` by `height` pixels."""
    scene = bpy.context.scene
    if framed:
        cam = frame(scene, yaw, pitch, margin)
    else:
        cam = None
    sun = light(scene)
    settings(scene, path, size, height or size, samples, background)
    bpy.ops.render.render(write_still=True)
    strip_png_text(path)
    for o in (cam, sun):
        if o is not None:
            bpy.data.objects.remove(o)


def frame(scene, yaw, pitch, margin):
    lo, hi = bounds()
    centre = (lo + hi) / 2
    cam_data = bpy.data.cameras.new("IconCamera")
    cam_data.type = "ORTHO"
    cam = bpy.data.objects.new("IconCamera", cam_data)
    scene.collection.objects.link(cam)
    direction = Vector((math.sin(math.radians(yaw)) * math.cos(math.radians(pitch)),
                        -math.cos(math.radians(yaw)) * math.cos(math.radians(pitch)),
                        math.sin(math.radians(pitch))))
    cam.location = centre + direction * 50
    cam.rotation_euler = direction.to_track_quat("Z", "Y").to_euler()
    bpy.context.view_layer.update()
    view = cam.matrix_world.inverted()
    corners = [view @ Vector((x, y, z)) for x in (lo.x, hi.x) for y in (lo.y, hi.y) for z in (lo.z, hi.z)]
    extent = max(max(abs(c.x) for c in corners), max(abs(c.y) for c in corners)) * 2
    cam_data.ortho_scale = extent * margin
    cam_data.clip_end = 200
    scene.camera = cam
    return cam


def light(scene):
    sun_data = bpy.data.lights.new("IconSun", "SUN")
    sun_data.energy = 3.2
    sun_data.angle = math.radians(12)
    sun = bpy.data.objects.new("IconSun", sun_data)
    sun.rotation_euler = Euler((math.radians(50), math.radians(10), math.radians(-30)))
    scene.collection.objects.link(sun)
    return sun


def settings(scene, path, width, height, samples, background):
    world = bpy.data.worlds.new("IconWorld")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.55, 0.62, 0.70, 1)
    world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.9
    scene.world = world

    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = samples
    scene.cycles.use_denoising = False
    scene.cycles.seed = 1
    scene.render.resolution_x, scene.render.resolution_y = width, height
    scene.render.resolution_percentage = 100
    scene.render.film_transparent = background is None
    scene.render.image_settings.file_format = "PNG"
    scene.render.image_settings.color_mode = "RGBA"
    scene.view_settings.view_transform = "Standard"
    scene.render.filepath = path
    # No date, time or file names in the PNG: a rebuild writes the same bytes.
    for prop in dir(scene.render):
        if prop.startswith("use_stamp"):
            setattr(scene.render, prop, False)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    if background is not None:
        # The background shows in the image but does not light the model.
        scene.render.film_transparent = False
        bg = [srgb_to_linear(c) for c in hex_rgb(color(background))] + [1.0]
        mix = world.node_tree.nodes.new("ShaderNodeMixShader")
        lp = world.node_tree.nodes.new("ShaderNodeLightPath")
        cam_bg = world.node_tree.nodes.new("ShaderNodeBackground")
        cam_bg.inputs["Color"].default_value = bg
        out = world.node_tree.nodes["World Output"]
        links = world.node_tree.links
        links.new(lp.outputs["Is Camera Ray"], mix.inputs["Fac"])
        links.new(world.node_tree.nodes["Background"].outputs[0], mix.inputs[1])
        links.new(cam_bg.outputs[0], mix.inputs[2])
        links.new(mix.outputs[0], out.inputs["Surface"])


def root(name, lift=0.0):
    """The model's root node, named after its file. The prefabs hang a model on the node of its
    stand-in shape, which sits `lift` above the object's ground point (the middle of the shape);
    the root takes that back so the model stands on the ground."""
    return Node(name, at=(0, -lift, 0))


def build_all(models, family, spacing=2.5, per_row=5, preview_yaw=20):
    """Exports each of `models` (name -> (lift, build(root))); with --preview DIR also renders
    the family standing in rows as DIR/<family>.png."""
    opts = args()
    for name, (lift, build) in models.items():
        reset()
        build(root(name, lift))
        export(os.path.join(opts["out"], name + ".glb"))
    if opts["preview"]:
        reset()
        for i, (name, (lift, build)) in enumerate(models.items()):
            r = root(name, lift)
            build(r)
            r.obj.location = to_bl(((i % per_row) * spacing, 0, -(i // per_row) * spacing))
        render(os.path.join(opts["preview"], family + ".png"), size=768, yaw=preview_yaw, pitch=30,
               background="#DDE7EA")
