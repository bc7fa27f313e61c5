/*
 * Brings a SQLite file to the shape of a model and reads back the version hashes kept in it.
 * prepareSchema opens the transaction and hands over to prepareInTransaction, which either builds
 * the tables of an empty file or compares the stored JSON shape with the model and adds what is
 * new. Missing indexes are made in both cases, and the metadata is written last, once the tables
 * match it. Errors travel up as values, and prepareSchema turns them into a rollback.
 */
#include "platform/store/Schema.h"

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/JSONNumbers.h"
#include "platform/store/Connection.h"
#include "platform/store/FetchCompiler.h"
#include "platform/store/StoreError.h"

namespace platform::store {

namespace {

using Storage = RelationshipDescription::Storage;

// Several attribute types share one column type, so the table alone cannot show a change from
// Int16 to Int32; migrateEntity compares the type recorded in the metadata instead. Dates are REAL
// because they are kept as seconds since 1970.
const char* columnType(AttributeType t) {
  switch (t) {
    case AttributeType::Int16:
    case AttributeType::Int32:
    case AttributeType::Int64:
    case AttributeType::Bool:
      return "INTEGER";
    case AttributeType::Double:
    case AttributeType::Date:
      return "REAL";
    case AttributeType::String:
      return "TEXT";
    case AttributeType::Bytes:
      return "BLOB";
  }
  // Reached only by a value outside the cases above. SQLite accepts a column without a declared
  // type.
  return "";
}

// Carries no SQLite code, so sqliteCodeOf gives 0 for it and it counts as neither transient nor
// corrupt.
Error migrationError(const std::string& what) {
  return storeError(kMigrationError, "Cannot migrate the store: " + what);
}

// The shape of the model as the metadata keeps it, for the next migration.
nlohmann::json describe(const Model& model) {
  // Starts as an object, not as null: prepareInTransaction refuses metadata that is not an object,
  // and a model without entities must still pass.
  nlohmann::json out = nlohmann::json::object();
  for (const auto& e : model.entities()) {
    nlohmann::json attributes = nlohmann::json::object();
    // The enum's number goes into the file, so renumbering AttributeType would make a later
    // migration take unchanged attributes for changed ones.
    for (const auto& a : e->attributes()) attributes[a.name] = int(a.type);
    nlohmann::json links = nlohmann::json::object();
    for (const auto& r : e->relationships()) {
      // Each inner pair starts with a string, so the JSON library builds an object with these
      // three keys, not an array.
      links[r->name] = {
          {"destination", r->destinationName}, {"toMany", r->toMany}, {"inverse", r->inverseName}};
    }
    out[e->name()] = {{"attributes", attributes}, {"relationships", links}};
  }
  return out;
}

// The file is outside input: its JSON is parsed with bounded nesting.
nlohmann::json parseMetadata(const std::string& text) {
  // What describe() writes nests four deep at most (model, entity, relationships, link), well
  // within 16.
  auto parsed = parseBoundedJSON(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 16);
  // A failed parse becomes JSON null, so the callers' is_object test covers both broken text and a
  // document of the wrong kind.
  return parsed ? std::move(*parsed) : nlohmann::json();
}

// Gives an empty string both when the key has no row and when its value is NULL; a caller cannot
// tell the two apart.
Result<std::string> readMetadataValue(Connection& c, const std::string& key) {
  auto st = c.prepare("SELECT Z_VALUE FROM Z_METADATA WHERE Z_KEY = ?");
  if (!st) return st.error();
  StatementScope scope(*st);
  Connection::bind(*st, 1, Value(key));
  int rc = sqlite3_step(*st);
  if (rc == SQLITE_ROW) {
    // SQLite owns this text and may free it at the next step, reset or finalize, so it is copied
    // into a string before returning.
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(*st, 0));
    return std::string(t ? t : "");
  }
  if (rc == SQLITE_DONE) return std::string();
  return c.lastError(kPersistentStoreOpenError, "Cannot read the store's metadata");
}

// Relies on Z_KEY being the primary key: REPLACE then overwrites the earlier value and a key keeps
// a single row.
Result<void> writeMetadataValue(Connection& c, const std::string& key, const std::string& value) {
  auto st = c.prepare("INSERT OR REPLACE INTO Z_METADATA (Z_KEY, Z_VALUE) VALUES (?, ?)");
  if (!st) return st.error();
  StatementScope scope(*st);
  Connection::bind(*st, 1, Value(key));
  Connection::bind(*st, 2, Value(value));
  return c.run(*st, kPersistentStoreOpenError, "Cannot write the store's metadata");
}

// COUNT(*) yields a row even when nothing matches, so a step without a row is an error and not a
// "no".
Result<bool> tableExists(Connection& c, const std::string& name) {
  auto st = c.prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
  if (!st) return st.error();
  StatementScope scope(*st);
  Connection::bind(*st, 1, Value(name));
  if (sqlite3_step(*st) != SQLITE_ROW)
    return c.lastError(kPersistentStoreOpenError, "Cannot read the schema");
  return sqlite3_column_int64(*st, 0) > 0;
}

// One row per linked pair, with the primary key ruling out duplicates. The key order serves
// lookups by Z_A and the index those by Z_B. Both statements tolerate existing objects because
// they run at each prepareSchema.
Result<void> createJoinTable(Connection& c, const RelationshipDescription& r) {
  if (auto err =
          c.exec("CREATE TABLE IF NOT EXISTS " + sqlName(r.joinTable) +
                 " (Z_A INTEGER NOT NULL, Z_B INTEGER NOT NULL, PRIMARY KEY (Z_A, Z_B)) WITHOUT ROWID");
      !err.ok()) {
    return err;
  }
  return c.exec("CREATE INDEX IF NOT EXISTS " + sqlName(r.joinTable + "_Z_B") + " ON " +
                sqlName(r.joinTable) + " (Z_B, Z_A)");
}

// Only links stored as a foreign key get a column here. Join tables are left to ensureIndexes,
// which runs afterwards.
Result<void> createTable(Connection& c, const EntityDescription& e) {
  std::string columns = "Z_PK INTEGER PRIMARY KEY";
  for (const auto& a : e.attributes()) columns += ", " + sqlName(a.name) + " " + columnType(a.type);
  for (const auto& r : e.relationships()) {
    if (r->storage == Storage::ForeignKey) columns += ", " + sqlName(r->name) + " INTEGER";
  }
  // Without IF NOT EXISTS on purpose of the callers' checks: they have already established that no
  // such table is there, so a clash is an error.
  return c.exec("CREATE TABLE " + sqlName(e.name()) + " (" + columns + ")");
}

// Indexes and join tables are made whenever missing, so they follow the model.
Result<void> ensureIndexes(Connection& c, const EntityDescription& e) {
  // The name is built from the entity and its columns in order, so the same index gets the same
  // name each time and is skipped if present. For Message with chatID and createTime it is
  // Z_Message_chatID_createTime.
  auto index = [&](const std::vector<std::string>& cols) {
    std::string name = "Z_" + e.name();
    std::string list;
    for (const auto& col : cols) {
      name += "_" + col;
      list += (list.empty() ? "" : ", ") + sqlName(col);
    }
    return c.exec("CREATE INDEX IF NOT EXISTS " + sqlName(name) + " ON " + sqlName(e.name()) + " (" + list +
                  ")");
  };
  for (const auto& a : e.attributes()) {
    if (a.indexed) {
      if (auto err = index({a.name}); !err.ok()) return err;
    }
  }
  for (const auto& r : e.relationships()) {
    if (r->storage == Storage::ForeignKey) {
      if (auto err = index({r->name}); !err.ok()) return err;
    } else if (r->storage == Storage::JoinTable) {
      if (auto err = createJoinTable(c, *r); !err.ok()) return err;
    }
  }
  // Indexes are only added: one the model no longer asks for stays in the file.
  for (const auto& cols : e.compoundIndexes()) {
    if (auto err = index(cols); !err.ok()) return err;
  }
  return {};
}

// Identifiers cannot be bound as parameters, so the name goes through sqlName. The type is pasted
// in as it is and must be a literal such as those of columnType.
Result<void> addColumn(Connection& c, const EntityDescription& e, const std::string& name, const char* type,
                       const Value& initial) {
  if (auto err = c.exec("ALTER TABLE " + sqlName(e.name()) + " ADD COLUMN " + sqlName(name) + " " + type);
      !err.ok())
    return err;
  // SQLite gives existing rows NULL in an added column, so a null initial value needs no UPDATE.
  if (initial.isNull()) return {};
  // Existing rows take the attribute's default, bound like any value.
  auto st = c.prepare("UPDATE " + sqlName(e.name()) + " SET " + sqlName(name) + " = ?");
  if (!st) return st.error();
  StatementScope scope(*st);
  Connection::bind(*st, 1, initial);
  return c.run(*st, kMigrationError, "Cannot fill a new column");
}

// Walks the model and not the old description, so a dropped attribute or link keeps its column
// without an error; adding it back later fails on that column. Stops at the first mismatch, and
// prepareSchema's rollback undoes the columns added before it.
Result<void> migrateEntity(Connection& c, const EntityDescription& e, const nlohmann::json& old) {
  // value() throws on anything but an object, so the caller checks old first. If the member itself
  // is not an object, find and contains see nothing in it and each attribute counts as new.
  const auto& oldAttributes = old.value("attributes", nlohmann::json::object());
  const auto& oldLinks = old.value("relationships", nlohmann::json::object());
  for (const auto& a : e.attributes()) {
    auto it = oldAttributes.find(a.name);
    if (it == oldAttributes.end()) {
      // A former foreign key may already own a column of this name, so a change of kind is refused
      // before ALTER TABLE runs.
      if (oldLinks.contains(a.name)) return migrationError(e.name() + "." + a.name + " was a link");
      if (auto err = addColumn(c, e, a.name, columnType(a.type), a.defaultValue); !err.ok()) return err;
    } else if (!it->is_number_integer() || jsonInteger<int>(*it) != int(a.type)) {
      // Also covers a stored type that is no integer or does not convert: an empty optional
      // differs from every int.
      return migrationError(e.name() + "." + a.name + " changed type");
    }
  }
  for (const auto& r : e.relationships()) {
    auto it = oldLinks.find(r->name);
    if (it == oldLinks.end()) {
      if (oldAttributes.contains(r->name))
        return migrationError(e.name() + "." + r->name + " was an attribute");
      // Existing rows get NULL, which means no link. A new join table needs no column and is made
      // by ensureIndexes.
      if (r->storage == Storage::ForeignKey) {
        if (auto err = addColumn(c, e, r->name, "INTEGER", Value()); !err.ok()) return err;
      }
      continue;
    }
    // Compared as JSON values, so a member of the wrong type is a change, not a throw.
    if (!it->is_object() || it->value("destination", nlohmann::json()) != r->destinationName ||
        it->value("toMany", nlohmann::json()) != r->toMany ||
        it->value("inverse", nlohmann::json()) != r->inverseName) {
      // A missing member reads as JSON null, which equals neither a string nor a bool, so an
      // incomplete description is refused too.
      return migrationError(e.name() + "." + r->name + " changed");
    }
  }
  return {};
}

// The two entries must change together: the hashes decide whether to migrate, the shape tells from
// what. New hashes beside an old shape would mislead the next migration.
Result<void> writeMetadata(Connection& c, const Model& model) {
  nlohmann::json hashes = model.versionHashes();
  if (auto err = writeMetadataValue(c, "versionHashes", hashes.dump()); !err.ok()) return err;
  return writeMetadataValue(c, "model", describe(model).dump());
}

// Needs an open transaction and does not end it. After an error its changes are still pending, and
// the caller must roll them back.
Result<SchemaOutcome> prepareInTransaction(Connection& c, const Model& model) {
  SchemaOutcome outcome;
  auto hasMetadata = tableExists(c, "Z_METADATA");
  // The Result tells whether the query worked, its value whether the table exists; the next two
  // tests are not the same.
  if (!hasMetadata) return hasMetadata.error();
  if (!*hasMetadata) {
    // Without Z_METADATA the file must be wholly empty to count as new. A single table, index or
    // view in it is enough to refuse it.
    auto st = c.prepare("SELECT COUNT(*) FROM sqlite_master");
    if (!st) return st.error();
    StatementScope scope(*st);
    if (sqlite3_step(*st) != SQLITE_ROW)
      return c.lastError(kPersistentStoreOpenError, "Cannot read the schema");
    if (sqlite3_column_int64(*st, 0) > 0) return migrationError("the file holds tables of another kind");
    if (auto err = c.exec("CREATE TABLE Z_METADATA (Z_KEY TEXT PRIMARY KEY, Z_VALUE TEXT)"); !err.ok())
      return err.error();
    if (auto err = c.exec("CREATE TABLE Z_PRIMARYKEY (Z_NAME TEXT PRIMARY KEY, Z_MAX INTEGER)"); !err.ok())
      return err.error();
    for (const auto& e : model.entities()) {
      if (auto err = createTable(c, *e); !err.ok()) return err.error();
    }
    outcome.created = true;
  } else {
    auto hashesText = readMetadataValue(c, "versionHashes");
    if (!hashesText) return hashesText.error();
    auto modelText = readMetadataValue(c, "model");
    if (!modelText) return modelText.error();
    auto hashes = parseMetadata(*hashesText);
    auto old = parseMetadata(*modelText);
    if (!hashes.is_object() || !old.is_object()) return migrationError("the metadata is unreadable");
    // With equal hashes no table is altered and the metadata is not rewritten; only the index step
    // below still runs.
    if (hashes != nlohmann::json(model.versionHashes())) {
      for (const auto& e : model.entities()) {
        auto it = old.find(e->name());
        if (it == old.end()) {
          auto exists = tableExists(c, e->name());
          if (!exists) return exists.error();
          // Happens when an entity left the model in one migration and returns in another: its
          // table was kept but its description was not, so its columns cannot be checked.
          if (*exists) return migrationError("table " + e->name() + " is not described");
          if (auto err = createTable(c, *e); !err.ok()) return err.error();
        } else if (!it->is_object()) {
          return migrationError("the metadata of " + e->name() + " is unreadable");
        } else if (auto err = migrateEntity(c, *e, *it); !err.ok()) {
          return err.error();
        }
      }
      outcome.migrated = true;
    }
  }
  // Must follow the table changes, since an index may cover a column that was just added.
  for (const auto& e : model.entities()) {
    if (auto err = ensureIndexes(c, *e); !err.ok()) return err.error();
  }
  if (outcome.created || outcome.migrated) {
    if (auto err = writeMetadata(c, model); !err.ok()) return err.error();
  }
  return outcome;
}

}  // namespace

// IMMEDIATE takes the write lock before anything is read, so two connections cannot both find the
// file empty and both create its tables. SQLite does not nest BEGIN, so the connection must not be
// in a transaction already.
Result<SchemaOutcome> prepareSchema(Connection& c, const Model& model) {
  if (auto err = c.exec("BEGIN IMMEDIATE", kPersistentStoreOpenError); !err.ok()) return err.error();
  auto outcome = prepareInTransaction(c, model);
  if (!outcome) {
    c.rollback();
    return outcome;
  }
  // A failed COMMIT, for instance on a busy file, can leave the transaction open, so it is rolled
  // back before returning.
  if (auto err = c.exec("COMMIT", kPersistentStoreOpenError); !err.ok()) {
    c.rollback();
    return err.error();
  }
  return outcome;
}

// Changes nothing in the file. A missing metadata table gives an empty map, but a table whose
// hashes are not a JSON object gives an error.
Result<std::map<std::string, std::string>> readVersionHashes(Connection& c) {
  std::map<std::string, std::string> out;
  auto exists = tableExists(c, "Z_METADATA");
  if (!exists) return exists.error();
  if (!*exists) return out;
  auto text = readMetadataValue(c, "versionHashes");
  if (!text) return text.error();
  auto hashes = parseMetadata(*text);
  if (!hashes.is_object()) return migrationError("the metadata is unreadable");
  for (auto& [k, v] : hashes.items()) {
    // Skips values that are not strings, on which get would throw.
    if (v.is_string()) out[k] = v.get<std::string>();
  }
  return out;
}

}  // namespace platform::store
