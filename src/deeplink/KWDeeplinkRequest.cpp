#include "deeplink/KWDeeplinkRequest.h"

#include <array>
#include <charconv>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/URL.h"
#include "util/JSONNumbers.h"

namespace tolvan {
namespace {

constexpr std::array<std::pair<const char*, KWDeeplinkKind>, 12> kTypes{{
    {"open_url", KWDeeplinkKind::URL},
    {"luckydraw", KWDeeplinkKind::LuckyDraw},
    {"assist", KWDeeplinkKind::Assist},
    {"forum", KWDeeplinkKind::Forum},
    {"game_detail", KWDeeplinkKind::GameDetail},
    {"hls", KWDeeplinkKind::HLS},
    {"tarpo", KWDeeplinkKind::QTV},
    {"tarpo_alias", KWDeeplinkKind::QTVAlias},
    {"tarpo_home", KWDeeplinkKind::TarpoHome},
    {"tarpo_categories", KWDeeplinkKind::TarpoCategories},
    {"tarpo_category", KWDeeplinkKind::TarpoByCategory},
    {"tournament_match", KWDeeplinkKind::TournamentMatch},
}};

// Reads the fields of one dictionary; the first value that does not convert
// spoils the whole parse (`ok`), and missing or null keys leave a field as it is.
class FieldReader {
 public:
  explicit FieldReader(const nlohmann::json& params) : params_(params) {}
  bool ok() const { return ok_; }

  template <class T>
  void integer(const char* key, T& out) {
    const nlohmann::json* value = find(key);
    if (!value) return;
    if (value->is_number()) {
      // A number the field cannot hold (out of its range, not whole) spoils
      // the parse: it is never narrowed or truncated into another value.
      auto number = jsonInteger<T>(*value);
      if (!number) {
        ok_ = false;
        return;
      }
      out = *number;
    } else if (value->is_string()) {
      const std::string& text = value->get_ref<const std::string&>();
      T parsed{};
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
      if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        ok_ = false;
        return;
      }
      out = parsed;
    } else {
      ok_ = false;
    }
  }

  void text(const char* key, std::optional<std::string>& out) {
    const nlohmann::json* value = find(key);
    if (!value) return;
    if (value->is_string())
      out = value->get<std::string>();
    else
      ok_ = false;
  }
  // A link: a text that reads as a URL.
  void url(const char* key, std::optional<std::string>& out) {
    const nlohmann::json* value = find(key);
    if (!value) return;
    if (value->is_string() && platform::URL::parse(value->get_ref<const std::string&>()))
      out = value->get<std::string>();
    else if (!(value->is_string() && value->get_ref<const std::string&>().empty()))
      ok_ = false;
  }
  // The page: "customer_service" is the Me page; any value but a text gives none.
  void page(const char* key, std::optional<std::string>& out) {
    const nlohmann::json* value = find(key);
    if (!value || !value->is_string()) return;
    const std::string& text = value->get_ref<const std::string&>();
    out = text == "customer_service" ? std::string("me") : text;
  }

 private:
  const nlohmann::json* find(const char* key) const {
    auto it = params_.find(key);
    if (it == params_.end() || it->is_null()) return nullptr;
    return &*it;
  }
  const nlohmann::json& params_;
  bool ok_ = true;
};

std::shared_ptr<KWDeeplinkRequest> mapRequest(KWDeeplinkKind kind, const nlohmann::json& params) {
  FieldReader read(params);
  std::shared_ptr<KWDeeplinkRequest> request;
  switch (kind) {
    case KWDeeplinkKind::URL: {
      auto r = std::make_shared<KWDeeplinkURLRequest>();
      read.page("page", r->page);
      read.url("zub_url", r->deprecatedURL);
      read.url("url", r->currentURL);
      request = r;
      break;
    }
    case KWDeeplinkKind::LuckyDraw: {
      auto r = std::make_shared<KWDeeplinkLuckyDrawRequest>();
      read.integer("gameid", r->gameID);
      request = r;
      break;
    }
    case KWDeeplinkKind::Assist: {
      auto r = std::make_shared<KWDeeplinkAssistRequest>();
      read.url("url", r->assistURL);
      request = r;
      break;
    }
    case KWDeeplinkKind::Forum: {
      auto r = std::make_shared<KWDeeplinkForumRequest>();
      read.url("url", r->forumURL);
      request = r;
      break;
    }
    case KWDeeplinkKind::GameDetail: {
      auto r = std::make_shared<KWDeeplinkGameDetailRequest>();
      read.integer("gameid", r->gameID);
      read.url("url", r->pageURL);
      read.integer("tab", r->tab);
      read.integer("moreItem", r->moreItem);
      read.text("tabKey", r->tabKey);
      read.integer("me", r->me);
      request = r;
      break;
    }
    case KWDeeplinkKind::HLS: {
      auto r = std::make_shared<KWDeeplinkHLSRequest>();
      read.url("url", r->streamURL);
      request = r;
      break;
    }
    case KWDeeplinkKind::QTV: {
      auto r = std::make_shared<KWDeeplinkQTVRequest>();
      read.integer("gameid", r->game);
      read.integer("channel", r->channel);
      read.text("tabKey", r->tab);
      request = r;
      break;
    }
    case KWDeeplinkKind::QTVAlias: {
      auto r = std::make_shared<KWDeeplinkQTVAliasRequest>();
      read.integer("gameid", r->game);
      read.text("alias", r->alias);
      read.text("tabKey", r->tab);
      request = r;
      break;
    }
    case KWDeeplinkKind::TarpoHome: {
      auto r = std::make_shared<KWDeeplinkTarpoHomeRequest>();
      read.integer("gameid", r->game);
      request = r;
      break;
    }
    case KWDeeplinkKind::TarpoCategories: {
      auto r = std::make_shared<KWDeeplinkTarpoCategoriesRequest>();
      read.integer("gameid", r->game);
      request = r;
      break;
    }
    case KWDeeplinkKind::TarpoByCategory: {
      auto r = std::make_shared<KWDeeplinkTarpoByCategoryRequest>();
      read.integer("gameid", r->game);
      read.integer("category_id", r->categoryID);
      request = r;
      break;
    }
    case KWDeeplinkKind::TournamentMatch: {
      auto r = std::make_shared<KWDeeplinkTournamentMatchRequest>();
      read.integer("match_id", r->matchID);
      read.integer("tournament_id", r->tournamentID);
      read.integer("game_id", r->gameID);
      request = r;
      break;
    }
  }
  return read.ok() ? request : nullptr;
}

const char* className(KWDeeplinkKind kind) {
  switch (kind) {
    case KWDeeplinkKind::URL:
      return "KWDeeplinkURLRequest";
    case KWDeeplinkKind::LuckyDraw:
      return "KWDeeplinkLuckyDrawRequest";
    case KWDeeplinkKind::Assist:
      return "KWDeeplinkAssistRequest";
    case KWDeeplinkKind::Forum:
      return "KWDeeplinkForumRequest";
    case KWDeeplinkKind::GameDetail:
      return "KWDeeplinkGameDetailRequest";
    case KWDeeplinkKind::HLS:
      return "KWDeeplinkHLSRequest";
    case KWDeeplinkKind::QTV:
      return "KWDeeplinkQTVRequest";
    case KWDeeplinkKind::QTVAlias:
      return "KWDeeplinkQTVAliasRequest";
    case KWDeeplinkKind::TarpoHome:
      return "KWDeeplinkTarpoHomeRequest";
    case KWDeeplinkKind::TarpoCategories:
      return "KWDeeplinkTarpoCategoriesRequest";
    case KWDeeplinkKind::TarpoByCategory:
      return "KWDeeplinkTarpoByCategoryRequest";
    case KWDeeplinkKind::TournamentMatch:
      return "KWDeeplinkTournamentMatchRequest";
  }
  return "KWDeeplinkRequest";
}

// The leading decimal integer of a text; 0 when it does not start with one.
uint32_t leadingUInt32(std::string_view text) {
  uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() ? value : 0;
}

}  // namespace

std::string KWDeeplinkRequest::description() const {
  std::string text = std::string("<") + className(kind());
  if (auto* withURL = dynamic_cast<const KWDeeplinkRequestWithURL*>(this); withURL && withURL->url())
    text += " url=" + *withURL->url();
  if (auto* withGame = dynamic_cast<const KWDeeplinkRequestWithGameID*>(this))
    text += " gameID=" + std::to_string(withGame->gameID());
  return text + ">";
}

std::optional<KWDeeplinkKind> KWDeeplinkRequest::kindForType(std::string_view type) {
  for (const auto& [name, kind] : kTypes)
    if (type == name) return kind;
  return std::nullopt;
}

std::optional<KWDeeplinkKind> KWDeeplinkRequest::classForParsingJSONDictionary(const nlohmann::json& params) {
  if (!params.is_object()) return std::nullopt;
  auto type = params.find("type");
  if (type == params.end() || !type->is_string()) return std::nullopt;
  return kindForType(type->get_ref<const std::string&>());
}

std::shared_ptr<KWDeeplinkRequest> KWDeeplinkRequest::requestFromParams(const nlohmann::json& params) {
  auto kind = classForParsingJSONDictionary(params);
  if (!kind) return nullptr;
  return mapRequest(*kind, params);
}

std::shared_ptr<KWDeeplinkRequest> KWDeeplinkRequest::requestFromParams(const nlohmann::json& params,
                                                                        const std::string& url) {
  auto request = requestFromParams(params);
  if (auto* withURL = dynamic_cast<KWDeeplinkRequestWithURL*>(request.get())) {
    const auto current = withURL->url();
    if (!current || current->empty()) withURL->setUrl(url);
  }
  return request;
}

std::shared_ptr<KWDeeplinkRequest> KWDeeplinkRequest::extractParamsFromURL(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  if (!parsed) return nullptr;
  auto text = parsed->queryValue("params");
  if (!text) return nullptr;
  auto params = platform::parseBoundedJSON(*text);
  if (!params) return nullptr;
  return requestFromParams(*params);
}

std::shared_ptr<KWDeeplinkRequest> KWDeeplinkRequest::requestFromOldNativeUrl(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  if (!parsed || !KWClientStream::supportedSchemes().count(parsed->scheme()) || parsed->host() != "luckydraw")
    return nullptr;
  auto request = std::make_shared<KWDeeplinkLuckyDrawRequest>();
  // The component after the leading "/".
  const std::string fullPath = parsed->path();
  std::string_view path = fullPath;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  path = path.substr(0, path.find('/'));
  request->gameID = leadingUInt32(path);
  return request;
}

nlohmann::json KWDeeplinkRequest::queryDictionary(const std::string& url) {
  nlohmann::json dictionary = nlohmann::json::object();
  auto parsed = platform::URL::parse(url);
  if (!parsed) return dictionary;
  for (const auto& item : parsed->queryItems()) dictionary[item.name] = item.value.value_or("");
  return dictionary;
}

}  // namespace tolvan
