#!/usr/bin/env python3
"""Writes every data table of Stall Streamer (노점 스트리머) into assets/Json/: the balance numbers
and the Korean texts the player reads.

The numbers come from a handful of knobs below (tap income, price scale and level ladder per
stage, the broadcast ladder), tuned with `stallstream-sim balance` (tools/balance.sh) so that a
typical player finishes the first playthrough in about three hours. Change a knob, run this script,
then tools/balance.sh, and read docs/balance/README.md.

The script refuses to write over a table that holds a row it does not make (a hand edit that
would be lost; see check_kept_rows). Changed values in existing rows are not detected: diff the
tables against a fresh run (--out /tmp/x) before regenerating.

Run from anywhere: python3 tools/make_starter_tables.py [--out DIR]
"""

import argparse
import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "Json"

STAGES = 6
PLAYTHROUGHS = 5
MAIN_LEVELS = 40          # main levels 0..40 on every stage
GEM_LEVELS = 30           # gem-luck levels 0..30
MUKBANG_LEVELS = 50       # mukbang levels 0..50 ("mukbang_level_50")
LEVEL_ROWS = 51           # rows 0..50 of the level table
FOODS = ["달고나", "김밥", "호떡", "붕어빵", "군고구마", "떡볶이"]

# ------------------------------------------------------------------ balance knobs
# Won per tap on each stage in playthrough 1. Stage 1 stays 10: the tutorial texts count on it.
CLICK_COST = [10, 150, 2_000, 25_000, 300_000, 3_000_000]
LEVEL_BUFF_STEP = 12      # percent per main level (level 1 pays 112 %)
# Prices are written in taps: a price is what that many taps earn at the income the player has
# when the purchase comes due (the main level and the items expected by then; see income_factor).
# Main level 1 costs TAPS_LEVEL_1 taps and each level TAPS_GROWTH times more than the one before.
TAPS_LEVEL_1 = [30.0, 35.5, 51.0, 76.5, 99.5, 52.0]
TAPS_GROWTH = [1.0563, 1.05, 1.05, 1.05, 1.05, 1.06]
# Stage 6 past the level that opens broadcasts: the subscriber buff raises the income, and each level
# costs this many times more taps again, so the last purchases come with the broadcasts and none is
# left while the subscribers are still being gathered.
ON_AIR_LEVEL = 30
ON_AIR_TAPS_GROWTH = 1.10
# A shop item costs this many times the taps of the main level at its slot.
ITEM_TAPS = 3.0
# The stage's price, in taps at the stage's full income.
NEXT_STAGE_TAPS = [400, 400, 400, 400, 400, None]
# Prices of later playthroughs (integer multipliers) and their tap income relative to playthrough 1.
PLAYTHROUGH_COST = [1, 2, 4, 8, 16]
PLAYTHROUGH_CLICK = [1.0, 2.0, 4.0, 8.0, 16.0]

# Gem luck: chance in percent per level, price of level 1 and its growth (the same on every stage).
GEM_PERCENT_0 = 0.05
GEM_PERCENT_STEP = 0.012
GEM_COST_1 = 3_000
GEM_COST_GROWTH = 1.55
GEM_FIND = [(1, 1), (1, 1), (1, 1), (1, 2), (1, 2), (1, 2)]
# Mukbang levels: taps per plate from 30 down to 6, gems per level.
MUKBANG_TAPS_0 = 30
MUKBANG_TAPS_50 = 6

# Broadcast ladder: guest n costs GUEST_TAPS_1 x GUEST_TAPS_GROWTH^(n-1) taps at main level 30 + n.
# Kept cheap: the player invites with what the shop leaves, and the top guest is a mission.
GUEST_TAPS_1 = 50.0
GUEST_TAPS_GROWTH = 1.05


EXCHANGE_MONEY_CAP = 100_000_000  # x16 (the dearest playthrough) still fits an int32


def nice(value):
    """Rounds a price to two significant digits, as a designer would write it."""
    if value < 100:
        return int(round(value))
    digits = int(math.floor(math.log10(value))) - 1
    step = 10 ** digits
    return int(round(value / step) * step)


def stage_buffs(s):
    """(slot level, buff %, buff type) of every income purchase of stage index s, sauces marked 'Sauce'."""
    if s < 5:
        return [(slot, buff, btype) for _, _, _, buff, btype, slot, _, _, _ in SHOP_ITEMS[s]]
    buffs = [(slot, buff, "Click") for _, buff, slot, _, _ in MENUS]
    buffs += [(slot, buff, "Sauce") for _, _, buff, slot, _, _, _ in SAUCES]
    buffs += [(slot, buff, "TotalClick") for _, _, buff, slot, _, _ in BUILDINGS]
    for _, buffs_by_level, slots in BUFF_EMPS.values():
        hire_slot, up2, up3 = slots
        buffs += [(hire_slot + k, buffs_by_level[0], "Click") for k in range(5)]
        # An upgrade replaces the level before: five employees at the new buff.
        buffs += [(up2, 5 * (buffs_by_level[1] - buffs_by_level[0]), "Click"),
                  (up3, 5 * (buffs_by_level[2] - buffs_by_level[1]), "Click")]
    buffs.append((TOTAL_BUNSIK_SLOT, 200, "TotalClick"))
    return buffs


def income_factor(s, level):
    """Tap income over the stage's base with main level `level` and every purchase slotted below it."""
    click, total, sauce = 1.0, 1.0, 1.0
    for slot, buff, btype in stage_buffs(s):
        if slot >= level and level < MAIN_LEVELS:
            continue
        if btype == "Click":
            click += buff / 100.0
        elif btype == "Sauce":
            sauce = max(sauce, buff / 100.0)
        else:
            total *= buff / 100.0
    return (1.0 + LEVEL_BUFF_STEP * level / 100.0) * click * total * sauce


def taps(s, level):
    count = TAPS_LEVEL_1[s] * TAPS_GROWTH[s] ** (level - 1)
    if s == STAGES - 1 and level > ON_AIR_LEVEL:
        count *= ON_AIR_TAPS_GROWTH ** (level - ON_AIR_LEVEL)
    return count


def price_in_taps(s, level, tap_count):
    """What tap_count taps earn with the income of main level `level` (playthrough 1)."""
    return nice(CLICK_COST[s] * income_factor(s, level) * tap_count)


def level_cost(s, level):
    """The won price of main level `level` (1..) on stage index s: paid with the income of the level before."""
    return price_in_taps(s, level - 1, taps(s, level))


def item_cost(s, slot):
    return price_in_taps(s, slot, ITEM_TAPS * taps(s, slot))


# ------------------------------------------------------------------ playthrough cost table
def next_game_cost():
    rows = []
    for game in range(1, PLAYTHROUGHS + 1):
        row = {"Game": game}
        for s in range(STAGES):
            row[f"St_{s + 1:02d}_click_cost"] = int(round(CLICK_COST[s] * PLAYTHROUGH_CLICK[game - 1]))
            row[f"St_{s + 1:02d}_cost"] = f"x{PLAYTHROUGH_COST[game - 1]}"
        row["Mukbang_cost"] = f"x{PLAYTHROUGH_COST[game - 1]}"
        rows.append(row)
    return rows


# ------------------------------------------------------------------ level table
def mukbang_taps(level):
    return int(round(MUKBANG_TAPS_0 + (MUKBANG_TAPS_50 - MUKBANG_TAPS_0) * level / MUKBANG_LEVELS))


def player_level_cost():
    rows = []
    for level in range(LEVEL_ROWS):
        row = {"Level": level}
        for s in range(STAGES):
            key = f"St_{s + 1:02d}"
            if level <= MAIN_LEVELS:
                row[f"{key}_percent"] = 100 + LEVEL_BUFF_STEP * level
                row[f"{key}_cost"] = 0 if level == 0 else level_cost(s, level)
            else:
                row[f"{key}_percent"] = "None"
                row[f"{key}_cost"] = "None"
        row["Mukbang_Levelup_count"] = mukbang_taps(level)
        row["Mukbang_levelup_gem"] = 0 if level == 0 else 4 + level // 5
        if level <= GEM_LEVELS:
            row["Gem_find_percent"] = f"{GEM_PERCENT_0 + GEM_PERCENT_STEP * level:.3f}"
            row["Gem_find_cost"] = 0 if level == 0 else nice(GEM_COST_1 * GEM_COST_GROWTH ** (level - 1))
        else:
            row["Gem_find_percent"] = None
            row["Gem_find_cost"] = None
        rows.append(row)
    return rows


# ------------------------------------------------------------------ stage tables
GUARD_TIME = [30, 28, 26, 24, 22, None]
EMPLOY_GEMS = [15, 20, 30, 40, 50]
MAX_LEVEL_GEMS = [10, 15, 20, 25, 30, 40]

# Per stage: the three mission groups' titles (shop, employee, goal).
GROUP_TITLES = [
    ("달고나 노점 꾸미기", "든든한 직원", "달고나 장인"),
    ("김밥 노점 꾸미기", "든든한 직원", "김밥 장인"),
    ("호떡 노점 꾸미기", "든든한 직원", "호떡 장인"),
    ("붕어빵 노점 꾸미기", "든든한 직원", "붕어빵 장인"),
    ("군고구마 노점 꾸미기", "든든한 직원", "군고구마 장인"),
]

# Shop items of stages 1 to 5: (mission id, name, picture, buff %, buff type, slot level (the main
# level at which it comes due), gems, clear gems, detail text).
SHOP_ITEMS = [
    [("Speaker", "블루투스 스피커", "shop_speaker", 50, "Click", 2, 0, 2,
      "신나는 노래가 흘러나오면 지나가던 손님도 발걸음을 멈춰요."),
     ("st01_sugar", "황설탕 업그레이드", "shop_st01_sugar", 100, "Click", 7, 0, 3,
      "백설탕 대신 황설탕! 달고나가 먹음직스러운 갈색으로 부풀어요."),
     ("st01_mold", "별·하트 모양틀", "shop_st01_mold", 120, "TotalClick", 13, 0, 4,
      "별, 하트, 우산까지! 모양 뽑기에 도전하려는 손님이 줄을 서요."),
     ("st01_sign", "추억의 달고나 간판", "shop_st01_sign", 150, "TotalClick", 21, 5, 6,
      "'옛날 그 맛' 손글씨 간판이 골목 끝에서도 눈에 띄어요.")],
    [("sell_umbrella", "알록달록 파라솔", "shop_umbrella", 50, "Click", 2, 0, 2,
      "파라솔 아래라면 비 오는 날에도, 땡볕 아래에서도 장사할 수 있어요."),
     ("st02_ingredients", "새벽 시장 재료", "shop_st02_ingredients", 100, "Click", 7, 0, 3,
      "새벽마다 들여오는 싱싱한 채소로 김밥 맛이 확 살아나요."),
     ("st02_roll_mat", "대나무 김발 세트", "shop_st02_roll_mat", 120, "TotalClick", 13, 0, 4,
      "손에 착 감기는 김발로 김밥을 두 배 빨리 말아요."),
     ("st02_cheese", "치즈김밥 메뉴", "shop_st02_cheese", 150, "TotalClick", 21, 8, 6,
      "한 입 베어 물면 치즈가 쭉! 학생 손님들의 최애 메뉴가 돼요.")],
    [("st03_griddle", "두꺼운 무쇠 철판", "shop_st03_griddle", 60, "Click", 2, 0, 3,
      "열이 고르게 퍼지는 무쇠 철판이 호떡을 겉바속촉으로 구워요."),
     ("st03_syrup", "꿀시럽 듬뿍", "shop_st03_syrup", 100, "Click", 7, 0, 4,
      "한 입 깨물면 뜨끈한 꿀시럽이 주르륵. 조심해서 드세요!"),
     ("st03_seed", "씨앗호떡 메뉴", "shop_st03_seed", 125, "TotalClick", 13, 0, 5,
      "해바라기씨, 호박씨가 듬뿍! 고소한 씨앗호떡으로 단골이 생겨요."),
     ("st03_neon", "반짝 네온 간판", "shop_st03_neon", 150, "TotalClick", 21, 10, 7,
      "분홍빛 네온 간판이 밤길 손님을 하나둘 불러 모아요.")],
    [("st04_mold", "붕어빵 틀 추가", "shop_st04_mold", 60, "Click", 2, 0, 3,
      "틀을 하나 더 놓으면 한 번에 굽는 붕어빵이 두 배!"),
     ("st04_red_bean", "국산 통팥", "shop_st04_red_bean", 110, "Click", 7, 0, 4,
      "직접 삶은 국산 통팥으로 꼬리까지 팥이 꽉 차요."),
     ("st04_custard", "슈크림 붕어빵", "shop_st04_custard", 125, "TotalClick", 13, 0, 5,
      "팥파와 슈크림파의 영원한 논쟁! 이제 둘 다 팔아요."),
     ("st04_tent", "포근한 방한 천막", "shop_st04_tent", 160, "TotalClick", 21, 12, 8,
      "찬바람을 막아 주는 천막 안에서 손님들이 오래 머물러요.")],
    [("st05_drum", "드럼통 화로", "shop_st05_drum", 70, "Click", 2, 0, 3,
      "장작불이 활활! 드럼통 화로가 고구마를 속까지 익혀요."),
     ("st05_honey", "꿀고구마 품종", "shop_st05_honey", 110, "Click", 6, 0, 4,
      "자르면 꿀이 뚝뚝 떨어지는 해남 꿀고구마를 들여와요."),
     ("st05_foil", "은박 포장", "shop_st05_foil", 130, "TotalClick", 11, 0, 5,
      "은박지에 싸 주면 집에 가는 길 내내 따끈따끈해요."),
     ("st05_chestnut", "군밤 메뉴", "shop_st05_chestnut", 140, "TotalClick", 17, 0, 6,
      "톡톡 터지는 군밤을 함께 팔면 지나가던 손님도 한 봉지 더!"),
     ("st05_lamp", "감성 전구 조명", "shop_st05_lamp", 170, "TotalClick", 24, 15, 9,
      "노란 전구 불빛이 겨울밤 노점을 포근하게 밝혀요.")],
]

# The employee of each stage 1 to 5: (name, picture).
EMPLOYEES = [
    ("골목대장 민수", "employ_st01"),
    ("꼼꼼한 지은", "employ_st02"),
    ("힘센 덕배 삼촌", "employ_st03"),
    ("야무진 서연", "employ_st04"),
    ("듬직한 경호원 태식", "employ_st05"),
]

# Stage 6. Menus: (name, buff %, slot level, clear gems, detail).
MENUS = [
    ("순대", 30, 2, 4, "찹쌀순대를 떡볶이 국물에 콕! 분식의 기본이 갖춰져요."),
    ("튀김", 40, 7, 5, "바삭한 오징어튀김과 고구마튀김. 떡볶이 국물에 찍어 먹으면 최고예요."),
    ("어묵", 50, 11, 6, "뜨끈한 어묵 국물 한 컵이면 추운 날 손님이 줄을 서요."),
    ("김말이", 60, 16, 7, "당면을 김으로 돌돌 말아 튀긴 김말이가 메뉴판에 올라가요."),
    ("라면", 70, 21, 8, "떡볶이 국물에 라면 사리까지! 든든한 한 끼가 돼요."),
    ("쫄면", 80, 27, 9, "새콤달콤 쫄면으로 여름 손님도 사로잡아요."),
    ("우동", 90, 33, 10, "탱글탱글한 면발의 우동으로 메뉴판이 꽉 차요."),
]
# Sauces: (id suffix, name, buff %, slot level, gems, clear gems, detail). Only the best one counts.
SAUCES = [
    ("01", "매콤 고추장 소스", 115, 4, 0, 4, "고추장에 고춧가루를 더해 칼칼한 맛을 냈어요."),
    ("02", "달콤 물엿 소스", 125, 12, 5, 5, "물엿을 넉넉히 넣어 아이들도 좋아하는 달콤한 맛이에요."),
    ("03", "짜장 떡볶이 소스", 135, 19, 10, 6, "춘장을 볶아 만든 고소한 짜장 떡볶이, 색다른 별미예요."),
    ("04", "로제 크림 소스", 145, 28, 15, 7, "크림과 고추장이 만난 부드러운 로제, 요즘 제일 잘 나가요."),
    ("05", "할머니 비법 소스", 160, 35, 20, 10, "할머니께 물려받은 비법 소스. 한 번 먹으면 잊을 수 없어요."),
]
# The shop itself: (mission id, name, buff %, slot level, gems, clear gems, picture).
BUILDINGS = [
    ("buy_building", "가게 건물 매입", 130, 23, 20, 15),
    ("buy_univ", "떡볶이 대학 설립", 150, 37, 40, 25),
]
# Buff employees: type -> (name, buff % of levels 1 to 3, slot levels of the first hire and the two upgrades).
BUFF_EMPS = {
    "alba": ("알바생", [10, 20, 40], [3, 14, 29]),
    "emo": ("분식집 이모님", [15, 30, 60], [8, 18, 31]),
    "delivery": ("배달 기사", [20, 40, 80], [13, 24, 36]),
}
# The total-bunsik reward comes with the last upgrade or menu.
TOTAL_BUNSIK_SLOT = 37
# What each level of a buff employee is called (missions and the buff-employee window).
BUFF_EMP_GRADES = {
    "alba": ["새내기 알바생", "능숙한 알바생", "에이스 알바생"],
    "emo": ["일손 돕는 이모님", "손맛 좋은 이모님", "전설의 손맛 이모님"],
    "delivery": ["초보 배달 기사", "번개 배달 기사", "전설의 배달 기사"],
}


def mission_row(no, mtype, title, mid, kor, image, buff, btype, cost, gem, clear_gem):
    return {
        "Mission_No": no, "Mission_type": mtype, "Mission_title": title, "St_mission": mid,
        "St_mission_KOR": kor, "St_shop_item_image": image, "St_mission_buff(%)": buff,
        "Buff_type": btype, "St_mission_cost": cost, "St_mission_gem": gem, "click_cost": None,
        "guard_time(sec)": None, "next_stage_cost": None, "Gem_find_count_Min": None,
        "Gem_find_count_Max": None, "Mission_clear_Gem": clear_gem, "Exchange_money": None,
    }


def with_stage_values(rows, s):
    first = rows[0]
    first["click_cost"] = CLICK_COST[s]
    first["guard_time(sec)"] = GUARD_TIME[s]
    first["next_stage_cost"] = None if NEXT_STAGE_TAPS[s] is None else price_in_taps(s, MAIN_LEVELS, NEXT_STAGE_TAPS[s])
    first["Gem_find_count_Min"], first["Gem_find_count_Max"] = GEM_FIND[s]
    # One gem buys a hundred base taps; the amount times the price multiplier must fit 32 bits.
    first["Exchange_money"] = min(100 * CLICK_COST[s], EXCHANGE_MONEY_CAP)
    return rows


def stage_missions(s):
    shop_title, employ_title, goal_title = GROUP_TITLES[s]
    rows = []
    for mid, kor, image, buff, btype, slot, gem, clear_gem, _ in SHOP_ITEMS[s]:
        rows.append(mission_row(1, "Shop", shop_title, mid, kor, image, buff, btype, item_cost(s, slot), gem, clear_gem))
    name, image = EMPLOYEES[s]
    rows.append(mission_row(2, "Employ", employ_title, f"st{s + 1:02d}_employ", name, image, 0, "AutoAvoid", None,
                            EMPLOY_GEMS[s], 5))
    rows.append(mission_row(3, "MaxLevel", goal_title, f"st{s + 1:02d}_max_level", f"메인 레벨 {MAIN_LEVELS} 달성",
                            None, 0, None, None, None, MAX_LEVEL_GEMS[s]))
    return with_stage_values(rows, s)


def stage6_missions():
    s = 5
    rows = []
    for i, (menu, buff, slot, clear_gem, _) in enumerate(MENUS, start=1):
        rows.append(mission_row(1, "Shop", "분식 메뉴 늘리기", f"add_menu_{i:02d}", f"{menu} 메뉴 추가",
                                f"shop_add_menu_{i:02d}", buff, "Click", item_cost(s, slot), 0, clear_gem))
    for suffix, name, buff, slot, gem, clear_gem, _ in SAUCES:
        rows.append(mission_row(2, "Shop", "비법 소스 연구", f"sauce_level_{suffix}", name, f"shop_sauce_{suffix}",
                                buff, "TotalClick", item_cost(s, slot), gem, clear_gem))
    for mid, name, buff, slot, gem, clear_gem in BUILDINGS:
        rows.append(mission_row(3, "Shop", "가게 키우기", mid, name, f"shop_{mid}", buff, "TotalClick",
                                item_cost(s, slot), gem, clear_gem))
    types = {1: "Mission", 2: "EmployLevelup_1", 3: "EmployLevelup_2"}
    for emp, (name, buffs, slots) in BUFF_EMPS.items():
        for level in range(1, 4):
            # A hire costs a fifth of an item: five of them make the first level.
            cost = item_cost(s, slots[0]) // 5 if level == 1 else item_cost(s, slots[level - 1])
            rows.append(mission_row(4, types[level], "분식 식구들", f"employ_{emp}_{level:02d}",
                                    BUFF_EMP_GRADES[emp][level - 1], f"employ_{emp}_{level:02d}",
                                    buffs[level - 1], None, nice(cost), 0, 5 * level))
    rows.append(mission_row(5, "Mission", "종합분식", "shop_level_up", "종합분식점 완성", "shop_level_up", 200,
                            "TotalClick", None, None, 50))
    rows.append(mission_row(6, "MukbangMaxLevel", "먹방 스타", "mukbang_level_50", f"먹방 레벨 {MUKBANG_LEVELS} 달성",
                            None, 0, None, None, None, 30))
    rows.append(mission_row(6, "GuestMaxLevel", "먹방 스타", "guest_level_15", "전설의 게스트 초대", None, 0, None,
                            None, None, 30))
    rows.append(mission_row(6, "Mission", "먹방 스타", "subscriber_1000", "구독자 1,000만 명 달성", None, 0, None,
                            None, None, 50))
    rows.append(mission_row(6, "MaxLevel", "먹방 스타", "st06_max_level", f"메인 레벨 {MAIN_LEVELS} 달성", None, 0, None,
                            None, None, MAX_LEVEL_GEMS[s]))
    return with_stage_values(rows, s)


# ------------------------------------------------------------------ broadcast tables
# Plates emptied in one broadcast -> points (times 100 subscribers).
POINT_BANDS = [(1, 2, 180), (3, 4, 600), (5, 6, 1350), (7, 8, 2400), (9, 10, 3900), (11, 12, 5700),
               (13, 14, 7500), (15, 17, 9000), (18, 0, 11400)]


def mukbang_point():
    return [{"Mukbang_clear_min": lo, "Mukbang_clear_max": hi, "Get_point": p} for lo, hi, p in POINT_BANDS]


# Guests: (name, job, five lines said at 0, 3, 6, 8 and 13 seconds of the broadcast).
GUESTS = [
    ("김먹보", "동네 먹방 새내기", [
        "안녕하세요! 동네 먹방 새내기 김먹보예요!",
        "떡볶이 방송은 처음이라 너무 떨려요.",
        "와, 떡이 진짜 쫀득쫀득하네요!",
        "저도 한 접시만 더 주세요!",
        "오늘 초대해 주셔서 감사해요!"]),
    ("박쩝쩝", "대학생 크리에이터", [
        "시험 끝나고 바로 달려왔습니다!",
        "학교 앞 떡볶이보다 맛있어요, 진짜로!",
        "국물에 밥 비벼 먹고 싶다…",
        "과제보다 먹방이 좋아요!",
        "구독, 좋아요 한 번씩 부탁드려요~"]),
    ("이후루룩", "라면 리뷰어", [
        "라면만 천 봉지 먹은 이후루룩입니다!",
        "라면 사리 넣어도 되죠? 넣을게요!",
        "면발이 국물을 쫙 빨아들였어요.",
        "후루룩! 이 소리 들리세요?",
        "라면 리뷰어가 인정하는 맛입니다!"]),
    ("최매워", "매운맛 챌린저", [
        "매운 거라면 자신 있어요!",
        "음… 아직 하나도 안 매운데요?",
        "어, 잠깐만요. 이제 좀 오네요.",
        "물! 물 좀 주세요! 하하하!",
        "매운데 자꾸 손이 가요, 이거 위험해요."]),
    ("정단짠", "디저트 블로거", [
        "단짠단짠의 정석, 정단짠입니다!",
        "떡볶이 다음엔 달고나로 입가심해야죠.",
        "매콤달콤한 소스, 디저트만큼 중독적이에요.",
        "치즈 추가는 사랑입니다.",
        "오늘 블로그 글감 제대로 건졌어요!"]),
    ("강대식", "대식가", [
        "대식가 강대식, 배 비우고 왔습니다!",
        "일단 열 접시부터 시작할게요.",
        "아직 워밍업도 안 끝났어요.",
        "사장님, 여기 한 판 더요!",
        "배부른데… 딱 한 접시만 더 먹을게요."]),
    ("윤미식", "맛집 탐방가", [
        "전국 떡볶이 맛집 도장 깨기 중이에요!",
        "소스 색깔부터 합격이네요.",
        "떡 겉은 쫄깃, 속은 말랑. 완벽해요.",
        "이 집, 제 지도에 별 다섯 개 찍습니다.",
        "다음에 또 몰래 먹으러 올게요!"]),
    ("한셰프", "동네 요리사", [
        "요리사로서 한 수 배우러 왔습니다.",
        "육수를 뭘로 내셨는지 여쭤봐도 될까요?",
        "비법은 역시 비밀이군요. 아쉽네요!",
        "불 조절이 예술이에요.",
        "오늘부터 사장님을 스승님이라 부를게요."]),
    ("오분식", "분식 평론가", [
        "분식 평론 20년, 오분식입니다.",
        "첫 입부터 심상치 않네요.",
        "떡과 어묵의 비율이 아주 훌륭합니다.",
        "평론가로서 이건 만점을 드릴 수밖에요.",
        "올해의 분식집 후보로 올려 두겠습니다."]),
    ("서바삭", "튀김 장인", [
        "바삭함에 목숨 건 서바삭입니다!",
        "튀김은 떡볶이 국물에 푹 찍어야죠.",
        "이 소리 들으셨어요? 바사삭!",
        "김말이가 제일 맛있는 거, 다들 아시죠?",
        "튀김 장인도 반한 국물이에요."]),
    ("문국물", "국물 소믈리에", [
        "국물 한 숟가락이면 다 알 수 있어요.",
        "음… 멸치와 다시마, 그리고 정성이네요.",
        "이 국물엔 어묵 꼬치가 딱이에요.",
        "마지막 한 방울까지 다 마실게요.",
        "국물 소믈리에가 보증합니다!"]),
    ("배부른", "인기 스트리머", [
        "여러분, 오늘은 합방입니다! 반가워요!",
        "채팅창이 벌써 난리 났어요.",
        "시청자분들이 다 맛있겠다고 하네요.",
        "후원 감사합니다! 한 접시 더 갑니다!",
        "다음 합방도 꼭 불러 주세요!"]),
    ("조떡심", "떡볶이 마니아", [
        "하루 세 끼 떡볶이, 조떡심이에요!",
        "밀떡파지만 오늘은 쌀떡도 인정!",
        "이 떡, 쫄깃함이 남달라요.",
        "떡볶이는 사랑이고 과학이에요.",
        "여기가 바로 떡볶이 천국이네요."]),
    ("유명해", "예능 방송인", [
        "안녕하세요, 예능인 유명해입니다!",
        "카메라 켜졌죠? 제 얼굴 잘 나와요?",
        "먹방도 예능이다! 제대로 먹겠습니다.",
        "이거 방송 나가면 내일 대박 나요.",
        "사장님, 다음 주 제 방송에도 나와 주세요!"]),
    ("천만뷰", "국민 먹방 스타", [
        "국민 먹방 스타 천만뷰, 드디어 왔습니다!",
        "여기 떡볶이 소문 듣고 일정 다 비웠어요.",
        "이 맛이면 조회수 천만은 그냥 넘겠는데요?",
        "사장님, 제 인생 떡볶이예요!",
        "오늘 방송, 전설로 남을 거예요!"]),
]


def guest_cost():
    rows = []
    for level, (name, job, _) in enumerate(GUESTS, start=1):
        price = price_in_taps(5, min(30 + level, MAIN_LEVELS), GUEST_TAPS_1 * GUEST_TAPS_GROWTH ** (level - 1))
        rows.append({
            "Guest_cost": price, "Guest_level": level, "Guest_name": name,
            "Guest_job": job, "Guest_ticket": 1 + (level - 1) // 5, "Guest_buff(%)": 110 + 20 * (level - 1),
        })
    return rows


SUBSCRIBER_STEPS = [(1_000, 1, 105), (10_000, 2, 110), (50_000, 3, 120), (100_000, 5, 130), (300_000, 8, 145),
                    (500_000, 10, 160), (1_000_000, 15, 180), (2_000_000, 20, 200), (3_000_000, 25, 220),
                    (5_000_000, 30, 250), (7_000_000, 35, 270), (10_000_000, 50, 300), (15_000_000, 60, 320),
                    (20_000_000, 80, 350), (50_000_000, 100, 400)]


def subscriber_buff():
    return [{"subscriber_count": c, "Reward_gem": g, "Click_buff (%)": b} for c, g, b in SUBSCRIBER_STEPS]


SCRIPT_KEYS = ["0~2 (action_0)", "3~5(action_1)", "6~7 (action_0)", "8~12(action_1)", "13~15 (action_0)"]


def mukbang_guest_script():
    rows = []
    for level, (_, _, lines) in enumerate(GUESTS, start=1):
        row = {"Time(sec)": f"level_{level}"}
        row.update(dict(zip(SCRIPT_KEYS, lines)))
        rows.append(row)
    return rows


# ------------------------------------------------------------------ messages
def messages():
    m = [
        ("req_money", "돈이 부족해요! 조금만 더 벌어 올까요?"),
        ("req_gem", "보석이 부족해요!"),
        ("req_ticket", "스트리밍권이 부족해요!\n상점에서 보석으로 바꿀 수 있어요."),
        ("req_invite_ticket", "게스트를 모시려면 스트리밍권이 더 필요해요!"),
        ("req_on_air_cooltime", "아직 방송을 쉬는 시간이에요.\n스트리밍권 <color=#F3C720>{0}장</color>으로 지금 바로 핫먹방을 시작할까요?"),
        ("req_buy_auto_level", "메인 레벨 <color=#B9F673>{0}</color>부터 살 수 있어요."),
        ("req_employ_level", "메인 레벨 <color=#B9F673>{0}</color>부터 고용할 수 있어요."),
        ("next_stage_dialog", "새 가게로 옮기려면 <color=#F3C720>₩{0:N0}</color>이 필요해요.\n이사할까요?"),
        ("next_stage_ok", "정든 {0} 노점과는 이제 안녕이에요.\n정말 새 가게로 떠날까요?"),
        ("totalbunsik_title", "종합분식점 완성!"),
        ("totalbunsik_msg", "메뉴도 직원도 모두 갖췄어요!\n이제부터 터치 수익이 <color=#F3C720>{0}%</color>로 껑충 뛰어요."),
        ("show_ad_dialog", "광고를 끝까지 보면 보석 <color=#9FE0F5>{0}개</color>, 부스터 <color=#F3C720>{1}개</color>, 스트리밍권 <color=#F3C720>{2}장</color>을 드려요.\n볼까요?"),
        ("ad_not_ready", "아직 광고가 준비되지 않았어요. 잠시 후에 다시 눌러 주세요."),
        ("ad_cooldown", "다음 광고는 <color=#F3C720>{0}</color> 뒤에 볼 수 있어요."),
        ("ad_daily_cap", "오늘 볼 수 있는 광고를 모두 봤어요.\n내일 또 만나요!"),
        ("ad_skipped", "광고를 끝까지 봐야 선물을 받을 수 있어요."),
        ("ad_failed", "광고를 끝까지 틀지 못했어요. 다시 한 번 시도해 주세요."),
        ("ad_error", "광고를 불러오다 문제가 생겼어요. 잠시 후에 다시 시도해 주세요."),
        ("restart_warning", "처음부터 다시 시작할까요?\n지금까지의 진행 상황이 모두 사라져요."),
        ("continue_game_warning", "다음 회차를 시작할까요?\n돈은 최대 100만 원까지, 보석과 스트리밍권은 모두 가져가요."),
        ("save_recovered", "저장 파일이 손상되어 읽을 수 없어요.\n새 저장으로 처음부터 시작합니다.\n손상된 파일은 지우지 않고 같은 폴더에 보관했어요."),
    ]
    for s, food in enumerate(FOODS, start=1):
        m.append((f"stage{s:02d}_food", food))
    for items in SHOP_ITEMS:
        for mid, *_, detail in items:
            m.append((f"shop_{mid}", detail))
    for i, (*_, detail) in enumerate(MENUS, start=1):
        m.append((f"shop_add_menu_{i:02d}", detail))
    for suffix, *_, detail in SAUCES:
        m.append((f"shop_sauce_level_{suffix}", detail))
    m.append(("shop_buy_building", "세 들어 살던 가게 건물을 통째로 사요. 이제 월세 걱정 끝!"))
    m.append(("shop_buy_univ", "떡볶이 대학을 세워 후배 사장님들을 길러요. 내 이름이 곧 브랜드!"))
    descs = {
        "alba": "주문도 받고 설거지도 척척! 한 명 늘 때마다 터치 수익이 올라요. 최대 5명까지 뽑을 수 있어요.",
        "emo": "손맛 좋은 이모님이 떡볶이를 볶아 주세요. 최대 5분까지 모실 수 있어요.",
        "delivery": "골목 구석구석 배달을 다녀와요. 배달이 늘수록 수익도 쑥쑥! 최대 5명까지.",
    }
    for emp, (name, _, _) in BUFF_EMPS.items():
        m.append((f"st06_employ_{emp}_name", name))
        for level, grade in enumerate(BUFF_EMP_GRADES[emp], start=1):
            m.append((f"st06_employ_{emp}_level_{level:02d}", grade))
        m.append((f"st06_employ_{emp}_desc", descs[emp]))
    return [{"message_id": i, "message": t} for i, t in m]


# ------------------------------------------------------------------ character scripts
STARTS = [
    # Four lines: the opening scenario taps through exactly these.
    [("streamer_normal", "드디어 내 첫 노점! 오늘부터 달고나 장사 시작이다."),
     ("streamer_happy", "화면을 톡톡 두드리면 달고나가 팔려. 번 돈으로 레벨을 올리고 노점을 꾸며 보자!"),
     ("streamer_normal", "가끔 동네 불량배가 훼방을 놓으러 와. 경고등이 켜지면 피하기 버튼을 눌러!"),
     ("streamer_happy", "언젠가는 먹방도 하는 떡볶이 가게 사장님이 될 거야.")],
    [("streamer_happy", "달고나로 모은 돈으로 김밥 노점을 열었어!"),
     ("streamer_normal", "김밥은 손이 많이 가지만 그만큼 더 벌 수 있지."),
     ("streamer_normal", "여기도 불량배들이 기웃거리네. 피하기 버튼, 잊지 않았지?")],
    [("streamer_happy", "찬바람 불면 역시 호떡이지!"),
     ("streamer_normal", "이번 불량배들은 두 번 연달아 덤벼. 버튼 두 개를 순서대로 눌러야 해."),
     ("streamer_happy", "철판 달궈졌다! 오늘도 열심히 구워 보자.")],
    [("streamer_normal", "붕어빵 노점 개시! 팥이냐 슈크림이냐, 그것이 문제로다."),
     ("streamer_happy", "벌써 손님들이 줄을 서기 시작했어!"),
     ("streamer_normal", "불량배는 여전히 버튼 두 개. 침착하게 피하자.")],
    [("streamer_normal", "겨울밤엔 뭐니 뭐니 해도 군고구마지."),
     ("streamer_normal", "이번엔 방해꾼이 세 번이나 연달아 와. 정신 바짝 차리자!"),
     ("streamer_happy", "여기서만 잘 버티면 꿈에 그리던 내 가게가 눈앞이야!")],
    [("streamer_happy", "드디어 내 가게! 떡볶이 가게를 열었어!"),
     ("streamer_normal", "여기선 불량배 걱정 없이 장사에만 집중할 수 있어."),
     ("streamer_happy", "메인 레벨 30이 되면 먹방 방송을 켤 수 있대. 구독자를 모아 보자!"),
     ("streamer_normal", "메뉴 일곱 가지와 직원들을 모두 갖추면 종합분식점이 될 거야.")],
]

EMPLOY_HELLOS = [
    [("employ_st01", "형, 아니 사장님! 골목대장 민수가 왔어요."),
     ("employ_st01", "불량배들은 제가 다 쫓아낼 테니 걱정 마세요!"),
     ("streamer_happy", "든든하다! 이제 달고나 만드는 데만 집중해야지.")],
    [("employ_st02", "안녕하세요, 지은이에요. 꼼꼼함 하나는 자신 있어요."),
     ("employ_st02", "수상한 사람이 오면 제가 먼저 알아채고 막을게요."),
     ("streamer_happy", "고마워, 지은아! 김밥 말기가 한결 편해졌어.")],
    [("employ_st03", "허허, 덕배 삼촌 왔다. 힘쓰는 일은 나한테 맡겨라."),
     ("employ_st03", "저 녀석들, 내 앞에선 얼씬도 못 할 거다."),
     ("streamer_happy", "삼촌만 믿을게요! 호떡 하나 드세요.")],
    [("employ_st04", "서연이에요! 붕어빵 굽는 것도, 지키는 것도 야무지게!"),
     ("employ_st04", "사장님은 굽기만 하세요. 방해꾼은 제가 처리할게요."),
     ("streamer_happy", "역시 서연이야. 오늘 매출 기대되는데?")],
    [("employ_st05", "경호원 태식입니다. 이 노점은 제가 지킵니다."),
     ("employ_st05", "세 번 연달아 와도 문제없습니다."),
     ("streamer_happy", "와, 진짜 듬직하다! 군고구마 하나 드릴게요.")],
    [("employ_st06", "사장님, 새 가게 개업 축하드려요!"),
     ("employ_st06", "여긴 불량배가 없으니 저희는 장사를 도울게요. 알바생, 이모님, 배달 기사님을 모셔 보세요."),
     ("streamer_happy", "그래! 다 같이 최고의 분식집을 만들어 보자.")],
]

MISSION_SCRIPTS = {
    "Speaker": [("streamer_happy", "스피커에서 노래가 나오니까 손님들이 모여드네!"),
                ("streamer_normal", "역시 장사는 분위기야.")],
    "st01_sign": [("streamer_happy", "'옛날 그 맛' 간판을 달았어. 제법 가게 같은데?")],
    "sell_umbrella": [("streamer_happy", "알록달록 파라솔 완성! 이제 비가 와도 걱정 없어.")],
    "st02_cheese": [("streamer_happy", "치즈김밥 개시! 치즈가 이렇게 늘어나다니, 나도 하나 먹고 싶다.")],
    "st03_neon": [("streamer_happy", "네온 간판에 불이 들어왔어! 밤에도 손님이 찾아오겠지?")],
    "st04_tent": [("streamer_happy", "천막 안이 이렇게 따뜻하다니. 손님들이 나갈 생각을 안 하네.")],
    "st05_lamp": [("streamer_happy", "전구 불빛 아래 군고구마라니, 완전 감성 맛집이야.")],
    "add_menu_07": [("streamer_happy", "우동까지 들어왔어! 메뉴판이 드디어 꽉 찼어.")],
    "sauce_level_05": [("streamer_normal", "할머니, 비법 소스 드디어 완성했어요."),
                       ("streamer_happy", "이 맛이야! 어릴 때 먹던 바로 그 맛!")],
    "buy_building": [("streamer_happy", "이제 세입자가 아니라 건물주야!"),
                     ("streamer_normal", "다음 목표는… 떡볶이 대학?")],
    "buy_univ": [("streamer_happy", "떡볶이 대학 설립! 내 비법을 후배들에게 전부 알려 줄 거야."),
                 ("streamer_normal", "노점에서 시작해서 여기까지 왔구나.")],
}


def character_script():
    lines = []

    def script(sid, rows):
        for order, (face, text) in enumerate(rows, start=1):
            lines.append({"script_id": sid, "order": order, "character_image": face, "message": text})

    for s, rows in enumerate(STARTS, start=1):
        script(f"st{s:02d}_start", rows)
    for s, rows in enumerate(EMPLOY_HELLOS, start=1):
        script(f"st{s:02d}_employ_hello", rows)
    for mid, rows in MISSION_SCRIPTS.items():
        script(f"mission_{mid}", rows)
    return lines


def in_app():
    return [
        {"Action": "view_AD", "Get_gem": 5, "Game_booster": 1, "Stream_ticket": 1},
        {"Action": "starter_pack", "Get_gem": 100, "Game_booster": 10, "Stream_ticket": 5},
    ]


# ------------------------------------------------------------------ hand edits
# Rows are keyed by these columns; a shipped row whose key this script does not make means someone
# added it by hand, and writing would lose it: add it to the content above first.
ROW_KEYS = {"Messages": "message_id", "Character_script": "script_id", "Guest_cost": "Guest_level"}
ROW_KEYS.update({f"st{s}_mission_cost": "St_mission" for s in range(1, STAGES + 1)})


def check_kept_rows(out, made):
    problems = []
    for name, key in ROW_KEYS.items():
        path = out / f"{name}.json"
        if not path.exists():
            continue
        shipped = {r.get(key) for r in json.loads(path.read_text(encoding="utf-8")).get("data", [])}
        ours = {r.get(key) for r in made[name]}
        for missing in sorted(str(k) for k in shipped - ours if k is not None):
            problems.append(f"{path}: row {key}={missing} is not made by this script (add it here first)")
    return problems


def tables():
    made = {
        "Next_game_cost": next_game_cost(),
        "Player_level_cost": player_level_cost(),
        "st6_mission_cost": stage6_missions(),
        "Mukbang_point": mukbang_point(),
        "Guest_cost": guest_cost(),
        "subscriber_buff": subscriber_buff(),
        "mukbang_guest_script": mukbang_guest_script(),
        "Messages": messages(),
        "Character_script": character_script(),
        "In_app": in_app(),
    }
    for s in range(5):
        made[f"st{s + 1}_mission_cost"] = stage_missions(s)
    return made


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=OUT, help="folder to write the tables into")
    parser.add_argument("--force", action="store_true", help="write even when a shipped row would be dropped")
    args = parser.parse_args()
    made = tables()
    problems = check_kept_rows(args.out, made)
    if problems and not args.force:
        print("\n".join(problems), file=sys.stderr)
        return 1
    args.out.mkdir(parents=True, exist_ok=True)
    for name, rows in made.items():
        with (args.out / f"{name}.json").open("w", encoding="utf-8") as f:
            json.dump({"data": rows}, f, ensure_ascii=False, indent=1)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
