// The media navigation every stack offers: the photo and video picker, the
// camera stand-in, the image editor and the image review screen.
#include <memory>

#include "forum/picker/KWForumEditImagesViewController.h"
#include "forum/picker/KWForumImagePickerController.h"
#include "forum/picker/KWImagePickerServices.h"
#include "hub/KWClientStream.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/editor/KWImageEditorViewController.h"
#include "media/model/KWImageOrAsset.h"
#include "platform/media/CameraCaptureViewController.h"
#include "platform/media/CaptureDevice.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "shell/KWUIStack.h"
#include "ui/screens/KWNavigationViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using ImagePtr = std::shared_ptr<platform::ui::Image>;
using Items = std::vector<KWImageOrAsset>;

// The editor's delegate for one run: it answers the subscriber once and
// closes the editor. A save that cannot be drawn never reaches it (the
// editor shows the error and stays), so the user may still cancel.
class KWImageEditorSignalProxy : public KWImageEditorViewControllerDelegate {
 public:
  explicit KWImageEditorSignalProxy(rx::Subscriber<ImagePtr> sub) : sub_(std::move(sub)) {}
  void imageEditorViewControllerDidCancelEditing(KWImageEditorViewController& editor) override {
    finish(editor, nullptr, KWErrorUtility::userCancelledError());
  }
  void imageEditorViewControllerDidFinishEditingWithImage(KWImageEditorViewController& editor,
                                                          ImagePtr image) override {
    finish(editor, std::move(image), std::nullopt);
  }

 private:
  void finish(KWImageEditorViewController& editor, ImagePtr image, std::optional<platform::Error> error) {
    // Cancel and finish both end here. The dismissal is animated, so a second callback could come
    // before it is over; the flag keeps the subscriber from being answered twice.
    if (done_) return;
    done_ = true;
    // The completion captures this copy and not `this`, so the answer still goes out if the proxy
    // is released before the dismissal ends.
    auto sub = sub_;
    // Answering only after the dismissal lets the subscriber present its next screen without the
    // editor in the way.
    editor.dismissViewController(true, [sub, image, error] {
      if (error) return sub.sendError(*error);
      sub.sendNext(image);
      sub.sendCompleted();
    });
  }
  rx::Subscriber<ImagePtr> sub_;
  bool done_ = false;
};

}  // namespace

// The screens that receive these services may outlive the stack or be owned by it, so each closure
// holds the stack weakly and locks it per call. Once it is gone, the camera and the editor report
// a cancellation, while image selection completes with nothing.
std::shared_ptr<const KWImagePickerServices> KWUIStack::imagePickerServices() {
  auto services = std::make_shared<KWImagePickerServices>();
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  services->presentCameraAndTakeImage = [weak] {
    auto self = weak.lock();
    return self ? self->presentCameraAndTakeImage()
                : rx::Signal<std::vector<ImagePtr>>::error(KWErrorUtility::userCancelledError());
  };
  services->presentImageSelect = [weak](const KWCameraImageSelectOpts& opts) {
    auto self = weak.lock();
    return self ? self->presentImageSelectAndSelectImagesWithOpts(opts) : rx::Signal<Items>::empty();
  };
  services->navigateToImageEditor = [weak](ImagePtr image) {
    auto self = weak.lock();
    return self ? self->navigateToImageEditorWithImage(std::move(image))
                : rx::Signal<ImagePtr>::error(KWErrorUtility::userCancelledError());
  };
  std::weak_ptr<KWClientStream> hub = stream().weak_from_this();
  // The manager is looked up at each call, and the answer is null once the hub is gone.
  services->assetsManager = [hub]() -> std::shared_ptr<KWAssetsManagerV2> {
    auto h = hub.lock();
    return h ? h->managerAssetsV2() : nullptr;
  };
  return services;
}

rx::Signal<Items> KWUIStack::presentImageSelectAndSelectImagesWithOpts(const KWCameraImageSelectOpts& opts) {
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  return rx::Signal<Items>::create([weak, opts](const rx::Subscriber<Items>& sub) {
    auto self = weak.lock();
    auto* front = self ? self->frontMostPresentedViewController() : nullptr;
    if (!self || !front) {
      // Having nowhere to present counts as nothing chosen: the signal completes without a value,
      // where the camera and the editor send an error.
      sub.sendCompleted();
      return rx::Disposable();
    }
    auto picker = KWViewController::make<KWForumImagePickerController>(opts, self->imagePickerServices());
    auto nav = KWNavigationViewController::create(picker);
    front->presentViewController(nav, true);
    // The handler below is held through the picker's signal, and `nav` contains the picker; a
    // strong capture would close an ownership cycle.
    std::weak_ptr<platform::ui::ViewController> weakNav = nav;
    // Shared by the value and completion handlers. The picker's signal may complete while the
    // dismissal is still running, and must not complete the subscriber before `send` has delivered
    // the items.
    auto answered = std::make_shared<bool>(false);
    auto run = std::make_shared<rx::Subscription>();
    *run = picker->didSelectAssets().subscribe(
        [weak, weakNav, answered, sub, opts](const Items& items) {
          if (*answered) return;
          *answered = true;
          // Runs after the picker has been dismissed, so the editor it may open is presented from
          // the screen underneath.
          auto send = [weak, sub, opts, items] {
            auto stack = weak.lock();
            // Cropping needs a limit of one, a crop size and a picked item. With a limit of 1 and
            // a size set, one picture goes to the editor; with a limit of 9, the items are passed
            // on as they are. The check for emptiness also guards `items.front()` on the next
            // line.
            const bool crop = opts.effectiveLimit() == 1 && opts.cropSize && !items.empty();
            auto full = crop ? items.front().fullResolutionImage() : std::nullopt;
            // This covers the ordinary case without cropping, and also a picture that offers no
            // full-resolution load or a stack that is gone: the picked items are sent unedited.
            if (!stack || !full) {
              sub.sendNext(items);
              sub.sendCompleted();
              return;
            }
            // One picture to crop: the editor's result stands in for it.
            auto ws = weak;
            full->start({.value =
                             [ws, sub](const ImagePtr& image) {
                               auto s = ws.lock();
                               if (!s || !image) {
                                 // A load that yields no image sends an empty list and completes,
                                 // so the subscriber sees an empty selection and not an error.
                                 sub.sendNext({});
                                 sub.sendCompleted();
                                 return;
                               }
                               s->navigateToImageEditorWithImage(image)
                                   .subscribe(
                                       [sub](const ImagePtr& edited) {
                                         // The edited picture is wrapped as a plain image,
                                         // replacing the picked item.
                                         sub.sendNext(edited ? Items{KWImageOrAsset::withImage(edited)}
                                                             : Items{});
                                         sub.sendCompleted();
                                       },
                                       [sub](const platform::Error&) {
                                         // Cancelling the editor arrives as an error; it is turned
                                         // into an empty selection, so the picker's caller sees a
                                         // normal end.
                                         sub.sendNext({});
                                         sub.sendCompleted();
                                       })
                                   .detach();
                             }})
                .detach();
          };
          // With the controller already released there is no dismissal to wait for, so the answer
          // goes out directly.
          if (auto n = weakNav.lock())
            n->dismissViewController(true, send);
          else
            send();
        },
        [sub](const platform::Error& e) { sub.sendError(e); },
        [answered, sub] {
          // Reached without a choice, this ends the signal with no value; after a choice, `send`
          // does the completing.
          if (!*answered) sub.sendCompleted();
        });
    // The picker's subscription lives as long as this one.
    return rx::Disposable::action([run, picker] { run->dispose(); });
  });
}

rx::Signal<std::vector<ImagePtr>> KWUIStack::presentCameraAndTakeImage() {
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  return rx::Signal<std::vector<ImagePtr>>::create([weak](const rx::Subscriber<std::vector<ImagePtr>>& sub) {
    auto self = weak.lock();
    auto* front = self ? self->frontMostPresentedViewController() : nullptr;
    // A device without an available camera gives the same error as a user who cancels, so callers
    // have one failure to handle.
    if (!self || !front || !platform::media::CaptureDevice::shared().isAvailable()) {
      sub.sendError(KWErrorUtility::userCancelledError());
      return rx::Disposable();
    }
    auto camera = std::make_shared<platform::media::CameraCaptureViewController>();
    // The camera stores the observer, so its callbacks hold the camera weakly to avoid a cycle.
    std::weak_ptr<platform::media::CameraCaptureViewController> weakCamera = camera;
    camera->setObserver({.didTakePhoto =
                             [weakCamera, sub](ImagePtr photo) {
                               auto c = weakCamera.lock();
                               // Holds copies of the subscriber and the photo, because it runs
                               // when the dismissal ends, after this callback has returned.
                               auto send = [sub, photo] {
                                 sub.sendNext({photo});
                                 sub.sendCompleted();
                               };
                               if (c)
                                 c->dismissViewController(true, send);
                               else
                                 send();
                             },
                         .didCancel =
                             [weakCamera, sub] {
                               auto c = weakCamera.lock();
                               auto fail = [sub] { sub.sendError(KWErrorUtility::userCancelledError()); };
                               if (c)
                                 c->dismissViewController(true, fail);
                               else
                                 fail();
                             }});
    front->presentViewController(camera, true);
    // Disposing has nothing to release here: the camera's observer carries the subscriber and
    // answers through it.
    return rx::Disposable();
  });
}

rx::Signal<ImagePtr> KWUIStack::navigateToImageEditorWithImage(ImagePtr image) {
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  return rx::Signal<ImagePtr>::create([weak, image](const rx::Subscriber<ImagePtr>& sub) {
    auto self = weak.lock();
    auto* front = self ? self->frontMostPresentedViewController() : nullptr;
    // A null image is refused before an editor is made, with the same error as a cancelled edit.
    if (!self || !front || !image) {
      sub.sendError(KWErrorUtility::userCancelledError());
      return rx::Disposable();
    }
    auto editor = KWViewController::make<KWImageEditorViewController>(image);
    auto proxy = std::make_shared<KWImageEditorSignalProxy>(sub);
    // The delegate is set before the editor is shown, since its callbacks are what answers this
    // signal from here on.
    editor->setDelegate(proxy);
    front->presentViewController(editor, true);
    // The proxy lives as long as the subscription.
    return rx::Disposable::action([proxy] {});
  });
}

// Pushes onto the front-most navigation controller where the other media calls present. Each event
// of the Done button sends a list, so there can be several values, and the signal ends only when
// the button's signal does. Nothing here pops the screen.
rx::Signal<Items> KWUIStack::navigateToImagePreviewListWithImageOrAssets(Items imageOrAssets,
                                                                         uint64_t limit) {
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  return rx::Signal<Items>::create([weak, imageOrAssets, limit](const rx::Subscriber<Items>& sub) {
    auto self = weak.lock();
    auto* nav = self ? self->frontMostPresentedNavigationController() : nullptr;
    if (!self || !nav) {
      // A missing navigation controller is reported as a nil result, not as a cancellation.
      sub.sendError(KWErrorUtility::nilResultError());
      return rx::Disposable();
    }
    auto screen = KWViewController::make<KWForumEditImagesViewController>(imageOrAssets, limit,
                                                                          self->imagePickerServices());
    // The handler hangs on the screen's own button signal, so it refers to the screen weakly.
    std::weak_ptr<KWForumEditImagesViewController> weakScreen = screen;
    auto done = std::make_shared<rx::Subscription>();
    *done = screen->addDoneButton().subscribe(
        [weakScreen, sub](rx::Unit) {
          auto s = weakScreen.lock();
          // Reads the screen's list at the moment of the press, not the list it was opened with; a
          // released screen gives an empty one.
          sub.sendNext(s ? s->imageOrAssets() : Items{});
        },
        [sub](const platform::Error& e) { sub.sendError(e); }, [sub] { sub.sendCompleted(); });
    nav->pushViewController(screen, true);
    // Disposing stops listening to the button and leaves the pushed screen where it is.
    return rx::Disposable::action([done] { done->dispose(); });
  });
}

}  // namespace tolvan
