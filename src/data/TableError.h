// The one error of the data tables: a missing, unreadable or inconsistent table.
// Its message always names the resource, and the row or key when there is one.
#pragma once

#include <stdexcept>

namespace stall {

class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace stall
