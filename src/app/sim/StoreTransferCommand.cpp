/*
 * Carries out the script's store lines that export, import, back up and restore a save. Run picks
 * the action by the second word and checks the word count first, so the helpers can index their
 * words. File errors, a bad backup number and runtime errors from import and restore become
 * ScriptError with the command's name in front.
 */
#include "app/sim/StoreTransferCommand.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/sim/ScriptValues.h"
#include "save/SaveBackupKeeper.h"
#include "save/SaveLimits.h"
#include "save/SaveTransfer.h"

namespace stall {

namespace {

// Both bounds count every word, "store" and the action included: "store export FILE" is 3.
void NeedCount(const std::vector<std::string>& words, std::size_t low, std::size_t high, const char* usage) {
  if (words.size() < low || words.size() > high) throw ScriptError(std::string("usage: ") + usage);
}

void Export(const std::string& file, KeyValueStore& store) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << SaveTransfer::Export(store);
  // The flush forces buffered bytes out now, so a failed write is reported here; the destructor
  // would swallow it.
  if (!out || !out.flush()) throw ScriptError("store export: cannot write " + file);
}

void Import(const std::string& file, KeyValueStore& store, const Resources& resources) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptError("store import: cannot read " + file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    // Inspect runs before Replace, so text it rejects by throwing leaves the store as it was.
    const SaveTransfer::Incoming incoming = SaveTransfer::Inspect(text, SaveLimits::FromTables(resources));
    SaveTransfer::Replace(store, incoming.entries, SaveBackupKeeper::WHY_IMPORT);
  } catch (const std::runtime_error& error) {
    throw ScriptError("store import " + file + ": " + error.what());
  }
}

// Numbers start at 1 and follow the order of List, which Restore counts by too. A number is good
// only until the list changes.
void ListBackups(KeyValueStore& store, std::ostream& out) {
  int n = 0;
  for (const SaveBackupKeeper::Listed& listed : SaveBackupKeeper::List(store)) {
    out << "backup " << ++n << ' ' << listed.info.id << " playthrough " << listed.summary.gameNth << " stage "
        << listed.summary.stageId << " money " << listed.summary.money << '\n';
  }
}

void Restore(const std::string& number, KeyValueStore& store, const Resources& resources) {
  const auto n = ParseInt64(number);
  const auto listed = SaveBackupKeeper::List(store);
  // The tests run left to right, so *n is read only when parsing worked. With no backups, every N
  // is refused.
  if (!n || *n < 1 || *n > static_cast<std::int64_t>(listed.size())) {
    throw ScriptError("store restore: N must be from 1 to " + std::to_string(listed.size()) + ", got \"" + number +
                      "\"");
  }
  try {
    // N counts from 1 and the vector from 0, so "store restore 1" takes listed[0]. The backup is
    // then named by its id, not its place.
    SaveBackupKeeper::Restore(store, listed[static_cast<std::size_t>(*n - 1)].info.id,
                              SaveLimits::FromTables(resources));
  } catch (const std::runtime_error& error) {
    throw ScriptError(std::string("store restore: ") + error.what());
  }
}

}  // namespace

// The first word is not looked at here; the caller must have matched it. False means that no
// action ran, which leaves an unknown line to the caller.
bool StoreTransferCommand::Run(const std::vector<std::string>& words, KeyValueStore& store,
                               const Resources& resources, std::ostream& out) {
  if (words.size() < 2) return false;
  const std::string& what = words[1];
  if (what == "export") {
    NeedCount(words, 3, 3, "store export FILE");
    Export(words[2], store);
  } else if (what == "import") {
    NeedCount(words, 3, 3, "store import FILE");
    Import(words[2], store, resources);
  } else if (what == "backup") {
    NeedCount(words, 2, 3, "store backup [WHY]");
    // Without a third word the reason is WHY_SESSION.
    SaveBackupKeeper::Keep(store, words.size() == 3 ? std::string_view(words[2]) : SaveBackupKeeper::WHY_SESSION);
  } else if (what == "backups") {
    NeedCount(words, 2, 2, "store backups");
    ListBackups(store, out);
  } else if (what == "restore") {
    NeedCount(words, 3, 3, "store restore N");
    Restore(words[2], store, resources);
  } else {
    return false;
  }
  return true;
}

}  // namespace stall
