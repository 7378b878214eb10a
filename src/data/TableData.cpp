/*
 * Stores one row's cells by column name; a missing column reads the same as a null cell.
 */
#include "data/TableData.h"

namespace stall {

TableData::Cell TableData::Row::Get(std::string_view key) const {
  const auto found = cells_.find(key);
  if (found == cells_.end()) return std::nullopt;
  return found->second;
}

void TableData::Row::Set(std::string key, Cell cell) { cells_[std::move(key)] = std::move(cell); }

}  // namespace stall
