#pragma once
// What the Forum V2 editor opens outside itself (the editor screen's port
// ForumV2EditorServices) on a hub held weakly: the UI manager's front-most
// screens, guest login, photo picker, camera, contact picker and image
// editor; the user store's names of mentioned users; the image manager's
// download of a web picture; and this forum's own views beside the text
// (KWForumV2EditorSlots: the poll panel, the link box and dialog, the
// category list over the front-most screen). Each call reads the hub at the
// call: once it is gone a picker answers nothing and no screen is found.

#include <memory>

#include "forumv2/editor/screen/ForumV2EditorServices.h"

namespace tolvan {

class KWClientStream;

class KWForumV2EditorServicesBinding : public ForumV2EditorServices {
 public:
  explicit KWForumV2EditorServicesBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  platform::ui::ViewController* frontMostPresentedViewController() const override;
  platform::ui::NavigationController* frontMostNavigationController() const override;
  rx::Signal<rx::Unit> presentLoginViewControllerForGuest() const override;
  rx::Signal<std::vector<KWImageOrAsset>> presentImageSelect(
      const KWCameraImageSelectOpts& opts) const override;
  rx::Signal<std::vector<ImagePtr>> presentCamera() const override;
  rx::Signal<std::vector<uint64_t>> presentContactSelect(int64_t limit,
                                                         std::vector<uint64_t> initialUids) const override;
  std::vector<ForumV2EditorMentionUser> usersForUserIDs(const std::vector<uint64_t>& userIDs) const override;
  rx::Signal<ImagePtr> navigateToImageEditor(const ImagePtr& image) const override;
  rx::Signal<ImagePtr> downloadImage(const std::string& url) const override;
  rx::Signal<ForumV2CategoryItem> chooseCategory(std::vector<ForumV2CategoryItem> categories,
                                                 uint32_t currentID) const override;
  std::shared_ptr<ForumV2EditorPollPanel> makePollPanel() const override;
  std::shared_ptr<ForumV2EditorLinkPanel> makeLinkView() const override;
  void presentLinkAlert(platform::ui::ViewController& from, std::optional<std::string> title,
                        std::function<void(std::optional<std::string>)> onOK) const override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
