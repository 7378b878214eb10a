/*
 * Turns each text row of the broadcast point table into a record of three numbers, keeping row
 * order and dropping no row.
 */
#include "data/MukbangPointInfo.h"

#include "data/MukbangPointTable.h"
#include "data/Utils.h"

namespace stall {

std::vector<MukbangPointInfo> MukbangPointInfo::Load(const Resources& resources) {
  const MukbangPointTable table = MukbangPointTable::Load(resources);
  std::vector<MukbangPointInfo> list;
  list.reserve(table.data.size());
  const std::string_view path = MukbangPointTable::FILEPATH;
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const MukbangPointTable::TableRow& row = table.data[i];
    MukbangPointInfo info;
    // Each cell travels with its path, zero-based row index and column name, so the converter
    // knows which table cell it is handling.
    info.clearMin = Utils::ConvertToInt(row.mukbangClearMin, {path, i, "Mukbang_clear_min"});
    info.clearMax = Utils::ConvertToInt(row.mukbangClearMax, {path, i, "Mukbang_clear_max"});
    info.point = Utils::ConvertToInt(row.getPoint, {path, i, "Get_point"});
    list.push_back(info);
  }
  return list;
}

}  // namespace stall
