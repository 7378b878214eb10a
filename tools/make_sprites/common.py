"""Shared palette, outline rules and tiny SVG element helpers for the sprite generator."""
import os, math

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'sprites')

# The palette of docs/art.md. Nothing else is used, except tints made by opacity.
PAL = dict(
    ink='#3B2330',      # the one outline colour; also pupils, seaweed
    night='#2B2546',    # sky top, deep shadow
    dusk='#4A3F78',     # sky bottom, far buildings, denim
    lantern='#E8553F',  # red: lanterns, sauce, mouths, alerts
    tangerine='#F59A3A',# orange: awnings, primary buttons, fried crusts
    honey='#FFC857',    # yellow: lights, coins, dalgona, highlights
    cream='#FFF1D6',    # panels, rice, paper, plates
    skin='#F8D2B0',     # faces and hands
    blush='#F29A9A',    # cheeks, pink things
    mint='#5FC9A8',     # secondary buttons, greens
    teal='#4FA3C7',     # cold things, gems, winter
    wood='#A8643A',     # counters, crusts, hair brown
    berry='#A23E5C',    # sweet potato skin, sundae, plum accents
    bark='#6E3F2A',     # dark wood, shoes, dark hair
    shade='#9A8DA0',    # disabled, locked, metal
    white='#FFFFFF',    # eye glints, highlights (with opacity)
)
globals().update({k.upper(): v for k, v in PAL.items()})

# Outline width per size class (viewBox units): scenes 1920 wide, characters 240x300,
# items 256, icons 96..200.
OW_SCENE, OW_CHAR, OW_ITEM, OW_ICON = 6, 5, 6, 4
_ow = [OW_CHAR]
_fx = [lambda c: c]
_defs = []
_gid = [0]


def set_ow(w): _ow[0] = w
def ow(): return _ow[0]


def n(v):
    r = round(v)
    if abs(v - r) < 0.05:
        return str(int(r))
    return ('%.1f' % v).rstrip('0').rstrip('.')


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return '#%02X%02X%02X' % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


class fx:
    """Context: draw everything inside with a colour transform (used for the disabled look)."""
    def __init__(self, f): self.f = f
    def __enter__(self): _fx.append(self.f)
    def __exit__(self, *a): _fx.pop()


def C(c):
    if c.startswith('url(') or c == 'none':
        return c
    return _fx[-1](c)


def grey(c):
    return mix(c, SHADE, 0.72)


def attrs(fill, sw=None, stroke=None, **kw):
    w = ow() if sw is None else sw
    s = ' fill="%s"' % C(fill)
    if w:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (C(stroke or INK), n(w))
    for k, v in kw.items():
        if v is None:
            continue
        s += ' %s="%s"' % (k.replace('_', '-'), n(v) if isinstance(v, (int, float)) else v)
    return s


def circle(cx, cy, r, fill, sw=None, **kw):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (n(cx), n(cy), n(r), attrs(fill, sw, **kw))


def ellipse(cx, cy, rx, ry, fill, sw=None, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (n(cx), n(cy), n(rx), n(ry), attrs(fill, sw, **kw))


def rect(x, y, w, h, fill, rx=0, sw=None, **kw):
    r = ' rx="%s"' % n(rx) if rx else ''
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (n(x), n(y), n(w), n(h), r, attrs(fill, sw, **kw))


def path(d, fill, sw=None, **kw):
    return '<path d="%s"%s/>' % (d, attrs(fill, sw, **kw))


def poly(pts, fill, sw=None, **kw):
    return '<polygon points="%s"%s/>' % (' '.join('%s,%s' % (n(x), n(y)) for x, y in pts), attrs(fill, sw, **kw))


def pline(pts, color, w, **kw):
    """An open stroked line (round caps)."""
    kw.setdefault('stroke_linecap', 'round')
    return '<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>' % (
        ' '.join('%s,%s' % (n(x), n(y)) for x, y in pts), C(color), n(w),
        ''.join(' %s="%s"' % (k.replace('_', '-'), v) for k, v in kw.items()))


def stroke_path(d, color, w, **kw):
    kw.setdefault('stroke_linecap', 'round')
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>' % (
        d, C(color), n(w), ''.join(' %s="%s"' % (k.replace('_', '-'), (n(v) if isinstance(v, (int, float)) else v)) for k, v in kw.items()))


def tube(pts, color, w):
    """A thick limb with the outline: ink stroke under a colour stroke."""
    return pline(pts, INK, w + 2 * ow()) + pline(pts, color, w)


def g(body, transform=None, opacity=None):
    a = ''
    if transform:
        a += ' transform="%s"' % transform
    if opacity is not None:
        a += ' opacity="%s"' % n(opacity) if opacity >= 1 else ' opacity="%.2f"' % opacity
    return '<g%s>%s</g>' % (a, ''.join(body) if isinstance(body, (list, tuple)) else body)


def hl(cx, cy, rx, ry, op=0.45, rot=None):
    """Top-left highlight: white, no outline."""
    t = ' transform="rotate(%s %s %s)"' % (n(rot), n(cx), n(cy)) if rot else ''
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="%.2f"%s/>' % (n(cx), n(cy), n(rx), n(ry), op, t)


def shadow(cx, cy, rx, ry, op=0.2):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%.2f"/>' % (n(cx), n(cy), n(rx), n(ry), INK, op)


def lin(stops, x1, y1, x2, y2):
    """A linear gradient in user space (absolute coordinates render the same in nanosvg and browsers)."""
    _gid[0] += 1
    gid = 'g%d' % _gid[0]
    s = ''.join('<stop offset="%s" stop-color="%s"/>' % (n(o), C(c)) for o, c in stops)
    _defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (gid, n(x1), n(y1), n(x2), n(y2), s))
    return 'url(#%s)' % gid


def rad(stops, cx, cy, r):
    """A radial gradient in user space; stops are (offset, colour, opacity)."""
    _gid[0] += 1
    gid = 'g%d' % _gid[0]
    s = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (n(o), C(c), n(a)) for o, c, a in stops)
    _defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (gid, n(cx), n(cy), n(r), s))
    return 'url(#%s)' % gid


def save(rel, w, h, body, vw=None, vh=None):
    vw = vw or w
    vh = vh or h
    d = '<defs>%s</defs>' % ''.join(_defs) if _defs else ''
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">%s%s</svg>\n' % (
        n(w), n(h), n(vw), n(vh), d, ''.join(body) if isinstance(body, (list, tuple)) else body)
    _defs.clear()
    _gid[0] = 0
    p = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as f:
        f.write(svg)


def star_pts(cx, cy, r1, r2, k=5, rot=-90):
    pts = []
    for i in range(2 * k):
        a = math.radians(rot + i * 180 / k)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(cx, cy, r, color=HONEY, sw=None):
    """Four-point twinkle."""
    q = r * 0.28
    d = 'M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        n(cx), n(cy - r), n(cx + q), n(cy - q), n(cx + r), n(cy), n(cx + q), n(cy + q), n(cx), n(cy + r),
        n(cx - q), n(cy + q), n(cx - r), n(cy), n(cx - q), n(cy - q), n(cx), n(cy - r))
    return path(d, color, sw)


def heart(cx, cy, s, color=LANTERN, sw=None):
    d = 'M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        n(cx), n(cy + s * 0.9), n(cx - s * 1.4), n(cy), n(cx - s * 0.7), n(cy - s * 1.1), n(cx), n(cy - s * 0.4),
        n(cx + s * 0.7), n(cy - s * 1.1), n(cx + s * 1.4), n(cy), n(cx), n(cy + s * 0.9))
    return path(d, color, sw)


def won(cx, cy, s, color=BARK, w=None):
    """The won sign drawn as strokes: a W with two bars."""
    w = w or s * 0.22
    W = pline([(cx - s, cy - s), (cx - s * 0.5, cy + s), (cx, cy - s * 0.35), (cx + s * 0.5, cy + s), (cx + s, cy - s)], color, w)
    b1 = pline([(cx - s * 1.15, cy - s * 0.12), (cx + s * 1.15, cy - s * 0.12)], color, w * 0.8)
    b2 = pline([(cx - s * 1.05, cy + s * 0.35), (cx + s * 1.05, cy + s * 0.35)], color, w * 0.8)
    return W + b1 + b2
