#pragma once
// Test-only: a KWForumManager of a test hub against the devserver's
// older-forum API. The key hook answers "key-u<uid>" for a signed-in user
// and fails as for a guest (uid 0); the video-site hook answers the streams
// a test sets; every key request is counted. `keepImagesInMemory` makes the
// picture hooks keep pictures in `kept_` by key.

#include <map>
#include <memory>
#include <string>

#include "forum/KWForumApiTestFixture.h"
#include "forum/KWForumManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {

class KWForumManagerTest : public KWForumApiTest {
 protected:
  void SetUp() override {
    KWForumApiTest::SetUp();
    hub_ = KWTestHub::create();
    hub_->manuallySetRegion("SG");
    signIn(7);
  }
  void TearDown() override {
    manager_.reset();
    hub_.reset();
    KWForumApiTest::TearDown();
  }

  // A new session (and manager) of user `uid`; 0: a guest.
  void signIn(uint64_t uid) {
    manager_.reset();
    KWTestHub::signIn(*hub_, uid);
    uid_ = uid;
    manager_ = KWManager::make<KWForumManager>(*hub_, hooks());
  }

  KWForumManagerHooks hooks() {
    KWForumManagerHooks h;
    auto* self = this;
    h.sessionKey = [self]() -> rx::Signal<std::string> {
      if (!self->uid_) return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
      return rx::Signal<std::string>::just("key-u" + std::to_string(self->uid_));
    };
    h.useTestServers = [self] { return self->useTest_; };
    h.portalGameID = [] { return 7u; };
    h.videoSiteStreams = [self](const std::string& id) {
      self->resolved_.push_back(id);
      if (self->resolverError_)
        return rx::Signal<std::map<std::string, std::string>>::error(*self->resolverError_);
      return rx::Signal<std::map<std::string, std::string>>::just(self->streams_);
    };
    return h;
  }

  void keepImagesInMemory(KWForumManagerHooks& h) {
    auto* self = this;
    h.saveImage = [self](std::shared_ptr<platform::ui::Image> image, const std::string& key) {
      self->kept_[key] = std::move(image);
    };
    h.savedImageForKey = [self](const std::string& key) -> std::shared_ptr<platform::ui::Image> {
      auto it = self->kept_.find(key);
      return it == self->kept_.end() ? nullptr : it->second;
    };
    h.removeSavedImage = [self](const std::string& key) { self->kept_.erase(key); };
  }

  size_t requestCount(const std::string& pathPart) {
    size_t n = 0;
    for (const auto& r : forumRequests())
      if (r.path.find(pathPart) != std::string::npos) ++n;
    return n;
  }

  KWForumThreadListQuery forumList(uint32_t orderBy = 0) {
    KWForumThreadListQuery q;
    q.forumID = kForum;
    q.orderBy = orderBy;
    return q;
  }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWForumManager> manager_;
  uint64_t uid_ = 0;
  bool useTest_ = true;
  std::map<std::string, std::string> streams_;
  std::optional<platform::Error> resolverError_;
  std::vector<std::string> resolved_;
  std::map<std::string, std::shared_ptr<platform::ui::Image>> kept_;
};

}  // namespace tolvan::testing
