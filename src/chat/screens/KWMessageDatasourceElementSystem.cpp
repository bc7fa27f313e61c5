/*
 * Derives texts, buttons and users from a system-chat message and writes them into its cell.
 * setMessageElementVM does the deriving, and configure copies the result into a cell. The same
 * configure serves the displayed cell and the shared sizing cell, so a row is measured with the
 * content it shows. Button taps return through closures that hold the row weakly, and the row
 * passes them to its weak delegate.
 */
#include "chat/screens/KWMessageDatasourceElementSystem.h"

#include "platform/foundation/WeakSelf.h"

#include <cmath>

#include "chat/KWMessageElementTexts.h"
#include "chat/screens/KWMessageListReads.h"
#include "protocol/body/KWMessageElement.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {

const platform::ui::Color kRed = platform::ui::Color::fromRGBHex(0xe73a39);
const platform::ui::Color kGrey = platform::ui::Color::fromRGBHex(0x7e7e7e);

// Adapts a user to what the avatar view asks for. It reads the user at each call, so a changed
// avatar id is seen later. The user must not be null: nothing here checks, and cellForTableView
// tests it before building one.
class RequestAvatarUser final : public KWAvatarViewUser {
 public:
  explicit RequestAvatarUser(std::shared_ptr<KWUserVM> vm) : vm_(std::move(vm)) {}
  std::optional<std::string> avatar_avatarId() const override {
    // An empty id counts as no avatar, just like an absent one.
    if (!vm_->avatarId || vm_->avatarId->empty()) return std::nullopt;
    return std::string(vm_->avatarId->begin(), vm_->avatarId->end());
  }
  uint64_t avatar_userId() const override { return vm_->userId; }

 private:
  std::shared_ptr<KWUserVM> vm_;
};

}  // namespace

double KWMessageDatasourceElementSystem::requiredHeightForWidth(double width) {
  if (!(width > 0) || !std::isfinite(width)) return 0;
  // The stored height is reused only for exactly the same width and message text. After measuring
  // at 320, another call at 320 returns at once, while 375 measures again. A height of 0 counts as
  // not measured yet.
  if (myHeight_ > 0 && width == myWidth_ && myMessageTxt_ == messageTxt_) return myHeight_;
  auto& cell = sizingCell();
  // The sizing cell is shared between rows and may still hold another row's content, so it is
  // filled again before each measurement.
  configure(cell);
  myHeight_ = cell.fittingHeight(width);
  myWidth_ = width;
  myMessageTxt_ = messageTxt_;
  return myHeight_;
}

// --- Events and notifications ----------------------------------------------------------

std::shared_ptr<RZElementCell> KWMessageDatasourceElementEvent::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWSystemMessageCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier);
}

KWSystemMessageCell& KWMessageDatasourceElementEvent::sizingCell() const {
  // Built on first use and then kept, so measuring many rows costs one cell.
  static const auto cell =
      RZElementCell::make<KWSystemMessageCell>(platform::ui::TableViewCellStyle::Default, std::string());
  return *cell;
}

void KWMessageDatasourceElementEvent::configure(KWSystemMessageCell& cell) const {
  // All three values are written even when empty, because the cell may carry those of another row.
  cell.setMessageTxt(messageTxt_);
  cell.setAvatarURL(avatarURL_);
  cell.setButtonConfig(panelConfigs_);
}

void KWMessageDatasourceElementEvent::setMessageElementVM(const KWMessageElementVM& vm) {
  KWMessageDatasourceElementSystem::setMessageElementVM(vm);
  const auto& e = vm.messageElement();
  eventUsers_.clear();
  panelConfigs_.clear();
  avatarURL_.reset();
  // An event type that is not supported falls through to the "unsupported" phrase, as does a list
  // without a text context. Such a row has no users, icon or button.
  const bool shown = (e.type == KWMessageElement::Event && e.supportsEventType()) ||
                     e.type == KWMessageElement::Notification;
  auto texts = shown ? listContext().port<KWMessageTextContext>() : nullptr;
  if (!texts) {
    messageTxt_ = kwPhraseOf(listContext(), "ky_label_unsupported_message");
    return;
  }
  messageTxt_ = kwPreviewText(e, *texts);
  if (e.type == KWMessageElement::Event) {
    // A copy, so that the single uid can join the list; 0 means there is none. With uids 5 and 7
    // and uid 9, the users 5, 7 and 9 are looked up in that order. Users that are not found are
    // skipped, and an id present in both places is listed twice.
    std::vector<uint64_t> ids = e.event->uids;
    if (e.event->uid) ids.push_back(e.event->uid);
    for (uint64_t id : ids) {
      if (auto user = kwListUser(listContext(), id)) eventUsers_.push_back(std::move(user));
    }
    return;
  }
  const auto& note = e.notification.get();
  if (!note.icon.empty()) avatarURL_ = platform::URL::parse(note.icon);
  // Only the first link counts: if it is empty there is no button, even when others follow.
  if (!note.links.empty() && !note.links.front().empty()) {
    // The row owns the panel configs and they own this closure, so a strong reference would keep
    // the row alive in a cycle.
    auto weak = platform::weakSelf(this);
    const std::string title =
        note.linkName.empty() ? kwPhraseOf(listContext(), "ky_comments_more") : note.linkName;
    panelConfigs_.push_back(KWButtonPanelConfig::make(title, kRed, [weak] {
      if (auto self = weak.lock()) self->didTapLink();
    }));
  }
}

void KWMessageDatasourceElementEvent::didTapLink() {
  // The link is read again at tap time.
  if (!messageElementVM()) return;
  const auto& e = messageElementVM()->messageElement();
  // The type is tested first because only a notification element may have its notification read.
  if (e.type != KWMessageElement::Notification || e.notification->links.empty()) return;
  const std::string& link = e.notification->links.front();
  if (link.empty()) return;
  if (auto d = delegate_.lock()) d->datasourceElementEventDidTapOnURL(*this, platform::URL::parse(link));
}

std::shared_ptr<platform::ui::TableViewCell> KWMessageDatasourceElementEvent::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = KWMessageDatasourceElementSystem::cellForTableView(tableView);
  if (auto system = std::dynamic_pointer_cast<KWSystemMessageCell>(cell)) configure(*system);
  return cell;
}

void KWMessageDatasourceElementRequest::setMessageElementVM(const KWMessageElementVM& vm) {
  KWMessageDatasourceElementSystem::setMessageElementVM(vm);
  const auto& e = vm.messageElement();
  // Everything derived is reset first, so an early return below leaves no name, button or user of
  // the former message.
  panelConfigs_.clear();
  avatarUserVM_.reset();
  otherUserID_ = 0;
  messageTxt_.clear();
  secondaryTxt_.clear();
  if (e.type != KWMessageElement::Request) return;
  const auto& request = e.request.get();
  auto weak = platform::weakSelf(this);
  // Status 1 gives two buttons that answer the request; 3 and 4 give one grey button without an
  // action. Other values leave the list empty, which makes configure hide the panel. This runs
  // before the request type is looked at, so other kinds of request get their buttons too.
  switch (request.status) {
    case 1:
      panelConfigs_.push_back(
          KWButtonPanelConfig::make(kwPhraseOf(listContext(), "ky_label_request_accept"), kRed, [weak] {
            if (auto s = weak.lock()) s->didTapAccepted(true);
          }));
      panelConfigs_.push_back(
          KWButtonPanelConfig::make(kwPhraseOf(listContext(), "ky_label_request_decline"), kGrey, [weak] {
            if (auto s = weak.lock()) s->didTapAccepted(false);
          }));
      break;
    case 3:
      panelConfigs_.push_back(
          KWButtonPanelConfig::make(kwPhraseOf(listContext(), "ky_label_request_accepted"), kGrey));
      break;
    case 4:
      panelConfigs_.push_back(
          KWButtonPanelConfig::make(kwPhraseOf(listContext(), "ky_label_request_declined"), kGrey));
      break;
    default:
      break;
  }
  // Other kinds of request stop here, with no text, no user and an other-party id of 0.
  if (request.requestType != kBuddyRequest) return;
  const bool mine = request.requesterUID == kwListCurrentUserID(listContext());
  // The row is about whoever is not the current user. For current user 10, a request from 10 to 20
  // and one from 20 to 10 both give 20, but with different phrases.
  const uint64_t other = mine ? request.targetID : request.requesterUID;
  otherUserID_ = other;
  avatarUserVM_ = kwListUser(listContext(), other);
  // A user that is not found is shown by the number, such as "20".
  const std::string name = avatarUserVM_ ? avatarUserVM_->displayName() : std::to_string(other);
  // The name is only ever an argument, never the format.
  messageTxt_ = kwFormatPhrase(
      kwPhraseOf(listContext(), mine ? "ky_user_accepted_buddy_request" : "ky_notify_add_buddy_request"),
      {name});
  // The requester's words are shown only to the receiving side.
  if (!mine) secondaryTxt_ = request.requestMessage;
}

std::shared_ptr<RZElementCell> KWMessageDatasourceElementRequest::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWSystemMessageCellButtonPanel>(platform::ui::TableViewCellStyle::Default,
                                                             reuseIdentifier);
}

KWSystemMessageCell& KWMessageDatasourceElementRequest::sizingCell() const {
  // This has to be the button panel class, since configure leaves any other cell untouched.
  static const auto cell = RZElementCell::make<KWSystemMessageCellButtonPanel>(
      platform::ui::TableViewCellStyle::Default, std::string());
  return *cell;
}

void KWMessageDatasourceElementRequest::configure(KWSystemMessageCell& cell) const {
  auto* request = dynamic_cast<KWSystemMessageCellButtonPanel*>(&cell);
  if (!request) return;
  // A panel keeps its buttons when given none, so a reused cell of an
  // unanswerable request would show the last row's buttons: hide them instead.
  request->panel()->setConfigs(panelConfigs_);
  request->panel()->setHidden(panelConfigs_.empty());
  request->setMessageTxt(messageTxt_);
  request->setSecondaryMessageTxt(secondaryTxt_);
}

std::vector<std::shared_ptr<KWUserVM>> KWMessageDatasourceElementRequest::usersForUpdateAndReloadTable()
    const {
  // Keeps a null pointer out of the returned list when the user was not found.
  if (!avatarUserVM_) return {};
  return {avatarUserVM_};
}

std::shared_ptr<platform::ui::TableViewCell> KWMessageDatasourceElementRequest::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = KWMessageDatasourceElementSystem::cellForTableView(tableView);
  if (auto system = std::dynamic_pointer_cast<KWSystemMessageCell>(cell)) {
    configure(*system);
    // Both branches set the navigation flag, so a reused cell does not keep the choice made for
    // its previous row.
    if (avatarUserVM_) {
      system->avatarView().setUser(std::make_shared<RequestAvatarUser>(avatarUserVM_));
      system->avatarView().setShouldNavigateToProfile(true);
    } else {
      system->avatarView().setType(KWAvatarView::SystemChat);
      system->avatarView().setShouldNavigateToProfile(false);
    }
  }
  return cell;
}

void KWMessageDatasourceElementRequest::didTapAccepted(bool accepted) {
  // The row only reports the answer; its buttons stay as they are until a message is set again.
  if (auto d = delegate_.lock()) d->messageDatasourceElementRequestRespondAccepted(*this, accepted);
}

}  // namespace tolvan
