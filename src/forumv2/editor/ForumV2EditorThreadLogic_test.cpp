// The editor logics over a stand-in editor, against the devserver's Forum
// V2 API as user 7 in forum 5: sending (a failure leaves didSend open for
// the retry), the draft offer and import, what leaving keeps as a draft, and
// the update and post logics' loads and sends.
#include <gtest/gtest.h>

#include "forumv2/ForumV2Error.h"
#include "forumv2/editor/ForumV2EditorThreadCreateLogic.h"
#include "forumv2/editor/ForumV2EditorUpdateAndPostLogics.h"
#include "forumv2/screens/ForumV2DraftsViewController.h"
#include "forumv2/screens/ForumV2ScreensTestFixture.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan::testing {
namespace {

// The editor screen as the logics see it: a payload to hand out, and what was asked of it.
class ThreadLogicTestEditor : public ForumV2EditorHost {
 public:
  // Handed out as it stands and replaced by whatever a logic applies, so an editor that loads a
  // draft and is then left alone gives back exactly that draft.
  ForumV2ThreadPayload payload;
  // When false the editor can produce no payload at all, which differs from a payload whose title
  // is blank.
  bool titleTyped = true;
  bool allowsVote = false;
  std::vector<uint64_t> categoriesLoaded;
  std::function<void()> importTap;
  std::vector<ForumV2ThreadPayload> applied;
  std::vector<std::optional<platform::Error>> saveReports;

  void loadCategories(uint64_t forumID) override { categoriesLoaded.push_back(forumID); }
  // Only a visible button stores its handler, so a non-null `importTap` tells a test that the
  // offer was made. A later hide would leave the old handler in place.
  void setImportDraftButton(bool visible, std::function<void()> onTap) override {
    if (visible) importTap = std::move(onTap);
  }
  bool voteHidden = false;
  std::string postContent = "A reply with words";
  std::vector<ForumV2PostPayload> appliedPosts;
  void hideVoteView() override { voteHidden = true; }
  bool allowsVoteAttachment() const override { return allowsVote; }
  rx::Result<ForumV2ThreadPayload, platform::Error> makeThreadPayloadFromEditor() override {
    if (!titleTyped)
      return rx::Result<ForumV2ThreadPayload, platform::Error>::failure(
          ForumV2Error::incompleteThread().toError());
    return rx::Result<ForumV2ThreadPayload, platform::Error>::success(payload);
  }
  void applyThreadPayloadToEditor(const ForumV2ThreadPayload& p) override {
    applied.push_back(p);
    payload = p;
  }
  rx::Result<ForumV2PostPayload, platform::Error> makePostPayloadFromEditor(
      uint64_t parent, std::optional<ForumV2ReferredPost> referred) override {
    ForumV2PostPayload p;
    p.content = postContent;
    p.parentPostID = parent;
    p.referredPost = std::move(referred);
    return rx::Result<ForumV2PostPayload, platform::Error>::success(p);
  }
  void applyPostPayloadToEditor(const ForumV2PostPayload& p) override { appliedPosts.push_back(p); }
  // The reporter captures the editor by raw pointer, so a test must let a running save finish
  // before its editor goes out of scope. An entry without an error stands for a successful save.
  std::function<void(const std::optional<platform::Error>&)> draftSaveReporter() override {
    return [this](const std::optional<platform::Error>& e) { saveReports.push_back(e); };
  }
};

class ForumV2EditorThreadLogicTest : public ForumV2ScreensTest {
 protected:
  void putDraft(uint64_t id, const std::string& title, bool poll) {
    putDraftOfUser7(5, id, title, "Body text", int64_t(id), poll);
  }
  // The callbacks set up by `watch` write into this struct by reference, so it has to stay where
  // it is while observed. `sub` comes last and is therefore destroyed before the fields they write
  // to.
  struct SendWatch {
    std::vector<uint64_t> values;
    std::optional<platform::Error> failure;
    bool completed = false;
    platform::Subscription sub;
  };
  template <class Logic>
  void watch(Logic& logic, SendWatch& w) {
    w.sub = logic.didSend().observe({.value = [&w](const uint64_t& v) { w.values.push_back(v); },
                                     .failed = [&w](const platform::Error& e) { w.failure = e; },
                                     .completed = [&w] { w.completed = true; }});
  }
  // Starts the screen's send of the editor's payload; true when it succeeded.
  template <class Logic>
  bool send(Logic& logic, ThreadLogicTestEditor& editor) {
    // Empty until one of the two callbacks runs. If neither does, the wait fails the test and the
    // send counts as failed.
    std::optional<bool> ok;
    // `value()` needs a payload that could be made, so `titleTyped` must be true for a thread. The
    // length rules are not checked here; a test calls `validatePayload` itself.
    auto run = logic.sendPayload(logic.makePayload(editor).value())
                   .start({.value = [&](const typename Logic::Sent&) { ok = true; },
                           .failed = [&](const platform::Error&) { ok = false; }});
    EXPECT_TRUE(runUntil([&] { return ok.has_value(); }));
    return ok.value_or(false);
  }
  size_t serverDrafts() { return api_->drafts(7, 5).size(); }
};

TEST_F(ForumV2EditorThreadLogicTest, AFailedSendLeavesDidSendOpenForTheRetry) {
  auto logic = std::make_shared<ForumV2EditorThreadCreateLogic>(hub_->screenContext(), 5);
  EXPECT_EQ(logic->mode(), EditorMode::thread);
  EXPECT_EQ(logic->title(), "New thread");
  ThreadLogicTestEditor editor;
  editor.payload = {"A fine title", "Some content here", {}, 0};
  EXPECT_EQ(logic->validatePayload(editor.payload), std::nullopt);
  SendWatch w;
  watch(*logic, w);
  // The 500 is meant for one request only, so the second send below gets the server's normal
  // answer.
  api_->setAnswer("POST", "/threads", 500, nullptr, 1);
  EXPECT_FALSE(send(*logic, editor));
  // The failure reached the caller of `sendPayload` but not the observers of `didSend`, which has
  // neither failed nor completed and can still deliver the retry's result.
  EXPECT_FALSE(w.failure);
  EXPECT_FALSE(w.completed);
  EXPECT_TRUE(send(*logic, editor));
  ASSERT_EQ(w.values.size(), 1u);
  EXPECT_TRUE(w.completed);
  // The value delivered is the id of the created thread, so the server must know it under forum 5.
  ASSERT_TRUE(api_->thread(5, w.values[0]));
  EXPECT_EQ(serverDrafts(), 0u);  // no draft touched
}

TEST_F(ForumV2EditorThreadLogicTest, TheDraftOfferImportsADraftOfTheEditorsKindWhichTheSendPublishes) {
  putDraft(1, "Plain draft", false);
  putDraft(2, "Poll draft", true);
  auto logic = std::make_shared<ForumV2EditorThreadCreateLogic>(hub_->screenContext(), 5);
  // Logic and editor are both shared: the logic hands out references to itself, and
  // `editorDidLoad` takes a shared editor, which the draft offer then holds weakly.
  auto editor = std::make_shared<ThreadLogicTestEditor>();
  logic->editorDidLoad(editor);
  EXPECT_EQ(editor->categoriesLoaded, (std::vector<uint64_t>{5}));
  // The offer waits for the drafts to be synced, so the button is not expected right after
  // `editorDidLoad`.
  ASSERT_TRUE(runUntil([&] { return editor->importTap != nullptr; }));
  editor->importTap();
  settle();
  auto* picker = dynamic_cast<ForumV2DraftsViewController*>(nav_->topViewController());
  ASSERT_TRUE(picker);
  // The server holds two drafts, but this editor allows no vote, so the poll draft is left out and
  // one row remains.
  ASSERT_TRUE(runUntil([&] { return picker->datasource()->drafts().size() == 1; }));
  auto row = picker->datasource()->rootElement()->sections().at(0)->rows().at(0);
  row->onTap()(*row);
  settle();
  ASSERT_EQ(editor->applied.size(), 1u);
  EXPECT_EQ(editor->applied[0].title, "Plain draft");
  ASSERT_TRUE(logic->importedDraft());
  EXPECT_TRUE(send(*logic, *editor));
  // The draft is deleted after the thread has been created, so the count may drop from 2 to 1 only
  // some time after the send reports success.
  ASSERT_TRUE(runUntil([&] { return serverDrafts() == 1; }));  // published, so deleted
  EXPECT_EQ(api_->drafts(7, 5)[0]["title"], "Poll draft");
}

TEST_F(ForumV2EditorThreadLogicTest, LeavingKeepsWhatWasWrittenAsADraftOnlyWhenItIsNew) {
  struct Case {
    const char* name;
    ForumV2ThreadPayload payload;
    bool titleTyped;
    bool saved;
  };
  // The first two cases save nothing for different reasons: a payload that is blank once trimmed,
  // and a payload that could not be made.
  const Case cases[] = {
      {"only white space in the title", {"   \n ", "", {}, 0}, true, false},
      {"no title typed at all", {}, false, false},
      {"something written", {"Half a thought", "to finish", {}, 0}, true, true},
  };
  size_t expected = 0;
  for (const auto& c : cases) {
    auto logic = std::make_shared<ForumV2EditorThreadCreateLogic>(hub_->screenContext(), 5);
    ThreadLogicTestEditor editor;
    editor.payload = c.payload;
    editor.titleTyped = c.titleTyped;
    SendWatch w;
    watch(*logic, w);
    // Leaving ends `didSend` with the cancelled error whether or not a draft is kept, and does so
    // before returning: the checks below do not wait.
    logic->editorWillLeave(editor);
    ASSERT_TRUE(w.failure) << c.name;
    EXPECT_EQ(w.failure->code(), int64_t(CommonErrors::userCancelled)) << c.name;
    EXPECT_EQ(w.failure->domain(), kCommonErrorsDomain) << c.name;
    // Drafts stay on the server from one case to the next, so the expected count adds up: 0, 0,
    // then 1.
    expected += c.saved;
    // Waiting is limited to the case that saves, since no report ever comes in the others.
    if (c.saved) ASSERT_TRUE(runUntil([&] { return !editor.saveReports.empty(); })) << c.name;
    // Gives a save that should not happen time to show itself before the drafts and reports are
    // counted.
    settle();
    EXPECT_EQ(serverDrafts(), expected) << c.name;
    // "Saved in drafts" only after the save succeeded.
    ASSERT_EQ(editor.saveReports.size(), c.saved ? 1u : 0u) << c.name;
    if (c.saved) EXPECT_FALSE(editor.saveReports[0]) << c.name;
  }

  // From a remote draft: unchanged, nothing is saved; a new category updates it in place.
  putDraft(9, "Remote draft", false);
  // The draft was put straight on the server, so it has to be synced before `loadDrafts` can
  // return it as a remote draft.
  value(manager_->syncDrafts(5));
  std::optional<ForumV2Draft> remote;
  for (const auto& d : value(manager_->loadDrafts(5)))
    if (ForumV2DraftPayload(d).title == "Remote draft") remote = d;
  ASSERT_TRUE(remote);
  // Category 0 leaves the payload equal to the draft, so nothing is saved; category 3 is the one
  // difference and causes a save. The unchanged round goes first, while `remote` still matches the
  // server.
  for (uint32_t category : {0u, 3u}) {
    auto logic = std::make_shared<ForumV2EditorThreadCreateFromDraftLogic>(hub_->screenContext(), *remote);
    auto editor = std::make_shared<ThreadLogicTestEditor>();
    logic->editorDidLoad(editor);
    ASSERT_EQ(editor->applied.size(), 1u);
    // Loading has just copied the draft into the editor's payload, so title and content already
    // match and only the category can differ.
    editor->payload.categoryID = category;
    logic->editorWillLeave(*editor);
    if (category) ASSERT_TRUE(runUntil([&] { return !editor->saveReports.empty(); }));
    settle();
    EXPECT_EQ(editor->saveReports.size(), category ? 1u : 0u);
  }
  // `expected` is 1 from the cases above and draft 9 makes 2; a third would mean the update had
  // created a new draft.
  EXPECT_EQ(serverDrafts(), expected + 1);  // updated in place, not added
  bool updated = false;
  // Looks through all the drafts, because the half-written thread's draft is there too and the
  // order is not relied on.
  for (const auto& d : api_->drafts(7, 5)) updated |= d["draft_id"] == 9 && d["category"] == 3;
  EXPECT_TRUE(updated);
}

TEST_F(ForumV2EditorThreadLogicTest, UpdateAndPostLogicsLoadWhatTheyEditAndSendIt) {
  api_->seedThreads(5, 2);
  // The arguments are forum 5, thread 2 and the payload to show; the thread itself must exist on
  // the server for the send to change it.
  ForumV2EditorThreadUpdateByBridgeLogic update(hub_->screenContext(),
                                                {5, 2, {"Thread 2", "Old words here", {}, 0}});
  EXPECT_EQ(update.mode(), EditorMode::thread);
  auto editor = std::make_shared<ThreadLogicTestEditor>();
  update.editorDidLoad(editor);
  EXPECT_EQ(editor->categoriesLoaded, (std::vector<uint64_t>{5}));
  EXPECT_TRUE(editor->voteHidden);
  ASSERT_EQ(editor->applied.size(), 1u);
  editor->payload.title = "Thread 2, edited";
  EXPECT_TRUE(send(update, *editor));
  EXPECT_EQ((*api_->thread(5, 2))["title"], "Thread 2, edited");
  update.editorWillLeave(*editor);  // keeps nothing
  EXPECT_EQ(serverDrafts(), 0u);

  ForumV2EditorPostCreateLogic post(hub_->screenContext(), {5, 2});
  EXPECT_EQ(post.mode(), EditorMode::post);
  std::optional<ForumV2PostCreateResponse> created;
  auto watchPost = post.didSend().observeValues([&](const ForumV2PostCreateResponse& r) { created = r; });
  // Four characters without an attachment are one short of the minimum of 5. `makePayload` still
  // succeeds, as only `validatePayload` judges length.
  editor->postContent = "abcd";
  EXPECT_EQ(post.validatePayload(post.makePayload(*editor).value()), ForumV2PayloadError::content);
  editor->postContent = "A reply with words";
  EXPECT_TRUE(send(post, *editor));
  ASSERT_TRUE(created);
  ASSERT_EQ(api_->posts(5, 2).size(), 1u);

  ForumV2PostPayload quoting;
  quoting.content = "A reply with words";
  quoting.parentPostID = 77;
  // An empty quote is enough: the mode depends on whether a quote is present, not on what it
  // holds.
  quoting.referredPost = ForumV2ReferredPost{};
  // Edits the post created above, so this part depends on that send having delivered its id.
  ForumV2EditorPostUpdateLogic edit(hub_->screenContext(), {5, 2, created->postID, quoting});
  EXPECT_EQ(edit.mode(), EditorMode::postWithRefer);
  edit.editorDidLoad(editor);
  ASSERT_EQ(editor->appliedPosts.size(), 1u);
  const auto payload = edit.makePayload(*editor).value();
  EXPECT_EQ(payload.parentPostID, 77u);  // the quote stays the post's
  editor->postContent = "A reply, edited";
  EXPECT_TRUE(send(edit, *editor));
  EXPECT_EQ(api_->posts(5, 2).at(0)["content"], "A reply, edited");
  // The same logic without a quote falls back to the plain post mode.
  EXPECT_EQ(ForumV2EditorPostUpdateLogic(hub_->screenContext(), {5, 2, 1, {}}).mode(), EditorMode::post);
}

}  // namespace
}  // namespace tolvan::testing
