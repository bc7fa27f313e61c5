#pragma once
// A live model as an entry of the manager's object cache: archived as the
// model's JSON under its own class name (plus the channel id the web service
// sets, which the server never sends). Read back only as the class the
// entry expects.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

template <KWJSONModelType M>
class KWTVCachedModel : public platform::Archivable {
 public:
  explicit KWTVCachedModel(M model) : model_(std::move(model)) {}
  explicit KWTVCachedModel(platform::KeyedUnarchiver& coder) {
    auto json = coder.decodeJSON("json");
    auto model = json ? KWJSONAdaptor::modelOfClass<M>(*json) : platform::Result<M>(platform::Error());
    if (!model) {
      coder.failWithError(model.error());
      return;
    }
    model_ = std::move(*model);
    if constexpr (requires(M m) { m.channelID = uint64_t{}; })
      model_.channelID = coder.decodeUInt64("channelID");
  }

  static std::string className() { return "KWTVCached." + M::jsonSchema().modelName(); }
  static void registerClass() {
    static const bool registered = platform::registerArchivable<KWTVCachedModel<M>>(className());
    (void)registered;
  }
  static std::shared_ptr<platform::Archivable> wrap(M model) {
    return std::make_shared<KWTVCachedModel<M>>(std::move(model));
  }
  // The model of a cache value, when it is one of this class.
  static std::optional<M> unwrap(const std::shared_ptr<platform::Archivable>& object) {
    auto cached = std::dynamic_pointer_cast<const KWTVCachedModel<M>>(object);
    if (!cached) return std::nullopt;
    return cached->model_;
  }

  const M& model() const { return model_; }
  std::string archiveClassName() const override { return className(); }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    nlohmann::json json;
    KWJSONAdaptor::JSONDictionaryFromModel(model_, json);
    coder.encodeJSON(json, "json");
    if constexpr (requires(M m) { m.channelID = uint64_t{}; })
      coder.encodeUInt64(model_.channelID, "channelID");
  }

 private:
  M model_{};
};

}  // namespace tolvan
