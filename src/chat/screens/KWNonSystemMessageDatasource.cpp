/*
 * Supplies the rows of a one-to-one or group chat's message list and passes their taps on to the
 * screen. The base makes a row for each message element, and this class then installs itself as
 * that row's delegate by its type. Taps come back through those callbacks and are relayed to
 * delegate_, held weakly, so they are dropped once the screen is gone. A notice section about
 * buddy or blocked status may follow the message sections.
 */
#include "chat/screens/KWNonSystemMessageDatasource.h"

#include "platform/foundation/WeakSelf.h"

#include "chat/KWChatVM.h"
#include "chat/screens/KWMessageAccessories.h"
#include "chat/screens/KWMessageDatasourceElementSticker.h"
#include "chat/screens/KWMessageListReads.h"
#include "chat/screens/KWMessageListSource.h"
#include "chat/screens/KWMessagePictureRules.h"
#include "store/KWUserVM.h"
#include "store/MoxChat.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZRootElement.h"
#include "util/PhraseLookup.h"

namespace tolvan {

// The way to build a usable instance: the delegates are in place before setUpDatasource runs, and
// the subscription needs an object that a shared_ptr already owns.
std::shared_ptr<KWNonSystemMessageDatasource> KWNonSystemMessageDatasource::create(
    std::shared_ptr<KWChatVM> chat, const std::shared_ptr<platform::ui::TableView>& tableView,
    std::weak_ptr<KWMessageProtocol> delegate, std::weak_ptr<KWMessageBaseDatasourceDelegate> listDelegate,
    std::shared_ptr<KWMessageListSource> source, KWScreenContext context,
    std::weak_ptr<KWOverrideNextResponderProtocol> responder) {
  auto ds = std::make_shared<KWNonSystemMessageDatasource>(std::move(context));
  ds->setDelegates(std::move(delegate), std::move(listDelegate));
  ds->setUpDatasource(tableView, chat, source, std::move(responder));
  // Only a buddy chat shows the not-a-buddy notice, so only there does a change of the buddy list
  // call for a refresh. The handler holds the datasource weakly, so the subscription does not keep
  // it alive.
  if (chat && source && chat->chatID().chatType() == MoxChat::kTypeBuddy) {
    std::weak_ptr<KWNonSystemMessageDatasource> weak = ds;
    source->didUpdateBuddyList().subscribe(ds->lifetime(), [weak](const rx::Unit&) {
      if (auto s = weak.lock()) s->refresh();
    });
  }
  return ds;
}

void KWNonSystemMessageDatasource::setDelegates(std::weak_ptr<KWMessageProtocol> delegate,
                                                std::weak_ptr<KWMessageBaseDatasourceDelegate> listDelegate) {
  delegate_ = std::move(delegate);
  setMessageBaseDelegate(std::move(listDelegate));
}

KWNonSystemMessageDatasource::SectionPtr KWNonSystemMessageDatasource::noticeSection(
    const char* key, const std::string& text) {
  // A reference into the dictionary, so the assignment below also stores the section. Later calls
  // with the same key return that same section, and their text is not used.
  auto& section = sectionDict()[key];
  if (!section) {
    section = KWMessageSection::accessorySection(key);
    auto row = std::make_shared<KWMessageAccessoryBuddyStatus>();
    row->setText(text);
    section->setRows({row});
  }
  return section;
}

// Yields at most one notice, and the buddy check wins: a blocked partner who is not a buddy gets
// the buddy notice, a blocked buddy the blocked one. A partner not found in the list's context
// counts as not a buddy. Null means no notice.
KWNonSystemMessageDatasource::SectionPtr KWNonSystemMessageDatasource::buddyStatusAlertSection() {
  if (!chat()) return nullptr;
  if (chat()->chatID().chatType() == MoxChat::kTypeBuddy) {
    auto partner = kwListUser(listContext(), chat()->chatID().chatID());
    if (!partner || !partner->isBuddy) {
      return noticeSection(kBuddyStatusSectionKey, kwPhraseOf(listContext(), "ky_msg_alert_not_buddy"));
    }
  }
  if (chat()->isBlocked())
    return noticeSection(kBlockedStatusSectionKey, "This chat has been blocked by you");
  return nullptr;
}

void KWNonSystemMessageDatasource::buildElements() {
  // Starts from the base's sections on each build, so a notice that no longer applies drops out by
  // itself.
  auto sections = baseSections();
  if (auto notice = buddyStatusAlertSection()) sections.push_back(notice);
  rootElement()->setSections(std::move(sections));
}

std::shared_ptr<KWMessageDatasourceElementBase>
KWNonSystemMessageDatasource::datasourceElementForMessageElement(const KWMessageElementVM& element) {
  // The base decides the row's type; null means the element gets no row, and there is nothing to
  // wire.
  auto row = KWMessageBaseDatasource::datasourceElementForMessageElement(element);
  if (!row) return nullptr;
  auto self = std::static_pointer_cast<KWNonSystemMessageDatasource>(platform::sharedSelf(this));
  if (auto image = std::dynamic_pointer_cast<KWMessageDatasourceElementImage>(row)) {
    image->setImageDelegate(self);
    image->setDelegate(std::weak_ptr<KWMessageProtocol>(self));
  } else if (auto rich = std::dynamic_pointer_cast<KWMessageDatasourceElementRichText>(row)) {
    rich->setDelegate(std::weak_ptr<KWMessageRichTextDelegate>(self));
  } else if (auto app = std::dynamic_pointer_cast<KWMessageDatasourceElementApp>(row)) {
    // Link and picture shares get their extra delegate here and then, like other app rows, the
    // general one below.
    if (auto link = std::dynamic_pointer_cast<KWMessageDatasourceElementAppLink>(row))
      link->setAppLinkDelegate(self);
    if (auto picture = std::dynamic_pointer_cast<KWMessageDatasourceElementAppImage>(row))
      picture->setAppImageDelegate(self);
    app->setElemAppDelegate(std::weak_ptr<KWMessageProtocol>(self));
  } else if (auto sticker = std::dynamic_pointer_cast<KWMessageDatasourceElementPicture>(row)) {
    sticker->setDelegate(std::weak_ptr<KWMessageProtocol>(self));
  }
  return row;
}

void KWNonSystemMessageDatasource::messageDatasourceElementImageDidTapOnImageElement(
    KWMessageDatasourceElementImage& row) {
  // A row without an element has nothing to open, so its tap is ignored.
  if (row.messageElementVM()) didTapImageMessage(*row.messageElementVM());
}

void KWNonSystemMessageDatasource::datasourceElementAppLinkDidTapOnURL(KWMessageDatasourceElementAppLink&,
                                                                       const platform::URL& url) {
  didTapURL(url);
}

void KWNonSystemMessageDatasource::datasourceElementAppImageTappedOnImage(
    KWMessageDatasourceElementAppImage& row) {
  // A picture inside a game share takes the same path as a tap on a picture message.
  if (row.messageElementVM()) didTapImageMessage(*row.messageElementVM());
}

void KWNonSystemMessageDatasource::didTapImageMessage(const KWMessageElementVM& element) {
  if (auto d = delegate_.lock()) d->didTapImageMessage(element);
}

// Links in rich text and links in app rows meet in didTapURL, so a change to link handling there
// covers both.
void KWNonSystemMessageDatasource::richTextViewDidTapURL(KWRichTextView&, const platform::URL& url) {
  didTapURL(url);
}

void KWNonSystemMessageDatasource::didTapURL(const platform::URL& url) {
  // Every parsed link goes on: the screen's link policy is the one gate
  // (web pages and the app's own deep links open, the rest is refused).
  if (auto d = delegate_.lock()) d->didTapURL(url);
}

void KWNonSystemMessageDatasource::richTextViewDidTapOnPhoneNumber(KWRichTextView&,
                                                                   const std::string& phoneNumber) {
  // A number that cannot be turned into a call URL stops here and the screen is not told of the
  // tap.
  if (!kwCallURLForPhoneNumber(phoneNumber)) return;
  if (auto d = delegate_.lock()) d->didTapPhoneNumber(phoneNumber);
}

void KWNonSystemMessageDatasource::didTapStatusView(const KWMessageElementVM& element) {
  if (auto d = delegate_.lock()) d->didTapStatusView(element);
}

void KWNonSystemMessageDatasource::forwardMessage(const KWMessageElementVM& element) {
  if (auto d = delegate_.lock()) d->forwardMessage(element);
}

}  // namespace tolvan
