#pragma once
// The readers of sync envelopes (command 496): which command each reader
// takes, which of the envelope's two headers names that command, and the
// message classes of its inner bodies. The router hands every published
// envelope here; the table parses the bodies and passes them to the reader
// its owning subsystem registered. An envelope of a command without a
// registered reader (its subsystem not running) is ignored.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "rx/Disposable.h"

namespace tolvan {

class MoxDataRequestSyncRequest;
class MoxProtobufObject;

struct MoxSyncReaderEntry {
  std::uint32_t command;
  // The discussion reader picks by the reply's header, the others by the
  // request's.
  bool byReplyHeader;
  std::string_view requestClass;  // empty: the request body is not read
  std::string_view replyClass;    // empty: the reply body is not read
  std::string_view reader;        // the manager that applies it
};

// The eighteen commands, in command order.
std::span<const MoxSyncReaderEntry> moxSyncReaderTable();
const MoxSyncReaderEntry* moxSyncReaderEntry(std::uint32_t command);

class MoxSyncReaders {
 public:
  MoxSyncReaders() = default;
  MoxSyncReaders(const MoxSyncReaders&) = delete;
  MoxSyncReaders& operator=(const MoxSyncReaders&) = delete;

  struct Sync {
    std::uint32_t command = 0;
    std::shared_ptr<MoxDataRequestSyncRequest> envelope;
    // Parsed with the table's classes (an absent body is a message with no
    // fields); null where the table reads no body.
    std::shared_ptr<MoxProtobufObject> request;
    std::shared_ptr<MoxProtobufObject> reply;
  };
  using Reader = std::function<void(const Sync&)>;

  // One reader per command of the table; a later registration replaces the
  // earlier one. False (nothing registered) for a command not in the table.
  // Disposing the returned disposable removes this reader.
  bool registerReader(std::uint32_t command, Reader reader, rx::Disposable* registration = nullptr);
  bool hasReader(std::uint32_t command) const { return readers_.count(command) > 0; }

  // Parses and hands the envelope on; false when nobody took it (no command,
  // a command outside the table or without a reader, a body that does not
  // parse).
  bool dispatch(const std::shared_ptr<MoxDataRequestSyncRequest>& envelope) const;

 private:
  struct Registered {
    std::uint64_t token;
    std::shared_ptr<Reader> reader;
  };
  std::map<std::uint32_t, Registered> readers_;
  std::uint64_t nextToken_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tolvan
