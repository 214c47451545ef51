"""The app's launcher icons: a palm islet on the sea (AppIcon_192.png, AppIcon_512.png)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
import decor  # noqa: E402


def main():
    opts = c.args()
    out = opts.get("atlas") or "content/Atlas"
    c.reset()
    root = c.Node("AppIcon")
    isle = c.Part("Isle", root)
    isle.cyl("wet_sand", 1.6, 0.2, at=(0, -0.2, 0), seg=9, top=1.45)
    isle.cyl("sand", 1.45, 0.18, at=(0, 0, 0), seg=9, top=1.1)
    isle.cyl("sea", 2.6, 0.06, at=(0, -0.24, 0), seg=12)
    isle.finish()
    palm = c.Node("Palm", root, at=(-0.15, 0.15, -0.1))
    decor.palm(palm, 7, height=2.2, lean=16.0)
    for size in (192, 512):
        c.render(os.path.join(out, "AppIcon_%d.png" % size), size=size, background="deep_sea",
                 margin=1.05, samples=32 if size > 200 else 24)


if __name__ == "__main__":
    main()
