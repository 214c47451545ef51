"""The page's model packer: shorter JSON that reads back as the same 32-bit floats, the binary
chunk untouched, and anything that is not a glTF binary refused."""
import json
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'client', 'web'))
import pack_models  # noqa: E402


def glb(gltf, binary=b'\x01\x02\x03\x04'):
    text = json.dumps(gltf).encode()
    text += b' ' * (-len(text) % 4)
    rest = struct.pack('<II', len(binary), 0x004E4942) + binary
    head = struct.pack('<III', pack_models.GLB_MAGIC, 2, 12 + 8 + len(text) + len(rest))
    return head + struct.pack('<II', len(text), pack_models.JSON_CHUNK) + text + rest


def chunks(data):
    length, = struct.unpack_from('<I', data, 12)
    return json.loads(data[20:20 + length]), data[20 + length:]


class PackModelsTest(unittest.TestCase):
    def test_numbers_take_their_shortest_float32_form(self):
        f32 = pack_models.as_float32
        for written, shown in [(f32(0.1), '0.1'), (f32(-0.68), '-0.68'), (f32(1 / 3), '0.33333334'),
                               (1.0, '1.0'), (f32(1e-8), '1e-08'), (-0.0, '-0.0'), (3, '3')]:
            with self.subTest(written=written):
                self.assertEqual(json.dumps(pack_models.shortest(written)), shown)
                self.assertEqual(f32(pack_models.shortest(written)), f32(written))

    def test_a_model_packs_shorter_and_reads_back_the_same(self):
        gltf = {'asset': {'generator': 'an exporter', 'version': '2.0'},
                'nodes': [{'name': 'Arm', 'translation': [0.10000000149011612, -0.09999999403953552, 0],
                           'rotation': [0, 0, -0.04361938312649727, 0.9990482330322266]}],
                'accessors': [{'count': 48, 'max': [0.07500000298023224, 0, 0.08500000089406967]}]}
        source = glb(gltf)
        packed = pack_models.pack(source)
        self.assertLess(len(packed), len(source))
        self.assertEqual(struct.unpack_from('<I', packed, 8)[0], len(packed))
        self.assertEqual(len(packed) % 4, 0)
        got, binary = chunks(packed)
        self.assertEqual(binary, chunks(source)[1])
        self.assertNotIn('generator', got['asset'])
        del gltf['asset']['generator']
        self.assertTrue(pack_models.same(gltf, got))
        self.assertEqual(got['nodes'][0]['translation'], [0.1, -0.099999994, 0])

    def test_what_is_not_a_glb_is_refused(self):
        good = glb({'asset': {'version': '2.0'}})
        for name, data in [('text', b'glTF but not really.'), ('too short', b'glTF'), ('a wrong length', good[:-4]),
                           ('no JSON chunk first', good[:16] + b'BIN\x00' + good[20:])]:
            with self.subTest(name):
                with self.assertRaises(ValueError):
                    pack_models.pack(data)


if __name__ == '__main__':
    unittest.main()
