#pragma once
// Test-only: a comment manager of a test hub against the in-process
// devserver's comment service, reached through the deployment
// configuration's hosts over https: the test host "comments-test.devserver.test"
// and the regional live hosts "comments-<domain code>.devserver.test". The
// signed-in user has the key "key-<uid>"; the red dots live in a map.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "comments/KWCommentManager.h"
#include "devserver/CommentService.h"
#include "devserver/NetTestFixture.h"
#include "games/testing/KWRegisteredGamePortalConfigs.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Configuration.h"
#include "rx/SignalTesting.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"

namespace tolvan::testing {

class KWCommentTest : public devserver::testing::NetTest {
 protected:
  static constexpr uint64_t kUser = 10001;
  static constexpr const char* kObject = "sg_7_forum_1045";

  void SetUp() override {
    NetTest::SetUp();
    previous_ = platform::Configuration::current();
    nlohmann::json doc = {
        {"hosts",
         {{"test", {{"comments", {{"scheme", "https"}, {"host", "comments-test.devserver.test"}}}}},
          {"live", {{"comments", {{"scheme", "https"}, {"host", "comments-{region}.devserver.test"}}}}}}}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    auto& map = platform::net::hostMap();
    map.add("comments-test.devserver.test", 443, {"127.0.0.1", server().port("https")});
    map.add("comments-test.devserver.test", 80, {"127.0.0.1", server().port("http")});
    // One label under the test certificate's wildcard: the regions whose code has no dot.
    for (const char* code : {"sg", "my", "tw", "vn", "ph"})
      map.add(std::string("comments-") + code + ".devserver.test", 443,
              {"127.0.0.1", server().port("https")});
    service_ = devserver::CommentService::of(server());
    ASSERT_TRUE(service_);
    service_->addSessionKey("key-10001", kUser);
    service_->addSessionKey("key-10002", 10002);
    service_->setUser(kUser, "demo", "https://avatar.tolvan.test/10001.png");
    service_->setUser(10002, "Aino", "https://avatar.tolvan.test/10002.png");
    hub_ = KWTestHub::create();
    hub_->manuallySetRegion("SG");
    signIn(kUser);
  }
  void TearDown() override {
    manager_.reset();
    hub_.reset();
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }

  // A new session (and so a new manager) of `uid`; 0: a guest.
  void signIn(uint64_t uid) {
    manager_.reset();
    KWTestHub::signIn(*hub_, uid);
    uid_ = uid;
    KWTestHub::install(*hub_, &KWClientStream::managerFile,
                       std::make_shared<KWFileManager>(std::weak_ptr<KWStream>(hub_)));
    manager_ = KWManager::make<KWCommentManager>(*hub_, services(), portalConfigs_);
  }

  // The manager's services of these tests: the key of the signed-in user,
  // the red dots in redDots_, uploads counted (failing while failUploads_),
  // held while heldUpload_ is set), the user "demo" with its avatar, portal
  // game 7.
  class Services : public KWCommentManagerServices {
   public:
    explicit Services(KWCommentTest* test) : test_(test) {}
    std::string gameRedDotID(uint32_t game) const override {
      return "com.tolvan.reddot.game." + std::to_string(game);
    }
    void addRedDots(const std::vector<std::pair<std::string, platform::WallTime>>& dots) const override {
      for (const auto& [id, at] : dots) test_->redDots_[id] = true;
      ++test_->redDotAdds_;
      if (test_->onAddRedDots_) test_->onAddRedDots_();
    }
    void clearRedDot(const std::string& id) const override {
      test_->redDots_[id] = false;
      test_->cleared_.push_back(id);
    }
    bool shouldShowRedDot(const std::string& id) const override {
      auto it = test_->redDots_.find(id);
      return it != test_->redDots_.end() && it->second;
    }
    rx::Signal<std::string> uploadImage(const KWImageOrAsset&) const override {
      ++test_->uploads_;
      if (test_->heldUpload_) return test_->heldUpload_->signal().take(1);
      if (test_->failUploads_) return rx::Signal<std::string>::error(platform::Error("UploadError", 5));
      return rx::Signal<std::string>::just("https://files.tolvan.test/fileserver/download/p" +
                                           std::to_string(test_->uploads_) + ".png");
    }
    std::string currentUserDisplayName() const override { return "demo"; }
    std::optional<std::string> currentUserAvatarURL() const override {
      return "https://avatar.tolvan.test/10001.png";
    }
    std::optional<uint32_t> portalGameID() const override { return 7; }
    bool useTestServers() const override { return test_->useTest_; }
    rx::Signal<std::string> sessionKey() const override {
      if (!test_->uid_) return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
      return rx::Signal<std::string>::just("key-" + std::to_string(test_->uid_));
    }

   private:
    KWCommentTest* test_;
  };
  std::shared_ptr<const KWCommentManagerServices> services() { return std::make_shared<Services>(this); }

  template <class T>
  rx::testing::Recording<T> run(const rx::Signal<T>& signal) {
    return rx::testing::wait(signal, std::chrono::seconds(20));
  }
  template <class T>
  T value(const rx::Signal<T>& signal) {
    auto r = run(signal);
    EXPECT_FALSE(r.error) << r.error->describe();
    EXPECT_EQ(r.values.size(), 1u);
    return r.values.empty() ? T{} : r.values[0];
  }
  template <class T>
  platform::Error failure(const rx::Signal<T>& signal) {
    auto r = run(signal);
    EXPECT_TRUE(r.error.has_value());
    return r.error ? *r.error : platform::Error();
  }

  // The comment service's requests of a path ("comments/get/"), in order.
  std::vector<devserver::HttpRequest> requests(const std::string& path) {
    std::vector<devserver::HttpRequest> out;
    for (auto& r : server().requestLog().requests())
      if (r.path == std::string("/api/") + path) out.push_back(r);
    return out;
  }

  std::shared_ptr<devserver::CommentService> service_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWCommentManager> manager_;
  // The games' portal configurations registered while the test runs.
  std::shared_ptr<KWRegisteredGamePortalConfigs> portalConfigs_ =
      std::make_shared<KWRegisteredGamePortalConfigs>();
  uint64_t uid_ = 0;
  bool useTest_ = false;
  std::map<std::string, bool> redDots_;
  std::vector<std::string> cleared_;
  int redDotAdds_ = 0;
  std::function<void()> onAddRedDots_;  // runs as the manager raises dots
  int uploads_ = 0;
  bool failUploads_ = false;
  // When set, an upload answers what the test sends on it.
  std::shared_ptr<rx::Subject<std::string>> heldUpload_;

 private:
  std::shared_ptr<const platform::Configuration> previous_;
};

}  // namespace tolvan::testing
