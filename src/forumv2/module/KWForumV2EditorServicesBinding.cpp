#include "forumv2/module/KWForumV2EditorServicesBinding.h"

#include "forumv2/screens/ForumV2CategoryPopover.h"
#include "hub/KWClientStream.h"
#include "media/KWImageManager.h"
#include "media/screens/KWMediaRoutes.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "ports/KWContactsRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {

namespace {

constexpr uint32_t kContactSelectModeMulti = 1;

}  // namespace

ForumV2EditorServices kwForumV2EditorServices(const std::weak_ptr<KWClientStream>& weak) {
  using ImagePtr = ForumV2EditorServices::ImagePtr;
  auto ui = [weak]() -> std::shared_ptr<KWUIManager> {
    auto hub = weak.lock();
    return hub ? hub->manager<KWUIManager>() : nullptr;
  };
  ForumV2EditorServices s;
  s.frontMostPresentedViewController = [ui]() -> platform::ui::ViewController* {
    auto m = ui();
    return m ? m->frontMostPresentedViewController() : nullptr;
  };
  s.frontMostNavigationController = [ui]() -> platform::ui::NavigationController* {
    auto m = ui();
    return m ? m->frontMostNavigationController() : nullptr;
  };
  s.presentLoginViewControllerForGuest = [ui]() {
    auto m = ui();
    return m ? m->presentLoginViewControllerForGuest() : rx::Signal<rx::Unit>::empty();
  };
  s.presentImageSelect = [ui](const KWCameraImageSelectOpts& opts) {
    auto m = ui();
    return m ? m->navigate(kKWImagePickerRoute, {.opts = opts})
             : rx::Signal<std::vector<KWImageOrAsset>>::empty();
  };
  s.presentCamera = [ui]() {
    auto m = ui();
    return m ? m->navigate(kKWCameraRoute) : rx::Signal<std::vector<ImagePtr>>::empty();
  };
  s.presentContactSelect = [ui](int64_t limit, std::vector<uint64_t> initial) {
    auto m = ui();
    return m ? m->navigate(
                   kKWContactSelectRoute,
                   {.limit = limit, .initialUids = std::move(initial), .mode = kContactSelectModeMulti})
             : rx::Signal<std::vector<uint64_t>>::empty();
  };
  s.usersForUserIDs = [weak](const std::vector<uint64_t>& ids) {
    std::vector<ForumV2EditorMentionUser> out;
    auto hub = weak.lock();
    auto users = hub ? hub->manager<KWUserManager>() : nullptr;
    if (!users) return out;
    for (const auto& vm : users->userVMsForUserIDs(ids))
      if (vm) out.push_back({vm->userId, vm->displayName()});
    return out;
  };
  s.navigateToImageEditor = [ui](const ImagePtr& image) {
    auto m = ui();
    return m ? m->navigate(kKWImageEditorRoute, {.image = image}) : rx::Signal<ImagePtr>::empty();
  };
  s.downloadImage = [weak](const std::string& url) {
    auto hub = weak.lock();
    auto images = hub ? hub->manager<KWImageManager>() : nullptr;
    return images ? images->imageWithURL(url) : rx::Signal<ImagePtr>::empty();
  };
  // The forum screen's category chooser over the editor, until the editor's own list comes.
  s.chooseCategory = [weak, ui](std::vector<ForumV2CategoryItem> categories, uint32_t currentID) {
    return rx::Signal<ForumV2CategoryItem>::create(
        [weak, ui, categories, currentID](const rx::Subscriber<ForumV2CategoryItem>& o) {
          auto hub = weak.lock();
          auto m = ui();
          auto* front = m ? m->frontMostPresentedViewController() : nullptr;
          if (!hub || !front) {
            o.sendCompleted();
            return rx::Disposable();
          }
          ForumV2CategoryItem selected = ForumV2CategoryItem::noCategoryItem();
          for (const auto& c : categories)
            if (c.id == currentID) selected = c;
          const auto bounds = front->view()->bounds();
          const double top = KWThemedNavigationBar::requiredHeight();
          auto popover = ForumV2CategoryPopover::create(hub->screenContext(), 0, selected, categories,
                                                        {0, top, bounds.width(), bounds.height() - top}, 60);
          popover->setOnChoose([o](const ForumV2CategoryItem& item) {
            o.sendNext(item);
            o.sendCompleted();
          });
          front->presentViewController(popover, true);
          return rx::Disposable();
        });
  };
  return s;
}

}  // namespace tolvan
