"""Stage scenes (1920x1080 for 16:9, drawn MARGIN wider each side for phones up to 21:9 and VMARGIN taller
above and below for tablets down to 4:3), fronts, counters, props, vehicles, the broadcast streamer."""
import random
from common import *
import items, chars
from gen_chars import STREAMERS, EMPLOYEES, ALBA, EMO, DELIVERY, GUESTS

W, H = 1920, 1080
# Scenery beyond 16:9: a 21:9 phone sees 300 more pixels each side; the margin art continues the street.
MARGIN = 320
WIDE = W + 2 * MARGIN
# A 4:3 tablet sees the 16:9 width and 180 more pixels above and below: more sky and more pavement.
VMARGIN = 180
TALL = H + 2 * VMARGIN
# per stage: awning colours, sky bottom tint, mood
MOOD = {
    1: dict(aw=(TANGERINE, CREAM), sky=mix(DUSK, TANGERINE, 0.35), wall=WOOD, acc=TANGERINE, weather='lanterns'),
    2: dict(aw=(MINT, CREAM), sky=mix(DUSK, BLUSH, 0.3), wall=mix(WOOD, CREAM, 0.2), acc=MINT, weather='blossom'),
    3: dict(aw=(LANTERN, CREAM), sky=mix(DUSK, LANTERN, 0.25), wall=WOOD, acc=LANTERN, weather='leaves'),
    4: dict(aw=(TEAL, CREAM), sky=mix(DUSK, TEAL, 0.35), wall=mix(WOOD, SHADE, 0.3), acc=TEAL, weather='snow'),
    5: dict(aw=(BERRY, HONEY), sky=mix(NIGHT, TEAL, 0.2), wall=BARK, acc=BERRY, weather='snow_glow'),
    6: dict(aw=(LANTERN, HONEY), sky=mix(DUSK, BERRY, 0.3), wall=CREAM, acc=LANTERN, weather='neon'),
}

def sky(bottom, x0=0, x1=W, y0=0, y1=H):
    return [rect(x0, y0, x1 - x0, y1 - y0, lin([(0, NIGHT), (0.7, bottom)], 0, 0, 0, H), sw=0)]

def wide(body):
    """Moves art drawn around the 16:9 frame (x from -MARGIN to W + MARGIN, y from -VMARGIN to H + VMARGIN)
    into a WIDE x TALL picture."""
    return [g(body, 'translate(%d %d)' % (MARGIN, VMARGIN))]

def tall_sky(bottom):
    return sky(bottom, -MARGIN, W + MARGIN, -VMARGIN, H + VMARGIN)

def top_stars(rng):
    """Stars above the 16:9 frame, seen on a tablet; a random draw of their own keeps the middle's."""
    o = [circle(rng.randint(20, W - 20), rng.randint(-VMARGIN + 16, -20), rng.choice((2, 3, 4)), CREAM, 0, opacity='0.8') for i in range(14)]
    return o + [sparkle(rng.randint(300, 800), -110, 14, CREAM, 0), sparkle(rng.randint(1100, 1700), -70, 12, CREAM, 0)]

def top_lights():
    """A higher string of lights across the street, above the 16:9 frame."""
    return string_lights(-130, 40, 12, [MINT, HONEY, BLUSH, TANGERINE, LANTERN], -40, W + 40, 11)

def margin_stars(rng):
    o = []
    for x0 in (-MARGIN, W):
        for i in range(5):
            o.append(circle(rng.randint(x0 + 20, x0 + MARGIN - 20), rng.randint(20, 300), rng.choice((2, 3, 4)), CREAM, 0, opacity='0.8'))
        o.append(sparkle(x0 + MARGIN / 2, rng.randint(60, 200), 12, CREAM, 0))
    return o

def moon_stars(rng):
    o = [circle(250, 150, 90, CREAM, 0, opacity='0.15'), circle(250, 150, 62, CREAM, 0), circle(228, 132, 12, mix(CREAM, SHADE, 0.3), 0), circle(270, 172, 8, mix(CREAM, SHADE, 0.3), 0)]
    for i in range(22):
        x, y = rng.randint(420, 1880), rng.randint(20, 300)
        o.append(circle(x, y, rng.choice((2, 3, 4)), CREAM, 0, opacity='0.8'))
    o += [sparkle(620, 90, 14, CREAM, 0), sparkle(1500, 60, 18, CREAM, 0), sparkle(1760, 200, 12, CREAM, 0)]
    return o

def skyline(rng, base=640, tone=None):
    return skyline_span(rng, -20, W, base, tone)[0]

def wide_skyline(rng, margin_rng, base=640, tone=None):
    """The 16:9 skyline unchanged, with more buildings each side (drawn first, so the middle stays on top)."""
    left = skyline_span(margin_rng, -MARGIN - 20, -20, base, tone)[0]
    middle, end = skyline_span(rng, -20, W, base, tone)
    right = skyline_span(margin_rng, end, W + MARGIN, base, tone)[0]
    return left + right + middle

def skyline_span(rng, x, x_end, base=640, tone=None):
    tone = tone or mix(DUSK, NIGHT, 0.3)
    o = []
    while x < x_end:
        w = rng.randint(120, 240)
        h = rng.randint(180, 380)
        o.append(rect(x, base - h, w, h + 40, tone, sw=0))
        if rng.random() < 0.4:
            o.append(rect(x + w * 0.3, base - h - 30, 14, 30, tone, sw=0))
        for wy in range(base - h + 30, base - 30, 56):
            for wx in range(x + 20, x + w - 30, 44):
                if rng.random() < 0.45:
                    o.append(rect(wx, wy, 22, 28, HONEY, rx=4, sw=0, opacity='0.75'))
        x += w + rng.randint(0, 20)
    return o, x

def string_lights(y0, sag, n, colours, x0=0, x1=W, r=13):
    o = [stroke_path('M%d %d Q%d %d %d %d' % (x0, y0, (x0 + x1) / 2, y0 + sag * 2, x1, y0), INK, 5)]
    for i in range(1, n):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (y0 + sag * 2) + t * t * y0
        c = colours[i % len(colours)]
        o += [circle(x, y + 16, r * 2.2, c, 0, opacity='0.22'), circle(x, y + 16, r, c, 4)]
    return o

def awning(x, y, w, h, cols, k=8):
    o = [rect(x - 10, y - 24, w + 20, 34, cols[0], rx=12)]
    sw = w / k
    for i in range(k):
        c = cols[i % 2]
        xx = x + i * sw
        o.append(path('M%s %s L%s %s L%s %s Q%s %s %s %s Z' % (n(xx), n(y), n(xx + sw), n(y), n(xx + sw), n(y + h), n(xx + sw / 2), n(y + h + sw * 0.45), n(xx), n(y + h)), c))
    o.append(rect(x, y, w, 16, INK, sw=0, opacity='0.15'))
    return o

def stall(s, m, x=360, w=1200):
    o = []
    o.append(rect(x + 30, 360, w - 60, 520, m['wall']))
    for px in range(x + 80, x + w - 60, 110):
        o.append(pline([(px, 372), (px, 868)], INK, 3, opacity='0.18'))
    o += [rect(x, 300, 44, 600, BARK), rect(x + w - 44, 300, 44, 600, BARK)]
    o += awning(x - 20, 300, w + 40, 110, m['aw'])
    # sign above the awning: a blank plate with the stall's food
    o += [rect(x + w / 2 - 220, 120, 440, 150, m['acc'], rx=30), rect(x + w / 2 - 200, 138, 400, 114, CREAM, rx=20, sw=5)]
    o.append(g(items.FOODS[s - 1](), 'translate(%s 130) scale(0.5)' % n(x + w / 2 - 64)))
    o += [sparkle(x + w / 2 - 160, 196, 16), sparkle(x + w / 2 + 150, 176, 12)]
    # back shelf with jars and the food
    o.append(rect(x + 120, 520, w - 240, 20, BARK))
    for i, c in enumerate((LANTERN, HONEY, MINT, TEAL, TANGERINE, BLUSH)):
        jx = x + 160 + i * 64
        o += [rect(jx, 460, 44, 60, c, rx=10), rect(jx + 6, 448, 32, 14, SHADE, rx=4)]
    o.append(g(items.FOODS[s - 1](), 'translate(%s 400) scale(0.55)' % n(x + w - 400)))
    o.append(g(items.FOODS[s - 1](), 'translate(%s 410) scale(0.5)' % n(x + w - 270)))
    return o

def ground(x0=0, x1=W, y1=H):
    """The pavement from 860 down to y1 (H + VMARGIN for a tablet's view); its joints run on below H."""
    o = [rect(x0, 860, x1 - x0, y1 - 860, mix(DUSK, SHADE, 0.35), sw=0), rect(x0, 860, x1 - x0, 14, INK, sw=0, opacity='0.25')]
    for y in (920, 990, 1090, 1200):
        if y < y1:
            o.append(pline([(x0, y), (x1, y)], INK, 3, opacity='0.15'))
    for i in range(x0 // 180, (x1 + 300) // 180):
        top = i * 180 + (40 if i % 2 else 0)
        bottom = i * 180 - 60
        o.append(pline([(top, 874), (top + (bottom - top) * (y1 - 874) / (H - 874), y1)], INK, 3, opacity='0.12'))
    o.append(ellipse(960, 900, 700, 40, HONEY, 0, opacity='0.12'))
    return o

def weather(kind, rng):
    o = []
    if kind == 'lanterns':
        for x in (180, 1740):
            o += lantern(x)
    elif kind == 'blossom':
        for x in (150, 1770):
            o += blossom_tree(x, rng)
        for i in range(16):
            x, y = rng.randint(0, W), rng.randint(300, 1000)
            o.append(ellipse(x, y, 9, 6, BLUSH, 3, transform='rotate(%d %d %d)' % (rng.randint(0, 180), x, y)))
    elif kind == 'leaves':
        for i in range(18):
            x, y = rng.randint(0, W), rng.randint(80, 1000)
            c = rng.choice((TANGERINE, LANTERN, HONEY))
            o.append(path('M%d %d q14 -16 28 0 q-14 16 -28 0 Z' % (x, y), c, 3, transform='rotate(%d %d %d)' % (rng.randint(0, 180), x, y)))
        o += [items.steam(900, 620, 120, 0.5), items.steam(1000, 600, 140, 0.5)]
    elif kind in ('snow', 'snow_glow'):
        for i in range(48):
            o.append(circle(rng.randint(0, W), rng.randint(0, 1040), rng.choice((5, 7, 9)), WHITE, 0, opacity='0.85'))
        o.append(path('M330 300 Q960 230 1590 300 L1590 282 Q960 206 330 282 Z', WHITE, 4))
        o.append(path('M0 880 L0 856 ' + ' '.join('Q%d %d %d 856' % (x + 60, 830 + (x // 120 % 2) * 12, x + 120) for x in range(0, W, 120)) + ' L%d 880 Z' % W, WHITE, 4))
        if kind == 'snow_glow':
            o.append(ellipse(960, 780, 500, 200, TANGERINE, 0, opacity='0.15'))
    elif kind == 'neon':
        # A neon sign hangs on the shop front, clear of the buttons and counters at the screen's edges.
        o += [rect(300, 240, 220, 150, NIGHT, rx=24), stroke_path('M350 320 C330 280 370 260 390 290 C410 260 450 280 430 320 L390 360 Z', BLUSH, 8)]
    return o

def lantern(x):
    return [pline([(x, -VMARGIN), (x, 380)], INK, 4), ellipse(x, 430, 56, 66, LANTERN), rect(x - 30, 356, 60, 16, BARK, rx=4), rect(x - 30, 488, 60, 16, BARK, rx=4),
            ellipse(x, 430, 110, 120, HONEY, 0, opacity='0.12'), hl(x - 22, 406, 12, 22, 0.35)]

def blossom_tree(x, rng):
    o = [path('M%d 880 L%d 560 L%d 560 L%d 880 Z' % (x - 22, x - 12, x + 12, x + 22), BARK)]
    for dx, dy, r in ((-90, 520, 90), (60, 500, 100), (-10, 420, 110), (100, 600, 70), (-110, 620, 60)):
        o.append(circle(x + dx, dy, r, BLUSH))
    for i in range(8):
        o.append(circle(x + rng.randint(-140, 140), rng.randint(380, 640), 10, CREAM, 0, opacity='0.6'))
    return o

def margin_weather(kind, rng):
    """The weather of the margins: the same things as the middle, at the street's far ends."""
    o = []
    spans = ((-MARGIN, 0), (W, W + MARGIN))
    if kind == 'lanterns':
        o += lantern(-150) + lantern(W + 150)
    elif kind == 'blossom':
        o += blossom_tree(-170, rng) + blossom_tree(W + 170, rng)
        for x0, x1 in spans:
            for i in range(4):
                x, y = rng.randint(x0, x1), rng.randint(300, 1000)
                o.append(ellipse(x, y, 9, 6, BLUSH, 3, transform='rotate(%d %d %d)' % (rng.randint(0, 180), x, y)))
    elif kind == 'leaves':
        for x0, x1 in spans:
            for i in range(4):
                x, y = rng.randint(x0, x1), rng.randint(80, 1000)
                c = rng.choice((TANGERINE, LANTERN, HONEY))
                o.append(path('M%d %d q14 -16 28 0 q-14 16 -28 0 Z' % (x, y), c, 3, transform='rotate(%d %d %d)' % (rng.randint(0, 180), x, y)))
    elif kind in ('snow', 'snow_glow'):
        # The drift's bumps are 120 wide: start and end on whole bumps so each side meets the middle's drift.
        for x0, x1 in ((-360, 0), (W, W + 360)):
            for i in range(8):
                o.append(circle(rng.randint(max(x0, -MARGIN), min(x1, W + MARGIN)), rng.randint(0, 1040), rng.choice((5, 7, 9)), WHITE, 0, opacity='0.85'))
            o.append(path('M%d 880 L%d 856 ' % (x0, x0) + ' '.join('Q%d %d %d 856' % (x + 60, 830 + (x // 120 % 2) * 12, x + 120) for x in range(x0, x1, 120)) + ' L%d 880 Z' % x1, WHITE, 4))
    elif kind == 'neon':
        # Small lit shops either side of the shop front, down the street.
        for x in (-MARGIN + 60, W + 40):
            o += [rect(x, 520, 220, 340, mix(CREAM, TANGERINE, 0.25)), rect(x + 50, 600, 120, 90, TEAL, rx=8, sw=4), rect(x, 520, 220, 30, LANTERN)]
    return o

def band_weather(kind, rng):
    """The weather above and below the 16:9 frame, for a tablet's taller view."""
    o = []
    top, bottom = (-VMARGIN, -10), (H + 10, H + VMARGIN)
    if kind == 'blossom':
        for y0, y1 in (top, bottom):
            for i in range(6):
                x, y = rng.randint(0, W), rng.randint(y0, y1)
                o.append(ellipse(x, y, 9, 6, BLUSH, 3, transform='rotate(%d %d %d)' % (rng.randint(0, 180), x, y)))
    elif kind == 'leaves':
        for y0, y1 in (top, bottom):
            for i in range(6):
                x, y = rng.randint(0, W), rng.randint(y0, y1)
                c = rng.choice((TANGERINE, LANTERN, HONEY))
                o.append(path('M%d %d q14 -16 28 0 q-14 16 -28 0 Z' % (x, y), c, 3, transform='rotate(%d %d %d)' % (rng.randint(0, 180), x, y)))
    elif kind in ('snow', 'snow_glow'):
        for y0, y1 in (top, bottom):
            for i in range(16):
                o.append(circle(rng.randint(0, W), rng.randint(y0, y1), rng.choice((5, 7, 9)), WHITE, 0, opacity='0.85'))
        for x in (420, 1000, 1500):
            o.append(ellipse(x + rng.randint(-60, 60), rng.randint(1150, 1220), rng.randint(90, 150), 18, WHITE, 4, opacity='0.9'))
    elif kind == 'lanterns':
        for x in (640, 1280):
            o.append(ellipse(x, 1170, 220, 24, HONEY, 0, opacity='0.08'))
    return o

def margin_lights():
    cols = [HONEY, LANTERN, MINT, TANGERINE, BLUSH]
    return string_lights(40, 30, 4, cols, -MARGIN, 0) + string_lights(40, 30, 4, cols[2:] + cols[:2], W, W + MARGIN)

def background(s):
    m = MOOD[s]
    rng = random.Random(s * 7)
    margin_rng = random.Random(s * 7 + 1000)
    band_rng = random.Random(s * 7 + 2000)
    set_ow(OW_SCENE)
    o = tall_sky(m['sky']) + moon_stars(rng) + margin_stars(margin_rng) + top_stars(band_rng) + wide_skyline(rng, margin_rng)
    if s == 6:
        o += [rect(240, 60, 1440, 820, mix(CREAM, TANGERINE, 0.25)), rect(240, 60, 1440, 40, LANTERN)]
        for wx in range(300, 1640, 200):
            o.append(rect(wx, 120, 120, 90, TEAL, rx=8, sw=4))
    o += top_lights() + string_lights(40, 60, 16, [HONEY, LANTERN, MINT, TANGERINE, BLUSH]) + margin_lights()
    o += ground(-MARGIN, W + MARGIN, H + VMARGIN) + stall(s, m) + weather(m['weather'], rng) + margin_weather(m['weather'], margin_rng)
    return wide(o + band_weather(m['weather'], band_rng))

def potted_plant(x, leaf):
    """A shop's potted plant on the pavement at the far ends of the street."""
    return [shadow(x, 1052, 80, 12), path('M%d 950 L%d 950 L%d 1050 L%d 1050 Z' % (x - 60, x + 60, x + 44, x - 44), BARK),
            rect(x - 70, 930, 140, 30, WOOD, rx=8), circle(x - 40, 890, 44, leaf), circle(x + 36, 884, 48, leaf), circle(x, 850, 52, leaf),
            hl(x - 14, 830, 16, 10, 0.3)]

def front(s):
    m = MOOD[s]
    set_ow(OW_SCENE)
    o = string_lights(-30, 50, 12, [HONEY, TANGERINE, LANTERN, MINT], -40, W + 40, 16)
    o += string_lights(-30, 20, 3, [MINT, HONEY, TANGERINE], -MARGIN - 40, -40, 16) + string_lights(-30, 20, 3, [LANTERN, MINT, HONEY], W + 40, W + MARGIN + 40, 16)
    # crates and stools at the corners, leaving the middle clear for the streamer
    o += [rect(40, 900, 220, 150, WOOD, rx=10), pline([(40, 960), (260, 960)], BARK, 6), pline([(150, 900), (150, 1050)], BARK, 6),
          circle(100, 880, 40, m['acc']), circle(190, 872, 36, HONEY), circle(150, 850, 30, MINT)]
    o += [ellipse(1760, 960, 110, 26, LANTERN), rect(1740, 966, 14, 100, BARK), rect(1660, 966, 14, 100, BARK, transform='rotate(12 1667 966)'),
          rect(1840, 966, 14, 100, BARK, transform='rotate(-12 1847 966)'), hl(1720, 952, 36, 8, 0.35)]
    o += potted_plant(-160, MINT) + potted_plant(W + 160, m['acc'] if s != 2 else TEAL)
    if m['weather'] in ('snow', 'snow_glow'):
        o += [ellipse(150, 1050, 190, 40, WHITE, 4), ellipse(1780, 1060, 200, 40, WHITE, 4), ellipse(-170, 1060, 120, 30, WHITE, 4), ellipse(W + 170, 1060, 120, 30, WHITE, 4)]
    return wide(o)

def counter(s):
    m = MOOD[s]
    set_ow(OW_SCENE)
    o = [shadow(600, 350, 560, 14, 0.25), rect(40, 70, 1120, 270, m['acc'], rx=18)]
    for x in range(120, 1120, 120):
        o.append(pline([(x, 86), (x, 324)], INK, 4, opacity='0.18'))
    o += [rect(140, 120, 920, 170, CREAM, rx=30), rect(10, 30, 1180, 56, WOOD, rx=20), rect(30, 38, 1140, 14, WHITE, rx=7, sw=0, opacity='0.3')]
    food = items.FOODS[s - 1]
    for i, x in enumerate((220, 500, 780)):
        o.append(g(food(), 'translate(%d 110) scale(0.72)' % x))
    o += [sparkle(460, 150, 16), sparkle(750, 260, 12), sparkle(1030, 150, 14)]
    return o

PROPS = {1: ('prop_cutters', items.mold_cutters), 2: ('prop_roll_mat', items.roll_mat), 3: ('prop_griddle', items.griddle),
         4: ('prop_fish_mold', items.fish_mold), 5: ('prop_drum', items.drum_stove), 6: ('prop_pan', None)}

def big_pan():
    return [shadow(134, 222, 116, 14), ellipse(128, 160, 120, 50, SHADE), ellipse(128, 150, 104, 38, LANTERN)] + items.tteok_pieces(128, 146, 1.1) + [
        rect(0, 150, 20, 16, BARK, rx=6), rect(236, 150, 20, 16, BARK, rx=6), items.steam(90, 110), items.steam(160, 100)]

def broadcast(pose):
    c = dict(STREAMERS[6], hat=None, style='side', top='hoodie', shirt=LANTERN, acc=['headset'])
    ap = {'normal': 'hold', 'down': 'down', 'up': 'up'}[pose]
    expr = {'normal': ('open', 'smile'), 'down': ('closed', 'open'), 'up': ('happy', 'chew')}[pose]
    set_ow(OW_CHAR)
    body = chars.legs(c) + chars.torso(c) + chars.head(c, *expr) + chars.arms(c, ap) + chars.held('chopsticks', ap)
    if pose == 'up':
        body += [stroke_path('M190 60 q6 20 -4 36', HONEY, 6), stroke_path('M200 58 q8 20 0 40', HONEY, 6)]
    tf = {'normal': None, 'down': 'translate(0 10) rotate(4 120 290)', 'up': 'translate(0 -4)'}[pose]
    o = [g(g(body, tf) if tf else body, 'translate(0 30)')]
    o += [rect(0, 266, 240, 64, WOOD, rx=10), rect(0, 266, 240, 16, mix(WOOD, WHITE, 0.25), rx=8)]
    return o

def bike_wheels(x1, x2, y, r):
    return [circle(x1, y, r, 'none', 14), circle(x1, y, r, 'none', 6, stroke=SHADE), circle(x1, y, 6, INK, 0),
            circle(x2, y, r, 'none', 14), circle(x2, y, r, 'none', 6, stroke=SHADE), circle(x2, y, 6, INK, 0)]

def delivery(lv):
    set_ow(OW_CHAR)
    c = dict(DELIVERY)
    rider = chars.torso(c) + chars.head(c, 'open', 'grin') + chars.arms(c, 'hold')
    o = [shadow(180, 290, 150, 10)]
    pre = o
    o = []
    if lv == 1:
        o += bike_wheels(80, 280, 240, 46) + [pline([(80, 240), (150, 180), (250, 180), (280, 240)], TEAL, 10), pline([(150, 180), (180, 240), (250, 180)], TEAL, 10),
              pline([(250, 180), (262, 140)], INK, 8), rect(126, 166, 50, 14, INK, rx=6, sw=0), rect(10, 150, 80, 60, HONEY, rx=8)]
        o.append(g(rider, 'translate(56 -46) scale(0.8)'))
    elif lv == 2:
        o += bike_wheels(90, 270, 250, 34) + [path('M60 250 Q60 190 130 190 L200 190 L230 130 L250 130 L290 250 Z', MINT), rect(100, 176, 90, 20, INK, rx=10),
              rect(12, 120, 100, 80, TANGERINE, rx=12), hl(30, 134, 20, 6, 0.4), circle(246, 140, 10, HONEY, 4)]
        o.append(g(rider, 'translate(60 -60) scale(0.8)'))
    else:
        o += bike_wheels(90, 290, 246, 42) + [path('M40 250 Q40 180 130 176 L230 176 L260 120 L290 120 L330 246 Z', LANTERN), rect(100, 162, 110, 22, INK, rx=11),
              rect(0, 80, 130, 110, HONEY, rx=14), rect(16, 96, 98, 20, LANTERN, rx=8, sw=0), poly(star_pts(64, 150, 22, 10), CREAM, 4),
              circle(300, 130, 12, HONEY, 4), circle(300, 130, 30, HONEY, 0, opacity='0.25'), circle(20, 230, 16, CREAM, 0, opacity='0.6'), circle(0, 214, 10, CREAM, 0, opacity='0.5')]
        o.append(g(rider, 'translate(76 -70) scale(0.8)'))
    return [g(pre + o, 'translate(10 60)')]

def gen():
    for s in range(1, 7):
        save('Stage%02d/background.svg' % s, WIDE, TALL, background(s))
        save('Stage%02d/front.svg' % s, WIDE, TALL, front(s))
        save('Stage%02d/counter.svg' % s, 1200, 360, counter(s))
        name, fn = PROPS[s]
        set_ow(OW_ITEM)
        save('Stage%02d/%s.svg' % (s, name), 256, 256, fn() if fn else big_pan())
    for p in ('normal', 'down', 'up'):
        save('Characters/broadcast_streamer_%s.svg' % p, 240, 330, broadcast(p))
    for lv in (1, 2, 3):
        save('Characters/delivery_%02d.svg' % lv, 360, 370, delivery(lv))
    set_ow(OW_CHAR)
    save('Characters/balloon_empty.svg', 200, 160, [path('M30 20 L170 20 Q190 20 190 40 L190 100 Q190 120 170 120 L90 120 L60 150 L66 120 L30 120 Q10 120 10 100 L10 40 Q10 20 30 20 Z', WHITE),
                                                    hl(50, 40, 24, 8, 0.6)])

if __name__ == '__main__':
    gen()
