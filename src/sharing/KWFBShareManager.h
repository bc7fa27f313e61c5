#pragma once
// Facebook shares: shows the social network's share dialog for a share item
// and turns the person's answer into a signal: 0 when posted, 1 when
// cancelled, the kit's error when the dialog failed. Each share has a
// dialog delegate of its own, so a share's signal carries that dialog's
// answer only and completes after it. When the Facebook app is not
// installed (the system can open neither "fb://" nor "fbapi://") the item
// is shared as a link instead: a photo is uploaded to the file server first
// and its download address shared. An item that cannot be shared fails at
// once with the nil-parameter error (code 2457). The manager shows nothing
// itself. Re-created with every session; main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "hub/KWManager.h"
#include "media/model/ports/KWQRCodeFacebookShare.h"
#include "rx/Signal.h"
#include "sharing/KWFBShareItem.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class KWFBShareManager : public KWManager, public KWQRCodeFacebookShare {
 public:
  static constexpr int64_t kShareCompleted = 0;
  static constexpr int64_t kShareCancelled = 1;

  struct Hooks {
    // The file client's upload for the link fallback (source 3, file type
    // 1), sending the uploaded file's download address (not the thumbnail).
    KWFBShareUploader uploadImage;
  };

  explicit KWFBShareManager(KWClientStream& stream, Hooks hooks = {});
  ~KWFBShareManager() override;

  rx::Signal<int64_t> share(std::shared_ptr<const KWFBShareItem> item, platform::ui::ViewController* fromVC);
  static bool isFacebookAppInstalled();
  // The code's link item (KWFBLinkShareItem::QRCodeItemWithImageURL), shared
  // or cancelled alike one value.
  rx::Signal<rx::Unit> shareQRCodeToFacebook(const std::string& imageURL, const std::string& contentURL,
                                             int32_t shareType, platform::ui::ViewController& from) override;

 private:
  class Dialog;
  rx::Signal<int64_t> showDialog(platform::facebook::FBShareContent content,
                                 platform::ui::ViewController* fromVC);

  Hooks hooks_;
  std::vector<std::shared_ptr<Dialog>> dialogs_;
};

}  // namespace tolvan
