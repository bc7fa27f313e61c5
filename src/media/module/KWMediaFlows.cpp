/*
 * Builds the camera, crop, editor and full-screen picture flows as signals that look up the hub
 * and front-most screen at subscription, not at route registration. The camera, crop and editor
 * flows wire up the same way: an adapter receives the screen's report, and a hold registers that
 * adapter with the UI manager. Adapter and hold own each other until the hold is released, which
 * breaks the cycle and marks the flow as over. A report counts only while the hold is unreleased,
 * and the hold is released before the subscriber hears anything. The full-screen picture has no
 * adapter and answers when its viewer appears.
 */
#include "media/module/KWMediaFlows.h"

#include <memory>

#include "hub/KWClientStream.h"
#include "media/KWImageManager.h"
#include "media/editor/KWImageEditViewController.h"
#include "media/editor/KWImageEditorViewController.h"
#include "media/screens/KWMediaRoutes.h"
#include "media/viewer/KWSingleImagePresentViewController.h"
#include "platform/media/CameraCaptureViewController.h"
#include "platform/media/CaptureDevice.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using ImagePtr = std::shared_ptr<platform::ui::Image>;

// One flow's hold on its adapter in the UI manager's proxy delegates: taken
// at once, given back by `release` (the flow's end) or by the disposable of
// the subscription, at most once.
class KWMediaFlowHold {
 public:
  KWMediaFlowHold(std::weak_ptr<KWUIManager> ui, std::shared_ptr<void> adapter)
      : ui_(std::move(ui)), adapter_(std::move(adapter)) {
    if (auto m = ui_.lock()) m->addProxyDelegate(adapter_);
  }
  // Clearing the member first makes a second call a no-op, so the flow's end and the
  // subscription's disposal may both call it in either order. The local keeps the adapter alive
  // until the UI manager has dropped it. The hold's own reference goes even when the manager no
  // longer exists.
  void release() {
    if (!adapter_) return;
    auto adapter = std::move(adapter_);
    adapter_.reset();
    if (auto m = ui_.lock()) m->removeProxyDelegate(adapter);
  }
  bool released() const { return !adapter_; }

 private:
  // Weak, so that an open flow does not keep the UI manager alive.
  std::weak_ptr<KWUIManager> ui_;
  // Typed as void so that one class can hold each flow's adapter; null means released.
  std::shared_ptr<void> adapter_;
};

using Hub = std::weak_ptr<KWClientStream>;

std::shared_ptr<KWUIManager> uiOf(const Hub& weak) {
  return KWUIManager::of(weak);
}

// The result is a plain pointer that nothing here keeps alive: use it at once and look it up again
// after any wait. Null when there is no UI manager.
platform::ui::ViewController* frontOf(const Hub& weak) {
  auto ui = uiOf(weak);
  return ui ? ui->frontMostPresentedViewController() : nullptr;
}

platform::ui::NavigationController* frontNavigationOf(const Hub& weak) {
  auto ui = uiOf(weak);
  return ui ? ui->frontMostNavigationController() : nullptr;
}

// The answer for a user's cancel and also for a flow that cannot start, so callers handle both
// alike.
platform::Error cancelled() {
  return KWErrorUtility::userCancelledError();
}

// The camera screen's observer: its first outcome closes it and ends the flow.
class KWCameraFlowAdapter {
 public:
  explicit KWCameraFlowAdapter(rx::Subscriber<std::vector<ImagePtr>> sub) : sub_(std::move(sub)) {}
  // Must run before the screen can report: without a hold, begin() turns every outcome away.
  void setHold(std::shared_ptr<KWMediaFlowHold> hold) { hold_ = std::move(hold); }
  void didTakePhoto(platform::media::CameraCaptureViewController& camera, ImagePtr photo) {
    if (!begin()) return;
    if (auto view = camera.viewIfLoaded()) hudHideInView(*view);
    // The closure takes copies instead of `this`, because releasing the hold may drop the last
    // strong reference to this adapter.
    auto sub = sub_;
    auto hold = hold_;
    // The answer waits for the dismissal to finish, so a subscriber that opens another screen in
    // response does not present it over a closing camera.
    camera.dismissViewController(true, [sub, hold, photo] {
      hold->release();
      // A capture that gave no picture is an empty answer, not a failure.
      sub.sendNext(photo ? std::vector<ImagePtr>{photo} : std::vector<ImagePtr>{});
      sub.sendCompleted();
    });
  }
  void didCancel(platform::media::CameraCaptureViewController& camera) {
    if (!begin()) return;
    auto sub = sub_;
    auto hold = hold_;
    camera.dismissViewController(true, [sub, hold] {
      hold->release();
      sub.sendError(cancelled());
    });
  }

 private:
  // Claims the single outcome. `done_` covers the time between the first report and the end of the
  // dismissal, when the hold is still unreleased; the released check covers a subscriber that has
  // let go.
  bool begin() {
    if (done_ || !hold_ || hold_->released()) return false;
    done_ = true;
    return true;
  }
  rx::Subscriber<std::vector<ImagePtr>> sub_;
  std::shared_ptr<KWMediaFlowHold> hold_;
  bool done_ = false;
};

// The crop-to-size screen's delegate: its one answer (null: cancel) closes
// the screen, then the flow answers.
class KWImageEditFlowAdapter : public KWImageEditProtocol {
 public:
  explicit KWImageEditFlowAdapter(rx::Subscriber<ImagePtr> sub) : sub_(std::move(sub)) {}
  void setHold(std::shared_ptr<KWMediaFlowHold> hold) { hold_ = std::move(hold); }
  void imageEditVCDidFinishEditing(KWImageEditViewController& screen, ImagePtr image) override {
    if (done_ || !hold_ || hold_->released()) return;
    // Set before the dismissal starts, so a second tap during the animation cannot answer again.
    done_ = true;
    auto sub = sub_;
    auto hold = hold_;
    screen.dismissViewController(true, [sub, hold, image] {
      hold->release();
      if (!image) return sub.sendError(cancelled());
      sub.sendNext(image);
      sub.sendCompleted();
    });
  }

 private:
  rx::Subscriber<ImagePtr> sub_;
  std::shared_ptr<KWMediaFlowHold> hold_;
  bool done_ = false;
};

// The image editor's delegate: the first outcome pops the editor and ends
// the flow; a second report is ignored. A save that cannot be drawn never
// reaches it (the editor shows the error and stays), so the user may still
// cancel.
class KWImageEditorFlowAdapter : public KWImageEditorViewControllerDelegate {
 public:
  explicit KWImageEditorFlowAdapter(rx::Subscriber<ImagePtr> sub) : sub_(std::move(sub)) {}
  void setHold(std::shared_ptr<KWMediaFlowHold> hold) { hold_ = std::move(hold); }
  void imageEditorViewControllerDidCancelEditing(KWImageEditorViewController& editor) override {
    finish(editor, nullptr, cancelled());
  }
  void imageEditorViewControllerDidFinishEditingWithImage(KWImageEditorViewController& editor,
                                                          ImagePtr image) override {
    finish(editor, std::move(image), std::nullopt);
  }

 private:
  // Unlike the camera and crop adapters, this one answers without waiting for the closing
  // animation. An editor that is neither in a navigation stack nor presented has nothing to close,
  // yet the answer is still sent.
  void finish(KWImageEditorViewController& editor, ImagePtr image, std::optional<platform::Error> error) {
    if (done_ || !hold_ || hold_->released()) return;
    done_ = true;
    if (auto* nav = editor.navigationController()) {
      // Whatever the editor pushed above itself goes with it.
      if (nav->topViewController() != &editor) nav->popToViewController(&editor, false);
      nav->popViewController(true);
    } else if (editor.presentingViewController()) {
      editor.dismissViewController(true);
    }
    hold_->release();
    if (error) return sub_.sendError(*error);
    sub_.sendNext(image);
    sub_.sendCompleted();
  }
  rx::Subscriber<ImagePtr> sub_;
  std::shared_ptr<KWMediaFlowHold> hold_;
  bool done_ = false;
};

rx::Signal<std::vector<ImagePtr>> presentCamera(const Hub& weak) {
  return rx::Signal<std::vector<ImagePtr>>::create([weak](const rx::Subscriber<std::vector<ImagePtr>>& sub) {
    auto* front = frontOf(weak);
    if (!front || !platform::media::CaptureDevice::shared().isAvailable()) {
      sub.sendError(cancelled());
      return rx::Disposable();
    }
    auto adapter = std::make_shared<KWCameraFlowAdapter>(sub);
    // The hold needs the adapter and the adapter needs the hold, hence the separate setHold step.
    auto hold = std::make_shared<KWMediaFlowHold>(uiOf(weak), adapter);
    adapter->setHold(hold);
    auto camera = std::make_shared<platform::media::CameraCaptureViewController>();
    // The camera stores these callbacks, so a strong capture of it would make it own itself. The
    // adapter is kept alive by its hold instead, and once that is released a late callback finds
    // nothing to lock.
    std::weak_ptr<platform::media::CameraCaptureViewController> weakCamera = camera;
    std::weak_ptr<KWCameraFlowAdapter> weakAdapter = adapter;
    camera->setObserver({.didTakePhoto =
                             [weakCamera, weakAdapter](ImagePtr photo) {
                               auto c = weakCamera.lock();
                               auto a = weakAdapter.lock();
                               if (c && a) a->didTakePhoto(*c, std::move(photo));
                             },
                         .didCancel =
                             [weakCamera, weakAdapter] {
                               auto c = weakCamera.lock();
                               auto a = weakAdapter.lock();
                               if (c && a) a->didCancel(*c);
                             }});
    front->presentViewController(camera, true);
    return rx::Disposable::action([hold] { hold->release(); });
  });
}

rx::Signal<ImagePtr> presentImageEdit(const Hub& weak, ImagePtr image, platform::ui::Size cropSize) {
  return rx::Signal<ImagePtr>::create([weak, image, cropSize](const rx::Subscriber<ImagePtr>& sub) {
    auto hub = weak.lock();
    if (!hub || !image) {
      sub.sendError(cancelled());
      return rx::Disposable();
    }
    auto adapter = std::make_shared<KWImageEditFlowAdapter>(sub);
    auto hold = std::make_shared<KWMediaFlowHold>(uiOf(weak), adapter);
    adapter->setHold(hold);
    // Runs either directly or when the redrawn picture arrives, so it looks up the hub and the
    // front-most screen afresh. If the subscriber let go meanwhile, it shows nothing and sends
    // nothing.
    auto present = [weak, adapter, hold, cropSize, sub](const ImagePtr& upright) {
      auto h = weak.lock();
      auto* front = frontOf(weak);
      if (hold->released()) return;
      if (!h || !front || !upright) {
        hold->release();
        return sub.sendError(cancelled());
      }
      auto screen = KWViewController::make<KWImageEditViewController>(h->screenContext());
      screen->setImage(upright);
      screen->setTargetSize(cropSize);
      screen->setDelegate(adapter);
      front->presentViewController(screen, true);
    };
    // The crop screen frames the picture as it stands: redrawn upright first.
    auto manager = hub->manager<KWImageManager>();
    // Shared so that the disposable returned below can stop the redraw.
    auto rotate = std::make_shared<rx::Subscription>();
    if (manager)
      *rotate = manager->rotateImage(image).subscribe(present, [hold, sub](const platform::Error& e) {
        hold->release();
        sub.sendError(e);
      });
    else
      present(image);
    return rx::Disposable::action([hold, rotate] {
      // The redraw stops first, so its result cannot present a crop screen for a subscriber that
      // has gone.
      rotate->dispose();
      hold->release();
    });
  });
}

rx::Signal<ImagePtr> pushImageEditor(const Hub& weak, ImagePtr image) {
  return rx::Signal<ImagePtr>::create([weak, image](const rx::Subscriber<ImagePtr>& sub) {
    // The editor is pushed, so it needs a navigation controller, not just a front-most screen.
    auto* nav = frontNavigationOf(weak);
    if (!nav || !image) {
      sub.sendError(cancelled());
      return rx::Disposable();
    }
    auto adapter = std::make_shared<KWImageEditorFlowAdapter>(sub);
    auto hold = std::make_shared<KWMediaFlowHold>(uiOf(weak), adapter);
    adapter->setHold(hold);
    auto editor = KWViewController::make<KWImageEditorViewController>(image);
    editor->setDelegate(adapter);
    nav->pushViewController(editor, true);
    return rx::Disposable::action([hold] { hold->release(); });
  });
}

rx::Signal<rx::Unit> presentImageFullScreen(const Hub& weak, const std::string& url) {
  return rx::Signal<rx::Unit>::create([weak, url](const rx::Subscriber<rx::Unit>& sub) {
    auto hub = weak.lock();
    auto* front = frontOf(weak);
    if (!hub || !front) {
      // With nothing to present over, the flow completes without a value; it does not report a
      // cancel.
      sub.sendCompleted();
      return rx::Disposable();
    }
    // The viewer gives the presenter its own style back when it closes.
    auto screen = KWViewController::make<KWSingleImagePresentViewController>(hub->screenContext(), url,
                                                                             front->modalPresentationStyle());
    // Subscribed before presenting, so the first appearance is not missed. take(1) completes the
    // flow right after that value, while the viewer is still open.
    auto appeared = std::make_shared<rx::Subscription>();
    *appeared = screen->viewAppeared().take(1).subscribe([sub](rx::Unit) { sub.sendNext(rx::Unit{}); }, {},
                                                         [sub] { sub.sendCompleted(); });
    front->setModalPresentationStyle(platform::ui::ModalPresentationStyle::OverCurrentContext);
    front->presentViewController(screen, true);
    // Only stops listening for the appearance; the viewer stays until it is closed.
    return rx::Disposable::action([appeared] { appeared->dispose(); });
  });
}

}  // namespace

// The handlers capture the hub weakly, so the route table does not keep it alive. Each signal
// copies its picture, size or address out of the parameters, which need not outlive the call.
void kwAddMediaFlowRoutes(KWRoutes& routes, const Hub& hub) {
  routes.add(kKWCameraRoute, [hub](const KWNoParams&) { return presentCamera(hub); });
  routes.add(kKWImageCropRoute,
             [hub](const KWImageCropParams& p) { return presentImageEdit(hub, p.image, p.cropSize); });
  routes.add(kKWImageEditorRoute,
             [hub](const KWImageEditorParams& p) { return pushImageEditor(hub, p.image); });
  routes.add(kKWImageFullScreenRoute,
             [hub](const KWImageFullScreenParams& p) { return presentImageFullScreen(hub, p.url); });
}

}  // namespace tolvan
