// The floating-point <charconv> calls that Emscripten's libc++ (13) leaves out: from_chars for
// float and double, shortest scientific to_chars, and to_chars with a precision. Included first
// in every file of the web build only; the results match the native standard library (musl's
// printf and strtod are exact and correctly rounded). Must not be used where <charconv> is complete.
#pragma once

#include <charconv>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace stall::charconv_compat {

// T is told apart by size alone. The text must end in a null character, and no error is reported
// here: the caller judges overflow and underflow from the result.
template <class T>
T ParseDecimal(const char* text) {
  // A float is parsed directly, because rounding to double first and then to float can land on a
  // different neighbour.
  if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr);
  else return std::strtod(text, nullptr);
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The word must be given in lower-case letters, as only the input is folded: 'I' | 0x20 is 'i'.
// Input that ends before the word does is no match.
inline bool StartsWithNoCase(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p) {
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

// The length of the longest prefix that from_chars (general format) accepts; 0 when none.
inline std::size_t AcceptedLength(const char* first, const char* last, bool& nonzeroDigit, bool& special) {
  const char* p = first;
  nonzeroDigit = false;
  special = false;
  // Only a minus is skipped. A leading '+' is left in place, so "+1" finds no digits and gives 0.
  if (p != last && *p == '-') ++p;
  if (StartsWithNoCase(p, last, "inf")) {
    special = true;
    // A partly written "infinity" still counts as "inf": "infinit" gives length 3.
    p += StartsWithNoCase(p, last, "infinity") ? 8 : 3;
    return static_cast<std::size_t>(p - first);
  }
  if (StartsWithNoCase(p, last, "nan")) {
    special = true;
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      // The bracketed part is taken only when it is closed: "nan(ab)" has length 7, "nan(ab" only
      // 3.
      if (q != last && *q == ')') p = q + 1;
    }
    return static_cast<std::size_t>(p - first);
  }
  bool digits = false;
  while (p != last && IsDigit(*p)) {
    digits = true;
    // Only digits before the exponent count, which lets FromChars tell a written zero such as
    // "0e5" from an underflow such as "1e-999".
    nonzeroDigit = nonzeroDigit || *p != '0';
    ++p;
  }
  if (p != last && *p == '.') {
    ++p;
    while (p != last && IsDigit(*p)) {
      digits = true;
      nonzeroDigit = nonzeroDigit || *p != '0';
      ++p;
    }
  }
  // A lone "-" or "." ends here, while "5." and ".5" pass with digits on one side only.
  if (!digits) return 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    // The exponent is tried with a second pointer, and p moves only once a digit is found: "2.5e+"
    // has length 3, "2.5e+1" has 6.
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return static_cast<std::size_t>(p - first);
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  bool nonzero = false;
  bool special = false;
  const std::size_t length = AcceptedLength(first, last, nonzero, special);
  if (length == 0) return {first, std::errc::invalid_argument};
  // The copy ends the text exactly where the accepted prefix does. The input range need not be
  // null-terminated, and strtod would read further in a case like "0x10", where only "0" is
  // accepted.
  const std::string text(first, length);
  const T parsed = ParseDecimal<T>(text.c_str());
  // Overflow to infinity and underflow to zero are out of range; the value is left alone then.
  if (!special && (std::isinf(parsed) || (parsed == 0 && nonzero))) {
    return {first + length, std::errc::result_out_of_range};
  }
  value = parsed;
  return {first + length, std::errc()};
}

// Either the whole text is copied or nothing is written. No terminating null is added; the
// returned pointer marks the end.
inline std::to_chars_result CopyOut(char* first, char* last, const char* text, std::size_t length) {
  if (length > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text, length);
  return {first + length, std::errc()};
}

inline std::to_chars_result PrintF(char* first, char* last, const char* format, int precision, double value) {
  // The first call only measures. The extra byte below holds snprintf's null, which is not passed
  // on to CopyOut.
  const int length = std::snprintf(nullptr, 0, format, precision, value);
  if (length < 0) return {last, std::errc::value_too_large};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, precision, value);
  return CopyOut(first, last, text.data(), static_cast<std::size_t>(length));
}

// The digits of "d.ddde+XX" moved by one unit in the last place, keeping the digit count.
inline std::string Neighbour(const std::string& sci, int step) {
  const std::size_t e = sci.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (IsDigit(sci[i])) digits += sci[i];
  }
  int exponent = std::atoi(sci.c_str() + e + 1);
  const std::size_t count = digits.size();
  int i = static_cast<int>(count) - 1;
  if (step > 0) {
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    // The carry ran through every digit: "9.99e+02" becomes 000, then 100 with the exponent
    // raised, giving "1.00e+03".
    if (i < 0) {
      digits = "1" + std::string(count - 1, '0');
      ++exponent;
    } else {
      ++digits[i];
    }
  } else {
    while (i >= 0 && digits[i] == '0') digits[i--] = '9';
    if (i < 0) return {};
    --digits[i];
    // Borrowing emptied the leading digit: "1.00e+03" becomes 099, then 999 with the exponent
    // lowered, giving "9.99e+02". An empty result means there is no neighbour to try.
    if (digits[0] == '0') {
      if (count == 1) return {};
      digits = std::string(count, '9');
      --exponent;
    }
  }
  std::string out(1, digits[0]);
  if (count > 1) out += '.' + digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return out + tail;
}

// Shortest scientific digits that read back as the same value; the nearest one when two do.
template <class T>
std::to_chars_result ShortestScientific(char* first, char* last, T value) {
  if (std::isnan(value)) return CopyOut(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
  if (std::isinf(value)) return CopyOut(first, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
  // signbit also sees the sign of negative zero, which then comes out as "-0e+00".
  const bool negative = std::signbit(value);
  const T magnitude = negative ? -value : value;
  std::string best;
  if (magnitude == 0) {
    best = "0e+00";
  } else {
    // With the digit before the point this makes 9 significant digits for float and 17 for double,
    // enough for every value to read back, so the search always finds a result.
    const int maxPrecision = sizeof(T) == sizeof(float) ? 8 : 16;
    char buffer[64];
    for (int p = 0; p <= maxPrecision && best.empty(); ++p) {
      std::snprintf(buffer, sizeof buffer, "%.*e", p, static_cast<double>(magnitude));
      // Precision grows from zero, so the first match is the shortest: 0.1f already reads back
      // from "1e-01".
      if (ParseDecimal<T>(buffer) == magnitude) {
        best = buffer;
        break;
      }
      // At a power of two the values below lie closer together than those above. The nearest
      // decimal can then fail to read back while the one on the other side, though further off,
      // succeeds with the same number of digits.
      for (int step : {1, -1}) {
        const std::string other = Neighbour(buffer, step);
        if (!other.empty() && ParseDecimal<T>(other.c_str()) == magnitude) best = other;
      }
    }
  }
  if (negative) best.insert(best.begin(), '-');
  return CopyOut(first, last, best.data(), best.size());
}

}  // namespace stall::charconv_compat

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return stall::charconv_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return stall::charconv_compat::FromChars(first, last, value);
}

inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
  // Other formats write nothing and report not_supported.
  if (format != chars_format::scientific) return {last, errc::not_supported};
  return stall::charconv_compat::ShortestScientific(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  if (format != chars_format::scientific) return {last, errc::not_supported};
  return stall::charconv_compat::ShortestScientific(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  // Precision counts digits after the point in the first two patterns but significant digits in
  // the last: 3.14159 at precision 2 gives "3.14", "3.14e+00" and "3.1".
  const char* pattern = format == chars_format::fixed        ? "%.*f"
                        : format == chars_format::scientific ? "%.*e"
                                                             : "%.*g";
  return stall::charconv_compat::PrintF(first, last, pattern, precision, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
  // Widening a float to double is exact, so the digits printed are those of the float itself.
  return to_chars(first, last, static_cast<double>(value), format, precision);
}

}  // namespace std

#endif
