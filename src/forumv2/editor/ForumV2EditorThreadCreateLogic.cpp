/*
 * Creates threads, either from an editor that opens without a draft or from one that opens on a
 * given draft. Both logics share the base's steps for sending and for keeping unsent content, and
 * pass in the forum and the draft, if there is one. That draft decides whether sending publishes
 * it or creates a new thread, and whether leaving updates a stored draft or saves a new one. The
 * first logic starts without a draft and gains one when the user picks it through the import
 * button, which appears once a sync has found drafts.
 */
#include "forumv2/editor/ForumV2EditorThreadCreateLogic.h"

#include "forum/screens/KWForumNavigation.h"
#include "forumv2/ForumProfileWebService.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/editor/ForumV2EditorText.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "forumv2/screens/KWForumV2Navigation.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/language/KWLanguage.h"
#include "util/KWErrorUtility.h"
#include "util/ReactiveErrors.h"
#include "webapi/CommonWebResponses.h"

namespace tolvan {

// One shared error code lets an opener tell a user who went back from a real failure.
platform::Error forumV2EditorCancelledError() {
  return makeError(CommonErrors::userCancelled);
}

ForumV2EditorThreadLogic::ForumV2EditorThreadLogic(KWScreenContext context, std::string title)
    : ForumV2EditorLogic(EditorMode::thread, std::move(title)), context_(std::move(context)) {}

// Null once the hub is gone, so callers check the result before each use.
std::shared_ptr<ForumV2Manager> ForumV2EditorThreadLogic::manager() const {
  auto hub = context_.lockHub();
  return hub ? hub->manager<ForumV2Manager>() : nullptr;
}

rx::Result<ForumV2ThreadPayload, platform::Error> ForumV2EditorThreadLogic::makePayload(
    ForumV2EditorHost& editor) {
  return editor.makeThreadPayloadFromEditor();
}

std::optional<ForumV2PayloadError> ForumV2EditorThreadLogic::validatePayload(
    const ForumV2ThreadPayload& payload) const {
  return validateThreadPayload(payload);
}

// Sends the payload as edited, with the draft it came from if there is one, and reduces the
// response to the new thread's ID. Without a manager the error goes to whoever starts the
// producer, and `didSend` stays open as it does for other failed sends.
rx::SignalProducer<uint64_t> ForumV2EditorThreadLogic::create(uint64_t forumID, ForumV2ThreadPayload payload,
                                                              const std::optional<ForumV2Draft>& draft) {
  auto m = manager();
  if (!m) return rx::SignalProducer<uint64_t>::error(KWErrorUtility::wrongSessionError());
  auto made = draft ? m->publishDraft(forumID, std::move(payload), *draft)
                    : m->createThread(forumID, std::move(payload));
  return forwardingToDidSend(made.map([](const ForumV2ThreadCreateResponse& r) { return r.threadID; }));
}

// Ends `didSend` with the cancel on every path, and saves a draft only when there is something new
// to keep. If the payload cannot be built, as when the title field has no text, nothing is saved.
void ForumV2EditorThreadLogic::keepUnsent(ForumV2EditorHost& editor, uint64_t forumID,
                                          const std::optional<ForumV2Draft>& draft) {
  auto made = editor.makeThreadPayloadFromEditor();
  if (!made.ok()) return cancelled();
  const ForumV2ThreadPayload payload = made.value();
  // The title is trimmed for this test, so one made of blanks counts as empty. Any content or
  // attachment is enough to go on to the save.
  if (forumV2PayloadTitle(payload.title).empty() && payload.content.empty() && payload.attachments.empty())
    return cancelled();
  // A draft that was opened or imported and left unchanged is not written again.
  if (draft && payload == ForumV2DraftPayload(*draft)) return cancelled();
  // Comes before the save so that the opener gets its answer without waiting for the network; the
  // save's outcome never reaches `didSend`.
  cancelled();
  auto m = manager();
  if (!m) return;
  // Null both without a draft and for a draft of another kind than remote. Neither has a server ID
  // to update, so both are saved as a new server draft.
  const auto* remote = draft ? std::get_if<ForumV2RemoteDraft>(&*draft) : nullptr;
  auto save = remote ? m->updateRemoteDraft(forumID, remote->draftID, payload)
                     : m->saveDraftToServer(forumID, payload);
  // The save outlives the editor; its outcome shows over the editor's navigation.
  auto report = editor.draftSaveReporter();
  // The handlers capture the reporter and not the logic, so they can still run after the logic is
  // gone.
  save.start({.value =
                  [report](const Ok&) {
                    if (report) report(std::nullopt);
                  },
              .failed =
                  [report](const platform::Error& e) {
                    if (report) report(e);
                  }})
      .detach();
}

ForumV2EditorThreadCreateLogic::ForumV2EditorThreadCreateLogic(KWScreenContext context, uint64_t forumID)
    : ForumV2EditorThreadLogic(std::move(context), localizedPhraseForKey("ky_forumv2_create_thread")),
      forumID_(forumID) {}

rx::SignalProducer<uint64_t> ForumV2EditorThreadCreateLogic::sendPayload(ForumV2ThreadPayload payload) {
  return create(forumID_, std::move(payload), importedDraft_);
}

void ForumV2EditorThreadCreateLogic::editorDidLoad(const std::shared_ptr<ForumV2EditorHost>& editor) {
  if (!editor) return;
  editor->loadCategories(forumID_);
  offerDrafts(editor);
}

// Syncs first and then loads the drafts, and shows the import button if there are any. The logic,
// the manager and the editor are held weakly throughout, so a slow sync keeps none of them alive.
void ForumV2EditorThreadCreateLogic::offerDrafts(const std::weak_ptr<ForumV2EditorHost>& editor) {
  auto m = manager();
  if (!m) return;
  std::weak_ptr<ForumV2EditorThreadCreateLogic> weak = platform::weakSelf(this);
  std::weak_ptr<ForumV2Manager> weakManager = m;
  const uint64_t forumID = forumID_;
  // Errors of the sync and of the read are swallowed: no drafts, no button.
  drafts_ = m->syncDrafts(forumID)
                .flatMap(rx::FlattenStrategy::latest,
                         [weak, weakManager, forumID](const Ok&) {
                           auto manager = weakManager.lock();
                           // The editor may close while the sync runs; the error then ends the
                           // chain before any drafts are read.
                           if (!weak.lock() || !manager)
                             return rx::SignalProducer<std::vector<ForumV2Draft>>::error(
                                 reactiveError(ReactiveErrors::weakRefIsNil));
                           return manager->loadDrafts(forumID);
                         })
                .start({.value = [weak, editor](const std::vector<ForumV2Draft>& drafts) {
                  auto self = weak.lock();
                  auto shown = editor.lock();
                  if (!self || !shown || drafts.empty()) return;
                  // The editor holds this closure, so a strong reference to the editor here would
                  // form a cycle.
                  shown->setImportDraftButton(true, [weak, editor] {
                    if (auto me = weak.lock()) me->pickDraft(editor);
                  });
                }});
}

// Does nothing if the editor, the hub or the navigation port is gone by the time of the tap.
void ForumV2EditorThreadCreateLogic::pickDraft(const std::weak_ptr<ForumV2EditorHost>& editor) {
  auto shown = editor.lock();
  if (!shown || !context_.lockHub()) return;
  auto hub = context_.lockHub();
  if (!hub->ports().has<KWForumV2Navigation>()) return;
  // Stays 0 when there is no forum navigation port, no portal game callback, or no value from it.
  uint32_t game = 0;
  if (hub->ports().has<KWForumNavigation>()) {
    const auto& services = context_.port<KWForumNavigation>()->services();
    if (services.portalGameID) game = services.portalGameID().value_or(0);
  }
  // A poll editor offers poll drafts only, a plain one the others.
  const auto kind =
      shown->allowsVoteAttachment() ? ForumV2DraftVCContentType::vote : ForumV2DraftVCContentType::normal;
  std::weak_ptr<ForumV2EditorThreadCreateLogic> weak = platform::weakSelf(this);
  picker_ = context_.port<KWForumV2Navigation>()
                ->presentForumV2DraftPickerProducer(std::make_shared<ForumV2Opts>(forumID_, game), kind)
                .start({.value = [weak, editor](const ForumV2Draft& draft) {
                  auto self = weak.lock();
                  auto target = editor.lock();
                  if (!self || !target) return;
                  // From here on, sending publishes this draft and leaving compares the content
                  // with it. Picking again replaces it, and the newly picked draft's content is
                  // applied to the editor.
                  self->importedDraft_ = draft;
                  target->applyThreadPayloadToEditor(ForumV2DraftPayload(draft));
                }});
}

void ForumV2EditorThreadCreateLogic::editorWillLeave(ForumV2EditorHost& editor) {
  keepUnsent(editor, forumID_, importedDraft_);
}

ForumV2EditorThreadCreateFromDraftLogic::ForumV2EditorThreadCreateFromDraftLogic(KWScreenContext context,
                                                                                 ForumV2Draft draft)
    : ForumV2EditorThreadLogic(std::move(context), localizedPhraseForKey("ky_forumv2_create_thread")),
      draft_(std::move(draft)) {}

rx::SignalProducer<uint64_t> ForumV2EditorThreadCreateFromDraftLogic::sendPayload(
    ForumV2ThreadPayload payload) {
  // The draft is always passed, so this logic publishes and never takes the path that creates a
  // plain thread. The forum comes from the draft itself.
  return create(ForumV2DraftForumID(draft_), std::move(payload), draft_);
}

void ForumV2EditorThreadCreateFromDraftLogic::editorDidLoad(
    const std::shared_ptr<ForumV2EditorHost>& editor) {
  if (!editor) return;
  editor->loadCategories(ForumV2DraftForumID(draft_));
  editor->applyThreadPayloadToEditor(ForumV2DraftPayload(draft_));
}

void ForumV2EditorThreadCreateFromDraftLogic::editorWillLeave(ForumV2EditorHost& editor) {
  // Leaving without edits only cancels; an edited remote draft is updated in place.
  keepUnsent(editor, ForumV2DraftForumID(draft_), draft_);
}

}  // namespace tolvan
