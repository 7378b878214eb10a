"""Effects, UI pieces, avoid buttons, map markers."""
from common import *
from items import coin, gem_shape, ticket, can, total_shop
import chars
from gen_chars import STREAMERS

def icon(rel, parts, size=96, vb=96):
    set_ow(OW_ICON)
    save(rel, size, size, parts(), vb, vb)

def miss():
    o = []
    for x, y, r in ((34, 52, 20), (56, 38, 22), (70, 58, 18), (44, 68, 16)):
        o.append(circle(x, y, r, CREAM))
    o.append(g([circle(x, y, r - 4, CREAM, 0) for x, y, r in ((34, 52, 20), (56, 38, 22), (70, 58, 18), (44, 68, 16))]))
    o += [pline([(40, 38), (64, 62)], LANTERN, 9), pline([(64, 38), (40, 62)], LANTERN, 9)]
    return o

def booster():
    return can(44, 52, 0.95) + [sparkle(78, 22, 14), sparkle(16, 24, 9), sparkle(82, 70, 8)]

def plate_full():
    from items import tteok_pieces
    return [shadow(100, 140, 88, 18), ellipse(96, 120, 88, 34, CREAM), ellipse(96, 112, 66, 22, LANTERN, 4)] + [g(tteok_pieces(96, 108, 0.7))]

def plate_empty():
    return [shadow(100, 140, 88, 18), ellipse(96, 120, 88, 34, CREAM), ellipse(96, 116, 62, 20, mix(CREAM, SHADE, 0.3), 0, opacity='0.6'),
            ellipse(74, 112, 8, 4, LANTERN, 0, opacity='0.5'), ellipse(120, 120, 6, 3, LANTERN, 0, opacity='0.5'), hl(56, 104, 14, 5, 0.5)]

def touch_ring():
    return [circle(48, 48, 40, 'none', 10, stroke=CREAM), circle(48, 48, 40, 'none', 3, stroke=HONEY), circle(48, 48, 28, 'none', 3, stroke=CREAM, opacity='0.6')]

def warning_light(on):
    dome = LANTERN if on else mix(LANTERN, SHADE, 0.7)
    o = []
    if on:
        o.append(circle(48, 46, 46, rad([(0, HONEY, 0.8), (0.6, LANTERN, 0.35), (1, LANTERN, 0)], 48, 46, 46), 0))
    o += [path('M22 66 L22 42 Q22 16 48 16 Q74 16 74 42 L74 66 Z', dome), rect(14, 64, 68, 16, SHADE, rx=6),
          rect(30, 30, 10, 26, WHITE, rx=5, sw=0, opacity='0.55' if on else '0.2')]
    if on:
        o += [pline([(48, 2), (48, 8)], HONEY, 5), pline([(12, 18), (17, 23)], HONEY, 5), pline([(84, 18), (79, 23)], HONEY, 5)]
    return o

def avoid_button(accent, on):
    base = accent if on else mix(accent, SHADE, 0.75)
    o = []
    if on:
        o.append(circle(100, 100, 98, rad([(0, HONEY, 0.0), (0.7, HONEY, 0.6), (1, HONEY, 0)], 100, 100, 98), 0))
    o += [circle(100, 108, 80, mix(base, INK, 0.35)), circle(100, 96, 80, base), circle(100, 96, 60, mix(base, WHITE, 0.25), 0, opacity='0.6')]
    # a shield with a dodge arrow
    sh = CREAM if on else mix(CREAM, SHADE, 0.5)
    o += [path('M100 46 L142 60 Q142 118 100 142 Q58 118 58 60 Z', sh), path('M84 100 L100 78 L116 100 L106 100 L106 118 L94 118 L94 100 Z', base, 4)]
    o.append(hl(64, 52, 22, 10, 0.5 if on else 0.2, -35))
    if on:
        o += [sparkle(170, 28, 14), sparkle(28, 170, 10)]
    return o

def panel():
    return [rect(10, 14, 236, 236, INK, rx=40, sw=0, opacity='0.25'), rect(6, 6, 244, 236, CREAM, rx=40, sw=8),
            rect(22, 22, 212, 204, 'none', rx=28, sw=3, stroke=mix(CREAM, WOOD, 0.35))]

def panel_header():
    return [rect(6, 10, 500, 80, INK, rx=32, sw=0, opacity='0.25'), rect(4, 4, 504, 80, TANGERINE, rx=32, sw=6),
            rect(20, 12, 472, 22, WHITE, rx=11, sw=0, opacity='0.25')]

def button(col):
    return [rect(6, 16, 308, 92, mix(col, INK, 0.4), rx=46, sw=6), rect(6, 6, 308, 92, col, rx=46, sw=6),
            rect(26, 14, 268, 26, WHITE, rx=13, sw=0, opacity='0.35')]

def close():
    return [circle(48, 52, 40, mix(LANTERN, INK, 0.4)), circle(48, 46, 40, LANTERN), pline([(34, 32), (62, 60)], WHITE, 10), pline([(62, 32), (34, 60)], WHITE, 10),
            hl(30, 26, 10, 5, 0.4, -35)]

def subscriber():
    return [circle(36, 36, 18, BLUSH), path('M8 88 Q10 58 36 58 Q62 58 64 88 Z', BLUSH), circle(64, 30, 14, TEAL), path('M44 78 Q48 52 64 50 Q86 52 90 80 Z', TEAL),
            circle(76, 76, 16, LANTERN), pline([(76, 68), (76, 84)], WHITE, 5), pline([(68, 76), (84, 76)], WHITE, 5)]

def ad_icon():
    return [rect(8, 18, 80, 58, DUSK, rx=12), poly([(40, 32), (40, 62), (64, 47)], HONEY, 4), rect(30, 78, 36, 8, SHADE, rx=4)]

def levelup():
    return [path('M48 8 L84 46 L62 46 L62 86 L34 86 L34 46 L12 46 Z', MINT), rect(40, 52, 14, 28, WHITE, rx=5, sw=0, opacity='0.35')]

def mission():
    return [rect(16, 12, 64, 76, CREAM, rx=10), rect(32, 6, 32, 14, TANGERINE, rx=5), pline([(28, 40), (36, 48), (50, 32)], MINT, 6),
            pline([(56, 42), (70, 42)], SHADE, 5), pline([(28, 66), (36, 74), (50, 58)], MINT, 6), pline([(56, 68), (70, 68)], SHADE, 5)]

def shop_icon():
    o = [rect(12, 40, 72, 48, CREAM), rect(6, 16, 84, 26, LANTERN, rx=8)]
    for i in range(4):
        o.append(path('M%d 42 L%d 42 L%d 52 Q%d 60 %d 52 Z' % (6 + i * 21, 27 + i * 21, 27 + i * 21, 16 + i * 21, 6 + i * 21), CREAM if i % 2 else LANTERN, 3))
    o += [rect(24, 60, 22, 28, WOOD, sw=3), rect(54, 58, 22, 16, TEAL, rx=3, sw=3)]
    return o

def employee_icon():
    set_ow(OW_ICON)
    c = dict(STREAMERS[2], acc=[], hat='cap', hatc=TANGERINE)
    return [g(chars.torso(c, bust_bottom=176) + chars.head(c, 'open', 'smile'), 'translate(-14 2) scale(0.52)')]

def map_icon():
    return [poly([(8, 22), (34, 12), (62, 22), (88, 12), (88, 76), (62, 86), (34, 76), (8, 86)], CREAM), pline([(34, 12), (34, 76)], SHADE, 3), pline([(62, 22), (62, 86)], SHADE, 3),
            stroke_path('M18 66 Q30 40 48 52 Q66 64 76 34', LANTERN, 4), circle(76, 30, 7, LANTERN, 3)]

def option():
    o = [poly(star_pts(48, 48, 42, 32, 8, -90 + 22.5), SHADE), circle(48, 48, 16, CREAM)]
    return o

def onair():
    return [rect(6, 22, 84, 52, LANTERN, rx=26), circle(26, 48, 9, WHITE, 0), rect(42, 40, 36, 6, WHITE, rx=3, sw=0), rect(42, 52, 26, 6, WHITE, rx=3, sw=0),
            hl(30, 30, 14, 4, 0.4)]

def gauge_back():
    return [rect(4, 4, 504, 40, mix(NIGHT, DUSK, 0.4), rx=20, sw=6), rect(12, 10, 488, 10, INK, rx=5, sw=0, opacity='0.4')]

def gauge_fill():
    return [rect(4, 4, 504, 40, HONEY, rx=20, sw=0), rect(4, 28, 504, 16, TANGERINE, rx=8, sw=0), rect(16, 10, 480, 9, WHITE, rx=4.5, sw=0, opacity='0.5')]

def check():
    return [circle(48, 48, 40, MINT), pline([(28, 50), (42, 64), (68, 34)], WHITE, 11)]

def lock():
    return [stroke_path('M30 44 L30 30 Q30 12 48 12 Q66 12 66 30 L66 44', INK, 16), stroke_path('M30 44 L30 30 Q30 12 48 12 Q66 12 66 30 L66 44', SHADE, 8),
            rect(18, 42, 60, 46, HONEY, rx=12), circle(48, 62, 7, INK, 0), rect(45, 62, 6, 14, INK, rx=3, sw=0), hl(30, 52, 6, 4, 0.5)]

def sound(on):
    o = [path('M14 36 L30 36 L52 16 L52 80 L30 60 L14 60 Z', CREAM)]
    if on:
        o += [stroke_path('M62 36 q10 12 0 24', HONEY, 6), stroke_path('M72 26 q20 22 0 44', HONEY, 6)]
    else:
        o += [pline([(62, 34), (86, 62)], LANTERN, 7), pline([(86, 34), (62, 62)], LANTERN, 7)]
    return o

def marker_current():
    return [shadow(48, 90, 18, 5), path('M48 92 Q14 56 14 36 Q14 6 48 6 Q82 6 82 36 Q82 56 48 92 Z', LANTERN), circle(48, 36, 18, CREAM), poly(star_pts(48, 37, 12, 5), HONEY, 3),
            hl(30, 20, 8, 5, 0.45, -35)]

def marker_locked():
    return [shadow(48, 90, 18, 5), path('M48 92 Q14 56 14 36 Q14 6 48 6 Q82 6 82 36 Q82 56 48 92 Z', SHADE), circle(48, 36, 20, CREAM),
            stroke_path('M40 36 L40 30 Q40 22 48 22 Q56 22 56 30 L56 36', INK, 4), rect(36, 34, 24, 18, HONEY, rx=4, sw=3)]

def gen():
    icon('Effects/money.svg', lambda: coin())
    icon('Effects/gem.svg', lambda: gem_shape())
    icon('Effects/miss.svg', miss)
    icon('Effects/booster.svg', booster)
    # four frames for the booster "Play" loop: the can bobs, the sparkles twinkle in turn
    for i in range(4):
        sp = [(78, 22, 14), (16, 24, 9), (82, 70, 8), (14, 70, 7)]
        def frame(i=i):
            o = [g(can(44, 52, 0.95), 'translate(0 %d) rotate(%d 44 52)' % ((0, -3, 0, 3)[i], (0, 5, 0, -5)[i]))]
            for j, (x, y, r) in enumerate(sp):
                k = 1.0 if (j - i) % 4 == 0 else 0.55
                o.append(sparkle(x, y, r * k * 1.3))
            return o
        icon('Effects/booster_%02d.svg' % (i + 1), frame)
    icon('Effects/plate.svg', plate_full, 192, 192)
    icon('Effects/plate_empty.svg', plate_empty, 192, 192)
    icon('Effects/touch_ring.svg', touch_ring)
    icon('Effects/warning_light_on.svg', lambda: warning_light(True))
    icon('Effects/warning_light_off.svg', lambda: warning_light(False))
    icon('Effects/rain_drop.svg', lambda: [ellipse(48, 60, 34, 12, 'none', 4, stroke=TEAL), ellipse(48, 60, 18, 6, 'none', 3, stroke=CREAM, opacity='0.7'),
                                          circle(30, 40, 4, TEAL, 0), circle(66, 36, 5, TEAL, 0), circle(48, 30, 3, CREAM, 0)])
    icon('Effects/steam.svg', lambda: [stroke_path('M34 90 q-14 -20 0 -40 q14 -20 0 -40', CREAM, 9, opacity='0.75'), stroke_path('M62 90 q-14 -20 0 -40 q14 -20 0 -40', CREAM, 7, opacity='0.55')])
    accents = [TANGERINE, MINT, LANTERN, TEAL, BERRY]
    for s, a in enumerate(accents, 1):
        icon('Avoid/avoid_button_st%02d_on.svg' % s, lambda a=a: avoid_button(a, True), 200, 200)
        icon('Avoid/avoid_button_st%02d_off.svg' % s, lambda a=a: avoid_button(a, False), 200, 200)
    set_ow(8)
    save('UI/panel.svg', 256, 256, panel())
    set_ow(OW_ICON)
    save('UI/panel_header.svg', 512, 96, panel_header())
    save('UI/button_primary.svg', 320, 112, button(TANGERINE))
    save('UI/button_secondary.svg', 320, 112, button(MINT))
    save('UI/button_disabled.svg', 320, 112, button(SHADE))
    save('UI/gauge_back.svg', 512, 48, gauge_back())
    save('UI/gauge_fill.svg', 512, 48, gauge_fill())
    for name, fn in (('close', close), ('icon_money', coin), ('icon_gem', gem_shape), ('icon_ticket', ticket), ('icon_subscriber', subscriber),
                     ('icon_booster', lambda: can(48, 52, 0.95)), ('icon_ad', ad_icon), ('icon_levelup', levelup), ('icon_mission', mission),
                     ('icon_shop', shop_icon), ('icon_employee', employee_icon), ('icon_map', map_icon), ('icon_option', option), ('icon_onair', onair),
                     ('check', check), ('lock', lock), ('sound_on', lambda: sound(True)), ('sound_off', lambda: sound(False))):
        icon('UI/%s.svg' % name, fn)
    icon('Map/marker_current.svg', marker_current)
    icon('Map/marker_locked.svg', marker_locked)

if __name__ == '__main__':
    gen()
