// The rows of one JSON data table, every cell kept as text exactly as the table gives it.
// Knows no table's columns; each table's TableRow picks its own cells from these rows.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stall {

class TableData {
 public:
  // A cell: a JSON string unchanged, a JSON number as its decimal text, no text for null or missing.
  using Cell = std::optional<std::string>;

  class Row {
   public:
    // The cell under a column key (matched exactly); no text when the row lacks the key.
    Cell Get(std::string_view key) const;
    void Set(std::string key, Cell cell);

   private:
    std::map<std::string, Cell, std::less<>> cells_;
  };

  std::string path;
  std::vector<Row> rows;
};

}  // namespace stall
