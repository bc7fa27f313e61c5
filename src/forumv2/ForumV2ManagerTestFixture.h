#pragma once
// Test-only: a ForumV2Manager of a test hub against the devserver's Forum V2
// API. The session key hook answers the key of the signed-in test user (or
// fails as for a guest); pictures live in a map, library assets are a map,
// and the upload answers one address per picture (or a scripted failure).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forumv2/ForumV2ApiTestFixture.h"
#include "forumv2/ForumV2Manager.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "platform/ui/Image.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {

class ForumV2ManagerTest : public ForumV2ApiTest {
 protected:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;

  void SetUp() override {
    ForumV2ApiTest::SetUp();
    hub_ = KWTestHub::create();
    hub_->manuallySetRegion("SG");
    signIn(7);
  }
  void TearDown() override {
    manager_.reset();
    hub_.reset();
    ForumV2ApiTest::TearDown();
  }

  // A new session (and so a new manager) of user `uid`; 0: a guest.
  void signIn(uint64_t uid) {
    manager_.reset();
    KWTestHub::signIn(*hub_, uid);
    uid_ = uid;
    manager_ = std::make_shared<ForumV2Manager>(*hub_, hooks());
  }

  ForumV2ManagerHooks hooks() {
    ForumV2ManagerHooks h;
    auto* self = this;
    h.sessionKey = [self]() -> rx::Signal<std::string> {
      ++self->keyRequests_;
      if (!self->uid_) return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
      return rx::Signal<std::string>::just("key-u" + std::to_string(self->uid_));
    };
    h.useTestServers = [self] { return self->useTest_; };
    h.saveImage = [self](const ImagePtr& image, const std::string& key) { self->images_[key] = image; };
    h.savedImage = [self](const std::string& key) -> ImagePtr {
      auto it = self->images_.find(key);
      return it == self->images_.end() ? nullptr : it->second;
    };
    h.loadAsset = [self](const std::string& id) {
      auto it = self->assets_.find(id);
      return rx::SignalProducer<ImagePtr>::value(it == self->assets_.end() ? nullptr : it->second);
    };
    h.uploadImages = [self](const std::vector<ImagePtr>& images) {
      std::vector<std::string> urls;
      for (const auto& image : images) {
        self->uploaded_.push_back(image);
        if (self->failUploadNumber_ == static_cast<int>(self->uploaded_.size()))
          return rx::SignalProducer<std::vector<std::string>>::error(platform::Error("UploadError", 5));
        urls.push_back("https://img.tolvan.test/" + std::to_string(self->uploaded_.size()) + ".png");
      }
      if (self->uploadsGiveNoURL_) urls.clear();
      return rx::SignalProducer<std::vector<std::string>>::value(urls);
    };
    return h;
  }

  static ImagePtr picture() { return platform::ui::Image::solid(platform::ui::Color::green()); }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<ForumV2Manager> manager_;
  uint64_t uid_ = 0;
  bool useTest_ = false;
  int keyRequests_ = 0;
  std::map<std::string, ImagePtr> images_;
  std::map<std::string, ImagePtr> assets_;
  std::vector<ImagePtr> uploaded_;
  int failUploadNumber_ = 0;  // 1-based number of the upload that fails; 0: none
  bool uploadsGiveNoURL_ = false;
};

}  // namespace tolvan::testing
