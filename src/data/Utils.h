// Table loading, the number conversions of table cells and the Korean-unit count format.
// Static only; keeps no state and caches nothing (every load reads its resource again).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/CellContext.h"
#include "data/TableData.h"
#include "data/TableError.h"
#include "engine/Resources.h"

#include "engine/Camera.h"
#include "engine/Node.h"

namespace stall {

class Utils {
 public:
  Utils() = delete;

  // Reads the table at a resource path ("Json/Messages"): its "data" array, row by row.
  // Throws TableError "file not found! <path>", or naming the path for bad JSON or no "data" array.
  static TableData LoadJsonFromFile(const Resources& resources, std::string_view path);

  // False for no text, "", white space only, "null", "Null", "NULL" and "None"; true otherwise.
  static bool IsNumeric(const TableData::Cell& text);
  // The cell as a float32 rounded to the nearest int, ties to even; 0 when unreadable.
  // Values outside int32 saturate. Every warning in the log names where the cell sits.
  static std::int32_t ConvertToInt(const TableData::Cell& text, const CellContext& where);
  // The cell as a float64 rounded to the nearest int, ties to even; 0 when unreadable.
  // Values outside int64 saturate, also those beyond float64 ("1e400"), with a warning.
  static std::int64_t ConvertToLong(const TableData::Cell& text, const CellContext& where);
  // The cell as a float32 (correctly rounded); 0 when unreadable.
  static float ConvertToFloat(const TableData::Cell& text, const CellContext& where);
  // The same for a text that is no table's cell: its warnings name only the text.
  static std::int32_t ConvertToInt(const TableData::Cell& text);
  static std::int64_t ConvertToLong(const TableData::Cell& text);
  static float ConvertToFloat(const TableData::Cell& text);

  // True when the cell holds a number the conversions read (not empty, "None" or "12a").
  static bool IsNumber(const TableData::Cell& text);
  // A price or multiplier: the cell must hold a number, or the table is invalid (a blank price is
  // no free item). Throws TableError naming where and what the cell holds.
  static std::int32_t RequireInt(const TableData::Cell& text, const CellContext& where);
  static std::int64_t RequireLong(const TableData::Cell& text, const CellContext& where);
  // The error for a required number the cell written does not hold.
  static TableError MissingNumber(const TableData::Cell& written, const CellContext& where);

  // Every decimal digit of the text read as one int32 ("employ_delivery_02" gives 2).
  // Throws TableError when the text has no digit or the number does not fit.
  static std::int32_t ExtractNumberFromString(std::string_view text);

  // A count in Korean myriad units: "99,999", "12만 3,456", "10만 " (the trailing blank is kept).
  static std::string GetKoreanCount(std::int64_t count);

  // "Json/st1_mission_cost row 7": how errors name a row (index counts from 0, rows from 1).
  static std::string RowLabel(std::string_view path, std::size_t index);
  // price × multiplier; throws TableError naming where when the product leaves int64 or int32.
  static std::int64_t MultiplyPrice(std::int64_t price, std::int32_t multiplier, std::string_view where);
  static std::int32_t MultiplyPrice32(std::int32_t price, std::int32_t multiplier, std::string_view where);

  // The text without white space at either end (ASCII, no-break space and ideographic space).
  static std::string Trim(std::string_view text);

  // A child of the node by name (or by a path of child names); null when there is none.
  static Node* GetChildWithName(const Node& node, std::string_view name);
  // The camera's view in world units: (2 * size * aspect, 2 * size).
  static Vec2 GetCameraSize(const Camera& camera);
};

}  // namespace stall
