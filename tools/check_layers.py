#!/usr/bin/env python3
"""Prints the include arrows between the folders of src/ and fails on one that runs up or sideways.

Usage: tools/check_layers.py [--quiet] [REPO_ROOT]. Each line is "from -> to: N include lines", marked where
the arrow breaks the layers. The layers, lowest first (a folder may include only lower ones):

    engine  <-  platform, data  <-  save  <-  core  <-  play, ui, presentation  <-  features  <-  scenes  <-  app

play/, ui/ and presentation/ hold what features share (the message windows, the sound player, the
screen fitting) and the features not yet moved to a folder of their own; they include no other of
the three. Each folder under src/features/ is a feature of its own and includes no other. Arrows that broke the layers before the check
existed are listed in tools/layers-known.txt with their counts: the check fails on a new one and
on a known one that grows, and asks for the file to be lowered when one shrinks.
--quiet prints only the arrows that fail (the build runs it so). Exit status: 0 when no arrow is
new or grown, 1 otherwise.
"""
import collections
import os
import re
import sys

ARGS = [a for a in sys.argv[1:] if a != '--quiet']
QUIET = '--quiet' in sys.argv[1:]
ROOT = os.path.abspath(ARGS[0] if ARGS else os.path.join(os.path.dirname(__file__), '..'))
SRC = os.path.join(ROOT, 'src')
KNOWN = os.path.join(ROOT, 'tools', 'layers-known.txt')

RANKS = {'engine': 0, 'platform': 1, 'data': 1, 'save': 2, 'core': 3,
         'play': 4, 'ui': 4, 'presentation': 4, 'features': 5, 'scenes': 6, 'app': 7}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """'core', 'platform', or 'features/levelup' for a path relative to src/."""
    parts = path.split('/')
    if parts[0] == 'features' and len(parts) > 2:
        return 'features/' + parts[1]
    return parts[0]


def rank_of(folder):
    return RANKS.get(folder.split('/')[0])


def arrows():
    counts = collections.Counter()
    for directory, _, files in os.walk(SRC):
        for name in files:
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(directory, name)
            source = folder_of(os.path.relpath(path, SRC))
            with open(path, encoding='utf-8', errors='replace') as text:
                for line in text:
                    match = INCLUDE.match(line)
                    if not match or not os.path.exists(os.path.join(SRC, match.group(1))):
                        continue
                    target = folder_of(match.group(1))
                    if target != source:
                        counts[(source, target)] += 1
    return counts


def breaks_layers(source, target):
    low, high = rank_of(target), rank_of(source)
    if low is None or high is None:
        return True
    return low >= high


def known_arrows():
    known = {}
    if not os.path.exists(KNOWN):
        return known
    with open(KNOWN, encoding='utf-8') as text:
        for line in text:
            line = line.split('#', 1)[0].strip()
            match = re.fullmatch(r'(\S+) -> (\S+): (\d+)', line)
            if match:
                known[(match.group(1), match.group(2))] = int(match.group(3))
    return known


def main():
    counts = arrows()
    known = known_arrows()
    failed = False
    for (source, target), count in sorted(counts.items(), key=lambda item: (rank_of(item[0][0]) or 0, item[0])):
        mark = ''
        failing = False
        if breaks_layers(source, target):
            allowed = known.get((source, target))
            if allowed is None:
                mark = '  <- NEW ARROW UP: include only lower layers (see docs/architecture.md)'
                failing = True
            elif count > allowed:
                mark = f'  <- GREW from {allowed}: this arrow may only shrink'
                failing = True
            elif count < allowed:
                mark = f'  (known, down from {allowed}: lower it in tools/layers-known.txt)'
            else:
                mark = '  (known, up)'
        failed = failed or failing
        if failing or not QUIET:
            print(f'{source} -> {target}: {count}{mark}')
    if QUIET:
        return 1 if failed else 0
    for (source, target) in sorted(set(known) - set(counts)):
        print(f'{source} -> {target}: 0  (gone: remove it from tools/layers-known.txt)')
    up = sum(count for (s, t), count in counts.items() if breaks_layers(s, t))
    print(f'{up} include lines run up or sideways' + ('; a new or grown arrow fails the check' if failed else ''))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
