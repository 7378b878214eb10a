#include "data/MukbangPointInfo.h"

#include "data/MukbangPointTable.h"
#include "data/Utils.h"

namespace stall {

std::vector<MukbangPointInfo> MukbangPointInfo::Load(const Resources& resources) {
  const MukbangPointTable table = MukbangPointTable::Load(resources);
  std::vector<MukbangPointInfo> list;
  list.reserve(table.data.size());
  for (const MukbangPointTable::TableRow& row : table.data) {
    MukbangPointInfo info;
    info.clearMin = Utils::ConvertToInt(row.mukbangClearMin);
    info.clearMax = Utils::ConvertToInt(row.mukbangClearMax);
    info.point = Utils::ConvertToInt(row.getPoint);
    list.push_back(info);
  }
  return list;
}

}  // namespace stall
