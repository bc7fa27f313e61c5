#include "chat/KWMessageElementArchive.h"

#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

using nlohmann::json;

json imageJSON(const KWImageInfo& i) {
  return {{"md5", i.md5}, {"file_id", i.fileID}, {"image_type", i.imageType}, {"fmt", i.fmt},
          {"width", i.width}, {"height", i.height}, {"url", i.url}};
}
KWImageInfo imageFrom(const json& j) {
  KWImageInfo i;
  i.md5 = j.value("md5", "");
  i.fileID = j.value("file_id", "");
  i.imageType = j.value("image_type", 0u);
  i.fmt = j.value("fmt", "");
  i.width = j.value("width", 0u);
  i.height = j.value("height", 0u);
  i.url = j.value("url", "");
  return i;
}

json elementJSON(const KWMessageElement& e) {
  json j{{"type", e.type}};
  switch (e.type) {
    case KWMessageElement::RichText: {
      json runs = json::array();
      for (const auto& r : e.runs) {
        json rj{{"type", r.type}, {"text", r.text}, {"path", r.path}, {"url", r.url}};
        if (r.imageInfo) rj["image"] = imageJSON(*r.imageInfo);
        runs.push_back(std::move(rj));
      }
      j["runs"] = std::move(runs);
      break;
    }
    case KWMessageElement::Sticker:
    case KWMessageElement::Image:
      if (e.imageInfo) j["image"] = imageJSON(*e.imageInfo);
      j["path"] = e.path;
      j["sticker_url"] = e.stickerURL;
      j["image_kind"] = e.imageKind;
      j["image_url"] = e.imageURL;
      j["thumbnail_url"] = e.thumbnailURL;
      j["cache_url"] = e.cacheURL;
      break;
    case KWMessageElement::Event:
      j["event"] = {{"event_type", e.event.eventType}, {"uid", e.event.uid}, {"related_id", e.event.relatedID},
                    {"uids", e.event.uids}};
      if (e.event.discussionName) j["event"]["name"] = *e.event.discussionName;
      break;
    case KWMessageElement::Request:
      j["request"] = {{"request_type", e.request.requestType}, {"requester_uid", e.request.requesterUID},
                      {"target_id", e.request.targetID}};
      break;
    case KWMessageElement::Notification:
      j["notification"] = {{"title", e.notification.title}, {"content", e.notification.content}};
      break;
    case KWMessageElement::App:
      j["app"] = {{"display_type", e.app.displayType}, {"text", e.app.text}, {"message", e.app.message},
                  {"uris", e.app.uris}};
      if (e.app.title) j["app"]["title"] = *e.app.title;
      j["cache_url"] = e.cacheURL;
      break;
    case KWMessageElement::StoreSticker:
      j["sticker"] = {{"sticker_type", e.sticker.stickerType}, {"name", e.sticker.name}, {"path", e.sticker.path},
                      {"file_id", e.sticker.fileID}};
      break;
    default:
      break;
  }
  return j;
}

KWMessageElement elementFrom(const json& j) {
  KWMessageElement e;
  const unsigned type = j.value("type", 8u);
  if (type < 1 || type > 9) return KWMessageElement::unknownElement();
  e.type = static_cast<KWMessageElement::Type>(type);
  switch (e.type) {
    case KWMessageElement::RichText:
      for (const auto& rj : j.value("runs", json::array())) {
        KWRichTextRun r;
        const unsigned rt = rj.value("type", 1u);
        r.type = rt >= 1 && rt <= 4 ? static_cast<KWRichTextRun::Type>(rt) : KWRichTextRun::Text;
        r.text = rj.value("text", "");
        r.path = rj.value("path", "");
        r.url = rj.value("url", "");
        if (rj.contains("image")) r.imageInfo = imageFrom(rj["image"]);
        e.runs.push_back(std::move(r));
      }
      break;
    case KWMessageElement::Sticker:
    case KWMessageElement::Image:
      if (j.contains("image")) e.imageInfo = imageFrom(j["image"]);
      e.path = j.value("path", "");
      e.stickerURL = j.value("sticker_url", "");
      e.imageKind = j.value("image_kind", uint8_t{0});
      e.imageURL = j.value("image_url", "");
      e.thumbnailURL = j.value("thumbnail_url", "");
      e.cacheURL = j.value("cache_url", "");
      break;
    case KWMessageElement::Event: {
      const json& ej = j.at("event");
      e.event.eventType = ej.value("event_type", 0u);
      e.event.uid = ej.value("uid", uint64_t{0});
      e.event.relatedID = ej.value("related_id", uint64_t{0});
      e.event.uids = ej.value("uids", std::vector<uint64_t>{});
      if (ej.contains("name")) e.event.discussionName = ej["name"].get<std::string>();
      break;
    }
    case KWMessageElement::Request: {
      const json& rj = j.at("request");
      e.request = {rj.value("request_type", 0u), rj.value("requester_uid", uint64_t{0}),
                   rj.value("target_id", uint64_t{0})};
      break;
    }
    case KWMessageElement::Notification:
      e.notification = {j.at("notification").value("title", ""), j.at("notification").value("content", "")};
      break;
    case KWMessageElement::App: {
      const json& aj = j.at("app");
      e.app.displayType = aj.value("display_type", 0u);
      e.app.text = aj.value("text", "");
      e.app.message = aj.value("message", "");
      e.app.uris = aj.value("uris", std::vector<std::string>{});
      if (aj.contains("title")) e.app.title = aj["title"].get<std::string>();
      e.cacheURL = j.value("cache_url", "");
      break;
    }
    case KWMessageElement::StoreSticker: {
      const json& sj = j.at("sticker");
      e.sticker = {sj.value("sticker_type", 0u), sj.value("name", ""), sj.value("path", ""), sj.value("file_id", "")};
      break;
    }
    default:
      break;
  }
  return e;
}

}  // namespace

std::vector<uint8_t> kwArchiveElements(const std::vector<KWMessageElement>& elements) {
  json list = json::array();
  for (const auto& e : elements) list.push_back(elementJSON(e));
  const std::string text = list.dump();
  return {text.begin(), text.end()};
}

std::vector<KWMessageElement> kwUnarchiveElements(const std::vector<uint8_t>& bytes) {
  std::vector<KWMessageElement> out;
  json list = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (list.is_array()) {
    try {
      for (const auto& j : list) {
        if (j.is_object()) out.push_back(elementFrom(j));
      }
    } catch (const json::exception&) {
      out.clear();
    }
  }
  if (out.empty()) out.push_back(KWMessageElement::unknownElement());
  return out;
}

}  // namespace tolvan
