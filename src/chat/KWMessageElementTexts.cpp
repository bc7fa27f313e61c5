#include "chat/KWMessageElementTexts.h"

#include "protocol/body/KWMessageBodyCodec.h"

namespace tolvan {
namespace {

std::string bracketed(const std::string& x) {
  return "[" + x + "]";
}

// A user not known yet reads by the default name with the id ("User 10009"),
// never as a gap in the sentence.
std::string nameOrDefault(const KWMessageTextContext& c, uint64_t uid) {
  if (auto n = c.userName(uid)) return *n;
  return kwFormatPhrase(c.phrase("ky_user_name_default"), {std::to_string(uid)});
}

std::string eventText(const KWEventInfo& e, const KWMessageTextContext& c) {
  const uint64_t me = c.currentUserID();
  switch (e.eventType) {
    case 257:
      return kwFormatPhrase(c.phrase("ky_friend_start_chat"),
                            {nameOrDefault(c, e.uid == me ? e.relatedID : e.uid)});
    case 769: {
      std::string names;
      for (const auto& n : c.userNames(e.uids)) {
        if (!names.empty()) names += ", ";
        names += n;
      }
      return kwFormatPhrase(c.phrase("ky_user_joined_discussion"), {names});
    }
    case 770:
      return kwFormatPhrase(c.phrase("ky_user_left_discussion"), {nameOrDefault(c, e.uid)});
    case 771: {
      std::string name;
      if (auto d = c.discussionName(e.relatedID))
        name = *d;
      else if (e.discussionName)
        name = *e.discussionName;
      else
        name = kwFormatPhrase(c.phrase("ky_group_name_default"), {std::to_string(e.relatedID)});
      return kwFormatPhrase(c.phrase("ky_label_group_disbanded"), {name});
    }
    case 772: {
      std::string first =
          e.relatedID == me ? c.phrase("ky_starting_sentence_you") : nameOrDefault(c, e.relatedID);
      std::string second = e.uid == me ? c.phrase("ky_non_starting_sentence_you") : nameOrDefault(c, e.uid);
      return kwFormatPhrase(c.phrase("ky_discussion_ownership_transfer"), {first, second});
    }
    default:
      return {};
  }
}

std::string requestText(const KWRequestInfo& r, const KWMessageTextContext& c) {
  if (r.requestType != 257) return "Request!";
  if (r.requesterUID == c.currentUserID())
    return kwFormatPhrase(c.phrase("ky_user_accepted_buddy_request"), {nameOrDefault(c, r.targetID)});
  return kwFormatPhrase(c.phrase("ky_notify_add_buddy_request"), {nameOrDefault(c, r.requesterUID)});
}

std::string appText(const KWAppInfo& a, const KWMessageTextContext& c, bool notif) {
  switch (a.displayType) {
    case KWAppInfo::Link: {
      std::string t = a.title ? *a.title : (a.uris.empty() ? std::string() : a.uris.front());
      return kwFormatPhrase(c.phrase("ky_message_hint_game_url"), {t});
    }
    case KWAppInfo::Image:
      return notif ? bracketed(c.phrase("ky_notify_image")) : std::string();
    case KWAppInfo::Text:
      return c.phrase("ky_message_hint_game_formatted");
    default:
      if (!a.message.empty()) return a.message;
      if (!a.text.empty()) return a.text;
      if (!notif) return a.title.value_or(std::string());
      if (a.title && !a.title->empty()) return *a.title;
      return c.phrase("ky_message_hint_game_formatted");
  }
}

std::string stickerNotif(const KWStickerInfo& s, const KWMessageTextContext& c) {
  return bracketed(s.name.empty() ? c.phrase("ky_notify_emoticon") : s.name);
}

}  // namespace

std::vector<std::string> KWMessageTextContext::userNames(const std::vector<uint64_t>& userIDs) const {
  std::vector<std::string> names;
  for (uint64_t id : userIDs) {
    if (auto n = userName(id)) names.push_back(std::move(*n));
  }
  return names;
}

std::string kwFormatPhrase(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      out.push_back(format[i]);
      continue;
    }
    std::string_view rest = format.substr(i + 1);
    size_t len = 0;
    if (rest[0] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    for (std::string_view spec : {"@", "d", "u", "lld", "llu", "ld", "lu"}) {
      if (rest.substr(0, spec.size()) == spec) {
        len = spec.size();
        break;
      }
    }
    if (len == 0) {
      out.push_back('%');
      continue;
    }
    if (next < args.size()) out += args[next];
    ++next;
    i += len;
  }
  return out;
}

std::string kwPreviewText(const KWMessageElement& e, const KWMessageTextContext& c) {
  switch (e.type) {
    case KWMessageElement::RichText: {
      std::string out;
      for (const auto& r : e.runs) {
        switch (r.type) {
          case KWRichTextRun::Text:
          case KWRichTextRun::Phone:
            out += r.text;
            break;
          case KWRichTextRun::Emoticon:
            out += bracketed(c.phrase("ky_notify_emoji"));
            break;
          case KWRichTextRun::Link:
            out += bracketed(c.phrase("ky_link"));
            break;
        }
      }
      return out;
    }
    case KWMessageElement::Sticker:
      return c.phrase("ky_notify_emoticon");
    case KWMessageElement::Image:
      return c.phrase("ky_notify_image");
    case KWMessageElement::Event:
      return eventText(e.event, c);
    case KWMessageElement::Request:
      return requestText(e.request, c);
    case KWMessageElement::Notification:
      return e.notification->content.empty() ? e.notification->title : e.notification->content;
    case KWMessageElement::App:
      return appText(e.app, c, false);
    case KWMessageElement::StoreSticker:
      return stickerNotif(e.sticker, c);
    default:
      return {};
  }
}

std::string kwNotifText(const KWMessageElement& e, const KWMessageTextContext& c) {
  switch (e.type) {
    case KWMessageElement::Sticker:
      return bracketed(c.phrase("ky_notify_emoticon"));
    case KWMessageElement::Image:
      return bracketed(c.phrase("ky_notify_image"));
    case KWMessageElement::App:
      return appText(e.app, c, true);
    default:
      return kwPreviewText(e, c);
  }
}

bool kwIsPreviewImage(const KWMessageElement& e) {
  return e.type == KWMessageElement::Sticker || e.type == KWMessageElement::Image ||
         (e.type == KWMessageElement::App && e.app->displayType == KWAppInfo::Image);
}

std::string kwStoreStickerURL(const KWStickerInfo& s, const KWMessageTextContext& c) {
  switch (s.stickerType) {
    case KWStickerInfo::Custom:
      return s.fileID.empty() ? std::string() : c.fileDownloadURL(s.fileID, false);
    case KWStickerInfo::System: {
      const std::string base = c.cdnBase();
      if (base.empty()) return {};
      return KWMessageBodyCodec::resourceURL(base + "mox/resource/sticker/", s.path);
    }
    default:
      return {};
  }
}

}  // namespace tolvan
