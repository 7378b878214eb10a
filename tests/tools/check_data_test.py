#!/usr/bin/env python3
"""The data checker finds the faults it promises to find: each case breaks one thing in a copy of
the shipped tables and expects a problem line naming the file, row and column. The shipped tables
themselves must pass (that is the ctest "data.check" as well)."""
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECKER = ROOT / "tools" / "check_data.py"


def run(json_dir):
    result = subprocess.run([sys.executable, str(CHECKER), str(ROOT), "--json", str(json_dir)],
                            capture_output=True, text=True)
    return result.returncode, result.stdout


class CheckData(unittest.TestCase):
    def setUp(self):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="check-data-"))
        for path in (ROOT / "assets" / "Json").glob("*.json"):
            shutil.copy(path, self.dir / path.name)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def edit(self, table, change):
        path = self.dir / f"{table}.json"
        data = json.loads(path.read_text(encoding="utf-8"))
        change(data["data"])
        path.write_text(json.dumps(data, ensure_ascii=False), encoding="utf-8")

    def expect(self, *fragments):
        code, out = run(self.dir)
        self.assertEqual(code, 1, out)
        for fragment in fragments:
            self.assertIn(fragment, out)

    def test_shipped_tables_pass(self):
        code, out = run(self.dir)
        self.assertEqual(code, 0, out)

    def test_each_fault_is_named_with_file_row_and_column(self):
        def set_cell(rows, index, key, value):
            rows[index][key] = value

        def drop_where(rows, key, value):
            rows[:] = [r for r in rows if r.get(key) != value]

        def rename_message(rows, old, new):
            for r in rows:
                if r["message_id"] == old:
                    r["message_id"] = new

        def set_message(rows, mid, text):
            for r in rows:
                if r["message_id"] == mid:
                    r["message"] = text

        cases = [
            ("level gap", "Player_level_cost", lambda rows: set_cell(rows, 7, "St_03_percent", "None"),
             ["Player_level_cost.json row 9 column St_03_percent", "level 7 is missing"]),
            ("mukbang top", "Player_level_cost", lambda rows: set_cell(rows, 50, "Mukbang_Levelup_count", None),
             ["column Mukbang_Levelup_count", "must be 50"]),
            ("duplicate id", "st2_mission_cost", lambda rows: set_cell(rows, 1, "St_mission", "Speaker"),
             ["st2_mission_cost.json row 2 column St_mission", "already used by st1_mission_cost row 1"]),
            ("free item", "st3_mission_cost", lambda rows: set_cell(rows, 2, "St_mission_cost", 0),
             ["st3_mission_cost.json row 3 column St_mission_cost", "positive price"]),
            ("no buff", "st4_mission_cost", lambda rows: set_cell(rows, 0, "St_mission_buff(%)", "None"),
             ["st4_mission_cost.json row 1 column St_mission_buff(%)"]),
            ("missing picture", "st5_mission_cost", lambda rows: set_cell(rows, 0, "St_shop_item_image", "nope"),
             ["st5_mission_cost.json row 1 column St_shop_item_image", "ShopItemImages/nope.svg"]),
            ("unknown column", "st1_mission_cost", lambda rows: set_cell(rows, 3, "St_mision_cost", 5),
             ["st1_mission_cost.json row 4 column St_mision_cost", "not a column"]),
            ("stage price", "st2_mission_cost", lambda rows: set_cell(rows, 0, "next_stage_cost", None),
             ["st2_mission_cost.json row 1 column next_stage_cost"]),
            ("stage-6 id", "st6_mission_cost", lambda rows: drop_where(rows, "St_mission", "employ_emo_02"),
             ["st6_mission_cost.json column St_mission", "'employ_emo_02'"]),
            ("message id", "Messages", lambda rows: rename_message(rows, "req_ticket", "req_tickets"),
             ["Messages.json column message_id", "'req_ticket'"]),
            ("extra placeholder", "Messages", lambda rows: set_message(rows, "next_stage_ok", "{0} {1}"),
             ["next_stage_ok: {1} has no argument (the code passes 1)"]),
            ("unused argument", "Messages", lambda rows: set_message(rows, "show_ad_dialog", "보석 {0}개"),
             ["show_ad_dialog: the code passes 3 argument(s) but {1} is never shown"]),
            ("placeholder in plain text", "Messages", lambda rows: set_message(rows, "req_money", "₩{0}"),
             ["req_money: {0} has no argument (the code passes 0)"]),
            ("stage start script", "Character_script", lambda rows: drop_where(rows, "script_id", "st04_start"),
             ["Character_script.json column script_id", "'st04_start'"]),
            ("hash placeholder", "Character_script", lambda rows: set_cell(rows, 0, "message", "#name# 안녕"),
             ["Character_script.json row 1 column message", "shown as written"]),
            ("advert reward", "In_app", lambda rows: set_cell(rows, 0, "Action", "view_ad"),
             ["In_app.json column Action", "view_AD"]),
            ("guest order", "Guest_cost", lambda rows: set_cell(rows, 4, "Guest_level", 9),
             ["Guest_cost.json row 5 column Guest_level"]),
            ("subscribers", "subscriber_buff", lambda rows: rows.__setitem__(slice(None), rows[:5]),
             ["subscriber_buff.json row 5 column subscriber_count", "must go past 10,000,000"]),
            ("playthrough rows", "Next_game_cost", lambda rows: set_cell(rows, 2, "Game", 7),
             ["Next_game_cost.json column Game", "1, 2, 3"]),
            ("multiplier", "Next_game_cost", lambda rows: set_cell(rows, 1, "St_04_cost", "X2"),
             ["Next_game_cost.json row 2 column St_04_cost"]),
            ("guest line", "mukbang_guest_script", lambda rows: set_cell(rows, 3, "8~12(action_1)", ""),
             ["mukbang_guest_script.json row 4 column 8~12(action_1)"]),
        ]
        for name, table, change, fragments in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                self.edit(table, change)
                code, out = run(self.dir)
                self.assertEqual(code, 1, f"{name}: {out}")
                for fragment in fragments:
                    self.assertIn(fragment, out, name)

    def test_missing_table_is_named(self):
        (self.dir / "Mukbang_point.json").unlink()
        self.expect("Mukbang_point.json: missing")


if __name__ == "__main__":
    unittest.main()
