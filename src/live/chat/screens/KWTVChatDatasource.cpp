/*
 * Feeds the chat table from the live manager's signals: incoming lines enter list_, whose hooks
 * call back into didAdd(), and buildElements() turns the lines list_ shows into rows. Rows are
 * cached by sequence number, so a rebuild parses only lines that have no row yet. scrollState_ (0
 * at the bottom, 1 away from it) is shared by the follow hook and the button logic. Instances must
 * come from create(), because list_ is made in start() and most other methods dereference it.
 */
#include "live/chat/screens/KWTVChatDatasource.h"

#include "platform/foundation/WeakSelf.h"

#include "hub/KWClientStream.h"
#include "live/KWTVManager.h"
#include "live/chat/KWTVChatMessageAdaptor.h"
#include "live/chat/screens/KWTVChatMessageRichTextElement.h"
#include "live/chat/screens/KWTVChatSubscribedElement.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

namespace {

// The empty check also keeps the modulo from dividing by zero. With 5 colours, a draw of 13 picks
// index 3.
uint32_t randomNameColor(uint32_t themeType) {
  const auto& palette = KWTVManager::TVChatRoomUsernameColorForTheme(themeType);
  if (palette.empty()) return 0x62b44b;
  return palette[static_cast<size_t>(std::rand()) % palette.size()];
}

}  // namespace

std::shared_ptr<KWTVChatDatasource> KWTVChatDatasource::create(
    const std::shared_ptr<platform::ui::TableView>& tableView,
    std::weak_ptr<KWTVChatDatasourceDelegate> delegate, std::shared_ptr<KWTVManager> manager,
    KWScreenContext context, KWTVChatMessageAdaptor::EmoteURL emoteURL) {
  auto ds = std::make_shared<KWTVChatDatasource>();
  ds->setUp(tableView, {}, false);
  ds->delegate_ = std::move(delegate);
  ds->manager_ = std::move(manager);
  ds->context_ = std::move(context);
  ds->emoteURL_ = std::move(emoteURL);
  // Runs last because it reads manager_: started earlier, it would find no manager, make the list
  // for user 0 and subscribe to nothing.
  ds->start();
  return ds;
}

KWTVChatDatasource::~KWTVChatDatasource() = default;

void KWTVChatDatasource::start() {
  // The list owned here takes these hooks, so a strong capture would keep the datasource and its
  // list alive through each other.
  auto weak = platform::weakSelf(this);
  KWTVChatMessageList::Hooks hooks;
  hooks.didAdd = [weak](const KWTVChatMessageList::Entry& entry, std::optional<uint64_t> removed) {
    if (auto self = weak.lock()) self->didAdd(entry, removed);
  };
  hooks.restsAtBottom = [weak] {
    auto self = weak.lock();
    return !self || self->scrollState_ == 0;
  };
  hooks.followNewest = [weak] {
    auto self = weak.lock();
    auto table = self ? self->tableView() : nullptr;
    if (!table) return;
    if (auto last = self->indexPathOfLastElement())
      table->scrollToRow(*last, platform::ui::TableViewScrollPosition::Bottom, false);
  };
  auto manager = manager_.lock();
  // The list is made even when the manager is gone, so that list() and buildElements() have
  // something to read.
  list_ = KWTVChatMessageList::create(manager ? manager->stream().currentUserID() : 0, std::move(hooks));
  if (!manager) return;
  // Assigned directly and not through setGiftInfo(), as there are no rows yet to rebuild.
  giftInfo_ = manager->giftInfoMap();
  manager->didAddMessageForCurrentRoom().subscribe(lifetime_, [weak](const KWTVChatLines& lines) {
    if (auto self = weak.lock()) self->intakeRoomLines(lines);
  });
  // The viewer's own lines go straight to the list and skip the gift hand-over in
  // intakeRoomLines().
  manager->didAddOwnMessageForCurrentRoom().subscribe(lifetime_, [weak](const KWTVChatLines& lines) {
    if (auto self = weak.lock()) self->list_->intake(lines);
  });
  lifetime_.add(manager->giftInfoList().subscribeNext([weak](const KWTVGiftInfoList& info) {
    if (auto self = weak.lock()) self->setGiftInfo(info);
  }));
}

void KWTVChatDatasource::intakeRoomLines(const KWTVChatLines& lines) {
  if (lines.empty()) return;
  // The catalogue this list asked for may be late or lost while the manager
  // already has one from another of its requests: the room's gifts are read
  // with that one, not dropped.
  auto manager = manager_.lock();
  // Done before the intake so that both the new rows and extractGiftData() below read with this
  // catalogue.
  if (!giftInfo_ && manager && manager->giftInfoMap()) setGiftInfo(manager->giftInfoMap());
  list_->intake(lines);
  // Gift packs leave at intake, before their rows show.
  auto delegate = delegate_.lock();
  // An empty optional and false both differ from optional(true), so only an explicit yes gets past
  // here.
  if (!delegate || delegate->tvChatDatasourceShouldProcessGiftMessage() != std::optional<bool>(true)) return;
  delegate->tvChatDatasourceDidReceiveGiftMessage(
      *this, KWTVChatMessageAdaptor::extractGiftData(lines, giftInfo_ ? &*giftInfo_ : nullptr));
}

// Two catalogues count as the same when itemID, icon and flag match pair by pair, in order; the
// same gifts in another order are a change. The size test must stay ahead of std::equal, which
// reads as many items from the second list as the first one has.
void KWTVChatDatasource::setGiftInfo(const std::optional<KWTVGiftInfoList>& info) {
  const bool same =
      (!info && !giftInfo_) ||
      (info && giftInfo_ && info->gifts.has_value() == giftInfo_->gifts.has_value() &&
       (!info->gifts || info->gifts->size() == giftInfo_->gifts->size()) &&
       (!info->gifts || std::equal(info->gifts->begin(), info->gifts->end(), giftInfo_->gifts->begin(),
                                   [](const KWTVGiftInfo& a, const KWTVGiftInfo& b) {
                                     return a.itemID == b.itemID && a.icon == b.icon && a.flag == b.flag;
                                   })));
  // An equal catalogue causes no rebuild. This also ends the round trip in which buildElements()
  // subscribes to the catalogue and its answer comes back here.
  if (same) return;
  giftInfo_ = info;
  refreshAndCheck();
}

// Dropping the removed line's row keeps elementCache_ from growing past the list. The refresh
// comes before the delegate call, so the delegate is told after the table has been refreshed.
void KWTVChatDatasource::didAdd(const KWTVChatMessageList::Entry&, std::optional<uint64_t> removed) {
  if (removed) elementCache_.erase(*removed);
  refreshAndCheck();
  if (auto d = delegate_.lock()) d->tvChatDatasourceDidAddMessage(*this);
}

// Lines that give no element are not cached, so they are parsed again at each rebuild. That is how
// a gift row appears late: its line is skipped while the gift is unknown, then setGiftInfo()
// triggers a rebuild and the parse can succeed.
void KWTVChatDatasource::buildElements() {
  KWTVChatMessageAdaptor::Inputs inputs;
  inputs.giftInfo = giftInfo_ ? &*giftInfo_ : nullptr;
  inputs.subInfo = subInfo_ ? &*subInfo_ : nullptr;
  inputs.themeType = static_cast<uint32_t>(kwThemesOf(context_)->currentThemeType());
  auto manager = manager_.lock();
  inputs.currentUserID = manager ? manager->stream().currentUserID() : 0;
  inputs.currentUsername = currentUsername_;
  inputs.emoteURL = emoteURL_;
  RZElement::Elements rows;
  bool missingGift = false;
  for (const auto& entry : list_->shown()) {
    auto cached = elementCache_.find(entry.sequence);
    if (cached != elementCache_.end()) {
      rows.push_back(cached->second);
      continue;
    }
    // Drawn only for lines without a cached row, so a name already on screen does not change
    // colour at each refresh.
    inputs.fallbackNameColor = randomNameColor(inputs.themeType);
    auto parsed = KWTVChatMessageAdaptor::parseChatMessage(entry.line, inputs);
    if (!parsed) continue;
    // Noted before the element check, since a line with an unknown gift may have no element and
    // would be skipped first.
    if (parsed->result == KWTVChatParseGiftUnknown) missingGift = true;
    if (!parsed->element) continue;
    if (parsed->element->kind == KWTVChatRowContent::Kind::subscribed) {
      auto notice = std::make_shared<KWTVChatSubscribedElement>(parsed->element->elements,
                                                                parsed->element->hideIcon, context_);
      elementCache_[entry.sequence] = notice;
      rows.push_back(notice);
      continue;
    }
    // Cached rows keep this callback, so it holds the manager weakly, as the datasource does. Once
    // the manager is gone the lookup gives an empty signal.
    std::weak_ptr<KWTVManager> weakManager = manager_;
    auto row = std::make_shared<KWTVChatMessageRichTextElement>(
        parsed->element,
        [weakManager](uint64_t stickerID) -> rx::Signal<KWTVStickerInfo> {
          auto manager = weakManager.lock();
          return manager ? manager->tvStickerByID(stickerID) : rx::Signal<KWTVStickerInfo>::empty();
        },
        context_);
    elementCache_[entry.sequence] = row;
    rows.push_back(row);
  }
  rootElement()->setSections({RZSectionElement::create(std::move(rows))});
  if (missingGift && manager && !watchingCatalogue_) {
    // A row waits for a catalogue that knows its gift.
    watchingCatalogue_ = true;
    // The flag is already up here: should the signal answer during the subscription, the nested
    // rebuild will not subscribe a second time. It is never lowered, so this happens once per
    // datasource.
    auto weak = platform::weakSelf(this);
    lifetime_.add(manager->giftInfoList().subscribeNext([weak](const KWTVGiftInfoList& info) {
      if (auto self = weak.lock()) self->setGiftInfo(info);
    }));
  }
}

// Counts built rows, not shown lines: 5 shown lines of which one has an unknown gift and no
// element give 4.
size_t KWTVChatDatasource::rowCount() const {
  const auto& sections = rootElement()->sections();
  return sections.empty() ? 0 : sections.front()->rows().size();
}

std::optional<uint64_t> KWTVChatDatasource::newestSequence() const {
  if (list_->shown().empty()) return std::nullopt;
  return list_->shown().back().sequence;
}

void KWTVChatDatasource::refreshAndCheck() {
  refresh();
  checkScrollButton();
}

void KWTVChatDatasource::checkScrollButton() {
  bool show = false;
  if (!list_->shown().empty()) {
    if (scrollState_ == 1) {
      show = newestSequence() != lastSeenSequence_;
    } else {
      lastSeenSequence_ = newestSequence();
    }
  }
  if (auto d = delegate_.lock()) d->tvChatDatasourceShowScrollToBottom(*this, show);
}

void KWTVChatDatasource::scrollToBottomAnimated(bool animated) {
  lastSeenSequence_ = newestSequence();
  if (auto table = tableView())
    if (auto last = indexPathOfLastElement())
      table->scrollToRow(*last, platform::ui::TableViewScrollPosition::Bottom, animated);
  // Set without waiting for the animation, so lines that arrive while it runs count as seen and
  // the follow hook treats the view as at its bottom. The end of the animation measures the real
  // position.
  scrollState_ = 0;
  checkScrollButton();
}

void KWTVChatDatasource::updateScrollState() {
  scrollState_ = isScrollAtBottom() ? 0 : 1;
  checkScrollButton();
}

// While the view moves, only the button is checked, against the old state; the position is
// measured again when a drag, a glide or an animation ends.
void KWTVChatDatasource::scrollViewDidScroll(platform::ui::ScrollView&) {
  checkScrollButton();
}
void KWTVChatDatasource::scrollViewDidEndScrollingAnimation(platform::ui::ScrollView&) {
  updateScrollState();
}
void KWTVChatDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView&) {
  updateScrollState();
}
// The flag for a coming glide is ignored: the state is measured now and once more when the glide
// ends.
void KWTVChatDatasource::scrollViewDidEndDragging(platform::ui::ScrollView&, bool) {
  updateScrollState();
}

}  // namespace tolvan
