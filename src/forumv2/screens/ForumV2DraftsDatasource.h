#pragma once
// The rows of a user's thread drafts in one forum, local and remote
// together, newest first, filtered by kind (polls, the rest, or all). It
// shows what the device holds at once, then syncs with the server and
// shows the result; a pull syncs again; every change of the drafts on the
// device reloads. In normal mode a tapped row sends its draft on
// `didSelectDraft`; in selection mode a tap ticks or unticks it, and a mode
// change drops every tick. Without drafts one empty-state row shows.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "forumv2/ForumV2Drafts.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "rx/HotSignal.h"
#include "rx/SignalProducer.h"
#include "ui/elements/RZElementsDatasource.h"
#include "webapi/CommonWebResponses.h"

namespace tolvan {

class ForumV2Manager;
class ForumV2Opts;
class KWClientStream;

// Which drafts a drafts list shows.
enum class ForumV2DraftVCContentType : int { vote = 0, normal = 1, all = 2 };

class ForumV2DraftsDatasource : public RZElementsDatasource {
 public:
  // Starts at once: the device's drafts, then a sync with the server.
  static std::shared_ptr<ForumV2DraftsDatasource> create(
      const std::shared_ptr<platform::ui::TableView>& tableView, std::shared_ptr<ForumV2Opts> opts,
      KWScreenContext context, uint32_t portalGameID);
  ForumV2DraftsDatasource();
  ~ForumV2DraftsDatasource() override;

  ForumV2DraftVCContentType contentType() const { return contentType_; }
  // Applies from the next drafts applied on.
  void setContentType(ForumV2DraftVCContentType type) { contentType_ = type; }
  uint32_t mode() const { return mode_; }
  void setMode(uint32_t mode);

  rx::HotSignal<ForumV2Draft, rx::NoError> didSelectDraft() const { return didSelectDraft_.output; }
  const std::vector<ForumV2Draft>& drafts() const { return drafts_; }

  // The device's drafts applied; one Ok.
  rx::SignalProducer<Ok> reloadDrafts();
  // A sync with the server, then a reload; fails once the list is gone.
  rx::SignalProducer<Ok> syncAndReloadDrafts();
  std::vector<ForumV2Draft> selectedDrafts() const;
  // Drops the ticked drafts from the list (deleting them is the caller's).
  void removeSelectedDrafts();

  void buildElements() override;

 private:
  std::shared_ptr<ForumV2Manager> manager() const;
  void applyDrafts(const std::vector<ForumV2Draft>& drafts);
  std::shared_ptr<RZElement> makeDraftElement(const ForumV2Draft& draft);

  std::shared_ptr<ForumV2Opts> opts_;
  KWScreenContext context_;
  uint32_t portalGameID_ = 0;
  ForumV2DraftVCContentType contentType_ = ForumV2DraftVCContentType::all;
  uint32_t mode_ = 0;
  std::vector<ForumV2Draft> drafts_;
  std::unordered_map<ForumV2Draft, std::shared_ptr<RZElement>, ForumV2DraftHash> cachedElems_;
  rx::HotSignal<ForumV2Draft, rx::NoError>::Pipe didSelectDraft_;
  platform::Subscription reload_;
  platform::Subscription sync_;
  platform::Subscription pull_;
  platform::Subscription updates_;
};

}  // namespace tolvan
