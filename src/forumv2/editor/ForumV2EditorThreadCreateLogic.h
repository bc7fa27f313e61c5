#pragma once
// The editor's logics that create a thread. `ForumV2EditorThreadCreateLogic`
// writes a new thread in a forum and offers the forum's drafts of the same
// kind (polls for a poll editor) for import once the drafts are synced;
// `ForumV2EditorThreadCreateFromDraftLogic` starts from a chosen draft.
// Sending from a draft publishes it (the draft is deleted once the thread
// exists). Left by its back button, an editor with something written keeps
// it as a draft (an imported or given remote draft is updated in place)
// unless it is unchanged from that draft; the notice "saved in drafts"
// shows only once the save succeeded, an error notice otherwise.

#include <cstdint>
#include <memory>
#include <optional>

#include "forumv2/ForumV2Drafts.h"
#include "forumv2/editor/ForumV2EditorLogic.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"

namespace tolvan {

class ForumV2Manager;

class ForumV2EditorThreadLogic : public ForumV2EditorLogic<uint64_t, ForumV2ThreadPayload> {
 public:
  rx::Result<ForumV2ThreadPayload, platform::Error> makePayload(ForumV2EditorHost& editor) override;
  std::optional<ForumV2PayloadError> validatePayload(const ForumV2ThreadPayload& payload) const override;

 protected:
  ForumV2EditorThreadLogic(KWScreenContext context, std::string title);
  std::shared_ptr<ForumV2Manager> manager() const;
  // The thread created (from `draft` when given), as its id.
  rx::SignalProducer<uint64_t> create(uint64_t forumID, ForumV2ThreadPayload payload,
                                      const std::optional<ForumV2Draft>& draft);
  // Leaving: the unsent content kept as a draft of `forumID` (replacing
  // `draft` when it is a remote one), unless empty or unchanged from it.
  void keepUnsent(ForumV2EditorHost& editor, uint64_t forumID, const std::optional<ForumV2Draft>& draft);

  KWScreenContext context_;
};

class ForumV2EditorThreadCreateLogic : public ForumV2EditorThreadLogic,
                                       public std::enable_shared_from_this<ForumV2EditorThreadCreateLogic> {
 public:
  ForumV2EditorThreadCreateLogic(KWScreenContext context, uint64_t forumID);
  uint64_t args() const { return forumID_; }
  const std::optional<ForumV2Draft>& importedDraft() const { return importedDraft_; }

  rx::SignalProducer<uint64_t> sendPayload(ForumV2ThreadPayload payload) override;
  void editorDidLoad(const std::shared_ptr<ForumV2EditorHost>& editor) override;
  void editorWillLeave(ForumV2EditorHost& editor) override;

 private:
  void offerDrafts(const std::weak_ptr<ForumV2EditorHost>& editor);
  void pickDraft(const std::weak_ptr<ForumV2EditorHost>& editor);

  uint64_t forumID_;
  std::optional<ForumV2Draft> importedDraft_;
  platform::Subscription drafts_;
  platform::Subscription picker_;
};

class ForumV2EditorThreadCreateFromDraftLogic
    : public ForumV2EditorThreadLogic,
      public std::enable_shared_from_this<ForumV2EditorThreadCreateFromDraftLogic> {
 public:
  ForumV2EditorThreadCreateFromDraftLogic(KWScreenContext context, ForumV2Draft draft);
  const ForumV2Draft& args() const { return draft_; }

  rx::SignalProducer<uint64_t> sendPayload(ForumV2ThreadPayload payload) override;
  void editorDidLoad(const std::shared_ptr<ForumV2EditorHost>& editor) override;
  void editorWillLeave(ForumV2EditorHost& editor) override;

 private:
  ForumV2Draft draft_;
};

}  // namespace tolvan
