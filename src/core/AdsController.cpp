/*
 * Turns one advert request into one result for its handler. Init picks the service, subscribes to
 * it and starts it; ShowAd stores the handler, then either starts the advert or answers at once.
 * The listener callbacks translate the service's later reports into a Result and pass it to
 * InvokeOnResult, which uses the handler up.
 */
#include "core/AdsController.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Log.h"
#include "engine/text/Format.h"

namespace stall {

void AdsController::Configure(const LayoutContext& layout) {
  androidGameId = layout.Text("androidGameId");
  testMode = layout.Bool("testMode", false);
}

// A service set through UseService wins over the engine's. Listening starts before Initialize, so
// reports the service makes while initialising already arrive here.
void AdsController::Init() {
  if (service_ == nullptr && GetEngine() != nullptr) service_ = GetEngine()->Adverts();
  if (service_ == nullptr) {
    Log::Warning("AdsController: no advert service; every advert will report not ready");
    return;
  }
  service_->AddListener(this);
  listening_ = true;
  service_->Initialize(androidGameId, testMode);
}

void AdsController::ShowAd(std::string_view surfacingId, OnResult handler) {
  onResult = std::move(handler);
  // listening_ is false before Init and after StopListening, so a request at those times gets
  // NOT_READY even if the service has an advert.
  if (service_ != nullptr && listening_ && service_->IsReady(surfacingId)) {
    service_->Show(surfacingId);
    return;
  }
  Log::Info("Interstitial ad not ready at the moment! Please try again later!");
  InvokeOnResult(Result::NOT_READY);
}

void AdsController::InvokeOnResult(Result result) {
  // Cleared before the call: the handler may well start the next request.
  OnResult handler = std::move(onResult);
  onResult = nullptr;
  if (handler) handler(result);
}

// dynamic_cast turns a null service into null as well, so having no service and having another
// kind of service take the same path.
LocalAdvertService* AdsController::SponsorBreaks() const {
  auto* local = dynamic_cast<LocalAdvertService*>(service_);
  return local != nullptr && local->UsesSponsorBreak() ? local : nullptr;
}

std::int64_t AdsController::SecondsUntilReady() const {
  const LocalAdvertService* breaks = SponsorBreaks();
  return breaks != nullptr ? breaks->SecondsUntilReady() : 0;
}

// Minutes are not split into hours: 245 seconds gives "4:05" and 3725 gives "62:05".
std::string AdsController::WaitText(std::int64_t seconds) {
  return Format("{0}:{1:D2}", {seconds / 60, seconds % 60});
}

void AdsController::OnAdvertReady(std::string_view placementId) {
  Log::Info(std::string("Interstitial ready : ") + std::string(placementId));
}

// An error that comes with no request pending is just logged, because the stored handler is empty
// then.
void AdsController::OnAdvertError(std::string_view message) {
  Log::Error(message);
  InvokeOnResult(Result::ERROR);
}

void AdsController::OnAdvertStarted(std::string_view /*placementId*/) {}

void AdsController::OnAdvertFinished(std::string_view /*placementId*/, AdvertOutcome outcome) {
  switch (outcome) {
    case AdvertOutcome::Failed:
      Log::Warning("The ad did not finish due to an error.");
      InvokeOnResult(Result::FAILED);
      break;
    case AdvertOutcome::Skipped:
      InvokeOnResult(Result::SKIPPED);
      break;
    case AdvertOutcome::Finished:
      InvokeOnResult(Result::FINISHED);
      break;
  }
}

// Both OnDestroy and the destructor come here; clearing the flag makes the second call do nothing.
void AdsController::StopListening() {
  if (listening_ && service_ != nullptr) service_->RemoveListener(this);
  listening_ = false;
}

void AdsController::OnDestroy() { StopListening(); }

AdsController::~AdsController() { StopListening(); }

}  // namespace stall
