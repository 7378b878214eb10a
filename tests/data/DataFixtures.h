// Fixture roots of the data-table tests: tests/fixtures/data/<name>/Json/...
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data/NextGameCostInfo.h"
#include "engine/Resources.h"

namespace stall::testing {

inline Resources DataFixture(const std::string& name) {
  return Resources(std::filesystem::path(STALL_TEST_FIXTURES) / "data" / name);
}

inline NextGameCostInfo CostInfo(std::int32_t clickCost, std::int32_t multiplier) {
  NextGameCostInfo info;
  info.game = 1;
  info.clickCost = clickCost;
  info.costMulipleValue = multiplier;
  return info;
}

// Runs body, expects a throw of type E, and returns its message (empty when nothing was thrown).
template <class E, class Body>
std::string ErrorMessage(Body&& body) {
  try {
    body();
  } catch (const E& error) {
    return error.what();
  }
  ADD_FAILURE() << "expected an exception";
  return {};
}

}  // namespace stall::testing
