#pragma once
// A list property that never fails its model: when one element cannot be
// read the whole list is left absent and the rest of the object stands (the
// live API sends some lists whose elements the app can do without). Lists
// whose elements are required use kwProperty, where one bad element fails the
// object.

#include <optional>
#include <string>
#include <vector>

#include "webapi/KWJSONModel.h"

namespace tolvan {

template <class M, class V>
KWJSONProperty kwLenientList(std::optional<std::vector<V>> M::*member, std::string keyPath) {
  KWJSONProperty p = kwProperty(member, std::move(keyPath));
  p.read = [member](const nlohmann::json* value, void* model) -> KWJSONReadError {
    std::optional<std::vector<V>> list;
    if (kwjson::Codec<std::optional<std::vector<V>>>::read(value, list)) list.reset();
    static_cast<M*>(model)->*member = std::move(list);
    return std::nullopt;
  };
  return p;
}

}  // namespace tolvan
