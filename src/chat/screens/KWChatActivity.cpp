#include "chat/screens/KWChatActivity.h"

#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/KWSystemMessageViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

namespace tolvan {

namespace {

template <class Screen>
const Screen* shownOnTop(const platform::ui::NavigationController* front) {
  if (platform::ui::Application::shared().applicationState() == platform::ui::ApplicationState::Background)
    return nullptr;
  auto* chat = front ? dynamic_cast<const Screen*>(front->topViewController()) : nullptr;
  auto view = chat ? chat->viewIfLoaded() : nullptr;
  return view && view->window() && !view->isHidden() ? chat : nullptr;
}

}  // namespace

bool kwIsNonSystemChatActive(const platform::ui::NavigationController* front, uint64_t chatID) {
  auto* chat = shownOnTop<KWNonSystemMessageViewController>(front);
  return chat && chat->chatID() == std::optional<uint64_t>(chatID);
}

bool kwIsSystemChatActive(const platform::ui::NavigationController* front) {
  return shownOnTop<KWSystemMessageViewController>(front) != nullptr;
}

}  // namespace tolvan
