#pragma once
// The tables of a model in a store file, the file's metadata (the model's
// per-entity version hashes and shape) and additive migration: new entities,
// attributes and links are added; existing rows are kept.

#include <map>
#include <string>

#include "platform/foundation/Result.h"
#include "platform/store/Model.h"

namespace platform::store {

class Connection;

struct SchemaOutcome {
  bool created = false;
  bool migrated = false;
};

// Creates the tables of a new file or migrates an older one, in one
// transaction. Fails with kMigrationError when the file cannot be brought to
// the model (an attribute changed type, a link changed kind, not a store
// file), and with SQLite's code for damaged files and passing conditions.
Result<SchemaOutcome> prepareSchema(Connection& connection, const Model& model);

// Entity name to version hash, as stored in the file; empty for a new file.
Result<std::map<std::string, std::string>> readVersionHashes(Connection& connection);

}  // namespace platform::store
