#!/usr/bin/env python3
"""Data checker for the shipped tables under assets/Json/.

Checks that every table the game loads is there with the columns its loader reads; that every id,
message and script the game's rules ask for is present; that level rows have no gaps; that mission
ids are unique; that prices, buffs and counts are positive where the rules count on it; that every
picture a table names exists; and that every message's placeholders ("{0}", "{1:N0}") match the
arguments the code passes when it formats that message. The argument counts are read from the C++
sources (Format(GetMessage("id"), {a, b})); FALLBACK_ARGS below is used only when no source is at
hand, and the checker reports when the two disagree.

Each problem is one line naming the file, the row (counting from 1) and the column. Exit status 1
when anything is wrong. It only reads; it never edits a file.

Usage: tools/check_data.py [repo root] [--json DIR]   (root defaults to the folder above tools/)
"""

import argparse
import json
import math
import pathlib
import re
import sys

STAGES = 6
BUFF_EMP_TYPES = ["alba", "emo", "delivery"]
BUFF_EMP_MAX_LEVEL = 3
MISSION_TYPES = {"Shop", "Employ", "EmployLevelup_1", "EmployLevelup_2", "Mission", "MaxLevel",
                 "GuestMaxLevel", "MukbangMaxLevel"}
BUFF_TYPES = {"", "Click", "TotalClick", "AutoAvoid"}
TOTAL_BUNSIK_IDS = [f"add_menu_{i:02d}" for i in range(1, 8)] + [
    f"employ_{t}_{lv:02d}" for t in BUFF_EMP_TYPES for lv in range(1, BUFF_EMP_MAX_LEVEL + 1)]
STAGE6_IDS = TOTAL_BUNSIK_IDS + ["shop_level_up", "mukbang_level_50", "guest_level_15", "subscriber_1000",
                                 "buy_building", "buy_univ"] + [f"sauce_level_{i:02d}" for i in range(1, 6)]
SCENERY_IDS = ["Speaker", "sell_umbrella"]  # the stall scenery places these two
MIN_MAIN_LEVELS = 40
MUKBANG_TOP_LEVEL = 50                       # "mukbang_level_50" clears at the top mukbang level
GUESTS = 15                                  # "guest_level_15" clears at the top guest
MISSION_SUBSCRIBER_COUNT = 10_000_000
INT32_MAX = 2 ** 31 - 1
INT64_MAX = 2 ** 63 - 1

# Message ids the rules ask for by name (the title scene also reads the last three directly).
REQUIRED_MESSAGES = [
    "req_money", "req_gem", "req_ticket", "req_invite_ticket", "req_on_air_cooltime", "req_buy_auto_level",
    "req_employ_level", "next_stage_dialog", "next_stage_ok", "totalbunsik_title", "totalbunsik_msg",
    "show_ad_dialog", "ad_not_ready", "ad_cooldown", "ad_daily_cap", "ad_skipped", "ad_failed", "ad_error", "restart_warning",
    "continue_game_warning", "save_recovered",
] + [f"stage{s:02d}_food" for s in range(1, STAGES + 1)] + [
    m for t in BUFF_EMP_TYPES for m in
    [f"st06_employ_{t}_name", f"st06_employ_{t}_desc"] + [f"st06_employ_{t}_level_{lv:02d}" for lv in range(1, 4)]]

# Arguments each formatted message gets, as the code passes them; used when the sources are absent.
FALLBACK_ARGS = {
    "req_on_air_cooltime": 1,   # GameControllerMukbang.cpp: Format(GetMessage(...), {2 x MUKBANG_COST_TICKET})
    "req_buy_auto_level": 1,    # GameControllerShop.cpp: {EMPLOY_REQ_LEVEL}
    "req_employ_level": 1,      # EmployWindow.cpp: {EMPLOY_REQ_LEVEL}
    "next_stage_dialog": 1,     # GameControllerMissions.cpp: {nextStageCost}
    "next_stage_ok": 1,         # GameControllerMissions.cpp: {GetCurrStageFoodName()}
    "totalbunsik_msg": 1,       # GameControllerMissions.cpp: {buff of "shop_level_up"}
    "show_ad_dialog": 3,        # GameControllerAds.cpp: {gemCount, boosterCount, ticketCount}
    "ad_cooldown": 1,           # GameControllerAds.cpp: {minutes:seconds left}
}

# Columns each loader reads (a row may leave a cell empty, but the key must be spelt right).
COLUMNS = {
    "Next_game_cost": ["Game"] + [f"St_{s:02d}_{k}" for s in range(1, 7) for k in ("click_cost", "cost")] + ["Mukbang_cost"],
    "Player_level_cost": ["Level"] + [f"St_{s:02d}_{k}" for s in range(1, 7) for k in ("percent", "cost")] + [
        "Mukbang_Levelup_count", "Mukbang_levelup_gem", "Gem_find_percent", "Gem_find_cost"],
    "stage": ["Mission_No", "Mission_type", "Mission_title", "St_mission", "St_mission_KOR", "St_shop_item_image",
              "St_mission_buff(%)", "Buff_type", "St_mission_cost", "St_mission_gem", "click_cost", "guard_time(sec)",
              "next_stage_cost", "Gem_find_count_Min", "Gem_find_count_Max", "Mission_clear_Gem", "Exchange_money"],
    "Mukbang_point": ["Mukbang_clear_min", "Mukbang_clear_max", "Get_point"],
    "Guest_cost": ["Guest_cost", "Guest_level", "Guest_name", "Guest_job", "Guest_ticket", "Guest_buff(%)"],
    "subscriber_buff": ["subscriber_count", "Reward_gem", "Click_buff (%)"],
    "mukbang_guest_script": ["Time(sec)", "0~2 (action_0)", "3~5(action_1)", "6~7 (action_0)", "8~12(action_1)",
                             "13~15 (action_0)"],
    "Messages": ["message_id", "message"],
    "Character_script": ["script_id", "order", "character_image", "message"],
    "In_app": ["Action", "Get_gem", "Game_booster", "Stream_ticket"],
}
TABLES = ["Next_game_cost", "Player_level_cost"] + [f"st{s}_mission_cost" for s in range(1, 7)] + [
    "Mukbang_point", "Guest_cost", "subscriber_buff", "mukbang_guest_script", "Messages", "Character_script", "In_app"]

PLACEHOLDER = re.compile(r"\{(\d+)(,-?\d+)?(:[^{}]*)?\}")
FORMATS = re.compile(r"^(D\d*|N\d*|F\d*|#,##0|0+|)$")
# Format(GetMessage("id"), {a, b}) and its spellings in the code (RequireMessage, game.GetMessage, ...).
FORMAT_CALL = re.compile(r'Format\(\s*(?:[\w.>-]+(?:\.|->))?(?:GetMessage|RequireMessage|Message)\(\s*"([^"]+)"\s*\)\s*,\s*\{')


class Checker:
    def __init__(self, root, json_dir):
        self.root = root
        self.json_dir = json_dir
        self.problems = []
        self.tables = {}

    # ---- helpers
    def where(self, table, row=None, column=None):
        text = f"assets/Json/{table}.json" if self.json_dir == self.root / "assets" / "Json" else str(self.json_dir / f"{table}.json")
        if row is not None:
            text += f" row {row + 1}"
        if column is not None:
            text += f" column {column}"
        return text

    def fail(self, table, row, column, message):
        self.problems.append(f"{self.where(table, row, column)}: {message}")

    def rows(self, table):
        return self.tables.get(table, [])

    @staticmethod
    def number(cell):
        """The cell as a number the loader would read, or None (empty, "None", not a number)."""
        if cell is None or isinstance(cell, bool):
            return None
        if isinstance(cell, (int, float)):
            return cell if math.isfinite(cell) else None
        text = str(cell).strip()
        if text in ("", "null", "Null", "NULL", "None"):
            return None
        try:
            value = float(text)
        except ValueError:
            return None
        return value if math.isfinite(value) else None

    def need_number(self, table, i, row, column, low=None, high=None, integer=True, what="a number"):
        value = self.number(row.get(column))
        if value is None:
            self.fail(table, i, column, f"must be {what}, got {row.get(column)!r}")
            return None
        if integer and value != int(value):
            self.fail(table, i, column, f"must be a whole number, got {row.get(column)!r}")
        if low is not None and value < low:
            self.fail(table, i, column, f"must be {what} of at least {low}, got {row.get(column)!r}")
        if high is not None and value > high:
            self.fail(table, i, column, f"must be {what} of at most {high}, got {row.get(column)!r}")
        return value

    @staticmethod
    def text(cell):
        return "" if cell is None else str(cell)

    # ---- loading
    def load(self):
        for name in TABLES:
            path = self.json_dir / f"{name}.json"
            try:
                data = json.loads(path.read_text(encoding="utf-8"))
            except FileNotFoundError:
                self.problems.append(f"{self.where(name)}: missing (the game loads Json/{name})")
                continue
            except (OSError, ValueError) as e:
                self.problems.append(f"{self.where(name)}: cannot read ({e})")
                continue
            rows = data.get("data") if isinstance(data, dict) else None
            if not isinstance(rows, list) or not all(isinstance(r, dict) for r in rows):
                self.problems.append(f"{self.where(name)}: needs a \"data\" list of rows")
                continue
            self.tables[name] = rows
            columns = COLUMNS["stage" if name.endswith("_mission_cost") else name]
            for i, row in enumerate(rows):
                for key in row:
                    if key not in columns:
                        self.fail(name, i, key, f"is not a column the game reads (known: {', '.join(columns)})")
            if rows and not any(all(c in r for c in columns) for r in rows[:1]):
                missing = [c for c in columns if c not in rows[0]]
                self.fail(name, 0, ", ".join(missing), "missing on the first row")

    # ---- tables
    def check_next_game_cost(self):
        t = "Next_game_cost"
        games = []
        for i, row in enumerate(self.rows(t)):
            game = self.number(row.get("Game"))
            if game is None or game <= 0:
                continue  # the loader skips it
            games.append(int(game))
            for s in range(1, 7):
                self.need_number(t, i, row, f"St_{s:02d}_click_cost", low=1, high=INT32_MAX)
                self.need_multiplier(t, i, row, f"St_{s:02d}_cost")
            self.need_multiplier(t, i, row, "Mukbang_cost")
        if games != list(range(1, len(games) + 1)):
            self.fail(t, None, "Game", f"kept rows must be 1, 2, 3 ... in order, got {games}")
        if len(games) < 5:
            self.fail(t, None, "Game", f"needs at least 5 playthrough rows, has {len(games)}")

    def need_multiplier(self, t, i, row, column):
        cell = self.text(row.get(column)).replace("x", "")
        value = self.number(cell)
        if value is None or value < 1 or value != int(value):
            self.fail(t, i, column, f"must be a whole multiplier of at least 1 (\"x2\" or \"2\"), got {row.get(column)!r}")

    def multipliers(self):
        """Per playthrough row: the stage price multipliers (index 1..6) and the guest multiplier."""
        out = []
        for row in self.rows("Next_game_cost"):
            game = self.number(row.get("Game"))
            if game is None or game <= 0:
                continue
            m = {s: self.number(self.text(row.get(f"St_{s:02d}_cost")).replace("x", "")) or 0 for s in range(1, 7)}
            m[99] = self.number(self.text(row.get("Mukbang_cost")).replace("x", "")) or 0
            out.append(m)
        return out or [{s: 1 for s in (1, 2, 3, 4, 5, 6, 99)}]

    def check_levels(self):
        t = "Player_level_cost"
        rows = self.rows(t)
        if not rows:
            return
        top_mult = max(max(m[s] for s in range(1, 7)) for m in self.multipliers())
        kinds = {f"stage {s}": (f"St_{s:02d}_percent", f"St_{s:02d}_cost") for s in range(1, 7)}
        kinds["gem luck"] = ("Gem_find_percent", "Gem_find_cost")
        kinds["mukbang"] = ("Mukbang_Levelup_count", "Mukbang_levelup_gem")
        for i, row in enumerate(rows):
            self.need_number(t, i, row, "Level", low=0)
        for kind, (key, cost) in kinds.items():
            kept = [(i, row) for i, row in enumerate(rows) if (self.number(row.get(key)) or 0) > 0]
            levels = [int(v) if (v := self.number(r.get("Level"))) is not None else -1 for _, r in kept]
            if levels != list(range(len(levels))):
                gap = next((n for n, lv in enumerate(levels) if lv != n), len(levels))
                row = kept[gap][0] if gap < len(kept) else None
                self.fail(t, row, key, f"{kind} levels must run 0, 1, 2 ... without gaps (level {gap} is missing)")
            if not kept:
                self.fail(t, None, key, f"no {kind} level at all")
                continue
            top = len(levels) - 1
            if kind.startswith("stage") and top < MIN_MAIN_LEVELS:
                self.fail(t, kept[-1][0], key, f"{kind} has {top} main levels, at least {MIN_MAIN_LEVELS} expected")
            if kind == "mukbang" and top != MUKBANG_TOP_LEVEL:
                self.fail(t, kept[-1][0], key, f"the top mukbang level must be {MUKBANG_TOP_LEVEL} (mission "
                          f"mukbang_level_50), is {top}")
            previous_buff = None
            for n, (i, row) in enumerate(kept):
                value = self.number(row.get(key))
                if kind == "gem luck" and value > 100:
                    self.fail(t, i, key, f"a chance in percent must be at most 100, got {value}")
                if kind.startswith("stage") and previous_buff is not None and value < previous_buff:
                    self.fail(t, i, key, f"the main-level buff falls from {previous_buff} to {value}")
                if kind == "mukbang" and previous_buff is not None and value > previous_buff:
                    self.fail(t, i, key, f"taps per plate rise from {previous_buff} to {value}")
                previous_buff = value
                if n == 0:
                    continue
                high = INT32_MAX if kind == "mukbang" else INT64_MAX // max(top_mult, 1)
                self.need_number(t, i, row, cost, low=1, high=high, what="a positive price")

    def stage_table(self, s):
        return self.rows(f"st{s}_mission_cost")

    def check_stage(self, s, seen_ids, pictures, messages):
        t = f"st{s}_mission_cost"
        rows = self.stage_table(s)
        if not rows:
            self.fail(t, None, None, "has no rows")
            return
        first = rows[0]
        mults = self.multipliers()
        top = max(m[s] for m in mults)
        if s < STAGES:
            self.need_number(t, 0, first, "guard_time(sec)", low=1, what="the seconds between attacks")
            self.need_number(t, 0, first, "next_stage_cost", low=1, high=INT64_MAX // max(top, 1), what="a positive price")
        lo = self.need_number(t, 0, first, "Gem_find_count_Min", low=0, high=INT32_MAX - 1)
        hi = self.need_number(t, 0, first, "Gem_find_count_Max", low=0, high=INT32_MAX - 1)
        if lo is not None and hi is not None and lo > hi:
            self.fail(t, 0, "Gem_find_count_Max", f"is below Gem_find_count_Min ({hi} < {lo})")
        self.need_number(t, 0, first, "Exchange_money", low=1, high=INT32_MAX // max(top, 1),
                         what="a positive amount that fits 32 bits times every price multiplier")
        group = 0
        max_level = employ = 0
        for i, row in enumerate(rows):
            if "St_mission" not in row:
                continue  # the loader drops it
            mid = self.text(row.get("St_mission"))
            if mid in seen_ids:
                self.fail(t, i, "St_mission", f"{mid!r} is already used by {seen_ids[mid]} (ids share saved state)")
            seen_ids.setdefault(mid, f"st{s}_mission_cost row {i + 1}")
            mtype = self.text(row.get("Mission_type"))
            btype = self.text(row.get("Buff_type"))
            if mtype not in MISSION_TYPES:
                self.fail(t, i, "Mission_type", f"unknown mission type {mtype!r} (known: {', '.join(sorted(MISSION_TYPES))})")
            if btype not in BUFF_TYPES:
                self.fail(t, i, "Buff_type", f"unknown buff type {btype!r} (known: Click, TotalClick, AutoAvoid or empty)")
            number = self.need_number(t, i, row, "Mission_No", low=1)
            if number is not None:
                if number not in (group, group + 1):
                    self.fail(t, i, "Mission_No", f"groups must come 1, 2, 3 ... in order; {int(number)} follows {group}")
                if number == group + 1 and not self.text(row.get("Mission_title")).strip():
                    self.fail(t, i, "Mission_title", "the first mission of a group names the group")
                group = max(group, int(number))
            if not self.text(row.get("St_mission_KOR")).strip():
                self.fail(t, i, "St_mission_KOR", "every mission needs a name")
            self.need_number(t, i, row, "Mission_clear_Gem", low=0, high=INT32_MAX)
            is_buff_emp = mid.startswith("employ_")
            if mtype == "Shop" or is_buff_emp:
                self.need_number(t, i, row, "St_mission_cost", low=1, high=INT64_MAX // max(top, 1), what="a positive price")
                self.need_number(t, i, row, "St_mission_gem", low=0, high=INT32_MAX)
                image = self.text(row.get("St_shop_item_image")).strip()
                if not image:
                    self.fail(t, i, "St_shop_item_image", "a shop item or buff employee needs a picture")
                elif image not in pictures:
                    self.fail(t, i, "St_shop_item_image", f"no picture assets/sprites/ShopItemImages/{image}.svg")
            if mtype == "Shop":
                if f"shop_{mid}" not in messages:
                    self.fail(t, i, "St_mission", f"no detail text: add the message \"shop_{mid}\" to Messages")
                if btype in ("Click", "TotalClick"):
                    self.need_number(t, i, row, "St_mission_buff(%)", low=1, what="a positive buff")
            if btype == "TotalClick" and mtype != "Shop":
                self.need_number(t, i, row, "St_mission_buff(%)", low=1, what="a positive buff")
            if is_buff_emp:
                self.need_number(t, i, row, "St_mission_buff(%)", low=1, what="a positive buff")
            if mtype == "MaxLevel":
                max_level += 1
            if mtype == "Employ" or btype == "AutoAvoid":
                employ += 1
                if mtype == "Employ":
                    self.need_number(t, i, row, "St_mission_gem", low=1, high=INT32_MAX, what="a positive gem price")
        if max_level != 1:
            self.fail(t, None, "Mission_type", f"needs exactly one \"MaxLevel\" mission, has {max_level}")
        if s < STAGES and employ != 1:
            self.fail(t, None, "Mission_type", f"stages 1 to 5 need exactly one employee (\"Employ\" or AutoAvoid), has {employ}")
        if s == STAGES and employ != 0:
            self.fail(t, None, "Mission_type", "stage 6 has no attacks and so no auto-avoid employee")

    def check_stage6(self):
        t = "st6_mission_cost"
        by_id = {self.text(r.get("St_mission")): (i, r) for i, r in enumerate(self.stage_table(STAGES))}
        for mid in STAGE6_IDS:
            if mid not in by_id:
                self.fail(t, None, "St_mission", f"the rules need the mission {mid!r}")
        for mid in [f"sauce_level_{i:02d}" for i in range(1, 6)] + [f"add_menu_{i:02d}" for i in range(1, 8)] + [
                "buy_building", "buy_univ"]:
            if mid in by_id and self.text(by_id[mid][1].get("Mission_type")) != "Shop":
                self.fail(t, by_id[mid][0], "Mission_type", f"{mid} is sold in the shop: its type must be \"Shop\"")
        for emp in BUFF_EMP_TYPES:
            buffs = []
            for lv in range(1, BUFF_EMP_MAX_LEVEL + 1):
                mid = f"employ_{emp}_{lv:02d}"
                if mid in by_id:
                    buffs.append(self.number(by_id[mid][1].get("St_mission_buff(%)")) or 0)
            if buffs != sorted(buffs) or len(set(buffs)) != len(buffs):
                self.fail(t, None, "St_mission_buff(%)", f"the {emp} levels must raise the buff: {buffs}")
        if "shop_level_up" in by_id:
            i, row = by_id["shop_level_up"]
            self.need_number(t, i, row, "St_mission_buff(%)", low=1, what="the total-bunsik buff")

    def check_broadcast(self):
        t = "Mukbang_point"
        bands = []
        for i, row in enumerate(self.rows(t)):
            lo = self.need_number(t, i, row, "Mukbang_clear_min", low=0)
            hi = self.need_number(t, i, row, "Mukbang_clear_max", high=INT32_MAX)
            self.need_number(t, i, row, "Get_point", low=1, high=INT32_MAX // 100, what="a positive point count")
            if lo is not None and hi is not None:
                if hi > 0 and hi < lo:
                    self.fail(t, i, "Mukbang_clear_max", f"is below Mukbang_clear_min ({hi} < {lo})")
                for j, (plo, phi) in enumerate(bands):
                    if (phi <= 0 or lo <= phi) and (hi <= 0 or plo <= hi):
                        self.fail(t, i, "Mukbang_clear_min", f"overlaps the band of row {j + 1}; only the first would count")
                bands.append((lo, hi))
        if not bands:
            self.fail(t, None, None, "has no band: every broadcast would earn 0 points")
        elif all(hi > 0 for _, hi in bands):
            self.fail(t, None, "Mukbang_clear_max", "no band is open-ended (0): the best broadcasts would earn nothing")

        t = "Guest_cost"
        guests = self.rows(t)
        if len(guests) != GUESTS:
            self.fail(t, None, None, f"needs {GUESTS} guests (mission guest_level_15), has {len(guests)}")
        top = max(m[99] for m in self.multipliers())
        previous = 0
        for i, row in enumerate(guests):
            level = self.need_number(t, i, row, "Guest_level", low=1)
            if level is not None and level != i + 1:
                self.fail(t, i, "Guest_level", f"guests must be listed by level 1, 2, 3 ...; row {i + 1} has {level}")
            for key in ("Guest_name", "Guest_job"):
                if not self.text(row.get(key)).strip():
                    self.fail(t, i, key, "shown by the invite window; must not be empty")
            self.need_number(t, i, row, "Guest_cost", low=1, high=INT64_MAX // max(top, 1), what="a positive price")
            self.need_number(t, i, row, "Guest_ticket", low=1, high=INT32_MAX)
            buff = self.need_number(t, i, row, "Guest_buff(%)", low=101, high=INT32_MAX,
                                    what="a buff above 100 % (a guest must add points)")
            if buff is not None and buff < previous:
                self.fail(t, i, "Guest_buff(%)", f"a better guest must not earn less ({buff} after {previous})")
            previous = buff or previous

        t = "subscriber_buff"
        rows = self.rows(t)
        previous_count, previous_buff = 0, 100
        for i, row in enumerate(rows):
            count = self.need_number(t, i, row, "subscriber_count", low=1, high=INT32_MAX)
            buff = self.need_number(t, i, row, "Click_buff (%)", low=101, high=INT32_MAX)
            self.need_number(t, i, row, "Reward_gem", low=0, high=INT32_MAX)
            if count is not None and count <= previous_count:
                self.fail(t, i, "subscriber_count", f"thresholds must rise ({count} after {previous_count})")
            if buff is not None and buff < previous_buff:
                self.fail(t, i, "Click_buff (%)", f"a higher threshold must not pay less ({buff} after {previous_buff})")
            previous_count, previous_buff = count or previous_count, buff or previous_buff
        if not rows:
            self.fail(t, None, None, "has no rows; the game cannot load it")
        elif previous_count <= MISSION_SUBSCRIBER_COUNT:
            self.fail(t, len(rows) - 1, "subscriber_count", f"thresholds must go past {MISSION_SUBSCRIBER_COUNT:,}")

        t = "mukbang_guest_script"
        rows = self.rows(t)
        if len(rows) < GUESTS:
            self.fail(t, None, None, f"needs lines for all {GUESTS} guests, has {len(rows)}")
        for i, row in enumerate(rows):
            if self.text(row.get("Time(sec)")) != f"level_{i + 1}":
                self.fail(t, i, "Time(sec)", f"must be \"level_{i + 1}\" (the lines are found by position)")
            for key in COLUMNS[t][1:]:
                line = self.text(row.get(key)).strip()
                if not line:
                    self.fail(t, i, key, "every guest says five lines")
                self.no_placeholders(t, i, key, line)

    def no_placeholders(self, t, i, key, text):
        if re.search(r"#[^#\s]+#", text) or PLACEHOLDER.search(text):
            self.fail(t, i, key, f"is shown as written: no \"#...#\" or \"{{0}}\" placeholders ({text!r})")

    def check_messages(self, arg_counts):
        t = "Messages"
        texts = {}
        for i, row in enumerate(self.rows(t)):
            mid = self.text(row.get("message_id")).strip()
            text = self.text(row.get("message")).strip()
            if not mid:
                self.fail(t, i, "message_id", "every message needs an id")
                continue
            if "message" not in row or not text:
                self.fail(t, i, "message", f"{mid}: the text is empty")
            if mid in texts:
                self.fail(t, i, "message_id", f"{mid!r} appears twice (the game refuses to load)")
            texts[mid] = (i, text)
        for mid in REQUIRED_MESSAGES:
            if mid not in texts:
                self.fail(t, None, "message_id", f"the game asks for {mid!r}; add it")
        for mid, (i, text) in texts.items():
            self.check_placeholders(t, i, mid, text, arg_counts.get(mid, 0))
        return texts

    def check_placeholders(self, t, i, mid, text, args):
        stripped = text.replace("{{", "").replace("}}", "")
        used = set()
        for match in PLACEHOLDER.finditer(stripped):
            index = int(match.group(1))
            used.add(index)
            fmt = (match.group(3) or ":")[1:]
            if not FORMATS.match(fmt):
                self.fail(t, i, "message", f"{mid}: unknown format \"{fmt}\" in {match.group(0)}")
        leftover = PLACEHOLDER.sub("", stripped)
        if "{" in leftover or "}" in leftover:
            self.fail(t, i, "message", f"{mid}: a stray brace; write {{{{ or }}}} for a literal one")
        for index in sorted(used):
            if index >= args:
                self.fail(t, i, "message", f"{mid}: {{{index}}} has no argument (the code passes {args})")
        for index in range(args):
            if index not in used:
                self.fail(t, i, "message", f"{mid}: the code passes {args} argument(s) but {{{index}}} is never shown")

    def check_scripts(self, stage_missions):
        t = "Character_script"
        faces = {p.stem for p in (self.root / "assets" / "sprites" / "CharacterScriptIcons").glob("*.svg")}
        scripts = {}
        for i, row in enumerate(self.rows(t)):
            if "script_id" not in row:
                self.fail(t, i, "script_id", "every line names its script (the game refuses to load)")
                continue
            sid = self.text(row.get("script_id"))
            scripts.setdefault(sid, []).append(i)
            self.need_number(t, i, row, "order", low=1)
            face = self.text(row.get("character_image")).strip()
            if face not in faces:
                self.fail(t, i, "character_image", f"no picture assets/sprites/CharacterScriptIcons/{face}.svg")
            message = self.text(row.get("message"))
            if not message.strip():
                self.fail(t, i, "message", f"{sid}: an empty line")
            self.no_placeholders(t, i, "message", message)
        for s in range(1, STAGES + 1):
            for sid in (f"st{s:02d}_start", f"st{s:02d}_employ_hello"):
                if sid not in scripts:
                    self.fail(t, None, "script_id", f"the game plays {sid!r}; add it")
        for sid, rows in scripts.items():
            if sid.startswith("mission_"):
                mid = sid[len("mission_"):]
                mtype = stage_missions.get(mid)
                if mtype is None:
                    self.fail(t, rows[0], "script_id", f"{sid}: no stage table has the mission {mid!r}")
                elif mtype != "Shop":
                    self.fail(t, rows[0], "script_id", f"{sid}: only shop items play a script, {mid} is {mtype!r}")

    def check_in_app(self):
        t = "In_app"
        rows = [(i, r) for i, r in enumerate(self.rows(t)) if self.text(r.get("Action")) == "view_AD"]
        if not rows:
            self.fail(t, None, "Action", "the advert reward row \"view_AD\" is missing")
            return
        i, row = rows[0]
        for key in ("Get_gem", "Game_booster", "Stream_ticket"):
            self.need_number(t, i, row, key, low=1, high=INT32_MAX, what="a positive reward")

    # ---- code
    def argument_counts(self):
        src = self.root / "src"
        if not src.is_dir():
            return dict(FALLBACK_ARGS)
        counts = {}
        for path in sorted(src.rglob("*.cpp")):
            code = path.read_text(encoding="utf-8", errors="replace")
            for match in FORMAT_CALL.finditer(code):
                args = split_arguments(code, match.end())
                mid = match.group(1)
                if mid in counts and counts[mid] != args:
                    self.problems.append(f"{path.relative_to(self.root)}: {mid} is formatted with {args} argument(s) "
                                         f"here and {counts[mid]} elsewhere")
                counts[mid] = args
        for mid, args in FALLBACK_ARGS.items():
            if mid not in counts:
                self.problems.append(f"tools/check_data.py: no Format(...\"{mid}\"...) call found in src/; "
                                     f"update FALLBACK_ARGS if the code changed")
            elif counts[mid] != args:
                self.problems.append(f"tools/check_data.py: the code formats {mid} with {counts[mid]} argument(s), "
                                     f"FALLBACK_ARGS says {args}; update it")
        return counts

    def run(self):
        self.load()
        arg_counts = self.argument_counts()
        pictures = {p.stem for p in (self.root / "assets" / "sprites" / "ShopItemImages").glob("*.svg")}
        messages = self.check_messages(arg_counts) if "Messages" in self.tables else {}
        self.check_next_game_cost()
        self.check_levels()
        seen = {}
        for s in range(1, STAGES + 1):
            if f"st{s}_mission_cost" in self.tables:
                self.check_stage(s, seen, pictures, messages)
        stage_missions = {self.text(r.get("St_mission")): self.text(r.get("Mission_type"))
                          for s in range(1, STAGES + 1) for r in self.stage_table(s)}
        for mid in SCENERY_IDS:
            if mid not in stage_missions:
                self.problems.append(f"assets/Json: no stage table has the mission {mid!r} the scenery places")
        self.check_stage6()
        self.check_broadcast()
        self.check_scripts(stage_missions)
        self.check_in_app()
        return self.problems


def split_arguments(code, start):
    """Number of top-level arguments in the braced list that starts at code[start] (just after '{')."""
    depth, args, seen_any = 0, 1, False
    i = start
    while i < len(code):
        c = code[i]
        if c == '"':
            i = code.index('"', i + 1) if '"' in code[i + 1:] else len(code)
        elif c in "({[":
            depth += 1
        elif c in ")]":
            depth -= 1
        elif c == "}":
            if depth == 0:
                return args if seen_any else 0
            depth -= 1
        elif c == "," and depth == 0:
            args += 1
        if not c.isspace():
            seen_any = True
        i += 1
    return args


def main():
    parser = argparse.ArgumentParser(description="Checks the shipped data tables.")
    parser.add_argument("root", nargs="?", default=pathlib.Path(__file__).resolve().parent.parent, type=pathlib.Path)
    parser.add_argument("--json", type=pathlib.Path, help="check the tables in this folder instead of assets/Json")
    args = parser.parse_args()
    root = args.root.resolve()
    problems = Checker(root, (args.json or root / "assets" / "Json").resolve()).run()
    for problem in problems:
        print(problem)
    print(f"check_data: {len(problems)} problem(s) in {len(TABLES)} tables")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
