// .NET custom numeric formats such as "#,##0", "0.00", "00-00" and "#;(#);zero": digit
// placeholders 0 and #, one decimal point, "," for grouping (or, just left of the point,
// scaling by 1000), "%" and "‰", quoted and escaped literals, up to three ';' sections.
// Internal to engine/text; no exponent patterns ("0E+0" is refused). Appends only to out.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/DecimalNumber.h"

namespace stall::text_detail {

// Appends n (rounded in place to the pattern) formatted by pattern. Returns nullptr, or why
// the pattern cannot be used (out untouched).
const char* AppendCustom(std::string& out, DecimalNumber& n, std::string_view pattern);

}  // namespace stall::text_detail
