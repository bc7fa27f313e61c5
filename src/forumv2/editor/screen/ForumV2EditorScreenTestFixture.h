#pragma once
// Test-only: the Forum V2 editor screen over the Forum V2 screens' fixture
// (user 7, forum 5 on the devserver, a 375 × 667 window under a navigation
// controller), with scripted services: the photo picker answers the next
// queued pick, the contact picker records its limit and initial ids and
// answers the queued ids, users are named "User <id>", downloads answer
// the queued pictures (none queued: never), and the category chooser picks
// the queued item. The editors' entry port is provided and the newer
// forum's navigation opens them.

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
    auto services = std::make_shared<ForumV2EditorServices>();
    services->frontMostNavigationController = [this] { return nav_.get(); };
    services->frontMostPresentedViewController = [this]() -> platform::ui::ViewController* {
      platform::ui::ViewController* front = nav_.get();
      while (front && front->presentedViewController()) front = front->presentedViewController().get();
      return front;
    };
    services->presentLoginViewControllerForGuest = [this] {
      ++logins_;
      return rx::Signal<rx::Unit>::just(rx::Unit{});
    };
    services->presentImageSelect = [this](const KWCameraImageSelectOpts& opts) {
      pickLimits_.push_back(opts.limit);
      if (picks_.empty()) return rx::Signal<std::vector<KWImageOrAsset>>::empty();
      auto pick = picks_.front();
      picks_.pop_front();
      return rx::Signal<std::vector<KWImageOrAsset>>::just(pick);
    };
    services->presentContactSelect = [this](int64_t limit, std::vector<uint64_t> initial) {
      contactLimits_.push_back(limit);
      contactInitial_.push_back(initial);
      return rx::Signal<std::vector<uint64_t>>::just(contactAnswer_);
    };
    services->usersForUserIDs = [](const std::vector<uint64_t>& ids) {
      std::vector<ForumV2EditorMentionUser> out;
      for (uint64_t id : ids) out.push_back({id, "User " + std::to_string(id)});
      return out;
    };
    services->downloadImage = [this](const std::string& url) {
      downloads_.push_back(url);
      if (downloadAnswers_.empty()) return rx::Signal<ImagePtr>::never();
      auto image = downloadAnswers_.front();
      downloadAnswers_.pop_front();
      return rx::Signal<ImagePtr>::just(image);
    };
    services->chooseCategory = [this](std::vector<ForumV2CategoryItem>, uint32_t) {
      if (!categoryPick_) return rx::Signal<ForumV2CategoryItem>::empty();
      return rx::Signal<ForumV2CategoryItem>::just(*categoryPick_);
    };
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

  std::shared_ptr<ForumV2EditorServices> services_;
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
};

}  // namespace tolvan::testing
