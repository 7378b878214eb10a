from common import *
from items import *
import chars
from gen_chars import STREAMERS, EMPLOYEES, ALBA, EMO, DELIVERY

def item(rel, parts, size=256):
    set_ow(OW_ITEM)
    save(rel, size, size, parts(), 256, 256)

def shop(rel, fn, disc=CREAM):
    set_ow(OW_ITEM)
    body = [circle(128, 128, 120, disc, 0, opacity='0.55')] + fn()
    save('ShopItemImages/%s.svg' % rel, 160, 160, body, 256, 256)

def face(rel, c, bg, expr=('open', 'smile'), badge=0):
    set_ow(OW_CHAR)
    b = chars.bust(c, bg, expr)
    for i in range(badge):
        b.append(poly(star_pts(158 - i * 30, 170, 16, 7), HONEY, 4))
    save(rel, 160, 160, b, 200, 200)

def gen():
    for s, f in enumerate(FOODS, 1):
        item('Stage%02d/food.svg' % s, f)
    for i, f in enumerate(MENU, 1):
        item('Stage06/food_%02d.svg' % i, f)
        shop('shop_add_menu_%02d' % i, f)
    item('Stage06/total_bunsik.svg', total_shop, 512)
    item('Stage01/speaker.svg', speaker)
    item('Stage02/umbrella.svg', umbrella, 512)
    for name, fn in (('shop_speaker', speaker), ('shop_st01_sugar', sugar_bag), ('shop_st01_mold', mold_cutters), ('shop_st01_sign', sign_board),
                     ('shop_umbrella', umbrella), ('shop_st02_ingredients', veg_basket), ('shop_st02_roll_mat', roll_mat), ('shop_st02_cheese', cheese),
                     ('shop_st03_griddle', griddle), ('shop_st03_syrup', syrup_jar), ('shop_st03_seed', seed_bowl), ('shop_st03_neon', neon_sign),
                     ('shop_st04_mold', fish_mold), ('shop_st04_red_bean', red_bean), ('shop_st04_custard', custard), ('shop_st04_tent', tent),
                     ('shop_st05_drum', drum_stove), ('shop_st05_honey', honey_potato), ('shop_st05_foil', foil_potato), ('shop_st05_chestnut', chestnuts),
                     ('shop_st05_lamp', lamp), ('shop_buy_building', building), ('shop_buy_univ', univ), ('shop_level_up', total_shop)):
        shop(name, fn)
    sauces = [(LANTERN, LANTERN, None), (BLUSH, HONEY, None), (BARK, INK, None), (mix(LANTERN, BLUSH, 0.5), CREAM, None),
              (HONEY, LANTERN, [sparkle(200, 60, 20), sparkle(56, 56, 12)])]
    for i, (c, t, e) in enumerate(sauces, 1):
        shop('shop_sauce_%02d' % i, lambda c=c, t=t, e=e: sauce(c, t, e))
    stage_bg = [TANGERINE, MINT, LANTERN, TEAL, BERRY]
    for e, c in EMPLOYEES.items():
        face('ShopItemImages/employ_st%02d.svg' % e, c, stage_bg[e - 1])
        face('CharacterScriptIcons/employ_st%02d.svg' % e, c, stage_bg[e - 1], ('open', 'grin'))
    face('CharacterScriptIcons/employ_st06.svg', ALBA, LANTERN, ('open', 'grin'))
    s1 = STREAMERS[1]
    face('CharacterScriptIcons/streamer_normal.svg', s1, HONEY, ('open', 'smile'))
    face('CharacterScriptIcons/streamer_happy.svg', s1, HONEY, ('happy', 'grin'))
    face('CharacterScriptIcons/default.svg', dict(hair=SHADE, style='short', shirt=SHADE, skin=CREAM), DUSK, ('dot', 'smile'))
    for lv in (1, 2, 3):
        face('ShopItemImages/employ_alba_%02d.svg' % lv, ALBA, TANGERINE, ('open', 'grin'), lv)
        face('ShopItemImages/employ_emo_%02d.svg' % lv, EMO, BLUSH, ('happy', 'smile'), lv)
        face('ShopItemImages/employ_delivery_%02d.svg' % lv, DELIVERY, MINT, ('open', 'grin'), lv)

if __name__ == '__main__':
    gen()
