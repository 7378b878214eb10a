#include "engine/LocalAdvertService.h"

#include <algorithm>

namespace stall {

void LocalAdvertService::AddListener(AdvertListener* listener) {
  if (listener == nullptr) return;
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.push_back(listener);
}

void LocalAdvertService::RemoveListener(AdvertListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void LocalAdvertService::Initialize(std::string_view gameId, bool testMode) {
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
}

bool LocalAdvertService::IsReady(std::string_view /*placementId*/) const {
  if (!initialized_ || showing_) return false;
  if (nextOutcome_ == Outcome::NotReady) {
    nextOutcome_ = Outcome::Finished;
    return false;
  }
  return true;
}

void LocalAdvertService::Show(std::string_view placementId) {
  if (!initialized_ || showing_) return;
  showing_ = Showing{std::string(placementId), nextOutcome_};
  nextOutcome_ = Outcome::Finished;
  // A listener may remove itself (or others) while handling an event.
  const std::vector<AdvertListener*> snapshot = listeners_;
  for (AdvertListener* listener : snapshot) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
      listener->OnAdvertStarted(placementId);
    }
  }
}

bool LocalAdvertService::SetNextOutcome(std::string_view name) {
  const std::optional<Outcome> outcome = ParseOutcome(name);
  if (!outcome) return false;
  nextOutcome_ = *outcome;
  return true;
}

std::optional<LocalAdvertService::Outcome> LocalAdvertService::ParseOutcome(std::string_view name) {
  if (name == "finished") return Outcome::Finished;
  if (name == "skipped") return Outcome::Skipped;
  if (name == "failed") return Outcome::Failed;
  if (name == "error") return Outcome::Error;
  if (name == "notready") return Outcome::NotReady;
  return std::nullopt;
}

void LocalAdvertService::Tick() { CompletePending(); }

void LocalAdvertService::CompletePending() {
  if (!showing_) return;
  const Showing done = std::move(*showing_);
  showing_.reset();
  const std::vector<AdvertListener*> snapshot = listeners_;
  for (AdvertListener* listener : snapshot) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
    switch (done.outcome) {
      case Outcome::Finished:
        listener->OnAdvertFinished(done.placementId, AdvertOutcome::Finished);
        break;
      case Outcome::Skipped:
        listener->OnAdvertFinished(done.placementId, AdvertOutcome::Skipped);
        break;
      case Outcome::Failed:
        listener->OnAdvertFinished(done.placementId, AdvertOutcome::Failed);
        break;
      case Outcome::Error:
      case Outcome::NotReady:
        // NotReady scripted after IsReady said yes still ends the request, as the service's error.
        listener->OnAdvertError("local advert stand-in: scripted error");
        break;
    }
  }
}

}  // namespace stall
