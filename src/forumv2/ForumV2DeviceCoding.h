#pragma once
// The manager's typed cache steps (its .cpp files only): records go to the
// device as their JSON with times in seconds since 2001, and come back
// through the strict decoder. The forum id, which no record carries in its
// JSON, is stamped again by the caller.

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2Coding.h"
#include "forumv2/ForumV2Manager.h"

namespace tolvan::forumv2device {

template <class T>
nlohmann::json toJSON(const T& value) {
  nlohmann::json out;
  fv2Encode(value, out, EncodeOptions{KWDateEpoch::Since2001});
  return out;
}

template <class T>
platform::Result<T> fromJSON(const nlohmann::json& value) {
  T out{};
  if (auto e = fv2Decode(value, out, DecodeContext(KWDateEpoch::Since2001))) return *e;
  return out;
}

template <class T>
rx::SignalProducer<T> decoded(const rx::SignalProducer<nlohmann::json>& source) {
  return source.flatMap(rx::FlattenStrategy::concat, [](const nlohmann::json& j) {
    auto r = fromJSON<T>(j);
    return r ? rx::SignalProducer<T>::value(*r) : rx::SignalProducer<T>::error(r.error());
  });
}

template <class T>
rx::SignalProducer<T> fetch(ForumV2Manager& m, const std::string& key, bool perUser, double timeout,
                            const rx::SignalProducer<T>& source) {
  return decoded<T>(m.fetchJSON(key, perUser, timeout, source.map([](const T& v) { return toJSON(v); })));
}

template <class T>
rx::SignalProducer<std::optional<T>> peek(ForumV2Manager& m, const std::string& key, bool perUser) {
  using O = std::optional<T>;
  return m.peekJSON(key, perUser)
      .flatMap(rx::FlattenStrategy::concat, [](const std::optional<nlohmann::json>& j) {
        if (!j) return rx::SignalProducer<O>::value(std::nullopt);
        auto r = fromJSON<T>(*j);
        return r ? rx::SignalProducer<O>::value(O(*r)) : rx::SignalProducer<O>::error(r.error());
      });
}

template <class T>
std::optional<T> peekSync(ForumV2Manager& m, const std::string& key, bool perUser) {
  auto j = m.peekJSONSync(key, perUser);
  if (!j) return std::nullopt;
  auto r = fromJSON<T>(*j);
  if (!r) return std::nullopt;
  return *r;
}

template <class T>
rx::SignalProducer<Ok> save(ForumV2Manager& m, const std::string& key, bool perUser, const T& value) {
  return m.saveJSON(key, perUser, toJSON(value));
}

}  // namespace tolvan::forumv2device
