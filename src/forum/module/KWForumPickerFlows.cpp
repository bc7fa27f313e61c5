/*
 * Answers the picker and review routes with signals that show a screen on subscription and send
 * what the user chose. A pick can pass through the crop screen before it is sent. The two review
 * routes share one screen factory and differ in when they send: on the done button, or at each
 * change of the list. The hub is held weakly and looked up when needed, so a signal may be
 * subscribed after the hub is gone; the picker then completes without a value and the reviews
 * fail.
 */
#include "forum/module/KWForumPickerFlows.h"

#include <memory>

#include "forum/picker/KWForumEditImagesViewController.h"
#include "forum/picker/KWForumImagePickerController.h"
#include "forum/picker/KWImagePickerServices.h"
#include "hub/KWClientStream.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "media/screens/KWMediaRoutes.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWNavigationViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using ImagePtr = std::shared_ptr<platform::ui::Image>;
using Items = std::vector<KWImageOrAsset>;
using Hub = std::weak_ptr<KWClientStream>;

// The pointer is not owned and is null when there is no UI manager. Callers use it at once and
// don't keep it across callbacks.
platform::ui::ViewController* forumPickerFront(const Hub& weak) {
  auto ui = KWUIManager::of(weak);
  return ui ? ui->frontMostPresentedViewController() : nullptr;
}

platform::ui::NavigationController* forumPickerFrontNavigation(const Hub& weak) {
  auto ui = KWUIManager::of(weak);
  return ui ? ui->frontMostNavigationController() : nullptr;
}

// Declared ahead because the two need each other: the picker is given the services, and their "add
// more" opens another picker.
rx::Signal<Items> forumPickerPresent(const Hub& weak, const KWCameraImageSelectOpts& opts);

// What the picker and the review screen ask for: the camera and the editor
// through media's routes, "add more" through the picker's own, and the
// photo library's albums.
std::shared_ptr<const KWImagePickerServices> forumPickerServices(const Hub& weak) {
  auto services = std::make_shared<KWImagePickerServices>();
  services->presentCameraAndTakeImage = [weak] {
    auto ui = KWUIManager::of(weak);
    // Without a UI manager the camera reports a cancel error, so the asker gets an outcome instead
    // of waiting; the editor below does the same.
    return ui ? ui->navigate(kKWCameraRoute)
              : rx::Signal<std::vector<ImagePtr>>::error(KWErrorUtility::userCancelledError());
  };
  services->presentImageSelect = [weak](const KWCameraImageSelectOpts& opts) {
    return forumPickerPresent(weak, opts);
  };
  services->navigateToImageEditor = [weak](ImagePtr image) {
    auto ui = KWUIManager::of(weak);
    return ui ? ui->navigate(kKWImageEditorRoute, {.image = std::move(image)})
              : rx::Signal<ImagePtr>::error(KWErrorUtility::userCancelledError());
  };
  services->assetsManager = [weak]() -> std::shared_ptr<KWAssetsManagerV2> {
    auto h = weak.lock();
    return h ? h->manager<KWAssetsManagerV2>() : nullptr;
  };
  return services;
}

// One picture to frame: the crop screen's cut stands in for the pick.
rx::Signal<Items> forumPickerCropSingle(const Hub& weak, const KWImageOrAsset& item,
                                        platform::ui::Size size) {
  // Reading starts on subscription. The first full-resolution picture opens the crop screen, and
  // from then on the crop decides how this signal completes.
  return rx::Signal<Items>::create([weak, item, size](const rx::Subscriber<Items>& sub) {
    auto full = item.fullResolutionImage();
    if (weak.expired() || !full) {
      sub.sendError(KWErrorUtility::nilResultError());
      return rx::Disposable();
    }
    // Shared by the value and completed handlers: it limits the crop to the first picture and
    // tells a read that gave nothing from one whose crop is still open.
    auto got = std::make_shared<bool>(false);
    // Filled later, inside the value handler; the shared holder lets the disposable reach a crop
    // that did not exist when it was made.
    auto cut = std::make_shared<rx::Subscription>();
    auto read = std::make_shared<rx::Subscription>();
    *read = full->start({.value =
                             [weak, size, sub, got, cut](const ImagePtr& image) {
                               if (*got) return;
                               *got = true;
                               auto ui = KWUIManager::of(weak);
                               if (!ui || !image) return sub.sendError(KWErrorUtility::nilResultError());
                               *cut = ui->navigate(kKWImageCropRoute, {.image = image, .cropSize = size})
                                          .subscribe(
                                              [sub](const ImagePtr& cropped) {
                                                sub.sendNext({KWImageOrAsset::withImage(cropped)});
                                              },
                                              [sub](const platform::Error& e) { sub.sendError(e); },
                                              [sub] { sub.sendCompleted(); });
                             },
                         .failed = [sub](const platform::Error& e) { sub.sendError(e); },
                         .completed =
                             [sub, got] {
                               // A read that ends without a picture is an error. After a picture
                               // its completion is ignored, since completing here would end the
                               // signal before the crop answers.
                               if (!*got) sub.sendError(KWErrorUtility::nilResultError());
                             },
                         .interrupted = {}});
    return rx::Disposable::action([read, cut] {
      // The read stops first, so no late picture can open a crop once the crop's subscription has
      // been dropped.
      read->dispose();
      cut->dispose();
    });
  });
}

rx::Signal<Items> forumPickerPresent(const Hub& weak, const KWCameraImageSelectOpts& opts) {
  return rx::Signal<Items>::create([weak, opts](const rx::Subscriber<Items>& sub) {
    auto* front = forumPickerFront(weak);
    // With no screen to present over, the signal completes without a value, as it does when the
    // picker ends without an answer.
    if (!front) {
      sub.sendCompleted();
      return rx::Disposable();
    }
    auto picker = KWViewController::make<KWForumImagePickerController>(opts, forumPickerServices(weak));
    auto nav = KWNavigationViewController::create(picker);
    front->presentViewController(nav, true);
    std::weak_ptr<platform::ui::ViewController> weakNav = nav;
    // Set by the first answer. Later answers are dropped, and the picker's own completion then
    // leaves the ending to the code that sends the items.
    auto answered = std::make_shared<bool>(false);
    auto run = std::make_shared<rx::Subscription>();
    auto crop = std::make_shared<rx::Subscription>();
    *run = picker->didSelectAssets().subscribe(
        [weak, weakNav, answered, sub, opts, crop](const Items& items) {
          if (*answered) return;
          *answered = true;
          // Kept as a closure so that it can run after the dismissal: the crop screen is then
          // opened with the picker already out of the way.
          auto send = [weak, sub, opts, items, crop] {
            // Cropping needs a limit of exactly 1, a crop size and a picked item. Limit 1 with a
            // 200 x 100 crop size sends the cut picture; limit 9 with three picks sends those
            // three untouched, even if a crop size is set.
            const bool single = opts.limit == 1 && opts.cropSize && !items.empty();
            if (!single) {
              sub.sendNext(items);
              sub.sendCompleted();
              return;
            }
            const platform::ui::Size size{opts.cropSize->width, opts.cropSize->height};
            *crop = forumPickerCropSingle(weak, items.front(), size)
                        .subscribe([sub](const Items& cut) { sub.sendNext(cut); },
                                   [sub](const platform::Error& e) { sub.sendError(e); },
                                   [sub] { sub.sendCompleted(); });
          };
          // If the navigation controller is already gone there is no dismissal to wait for, so the
          // answer is sent directly.
          if (auto n = weakNav.lock())
            n->dismissViewController(true, send);
          else
            send();
        },
        [sub](const platform::Error& e) { sub.sendError(e); },
        [answered, sub] {
          // Completes only when nothing was picked. After an answer the dismissal may still be
          // running, and completing here would lose the items.
          if (!*answered) sub.sendCompleted();
        });
    // The picker's subscription lives as long as this one.
    return rx::Disposable::action([run, crop, picker] {
      // Disposing ends the subscriptions; it does not dismiss a picker that is still on screen.
      run->dispose();
      crop->dispose();
    });
  });
}

// The review screen of the pictures, to push over the front navigation;
// none when no screen is in front (the subscriber then has its error).
std::shared_ptr<KWForumEditImagesViewController> forumPickerMakeReview(
    const Hub& weak, const Items& imageOrAssets, uint64_t limit, const rx::Subscriber<Items>& sub,
    platform::ui::NavigationController*& nav) {
  // Hands the controller back through nav for the push. On a null result the error has already
  // been sent, so callers just return.
  nav = forumPickerFrontNavigation(weak);
  if (!nav) {
    sub.sendError(KWErrorUtility::nilResultError());
    return nullptr;
  }
  return KWViewController::make<KWForumEditImagesViewController>(imageOrAssets, limit,
                                                                 forumPickerServices(weak));
}

rx::Signal<Items> forumPickerPushReview(const Hub& weak, Items imageOrAssets, uint64_t limit) {
  return rx::Signal<Items>::create([weak, imageOrAssets, limit](const rx::Subscriber<Items>& sub) {
    platform::ui::NavigationController* nav = nullptr;
    auto screen = forumPickerMakeReview(weak, imageOrAssets, limit, sub, nav);
    if (!screen) return rx::Disposable();
    // The done handler belongs to the screen's own button, so it holds the screen weakly to avoid
    // keeping it alive.
    std::weak_ptr<KWForumEditImagesViewController> weakScreen = screen;
    // Pushed first: its bar is set up when its view loads, and the done and
    // back buttons then replace the bar's own.
    nav->pushViewController(screen, true);
    screen->loadViewIfNeeded();
    auto done = std::make_shared<rx::Subscription>();
    *done = screen->addDoneButton().subscribe(
        [weakScreen, sub](rx::Unit) {
          auto s = weakScreen.lock();
          // The list is read at the tap, so it includes the changes made on the screen up to then;
          // a screen already gone gives an empty list.
          sub.sendNext(s ? s->imageOrAssets() : Items{});
        },
        [sub](const platform::Error& e) { sub.sendError(e); }, [sub] { sub.sendCompleted(); });
    return rx::Disposable::action([done] { done->dispose(); });
  });
}

rx::Signal<Items> forumPickerPushReviewUpdates(const Hub& weak, Items imageOrAssets, uint64_t limit) {
  return rx::Signal<Items>::create([weak, imageOrAssets, limit](const rx::Subscriber<Items>& sub) {
    platform::ui::NavigationController* nav = nullptr;
    auto screen = forumPickerMakeReview(weak, imageOrAssets, limit, sub, nav);
    if (!screen) return rx::Disposable();
    // Followed before the push; the screen's list ends when the screen goes.
    auto updates = std::make_shared<rx::Subscription>();
    *updates = screen->didUpdateImages().subscribe([sub](const Items& items) { sub.sendNext(items); },
                                                   [sub](const platform::Error& e) { sub.sendError(e); },
                                                   [sub] { sub.sendCompleted(); });
    // Subscribing before the push means a list published while the screen is being shown still
    // reaches the subscriber. The done-button variant has to work the other way round, as it needs
    // the loaded bar.
    nav->pushViewController(screen, true);
    return rx::Disposable::action([updates] { updates->dispose(); });
  });
}

}  // namespace

// Each handler keeps its own weak copy of the hub, so the route table does not extend the hub's
// life.
void kwAddForumPickerRoutes(KWRoutes& routes, const Hub& hub) {
  routes.add(kKWImagePickerRoute,
             [hub](const KWImagePickerParams& p) { return forumPickerPresent(hub, p.opts); });
  routes.add(kKWImageReviewRoute, [hub](const KWImageReviewParams& p) {
    return forumPickerPushReview(hub, p.imageOrAssets, p.limit);
  });
  // Takes the same parameters as the route above but may send many lists; the latest one is the
  // current state, even if the user leaves without the done button.
  routes.add(kKWImageReviewUpdatesRoute, [hub](const KWImageReviewParams& p) {
    return forumPickerPushReviewUpdates(hub, p.imageOrAssets, p.limit);
  });
}

}  // namespace tolvan
