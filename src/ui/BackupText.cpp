/*
 * Composes the two-line text of one backup: time and reason first, then playthrough, stage and
 * grouped money from its summary.
 */
#include "ui/BackupText.h"

#include <string_view>

#include "engine/text/Format.h"

namespace stall {

namespace {

std::string_view WhyText(std::string_view why) {
  if (why == SaveBackupKeeper::WHY_STAGE) return "스테이지 이동";
  if (why == SaveBackupKeeper::WHY_PLAYTHROUGH) return "새 회차";
  if (why == SaveBackupKeeper::WHY_SESSION) return "게임 시작";
  if (why == SaveBackupKeeper::WHY_IMPORT) return "불러오기 전";
  if (why == SaveBackupKeeper::WHY_RESTORE) return "되돌리기 전";
  // A reason without a wording of its own is shown as stored. This view points into the caller's
  // text, which must outlive it.
  return why;
}

}  // namespace

std::string BackupText::Row(const SaveBackupKeeper::Listed& backup) {
  std::string text = backup.info.when;
  text.append(" · ").append(WhyText(backup.info.why)).append("\n");
  text.append(std::to_string(backup.summary.gameNth)).append("회차 ");
  text.append(std::to_string(backup.summary.stageId)).append("스테이지 · ");
  AppendGrouped(text, backup.summary.money);
  text.append("원");
  return text;
}

}  // namespace stall
