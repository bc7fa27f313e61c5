/*
 * Answers the editor's requests for screens and data outside itself by looking up the hub's
 * manager for the task and forwarding the call. When the manager cannot be had, the answer is a
 * neutral one: a null pointer, an empty list, or a signal that completes without a value. The poll
 * panel, link box, link dialog and category list come from the slot functions instead. No manager
 * is kept between calls.
 */
#include "forumv2/module/KWForumV2EditorServicesBinding.h"

#include "forumv2/module/KWForumV2EditorSlots.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "media/KWImageManager.h"
#include "media/screens/KWMediaRoutes.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "ports/KWContactsRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"

namespace tolvan {

namespace {

// Sent as the mode of the contact route, whose answer is a list of user ids.
constexpr uint32_t kForumV2EditorContactSelectModeMulti = 1;

}  // namespace

// Null when there is no UI manager; otherwise whatever the manager finds, so callers have to check
// the pointer.
platform::ui::ViewController* KWForumV2EditorServicesBinding::frontMostPresentedViewController() const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  return ui ? ui->frontMostPresentedViewController() : nullptr;
}

platform::ui::NavigationController* KWForumV2EditorServicesBinding::frontMostNavigationController() const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  return ui ? ui->frontMostNavigationController() : nullptr;
}

rx::Signal<rx::Unit> KWForumV2EditorServicesBinding::presentLoginViewControllerForGuest() const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  return ui ? ui->presentLoginViewControllerForGuest() : rx::Signal<rx::Unit>::empty();
}

rx::Signal<std::vector<KWImageOrAsset>> KWForumV2EditorServicesBinding::presentImageSelect(
    const KWCameraImageSelectOpts& opts) const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  return ui ? ui->navigate(kKWImagePickerRoute, {.opts = opts})
            : rx::Signal<std::vector<KWImageOrAsset>>::empty();
}

rx::Signal<std::vector<ForumV2EditorServices::ImagePtr>> KWForumV2EditorServicesBinding::presentCamera()
    const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  return ui ? ui->navigate(kKWCameraRoute) : rx::Signal<std::vector<ImagePtr>>::empty();
}

rx::Signal<std::vector<uint64_t>> KWForumV2EditorServicesBinding::presentContactSelect(
    int64_t limit, std::vector<uint64_t> initialUids) const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  // The subscriber gets a completion and no value, which is not the same as receiving an empty
  // list of ids.
  if (!ui) return rx::Signal<std::vector<uint64_t>>::empty();
  return ui->navigate(
      kKWContactSelectRoute,
      {.limit = limit, .initialUids = std::move(initialUids), .mode = kForumV2EditorContactSelectModeMulti});
}

std::vector<ForumV2EditorMentionUser> KWForumV2EditorServicesBinding::usersForUserIDs(
    const std::vector<uint64_t>& userIDs) const {
  std::vector<ForumV2EditorMentionUser> out;
  auto users = kwHubManager<KWUserManager>(hub_);
  if (!users) return out;
  // Users without a view model are left out, so the result can be shorter than the request. If ids
  // 3, 8 and 9 are asked for and the entry for 8 is null, only 3 and 9 come back: match the
  // results by id, not by position.
  for (const auto& vm : users->userVMsForUserIDs(userIDs))
    if (vm) out.push_back({vm->userId, vm->displayName()});
  return out;
}

rx::Signal<ForumV2EditorServices::ImagePtr> KWForumV2EditorServicesBinding::navigateToImageEditor(
    const ImagePtr& image) const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  return ui ? ui->navigate(kKWImageEditorRoute, {.image = image}) : rx::Signal<ImagePtr>::empty();
}

rx::Signal<ForumV2EditorServices::ImagePtr> KWForumV2EditorServicesBinding::downloadImage(
    const std::string& url) const {
  auto images = kwHubManager<KWImageManager>(hub_);
  return images ? images->imageWithURL(url) : rx::Signal<ImagePtr>::empty();
}

// The forum's category list over the screen in front when the list opens.
rx::Signal<ForumV2CategoryItem> KWForumV2EditorServicesBinding::chooseCategory(
    std::vector<ForumV2CategoryItem> categories, uint32_t) const {
  // The closure runs when the list opens, which may be after this binding is gone, so it carries
  // its own weak copy of the hub rather than this.
  std::weak_ptr<KWClientStream> weak = hub_;
  auto front = [weak]() -> platform::ui::ViewController* {
    auto ui = kwHubManager<KWUIManager>(weak);
    return ui ? ui->frontMostPresentedViewController() : nullptr;
  };
  return kwChooseForumV2Category(front, std::move(categories));
}

std::shared_ptr<ForumV2EditorPollPanel> KWForumV2EditorServicesBinding::makePollPanel() const {
  // The hub is locked only to get its screen context. Once it is gone there is no panel, and the
  // caller must be ready for null.
  auto hub = hub_.lock();
  return hub ? kwMakeForumV2PollPanel(hub->screenContext()) : nullptr;
}

// Needs nothing from the hub, so it gives a box even after the hub is gone.
std::shared_ptr<ForumV2EditorLinkPanel> KWForumV2EditorServicesBinding::makeLinkView() const {
  return kwMakeForumV2LinkPanel();
}

void KWForumV2EditorServicesBinding::presentLinkAlert(
    platform::ui::ViewController& from, std::optional<std::string> title,
    std::function<void(std::optional<std::string>)> onOK) const {
  // The caller names the screen to present over, so this needs no look-up of the front-most screen
  // and no hub.
  kwPresentForumV2LinkAlert(from, std::move(title), std::move(onOK));
}

}  // namespace tolvan
