/*
 * Passes save text to the page as C strings and reads a pick back as JSON; Pick returns nothing
 * itself, so its outcome comes through TakePicked.
 */
#include "platform/web/WebSaveExchange.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

extern "C" {
int stall_file_offer(const char* name, const char* text);
void stall_file_pick();
char* stall_file_take_picked();
}

namespace stall {

std::string WebSaveExchange::Place() const { return "이 기기의 다운로드 폴더"; }

std::string WebSaveExchange::Offer(std::string_view name, std::string_view text) {
  // A string_view need not end in a null, which c_str() guarantees.
  const std::string fileName(name);
  const std::string body(text);
  const bool shared = stall_file_offer(fileName.c_str(), body.c_str()) != 0;
  return shared ? "공유 (" + fileName + ")" : "다운로드 (" + fileName + ")";
}

void WebSaveExchange::Pick() { stall_file_pick(); }

std::optional<SaveFileExchange::Picked> WebSaveExchange::TakePicked() {
  // Owns the C buffer, so every return below frees it.
  std::unique_ptr<char, decltype(&std::free)> text(stall_file_take_picked(), &std::free);
  if (!text) return std::nullopt;
  // With exceptions off, malformed JSON gives a discarded value, which is_object() turns down.
  const nlohmann::json picked = nlohmann::json::parse(text.get(), nullptr, false);
  if (!picked.is_object()) return Picked{"", "", "the picked file could not be handed over"};
  return Picked{picked.value("name", std::string()), picked.value("text", std::string()),
                picked.value("error", std::string())};
}

}  // namespace stall
