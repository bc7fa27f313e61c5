/*
 * Translates message content both ways: a received info becomes a list of elements archived in the
 * record, and a record's first element becomes an info again. On receipt,
 * kwUpdateMessageContentWithMoxDataMessageInfo calls kwDecodeMessageInfo, which picks the body's
 * format by message type and gathers the users it names. For sending, kwSetOutgoingElement
 * archives the element, and kwMessageInfo reads it back and has kwEncodeSendableElement build most
 * bodies. The archived list is where both directions meet, so a field must pass through decoder,
 * archive and encoder to survive a round trip.
 */
#include "chat/KWMessageInfoCodec.h"

#include <algorithm>
#include <chrono>

#include "chat/KWMessageElementArchive.h"
#include "protocol/MoxClientDataImageInfo.h"
#include "protocol/MoxClientDataRichTextInfo.h"
#include "protocol/MoxDataAppMessage.h"
#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxDataEventMessage.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataNotificationMessage.h"
#include "protocol/MoxDataRequestInfo.h"
#include "protocol/MoxDataStickerMessage.h"
#include "protocol/MoxDataUidList.h"
#include "protocol/body/KWMessageBodyCodec.h"
#include "store/MoxMessage.h"

namespace tolvan {
namespace {

// Event types and request types are numbered separately: kEventBuddyAdd and kRequestBuddyAdd are
// both 257 but are compared with different fields.
constexpr uint32_t kEventBuddyAdd = 257;
constexpr uint32_t kEventMemberAdd = 769;
constexpr uint32_t kEventMemberLeave = 770;
constexpr uint32_t kEventDisband = 771;
constexpr uint32_t kEventOwnerChange = 772;
constexpr uint32_t kRequestBuddyAdd = 257;

// Borrows the bytes instead of copying them, so the vector has to outlive the view. Absent bytes
// give an empty view, which spares the callers a test for a missing field.
MoxByteView messageInfoCodecView(const std::optional<std::vector<uint8_t>>& bytes) {
  return bytes ? MoxByteView(bytes->data(), bytes->size()) : MoxByteView();
}
std::string text(const std::optional<std::vector<uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}
std::vector<uint8_t> bytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}

KWImageInfo messageInfoCodecImageFrom(const MoxClientDataImageInfo& i) {
  KWImageInfo out;
  out.md5 = text(i.md5());
  out.fileID = text(i.fileId());
  out.imageType = i.imageType().value_or(0);
  out.fmt = i.fmt().value_or("");
  out.width = i.width().value_or(0);
  out.height = i.height().value_or(0);
  out.url = i.url().value_or("");
  return out;
}

// The conditions decide which fields appear in the encoded bytes, so changing one alters what is
// sent, even though messageInfoCodecImageFrom reads unset and empty alike. A picture with nothing
// but the md5 "m5" yields that md5 and image type 0; the md5 and type are set even when empty or
// zero.
std::shared_ptr<MoxClientDataImageInfo> imageInfoOf(const KWImageInfo& i) {
  auto out = std::make_shared<MoxClientDataImageInfo>();
  out->setMd5(bytesOf(i.md5));
  if (!i.fileID.empty()) out->setFileId(bytesOf(i.fileID));
  out->setImageType(i.imageType);
  if (!i.fmt.empty()) out->setFmt(i.fmt);
  if (i.width) out->setWidth(i.width);
  if (i.height) out->setHeight(i.height);
  if (!i.url.empty()) out->setUrl(i.url);
  return out;
}

}  // namespace

// Chooses by event type which ids count as users. With current user 1, a buddy add with uid 1 and
// related id 7 gives {7}; a member leave looks at uid alone, and a disband gives nothing. An id
// can appear twice here, since kwDecodeMessageInfo is what removes duplicates.
std::vector<uint64_t> kwUserFromEventMessage(const MoxDataEventMessage& event, uint64_t currentUserID) {
  const uint32_t type = event.eventType().value_or(0);
  // Returns before the filters below, so the current user stays in the list and the event's own
  // uid is not added.
  if (type == kEventMemberAdd)
    return MoxDataUidList::objectFromData(messageInfoCodecView(event.data()))->uids();
  std::vector<uint64_t> out;
  // Zero counts as a missing id, so a uid of 0 is dropped like an absent one.
  const uint64_t uid = event.uid().value_or(0);
  if (uid && uid != currentUserID &&
      (type == kEventBuddyAdd || type == kEventMemberLeave || type == kEventOwnerChange))
    out.push_back(uid);
  const uint64_t related = event.relatedId().value_or(0);
  if (related && related != currentUserID && (type == kEventOwnerChange || type == kEventBuddyAdd))
    out.push_back(related);
  return out;
}

// A missing message type counts as 0 and is read as rich text. The event and buddy request
// branches also add user ids, which are sorted and made unique at the end.
KWReceivedContent kwDecodeMessageInfo(const MoxDataMessageInfo& info, const KWMessageBodyCodec& codec,
                                      uint64_t currentUserID) {
  KWReceivedContent out;
  const auto body = messageInfoCodecView(info.message());
  switch (info.messageType().value_or(0)) {
    case 0:
    case 1: {
      // The body has the text and tags, the side data the pictures they refer to, so the pictures
      // must be gathered before the body is decoded. Null entries in the list are skipped.
      auto side = MoxClientDataRichTextInfo::objectFromData(messageInfoCodecView(info.data()));
      std::vector<KWImageInfo> images;
      for (const auto& i : side->images()) {
        if (i) images.push_back(messageInfoCodecImageFrom(*i));
      }
      out.elements =
          codec.decodeRichTextBody(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()),
                                   KWMessageBodyCodec::imageMap(images));
      break;
    }
    case 10: {
      auto event = MoxDataEventMessage::objectFromData(body);
      KWEventInfo e;
      e.eventType = event->eventType().value_or(0);
      e.uid = event->uid().value_or(0);
      e.relatedID = event->relatedId().value_or(0);
      // The event's data field changes meaning with its type: a uid list for a member add, a
      // discussion info for a disband. For other types it is not read.
      if (e.eventType == kEventMemberAdd)
        e.uids = MoxDataUidList::objectFromData(messageInfoCodecView(event->data()))->uids();
      if (e.eventType == kEventDisband && event->data()) {
        e.discussionName = MoxDataDiscussionInfo::objectFromData(messageInfoCodecView(event->data()))->name();
      }
      out.elements = {KWMessageElement::ofEvent(std::move(e))};
      // Reads the protocol object because e has already been moved into the element.
      out.userIDs = kwUserFromEventMessage(*event, currentUserID);
      break;
    }
    case 11: {
      auto n = MoxDataNotificationMessage::objectFromData(body);
      KWNotificationInfo note{n->title().value_or(""), n->content().value_or("")};
      note.links = n->links();
      note.linkName = n->linkName().value_or("");
      note.icon = n->icon().value_or("");
      out.elements = {KWMessageElement::ofNotification(std::move(note))};
      break;
    }
    case 12: {
      auto r = MoxDataRequestInfo::objectFromData(body);
      KWRequestInfo req{r->requestType().value_or(0), r->requesterUid().value_or(0),
                        r->targetId().value_or(0), r->requestId().value_or(0), r->status().value_or(0)};
      if (const auto& words = r->requestMessage()) req.requestMessage.assign(words->begin(), words->end());
      // Other request types still give a request element but name no users. A request from 8 to
      // current user 1 names {8}.
      if (req.requestType == kRequestBuddyAdd) {
        if (r->requesterUid() && req.requesterUID != currentUserID) out.userIDs.push_back(req.requesterUID);
        if (r->targetId() && req.targetID != currentUserID) out.userIDs.push_back(req.targetID);
      }
      out.elements = {KWMessageElement::ofRequest(req)};
      break;
    }
    case 13: {
      auto a = MoxDataAppMessage::objectFromData(body);
      KWAppInfo app;
      app.displayType = a->displayType().value_or(0);
      // Title and app id are taken over without a default, unlike the text fields below, so the
      // encoder can hand them back as they came.
      app.title = a->title();
      app.text = a->text().value_or("");
      app.message = a->message().value_or("");
      app.uris = a->uris();
      app.appID = a->appId();
      app.openID = a->openId().value_or("");
      app.mediaTag = a->mediaTag().value_or("");
      app.data = a->data().value_or("");
      app.image = a->image().value_or("");
      out.elements = {KWMessageElement::ofApp(std::move(app))};
      break;
    }
    case 30: {
      auto s = MoxDataStickerMessage::objectFromData(body);
      out.elements = {
          KWMessageElement::ofSticker({s->stickerType().value_or(0), s->stickerName().value_or(""),
                                       s->path().value_or(""), s->fileId().value_or("")})};
      break;
    }
    default:
      out.elements = {KWMessageElement::unknownElement()};
      break;
  }
  // std::unique drops just neighbouring duplicates, so the sort must come first: {6, 5, 6} becomes
  // {5, 6, 6}, then {5, 6}. Callers therefore get ascending ids, not the message's order.
  std::sort(out.userIDs.begin(), out.userIDs.end());
  out.userIDs.erase(std::unique(out.userIDs.begin(), out.userIDs.end()), out.userIDs.end());
  return out;
}

std::vector<uint64_t> kwUpdateMessageContentWithMoxDataMessageInfo(MoxMessage& message,
                                                                   const MoxDataMessageInfo& info,
                                                                   const KWMessageBodyCodec& codec,
                                                                   uint64_t currentUserID) {
  // Missing side data is stored as empty bytes, which replaces whatever the record held before.
  message.setDataValue(info.data().value_or(std::vector<uint8_t>()));
  KWReceivedContent content = kwDecodeMessageInfo(info, codec, currentUserID);
  message.setMessageValue(kwArchiveElements(content.elements));
  // A member of a local is not moved implicitly on return; without std::move the vector would be
  // copied.
  return std::move(content.userIDs);
}

// Type, body and side data all come from the archived element; the record's own message type and
// data fields are not consulted.
std::shared_ptr<MoxDataMessageInfo> kwMessageInfo(const MoxMessage& message) {
  const std::vector<KWMessageElement> elements = kwUnarchiveElements(message.messageValue());
  if (elements.empty()) return nullptr;
  const KWMessageElement& e = elements.front();
  auto info = std::make_shared<MoxDataMessageInfo>();
  info->setSessionId(static_cast<uint64_t>(message.chatIDValue()));
  info->setSessionType(static_cast<uint32_t>(message.chatTypeValue()));
  info->setMessageId(static_cast<uint64_t>(message.messageIDValue()));
  info->setFromUid(static_cast<uint64_t>(message.fromUserIDValue()));
  info->setUniqueId(static_cast<uint64_t>(message.seqIDValue()));
  info->setFlag(static_cast<uint32_t>(message.flagValue()));
  // A record without a create time leaves the field unset. The cast cuts to whole seconds, so
  // 12,345,678 ms becomes 12,345.
  if (auto created = message.createTimeValue()) {
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(created->time_since_epoch()).count();
    info->setCreateTime(static_cast<uint32_t>(secs));
  }
  if (e.type == KWMessageElement::StoreSticker) {
    // Only the messenger's own chats carry a store sticker.
    MoxDataStickerMessage sticker;
    sticker.setStickerType(e.sticker->stickerType);
    sticker.setStickerName(e.sticker->name);
    sticker.setPath(e.sticker->path);
    sticker.setFileId(e.sticker->fileID);
    info->setMessageType(30);
    info->setMessage(sticker.convertToData());
    return info;
  }
  auto encoded = kwEncodeSendableElement(e);
  if (!encoded) return nullptr;
  info->setMessageType(encoded->messageType);
  info->setMessage(std::move(encoded->message));
  info->setData(std::move(encoded->data));
  return info;
}

std::optional<KWEncodedElement> kwEncodeSendableElement(const KWMessageElement& e) {
  switch (e.type) {
    case KWMessageElement::RichText:
    case KWMessageElement::Sticker:
    case KWMessageElement::Image: {
      std::vector<KWImageInfo> images;
      // Writes the body and collects in images the pictures it refers to. Without a body the
      // element cannot be sent.
      auto body = KWMessageBodyCodec::encodeBody(e, images);
      if (!body) return std::nullopt;
      KWEncodedElement out{1, bytesOf(*body), std::nullopt};
      // The side data lists the pictures the body's tags refer to; with no
      // picture to carry there is none, whatever the element's kind.
      if (!images.empty()) {
        MoxClientDataRichTextInfo side;
        std::vector<std::shared_ptr<MoxClientDataImageInfo>> list;
        for (const auto& i : images) list.push_back(imageInfoOf(i));
        side.setImages(std::move(list));
        out.data = side.convertToData();
      }
      return out;
    }
    case KWMessageElement::App: {
      MoxDataAppMessage app;
      app.setDisplayType(e.app->displayType);
      app.setAppId(e.app->appID);
      app.setTitle(e.app->title);
      // Empty fields stay unset, as the share left them.
      auto text = [](const std::string& t) {
        return t.empty() ? std::nullopt : std::optional<std::string>(t);
      };
      app.setOpenId(text(e.app->openID));
      app.setText(text(e.app->text));
      app.setImage(text(e.app->image));
      app.setUris(e.app->uris);
      app.setMessage(text(e.app->message));
      app.setData(text(e.app->data));
      app.setMediaTag(text(e.app->mediaTag));
      return KWEncodedElement{13, app.convertToData(), std::nullopt};
    }
    default:
      return std::nullopt;
  }
}

// An app element gets type 13 and any other kind 1, matching kwEncodeSendableElement for the kinds
// it can encode. The record's side data is left alone, since kwMessageInfo builds it from the
// element.
void kwSetOutgoingElement(MoxMessage& message, const KWMessageElement& element) {
  message.setMessageValue(kwArchiveElements({element}));
  message.setMessageTypeValue(element.type == KWMessageElement::App ? 13 : 1);
}

KWMessageElement kwImageElementFromUpload(const std::string& fileName, const std::string& md5,
                                          const std::string& downloadURL, double width, double height) {
  KWMessageElement e;
  e.type = KWMessageElement::Image;
  e.imageKind = KWMessageElement::FileService;
  KWImageInfo info;
  info.url = downloadURL;
  info.md5 = md5;
  info.fileID = fileName;
  info.imageType = 2;
  // Fractions are cut, so 10.7 gives 10. The comparison is false for negative sizes and NaN, which
  // keeps them out of a cast that is undefined for NaN and for -1 or below; they become 0, and
  // imageInfoOf then leaves the size unset.
  info.width = width > 0 ? static_cast<uint32_t>(width) : 0;
  info.height = height > 0 ? static_cast<uint32_t>(height) : 0;
  e.imageInfo = std::move(info);
  return e;
}

// Sets just the kind and the cache address. imageInfo stays unset, so code that wants an md5 or a
// size must test for it first.
KWMessageElement kwImageElementFromCache(const std::string& cachedURL) {
  KWMessageElement e;
  e.type = KWMessageElement::Image;
  e.imageKind = KWMessageElement::LocalCache;
  e.cacheURL = cachedURL;
  return e;
}

}  // namespace tolvan
