"""Chibi people: one body plan (240x300, head:body about 1:1.2), dressed by a description dict."""
from common import *

HX, HY, HR = 120, 78, 64

def hair_back(c):
    h, st = c['hair'], c.get('style', 'short')
    o = []
    if st == 'bob':
        o.append(rect(52, 40, 136, 112, h, rx=52))
    elif st == 'long':
        o.append(path('M58 70 Q54 200 78 226 L162 226 Q186 200 182 70 Z', h))
    elif st == 'pony':
        o.append(ellipse(190, 70, 22, 30, h, transform='rotate(25 190 70)'))
    elif st == 'pigtails':
        o.append(circle(52, 96, 24, h))
        o.append(circle(188, 96, 24, h))
    elif st == 'bun':
        o.append(circle(120, 16, 24, h))
    return o

def fringe(c):
    h, st = c['hair'], c.get('style', 'short')
    if st == 'none':
        return []
    if st == 'buzz':
        return [path('M58 72 Q60 12 120 12 Q180 12 182 72 Q170 44 120 40 Q70 44 58 72 Z', h)]
    if st == 'spiky':
        return [path('M56 82 L50 50 L70 44 L66 20 L92 26 L100 2 L120 20 L140 2 L148 26 L174 20 L170 44 L190 50 L184 82 '
                     'Q176 56 156 52 Q140 64 124 54 Q106 64 90 52 Q66 58 56 82 Z', h)]
    if st == 'side':
        return [path('M56 88 Q52 16 120 12 Q188 14 186 84 Q178 60 168 52 Q126 70 84 48 Q66 60 56 88 Z', h)]
    # short, bob, long, pony, pigtails, bun: a rounded fringe with a soft wave
    return [path('M56 90 Q50 14 120 12 Q190 14 184 90 Q178 62 160 54 Q146 64 128 58 Q112 68 96 56 Q74 58 56 90 Z', h)]

def hat(c):
    k, hc = c.get('hat'), c.get('hatc', LANTERN)
    if not k:
        return []
    if k == 'bandana':
        return [path('M56 60 Q120 6 184 60 Q150 44 120 44 Q90 44 56 60 Z', hc),
                path('M178 52 L206 40 L200 66 Z', hc), circle(182, 54, 8, hc)]
    if k == 'scarf_head':
        return [path('M54 72 Q56 6 120 6 Q184 6 186 72 Q150 50 120 50 Q90 50 54 72 Z', hc),
                circle(100, 26, 5, CREAM, 0), circle(140, 24, 5, CREAM, 0), circle(120, 40, 5, CREAM, 0)]
    if k == 'cap':
        return [path('M60 58 Q62 0 120 0 Q178 0 180 58 Z', hc), path('M112 54 Q170 40 210 58 Q170 68 112 62 Z', hc),
                circle(120, 4, 6, hc)]
    if k == 'beanie':
        return [path('M56 64 Q56 -2 120 -2 Q184 -2 184 64 Z', hc), rect(50, 52, 140, 20, mix(hc, INK, 0.15), rx=10),
                circle(120, -6, 14, CREAM)]
    if k == 'knit':
        return [path('M56 64 Q56 -2 120 -2 Q184 -2 184 64 Z', hc),
                pline([(70, 34), (170, 34)], CREAM, 6), pline([(62, 50), (178, 50)], CREAM, 6),
                rect(50, 56, 140, 18, mix(hc, INK, 0.15), rx=9), circle(120, -8, 15, CREAM)]
    if k == 'earmuffs':
        return [stroke_path('M58 84 Q58 4 120 4 Q182 4 182 84', INK, 16), stroke_path('M58 84 Q58 4 120 4 Q182 4 182 84', hc, 8),
                circle(56, 90, 20, hc), circle(184, 90, 20, hc), hl(50, 82, 6, 4)]
    if k == 'chef':
        return [rect(70, 20, 100, 34, CREAM, rx=6), circle(84, 12, 24, CREAM), circle(120, 0, 28, CREAM),
                circle(156, 12, 24, CREAM), rect(72, 26, 96, 26, CREAM, sw=0)]
    if k == 'headband':
        return [path('M56 56 Q120 20 184 56 L184 68 Q120 34 56 68 Z', hc)]
    if k == 'beret':
        return [ellipse(110, 16, 66, 24, hc, transform='rotate(-12 110 16)'), circle(112, -8, 6, hc)]
    if k == 'crown':
        return [poly([(82, 26), (90, -16), (106, 10), (120, -24), (134, 10), (150, -16), (158, 26)], HONEY),
                circle(120, 6, 6, LANTERN, 3), hl(100, 4, 4, 8)]
    if k == 'helmet':
        return [path('M52 80 Q50 -6 120 -6 Q190 -6 188 80 Z', hc), path('M60 80 Q120 62 180 80 L180 92 Q120 76 60 92 Z', mix(hc, INK, 0.2)),
                hl(88, 22, 18, 8, 0.4, -25)]
    if k == 'hood':
        return [path('M48 96 Q40 0 120 -2 Q200 0 192 96 Q182 40 120 36 Q58 40 48 96 Z', hc)]
    return []

def eyes(kind):
    L, R, Y = 96, 144, 86
    def one(x, k):
        if k == 'open':
            return ellipse(x, Y, 7, 9, INK, 0) + circle(x - 2, Y - 3.5, 2.8, WHITE, 0)
        if k == 'big':
            return ellipse(x, Y, 9, 11, INK, 0) + circle(x - 3, Y - 4, 3.5, WHITE, 0) + circle(x + 3, Y + 4, 1.6, WHITE, 0)
        if k == 'happy':
            return stroke_path('M%d %d Q%d %d %d %d' % (x - 9, Y + 3, x, Y - 9, x + 9, Y + 3), INK, 5)
        if k == 'closed':
            return stroke_path('M%d %d Q%d %d %d %d' % (x - 9, Y - 1, x, Y + 8, x + 9, Y - 1), INK, 5)
        if k == 'x':
            return pline([(x - 7, Y - 7), (x + 7, Y + 7)], INK, 5) + pline([(x - 7, Y + 7), (x + 7, Y - 7)], INK, 5)
        if k == 'sleepy':
            return stroke_path('M%d %d L%d %d' % (x - 8, Y + 2, x + 8, Y + 2), INK, 5)
        if k == 'dot':
            return circle(x, Y, 5, INK, 0)
        return ''
    m = {'wink': ('open', 'happy'), 'determined': ('open', 'open')}.get(kind, (kind, kind))
    s = one(L, m[0]) + one(R, m[1])
    if kind == 'determined':
        s += pline([(84, 68), (106, 74)], INK, 5) + pline([(156, 68), (134, 74)], INK, 5)
    if kind == 'worried':
        pass
    return s

def mouth(kind):
    X, Y = 120, 110
    if kind == 'smile':
        return stroke_path('M110 108 Q120 118 130 108', INK, 5)
    if kind == 'grin':
        return path('M106 105 Q120 106 134 105 Q133 124 120 124 Q107 124 106 105 Z', LANTERN, 4) + path('M110 106 L130 106 L129 111 L111 111 Z', WHITE, 0)
    if kind == 'open':
        return ellipse(X, 113, 8, 9, LANTERN, 4)
    if kind == 'chew':
        return stroke_path('M112 110 Q120 116 128 110', INK, 5) + circle(86, 106, 12, BLUSH, 0, opacity=0.8) + circle(154, 106, 12, BLUSH, 0, opacity=0.8)
    if kind == 'wavy':
        return pline([(106, 112), (113, 107), (120, 112), (127, 107), (134, 112)], INK, 4)
    if kind == 'flat':
        return pline([(112, 111), (128, 111)], INK, 5)
    if kind == 'smirk':
        return stroke_path('M108 110 Q124 116 132 104', INK, 5)
    if kind == 'o':
        return ellipse(X, 112, 5, 6, LANTERN, 4)
    return ''

def accessory(c, kind):
    o = []
    if kind == 'glasses':
        o += [circle(96, 86, 14, 'none', 4), circle(144, 86, 14, 'none', 4), pline([(110, 84), (130, 84)], INK, 4)]
    elif kind == 'shades':
        o += [rect(78, 76, 36, 22, INK, rx=9, sw=0), rect(126, 76, 36, 22, INK, rx=9, sw=0), pline([(112, 82), (128, 82)], INK, 5),
              pline([(84, 82), (94, 82)], WHITE, 3, opacity='0.6'), pline([(132, 82), (142, 82)], WHITE, 3, opacity='0.6')]
    elif kind == 'headset':
        o += [stroke_path('M58 84 Q56 6 120 6 Q184 6 182 84', INK, 12), stroke_path('M58 84 Q56 6 120 6 Q184 6 182 84', DUSK, 5),
              rect(46, 72, 22, 34, DUSK, rx=10), stroke_path('M58 104 Q70 126 100 120', INK, 5), circle(102, 120, 6, LANTERN, 3)]
    elif kind == 'mustache':
        o += [path('M104 102 Q112 96 120 102 Q128 96 136 102 Q130 108 120 104 Q110 108 104 102 Z', c.get('hair', BARK), 3)]
    elif kind == 'band_aid':
        o += [rect(140, 92, 24, 10, CREAM, rx=4, sw=3, transform='rotate(-20 152 97)')]
    elif kind == 'freckles':
        o += [circle(86, 100, 2, WOOD, 0), circle(92, 104, 2, WOOD, 0), circle(148, 104, 2, WOOD, 0), circle(154, 100, 2, WOOD, 0)]
    return o

def torso(c, bust_bottom=None):
    sh, kind = c['shirt'], c.get('top', 'tee')
    wide = c.get('wide', 1.0)
    o = []
    if bust_bottom:
        b = bust_bottom
        o.append(path('M70 %d C70 166 84 144 120 142 C156 144 170 166 170 %d Z' % (b, b), sh))
    else:
        o.append(path('M86 142 Q120 134 154 142 L170 238 Q120 248 70 238 Z', sh))
        o.append(path('M150 150 L164 234 Q150 238 140 239 Z', INK, 0, opacity='0.12'))
    if kind == 'apron':
        ac = c.get('apron', CREAM)
        b = bust_bottom or 238
        o.append(path('M96 162 L144 162 L150 %d Q120 %d 90 %d Z' % (b, b + 4, b), ac))
        o.append(pline([(98, 162), (104, 144)], ac, 6) if not bust_bottom else '')
        if not bust_bottom:
            o.append(rect(108, 196, 24, 18, mix(ac, INK, 0.12), rx=5, sw=3))
    elif kind == 'jacket':
        b = bust_bottom or 236
        o.append(pline([(120, 146), (120, b)], INK, 4))
        o.append(pline([(86, 180), (154, 180)], mix(sh, INK, 0.25), 4))
        if not bust_bottom:
            o.append(pline([(80, 212), (160, 212)], mix(sh, INK, 0.25), 4))
    elif kind == 'hoodie':
        o.append(pline([(112, 146), (110, 176)], CREAM, 4) + pline([(128, 146), (130, 176)], CREAM, 4))
        if not bust_bottom:
            o.append(rect(100, 200, 40, 20, mix(sh, INK, 0.15), rx=8, sw=3))
    elif kind == 'coat':
        b = bust_bottom or 238
        o.append(path('M120 146 L104 %d' % b, 'none', 4))
        o.append(circle(112, 176, 4, INK, 0) + circle(110, 204, 4, INK, 0))
    elif kind == 'suit':
        o.append(path('M106 142 L120 172 L134 142 Z', CREAM, 3))
        o.append(path('M116 150 L124 150 L126 186 L120 194 L114 186 Z', c.get('tie', LANTERN), 3))
    if c.get('badge'):
        for i in range(c['badge']):
            o.append(poly(star_pts(140, 172, 12, 5), HONEY, 3, transform='translate(%d 0)' % (-i * 20)))
    if c.get('scarf'):
        sc = c['scarf']
        o.append(path('M84 140 Q120 160 156 140 L158 152 Q120 172 82 152 Z', sc))
        if not bust_bottom:
            o.append(rect(134, 150, 16, 40, sc, rx=6))
    if c.get('bowtie'):
        o.append(poly([(106, 140), (120, 148), (106, 156)], c['bowtie'], 3) + poly([(134, 140), (120, 148), (134, 156)], c['bowtie'], 3) + circle(120, 148, 4, c['bowtie'], 3))
    if wide != 1.0:
        return [g(o, 'translate(120 0) scale(%s 1) translate(-120 0)' % n(wide))]
    return o

def legs(c):
    p, s = c.get('pants', DUSK), c.get('shoes', BARK)
    return [rect(94, 228, 22, 52, p, rx=9), rect(124, 228, 22, 52, p, rx=9),
            ellipse(102, 284, 17, 10, s), ellipse(138, 284, 17, 10, s)]

def head(c, ex, mo):
    sk = c.get('skin', SKIN)
    o = hair_back(c)
    o += [circle(56, 92, 11, sk), circle(184, 92, 11, sk), circle(HX, HY, HR, sk)]
    o += [ellipse(HX + 26, HY + 34, 30, 18, INK, 0, opacity='0.06')]
    o += [circle(84, 104, 9, BLUSH, 0, opacity='0.7'), circle(156, 104, 9, BLUSH, 0, opacity='0.7')]
    o.append(eyes(ex))
    o.append(mouth(mo))
    o += fringe(c)
    o += hat(c)
    for a in c.get('acc', []):
        o += accessory(c, a)
    o.append(hl(92, 36, 18, 9, 0.3, -30))
    return o

SL, SR = (88, 160), (152, 160)
ARMS = {
    'idle': ([SL, (76, 194), (74, 222)], [SR, (164, 194), (166, 222)]),
    'down': ([SL, (84, 200), (108, 214)], [SR, (156, 200), (132, 214)]),
    'up': ([SL, (66, 134), (56, 98)], [SR, (174, 134), (184, 98)]),
    'fail': ([SL, (58, 168), (40, 138)], [SR, (182, 168), (200, 138)]),
    'success': ([SL, (70, 186), (54, 168)], [SR, (170, 180), (194, 158)]),
    'pose_01': ([SL, (76, 194), (74, 222)], [SR, (182, 150), (178, 108)]),
    'pose_02': ([SL, (70, 196), (92, 212)], [SR, (176, 186), (190, 168)]),
    'avoid': ([SL, (90, 196), (150, 148)], [SR, (150, 196), (90, 148)]),
    'wave': ([SL, (76, 194), (74, 222)], [SR, (180, 140), (196, 100)]),
    'hold': ([SL, (84, 198), (104, 210)], [SR, (156, 198), (136, 210)]),
}

def arms(c, pose):
    sl = c.get('sleeve', c['shirt'])
    sk = c.get('skin', SKIN)
    a, b = ARMS.get(pose, ARMS['idle'])
    o = [tube(a, sl, 18), tube(b, sl, 18), circle(a[-1][0], a[-1][1], 12, sk), circle(b[-1][0], b[-1][1], 12, sk)]
    hx, hy = b[-1]
    if pose == 'pose_01':   # V sign
        o.insert(2, tube([(hx - 4, hy - 4), (hx - 10, hy - 26)], sk, 6) + tube([(hx + 4, hy - 4), (hx + 10, hy - 26)], sk, 6))
    if pose == 'pose_02':   # thumbs up
        o.insert(2, tube([(hx, hy - 6), (hx - 2, hy - 24)], sk, 8))
    return o

def held(kind, pose):
    a, b = ARMS.get(pose, ARMS['idle'])
    x, y = b[-1]
    if kind == 'chopsticks':
        return [pline([(x - 4, y + 4), (x + 22, y - 40)], WOOD, 5), pline([(x + 4, y + 4), (x + 32, y - 36)], WOOD, 5)]
    if kind == 'ladle':
        return [pline([(x, y), (x + 34, y - 46)], SHADE, 6), ellipse(x + 38, y - 52, 14, 9, SHADE, 4)]
    if kind == 'camera':
        return [rect(x - 20, y - 30, 40, 28, INK, rx=6, sw=0), circle(x, y - 16, 9, TEAL, 3), rect(x - 14, y - 36, 12, 8, INK, rx=2, sw=0)]
    if kind == 'notepad':
        return [rect(x - 14, y - 34, 28, 36, CREAM, rx=4, sw=3), pline([(x - 8, y - 24), (x + 8, y - 24)], SHADE, 3), pline([(x - 8, y - 16), (x + 8, y - 16)], SHADE, 3)]
    if kind == 'ladle2':
        return [pline([(x, y), (x + 10, y - 60)], SHADE, 6), ellipse(x + 12, y - 64, 16, 10, SHADE, 4)]
    if kind == 'skewer':
        return [pline([(x, y), (x + 6, y - 70)], WOOD, 4), ellipse(x + 4, y - 46, 12, 18, TANGERINE, 4), ellipse(x + 5, y - 24, 10, 9, HONEY, 4)]
    if kind == 'bowl':
        return [path('M%d %d Q%d %d %d %d Z' % (x - 28, y - 10, x, y + 30, x + 28, y - 10), CREAM, 4), pline([(x - 30, y - 10), (x + 30, y - 10)], INK, 5)]
    if kind == 'mic':
        return [rect(x - 5, y - 40, 10, 36, INK, rx=4, sw=0), circle(x, y - 44, 11, SHADE, 4)]
    if kind == 'tray':
        return []
    if kind == 'spatula':
        return [pline([(x, y), (x + 20, y - 40)], WOOD, 6), rect(x + 12, y - 66, 26, 26, SHADE, rx=5, sw=4, transform='rotate(25 %d %d)' % (x + 25, y - 53))]
    if kind == 'tongs':
        return [pline([(x, y), (x + 30, y - 44)], SHADE, 5), pline([(x + 6, y + 2), (x + 40, y - 36)], SHADE, 5)]
    if kind == 'fist':
        return []
    return []

def extras(kind):
    o = []
    if kind == 'stars':
        o += [poly(star_pts(70, 12, 14, 6), HONEY, 4), poly(star_pts(176, 6, 11, 5), HONEY, 4), poly(star_pts(200, 46, 9, 4), HONEY, 3)]
        o.append(path('M142 8 Q150 -6 162 6 Q150 14 142 8 Z', BLUSH, 3))
    if kind == 'sweat':
        o.append(path('M190 52 Q200 66 194 74 Q184 76 184 66 Q186 60 190 52 Z', TEAL, 3))
    if kind == 'motion':
        o += [pline([(204, 150), (234, 150)], INK, 5), pline([(210, 176), (236, 176)], INK, 5), pline([(200, 202), (226, 202)], INK, 5)]
    if kind == 'impact':
        o += [poly(star_pts(206, 84, 34, 16, 8), HONEY, 4), poly(star_pts(206, 84, 16, 8, 8), CREAM, 0)]
    if kind == 'zz':
        o += [pline([(184, 24), (200, 24), (184, 40), (200, 40)], INK, 4), pline([(206, 0), (218, 0), (206, 12), (218, 12)], INK, 3)]
    if kind == 'sparkles':
        o += [sparkle(38, 60, 14), sparkle(206, 40, 12), sparkle(214, 120, 8)]
    if kind == 'hearts':
        o += [heart(34, 70, 12), heart(206, 54, 10, BLUSH)]
    if kind == 'steam':
        o += [stroke_path('M204 120 Q194 104 204 90 Q214 76 204 62', CREAM, 6, opacity='0.8')]
    return o

POSE = {
    # pose -> eyes, mouth, whole-body transform, extras
    'idle': ('open', 'smile', None, []),
    'down': ('happy', 'open', 'translate(0 8) translate(120 300) scale(1.03 0.96) translate(-120 -300)', []),
    'up': ('happy', 'grin', 'translate(0 -6)', ['sparkles']),
    'fail': ('x', 'wavy', 'rotate(-9 120 290)', ['stars', 'sweat']),
    'success': ('wink', 'grin', 'translate(-16 0) rotate(-7 120 290)', ['motion']),
    'pose_01': ('wink', 'grin', None, ['sparkles']),
    'pose_02': ('happy', 'grin', None, ['hearts']),
    'normal': ('open', 'smile', None, []),
    'disabled': ('sleepy', 'flat', 'translate(0 4)', ['zz']),
    'avoid': ('determined', 'flat', 'translate(6 0)', ['motion']),
    'wave': ('open', 'grin', None, []),
}

def person(c, pose='idle', item=None, expr=None, extra=None):
    ex, mo, tf, xs = POSE[pose]
    if expr:
        ex, mo = expr
    apose = {'normal': 'idle', 'disabled': 'idle'}.get(pose, pose)
    if item and apose == 'idle':
        apose = 'hold'
    o = [shadow(120, 288, 64, 9)]
    body = legs(c) + torso(c) + head(c, ex, mo) + arms(c, apose)
    if item:
        body += held(item, apose)
    for x in (xs if extra is None else extra):
        body += extras(x)
    o.append(g(body, tf) if tf else ''.join(body))
    return [g(o, 'translate(0 30)')]

def bust(c, bg, expr=('open', 'smile'), size=200, frame=True):
    """Square face icon: a round-cornered tile with head and shoulders."""
    k = 0.78
    c = dict(c)
    if c.get('style') == 'long':
        c['style'] = 'bob'
    o = [rect(8, 8, 184, 184, bg, rx=32, sw=0), ellipse(100, 40, 70, 30, WHITE, 0, opacity='0.18')]
    inner = torso(c, bust_bottom=201) + head(c, *expr)
    o.append(g(inner, 'translate(6.4 35.2) scale(%s)' % k))
    if frame:
        o.append(rect(8, 8, 184, 184, 'none', rx=32, sw=6))
    return o
