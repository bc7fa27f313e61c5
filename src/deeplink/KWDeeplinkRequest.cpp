/*
 * Turns a JSON dictionary, or an address that carries one, into one typed request, or into null
 * when the input does not fit. The two forms that take a dictionary look up its "type" first among
 * the ten kinds here and then in the registry passed in, and the chosen kind reads its own fields.
 * extractParamsFromURL unwraps an address and ends in the same lookup, while
 * requestFromOldNativeUrl asks only the registered kinds. Nothing is kept between calls: the
 * registry comes in as an argument, and bad input is answered with null, not with an error text.
 */
#include "deeplink/KWDeeplinkRequest.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkFields.h"
#include "deeplink/KWDeeplinkTypes.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/URL.h"

namespace tolvan {
namespace {

// The array size must match the rows: with fewer rows the spare entries would hold a null name,
// which the comparison in kindForType cannot take. Route has no row, because registered kinds are
// found by name in KWDeeplinkTypes.
constexpr std::array<std::pair<const char*, KWDeeplinkKind>, 10> kTypes{{
    {"open_url", KWDeeplinkKind::URL},
    {"assist", KWDeeplinkKind::Assist},
    {"forum", KWDeeplinkKind::Forum},
    {"game_detail", KWDeeplinkKind::GameDetail},
    {"hls", KWDeeplinkKind::HLS},
    {"tarpo", KWDeeplinkKind::QTV},
    {"tarpo_alias", KWDeeplinkKind::QTVAlias},
    {"tarpo_home", KWDeeplinkKind::TarpoHome},
    {"tarpo_categories", KWDeeplinkKind::TarpoCategories},
    {"tarpo_category", KWDeeplinkKind::TarpoByCategory},
}};

// Builds the request for a kind already chosen and lets one field reader fill it. A missing key
// leaves the member's default, so {"type":"tarpo_home"} alone gives game 0, while a value that
// does not convert is remembered by the reader and rejects the whole request at the end.
std::shared_ptr<KWDeeplinkRequest> mapRequest(KWDeeplinkKind kind, const nlohmann::json& params) {
  KWDeeplinkFields read(params);
  std::shared_ptr<KWDeeplinkRequest> request;
  switch (kind) {
    case KWDeeplinkKind::URL: {
      auto r = std::make_shared<KWDeeplinkURLRequest>();
      // A page that is not a text does not spoil the parse as a bad address does; the page simply
      // stays unset.
      read.page("page", r->page);
      read.url("zub_url", r->deprecatedURL);
      read.url("url", r->currentURL);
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
      // Here "tab" is an integer and "tabKey" a separate text; the QTV kinds read only "tabKey",
      // into a member called tab.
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
    // kindForType cannot yield Route, so this case only completes the switch and leaves the
    // request null.
    case KWDeeplinkKind::Route:
      break;
  }
  // One check after the reads covers every field, so a half-filled request never leaves this
  // function.
  return read.ok() ? request : nullptr;
}

const char* className(KWDeeplinkKind kind) {
  switch (kind) {
    case KWDeeplinkKind::URL:
      return "KWDeeplinkURLRequest";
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
    case KWDeeplinkKind::Route:
      break;
  }
  return "KWDeeplinkRequest";
}

}  // namespace

// Builds the text by asking the object which interfaces it has, since the URL and game groups are
// separate bases beside KWDeeplinkRequest. A tarpo_home request for game 42 gives
// "<KWDeeplinkTarpoHomeRequest gameID=42>".
std::string KWDeeplinkRequest::description() const {
  // Registered kinds all share the Route value, so the name has to come from the object and not
  // from the kind.
  auto* routed = dynamic_cast<const KWDeeplinkRouteRequest*>(this);
  std::string text = "<" + (routed ? routed->className() : std::string(className(kind())));
  if (auto* withURL = dynamic_cast<const KWDeeplinkRequestWithURL*>(this); withURL && withURL->url())
    text += " url=" + *withURL->url();
  // KWDeeplinkGameDetailRequest is not in this group, so its game id does not show in the text.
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
  // The string check must come before get_ref below, which throws on a value of another type.
  if (type == params.end() || !type->is_string()) return std::nullopt;
  return kindForType(type->get_ref<const std::string&>());
}

std::shared_ptr<KWDeeplinkRequest> KWDeeplinkRequest::requestFromParams(const nlohmann::json& params,
                                                                        const KWDeeplinkTypes& types) {
  // A built-in type is settled here even when its fields fail: the result is then null and the
  // registry is not asked, so a registered kind cannot stand in for a built-in one.
  if (auto kind = classForParsingJSONDictionary(params)) return mapRequest(*kind, params);
  if (!params.is_object()) return nullptr;
  auto type = params.find("type");
  if (type == params.end() || !type->is_string()) return nullptr;
  const KWDeeplinkType* registered = types.typeNamed(type->get_ref<const std::string&>());
  return registered ? registered->requestFromParams(params) : nullptr;
}

std::shared_ptr<KWDeeplinkRequest> KWDeeplinkRequest::requestFromParams(const nlohmann::json& params,
                                                                        const std::string& url,
                                                                        const KWDeeplinkTypes& types) {
  auto request = requestFromParams(params, types);
  // The cast of a null request gives null, so a failed parse passes through unchanged, as does a
  // kind without an address.
  if (auto* withURL = dynamic_cast<KWDeeplinkRequestWithURL*>(request.get())) {
    const auto current = withURL->url();
    // An address that is present but empty counts as none. For open_url the older "zub_url" also
    // counts as its own address, so it keeps the given one out.
    if (!current || current->empty()) withURL->setUrl(url);
  }
  return request;
}

std::shared_ptr<KWDeeplinkRequest> KWDeeplinkRequest::extractParamsFromURL(const std::string& url,
                                                                           const KWDeeplinkTypes& types) {
  auto parsed = platform::URL::parse(url);
  if (!parsed) return nullptr;
  auto text = parsed->queryValue("params");
  if (!text) return nullptr;
  // The text comes from outside, so it is parsed with a nesting cap. Valid JSON that is not an
  // object, such as [1], gets past this step and is refused by requestFromParams.
  auto params = platform::parseBoundedJSON(*text);
  if (!params) return nullptr;
  return requestFromParams(*params, types);
}

std::shared_ptr<KWDeeplinkRequest> KWDeeplinkRequest::requestFromOldNativeUrl(const std::string& url,
                                                                              const KWDeeplinkTypes& types) {
  auto parsed = platform::URL::parse(url);
  // The scheme is checked before any registered kind sees the address, so an https link with a
  // matching host is still refused.
  if (!parsed || !KWClientStream::supportedSchemes().count(parsed->scheme())) return nullptr;
  // The first kind that returns a request wins, so the order of types.all() decides if two would
  // read the same address.
  for (const auto& type : types.all())
    if (auto request = type->requestFromOldNativeURL(*parsed)) return request;
  return nullptr;
}

// An unreadable address gives an empty object, not null, so the result can go straight into
// requestFromParams, which then finds no type. Numbers stay texts: "gameid=42" becomes "42", which
// the integer fields accept.
nlohmann::json KWDeeplinkRequest::queryDictionary(const std::string& url) {
  nlohmann::json dictionary = nlohmann::json::object();
  auto parsed = platform::URL::parse(url);
  if (!parsed) return dictionary;
  for (const auto& item : parsed->queryItems()) dictionary[item.name] = item.value.value_or("");
  return dictionary;
}

}  // namespace tolvan
