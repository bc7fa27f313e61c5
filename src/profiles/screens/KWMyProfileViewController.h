#pragma once
// The signed-in user's own profile: the avatar row on top, then user ID
// (tester switch), nickname, signature, the own QR code, the game profile
// and, in region VN, the VIP page. The nickname and signature open the text
// editor and save through the user manager; the rows are rebuilt whenever
// the hub reports the current user changed.

#include <memory>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Signal.h"
#include "ui/screens/KWElementsViewController.h"

namespace tolvan {

class KWClientStream;
class KWEditableTextViewController;
class KWUserVM;

class KWMyProfileViewController : public KWElementsViewController {
 public:
  static constexpr const char* kPhotoElementKey = "KWMyProfilePhotoNickElementViewKey";
  static constexpr uint64_t kNicknameLimit = 31;
  static constexpr uint64_t kSignatureLimit = 127;

  explicit KWMyProfileViewController(KWScreenContext context);
  ~KWMyProfileViewController() override;
  std::string className() const override { return "KWMyProfileViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "me_profile"; }

  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  void viewDidLoad() override;
  void configureTheme() override;

  void didTapProfilePhotoElement(RZElement& element);
  void didTapNickname(RZElement& element);
  void didTapSignature(RZElement& element);
  void didTapQRCode(RZElement& element);
  // The editor last opened for the nickname or signature (tests drive it).
  std::shared_ptr<KWEditableTextViewController> lastEditor() const { return lastEditor_.lock(); }

 private:
  void buildElements(RZRootElement& root);
  void openEditor(bool nickname);

  KWScreenContext context_;
  std::shared_ptr<KWUserVM> user_;
  std::weak_ptr<KWEditableTextViewController> lastEditor_;
  platform::Lifetime lifetime_;
  // The avatar change under way (a new tap starts over).
  rx::Subscription avatarChange_;
};

}  // namespace tolvan
