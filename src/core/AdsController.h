// The game's thin wrapper around the rewarded-video advert service: one request at a time, one
// result per request. Grants nothing itself; the result handler decides.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ActionRegistry.h"
#include "engine/AdvertService.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class LocalAdvertService;

class AdsController : public Component, public Configurable, public AdvertListener {
 public:
  enum class Result { NONE = 0, NOT_READY = 1, FINISHED = 2, SKIPPED = 3, FAILED = 4, ERROR = 5 };
  using OnResult = std::function<void(Result)>;

  std::string androidGameId;
  bool testMode = false;
  OnResult onResult;

  // Reads "androidGameId" and "testMode".
  void Configure(const LayoutContext& layout) override;

  // Listens to the service and initialises it; uses the engine's service unless one was given.
  void Init();
  // Uses this service instead of the engine's (tests, tools); call before Init.
  void UseService(AdvertService* service) { service_ = service; }
  // Shows one advert of the placement; the outcome goes to onResult, NOT_READY at once when
  // no advert (or no service) is ready.
  void ShowAd(std::string_view surfacingId, OnResult handler);
  // Calls the pending handler, if any, with result; clears it in every case.
  void InvokeOnResult(Result result);
  // The shipped stand-in when it plays sponsor breaks, else null (instant stand-in, a real network).
  LocalAdvertService* SponsorBreaks() const;
  // Seconds until the next advert may be asked for: 0 now, LocalAdvertService::NOT_TODAY past the
  // daily cap. Only the stand-in's sponsor breaks wait; anything else answers 0.
  std::int64_t SecondsUntilReady() const;
  // A wait as the player reads it: "4:05".
  static std::string WaitText(std::int64_t seconds);

  void OnAdvertReady(std::string_view placementId) override;
  void OnAdvertError(std::string_view message) override;
  void OnAdvertStarted(std::string_view placementId) override;
  void OnAdvertFinished(std::string_view placementId, AdvertOutcome outcome) override;

  // Stops listening when the scene goes.
  void OnDestroy() override;
  ~AdsController() override;

 private:
  void StopListening();

  AdvertService* service_ = nullptr;
  bool listening_ = false;
};

}  // namespace stall
