// Splits a window's lines into pages that fit a small phone's screen, and shows which page is up.
// Knows nothing of what a line holds; the window lays out each line by its slot on its page.
#pragma once

#include <cstdint>
#include <vector>

namespace stall {

class Label;
class LayoutContext;
class Node;

class Pager {
 public:
  // Lines shown at once (0: all on one page).
  std::int32_t linesPerPage = 0;
  // "1/3" and the node holding the page buttons; both shown only when there is more than one page.
  Label* pageLabel = nullptr;
  Node* pageButtons = nullptr;
  std::int32_t page = 0;

  // Keys linesPerPage, pageLabel, pageButtons (all optional).
  void Configure(const LayoutContext& layout);
  // A line's place on its page, counted from 0.
  std::int32_t SlotOf(std::int32_t line) const { return linesPerPage > 0 ? line % linesPerPage : line; }
  std::int32_t PageCount(std::size_t lines) const;
  // Shows the lines of the current page (clamped to the pages there are), hides the rest.
  void Show(const std::vector<Node*>& lines);
  // The next or previous page, round from the last to the first.
  void Next(const std::vector<Node*>& lines);
  void Previous(const std::vector<Node*>& lines);
};

}  // namespace stall
