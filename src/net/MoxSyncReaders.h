#pragma once
// The readers of sync envelopes (command 496): which command each reader
// takes, which of the envelope's two headers names that command, and the
// message classes of its inner bodies. The router hands every envelope it
// accepts here; the table parses the bodies and passes them to the one
// reader its owning subsystem registered (typed, through
// MoxPacketRouter::onSync). An envelope of a command without a registered
// reader (its subsystem not running, or a command this client never reads)
// is dropped with a log line.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "platform/foundation/Disposable.h"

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

// The body a typed sync reader names where the table reads none.
struct MoxSyncNoBody {};

// What a typed sync reader gets (MoxPacketRouter::onSync): the envelope and
// its bodies parsed with the table's classes; an absent body is a message
// with no fields, so neither is null unless it is MoxSyncNoBody.
template <class Request, class Reply>
struct MoxSync {
  std::shared_ptr<MoxDataRequestSyncRequest> envelope;
  std::shared_ptr<Request> request;
  std::shared_ptr<Reply> reply;
};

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

  // The reader of a command of the table; disposing the answer removes it.
  // A command outside the table, or a second reader of a command while the
  // first is registered, is a wiring fault: a debug build stops there, a
  // release build logs it and keeps what was registered (an empty answer).
  platform::Disposable add(std::uint32_t command, Reader reader);
  bool hasReader(std::uint32_t command) const { return readers_.count(command) > 0; }

  // Parses and hands the envelope on; false when nobody took it (no command,
  // a command outside the table or without a reader, a body that does not
  // parse), each with a log line.
  bool dispatch(const std::shared_ptr<MoxDataRequestSyncRequest>& envelope) const;

  // The table's class of a command's request (or reply) body, made empty;
  // null when the table reads none (or has no such command). What a typed
  // registration checks its body classes against.
  static std::shared_ptr<MoxProtobufObject> bodyPrototype(std::uint32_t command, bool request);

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
