#pragma once
// Test-only: the newer forum editor's services for an editor made outside
// any app (a fuzz target's, a benchmark's): nothing outside the editor
// opens, no picture downloads, no poll panel and the plain link box.

#include <memory>

#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "hub/KWPorts.h"
#include "hub/KWScreenContext.h"

namespace tolvan::testing {

class ForumV2EditorQuietServices : public ForumV2EditorServices {
 public:
  platform::ui::ViewController* frontMostPresentedViewController() const override { return nullptr; }
  platform::ui::NavigationController* frontMostNavigationController() const override { return nullptr; }
  rx::Signal<rx::Unit> presentLoginViewControllerForGuest() const override {
    return rx::Signal<rx::Unit>::empty();
  }
  rx::Signal<std::vector<KWImageOrAsset>> presentImageSelect(const KWCameraImageSelectOpts&) const override {
    return rx::Signal<std::vector<KWImageOrAsset>>::empty();
  }
  rx::Signal<std::vector<ImagePtr>> presentCamera() const override {
    return rx::Signal<std::vector<ImagePtr>>::empty();
  }
  rx::Signal<std::vector<uint64_t>> presentContactSelect(int64_t, std::vector<uint64_t>) const override {
    return rx::Signal<std::vector<uint64_t>>::empty();
  }
  std::vector<ForumV2EditorMentionUser> usersForUserIDs(const std::vector<uint64_t>&) const override {
    return {};
  }
  rx::Signal<ImagePtr> navigateToImageEditor(const ImagePtr&) const override {
    return rx::Signal<ImagePtr>::empty();
  }
  rx::Signal<ImagePtr> downloadImage(const std::string&) const override {
    return rx::Signal<ImagePtr>::never();
  }
  rx::Signal<ForumV2CategoryItem> chooseCategory(std::vector<ForumV2CategoryItem>, uint32_t) const override {
    return rx::Signal<ForumV2CategoryItem>::empty();
  }
  std::shared_ptr<ForumV2EditorPollPanel> makePollPanel() const override { return nullptr; }
  std::shared_ptr<ForumV2EditorLinkPanel> makeLinkView() const override { return nullptr; }
  void presentLinkAlert(platform::ui::ViewController&, std::optional<std::string>,
                        std::function<void(std::optional<std::string>)>) const override {}
};

// A context of no hub whose only port is the quiet editor services.
inline KWScreenContext forumV2EditorQuietContext() {
  auto ports = std::make_shared<KWPorts>();
  ports->provide<ForumV2EditorServices>(std::make_shared<ForumV2EditorQuietServices>());
  return KWScreenContext({}, ports);
}

}  // namespace tolvan::testing
