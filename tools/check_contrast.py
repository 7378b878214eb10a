#!/usr/bin/env python3
"""Every label of every layout against what is drawn behind it: WCAG AA for normal text, 4.5:1.

Usage: tools/check_contrast.py [ROOT]   (exit 1 and one line per failing text otherwise)

The background of a label is the topmost picture under its centre: an earlier sibling (drawn
before it) or an ancestor. A picture's colour is its tint times the face of its SVG (the last of
its largest shapes, which is what the eye sees: a button's face over its shadow); a tint that is
partly transparent is laid over what lies further down. Every colour a label's text uses counts:
the label's own and each <color=#...> of its text. Labels the code fills in are checked by the
colours the layout gives them; the code's own <color> highlights are listed in CODE_HIGHLIGHTS
with a label they are written into.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

MIN_RATIO = 4.5
SVG_NS = "{http://www.w3.org/2000/svg}"

# Highlights the windows write into their texts (src/ui), each judged on the background of a label
# it is written into.
CODE_HIGHLIGHTS = [
    ("GameScene", "canvas/Windows/LevelupWindow/Window/Box/MainBox/Desc", "#F5CA65"),
    ("GameScene", "canvas/Windows/LevelupWindow/Window/Box/GemBox/Desc", "#B9F673"),
    ("GameScene", "canvas/Windows/ShopWindow/Window/Box/Lines/TemplateShopBox/Desc", "#F3C720"),
    ("GameScene", "canvas/Windows/ShopWindow/Window/Box/Lines/TemplateShopBox/Desc", "#B9F673"),
    ("GameScene", "canvas/HUD/SubscriberBox/Buff", "#F7CF6B"),
]


def parse_hex(text):
    text = text.lstrip("#")
    if len(text) == 3:
        text = "".join(c * 2 for c in text)
    r, g, b = (int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    a = int(text[6:8], 16) / 255.0 if len(text) >= 8 else 1.0
    return (r, g, b, a)


def luminance(rgb):
    def channel(c):
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def over(top, bottom):
    a = top[3]
    return tuple(top[i] * a + bottom[i] * (1 - a) for i in range(3)) + (1.0,)


class Faces:
    """The face colour of each picture, read once from its SVG."""

    def __init__(self, sprite_dir):
        self.sprite_dir = sprite_dir
        self.cache = {}

    def of(self, path):
        if path not in self.cache:
            self.cache[path] = self._read(path)
        return self.cache[path]

    def _read(self, path):
        file = os.path.join(self.sprite_dir, path + ".svg")
        if not os.path.exists(file):
            return None
        shapes = []
        for element in ET.parse(file).iter():
            fill = element.get("fill")
            if not fill or not fill.startswith("#") or float(element.get("opacity", "1")) < 0.9:
                continue
            w = float(element.get("width", "0") or 0)
            h = float(element.get("height", "0") or 0)
            if element.tag == SVG_NS + "circle":
                w = h = 2 * float(element.get("r", "0"))
            shapes.append((w * h, parse_hex(fill)))
        if not shapes:
            return None
        largest = max(area for area, _ in shapes)
        return [colour for area, colour in shapes if area >= 0.8 * largest][-1]


def picture_colour(node, faces):
    image = node.get("image")
    if image is None:
        return None
    tint = parse_hex(image.get("color", "#FFFFFF"))
    path = image.get("path", "")
    face = faces.of(path) if path else (1.0, 1.0, 1.0, 1.0)
    if face is None:
        return None  # art, not a flat face: nothing to judge against
    return (face[0] * tint[0], face[1] * tint[1], face[2] * tint[2], tint[3] * face[3])


def centre(node, parent):
    """Where a node's centre sits in its parent's frame (an anchor counts from the parent's edge)."""
    pos = node.get("pos") or [0, 0]
    anchor = node.get("anchor") or [0, 0]
    size = (parent.get("size") or [0, 0]) if parent is not None else [0, 0]
    return (pos[0] + anchor[0] * size[0], pos[1] + anchor[1] * size[1])


def contains(node, parent, point):
    x, y = centre(node, parent)
    size = node.get("size") or [0, 0]
    return abs(point[0] - x) <= size[0] / 2 and abs(point[1] - y) <= size[1] / 2


def fold(layers):
    colour = (0.169, 0.118, 0.227, 1.0)  # the camera's background, #2B1E3A
    for layer in reversed(layers):
        colour = over(layer, colour)
    return colour


def background(label_node, ancestors, faces):
    """The colour under a label's centre; ancestors are (node, index of the path's child in it)."""
    layers = []

    def opaque(colour):
        if colour is None:
            return False
        layers.append(colour)
        return colour[3] >= 0.99

    if opaque(picture_colour(label_node, faces)):
        return fold(layers)
    child = label_node
    point = (0.0, 0.0)
    for parent, index in reversed(ancestors):
        x, y = centre(child, parent)
        point = (point[0] + x, point[1] + y)
        for sibling in reversed(parent.get("children", [])[:index]):
            if sibling.get("active", True) and contains(sibling, parent, point):
                if opaque(picture_colour(sibling, faces)):
                    return fold(layers)
        if opaque(picture_colour(parent, faces)):
            return fold(layers)
        child = parent
    return fold(layers) if layers else None


def text_colours(label):
    colours = [label.get("color", "#FFFFFF")]
    colours += re.findall(r"<color=(#[0-9A-Fa-f]{6,8})>", label.get("text", ""))
    return colours


def walk(node, ancestors, faces, layout, path, failures):
    name = path + "/" + node.get("name", "?")
    label = node.get("label")
    if label is not None and ancestors:
        back = background(node, ancestors, faces)
        if back is not None:
            for colour in text_colours(label):
                value = ratio(parse_hex(colour), back)
                if value < MIN_RATIO:
                    shown = "#%02X%02X%02X" % tuple(round(c * 255) for c in back[:3])
                    failures.append("%s: %s text %s on %s is %.2f:1 (needs %.1f:1)"
                                    % (layout, name.lstrip("/"), colour, shown, value, MIN_RATIO))
    for index, child in enumerate(node.get("children", [])):
        walk(child, ancestors + [(node, index)], faces, layout, name, failures)


def background_of_path(layout, path, faces):
    """The background of the node at a slash path, or None when there is no such node."""
    ancestors = []
    nodes = layout["nodes"]
    parent = None
    node = None
    for part in path.split("/"):
        index = next((i for i, n in enumerate(nodes) if n.get("name") == part), None)
        if index is None:
            return None
        if parent is not None:
            ancestors.append((parent, index))
        node = nodes[index]
        parent = node
        nodes = node.get("children", [])
    return background(node, ancestors, faces)


def check(root):
    faces = Faces(os.path.join(root, "assets", "sprites"))
    failures = []
    layouts = {}
    folder = os.path.join(root, "assets", "layouts")
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".json"):
            continue
        with open(os.path.join(folder, file), encoding="utf-8") as handle:
            layout = json.load(handle)
        layouts[file[:-5]] = layout
        for node in layout["nodes"]:
            walk(node, [], faces, file[:-5], "", failures)
    for layout, path, colour in CODE_HIGHLIGHTS:
        back = background_of_path(layouts[layout], path, faces)
        if back is None:
            failures.append("code: %s: no node %s to judge %s against (fix CODE_HIGHLIGHTS)" % (layout, path, colour))
            continue
        value = ratio(parse_hex(colour), back)
        if value < MIN_RATIO:
            failures.append("code: %s highlight %s is %.2f:1 (needs %.1f:1)" % (path, colour, value, MIN_RATIO))
    return failures


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    failures = check(root)
    for line in failures:
        print(line)
    if failures:
        print("%d texts below %.1f:1: darken or lighten the text, or the picture behind it" % (len(failures), MIN_RATIO))
        return 1
    print("every text reads at %.1f:1 or better" % MIN_RATIO)
    return 0


if __name__ == "__main__":
    sys.exit(main())
