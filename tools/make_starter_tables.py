#!/usr/bin/env python3
"""Writes the starter data tables of Stall Streamer into assets/Json/.

The numbers are a first balance pass for a mobile tapping tycoon: each stage pays and costs
roughly eight times the one before, and each playthrough doubles prices and tap income.
Run from the repository root: python3 tools/make_starter_tables.py
"""

import json
import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Json"

STAGES = 6
STAGE_SCALE = [1, 8, 60, 450, 3500, 25000]       # price scale of each stage
CLICK_COST = [10, 80, 600, 4500, 35000, 250000]   # won per tap, playthrough 1
MAIN_LEVELS = 40                                  # main levels 0..40 on every stage
GEM_LEVELS = 30                                   # gem-luck levels 0..30
MUKBANG_LEVELS = 50                               # mukbang levels 0..50 ("mukbang_level_50")
LEVEL_ROWS = 51                                   # rows 0..50 of the level table
PLAYTHROUGHS = 5
FOODS = ["달고나", "김밥", "호떡", "붕어빵", "군고구마", "떡볶이"]


def nice(value):
    """Rounds a price to two significant digits, as a designer would write it."""
    if value < 100:
        return int(round(value))
    digits = int(math.floor(math.log10(value))) - 1
    step = 10 ** digits
    return int(round(value / step) * step)


def write(name, rows):
    OUT.mkdir(parents=True, exist_ok=True)
    path = OUT / f"{name}.json"
    with path.open("w", encoding="utf-8") as f:
        json.dump({"data": rows}, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- playthrough cost table
def next_game_cost():
    rows = []
    for game in range(1, PLAYTHROUGHS + 1):
        factor = 2 ** (game - 1)
        row = {"Game": game}
        for s in range(STAGES):
            row[f"St_{s + 1:02d}_click_cost"] = CLICK_COST[s] * factor
            row[f"St_{s + 1:02d}_cost"] = f"x{factor}"
        row["Mukbang_cost"] = f"x{game}"
        rows.append(row)
    return rows


# ---------------------------------------------------------------- level table
def player_level_cost():
    rows = []
    for level in range(LEVEL_ROWS):
        row = {"Level": level}
        for s in range(STAGES):
            key = f"St_{s + 1:02d}"
            if level <= MAIN_LEVELS:
                row[f"{key}_percent"] = 100 + 12 * level
                row[f"{key}_cost"] = 0 if level == 0 else nice(300 * STAGE_SCALE[s] * 1.17 ** (level - 1))
            else:
                row[f"{key}_percent"] = "None"
                row[f"{key}_cost"] = "None"
        row["Mukbang_Levelup_count"] = 30 - level // 2
        row["Mukbang_levelup_gem"] = 0 if level == 0 else 2 + level // 5
        if level <= GEM_LEVELS:
            row["Gem_find_percent"] = f"{1.0 + 0.5 * level:.1f}"
            row["Gem_find_cost"] = 0 if level == 0 else nice(5000 * 1.35 ** (level - 1))
        else:
            row["Gem_find_percent"] = None
            row["Gem_find_cost"] = None
        rows.append(row)
    return rows


# ---------------------------------------------------------------- stage tables
STAGE_VALUES = [
    # guard_time(sec), next_stage_cost, gem min, gem max
    (30, 500_000, 1, 3),
    (28, 4_000_000, 1, 4),
    (26, 30_000_000, 2, 5),
    (24, 220_000_000, 2, 6),
    (20, 1_700_000_000, 3, 8),
    (None, None, 3, 10),
]

# (mission id, Korean name, image, buff %, buff type, won price at stage scale 1, gems, clear gems)
SHOP_ITEMS = [
    [("Speaker", "스피커 설치", "shop_speaker", 50, "Click", 2_000, 0, 2),
     ("st01_sugar", "황설탕 업그레이드", "shop_st01_sugar", 100, "Click", 9_000, 0, 3),
     ("st01_mold", "별·하트 모양틀", "shop_st01_mold", 120, "TotalClick", 30_000, 0, 5),
     ("st01_sign", "달고나 간판", "shop_st01_sign", 150, "TotalClick", 90_000, 5, 8)],
    [("sell_umbrella", "파라솔 설치", "shop_umbrella", 50, "Click", 2_500, 0, 2),
     ("st02_ingredients", "신선한 재료", "shop_st02_ingredients", 100, "Click", 10_000, 0, 3),
     ("st02_roll_mat", "김발 세트", "shop_st02_roll_mat", 120, "TotalClick", 32_000, 0, 5),
     ("st02_cheese", "치즈김밥 메뉴", "shop_st02_cheese", 150, "TotalClick", 95_000, 8, 8)],
    [("st03_griddle", "철판 교체", "shop_st03_griddle", 60, "Click", 2_500, 0, 3),
     ("st03_syrup", "꿀시럽", "shop_st03_syrup", 100, "Click", 11_000, 0, 4),
     ("st03_seed", "씨앗호떡 메뉴", "shop_st03_seed", 125, "TotalClick", 34_000, 0, 6),
     ("st03_neon", "네온 간판", "shop_st03_neon", 150, "TotalClick", 100_000, 10, 9)],
    [("st04_mold", "붕어빵 틀 추가", "shop_st04_mold", 60, "Click", 2_600, 0, 3),
     ("st04_red_bean", "국산 팥", "shop_st04_red_bean", 110, "Click", 12_000, 0, 4),
     ("st04_custard", "슈크림 붕어빵", "shop_st04_custard", 125, "TotalClick", 36_000, 0, 6),
     ("st04_tent", "방한 천막", "shop_st04_tent", 160, "TotalClick", 110_000, 12, 10)],
    [("st05_drum", "드럼통 화로", "shop_st05_drum", 70, "Click", 2_700, 0, 3),
     ("st05_honey", "꿀고구마 품종", "shop_st05_honey", 110, "Click", 12_000, 0, 5),
     ("st05_foil", "은박 포장", "shop_st05_foil", 130, "TotalClick", 38_000, 0, 7),
     ("st05_chestnut", "군밤 메뉴", "shop_st05_chestnut", 140, "TotalClick", 70_000, 0, 8),
     ("st05_lamp", "감성 조명", "shop_st05_lamp", 170, "TotalClick", 120_000, 15, 12)],
]

# Detail texts of the shop items ("shop_" + mission id).
SHOP_DETAILS = {
    "Speaker": "신나는 음악으로 지나가던 손님의 발길을 붙잡아요.",
    "st01_sugar": "황설탕으로 바꾸면 달고나 색이 더 먹음직스러워져요.",
    "st01_mold": "별·하트 모양 뽑기에 도전하는 손님이 늘어나요.",
    "st01_sign": "추억의 달고나 간판이 멀리서도 눈에 띄어요.",
    "sell_umbrella": "파라솔 아래라면 비 오는 날에도 장사할 수 있어요.",
    "st02_ingredients": "아침마다 들여오는 신선한 재료로 맛이 살아나요.",
    "st02_roll_mat": "김발 세트로 김밥을 더 빨리 말 수 있어요.",
    "st02_cheese": "쭉 늘어나는 치즈김밥이 인기 메뉴가 돼요.",
    "st03_griddle": "두꺼운 철판이 호떡을 골고루 익혀요.",
    "st03_syrup": "진한 꿀시럽이 한입 가득 흘러나와요.",
    "st03_seed": "고소한 씨앗호떡으로 단골이 생겨요.",
    "st03_neon": "반짝이는 네온 간판이 밤손님을 불러 모아요.",
    "st04_mold": "틀을 늘리면 한 번에 더 많은 붕어빵을 구워요.",
    "st04_red_bean": "국산 팥으로 속이 꽉 찬 붕어빵을 만들어요.",
    "st04_custard": "달콤한 슈크림 붕어빵이 아이들에게 인기예요.",
    "st04_tent": "방한 천막 덕분에 추운 날에도 손님이 머물러요.",
    "st05_drum": "드럼통 화로가 고구마를 속까지 익혀요.",
    "st05_honey": "꿀처럼 달콤한 고구마 품종을 들여와요.",
    "st05_foil": "은박 포장으로 집에 가는 길까지 따끈해요.",
    "st05_chestnut": "군밤을 함께 팔면 손님이 두 배로 늘어나요.",
    "st05_lamp": "감성 조명이 겨울밤 노점을 포근하게 밝혀요.",
}

MENUS = ["순대", "튀김", "어묵", "김말이", "라면", "쫄면", "우동"]
SAUCES = ["매운 소스", "달콤 소스", "짜장 소스", "로제 소스", "비법 소스"]
BUFF_EMPS = {"alba": ("알바생", [20, 40, 80]), "emo": ("이모님", [30, 60, 120]), "delivery": ("배달원", [40, 80, 160])}


def mission_row(no, mtype, title, mid, kor, image, buff, btype, cost, gem, clear_gem):
    return {
        "Mission_No": no, "Mission_type": mtype, "Mission_title": title, "St_mission": mid,
        "St_mission_KOR": kor, "St_shop_item_image": image, "St_mission_buff(%)": buff,
        "Buff_type": btype, "St_mission_cost": cost, "St_mission_gem": gem, "click_cost": None,
        "guard_time(sec)": None, "next_stage_cost": None, "Gem_find_count_Min": None,
        "Gem_find_count_Max": None, "Mission_clear_Gem": clear_gem, "Exchange_money": None,
    }


def with_stage_values(rows, s):
    guard, next_cost, gem_min, gem_max = STAGE_VALUES[s]
    first = rows[0]
    first["click_cost"] = CLICK_COST[s]
    first["guard_time(sec)"] = guard
    first["next_stage_cost"] = next_cost
    first["Gem_find_count_Min"] = gem_min
    first["Gem_find_count_Max"] = gem_max
    first["Exchange_money"] = 100 * CLICK_COST[s]
    return rows


def stage_missions(s):
    scale = STAGE_SCALE[s]
    rows = []
    for mid, kor, image, buff, btype, cost, gem, clear_gem in SHOP_ITEMS[s]:
        rows.append(mission_row(1, "Shop", "가게 꾸미기", mid, kor, image, buff, btype, nice(cost * scale), gem, clear_gem))
    rows.append(mission_row(2, "Employ", "직원 고용", f"st{s + 1:02d}_employ", "든든한 직원 고용", f"employ_st{s + 1:02d}",
                            0, "AutoAvoid", None, 20 + 10 * s, 10))
    rows.append(mission_row(3, "MaxLevel", "레벨 달성", f"st{s + 1:02d}_max_level", f"메인 레벨 {MAIN_LEVELS} 달성",
                            None, 0, None, None, None, 15 + 5 * s))
    return with_stage_values(rows, s)


def stage6_missions():
    scale = STAGE_SCALE[5]
    rows = []
    for i, menu in enumerate(MENUS, start=1):
        rows.append(mission_row(1, "Shop", "메뉴 추가", f"add_menu_{i:02d}", f"{menu} 메뉴 추가", f"shop_add_menu_{i:02d}",
                                20 + 10 * i, "Click", nice(3_000 * scale * 1.8 ** (i - 1)), 0, 5 + i))
    for i, sauce in enumerate(SAUCES, start=1):
        rows.append(mission_row(2, "Shop", "소스 개발", f"sauce_level_{i:02d}", sauce, f"shop_sauce_{i:02d}",
                                [110, 120, 135, 150, 170][i - 1], "TotalClick", nice(5_000 * scale * 2.0 ** (i - 1)),
                                5 * (i - 1), 8 + i))
    rows.append(mission_row(2, "Shop", "소스 개발", "buy_building", "가게 건물 매입", "shop_buy_building", 150, "TotalClick",
                            nice(200_000 * scale), 30, 20))
    rows.append(mission_row(2, "Shop", "소스 개발", "buy_univ", "떡볶이 대학 설립", "shop_buy_univ", 200, "TotalClick",
                            nice(600_000 * scale), 50, 30))
    types = {1: "Mission", 2: "EmployLevelup_1", 3: "EmployLevelup_2"}
    for n, (emp, (name, buffs)) in enumerate(BUFF_EMPS.items()):
        for level in range(1, 4):
            rows.append(mission_row(3, types[level], "분식 직원", f"employ_{emp}_{level:02d}", f"{name} Lv.{level}",
                                    f"employ_{emp}_{level:02d}", buffs[level - 1], None,
                                    nice(4_000 * scale * (1.5 ** n) * (4 ** (level - 1))), 0, 5 * level))
    rows.append(mission_row(4, "Mission", "종합분식", "shop_level_up", "종합분식점 완성", "shop_level_up", 200, "TotalClick",
                            None, None, 50))
    rows.append(mission_row(5, "MukbangMaxLevel", "먹방 스타", "mukbang_level_50", f"먹방 레벨 {MUKBANG_LEVELS} 달성", None, 0, None,
                            None, None, 30))
    rows.append(mission_row(5, "GuestMaxLevel", "먹방 스타", "guest_level_15", "최고 게스트 초대", None, 0, None, None, None, 30))
    rows.append(mission_row(5, "Mission", "먹방 스타", "subscriber_1000", "구독자 1,000만 달성", None, 0, None, None, None, 50))
    rows.append(mission_row(5, "MaxLevel", "먹방 스타", "st06_max_level", f"메인 레벨 {MAIN_LEVELS} 달성", None, 0, None,
                            None, None, 40))
    return with_stage_values(rows, 5)


# ---------------------------------------------------------------- broadcast tables
def mukbang_point():
    bands = [(1, 4, 10), (5, 9, 50), (10, 19, 150), (20, 29, 400), (30, 39, 800), (40, 0, 1500)]
    return [{"Mukbang_clear_min": lo, "Mukbang_clear_max": hi, "Get_point": p} for lo, hi, p in bands]


GUESTS = [
    ("김먹보", "동네 먹방러"), ("박쩝쩝", "대학생 크리에이터"), ("이후루룩", "라면 리뷰어"), ("최매워", "매운맛 챌린저"),
    ("정단짠", "디저트 블로거"), ("강대식", "대식가"), ("윤미식", "맛집 탐방가"), ("한셰프", "동네 요리사"),
    ("오분식", "분식 평론가"), ("서바삭", "튀김 장인"), ("문국물", "국물 소믈리에"), ("배부른", "인기 스트리머"),
    ("조떡심", "떡볶이 마니아"), ("유명해", "예능인"), ("천만뷰", "국민 먹방 스타"),
]


def guest_cost():
    rows = []
    for level, (name, job) in enumerate(GUESTS, start=1):
        rows.append({
            "Guest_cost": nice(5_000_000 * 1.6 ** (level - 1)), "Guest_level": level, "Guest_name": name,
            "Guest_job": job, "Guest_ticket": 1 + (level - 1) // 4, "Guest_buff(%)": 110 + 20 * (level - 1),
        })
    return rows


def subscriber_buff():
    steps = [(1_000, 1, 105), (10_000, 2, 110), (50_000, 3, 120), (100_000, 5, 130), (300_000, 8, 150),
             (500_000, 10, 170), (1_000_000, 15, 200), (3_000_000, 20, 230), (5_000_000, 25, 260),
             (10_000_000, 30, 300), (20_000_000, 40, 350), (50_000_000, 50, 400)]
    return [{"subscriber_count": c, "Reward_gem": g, "Click_buff (%)": b} for c, g, b in steps]


SCRIPT_KEYS = ["0~2 (action_0)", "3~5(action_1)", "6~7 (action_0)", "8~12(action_1)", "13~15 (action_0)"]


def mukbang_guest_script():
    rows = []
    for level, (name, job) in enumerate(GUESTS, start=1):
        lines = [
            f"안녕하세요! {job} {name}입니다!",
            "오늘 떡볶이 냄새가 장난 아니네요.",
            "와, 이 소스 진짜 중독적이에요!",
            "한 접시 더! 멈출 수가 없어요!",
            "구독과 좋아요 부탁드려요~",
        ]
        row = {"Time(sec)": f"level_{level}"}
        row.update(dict(zip(SCRIPT_KEYS, lines)))
        rows.append(row)
    return rows


# ---------------------------------------------------------------- messages
def messages():
    m = [
        ("req_money", "돈이 부족해요!"),
        ("req_gem", "보석이 부족해요!"),
        ("req_ticket", "스트리밍권이 부족해요!"),
        ("req_invite_ticket", "게스트를 초대할 스트리밍권이 부족해요!"),
        ("req_on_air_cooltime", "아직 방송 쿨타임이에요.\n스트리밍권 <color=#F3C720>{0}장</color>으로 핫먹방을 시작할까요?"),
        ("req_buy_auto_level", "메인 레벨 <color=#B9F673>{0}</color> 이상부터 구매할 수 있어요."),
        ("req_employ_level", "메인 레벨 <color=#B9F673>{0}</color> 이상부터 고용할 수 있어요."),
        ("next_stage_dialog", "다음 가게로 이동하려면 <color=#F3C720>₩{0:N0}</color>이 필요해요.\n이동할까요?"),
        ("next_stage_ok", "정든 {0} 노점을 정리하고 다음 가게로 떠날까요?"),
        ("totalbunsik_title", "종합분식점 완성!"),
        ("totalbunsik_msg", "모든 메뉴와 직원이 갖춰졌어요!\n터치 수익이 <color=#F3C720>{0}%</color>로 올라갑니다."),
        ("show_ad_dialog", "광고를 보고 보석 <color=#9FE0F5>{0}개</color>와 부스터 <color=#F3C720>{1}개</color>를 받을까요?"),
        ("ad_not_ready", "아직 광고가 준비되지 않았어요. 잠시 후 다시 시도해 주세요."),
        ("ad_skipped", "광고를 끝까지 보면 보상을 받을 수 있어요."),
        ("ad_failed", "광고 재생에 실패했어요."),
        ("ad_error", "광고를 불러오는 중 오류가 났어요."),
        ("restart_warning", "처음부터 다시 시작할까요?\n모든 진행 상황이 사라져요."),
        ("continue_game_warning", "다음 회차를 시작할까요?\n돈은 최대 100만 원까지, 보석과 스트리밍권은 그대로 가져가요."),
    ]
    for s, food in enumerate(FOODS, start=1):
        m.append((f"stage{s:02d}_food", food))
    for s, items in enumerate(SHOP_ITEMS, start=1):
        for mid, *_ in items:
            m.append((f"shop_{mid}", SHOP_DETAILS[mid]))
    for i, menu in enumerate(MENUS, start=1):
        m.append((f"shop_add_menu_{i:02d}", f"메뉴판에 {menu}이(가) 추가돼요. 떡볶이와 함께 먹으면 꿀맛!"))
    for i, sauce in enumerate(SAUCES, start=1):
        m.append((f"shop_sauce_level_{i:02d}", f"{sauce} 개발! 떡볶이 맛이 한층 깊어져요."))
    m.append(("shop_buy_building", "노점을 벗어나 번듯한 가게 건물을 사요."))
    m.append(("shop_buy_univ", "떡볶이 대학을 세워 후배를 길러요."))
    for emp, (name, _) in BUFF_EMPS.items():
        m.append((f"st06_employ_{emp}_name", name))
        for level, grade in enumerate(["새내기", "숙련", "베테랑"], start=1):
            m.append((f"st06_employ_{emp}_level_{level:02d}", f"{grade} {name}"))
        m.append((f"st06_employ_{emp}_desc", f"{name} 한 명마다 터치 수익이 올라가요. 최대 5명까지 고용할 수 있어요."))
    return [{"message_id": i, "message": t} for i, t in m]


# ---------------------------------------------------------------- character scripts
def character_script():
    lines = []

    def script(sid, rows):
        for order, (face, text) in enumerate(rows, start=1):
            lines.append({"script_id": sid, "order": order, "character_image": face, "message": text})

    starts = [
        [("streamer_normal", "드디어 내 첫 노점! 오늘부터 달고나 장사 시작이다."),
         ("streamer_happy", "화면을 터치하면 달고나를 만들어 팔 수 있어."),
         ("streamer_normal", "돈을 모아서 레벨을 올리고 가게를 꾸며 보자!")],
        [("streamer_normal", "달고나 장사로 모은 돈으로 김밥 노점을 열었어!"),
         ("streamer_happy", "김밥은 손이 많이 가지만 그만큼 더 벌 수 있지.")],
        [("streamer_normal", "찬바람이 불면 역시 호떡이지!"),
         ("streamer_happy", "불량배들이 노리고 있으니 피하기 버튼을 잘 눌러야 해.")],
        [("streamer_normal", "붕어빵 노점 오픈! 팥이냐 슈크림이냐, 그것이 문제로다."),
         ("streamer_happy", "손님이 줄을 서기 시작했어!")],
        [("streamer_normal", "겨울밤엔 군고구마가 최고야."),
         ("streamer_happy", "이번엔 방해꾼이 더 많아. 정신 바짝 차리자!")],
        [("streamer_happy", "드디어 내 가게, 떡볶이 가게를 열었어!"),
         ("streamer_normal", "이제 먹방 방송도 할 수 있어. 구독자를 모아 보자!"),
         ("streamer_happy", "메뉴와 직원을 모두 갖추면 종합분식점이 될 거야.")],
    ]
    for s, rows in enumerate(starts, start=1):
        script(f"st{s:02d}_start", rows)
    for s in range(1, STAGES + 1):
        script(f"st{s:02d}_employ_hello", [
            (f"employ_st{s:02d}", "사장님, 잘 부탁드립니다! 방해꾼은 제가 막을게요."),
            ("streamer_happy", "든든하다! 이제 장사에만 집중할 수 있겠어."),
        ])
    script("mission_Speaker", [("streamer_happy", "스피커로 음악을 트니까 손님이 모여드네!")])
    script("mission_sell_umbrella", [("streamer_happy", "파라솔 덕분에 비가 와도 장사할 수 있어.")])
    script("mission_st03_neon", [("streamer_happy", "반짝이는 네온 간판, 멀리서도 잘 보이겠지?")])
    script("mission_buy_building", [("streamer_happy", "이제 노점이 아니라 진짜 가게 건물이야!"),
                                    ("streamer_normal", "다음 목표는... 떡볶이 대학?")])
    script("mission_buy_univ", [("streamer_happy", "떡볶이 대학 설립! 내 비법을 모두에게 전수하겠어.")])
    return lines


def in_app():
    return [
        {"Action": "view_AD", "Get_gem": 5, "Game_booster": 1, "Stream_ticket": 1},
        {"Action": "starter_pack", "Get_gem": 100, "Game_booster": 10, "Stream_ticket": 5},
    ]


def main():
    write("Next_game_cost", next_game_cost())
    write("Player_level_cost", player_level_cost())
    for s in range(5):
        write(f"st{s + 1}_mission_cost", stage_missions(s))
    write("st6_mission_cost", stage6_missions())
    write("Mukbang_point", mukbang_point())
    write("Guest_cost", guest_cost())
    write("subscriber_buff", subscriber_buff())
    write("mukbang_guest_script", mukbang_guest_script())
    write("Messages", messages())
    write("Character_script", character_script())
    write("In_app", in_app())


if __name__ == "__main__":
    main()
