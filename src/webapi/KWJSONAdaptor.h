#pragma once
// The app's JSON-to-model mapping over the schemas of KWJSONModel.h: a JSON
// object to one model, a JSON array of objects to a list of models, a model
// back to a JSON object, and bytes straight to a model. Errors:
//  - the value is not an object (or an array, for lists), or a key path runs
//    through a non-object: KWJSONAdaptorErrorDomain code 3;
//  - a transformer refuses its value: KWTransformerErrorDomain code 1 with
//    the description, failure reason and input value, or client error 2
//    (KWErrorUtility.h) where the value has the wrong form;
//  - bytes that are not JSON: KWJSONAdaptorErrorDomain code 1.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Result.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

inline constexpr const char* kKWJSONAdaptorErrorDomain = "KWJSONAdaptorErrorDomain";
inline constexpr int64_t kKWJSONAdaptorErrorNotJSON = 1;
inline constexpr int64_t kKWJSONAdaptorErrorInvalidJSONDictionary = 3;
inline constexpr const char* kKWTransformerErrorDomain = "KWTransformerErrorHandlingErrorDomain";
inline constexpr int64_t kKWTransformerErrorInvalidInput = 1;
inline constexpr const char* kKWLocalizedFailureReasonKey = "NSLocalizedFailureReason";
inline constexpr const char* kKWTransformerInputValueKey = "KWTransformerErrorHandlingInputValueErrorKey";

class KWJSONAdaptor {
 public:
  // Erased forms: `model` is an object of the schema's model type.
  static KWJSONReadError modelFromJSONDictionary(const nlohmann::json& json, const KWJSONSchema& schema,
                                                 void* model);
  static void JSONDictionaryFromModel(const KWJSONSchema& schema, const void* model, nlohmann::json& out);
  // Parses `data` (an object or array only) into `out`.
  static KWJSONReadError parse(const platform::Bytes& data, nlohmann::json& out);
  // As parse, then with every null member of every object and array left out
  // (how the web service reads its JSON replies).
  static KWJSONReadError parsePruningNulls(const platform::Bytes& data, nlohmann::json& out);
  static KWJSONReadError modelFromData(const platform::Bytes& data, const KWJSONSchema& schema, void* model);
  // Each element of `array` into a new model made by `append`; fails at the first element that fails.
  static KWJSONReadError modelsFromJSONArray(const nlohmann::json& array, const KWJSONSchema& schema,
                                             const std::function<void*()>& append);

  template <KWJSONModelType M>
  static platform::Result<M> modelOfClass(const nlohmann::json& json) {
    M model{};
    if (auto e = modelFromJSONDictionary(json, M::jsonSchema(), &model)) return *e;
    return model;
  }
  template <KWJSONModelType M>
  static platform::Result<std::vector<M>> modelsOfClass(const nlohmann::json& array) {
    std::vector<M> models;
    auto e =
        modelsFromJSONArray(array, M::jsonSchema(), [&models]() -> void* { return &models.emplace_back(); });
    if (e) return *e;
    return models;
  }
  template <KWJSONModelType M>
  static platform::Result<M> modelOfClass(const platform::Bytes& data) {
    M model{};
    if (auto e = modelFromData(data, M::jsonSchema(), &model)) return *e;
    return model;
  }
  template <KWJSONModelType M>
  static void JSONDictionaryFromModel(const M& model, nlohmann::json& out) {
    JSONDictionaryFromModel(M::jsonSchema(), &model, out);
  }
  // The model as compact JSON text.
  template <KWJSONModelType M>
  static std::string JSONTextFromModel(const M& model) {
    return JSONTextFromModel(M::jsonSchema(), &model);
  }
  static std::string JSONTextFromModel(const KWJSONSchema& schema, const void* model);

  // A transformer error of the invalid-input kind.
  static platform::Error transformerError(std::string_view description, std::string_view reason,
                                          const nlohmann::json* input);
};

}  // namespace tolvan
