#!/usr/bin/env python3
"""Checks that everything the layouts and animations name exists, and that every animation trigger the
code fires is understood by the animators that receive it.

Usage: tools/check_assets.py [REPO_ROOT]. Prints one line per problem (file, where, what) and exits 1 on any.
"""
import json
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
ASSETS = os.path.join(ROOT, 'assets')
problems = []

# The triggers each kind of character must answer, as the game's controllers fire them.
TRIGGER_FAMILIES = {
    r'streamer_st0[1-6]': ['ClickerDown', 'ClickerUp', 'AvoidFail', 'AvoidSuccess'],
    r'employee_st0[1-5]': ['Normal', 'Disabled', 'Avoid'],
    r'attack_character': ['AvoidFail', 'Normal'],
    r'broadcast_streamer': ['Normal', 'ClickDown', 'ClickUp'],
    r'broadcast_plate': ['Normal', 'NewPlate'],
    r'booster_effect': ['Play', 'Normal'],
    r'warning_light': ['On', 'Off'],
}


def rel(path):
    return os.path.relpath(path, ROOT)


def load_json(path):
    try:
        with open(path, encoding='utf-8') as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        problems.append(f'{rel(path)}: cannot be read as JSON: {e}')
        return None


def sprite_exists(name):
    return os.path.isfile(os.path.join(ASSETS, 'sprites', name + '.svg'))


def anim_triggers(definition):
    triggers = set()
    for t in definition.get('transitions', []):
        if 'trigger' in t:
            triggers.add(t['trigger'])
    return triggers


def check_animations():
    anims = {}
    folder = os.path.join(ASSETS, 'anims')
    for name in sorted(os.listdir(folder)):
        if not name.endswith('.json'):
            continue
        path = os.path.join(folder, name)
        definition = load_json(path)
        if definition is None:
            continue
        anims[name[:-5]] = definition
        for state, body in definition.get('states', {}).items():
            for frame in body.get('frames', []):
                if not sprite_exists(frame):
                    problems.append(f'{rel(path)}: state {state}: sprite {frame} does not exist under assets/sprites/')
    for pattern, triggers in TRIGGER_FAMILIES.items():
        matched = [n for n in anims if re.fullmatch(pattern, n)]
        if not matched:
            problems.append(f'assets/anims: no animation matches {pattern}')
        for name in matched:
            missing = [t for t in triggers if t not in anim_triggers(anims[name])]
            if missing:
                problems.append(f'assets/anims/{name}.json: the code fires {", ".join(missing)}, which no transition takes')
    return anims


def walk(nodes, path=''):
    for node in nodes:
        here = f'{path}/{node.get("name", "?")}' if path else node.get('name', '?')
        yield here, node
        yield from walk(node.get('children', []), here)


def check_layout(path, anims):
    layout = load_json(path)
    if layout is None:
        return
    node_paths = {where for where, _ in walk(layout.get('nodes', []))}

    def names_missing_sprite(value):
        # Component settings hold node paths (references) and sprite paths (pictures).
        return isinstance(value, str) and '/' in value and value not in node_paths and not sprite_exists(value)

    for where, node in walk(layout.get('nodes', [])):
        for key in ('sprite', 'image'):
            picture = node.get(key, {}).get('path', '')
            if picture and not sprite_exists(picture):
                problems.append(f'{rel(path)}: node {where}: {key} {picture} does not exist under assets/sprites/')
        for component in node.get('components', []):
            kind = component.get('type', '')
            for key, value in component.items():
                if key.lower().endswith(('sprite', 'image')) and names_missing_sprite(value):
                    problems.append(f'{rel(path)}: node {where}: {kind}.{key} {value} does not exist')
                if isinstance(value, list) and key.lower().endswith(('cuts', 'sprites', 'images')):
                    for item in value:
                        if names_missing_sprite(item):
                            problems.append(f'{rel(path)}: node {where}: {kind}.{key} {item} does not exist')
            if kind == 'Animator':
                name = component.get('definition', '')
                if name and name not in anims:
                    problems.append(f'{rel(path)}: node {where}: animation {name} does not exist under assets/anims/')
            if kind == 'AudioSource':
                clip = component.get('clip', '')
                if clip and not os.path.isfile(os.path.join(ASSETS, 'sounds', clip + '.json')):
                    problems.append(f'{rel(path)}: node {where}: sound {clip} does not exist under assets/sounds/')
            # Pose characters fire the triggers their layout names into the animator on their node.
            for key in ('triggerTo', 'triggerFrom'):
                trigger = component.get(key)
                if not trigger:
                    continue
                definitions = [c.get('definition') for c in node.get('components', []) if c.get('type') == 'Animator']
                for name in definitions:
                    if name in anims and trigger not in anim_triggers(anims[name]):
                        problems.append(f'{rel(path)}: node {where}: {kind}.{key} {trigger} is not a trigger of {name}')


def main():
    anims = check_animations()
    for name in ('StartScene', 'GameScene'):
        check_layout(os.path.join(ASSETS, 'layouts', name + '.json'), anims)
    for p in problems:
        print(p)
    print(f'{len(problems)} problems')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
