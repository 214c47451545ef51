"""A small reader of glTF 2.0 binaries (.glb): enough to check what the game's models promise
(header, JSON chunk, named nodes, clips and their lengths, triangle counts) without Blender."""
import json
import struct


class GlbError(ValueError):
    pass


class Glb:
    def __init__(self, data):
        if len(data) < 20:
            raise GlbError("shorter than a glTF binary header")
        magic, version, length = struct.unpack_from("<4sII", data, 0)
        if magic != b"glTF":
            raise GlbError("not a glTF binary (magic %r)" % magic)
        if version != 2:
            raise GlbError("glTF binary version %d, not 2" % version)
        if length != len(data):
            raise GlbError("header says %d bytes, the file has %d" % (length, len(data)))
        json_len, json_type = struct.unpack_from("<I4s", data, 12)
        if json_type != b"JSON" or 20 + json_len > len(data):
            raise GlbError("the first chunk is not a whole JSON chunk")
        try:
            self.json = json.loads(data[20:20 + json_len])
        except ValueError as e:
            raise GlbError("the JSON chunk does not parse: %s" % e)
        if self.json.get("asset", {}).get("version") != "2.0":
            raise GlbError("asset.version is not 2.0")
        pos = 20 + json_len
        self.bin = b""
        if pos + 8 <= len(data):
            bin_len, bin_type = struct.unpack_from("<I4s", data, pos)
            if bin_type != b"BIN\0" or pos + 8 + bin_len > len(data):
                raise GlbError("the second chunk is not a whole BIN chunk")
            self.bin = data[pos + 8:pos + 8 + bin_len]
        for buf in self.json.get("buffers", []):
            if "uri" not in buf and buf["byteLength"] > len(self.bin):
                raise GlbError("a buffer runs past the BIN chunk")

    @classmethod
    def read(cls, path):
        with open(path, "rb") as f:
            return cls(f.read())

    def node_names(self):
        return {n.get("name") for n in self.json.get("nodes", [])}

    def roots(self):
        scene = self.json["scenes"][self.json.get("scene", 0)]
        return [self.json["nodes"][i] for i in scene["nodes"]]

    def clips(self):
        """Clip name -> length in seconds (the latest key of any of its channels)."""
        acc = self.json.get("accessors", [])
        return {a.get("name"): max(acc[s["input"]]["max"][0] for s in a["samplers"])
                for a in self.json.get("animations", [])}

    def triangles(self):
        """Triangles drawn: each mesh's count once for every node that draws it."""
        acc = self.json.get("accessors", [])
        per_mesh = []
        for mesh in self.json.get("meshes", []):
            n = 0
            for prim in mesh["primitives"]:
                if prim.get("mode", 4) != 4:
                    raise GlbError("a primitive that is not a triangle list")
                key = prim["indices"] if "indices" in prim else prim["attributes"]["POSITION"]
                n += acc[key]["count"] // 3
            per_mesh.append(n)
        return sum(per_mesh[n["mesh"]] for n in self.json.get("nodes", []) if "mesh" in n)
