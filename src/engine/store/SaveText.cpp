/*
 * Turns store entries into a line-based text and back. Write puts out four header lines, one KEY
 * TYPE VALUE line per entry and a checksum line that Sealed adds over all before it. Read goes the
 * other way in stages: it splits lines, checks the magic and format version, finds the checksum
 * line from the entry count, compares the sum and only then parses entries. A check that fails
 * throws SaveTextError, so the caller gets the whole content or nothing.
 */
#include "engine/store/SaveText.h"

#include <charconv>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace stall {

namespace {

bool PlainKeyByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '-';
}

// Spaces and line ends split the format, so they must not stand plain in a key. "a b" becomes
// "a%20b", and % itself becomes %25, which keeps the way back unambiguous.
void AppendEscapedKey(std::string& out, std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    if (PlainKeyByte(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Hex16(std::uint64_t value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = kHex[value & 15];
    value >>= 4;
  }
  return text;
}

[[noreturn]] void Fail(std::size_t line, const std::string& what) {
  throw SaveTextError("save file line " + std::to_string(line) + ": " + what);
}

// Keeps empty words: "k  int32 5" gives four, so ParseEntryLine refuses a doubled or trailing
// space.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t end = line.find(' ', start);
    const std::size_t stop = end == std::string_view::npos ? line.size() : end;
    words.push_back(line.substr(start, stop - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return words;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  std::int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" is caught by the end check,
  // and a number past 64 bits by the error code.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string UnescapeKey(std::string_view text, std::size_t line) {
  std::string key;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Both digits must lie inside the text: "a%4" has i = 1 and size 3, so 3 >= 3 refuses it.
      if (i + 2 >= text.size()) Fail(line, "key \"" + std::string(text) + "\" ends in a cut %XX");
      const int hi = HexDigit(text[i + 1]);
      const int lo = HexDigit(text[i + 2]);
      if (hi < 0 || lo < 0) Fail(line, "key \"" + std::string(text) + "\" has a bad %XX");
      key += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (PlainKeyByte(static_cast<unsigned char>(c))) {
      key += c;
    } else {
      Fail(line, "key \"" + std::string(text) + "\" holds a byte that must be written as %XX");
    }
  }
  if (key.empty()) Fail(line, "an entry without a key");
  return key;
}

StoreEntry ParseEntryLine(std::string_view line, std::size_t number) {
  const auto words = SplitSpaces(line);
  if (words.size() != 3) Fail(number, "an entry needs KEY TYPE VALUE, found \"" + std::string(line.substr(0, 60)) + "\"");
  StoreEntry entry;
  entry.key = UnescapeKey(words[0], number);
  const std::string_view type = words[1];
  const std::string_view value = words[2];
  const std::string where = "key \"" + entry.key + "\": ";
  if (type == "bool") {
    entry.type = StoreValueType::Bool;
    if (value == "true") entry.bits = 1;
    else if (value == "false") entry.bits = 0;
    else Fail(number, where + "bool must be true or false, found \"" + std::string(value) + "\"");
    return entry;
  }
  const auto parsed = ParseInt64(value);
  if (type == "int64") {
    entry.type = StoreValueType::Long;
    if (!parsed) Fail(number, where + "int64 needs a whole number, found \"" + std::string(value) + "\"");
  } else if (type == "int32") {
    entry.type = StoreValueType::Int;
    // The value is parsed at 64 bits, so the int32 range needs its own test: 2147483648 parses but
    // is refused.
    if (!parsed || *parsed < std::numeric_limits<std::int32_t>::min() ||
        *parsed > std::numeric_limits<std::int32_t>::max()) {
      Fail(number, where + "int32 needs a whole number from -2147483648 to 2147483647, found \"" +
                       std::string(value) + "\"");
    }
  } else {
    Fail(number, where + "type must be int64, int32 or bool, found \"" + std::string(type) + "\"");
  }
  // parsed holds a number here, as every way past the checks above needs one.
  entry.bits = *parsed;
  return entry;
}

// The text after "WORD " on a header line, or a failure naming what was expected.
std::string_view HeaderValue(std::string_view line, std::string_view word, std::size_t number) {
  // The space after the word is required but the value may be empty: "game " gives an empty
  // string, while "game" fails.
  if (line.size() <= word.size() || line.substr(0, word.size()) != word || line[word.size()] != ' ') {
    Fail(number, "expected \"" + std::string(word) + " ...\", found \"" + std::string(line.substr(0, 60)) + "\"");
  }
  return line.substr(word.size() + 1);
}

}  // namespace

std::uint64_t SaveText::Checksum(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    // The cast matters where char is signed: a byte from 128 up would otherwise be sign-extended,
    // flip the upper bits too and give another sum.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string SaveText::Write(const SaveTextContent& content) {
  std::string text;
  text.append(kMagic).append(" ").append(std::to_string(kFormatVersion)).append("\n");
  text.append("game ").append(content.gameVersion).append("\n");
  text.append("taken ").append(content.taken).append("\n");
  text.append("entries ").append(std::to_string(content.entries.size())).append("\n");
  for (const StoreEntry& entry : content.entries) {
    AppendEscapedKey(text, entry.key);
    text += ' ';
    text.append(StoreValueTypeName(entry.type));
    text += ' ';
    if (entry.type == StoreValueType::Bool) text.append(entry.bits != 0 ? "true" : "false");
    else text.append(std::to_string(entry.bits));
    text += '\n';
  }
  return Sealed(std::move(text));
}

// body must end in a line end, because Read hashes each line with one added.
std::string SaveText::Sealed(std::string body) {
  const std::string sum = Hex16(Checksum(body));
  body.append("checksum fnv1a64 ").append(sum).append("\n");
  return body;
}

SaveTextContent SaveText::Read(std::string_view text) {
  // Lines without their CR, so a file that passed through a CRLF editor still checks out.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line end still counts; one that has it adds no empty line after.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  if (lines.empty() || lines[0].substr(0, kMagic.size()) != kMagic) {
    throw SaveTextError("not a save file of this game (it must start with \"" + std::string(kMagic) + "\")");
  }
  const auto format = ParseInt64(HeaderValue(lines[0], kMagic, 1));
  if (!format) Fail(1, "the format version is not a number");
  // Checked before the other header lines, so a file in another format gets this message and not a
  // complaint about its layout.
  if (*format != kFormatVersion) {
    throw SaveTextError("save file format " + std::to_string(*format) + " is not one this game reads (it reads " +
                        std::to_string(kFormatVersion) + "); update the game that reads it");
  }
  if (lines.size() < 5) throw SaveTextError("save file is cut short (no checksum line)");
  SaveTextContent content;
  content.gameVersion = std::string(HeaderValue(lines[1], "game", 2));
  content.taken = std::string(HeaderValue(lines[2], "taken", 3));
  const auto count = ParseInt64(HeaderValue(lines[3], "entries", 4));
  if (!count || *count < 0) Fail(4, "the entry count is not a number");
  const std::size_t checksumLine = 4 + static_cast<std::size_t>(*count);
  if (checksumLine >= lines.size()) throw SaveTextError("save file is cut short (it names " +
                                                        std::to_string(*count) + " entries)");
  const std::string_view checksum = HeaderValue(lines[checksumLine], "checksum fnv1a64", checksumLine + 1);
  // Empty lines at the end are let through, since they carry nothing.
  for (std::size_t i = checksumLine + 1; i < lines.size(); ++i) {
    if (!lines[i].empty()) Fail(i + 1, "text after the checksum line");
  }
  // Rebuilt from the split lines with plain line ends, the form Write hashed; the checksum line
  // itself stays out.
  std::string covered;
  for (std::size_t i = 0; i < checksumLine; ++i) covered.append(lines[i]).append("\n");
  if (checksum != Hex16(Checksum(covered))) {
    throw SaveTextError("save file checksum does not match: the file was changed or damaged after it was written");
  }
  // A repeated key is refused, as the list would otherwise hold two values for it with no rule for
  // which one counts.
  std::set<std::string, std::less<>> seen;
  for (std::size_t i = 4; i < checksumLine; ++i) {
    StoreEntry entry = ParseEntryLine(lines[i], i + 1);
    if (!seen.insert(entry.key).second) Fail(i + 1, "key \"" + entry.key + "\" appears twice");
    content.entries.push_back(std::move(entry));
  }
  return content;
}

}  // namespace stall
