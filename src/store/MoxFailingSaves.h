#pragma once
// Tests only: makes every later save of a store file fail the way a full
// disk or a refusing file system fails it, with SQLite's own error, by
// adding triggers that abort each insert and update. Reads keep working.

#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace tolvan::testing {

// True once every entity table refuses writes.
inline bool failEverySave(const std::filesystem::path& storeFile) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(storeFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 5000);
  std::vector<std::string> tables;
  sqlite3_stmt* list = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                     -1, &list, nullptr);
  while (list && sqlite3_step(list) == SQLITE_ROW)
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
  sqlite3_finalize(list);
  bool ok = !tables.empty();
  for (const auto& table : tables) {
    for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
      // Table names come from the store's own schema, not from outside input.
      const std::string sql = "CREATE TRIGGER IF NOT EXISTS \"fail_" + table + "_" + op + "\" BEFORE " + op +
                              " ON \"" + table + "\" BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
      ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
  }
  sqlite3_close(db);
  return ok;
}

}  // namespace tolvan::testing
