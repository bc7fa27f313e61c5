#pragma once
// A deep link read into the one place of the app it names. Every deep link,
// wherever it comes from (a native URL's query, the "params" JSON of a web
// address, a push payload, the sites registry, the web bridge), becomes one
// of these ten kinds or a kind a feature registers (KWDeeplinkTypes: a
// request that opens the feature's route) first; only the deep-link manager
// turns a request into navigation. The JSON "type" picks the kind and is not
// kept: the kind is the request's class. Requests are plain values on the
// main loop, never stored.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

class KWDeeplinkTypes;

enum class KWDeeplinkKind {
  URL,
  Assist,
  Forum,
  GameDetail,
  HLS,
  QTV,
  QTVAlias,
  TarpoHome,
  TarpoCategories,
  TarpoByCategory,
  // A kind a feature registers (KWDeeplinkRouteRequest).
  Route,
};

struct KWDeeplinkRequest {
  virtual ~KWDeeplinkRequest() = default;
  virtual KWDeeplinkKind kind() const = 0;
  virtual bool needsUserSession() const { return false; }
  // The log form: the kind's class name and its fields.
  std::string description() const;

  // The kind of a "type" value (whole string, case-sensitive); none outside
  // this folder's ten (a feature's kind is found in its registry).
  static std::optional<KWDeeplinkKind> kindForType(std::string_view type);
  // The kind for a dictionary's "type"; none when missing or unknown.
  static std::optional<KWDeeplinkKind> classForParsingJSONDictionary(const nlohmann::json& params);

  // The dictionary mapped into its kind, one of the ten or one of `types`;
  // none without a kind or when a field does not convert (integers: a number
  // or a non-empty decimal text; URLs: a text).
  static std::shared_ptr<KWDeeplinkRequest> requestFromParams(const nlohmann::json& params,
                                                              const KWDeeplinkTypes& types);
  // As requestFromParams; a URL-group request without a URL of its own gets `url`.
  static std::shared_ptr<KWDeeplinkRequest> requestFromParams(const nlohmann::json& params,
                                                              const std::string& url,
                                                              const KWDeeplinkTypes& types);
  // The JSON object in the URL's query value "params".
  static std::shared_ptr<KWDeeplinkRequest> extractParamsFromURL(const std::string& url,
                                                                 const KWDeeplinkTypes& types);
  // An older native address "<app scheme>://<host>/..." that a registered
  // kind reads (KWDeeplinkType::requestFromOldNativeURL).
  static std::shared_ptr<KWDeeplinkRequest> requestFromOldNativeUrl(const std::string& url,
                                                                    const KWDeeplinkTypes& types);
  // A native URL's query as a flat dictionary of texts: pairs at "&", each
  // at its first "=", both sides unescaped, a later key replacing an earlier one.
  static nlohmann::json queryDictionary(const std::string& url);
};

// Kinds that lead to a page address.
struct KWDeeplinkRequestWithURL {
  virtual ~KWDeeplinkRequestWithURL() = default;
  virtual std::optional<std::string> url() const = 0;
  virtual void setUrl(std::string url) = 0;
};

// Kinds that open a game's page first. Three kinds have no tab key at all.
struct KWDeeplinkRequestWithGameID {
  virtual ~KWDeeplinkRequestWithGameID() = default;
  virtual uint32_t gameID() const = 0;
  virtual bool offersTabKey() const { return false; }
  virtual std::optional<std::string> tabKey() const { return std::nullopt; }
};

struct KWDeeplinkURLRequest : KWDeeplinkRequest, KWDeeplinkRequestWithURL {
  KWDeeplinkKind kind() const override { return KWDeeplinkKind::URL; }
  std::optional<std::string> url() const override { return currentURL ? currentURL : deprecatedURL; }
  void setUrl(std::string u) override { currentURL = std::move(u); }
  std::optional<std::string> page;  // "customer_service" is read as "me"
  std::optional<std::string> deprecatedURL;
  std::optional<std::string> currentURL;
};

struct KWDeeplinkAssistRequest : KWDeeplinkRequest, KWDeeplinkRequestWithURL {
  KWDeeplinkKind kind() const override { return KWDeeplinkKind::Assist; }
  bool needsUserSession() const override { return true; }
  std::optional<std::string> url() const override { return assistURL; }
  void setUrl(std::string u) override { assistURL = std::move(u); }
  std::optional<std::string> assistURL;
};

struct KWDeeplinkForumRequest : KWDeeplinkRequest, KWDeeplinkRequestWithURL {
  KWDeeplinkKind kind() const override { return KWDeeplinkKind::Forum; }
  bool needsUserSession() const override { return true; }
  std::optional<std::string> url() const override { return forumURL; }
  void setUrl(std::string u) override { forumURL = std::move(u); }
  std::optional<std::string> forumURL;
};

struct KWDeeplinkGameDetailRequest : KWDeeplinkRequest, KWDeeplinkRequestWithURL {
  KWDeeplinkGameDetailRequest() = default;
  explicit KWDeeplinkGameDetailRequest(uint32_t game) : gameID(game) {}
  KWDeeplinkKind kind() const override { return KWDeeplinkKind::GameDetail; }
  std::optional<std::string> url() const override { return pageURL; }
  void setUrl(std::string u) override { pageURL = std::move(u); }
  uint32_t gameID = 0;
  std::optional<std::string> pageURL;  // opened after the game page
  int64_t tab = 0;
  int64_t moreItem = 0;
  std::optional<std::string> tabKey;
  int64_t me = 0;
};

struct KWDeeplinkHLSRequest : KWDeeplinkRequest, KWDeeplinkRequestWithURL {
  KWDeeplinkKind kind() const override { return KWDeeplinkKind::HLS; }
  std::optional<std::string> url() const override { return streamURL; }
  void setUrl(std::string u) override { streamURL = std::move(u); }
  std::optional<std::string> streamURL;
};

struct KWDeeplinkQTVRequest : KWDeeplinkRequest, KWDeeplinkRequestWithGameID {
  KWDeeplinkKind kind() const override { return KWDeeplinkKind::QTV; }
  uint32_t gameID() const override { return game; }
  bool offersTabKey() const override { return true; }
  std::optional<std::string> tabKey() const override { return tab; }
  uint32_t game = 0;
  uint64_t channel = 0;
  std::optional<std::string> tab;
};

struct KWDeeplinkQTVAliasRequest : KWDeeplinkRequest, KWDeeplinkRequestWithGameID {
  KWDeeplinkKind kind() const override { return KWDeeplinkKind::QTVAlias; }
  uint32_t gameID() const override { return game; }
  bool offersTabKey() const override { return true; }
  std::optional<std::string> tabKey() const override { return tab; }
  uint32_t game = 0;
  std::optional<std::string> alias;
  std::optional<std::string> tab;
};

struct KWDeeplinkTarpoHomeRequest : KWDeeplinkRequest, KWDeeplinkRequestWithGameID {
  KWDeeplinkKind kind() const override { return KWDeeplinkKind::TarpoHome; }
  uint32_t gameID() const override { return game; }
  uint32_t game = 0;
};

struct KWDeeplinkTarpoCategoriesRequest : KWDeeplinkRequest, KWDeeplinkRequestWithGameID {
  KWDeeplinkKind kind() const override { return KWDeeplinkKind::TarpoCategories; }
  uint32_t gameID() const override { return game; }
  uint32_t game = 0;
};

struct KWDeeplinkTarpoByCategoryRequest : KWDeeplinkRequest, KWDeeplinkRequestWithGameID {
  KWDeeplinkKind kind() const override { return KWDeeplinkKind::TarpoByCategory; }
  uint32_t gameID() const override { return game; }
  uint32_t game = 0;
  uint32_t categoryID = 0;
};

// A kind a feature registers (KWDeeplinkTypes): it opens the feature's route
// with the parameters its fields give.
struct KWDeeplinkRouteRequest : KWDeeplinkRequest {
  KWDeeplinkKind kind() const override { return KWDeeplinkKind::Route; }
  // The log form's class name.
  virtual std::string className() const = 0;
  virtual std::string route() const = 0;
  virtual nlohmann::json routeParams() const = 0;
};

}  // namespace tolvan
