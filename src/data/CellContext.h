// Where a table cell sits, so a message about it names the file, the row and the column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stall {

struct CellContext {
  std::string_view path;    // "Json/Guest_cost"
  std::size_t index = 0;    // the row's position from 0; messages count rows from 1
  std::string_view column;  // "Guest_cost"

  // "Json/Guest_cost row 3 column \"Guest_cost\"".
  std::string Label() const {
    return std::string(path) + " row " + std::to_string(index + 1) + " column \"" + std::string(column) + "\"";
  }
};

}  // namespace stall
