#pragma once
// Test-only: the forum's screens over a test hub whose forum manager talks
// to the devserver's older-forum API (and whose rank badges are the app's
// four rank icons, as the forum profile manager provides them), with the
// UI foundation's test environment (fixed-metric font, the 375-point phone,
// theme, phrases). `ScriptedThreadListLogic` answers its batches when the
// test says so, for the datasource's orderings; `makeThread` builds a thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forum/KWForumManagerTestFixture.h"
#include "forum/KWForumRankIcons.h"
#include "forum/screens/KWForumThreadListLogic.h"
#include "hub/testing/KWTestHub.h"
#include "platform/ui/ImageAssets.h"
#include "rx/Subject.h"
#include "ui/UITestFixture.h"

namespace tolvan::testing {

inline KWForumThread makeThread(uint64_t id, std::string title = "", uint64_t forumID = 12) {
  KWForumThreadBuilder b(KWForumThreadObjectID(forumID, id, false));
  b.title = title.empty() ? "Thread " + std::to_string(id) : std::move(title);
  b.ownerUserID = 100 + id;
  b.ownerUsername = "user" + std::to_string(id);
  b.viewCount = id * 10;
  b.commentCount = id;
  return KWForumThread(b);
}

inline KWForumThreadList makeBatch(std::vector<uint64_t> ids, uint64_t start, uint64_t nextStart,
                                   uint32_t threadCount = 0) {
  KWForumThreadList batch;
  batch.forumID = 12;
  batch.start = start;
  batch.nextStart = nextStart;
  batch.threadCount = threadCount;
  std::vector<KWForumThread> threads;
  for (auto id : ids) threads.push_back(makeThread(id));
  batch.threads = std::move(threads);
  return batch;
}

// Each fetch is a request the test answers (or fails) later, by its index.
class ScriptedThreadListLogic : public KWForumThreadListLogic {
 public:
  using KWForumThreadListLogic::KWForumThreadListLogic;
  struct Request {
    bool first = false;
    uint64_t start = 0;
    rx::Subject<KWForumThreadList> answer;
  };

  std::optional<Batch> fetchPlaceholderBatch() override {
    if (holdCachedRead) return cachedRead.signal().take(1);
    if (!cached) return Batch::empty();
    return Batch::just(*cached);
  }
  std::optional<Batch> fetchFirstBatch() override { return ask(true, 0); }
  std::optional<Batch> fetchNextBatchWithStart(uint64_t start) override { return ask(false, start); }
  std::optional<rx::Signal<rx::Unit>> didUpdateFirstBatch() override { return changes.signal(); }

  void answer(size_t i, const KWForumThreadList& batch) {
    requests.at(i).answer.sendNext(batch);
    requests.at(i).answer.sendCompleted();
  }
  void fail(size_t i) { requests.at(i).answer.sendError(platform::Error("test", 1)); }

  std::optional<KWForumThreadList> cached;
  // The cached read ends when the test says so (through `cachedRead`).
  bool holdCachedRead = false;
  rx::Subject<KWForumThreadList> cachedRead;
  std::vector<Request> requests;
  rx::Subject<rx::Unit> changes;

 private:
  std::optional<Batch> ask(bool first, uint64_t start) {
    requests.push_back(Request{first, start, {}});
    return requests.back().answer.signal().take(1);
  }
};

// The rank icons a session's forum profile manager keeps.
struct KWForumScreensTestRankIcons : KWForumRankIcons {
  KWForumScreensTestRankIcons() {
    for (const char* name : {"forum_lvl_1", "forum_lvl_2", "forum_lvl_3", "forum_lvl_4"})
      icons.push_back(platform::ui::ImageAssets::shared().named(name));
  }
  const std::vector<std::shared_ptr<platform::ui::Image>>& profileRankIcon() const override { return icons; }
  std::vector<std::shared_ptr<platform::ui::Image>> icons;
};

class KWForumScreensTest : public KWForumManagerTest {
 protected:
  void SetUp() override {
    KWForumManagerTest::SetUp();
    ui_.emplace(tempDir());
    installManagers();
  }
  void TearDown() override {
    KWTestHub::install<KWForumManager>(*hub_, std::shared_ptr<KWForumManager>());
    KWTestHub::install<KWForumRankIcons>(*hub_, std::shared_ptr<KWForumRankIcons>());
    ui_.reset();
    KWForumManagerTest::TearDown();
  }
  void installManagers() {
    KWTestHub::install<KWForumManager>(*hub_, manager_);
    KWTestHub::install<KWForumRankIcons>(*hub_, std::make_shared<KWForumScreensTestRankIcons>());
  }
  void signInAndInstall(uint64_t uid) {
    signIn(uid);
    installManagers();
  }

  std::optional<UITestEnvironment> ui_;
};

}  // namespace tolvan::testing
