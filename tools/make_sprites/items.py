"""Foods, shop items, effects: 256x256 items (outline 6) unless noted."""
from common import *

def plate(cx=128, cy=196, rx=104, ry=30, c=CREAM):
    return [shadow(cx + 6, cy + 12, rx, ry * 0.9, 0.18), ellipse(cx, cy, rx, ry, c), ellipse(cx, cy - 4, rx * 0.72, ry * 0.6, mix(c, SHADE, 0.25), 0, opacity='0.5')]

def steam(x, y, h=60, op=0.7):
    return stroke_path('M%s %s q-14 -%s 0 -%s q14 -%s 0 -%s' % (n(x), n(y), n(h / 4), n(h / 2), n(h / 4), n(h / 2)), CREAM, 8, opacity='%.2f' % op)

def bowl(c=CREAM, soup=LANTERN, band=TEAL):
    return [shadow(134, 226, 96, 14), path('M24 130 Q28 230 128 230 Q228 230 232 130 Z', c),
            path('M40 170 Q128 188 216 170', 'none', 0), stroke_path('M44 176 Q128 194 212 176', band, 10),
            ellipse(128, 130, 104, 28, soup), hl(64, 160, 12, 24, 0.35, 20)]

# --- the six stall foods -------------------------------------------------------------
def dalgona():
    o = plate()
    o += [pline([(182, 150), (232, 96)], WOOD, 10), circle(128, 140, 84, TANGERINE), circle(122, 134, 70, HONEY, 0)]
    o += [path('M128 86 L142 118 L176 120 L150 142 L160 174 L128 156 L96 174 L106 142 L80 120 L114 118 Z', 'none', 5, stroke=BARK)]
    for x, y, r in ((86, 110, 5), (170, 150, 6), (96, 176, 4), (160, 96, 4), (128, 196, 5)):
        o.append(circle(x, y, r, WOOD, 0, opacity='0.5'))
    o.append(hl(94, 96, 26, 12, 0.45, -35))
    return o

def kimbap_slice(cx, cy, r):
    o = [circle(cx, cy, r, NIGHT), circle(cx, cy, r * 0.8, CREAM, 3)]
    for (dx, dy, col) in ((-0.22, -0.18, HONEY), (0.2, -0.2, MINT), (0.0, 0.2, LANTERN), (-0.28, 0.16, TANGERINE), (0.28, 0.14, WOOD)):
        o.append(circle(cx + dx * r, cy + dy * r, r * 0.2, col, 3))
    o.append(hl(cx - r * 0.4, cy - r * 0.5, r * 0.25, r * 0.12, 0.35, -30))
    return o

def kimbap():
    o = plate()
    o += [rect(28, 112, 120, 64, NIGHT, rx=32), rect(40, 118, 60, 10, WHITE, rx=5, sw=0, opacity='0.2')]
    o += kimbap_slice(128, 168, 40) + kimbap_slice(186, 160, 38) + kimbap_slice(160, 118, 38)
    return o

def hotteok():
    f = TANGERINE
    o = [shadow(134, 232, 70, 10), path('M62 118 L82 228 L174 228 L194 118 Z', CREAM), pline([(70, 150), (186, 150)], LANTERN, 8),
         ellipse(128, 110, 86, 44, f), ellipse(120, 104, 70, 32, HONEY, 0), path('M96 120 Q128 150 162 118 Q140 132 120 128 Z', BARK, 4),
         circle(110, 96, 4, CREAM, 0), circle(140, 92, 4, CREAM, 0), circle(156, 104, 4, CREAM, 0), circle(96, 110, 3, CREAM, 0),
         hl(90, 90, 26, 9, 0.45, -15), steam(100, 60), steam(156, 54)]
    return o

def fish(cx, cy, s, fill):
    """A bungeoppang: round head on the left, fan tail on the right, scales as small arcs."""
    def P(x, y):
        return '%s %s' % (n(cx + x * s), n(cy + y * s))
    d = 'M%s C%s %s %s C%s %s %s L%s L%s L%s C%s %s %s Z' % (
        P(-96, 0), P(-96, -52), P(-30, -60), P(30, -34), P(46, -28), P(58, -20), P(70, -12),
        P(100, -46), P(100, 46), P(70, 12), P(40, 40), P(-96, 52), P(-96, 0))
    o = [path(d, fill), circle(cx - 62 * s, cy - 12 * s, 8 * s, INK, 0), circle(cx - 64 * s, cy - 15 * s, 3 * s, WHITE, 0),
         stroke_path('M%s Q%s %s' % (P(-40, -34), P(-28, 0), P(-40, 34)), WOOD, 5 * s)]
    for x, y in ((-10, -14), (16, -14), (-10, 14), (16, 14), (40, 0)):
        o.append(stroke_path('M%s Q%s %s' % (P(x - 8, y - 8), P(x + 2, y), P(x - 8, y + 8)), WOOD, 4 * s))
    o += [pline([(cx + 84 * s, cy - 26 * s), (cx + 84 * s, cy + 26 * s)], WOOD, 4 * s), hl(cx - 50 * s, cy - 34 * s, 24 * s, 8 * s, 0.45, -15)]
    return o

def bungeoppang():
    f = lin([(0, HONEY), (1, TANGERINE)], 0, 60, 0, 210)
    o = plate() + [g(fish(140, 118, 0.7, TANGERINE), 'rotate(10 140 118)'), g(fish(124, 156, 0.95, f), 'rotate(-6 124 156)'), steam(200, 70)]
    return o

def goguma():
    o = [shadow(134, 214, 100, 16),
         path('M24 170 Q60 120 128 130 Q200 120 236 168 Q200 210 128 208 Q56 212 24 170 Z', SHADE),
         path('M40 168 Q60 136 128 142 Q196 136 220 166', 'none', 4, stroke=WHITE, opacity='0.6'),
         path('M36 120 Q60 60 128 72 Q200 60 224 116 Q200 170 128 168 Q56 172 36 120 Z', BERRY),
         path('M70 116 Q96 86 128 92 Q168 86 190 116 Q160 146 128 144 Q92 148 70 116 Z', HONEY, 4),
         path('M86 116 Q110 100 128 104 Q150 100 170 116', 'none', 5, stroke=TANGERINE),
         hl(74, 84, 22, 8, 0.35, -15), steam(110, 60), steam(158, 54)]
    return o

def tteok_pieces(cx, cy, k=1.0):
    o = []
    for dx, dy, rot in ((-50, -6, -20), (-10, 6, 15), (30, -10, -35), (56, 10, 10), (-30, 18, 40), (10, -22, 70)):
        o.append(rect(cx + dx * k - 22 * k, cy + dy * k - 9 * k, 44 * k, 18 * k, CREAM, rx=9 * k, sw=4,
                      transform='rotate(%d %s %s)' % (rot, n(cx + dx * k), n(cy + dy * k))))
    o.append(poly([(cx - 70 * k, cy + 6 * k), (cx - 44 * k, cy - 20 * k), (cx - 40 * k, cy + 14 * k)], HONEY, 4))
    for dx, dy in ((-20, -14), (40, 12), (0, 20), (-60, -10), (64, -12)):
        o.append(circle(cx + dx * k, cy + dy * k, 4 * k, MINT, 2))
    return o

def tteokbokki():
    o = bowl(CREAM, LANTERN, TEAL)
    o += tteok_pieces(128, 126, 1.0) + [steam(90, 80), steam(160, 74)]
    return o

# --- stage 6 menu -------------------------------------------------------------------
def sundae():
    o = plate()
    for i, (x, y) in enumerate(((70, 168), (110, 176), (150, 170), (190, 164), (96, 140), (150, 138))):
        o += [ellipse(x, y, 26, 20, BERRY), ellipse(x, y, 19, 14, mix(BERRY, NIGHT, 0.35), 0),
              circle(x - 6, y - 3, 3, CREAM, 0), circle(x + 6, y + 4, 3, CREAM, 0), circle(x + 2, y - 6, 2, CREAM, 0)]
    o += [pline([(196, 120), (226, 96)], SHADE, 6), hl(64, 158, 10, 5, 0.4)]
    return o

def twigim():
    o = plate()
    o += [path('M40 176 Q60 120 120 112 Q136 116 128 132 Q80 146 64 184 Z', TANGERINE), poly([(120, 112), (140, 96), (136, 126)], LANTERN, 4),
          ellipse(160, 156, 52, 30, HONEY), ellipse(130, 128, 40, 24, TANGERINE, transform='rotate(-20 130 128)'),
          circle(150, 150, 4, WOOD, 0), circle(170, 160, 4, WOOD, 0), circle(126, 126, 4, WOOD, 0), circle(60, 166, 3, WOOD, 0),
          hl(148, 140, 16, 6, 0.45)]
    return o

def eomuk():
    o = [shadow(134, 230, 80, 12), path('M56 120 L72 228 L184 228 L200 120 Z', TEAL), ellipse(128, 120, 72, 18, TANGERINE, 4)]
    for x, rot in ((104, -8), (150, 8)):
        o.append(pline([(x, 140), (x + rot, 16)], WOOD, 6))
        o.append(path('M%d 40 q-26 10 0 22 q26 10 0 22 q-26 10 0 22 q26 10 0 18 l16 0 q26 -10 0 -18 q-26 -10 0 -22 q26 -10 0 -22 q-26 -12 0 -22 Z' % (x + rot // 2 - 8), HONEY,
                      transform='rotate(%d %d 80)' % (rot, x)))
    o.append(hl(80, 150, 8, 20, 0.35))
    o.append(steam(60, 96, 50))
    return o

def gimmari():
    o = plate()
    for x, y, rot in ((88, 150, -25), (136, 162, -10), (176, 140, 15)):
        o.append(g([rect(-44, -20, 88, 40, TANGERINE, rx=20), ellipse(-40, 0, 8, 16, NIGHT, 3), ellipse(40, 0, 8, 16, NIGHT, 3),
                    circle(-12, -6, 3, WOOD, 0), circle(14, 6, 3, WOOD, 0), hl(-14, -12, 16, 4, 0.45)], 'translate(%d %d) rotate(%d)' % (x, y, rot)))
    return o

def noodles(cx, cy, col, k=1.0):
    o = []
    for i in range(4):
        y = cy - 14 * k + i * 9 * k
        o.append(stroke_path('M%s %s q12 -10 24 0 q12 10 24 0 q12 -10 24 0 q12 10 24 0 q12 -10 24 0' % (n(cx - 60 * k), n(y)), INK, 11))
        o.append(stroke_path('M%s %s q12 -10 24 0 q12 10 24 0 q12 -10 24 0 q12 10 24 0 q12 -10 24 0' % (n(cx - 60 * k), n(y)), col, 6))
    return o

def egg_half(x, y):
    return [ellipse(x, y, 24, 18, WHITE), circle(x, y, 10, HONEY, 3)]

def ramyeon():
    o = bowl(LANTERN, TANGERINE, HONEY) + noodles(128, 132, HONEY) + egg_half(170, 122) + [
        poly([(70, 116), (96, 110), (92, 132)], MINT, 4), steam(92, 84), steam(150, 78)]
    return o

def jjolmyeon():
    o = bowl(TEAL, CREAM, CREAM) + noodles(128, 132, HONEY) + [ellipse(116, 124, 36, 16, LANTERN, 4)] + egg_half(168, 118) + [
        rect(66, 116, 30, 10, MINT, rx=4, sw=3), rect(74, 134, 30, 10, MINT, rx=4, sw=3)]
    return o

def udon():
    o = bowl(CREAM, mix(HONEY, WOOD, 0.3), LANTERN) + noodles(128, 132, CREAM, 1.0) + [
        circle(170, 122, 18, WHITE), stroke_path('M170 122 m-8 0 a8 8 0 1 1 8 8', BLUSH, 4),
        rect(70, 110, 36, 22, TANGERINE, rx=6, sw=4), circle(120, 112, 4, MINT, 2), circle(136, 118, 4, MINT, 2), circle(100, 128, 4, MINT, 2),
        steam(90, 84), steam(150, 78)]
    return o

FOODS = [dalgona, kimbap, hotteok, bungeoppang, goguma, tteokbokki]
MENU = [sundae, twigim, eomuk, gimmari, ramyeon, jjolmyeon, udon]

# --- props and shop pictures ---------------------------------------------------------
def speaker():
    return [shadow(134, 232, 64, 10), rect(68, 40, 120, 190, NIGHT, rx=22), hl(90, 60, 14, 8, 0.3),
            circle(128, 92, 26, SHADE), circle(128, 92, 10, INK, 0), circle(128, 168, 40, SHADE), circle(128, 168, 16, INK, 0),
            stroke_path('M206 96 q16 20 0 40', HONEY, 7), stroke_path('M222 80 q28 36 0 72', HONEY, 7)]

def umbrella():
    segs = [LANTERN, CREAM, LANTERN, CREAM]
    o = [shadow(128, 236, 40, 8), pline([(128, 60), (128, 232)], BARK, 10)]
    o.append(path('M16 120 Q128 -10 240 120 Z', LANTERN))
    o += [path('M72 120 Q128 20 128 20 Q100 60 72 120 Z', CREAM, 4), path('M184 120 Q128 20 128 20 Q156 60 184 120 Z', CREAM, 4)]
    o.append(stroke_path('M16 120 q28 16 56 0 q28 16 56 0 q28 16 56 0 q28 16 56 0', INK, 6))
    o += [circle(128, 18, 8, HONEY), hl(70, 80, 22, 8, 0.35, -35)]
    return o

def sugar_bag():
    return [shadow(134, 232, 70, 10), path('M60 70 L196 70 L210 226 L46 226 Z', WOOD), path('M60 70 L80 44 L176 44 L196 70 Z', mix(WOOD, INK, 0.2)),
            circle(128, 150, 40, CREAM), poly([(112, 150), (128, 124), (144, 150), (128, 176)], HONEY, 4), hl(80, 100, 10, 30, 0.3)]

def mold_cutters():
    return [shadow(134, 228, 90, 10), poly(star_pts(86, 132, 62, 28), SHADE), poly(star_pts(86, 132, 40, 18), CREAM, 4),
            heart(172, 150, 44, SHADE), heart(172, 150, 26, CREAM, 4), hl(64, 100, 10, 6, 0.5)]

def sign_board(col=TANGERINE):
    return [shadow(128, 232, 60, 8), pline([(80, 160), (80, 232)], BARK, 10), pline([(176, 160), (176, 232)], BARK, 10),
            rect(28, 48, 200, 120, col, rx=24), rect(44, 62, 168, 92, CREAM, rx=16, sw=4),
            circle(128, 108, 32, HONEY, 4), poly(star_pts(128, 108, 18, 8), 'none', 4), hl(60, 60, 24, 6, 0.4)]

def veg_basket():
    return [shadow(134, 232, 90, 10), circle(86, 110, 30, MINT), circle(130, 96, 28, LANTERN), path('M160 60 L196 130 L150 120 Z', TANGERINE),
            circle(176, 116, 24, HONEY), path('M30 130 L226 130 L204 226 L52 226 Z', WOOD),
            pline([(44, 160), (212, 160)], BARK, 6), pline([(52, 194), (206, 194)], BARK, 6)]

def roll_mat():
    o = [shadow(128, 220, 100, 12), rect(20, 90, 216, 110, HONEY, rx=10)]
    for x in range(40, 230, 20):
        o.append(pline([(x, 96), (x, 194)], WOOD, 4))
    o += [rect(150, 70, 96, 50, NIGHT, rx=25), circle(222, 95, 22, CREAM, 4), circle(222, 95, 8, MINT, 3)]
    return o

def cheese():
    return [shadow(134, 220, 90, 10), poly([(30, 190), (226, 190), (226, 120), (30, 150)], HONEY), poly([(30, 150), (226, 120), (170, 70)], mix(HONEY, CREAM, 0.5)),
            circle(80, 170, 12, TANGERINE, 4), circle(150, 160, 16, TANGERINE, 4), circle(200, 176, 8, TANGERINE, 4), circle(120, 120, 8, TANGERINE, 3)]

def griddle():
    return [shadow(134, 226, 110, 14), ellipse(128, 170, 112, 40, SHADE), ellipse(128, 158, 96, 30, NIGHT),
            hl(90, 150, 30, 6, 0.25), rect(20, 186, 30, 14, BARK, rx=6), rect(206, 186, 30, 14, BARK, rx=6),
            ellipse(100, 154, 30, 12, TANGERINE, 4), ellipse(160, 160, 30, 12, HONEY, 4), steam(130, 110)]

def syrup_jar():
    return [shadow(134, 232, 70, 10), rect(76, 28, 104, 30, LANTERN, rx=10), path('M60 70 Q60 52 80 52 L176 52 Q196 52 196 70 L196 206 Q196 230 170 230 L86 230 Q60 230 60 206 Z', HONEY),
            path('M60 100 Q128 120 196 100 L196 130 Q160 118 150 150 Q140 120 128 122 Q96 128 60 130 Z', TANGERINE, 0, opacity='0.6'),
            hl(84, 120, 10, 40, 0.45), rect(96, 150, 64, 44, CREAM, rx=10, sw=4), heart(128, 172, 12, LANTERN, 3)]

def seed_bowl():
    o = [shadow(134, 226, 90, 12), path('M30 130 Q34 226 128 226 Q222 226 226 130 Z', WOOD), ellipse(128, 130, 98, 26, mix(WOOD, INK, 0.3))]
    for x, y, c in ((90, 118, CREAM), (110, 126, BARK), (136, 116, CREAM), (160, 126, MINT), (176, 118, BARK), (120, 108, MINT), (100, 136, CREAM), (150, 134, CREAM)):
        o.append(ellipse(x, y, 9, 6, c, 3))
    o.append(hl(60, 160, 8, 20, 0.3))
    return o

def neon_sign():
    return [rect(20, 40, 216, 176, NIGHT, rx=26), heart(96, 124, 36, 'none', 0),
            stroke_path('M96 158 C40 124 60 70 96 100 C132 70 152 124 96 158 Z', BLUSH, 16, opacity='0.35'),
            stroke_path('M96 158 C40 124 60 70 96 100 C132 70 152 124 96 158 Z', BLUSH, 6),
            stroke_path('M160 84 L196 84 L176 118 L200 118 L164 170', HONEY, 16, opacity='0.35'),
            stroke_path('M160 84 L196 84 L176 118 L200 118 L164 170', HONEY, 6), circle(46, 64, 6, TEAL, 0), circle(210, 190, 6, MINT, 0)]

def fish_mold():
    o = [shadow(134, 230, 110, 12), rect(20, 110, 216, 100, SHADE, rx=20), rect(34, 122, 188, 76, NIGHT, rx=14)]
    f = lin([(0, HONEY), (1, TANGERINE)], 0, 130, 0, 190)
    o += fish(82, 160, 0.42, f) + fish(174, 160, 0.42, f)
    o += [pline([(236, 160), (250, 100)], BARK, 10), hl(60, 118, 30, 4, 0.35)]
    return o

def red_bean():
    o = [shadow(134, 226, 90, 12), path('M30 130 Q34 226 128 226 Q222 226 226 130 Z', CREAM), ellipse(128, 130, 98, 26, mix(BERRY, NIGHT, 0.3))]
    for i in range(9):
        o.append(ellipse(72 + i * 14, 124 + (i % 3) * 5 - 5, 9, 6, BERRY, 3))
    o.append(stroke_path('M50 176 Q128 196 206 176', LANTERN, 8))
    return o

def custard():
    return [shadow(134, 226, 90, 12), path('M30 130 Q34 226 128 226 Q222 226 226 130 Z', TEAL), ellipse(128, 130, 98, 26, HONEY),
            path('M90 128 Q128 80 166 128 Z', mix(HONEY, CREAM, 0.5), 4), hl(110, 108, 12, 6, 0.5), pline([(180, 120), (226, 60)], SHADE, 8)]

def tent():
    return [shadow(128, 230, 110, 12), poly([(20, 226), (128, 40), (236, 226)], TEAL), poly([(128, 40), (236, 226), (168, 226)], mix(TEAL, INK, 0.2)),
            poly([(96, 226), (128, 150), (160, 226)], HONEY, 4), pline([(128, 40), (128, 24)], BARK, 6), poly([(128, 20), (160, 30), (128, 40)], LANTERN, 3),
            path('M40 200 q10 -8 20 0', 'none', 4, stroke=WHITE)]

def drum_stove():
    return [shadow(134, 232, 80, 12), rect(56, 80, 144, 150, SHADE, rx=14), pline([(56, 130), (200, 130)], INK, 6), pline([(56, 180), (200, 180)], INK, 6),
            rect(86, 150, 84, 50, NIGHT, rx=10), ellipse(128, 186, 30, 12, TANGERINE, 0), ellipse(128, 186, 16, 7, HONEY, 0),
            ellipse(128, 80, 72, 18, mix(SHADE, INK, 0.3)), rect(118, 20, 20, 60, SHADE, rx=4), steam(128, 16, 40, 0.6), hl(76, 100, 8, 24, 0.35)]

def honey_potato():
    return goguma()[:5] + [ellipse(128, 120, 68, 28, HONEY, 4), path('M96 104 q10 30 0 50', 'none', 6, stroke=TANGERINE), sparkle(196, 60, 18), sparkle(56, 70, 12)]

def foil_potato():
    return [shadow(134, 220, 100, 14), path('M30 150 L60 96 L196 90 L232 146 L200 206 L56 208 Z', SHADE), path('M60 96 L100 140 L196 90', 'none', 4, stroke=WHITE, opacity='0.7'),
            path('M88 120 Q128 80 176 112 Q150 150 110 146 Z', BERRY, 4), path('M108 120 Q130 100 160 114 Q146 132 120 132 Z', HONEY, 3), hl(70, 130, 14, 6, 0.6), steam(130, 70)]

def chestnuts():
    o = [shadow(134, 226, 100, 12)]
    for x, y in ((76, 170), (128, 150), (182, 172), (100, 118), (158, 116)):
        o += [path('M%d %d q-40 0 -36 -34 q10 -30 36 -40 q26 10 36 40 q4 34 -36 34 Z' % (x, y + 40), BARK), ellipse(x, y + 32, 26, 9, mix(WOOD, CREAM, 0.3), 3), hl(x - 14, y, 6, 10, 0.35)]
    return o

def lamp():
    return [stroke_path('M10 40 Q128 110 246 40', INK, 5), pline([(128, 76), (128, 100)], INK, 6), rect(116, 96, 24, 20, SHADE, rx=4),
            circle(128, 150, 80, rad([(0, HONEY, 0.6), (1, HONEY, 0)], 128, 150, 80), 0),
            circle(128, 150, 42, rad([(0, WHITE, 1), (0.45, HONEY, 1), (1, TANGERINE, 1)], 114, 136, 50)), stroke_path('M116 150 q6 -14 12 0 q6 14 12 0', BARK, 4),
            circle(40, 66, 14, HONEY, 4), circle(216, 66, 14, MINT, 4)]

def sauce(col, top=LANTERN, extra=None):
    o = [shadow(134, 232, 56, 8), rect(106, 20, 44, 40, top, rx=10), path('M96 60 L160 60 Q196 84 196 120 L196 210 Q196 232 172 232 L84 232 Q60 232 60 210 L60 120 Q60 84 96 60 Z', col),
         rect(78, 130, 100, 64, CREAM, rx=14, sw=4), hl(80, 100, 10, 24, 0.45)]
    return o + (extra or [])

def building():
    o = [shadow(128, 234, 110, 10), rect(40, 40, 176, 190, TANGERINE), rect(30, 30, 196, 24, LANTERN, rx=8)]
    for r in range(3):
        for c in range(3):
            o.append(rect(60 + c * 50, 70 + r * 44, 34, 30, HONEY, rx=6, sw=4))
    o += [rect(100, 196, 56, 34, WOOD, sw=4), poly([(40, 196), (216, 196), (226, 182), (30, 182)], LANTERN, 4)]
    return o

def univ():
    o = [shadow(128, 236, 116, 10), poly([(20, 90), (128, 30), (236, 90)], CREAM), rect(30, 90, 196, 20, CREAM)]
    for x in (44, 84, 124, 164, 204):
        o.append(rect(x, 110, 16, 100, CREAM, rx=3, sw=4))
    o += [rect(20, 208, 216, 22, CREAM), circle(128, 70, 14, LANTERN, 4), pline([(128, 30), (128, 4)], BARK, 5), poly([(128, 4), (160, 12), (128, 22)], LANTERN, 3),
          tteok_piece_icon(128, 70)]
    return o

def tteok_piece_icon(x, y):
    return rect(x - 8, y - 4, 16, 8, CREAM, rx=4, sw=2)

def total_shop(scale=1.0):
    """The total-bunsik storefront: a warm shop with an awning and all menus in the window."""
    o = [shadow(128, 236, 118, 10), rect(22, 70, 212, 160, CREAM), rect(12, 30, 232, 44, LANTERN, rx=10),
         rect(34, 40, 188, 24, HONEY, rx=8, sw=4)]
    for i in range(6):
        col = LANTERN if i % 2 == 0 else CREAM
        o.append(path('M%d 74 L%d 74 L%d 100 Q%d 112 %d 100 Z' % (22 + i * 35.3, 57 + i * 35.3, 57 + i * 35.3, 39 + i * 35.3, 22 + i * 35.3), col, 4))
    o += [rect(36, 118, 110, 80, TEAL, rx=8), hl(64, 136, 20, 6, 0.4), rect(160, 118, 60, 112, WOOD, sw=5), circle(170, 176, 5, HONEY, 3),
          ellipse(68, 186, 20, 8, LANTERN, 3), ellipse(112, 186, 20, 8, HONEY, 3), sparkle(236, 24, 14), sparkle(20, 112, 10)]
    return o

def coin(cx=48, cy=48, r=40):
    f = rad([(0, CREAM, 1), (0.35, HONEY, 1), (1, TANGERINE, 1)], cx - r * 0.3, cy - r * 0.4, r * 1.5)
    return [circle(cx, cy, r, f), circle(cx, cy, r * 0.74, 'none', ow() * 0.6, stroke=WOOD), won(cx, cy + 1, r * 0.36, BARK, r * 0.12), hl(cx - r * 0.42, cy - r * 0.45, r * 0.25, r * 0.13, 0.6, -40)]

def gem_shape(cx=48, cy=48, s=40):
    top = [(cx - s * 0.9, cy - s * 0.25), (cx - s * 0.5, cy - s * 0.75), (cx + s * 0.5, cy - s * 0.75), (cx + s * 0.9, cy - s * 0.25), (cx, cy + s * 0.9)]
    return [poly(top, TEAL), poly([(cx - s * 0.9, cy - s * 0.25), (cx + s * 0.9, cy - s * 0.25), (cx, cy + s * 0.9)], mix(TEAL, DUSK, 0.3), ow() * 0.6),
            poly([(cx - s * 0.45, cy - s * 0.25), (cx, cy - s * 0.75), (cx + s * 0.45, cy - s * 0.25), (cx, cy + s * 0.9)], MINT, ow() * 0.6),
            poly([(cx - s * 0.5, cy - s * 0.7), (cx - s * 0.2, cy - s * 0.7), (cx - s * 0.55, cy - s * 0.3)], WHITE, 0, opacity='0.6')]

def ticket(cx=48, cy=48, s=40):
    d = 'M%s %s L%s %s L%s %s A%s %s 0 0 0 %s %s L%s %s L%s %s L%s %s A%s %s 0 0 0 %s %s Z' % tuple(n(v) for v in (
        cx - s, cy - s * 0.6, cx + s, cy - s * 0.6, cx + s, cy - s * 0.2, s * 0.2, s * 0.2, cx + s, cy + s * 0.2, cx + s, cy + s * 0.6,
        cx - s, cy + s * 0.6, cx - s, cy + s * 0.2, s * 0.2, s * 0.2, cx - s, cy - s * 0.2))
    return [g([path(d, BLUSH), circle(cx + s * 0.4, cy - s * 0.36, s * 0.07, INK, 0), circle(cx + s * 0.4, cy, s * 0.07, INK, 0), circle(cx + s * 0.4, cy + s * 0.36, s * 0.07, INK, 0),
               circle(cx - s * 0.2, cy, s * 0.24, LANTERN, ow() * 0.6), poly([(cx - s * 0.28, cy - s * 0.13), (cx - s * 0.28, cy + s * 0.13), (cx - s * 0.06, cy)], WHITE, 0)],
              'rotate(-12 %s %s)' % (n(cx), n(cy)))]

def can(cx=48, cy=50, s=1.0):
    w, h = 44 * s, 70 * s
    return [rect(cx - w / 2, cy - h / 2, w, h, LANTERN, rx=8 * s), rect(cx - w / 2 + 6 * s, cy - h / 2 - 6 * s, w - 12 * s, 10 * s, SHADE, rx=4 * s),
            path('M%s %s l%s %s l%s %s l%s %s l%s %s Z' % (n(cx + 4 * s), n(cy - 22 * s), n(-14 * s), n(22 * s), n(10 * s), 0, n(-6 * s), n(20 * s), n(16 * s), n(-26 * s)), HONEY, ow() * 0.6),
            rect(cx - w / 2 + 5 * s, cy - h / 2 + 8 * s, 6 * s, h - 18 * s, WHITE, rx=3 * s, sw=0, opacity='0.4')]
