// Feeds arbitrary bytes to the store's migration as a file's stored metadata
// (the model description, or the version hashes). Opening must end in a
// migrated store or an error value; nothing may crash.
#include <cstdint>
#include <string>

#include "platform/store/Connection.h"
#include "platform/store/Schema.h"
#include "platform/store/StoreError.h"

namespace {

using namespace platform::store;

std::shared_ptr<const Model> model(bool extended) {
  Model m;
  auto& item =
      m.entity("Item").attribute("name", AttributeType::String).attribute("count", AttributeType::Int64);
  if (extended) {
    item.attribute("extra", AttributeType::Int32, {.defaultValue = 7}).toOne("other", "Other", "items");
    m.entity("Other").attribute("label", AttributeType::String).toMany("items", "Item", "other");
  }
  return *Model::finish(std::move(m));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto v1 = model(false);
  static auto v2 = model(true);
  auto c = Connection::open(":memory:", true, 0);
  if (!c.ok()) return 0;
  auto& conn = **c;
  if (!prepareSchema(conn, *v1).ok()) abort();
  // The first byte picks the metadata entry the rest replaces.
  std::string key = size > 0 && (data[0] & 1) ? "versionHashes" : "model";
  std::string text =
      size > 1 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();
  auto st = conn.prepare("UPDATE Z_METADATA SET Z_VALUE = ? WHERE Z_KEY = ?");
  if (!st.ok()) abort();
  {
    StatementScope scope(*st);
    Connection::bind(*st, 1, Value(text));
    Connection::bind(*st, 2, Value(key));
    (void)conn.run(*st, kSQLiteError, "fuzz");
  }
  (void)readVersionHashes(conn);
  (void)prepareSchema(conn, *v2);
  return 0;
}
