// The platform's rewarded-video advert service as the game sees it. A backend provides one;
// the game registers listeners and receives every event on the main thread.
// Must not know the game: placements and outcomes only.
#pragma once

#include <string_view>

namespace stall {

enum class AdvertOutcome { Failed, Skipped, Finished };

// Receives the service's events; called on the main thread only.
class AdvertListener {
 public:
  virtual ~AdvertListener() = default;
  virtual void OnAdvertReady(std::string_view placementId) = 0;
  virtual void OnAdvertError(std::string_view message) = 0;
  virtual void OnAdvertStarted(std::string_view placementId) = 0;
  virtual void OnAdvertFinished(std::string_view placementId, AdvertOutcome outcome) = 0;
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;

  // Adding a listener twice has no effect; removing an absent one is ignored.
  virtual void AddListener(AdvertListener* listener) = 0;
  virtual void RemoveListener(AdvertListener* listener) = 0;
  // Starts the service for the game's id; testMode asks for test adverts.
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  // True when an advert of the placement can be shown now.
  virtual bool IsReady(std::string_view placementId) const = 0;
  // Shows an advert of the placement; its outcome arrives later as events.
  virtual void Show(std::string_view placementId) = 0;
};

}  // namespace stall
