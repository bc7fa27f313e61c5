#pragma once
// Turns a fetch request into SQL text and its parameters. The text names only
// tables and columns of the model (checked against it) and placeholders;
// every constant of the predicate becomes a parameter.

#include <string>
#include <vector>

#include "platform/foundation/Result.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/Model.h"

namespace platform::store {

struct CompiledFetch {
  enum class Mode { Objects, IDs, Count };
  std::string sql;
  std::vector<Value> parameters;
};

// Objects: the key, then every slot of the entity in slot order.
Result<CompiledFetch> compileFetch(const Model& model, const FetchRequest& request, CompiledFetch::Mode mode);

// "t0.Z_PK, t0."a", ..." for the entity's row columns (under "t0", the ones
// the entity keeps joined).
std::string selectColumns(const EntityDescription& entity, const std::string& alias);
// The same, joined anew.
std::string joinedSelectColumns(const EntityDescription& entity, const std::string& alias);
std::string sqlName(const std::string& identifier);

}  // namespace platform::store
