#include "app/KWAccessPrompts.h"

#include <functional>
#include <string>

#include "hub/KWClientStream.h"
#include "platform/media/CaptureDevice.h"
#include "platform/photos/PhotoLibrary.h"
#include "shell/KWUIManager.h"
#include "ui/views/KWAlertViewController.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

using Answer = std::function<void(bool)>;

// Shows the question; a screen-less moment (no front screen yet) refuses,
// so the feature can ask again later instead of waiting for ever.
std::function<void(Answer)> prompter(std::weak_ptr<KWClientStream> weak, std::string phrase) {
  return [weak, phrase](Answer answer) {
    auto hub = weak.lock();
    auto* front = hub && hub->manager<KWUIManager>()
                      ? hub->manager<KWUIManager>()->frontMostPresentedViewController()
                      : nullptr;
    if (!front) return answer(false);
    auto alert = KWAlertViewController::alertWithMessage(localizedPhrase(phrase));
    // Each answer is given once, whichever button is tapped.
    auto once = std::make_shared<Answer>(std::move(answer));
    auto give = [once](bool granted) {
      if (!*once) return;
      auto a = std::move(*once);
      *once = nullptr;
      a(granted);
    };
    alert->addButtonTitleWithTitle(localizedPhrase("ky_bt_dont_allow"), [give] { give(false); });
    alert->addButtonTitleWithTitle(localizedPhrase("ky_bt_allow"), [give] { give(true); });
    front->presentViewController(alert, true);
  };
}

}  // namespace

void KWAccessPrompts::install(std::weak_ptr<KWClientStream> hub) {
  platform::photos::PhotoLibrary::shared().setPrompter(prompter(hub, "ky_photo_access_prompt"));
  platform::media::CaptureDevice::shared().setPrompter(prompter(hub, "ky_camera_access_prompt"));
}

void KWAccessPrompts::uninstall() {
  platform::photos::PhotoLibrary::shared().setPrompter(nullptr);
  platform::media::CaptureDevice::shared().setPrompter(nullptr);
}

}  // namespace tolvan
