/*
 * Fills one guest line and turns its button press into a request to the controller. Configure
 * stores links to the parts, ResolveParts later turns them into pointers, and Refresh writes the
 * guest's data into whatever parts were found. Init supplies the controller and the guest, and
 * IsLocked decides which of the two looks Refresh gives the line.
 */
#include "features/broadcast/InviteBox.h"

#include "core/GameController.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace stall {

namespace {

// An unset link keeps the part as it is, so a pointer assigned by hand survives. A set link that
// finds no node, or a node without a T, makes the part null.
template <class T>
void ResolvePart(T*& part, const NodeLink& link, const Node& owner) {
  if (!link.IsSet()) return;
  Node* node = link.Resolve(owner);
  part = node ? node->GetComponent<T>() : nullptr;
}

void ResolveNode(Node*& part, const NodeLink& link, const Node& owner) {
  if (link.IsSet()) part = link.Resolve(owner);
}

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetText(Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void InviteBox::Init(GameController* controller, const GuestInfo& guest) {
  gameController = controller;
  guestInfo = guest;
  Refresh();
}

// The next level above the open one can be invited. With open level 3, a level 4 guest gives 3 + 1
// < 4, false, so it is unlocked; level 5 is locked. Without a controller the open level counts as
// 0.
bool InviteBox::IsLocked() const {
  // In 64 bits: an open level at the int32 limit must not overflow the + 1.
  const std::int64_t openLevel = gameController ? gameController->guestOpenLevel : 0;
  return openLevel + 1 < guestInfo.level;
}

void InviteBox::Refresh() {
  ResolveParts();
  const bool locked = IsLocked();
  const std::int32_t level = guestInfo.level;

  if (guestImage) {
    guestImage->GetNode()->SetActive(!locked);
    // Level 3 fills the default format as "GuestIcons/window_guest_lv_03". A locked line keeps its
    // old sprite, which is hidden.
    if (!locked) guestImage->sprite = Format(charImageFormat, {level});
  }
  SetShown(noGuestImage, locked);
  SetShown(lockImage, locked);

  SetText(titleLabel, locked ? std::string()
                             : Format("{0} <size=80%>(Lv.{1:D2})\n<size=80%>{2}",
                                      {guestInfo.guestName, level, guestInfo.guestJob}));
  SetText(descLabel, locked ? std::string()
                            : Format("₩ {0:#,##0}\n(구독자수 <color=#B9F673>{1:#,##0}% <color=#FFFFFF>버프)",
                                     {guestInfo.costMoney, guestInfo.buff}));

  SetShown(ticketBox, !locked);
  if (!locked) {
    const bool isHot = gameController && gameController->isHotMukbang;
    SetText(ticketLabel, Format("x{0}", {guestInfo.GetCostTicket(isHot)}));
  }
}

void InviteBox::OnInviteButtonClick() {
  if (gameController) gameController->OnInviteButtonClick(guestInfo);
}

// Runs once, from Awake or the first Refresh, whichever comes first. The flag keeps the click
// handler from being added twice, which would send two requests per press. Links set after this
// call are not looked up.
void InviteBox::ResolveParts() {
  if (resolved_) return;
  resolved_ = true;
  const Node& owner = *GetNode();
  ResolvePart(guestImage, guestImageLink_, owner);
  ResolveNode(lockImage, lockImageLink_, owner);
  ResolveNode(noGuestImage, noGuestImageLink_, owner);
  ResolvePart(titleLabel, titleLink_, owner);
  ResolvePart(descLabel, descLink_, owner);
  ResolveNode(ticketBox, ticketBoxLink_, owner);
  ResolvePart(ticketLabel, ticketLabelLink_, owner);
  ResolvePart(inviteButton, buttonLink_, owner);
  if (inviteButton) inviteButton->onClick.Add(Delegate<>::Bind<&InviteBox::OnInviteButtonClick>(this));
}

void InviteBox::Configure(const LayoutContext& layout) {
  const Node& owner = layout.Owner();
  const auto link = [&](const char* key) { return NodeLink::Of(owner, layout.OptionalNodeRef(key)); };
  guestImageLink_ = link("guestImage");
  lockImageLink_ = link("lockImage");
  noGuestImageLink_ = link("noGuestImage");
  titleLink_ = link("titleLabel");
  descLink_ = link("descLabel");
  ticketBoxLink_ = link("ticketBox");
  ticketLabelLink_ = link("ticketLabel");
  buttonLink_ = link("inviteButton");
}

void InviteBox::Awake() { ResolveParts(); }

// Copies the links but not the resolved pointers or the flag, so the copy finds its own parts and
// binds its own button. The guest and the controller stay at their defaults until Init.
std::unique_ptr<Component> InviteBox::Clone() const {
  auto copy = std::make_unique<InviteBox>();
  copy->charImageFormat = charImageFormat;
  copy->guestImageLink_ = guestImageLink_;
  copy->lockImageLink_ = lockImageLink_;
  copy->noGuestImageLink_ = noGuestImageLink_;
  copy->titleLink_ = titleLink_;
  copy->descLink_ = descLink_;
  copy->ticketBoxLink_ = ticketBoxLink_;
  copy->ticketLabelLink_ = ticketLabelLink_;
  copy->buttonLink_ = buttonLink_;
  return copy;
}

}  // namespace stall
