#pragma once
// Test-only: the reply screens over the editor screen's fixture (user 7,
// forum 5 with thread 1 on the devserver, a 375 × 667 window), with the
// comment composers' services (the contact picker answers `contactAnswer_`)
// and the replies' entry port provided.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "comments/compose/KWCommentComposeTestSupport.h"
#include "forumv2/editor/screen/ForumV2EditorScreenTestFixture.h"
#include "forumv2/reply/KWForumV2ReplyNavigation.h"
#include "platform/ui/Keyboard.h"
#include "rx/Signal.h"
#include "web/bridge/KWJSBridgePost.h"

namespace tolvan::testing {

class ForumV2ReplyTest : public ForumV2EditorScreenTest {
 protected:
  void SetUp() override {
    ForumV2EditorScreenTest::SetUp();
    platform::ui::Keyboard::shared().reset();
    // Alerts where the editor's go; the contact picker answers contactAnswer_.
    struct Compose : KWCommentComposeTestServices {
      ForumV2ReplyTest* test = nullptr;
      platform::ui::ViewController* frontMostPresentedViewController() const override {
        return test->services_->frontMostPresentedViewController();
      }
      rx::Signal<std::vector<uint64_t>> presentContactSelect(int64_t limit, std::vector<uint64_t>,
                                                             uint32_t) const override {
        test->composeContactLimits_.push_back(limit);
        return rx::Signal<std::vector<uint64_t>>::just(test->contactAnswer_);
      }
    };
    auto compose = std::make_shared<Compose>();
    compose->test = this;
    hub_->ports().provide<KWCommentComposeServices>(compose);
    replies_ = std::make_shared<KWForumV2ReplyNavigation>(hub_);
    hub_->ports().provide<KWJSBridgeForumV2Replies>(replies_);
    api_->seedThreads(5, 1);
  }
  void TearDown() override {
    subscriptions_.clear();
    replies_.reset();
    platform::ui::Keyboard::shared().reset();
    ForumV2EditorScreenTest::TearDown();
  }

  static KWJSBridgePost bridgePost(uint64_t postID = 31, uint64_t uid = 4, int64_t dislikes = 0,
                                   bool disliked = false) {
    KWJSBridgePost p;
    p.postID = postID;
    p.uid = uid;
    p.userName = "Chidi";
    p.content = "Who is up for the raid?";
    p.dislikeCount = dislikes;
    p.disliked = disliked;
    p.floor = 2;
    return p;
  }
  // The screen presented over the navigation controller, if it is a T.
  template <class T>
  T* presented() {
    platform::ui::ViewController* front = nav_.get();
    while (front && front->presentedViewController()) front = front->presentedViewController().get();
    return dynamic_cast<T*>(front);
  }
  // Records a page's texts and error codes.
  struct PageAnswers {
    std::vector<std::string> texts;
    std::vector<platform::Error> errors;
    bool completed = false;
  };
  std::shared_ptr<PageAnswers> answersOf(rx::Signal<std::string> signal) {
    auto answers = std::make_shared<PageAnswers>();
    subscriptions_.push_back(
        signal.subscribe([answers](const std::string& t) { answers->texts.push_back(t); },
                         [answers](const rx::Error& e) { answers->errors.push_back(e); },
                         [answers] { answers->completed = true; }));
    settle();
    return answers;
  }
  void tapDim() {
    settle();
    driver_->tap(platform::ui::Point{8, 8});
    settle();
  }

  std::shared_ptr<KWForumV2ReplyNavigation> replies_;
  std::vector<rx::Subscription> subscriptions_;
  std::vector<int64_t> composeContactLimits_;
};

}  // namespace tolvan::testing
