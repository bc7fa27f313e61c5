#pragma once
// The current session: type 0 none, 1 user, 2 guest. The connection and
// login feature fills in what a session keeps and how it is saved.

#include <cstdint>
#include <memory>

namespace tolvan {

class KWFileManager;

enum KWSessionType : int { KWSessionTypeNone = 0, KWSessionTypeUser = 1, KWSessionTypeGuest = 2 };

class KWSession {
 public:
  explicit KWSession(int type) : type_(type) {}
  virtual ~KWSession() = default;
  int type() const { return type_; }
  virtual void saveToKMStoreWithFileManager(KWFileManager& /*fileManager*/) const {}

 private:
  int type_;
};

class KWSessionUser : public KWSession {
 public:
  explicit KWSessionUser(uint64_t userId) : KWSession(KWSessionTypeUser), userId_(userId) {}
  uint64_t userId() const { return userId_; }

 private:
  uint64_t userId_;
};

}  // namespace tolvan
