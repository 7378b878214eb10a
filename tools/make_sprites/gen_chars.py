from common import *
from chars import *

BASE = dict(skin=SKIN, hair=BARK, style='side', acc=['headset'])
STREAMERS = {
    1: dict(BASE, shirt=CREAM, top='apron', apron=TANGERINE, hat='bandana', hatc=TANGERINE, pants=DUSK, item='ladle'),
    2: dict(BASE, shirt=WHITE, top='apron', apron=MINT, hat='scarf_head', hatc=MINT, pants=DUSK, item=None),
    3: dict(BASE, shirt=HONEY, top='apron', apron=LANTERN, hat='beanie', hatc=LANTERN, pants=BARK, item='spatula'),
    4: dict(BASE, shirt=TEAL, top='coat', hat='earmuffs', hatc=BLUSH, scarf=LANTERN, pants=DUSK, item='tongs'),
    5: dict(BASE, shirt=WOOD, top='jacket', hat='knit', hatc=BERRY, scarf=HONEY, pants=DUSK, item='tongs'),
    6: dict(BASE, shirt=WHITE, top='apron', apron=LANTERN, hat='chef', pants=DUSK, item='ladle2'),
}
# Stage employees: one helper per stall, each their own person.
EMPLOYEES = {
    1: dict(skin=SKIN, hair=INK, style='spiky', shirt=MINT, top='tee', pants=DUSK, hat='cap', hatc=TANGERINE),
    2: dict(skin=SKIN, hair=WOOD, style='pony', shirt=BLUSH, top='apron', apron=CREAM, pants=DUSK, hat='headband', hatc=MINT),
    3: dict(skin='#EFC29C', hair=BARK, style='buzz', shirt=DUSK, top='hoodie', pants=INK, acc=['band_aid']),
    4: dict(skin=SKIN, hair=INK, style='bob', shirt=LANTERN, top='coat', pants=DUSK, hat='beanie', hatc=TEAL),
    5: dict(skin='#EFC29C', hair=SHADE, style='short', shirt=BERRY, top='jacket', pants=BARK, hat='knit', hatc=HONEY, acc=['mustache']),
}
ATTACKER = dict(skin='#EFC29C', hair=INK, style='spiky', shirt=NIGHT, sleeve=NIGHT, top='hoodie', pants=DUSK, shoes=INK,
                acc=['shades', 'band_aid'], scarf=TANGERINE)
ALBA = dict(skin=SKIN, hair=WOOD, style='short', shirt=TANGERINE, top='apron', apron=CREAM, pants=DUSK, hat='cap', hatc=LANTERN)
EMO = dict(skin='#EFC29C', hair=BERRY, style='bun', shirt=BLUSH, top='apron', apron=LANTERN, pants=DUSK, acc=['glasses'])
DELIVERY = dict(skin=SKIN, hair=INK, style='short', shirt=MINT, top='jacket', pants=DUSK, hat='helmet', hatc=TANGERINE)

GUESTS = [
    dict(hair=BARK, style='short', shirt=TANGERINE, top='tee', hat='cap', hatc=HONEY, item='chopsticks', wide=1.15),
    dict(hair=INK, style='side', shirt=DUSK, top='hoodie', acc=['glasses'], item='camera'),
    dict(hair=WOOD, style='spiky', shirt=CREAM, top='tee', hat='headband', hatc=LANTERN, item='bowl'),
    dict(hair=LANTERN, style='spiky', shirt=LANTERN, sleeve=INK, top='jacket', acc=['freckles'], extra=['sweat']),
    dict(hair=BLUSH, style='bob', shirt=CREAM, top='apron', apron=BLUSH, hat='headband', hatc=HONEY, item='notepad'),
    dict(hair=INK, style='buzz', shirt=MINT, top='tee', wide=1.3, item='chopsticks'),
    dict(hair=BARK, style='long', shirt=TEAL, top='coat', hat='beret', hatc=LANTERN, item='camera'),
    dict(hair=WOOD, style='short', shirt=WHITE, top='coat', hat='chef', acc=['mustache'], item='ladle2'),
    dict(hair=SHADE, style='side', shirt=DUSK, top='suit', tie=LANTERN, acc=['glasses'], item='notepad'),
    dict(hair=INK, style='short', shirt=HONEY, top='apron', apron=WOOD, hat='bandana', hatc=TEAL, item='skewer'),
    dict(hair=BARK, style='side', shirt=INK, top='suit', tie=HONEY, bowtie=LANTERN, item='ladle'),
    dict(hair=TEAL, style='pony', shirt=MINT, top='hoodie', acc=['headset'], item='mic'),
    dict(hair=INK, style='pigtails', shirt=LANTERN, top='tee', hat='headband', hatc=CREAM, item='chopsticks'),
    dict(hair=HONEY, style='spiky', shirt=BLUSH, top='suit', tie=TEAL, acc=['shades'], item='mic', extra=['sparkles']),
    dict(hair=BARK, style='long', shirt=HONEY, top='coat', hat='crown', item='mic', extra=['sparkles']),
]
GUEST_BG = [HONEY, TEAL, MINT, LANTERN, BLUSH, TANGERINE, TEAL, MINT, DUSK, HONEY, BERRY, MINT, LANTERN, BLUSH, HONEY]

def ch(rel, c, pose, item=None, expr=None, extra=None):
    set_ow(OW_CHAR)
    save(rel, 240, 330, person(c, pose, item, expr, extra))

def gen():
    for s, c in STREAMERS.items():
        for pose, item in (('idle', c['item']), ('down', c['item']), ('up', None), ('fail', None), ('success', None),
                           ('pose_01', None), ('pose_02', None)):
            name = {'pose_01': 'pose_01', 'pose_02': 'pose_02'}.get(pose, pose)
            ch('Characters/streamer_st%02d_%s.svg' % (s, name), c, pose, item)
    for e, c in EMPLOYEES.items():
        ch('Characters/employee_st%02d_normal.svg' % e, c, 'normal')
        with fx(grey):
            ch('Characters/employee_st%02d_disabled.svg' % e, c, 'disabled')
        ch('Characters/employee_st%02d_avoid.svg' % e, c, 'avoid')
    ch('Characters/attacker_normal.svg', ATTACKER, 'pose_02', expr=('open', 'smirk'), extra=[])
    ch('Characters/attacker_fail.svg', ATTACKER, 'wave', expr=('determined', 'grin'), extra=['motion', 'impact'])
    for lv in (1, 2, 3):
        ch('Characters/alba_%02d.svg' % lv, dict(ALBA, badge=lv), 'wave' if lv == 3 else 'normal', item=None if lv == 3 else 'tray')
        ch('Characters/emo_%02d.svg' % lv, dict(EMO, badge=lv), 'normal', item='ladle2')
    for i, c in enumerate(GUESTS, 1):
        c = dict(c)
        c.setdefault('skin', SKIN if i % 3 else '#EFC29C')
        ch('Characters/../Guests/guest_%02d.svg' % i, c, 'normal', item=c.get('item'), expr=('open', 'grin') if i % 2 else ('happy', 'smile'), extra=c.get('extra', []))
        set_ow(OW_CHAR)
        save('GuestIcons/window_guest_lv_%02d.svg' % i, 200, 200, bust(c, GUEST_BG[i - 1], expr=('open', 'grin') if i % 2 else ('happy', 'smile')))

if __name__ == '__main__':
    gen()
