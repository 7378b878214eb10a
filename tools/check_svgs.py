#!/usr/bin/env python3
"""Sprite checker: every SVG under assets/sprites/ must render the same in SDL_image's nanosvg
and in browsers, and every picture the data tables or the sprite contract name must exist.

Checks, per file: parses as XML; root <svg> has width, height and a viewBox; only the element and
attribute subset in docs/art.md; paints are #RRGGBB, none or url(#id) of a gradient defined in the
same file; no text, filters, masks, clipping, patterns, styles, images or external references.
Then: the pictures named by st1..st6_mission_cost (St_shop_item_image), Guest_cost (one icon per
Guest_level), Character_script (character_image), and the fixed names of the folder scheme.
Prints one line per problem (file and reason) and the total size; exits 1 when anything fails.
It only reads; it never edits a file.

Usage: tools/check_svgs.py [repo root]   (defaults to the folder above tools/)
"""
import gzip
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

SVG_NS = '{http://www.w3.org/2000/svg}'

ELEMENTS = {'svg', 'g', 'defs', 'path', 'rect', 'circle', 'ellipse', 'line', 'polyline', 'polygon',
            'linearGradient', 'radialGradient', 'stop'}
PRESENTATION = {'fill', 'stroke', 'stroke-width', 'stroke-linejoin', 'stroke-linecap', 'opacity',
                'fill-opacity', 'stroke-opacity', 'transform'}
ATTRIBUTES = {
    'svg': {'width', 'height', 'viewBox'},
    'g': {'id'},
    'defs': set(),
    'path': {'d'},
    'rect': {'x', 'y', 'width', 'height', 'rx', 'ry'},
    'circle': {'cx', 'cy', 'r'},
    'ellipse': {'cx', 'cy', 'rx', 'ry'},
    'line': {'x1', 'y1', 'x2', 'y2'},
    'polyline': {'points'},
    'polygon': {'points'},
    'linearGradient': {'id', 'x1', 'y1', 'x2', 'y2', 'gradientUnits', 'gradientTransform'},
    'radialGradient': {'id', 'cx', 'cy', 'r', 'fx', 'fy', 'gradientUnits', 'gradientTransform'},
    'stop': {'offset', 'stop-color', 'stop-opacity'},
}
NO_PRESENTATION = {'svg', 'defs', 'linearGradient', 'radialGradient', 'stop'}
PAINT = re.compile(r'^(none|#[0-9A-Fa-f]{6}|#[0-9A-Fa-f]{3}|url\(#([A-Za-z_][\w-]*)\))$')
NUMBER_LIST = re.compile(r'^[-+0-9.eE,\s]+$')

# The folder scheme of docs/art.md: names the layouts and animators rely on.
def contract_names():
    names = []
    for s in range(1, 7):
        names += ['Stage%02d/%s' % (s, p) for p in ('background', 'front', 'counter', 'food')]
        names += ['Characters/streamer_st%02d_%s' % (s, v)
                  for v in ('idle', 'down', 'up', 'fail', 'success', 'pose_01', 'pose_02')]
    names += ['Stage06/total_bunsik'] + ['Stage06/food_%02d' % i for i in range(1, 8)]
    names += ['Stage01/speaker', 'Stage02/umbrella']
    names += ['Characters/attacker_normal', 'Characters/attacker_fail', 'Characters/balloon_empty']
    for e in range(1, 6):
        names += ['Characters/employee_st%02d_%s' % (e, v) for v in ('normal', 'disabled', 'avoid')]
        names += ['Avoid/avoid_button_st%02d_on' % e, 'Avoid/avoid_button_st%02d_off' % e]
    names += ['Characters/broadcast_streamer_%s' % v for v in ('normal', 'down', 'up')]
    for kind in ('alba', 'emo', 'delivery'):
        names += ['Characters/%s_%02d' % (kind, lv) for lv in (1, 2, 3)]
    names += ['Guests/guest_%02d' % i for i in range(1, 16)]
    names += ['GuestIcons/window_guest_lv_%02d' % i for i in range(1, 16)]
    names += ['CharacterScriptIcons/default']
    names += ['Effects/%s' % e for e in ('money', 'gem', 'miss', 'booster', 'plate', 'plate_empty', 'touch_ring',
                                         'warning_light_on', 'warning_light_off', 'rain_drop',
                                         'booster_01', 'booster_02', 'booster_03', 'booster_04')]
    names += ['UI/%s' % u for u in (
        'panel', 'panel_header', 'button_primary', 'button_secondary', 'button_disabled', 'close',
        'icon_money', 'icon_gem', 'icon_ticket', 'icon_subscriber', 'icon_booster', 'icon_ad', 'icon_levelup',
        'icon_mission', 'icon_shop', 'icon_employee', 'icon_map', 'icon_option', 'icon_onair', 'gauge_back',
        'gauge_fill', 'check', 'lock', 'sound_on', 'sound_off', 'title_logo', 'title_background')]
    names += ['Cuts/start_%02d' % i for i in range(1, 5)] + ['Cuts/ending_%02d' % i for i in range(1, 5)]
    names += ['Map/route', 'Map/marker_current', 'Map/marker_locked'] + ['Map/stall_icon_%02d' % i for i in range(1, 7)]
    return names


def local(tag):
    return tag[len(SVG_NS):] if tag.startswith(SVG_NS) else tag


def check_file(path, rel, problems):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        problems.append('%s: not well-formed XML (%s)' % (rel, e))
        return
    if local(root.tag) != 'svg':
        problems.append('%s: root element is <%s>, expected <svg>' % (rel, local(root.tag)))
        return
    if not root.tag.startswith(SVG_NS):
        problems.append('%s: root lacks xmlns="http://www.w3.org/2000/svg" (browsers will not draw it)' % rel)
    for a in ('width', 'height', 'viewBox'):
        if a not in root.attrib:
            problems.append('%s: root <svg> has no %s' % (rel, a))
    vb = root.attrib.get('viewBox', '').replace(',', ' ').split()
    if 'viewBox' in root.attrib and (len(vb) != 4 or not all(NUMBER_LIST.match(v) for v in vb)):
        problems.append('%s: viewBox "%s" is not four numbers' % (rel, root.attrib['viewBox']))
    ids, refs = set(), []
    for el in root.iter():
        tag = local(el.tag)
        if not isinstance(el.tag, str) or tag not in ELEMENTS:
            problems.append('%s: element <%s> is not allowed (see docs/art.md, SVG rules)' % (rel, tag))
            continue
        if (el.text or '').strip():
            problems.append('%s: <%s> holds text; the game draws all text itself' % (rel, tag))
        allowed = ATTRIBUTES[tag] | (set() if tag in NO_PRESENTATION else PRESENTATION | {'id'})
        for name, value in el.attrib.items():
            if name.startswith('{'):
                problems.append('%s: <%s> uses namespaced attribute %s (no xlink or external references)' % (rel, tag, name))
                continue
            if name not in allowed:
                problems.append('%s: <%s> attribute "%s" is not allowed' % (rel, tag, name))
                continue
            if name in ('fill', 'stroke', 'stop-color'):
                m = PAINT.match(value.strip())
                if not m:
                    problems.append('%s: <%s> %s="%s" must be #RRGGBB, none or url(#id)' % (rel, tag, name, value))
                elif m.group(2):
                    refs.append(m.group(2))
            if name == 'id':
                ids.add(value)
        if tag in ('linearGradient', 'radialGradient') and 'id' not in el.attrib:
            problems.append('%s: <%s> without an id can never be used' % (rel, tag))
    for r in refs:
        if r not in ids:
            problems.append('%s: url(#%s) names no gradient in this file' % (rel, r))


def table_names(json_dir, problems):
    """(picture path, where it was named) for every picture the data tables name."""
    out = []
    def rows(name):
        p = os.path.join(json_dir, name + '.json')
        try:
            with open(p, encoding='utf-8') as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            problems.append('Json/%s.json: cannot read (%s)' % (name, e))
            return []
        r = data.get('data') if isinstance(data, dict) else None
        if not isinstance(r, list):
            problems.append('Json/%s.json: no "data" list' % name)
            return []
        return r
    for s in range(1, 7):
        table = 'st%d_mission_cost' % s
        for i, row in enumerate(rows(table)):
            v = row.get('St_shop_item_image') if isinstance(row, dict) else None
            if isinstance(v, str) and v.strip():
                out.append(('ShopItemImages/' + v.strip(), 'Json/%s.json row %d (St_shop_item_image)' % (table, i + 1)))
    for i, row in enumerate(rows('Guest_cost')):
        lv = row.get('Guest_level') if isinstance(row, dict) else None
        if isinstance(lv, int):
            out.append(('GuestIcons/window_guest_lv_%02d' % lv, 'Json/Guest_cost.json row %d (Guest_level)' % (i + 1)))
    for i, row in enumerate(rows('Character_script')):
        v = row.get('character_image') if isinstance(row, dict) else None
        if isinstance(v, str) and v.strip():
            out.append(('CharacterScriptIcons/' + v.strip(), 'Json/Character_script.json row %d (character_image)' % (i + 1)))
    return out


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    sprites = os.path.join(repo, 'assets', 'sprites')
    problems = []
    total_raw, blob, count = 0, [], 0
    for dirpath, _, files in sorted(os.walk(sprites)):
        for fn in sorted(files):
            if not fn.endswith('.svg'):
                continue
            p = os.path.join(dirpath, fn)
            rel = os.path.relpath(p, sprites)
            with open(p, 'rb') as f:
                b = f.read()
            total_raw += len(b)
            blob.append(b)
            count += 1
            check_file(p, rel, problems)
    needed = [(n, 'the sprite folder scheme (docs/art.md)') for n in contract_names()]
    needed += table_names(os.path.join(repo, 'assets', 'Json'), problems)
    seen = set()
    for name, where in needed:
        if name in seen:
            continue
        seen.add(name)
        if not os.path.isfile(os.path.join(sprites, name + '.svg')):
            problems.append('assets/sprites/%s.svg is missing; named by %s (draw it or fix the name)' % (name, where))
    gz = len(gzip.compress(b''.join(blob), 9))
    for line in problems:
        print('check_svgs: ' + line)
    print('check_svgs: %d SVG files, %d bytes (%.1f KB gzip), %d pictures named, %d problems'
          % (count, total_raw, gz / 1024.0, len(seen), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
