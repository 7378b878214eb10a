/*
 * Shows one page of a list by switching its line nodes on and off. The caller passes the lines on
 * each call, and the pager keeps only the page number, which Show pulls back into range if the
 * list has shrunk.
 */
#include "engine/widgets/Pager.h"

#include <algorithm>

#include "engine/LayoutContext.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"

namespace stall {

void Pager::Configure(const LayoutContext& layout) {
  linesPerPage = layout.Int("linesPerPage", linesPerPage);
  if (linesPerPage < 0) layout.Fail("linesPerPage", "must be 0 (one page) or more");
  pageLabel = layout.Has("pageLabel") ? &layout.ComponentRef<Label>("pageLabel") : nullptr;
  pageButtons = layout.OptionalNodeRef("pageButtons");
}

std::int32_t Pager::PageCount(std::size_t lines) const {
  // An empty list still has one page, so the clamp and the modulo below never meet zero pages.
  if (linesPerPage <= 0 || lines == 0) return 1;
  const auto count = static_cast<std::int32_t>(lines);
  // Rounds up: 7 lines at 3 per page give (7 + 3 - 1) / 3 = 3 pages.
  return (count + linesPerPage - 1) / linesPerPage;
}

void Pager::Show(const std::vector<Node*>& lines) {
  const std::int32_t pages = PageCount(lines.size());
  page = std::clamp(page, 0, pages - 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto line = static_cast<std::int32_t>(i);
    lines[i]->SetActive(linesPerPage <= 0 || line / linesPerPage == page);
  }
  if (pageLabel) {
    pageLabel->SetText(Format("{0}/{1}", {page + 1, pages}));
    pageLabel->GetNode()->SetActive(pages > 1);
  }
  if (pageButtons) pageButtons->SetActive(pages > 1);
}

void Pager::Next(const std::vector<Node*>& lines) {
  page = (page + 1) % PageCount(lines.size());
  Show(lines);
}

void Pager::Previous(const std::vector<Node*>& lines) {
  const std::int32_t pages = PageCount(lines.size());
  // Adding pages first avoids a negative remainder: page 0 of 3 goes to (0 + 3 - 1) % 3 = 2.
  page = (page + pages - 1) % pages;
  Show(lines);
}

}  // namespace stall
