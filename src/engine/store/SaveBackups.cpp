/*
 * Makes backup ids and reads them back. NewBackupInfo joins a UTC stamp, the first number not yet
 * used in that second and the given word, then passes the id through BackupInfoFromId, so a new
 * backup and one known only by its id get their time text in the same way.
 */
#include "engine/store/SaveBackups.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include "engine/store/KeyValueStore.h"

namespace stall {

std::optional<SaveBackupInfo> BackupInfoFromId(std::string_view id) {
  // 16 characters of stamp, "-", two digits, "-", a word.
  if (id.size() < 21 || id[15] != 'Z' || id[16] != '-' || id[19] != '-') return std::nullopt;
  std::tm utc{};
  const std::string stamp(id.substr(0, 16));
  if (std::sscanf(stamp.c_str(), "%4d%2d%2dT%2d%2d%2dZ", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                  &utc.tm_min, &utc.tm_sec) != 6) {
    return std::nullopt;
  }
  // tm counts years from 1900 and months from 0, so 2000 becomes 100 and March becomes 2.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  // The stamp is UTC, so this needs timegm and not mktime, which would read it as local time.
  const std::time_t at = timegm(&utc);
  std::tm local{};
  localtime_r(&at, &local);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
  return SaveBackupInfo{std::string(id), when, std::string(id.substr(20))};
}

SaveBackupInfo NewBackupInfo(std::string_view why, const std::vector<SaveBackupInfo>& taken) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  // A number within the second keeps ids in the order they were taken.
  for (int n = 1; n <= 99; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", n);
    const std::string prefix = std::string(stamp) + "-" + number + "-";
    // The word is left out of the comparison: after 01-stage, an import in the same second gets
    // 02.
    const bool used = std::any_of(taken.begin(), taken.end(),
                                  [&](const SaveBackupInfo& t) { return t.id.starts_with(prefix); });
    if (!used) return *BackupInfoFromId(prefix + std::string(why));
  }
  throw StoreError("backups: 99 were taken in this second already");
}

}  // namespace stall
