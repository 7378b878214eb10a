"""Title, cuts and the map: big compositions built from the same parts."""
import random
from common import *
import items, chars, scenes
from gen_chars import STREAMERS, EMPLOYEES, ALBA, EMO, GUESTS
W, H = 1920, 1080

def who(c, pose, x, y, k, item=None, expr=None, extra=None):
    """Place a character with its feet at (x, y), scaled by k."""
    set_ow(OW_CHAR)
    body = chars.person(c, pose, item, expr, extra)
    return g(body, 'translate(%s %s) scale(%s) translate(-120 -318)' % (n(x), n(y), n(k)))

def guest(i):
    c = dict(GUESTS[i - 1])
    c.setdefault('skin', SKIN)
    return c

def phone(x, y, k, screen=DUSK, live=False, hearts=0):
    o = [rect(-70, -130, 140, 260, INK, rx=24, sw=0), rect(-60, -112, 120, 220, screen, rx=12, sw=0), circle(0, -120, 4, SHADE, 0)]
    if live:
        o += [rect(-50, -100, 56, 24, LANTERN, rx=12, sw=0), circle(-36, -88, 6, WHITE, 0)]
    for i in range(hearts):
        o.append(heart(-30 + (i % 3) * 30, 40 - (i // 3) * 40, 12, [LANTERN, BLUSH, HONEY][i % 3], 3))
    return g(o, 'translate(%s %s) scale(%s)' % (n(x), n(y), n(k)))

def frame(o):
    """Comic-panel border so cuts read as story panels."""
    set_ow(OW_SCENE)
    return o + [rect(12, 12, W - 24, H - 24, 'none', rx=36, sw=16)]

def room():
    set_ow(OW_SCENE)
    o = [rect(0, 0, W, H, mix(DUSK, NIGHT, 0.3), sw=0), rect(0, 760, W, 320, mix(WOOD, DUSK, 0.5), sw=0),
         rect(1180, 140, 520, 420, NIGHT, rx=20), circle(1560, 260, 50, CREAM, 0), pline([(1440, 140), (1440, 560)], INK, 10), pline([(1180, 350), (1700, 350)], INK, 10)]
    rng = random.Random(3)
    for i in range(12):
        o.append(circle(rng.randint(1200, 1680), rng.randint(160, 540), 3, CREAM, 0))
    o += [rect(200, 620, 760, 40, WOOD), rect(240, 660, 30, 240, BARK), rect(890, 660, 30, 240, BARK),
          circle(480, 300, 160, HONEY, 0, opacity='0.12'), pline([(480, 0), (480, 180)], INK, 5), path('M420 240 L540 240 L500 180 L460 180 Z', HONEY)]
    return o

def street(s=1, empty=False):
    set_ow(OW_SCENE)
    rng = random.Random(s * 7)
    m = dict(scenes.MOOD[s])
    if empty:
        m['aw'] = (SHADE, CREAM)
        m['acc'] = SHADE
    o = scenes.sky(m['sky']) + scenes.moon_stars(rng) + scenes.skyline(rng) + scenes.string_lights(40, 60, 16, [HONEY, LANTERN, MINT, TANGERINE, BLUSH])
    o += scenes.ground() + scenes.stall(s, m)
    return o

def bulb(x, y):
    return [circle(x, y, 120, HONEY, 0, opacity='0.2'), circle(x, y, 56, HONEY), rect(x - 24, y + 48, 48, 34, SHADE, rx=8),
            pline([(x - 100, y - 10), (x - 80, y - 8)], HONEY, 10), pline([(x + 80, y - 8), (x + 100, y - 10)], HONEY, 10), pline([(x, y - 90), (x, y - 110)], HONEY, 10),
            hl(x - 20, y - 20, 14, 10, 0.6)]

def tripod(x, y):
    return [pline([(x, y - 260), (x - 70, y)], INK, 8), pline([(x, y - 260), (x + 70, y)], INK, 8), pline([(x, y - 260), (x, y)], INK, 8),
            phone(x, y - 330, 0.7, DUSK, True, 3)]

def start_01():
    s1 = STREAMERS[1]
    c = dict(s1, top='hoodie', shirt=TEAL, hat=None, acc=[])
    o = room() + [who(c, 'idle', 620, 900, 1.9, expr=('open', 'wavy'), extra=['sweat']), phone(1000, 560, 1.1, DUSK, False, 0)]
    o += [circle(1000, 560, 40, 'none', 8, stroke=SHADE), pline([(986, 546), (1014, 574)], SHADE, 8)]
    return frame(o)

def start_02():
    c = dict(STREAMERS[1], top='hoodie', shirt=TEAL, hat=None, acc=[])
    o = street(1, empty=True) + [who(c, 'up', 1560, 1020, 1.7, expr=('big', 'o'))] + bulb(1560, 200)
    return frame(o)

def start_03():

    o = street(1) + [who(STREAMERS[1], 'down', 900, 860, 1.7, item='ladle'), g(scenes.counter(1), 'translate(360 720)')] + tripod(1600, 1000)
    return frame(o)

def start_04():
    o = street(1) + [who(STREAMERS[1], 'up', 960, 860, 1.6), g(scenes.counter(1), 'translate(360 720)')]
    for i, (gi, x) in enumerate(((1, 220), (2, 1500), (5, 1720))):
        o.append(who(guest(gi), 'wave', x, 1060, 1.2, expr=('happy', 'grin')))
    for x, y, c in ((300, 300, LANTERN), (1600, 260, BLUSH), (1400, 420, HONEY), (520, 440, BLUSH)):
        o.append(heart(x, y, 34, c))
    return frame(o)

def ending_01():
    o = street(6) + [who(STREAMERS[6], 'up', 960, 860, 1.5), g(scenes.counter(6), 'translate(360 720)'),
                     who(ALBA, 'wave', 560, 860, 1.2), who(EMO, 'normal', 1360, 860, 1.2, item='ladle2')]
    for i, x in enumerate(range(120, 1920, 240)):
        o.append(who(guest(1 + (i * 2) % 15), 'wave' if i % 2 else 'normal', x, 1140, 1.0, expr=('happy', 'grin')))
    return frame(o)

def studio():
    set_ow(OW_SCENE)
    o = [rect(0, 0, W, H, lin([(0, NIGHT), (1, DUSK)], 0, 0, 0, H), sw=0)]
    for x in (300, 960, 1620):
        o.append(path('M%d 0 L%d 0 L%d 900 L%d 900 Z' % (x - 40, x + 40, x + 260, x - 260), HONEY, 0, opacity='0.12'))
        o.append(rect(x - 50, -10, 100, 60, SHADE, rx=12))
    o += [rect(460, 120, 1000, 520, INK, rx=30), rect(480, 140, 960, 480, mix(DUSK, TEAL, 0.3), rx=20, sw=0),
          rect(500, 160, 120, 44, LANTERN, rx=22, sw=0), circle(526, 182, 10, WHITE, 0)]
    for i in range(7):
        o.append(heart(700 + i * 110, 520 - (i % 3) * 90, 26, [LANTERN, BLUSH, HONEY][i % 3], 4))
    o += [rect(0, 880, W, 200, mix(WOOD, NIGHT, 0.4), sw=0)]
    return o

def ending_02():
    o = studio() + [who(dict(STREAMERS[6], hat=None, top='hoodie', shirt=LANTERN), 'down', 960, 900, 1.5, item='chopsticks'),
                    rect(360, 780, 1200, 300, WOOD, rx=30)]
    for i in range(6):
        o.append(g(scenes_plate(), 'translate(560 %d)' % (700 - i * 34)))
    o.append(g(scenes_plate(True), 'translate(1160 640)'))
    o += [g([rect(-60, -40, 120, 80, INK, rx=12), circle(0, 0, 26, TEAL, 5), rect(-90, -24, 30, 48, INK, rx=6)], 'translate(160 620)'),
          pline([(160, 660), (160, 900)], INK, 12), g([rect(-60, -40, 120, 80, INK, rx=12), circle(0, 0, 26, TEAL, 5), rect(60, -24, 30, 48, INK, rx=6)], 'translate(1760 620)'),
          pline([(1760, 660), (1760, 900)], INK, 12)]
    return frame(o)

def scenes_plate(full=False):
    set_ow(OW_ITEM)
    o = [ellipse(96, 120, 88, 30, CREAM), ellipse(96, 116, 60, 18, mix(CREAM, SHADE, 0.3), 0, opacity='0.5')]
    if full:
        o = [ellipse(96, 120, 88, 30, CREAM), ellipse(96, 112, 66, 22, LANTERN, 4)] + [g(items.tteok_pieces(96, 108, 0.7))]
    return o

def confetti(rng, n_=40):
    o = []
    for i in range(n_):
        x, y = rng.randint(40, W - 40), rng.randint(40, H - 100)
        c = rng.choice((HONEY, LANTERN, MINT, TEAL, BLUSH, TANGERINE))
        o.append(rect(x, y, 18, 30, c, rx=4, sw=3, transform='rotate(%d %d %d)' % (rng.randint(0, 180), x, y)))
    return o

def ending_03():
    rng = random.Random(33)
    set_ow(OW_SCENE)
    o = [rect(0, 0, W, H, mix(DUSK, BERRY, 0.25), sw=0)]
    for i in range(12):
        o.append(path('M960 540 L%d %d L%d %d Z' % (960 + 1400 * math.cos(i * 0.5236), 540 + 1400 * math.sin(i * 0.5236),
                                                 960 + 1400 * math.cos(i * 0.5236 + 0.26), 540 + 1400 * math.sin(i * 0.5236 + 0.26)), HONEY, 0, opacity='0.12'))
    o += confetti(rng)
    o += [rect(660, 80, 600, 920, INK, rx=70), rect(690, 150, 540, 780, mix(DUSK, TEAL, 0.3), rx=30, sw=0),
          who(dict(STREAMERS[6], hat='crown'), 'pose_01', 960, 860, 1.9)]
    o += [g([circle(0, 0, 90, CREAM), g([rect(0, 0, 0, 0, CREAM, sw=0)])], 'translate(380 300)')]
    o.append(g(__import__('gen_ui').subscriber(), 'translate(290 210) scale(1.9)'))
    o += [rect(1360, 700, 440, 60, mix(NIGHT, DUSK, 0.4), rx=30), rect(1360, 700, 440, 60, HONEY, rx=30), pline([(1580, 680), (1580, 600)], MINT, 30),
          poly([(1530, 620), (1580, 540), (1630, 620)], MINT)]
    for x, y in ((1400, 300), (1600, 200), (1760, 380), (300, 720), (480, 880)):
        o.append(heart(x, y, 40, rng.choice((LANTERN, BLUSH))))
    return frame(o)

def firework(x, y, r, c):
    o = []
    for i in range(12):
        a = i * math.pi / 6
        o.append(pline([(x + r * 0.35 * math.cos(a), y + r * 0.35 * math.sin(a)), (x + r * math.cos(a), y + r * math.sin(a))], c, 10))
    o.append(circle(x, y, r * 0.16, CREAM, 0))
    return o

def ending_04():
    set_ow(OW_SCENE)
    rng = random.Random(44)
    o = scenes.sky(mix(DUSK, TANGERINE, 0.3)) + scenes.moon_stars(rng)
    o += firework(420, 220, 150, HONEY) + firework(1500, 180, 170, BLUSH) + firework(980, 120, 110, MINT) + firework(1750, 400, 90, TEAL)
    o += scenes.skyline(rng, 700) + scenes.string_lights(380, 40, 16, [HONEY, LANTERN, MINT, TANGERINE, BLUSH])
    o += [rect(0, 700, W, 380, mix(DUSK, SHADE, 0.35), sw=0)]
    people = [(EMPLOYEES[1], 200), (EMPLOYEES[2], 380), (ALBA, 560), (dict(STREAMERS[6], hat='crown'), 960), (EMO, 1360), (EMPLOYEES[4], 1540), (EMPLOYEES[5], 1720)]
    for c, x in people:
        k = 1.9 if x == 960 else 1.3
        o.append(who(c, 'up' if x == 960 else 'wave', x, 1040, k, expr=('happy', 'grin')))
    return frame(o)

def title_background(wide=False):
    """The title's street of six stalls; wide adds the street's far ends for phones up to 21:9 and more sky
    and pavement for tablets down to 4:3."""
    set_ow(OW_SCENE)
    rng = random.Random(99)
    margin_rng = random.Random(1099)
    band_rng = random.Random(2099)
    x0, x1 = (-scenes.MARGIN, W + scenes.MARGIN) if wide else (0, W)
    if wide:
        o = scenes.tall_sky(mix(DUSK, BERRY, 0.3)) + scenes.moon_stars(rng)
        o += scenes.margin_stars(margin_rng) + scenes.top_stars(band_rng) + scenes.top_lights() + scenes.wide_skyline(rng, margin_rng, 660)
    else:
        o = scenes.sky(mix(DUSK, BERRY, 0.3), x0, x1) + scenes.moon_stars(rng)
        o += scenes.skyline(rng, 660)
    o += scenes.string_lights(60, 80, 18, [HONEY, LANTERN, MINT, TANGERINE, BLUSH]) + scenes.string_lights(200, 60, 14, [TANGERINE, HONEY, BLUSH])
    if wide:
        o += scenes.margin_lights()
    o += scenes.ground(x0, x1, H + scenes.VMARGIN if wide else H)
    for i in range(6):
        m = scenes.MOOD[i + 1]
        x = 40 + i * 310
        o += [rect(x + 20, 620, 260, 260, m['wall']), rect(x, 580, 24, 300, BARK), rect(x + 276, 580, 24, 300, BARK)] + scenes.awning(x - 10, 580, 320, 70, m['aw'], 4)
        o.append(g(items.FOODS[i](), 'translate(%d 700) scale(0.6)' % (x + 74)))
    if wide:
        o += scenes.lantern(-150) + scenes.lantern(W + 150) + scenes.band_weather('lanterns', band_rng)
        return scenes.wide(o)
    return o

def title_logo():
    set_ow(8)
    o = [rect(60, 150, 880, 300, INK, rx=70, sw=0, opacity='0.3'), rect(40, 120, 880, 300, CREAM, rx=70), rect(70, 150, 820, 240, 'none', rx=50, sw=4, stroke=mix(CREAM, WOOD, 0.4))]
    o += scenes.awning(90, 40, 780, 70, (LANTERN, HONEY), 8)
    o += [pline([(840, 470), (960, 150)], WOOD, 16), pline([(880, 474), (990, 170)], WOOD, 16)]
    o.append(g(items.dalgona(), 'translate(-10 320) scale(0.7)'))
    o.append(g(items.tteokbokki(), 'translate(760 330) scale(0.62)'))
    o += [sparkle(170, 130, 26), sparkle(820, 110, 22), sparkle(60, 300, 16), items.steam(880, 120, 80)]
    return o

ROUTE_SPOTS = [(200, 700), (470, 470), (800, 640), (1100, 380), (1380, 600), (1480, 260)]

def route():
    set_ow(OW_SCENE)
    o = [rect(0, 0, 1600, 900, mix(DUSK, MINT, 0.35), rx=40), ellipse(300, 200, 200, 90, mix(MINT, CREAM, 0.3), 0, opacity='0.5'),
         ellipse(1200, 800, 260, 80, mix(MINT, CREAM, 0.3), 0, opacity='0.5')]
    for x, y, r in ((120, 160, 50), (620, 200, 60), (940, 820, 50), (1520, 780, 50), (300, 420, 40), (1300, 140, 60)):
        o += [circle(x, y, r, MINT), circle(x - r * 0.3, y - r * 0.3, r * 0.3, WHITE, 0, opacity='0.25')]
    pts = ROUTE_SPOTS
    d = 'M%d %d' % (pts[0][0] - 160, pts[0][1] + 120)
    d += ' Q%d %d %d %d' % (pts[0][0] - 60, pts[0][1] + 60, pts[0][0], pts[0][1])
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        d += ' Q%d %d %d %d' % ((x0 + x1) / 2 + (y1 - y0) * 0.3, (y0 + y1) / 2 + (x1 - x0) * 0.2, x1, y1)
    o += [stroke_path(d, INK, 84), stroke_path(d, mix(SHADE, CREAM, 0.3), 70), stroke_path(d, CREAM, 8, opacity='0.9')]
    for x, y in pts:
        o += [circle(x, y, 70, 'none', 0), ellipse(x, y + 30, 90, 30, INK, 0, opacity='0.2'), circle(x, y, 62, CREAM, 6), circle(x, y, 48, mix(CREAM, HONEY, 0.4), 0)]
    return o

def stall_icon(s):
    set_ow(OW_ICON)
    m = scenes.MOOD[s]
    o = [shadow(80, 150, 64, 8), rect(22, 60, 116, 86, m['wall']), rect(14, 40, 10, 108, BARK), rect(136, 40, 10, 108, BARK)] + scenes.awning(14, 44, 132, 30, m['aw'], 4)
    o += [rect(10, 110, 140, 40, m['acc'], rx=8), rect(4, 102, 152, 14, WOOD, rx=6)]
    o.append(g(items.FOODS[s - 1](), 'translate(44 46) scale(0.3)'))
    return o

def gen():
    for i, f in enumerate((start_01, start_02, start_03, start_04), 1):
        save('Cuts/start_%02d.svg' % i, W, H, f())
    for i, f in enumerate((ending_01, ending_02, ending_03, ending_04), 1):
        save('Cuts/ending_%02d.svg' % i, W, H, f())
    save('UI/title_background.svg', W, H, title_background())
    save('UI/title_background_wide.svg', scenes.WIDE, scenes.TALL, title_background(True))
    save('UI/title_logo.svg', 1000, 520, title_logo())
    save('Map/route.svg', 1600, 900, route())
    for s in range(1, 7):
        save('Map/stall_icon_%02d.svg' % s, 160, 160, stall_icon(s))

if __name__ == '__main__':
    gen()
