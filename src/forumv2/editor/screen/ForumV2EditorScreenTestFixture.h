#pragma once
// Test-only: the Forum V2 editor screen over the Forum V2 screens' fixture
// (user 7, forum 5 on the devserver, a 375 × 667 window under a navigation
// controller), with scripted services: the photo picker answers the next
// queued pick, the contact picker records its limit and initial ids and
// answers the queued ids, users are named "User <id>", downloads answer
// the queued pictures (none queued: never), the category chooser picks
// the queued item and the link dialog answers the queued texts. The editors' entry port is provided and the
// newer forum's navigation opens them.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "forumv2/editor/screen/KWForumV2EditorNavigation.h"
#include "forumv2/screens/ForumV2ScreensTestFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "ui/GalleryTestSupport.h"

namespace tolvan::testing {

class ForumV2EditorScreenTest : public ForumV2ScreensTest {
 protected:
  void SetUp() override {
    ForumV2ScreensTest::SetUp();
    auto services = std::make_shared<Services>(this);
    services_ = services;
    hub_->ports().provide<ForumV2EditorServices>(services);
    editors_ = std::make_shared<KWForumV2EditorNavigation>(KWScreenContext(hub_, nullptr));
    hub_->ports().provide<KWForumV2EditorNavigation>(editors_);
    std::weak_ptr<KWForumV2EditorNavigation> weak = editors_;
    hub_->ports().get<KWForumV2Navigation>()->setThreadEditorOpener([weak](uint64_t forumID, bool voteOnly) {
      auto e = weak.lock();
      return e ? e->navigateToForumV2ThreadCreateEditorWithForumID(forumID, voteOnly)
               : rx::Signal<uint64_t>::empty();
    });
    driver_ = std::make_unique<platform::ui::InputDriver>(window_);
  }
  void TearDown() override {
    driver_.reset();
    editors_.reset();
    ForumV2ScreensTest::TearDown();
  }

  ForumV2EditorViewController* editor() {
    return dynamic_cast<ForumV2EditorViewController*>(nav_->topViewController());
  }
  static ImagePtr picture(double w, double h) { return galleryPhoto(w, h); }
  // The window in the light theme, then in the dark one.
  void picturesOf(const char* name) { writeGalleryPicturesOfBothThemes(*window_, name); }

  // The editor's services of these tests: the screens go on nav_, the
  // guest login is counted, each picker answers what the test queued, no
  // poll panel (the poll editor cannot send) and the plain link box; the
  // link dialog hands back the next of linkTexts_ at once (none queued:
  // nothing happens).
  class Services : public ForumV2EditorServices {
   public:
    explicit Services(ForumV2EditorScreenTest* test) : test_(test) {}
    platform::ui::ViewController* frontMostPresentedViewController() const override {
      platform::ui::ViewController* front = test_->nav_.get();
      while (front && front->presentedViewController()) front = front->presentedViewController().get();
      return front;
    }
    platform::ui::NavigationController* frontMostNavigationController() const override {
      return test_->nav_.get();
    }
    rx::Signal<rx::Unit> presentLoginViewControllerForGuest() const override {
      ++test_->logins_;
      return rx::Signal<rx::Unit>::just(rx::Unit{});
    }
    rx::Signal<std::vector<KWImageOrAsset>> presentImageSelect(
        const KWCameraImageSelectOpts& opts) const override {
      test_->pickLimits_.push_back(opts.limit);
      if (test_->picks_.empty()) return rx::Signal<std::vector<KWImageOrAsset>>::empty();
      auto pick = test_->picks_.front();
      test_->picks_.pop_front();
      return rx::Signal<std::vector<KWImageOrAsset>>::just(pick);
    }
    rx::Signal<std::vector<ImagePtr>> presentCamera() const override {
      return rx::Signal<std::vector<ImagePtr>>::empty();
    }
    rx::Signal<std::vector<uint64_t>> presentContactSelect(int64_t limit,
                                                           std::vector<uint64_t> initial) const override {
      test_->contactLimits_.push_back(limit);
      test_->contactInitial_.push_back(initial);
      return rx::Signal<std::vector<uint64_t>>::just(test_->contactAnswer_);
    }
    std::vector<ForumV2EditorMentionUser> usersForUserIDs(const std::vector<uint64_t>& ids) const override {
      std::vector<ForumV2EditorMentionUser> out;
      for (uint64_t id : ids) out.push_back({id, "User " + std::to_string(id)});
      return out;
    }
    rx::Signal<ImagePtr> navigateToImageEditor(const ImagePtr&) const override {
      return rx::Signal<ImagePtr>::empty();
    }
    rx::Signal<ImagePtr> downloadImage(const std::string& url) const override {
      test_->downloads_.push_back(url);
      if (test_->downloadAnswers_.empty()) return rx::Signal<ImagePtr>::never();
      auto image = test_->downloadAnswers_.front();
      test_->downloadAnswers_.pop_front();
      return rx::Signal<ImagePtr>::just(image);
    }
    rx::Signal<ForumV2CategoryItem> chooseCategory(std::vector<ForumV2CategoryItem>,
                                                   uint32_t) const override {
      if (!test_->categoryPick_) return rx::Signal<ForumV2CategoryItem>::empty();
      return rx::Signal<ForumV2CategoryItem>::just(*test_->categoryPick_);
    }
    std::shared_ptr<ForumV2EditorPollPanel> makePollPanel() const override { return nullptr; }
    std::shared_ptr<ForumV2EditorLinkPanel> makeLinkView() const override { return nullptr; }
    void presentLinkAlert(platform::ui::ViewController&, std::optional<std::string>,
                          std::function<void(std::optional<std::string>)> onOK) const override {
      if (test_->linkTexts_.empty()) return;
      auto text = test_->linkTexts_.front();
      test_->linkTexts_.pop_front();
      onOK(text);
    }

   private:
    ForumV2EditorScreenTest* test_;
  };

  std::shared_ptr<Services> services_;
  std::shared_ptr<KWForumV2EditorNavigation> editors_;
  std::unique_ptr<platform::ui::InputDriver> driver_;
  std::deque<std::vector<KWImageOrAsset>> picks_;
  std::vector<int64_t> pickLimits_;
  std::vector<uint64_t> contactAnswer_;
  std::vector<int64_t> contactLimits_;
  std::vector<std::vector<uint64_t>> contactInitial_;
  std::vector<std::string> downloads_;
  std::deque<ImagePtr> downloadAnswers_;
  std::optional<ForumV2CategoryItem> categoryPick_;
  std::deque<std::optional<std::string>> linkTexts_;
};

}  // namespace tolvan::testing
