#!/usr/bin/env python3
"""Writes the page's copy of each model (.glb) with its JSON chunk made shorter: every number
in the shortest form that reads back as the same 32-bit float (the exporter writes each one
with a double's seventeen digits), no spaces, no exporter's name. The binary chunk is kept
byte for byte, so the model reads back the same; the script checks it before writing.

  pack_models.py SOURCE_DIR OUT_DIR
"""
import json
import os
import struct
import sys

GLB_MAGIC, JSON_CHUNK = 0x46546C67, 0x4E4F534A


def as_float32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def shortest(x):
    """The shortest text of x that reads back as the same 32-bit float."""
    if isinstance(x, bool) or not isinstance(x, float):
        return x
    if x != x or x in (float('inf'), float('-inf')):
        return x
    target = struct.pack('<f', x)
    for digits in range(1, 10):
        y = float('%.*g' % (digits, x))
        if struct.pack('<f', y) == target:
            return y
    return x


def shorten(v):
    if isinstance(v, dict):
        return {k: shorten(e) for k, e in v.items()}
    if isinstance(v, list):
        return [shorten(e) for e in v]
    return shortest(v)


def same(a, b):
    """Whether b holds what a does, numbers compared as 32-bit floats."""
    if isinstance(a, dict):
        return isinstance(b, dict) and a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, float) or isinstance(b, float):
        return isinstance(b, (int, float)) and not isinstance(b, bool) and as_float32(a) == as_float32(b)
    return a == b


def pack(glb):
    if len(glb) < 20:
        raise ValueError('not a glTF binary')
    magic, version, length = struct.unpack_from('<III', glb, 0)
    chunk_length, chunk_type = struct.unpack_from('<II', glb, 12)
    if magic != GLB_MAGIC or chunk_type != JSON_CHUNK or length != len(glb):
        raise ValueError('not a glTF binary')
    gltf = json.loads(glb[20:20 + chunk_length])
    packed = shorten(gltf)
    packed.get('asset', {}).pop('generator', None)
    text = json.dumps(packed, separators=(',', ':'), ensure_ascii=False).encode()
    check = json.loads(text)
    gltf.get('asset', {}).pop('generator', None)
    if not same(gltf, check):
        raise ValueError('the shorter JSON does not read back the same')
    text += b' ' * (-len(text) % 4)  # chunks keep a length that is a multiple of four
    rest = glb[20 + chunk_length:]
    head = struct.pack('<III', magic, version, 12 + 8 + len(text) + len(rest))
    return head + struct.pack('<II', len(text), JSON_CHUNK) + text + rest


def main():
    source, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    # A model gone from the source goes from the copy too.
    for name in os.listdir(out):
        if not os.path.exists(os.path.join(source, name)):
            os.remove(os.path.join(out, name))
    for name in sorted(os.listdir(source)):
        if not name.endswith('.glb'):
            continue
        with open(os.path.join(source, name), 'rb') as f:
            glb = f.read()
        try:
            packed = pack(glb)
        except ValueError as e:
            sys.exit(f'pack_models: {name}: {e}')
        tmp = os.path.join(out, name + '.tmp')
        with open(tmp, 'wb') as f:
            f.write(packed)
        os.replace(tmp, os.path.join(out, name))


if __name__ == '__main__':
    main()
