/*
 * Runs a share from item to answer. share() converts the item, then either opens the dialog at
 * once or first waits for the item's link content; both ways end in showDialog(). Each dialog gets
 * its own delegate, held in dialogs_ until it is answered, and the delegate's replay subject
 * carries the answer back to the caller.
 */
#include "sharing/KWFBShareManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "rx/ReplaySubject.h"
#include "sharing/KWFBLinkShareItem.h"
#include "util/KWLog.h"

namespace tolvan {

using platform::facebook::FBShareContent;

// One shown dialog's delegate: the answer goes out on its subject, and the
// manager lets go of it once answered.
class KWFBShareManager::Dialog : public platform::facebook::FBSharingDelegate {
 public:
  explicit Dialog(std::function<void(Dialog*)> answered) : answered_(std::move(answered)) {}
  // A subscriber still sees the signal end when the delegate is destroyed without an answer.
  ~Dialog() override { outcome_.sendCompleted(); }
  rx::Signal<int64_t> outcome() const { return outcome_.signal(); }

  void sharerDidComplete(const nlohmann::json& results) override {
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWFBShareManager"), "sharerDidComplete", KWLogLevelInfo,
                         "Received: %@", results);
    outcome_.sendNext(kShareCompleted);
    finish();
  }
  void sharerDidFail(const platform::Error& error) override {
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWFBShareManager"), "sharerDidFail", KWLogLevelError,
                         "FBSharing failed with error: %@", error);
    // The error must go out before finish(), whose completion would otherwise end the signal
    // first.
    outcome_.sendError(error);
    finish();
  }
  void sharerDidCancel() override {
    outcome_.sendNext(kShareCancelled);
    finish();
  }

 private:
  void finish() {
    outcome_.sendCompleted();
    if (answered_) answered_(this);
  }

  // Replays its events because the dialog may answer inside show(), before the caller has
  // subscribed to outcome().
  rx::ReplaySubject<int64_t> outcome_;
  std::function<void(Dialog*)> answered_;
};

KWFBShareManager::KWFBShareManager(KWClientStream& stream, Hooks hooks)
    : KWManager(stream, "KWFBShareManager"), hooks_(std::move(hooks)) {}

KWFBShareManager::~KWFBShareManager() = default;

rx::Signal<rx::Unit> KWFBShareManager::shareQRCodeToFacebook(const std::string& imageURL,
                                                             const std::string& contentURL, int32_t shareType,
                                                             platform::ui::ViewController& from) {
  return share(KWFBLinkShareItem::QRCodeItemWithImageURL(imageURL, contentURL, shareType), &from)
      .map([](int64_t) { return rx::Unit{}; });
}

bool KWFBShareManager::isFacebookAppInstalled() {
  auto& app = platform::ui::Application::shared();
  return app.canOpenURL("fb://") || app.canOpenURL("fbapi://");
}

rx::Signal<int64_t> KWFBShareManager::showDialog(FBShareContent content,
                                                 platform::ui::ViewController* fromVC) {
  auto weak = platform::weakSelf(this);
  // The manager owns the delegate and the delegate owns this callback, so the callback holds the
  // manager weakly to avoid a cycle. The raw pointer serves only to find the entry by address.
  auto dialog = std::make_shared<Dialog>([weak](Dialog* done) {
    auto self = weak.lock();
    if (!self) return;
    // Released after the answer has gone out (the subject replays it).
    platform::dispatchMain([weak, done] {
      if (auto me = weak.lock())
        std::erase_if(me->dialogs_, [done](const std::shared_ptr<Dialog>& d) { return d.get() == done; });
    });
  });
  // Stored before show(), so the entry is already there if the answer comes at once.
  dialogs_.push_back(dialog);
  platform::facebook::FBShareDialog::show(fromVC, std::move(content), dialog,
                                          platform::facebook::FBShareDialogMode::ShareSheet);
  return dialog->outcome();
}

rx::Signal<int64_t> KWFBShareManager::share(std::shared_ptr<const KWFBShareItem> item,
                                            platform::ui::ViewController* fromVC) {
  auto content = item && item->conformsToFBSharing() ? item->toFacebookShareContent() : std::nullopt;
  // This check also guards the link path: an item without dialog content never starts an upload.
  if (!content) return rx::Signal<int64_t>::error(kNilParamError());
  // The presenting screen is held weakly while the upload runs.
  std::weak_ptr<platform::ui::ViewController> from =
      fromVC ? std::weak_ptr<platform::ui::ViewController>(fromVC->shared_from_this())
             : std::weak_ptr<platform::ui::ViewController>();
  // On the link path below the content built above is dropped and the item's link content is shown
  // instead.
  if (isFacebookAppInstalled()) return showDialog(std::move(*content), fromVC);
  auto weak = platform::weakSelf(this);
  return item->toFacebookLinkContent(hooks_.uploadImage)
      .take(1)
      .flattenMap([weak, from](const platform::facebook::FBShareLinkContent& link) -> rx::Signal<int64_t> {
        auto self = weak.lock();
        // If the manager went away during the upload, the share completes with no value and no
        // dialog.
        if (!self) return rx::Signal<int64_t>::empty();
        // The temporary from lock() lives until the call returns, so the screen cannot vanish
        // while the dialog is being opened. If it has already gone, the dialog gets a null
        // presenter.
        return self->showDialog(link, from.lock().get());
      });
}

}  // namespace tolvan
