#include "app/KWAccessPrompts.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "hub/KWClientStream.h"
#include "platform/foundation/Timer.h"
#include "platform/media/CaptureDevice.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/ViewController.h"
#include "shell/KWUIManager.h"
#include "ui/views/KWAlertViewController.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

using AccessAnswer = std::function<void(std::optional<bool>)>;

std::atomic<uint64_t> gAccessPromptsGeneration{0};

// Shows the question over the front-most screen once that screen has
// settled: a presentation or dismissal under way lets no alert in, and a
// dropped alert would leave the question unanswered for good.
void accessPromptsAsk(std::weak_ptr<KWClientStream> weak, std::string phrase,
                      std::shared_ptr<AccessAnswer> once, int tries) {
  auto give = [once](std::optional<bool> granted) {
    if (!*once) return;
    auto answer = std::move(*once);
    *once = nullptr;
    answer(granted);
  };
  auto hub = weak.lock();
  if (!hub) return give(std::nullopt);
  auto* front =
      hub->manager<KWUIManager>() ? hub->manager<KWUIManager>()->frontMostPresentedViewController() : nullptr;
  if (front && !front->isBeingPresented() && !front->isBeingDismissed()) {
    auto alert = KWAlertViewController::alertWithMessage(localizedPhrase(phrase));
    alert->addButtonTitleWithTitle(localizedPhrase("ky_bt_dont_allow"), [give] { give(false); });
    alert->addButtonTitleWithTitle(localizedPhrase("ky_bt_allow"), [give] { give(true); });
    front->presentViewController(alert, true);
    if (alert->presentingViewController()) return;
  }
  if (tries >= KWAccessPrompts::kGiveUpAfterTries) return give(std::nullopt);
  platform::Timer::scheduled(
      std::chrono::milliseconds(KWAccessPrompts::kRetryMilliseconds), false,
      [weak, phrase, once, tries](platform::Timer&) { accessPromptsAsk(weak, phrase, once, tries + 1); });
}

std::function<void(AccessAnswer)> accessPromptsPrompter(std::weak_ptr<KWClientStream> weak,
                                                        std::string phrase) {
  return [weak, phrase](AccessAnswer answer) {
    accessPromptsAsk(weak, phrase, std::make_shared<AccessAnswer>(std::move(answer)), 0);
  };
}

}  // namespace

std::shared_ptr<KWAccessPrompts> KWAccessPrompts::install(std::weak_ptr<KWClientStream> hub) {
  const uint64_t generation = ++gAccessPromptsGeneration;
  platform::photos::PhotoLibrary::shared().setPrompter(accessPromptsPrompter(hub, "ky_photo_access_prompt"));
  platform::media::CaptureDevice::shared().setPrompter(accessPromptsPrompter(hub, "ky_camera_access_prompt"));
  return std::make_shared<KWAccessPrompts>(generation);
}

KWAccessPrompts::~KWAccessPrompts() {
  if (gAccessPromptsGeneration.load() != generation_) return;
  platform::photos::PhotoLibrary::shared().setPrompter(nullptr);
  platform::media::CaptureDevice::shared().setPrompter(nullptr);
}

}  // namespace tolvan
