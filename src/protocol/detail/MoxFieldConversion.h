#pragma once
// Helpers of the generated wrapper conversions; private to the protocol library
// (it pulls in the protobuf runtime).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/MoxProtobufObject.h"

namespace google::protobuf {
class MessageLite;
}

namespace tolvan::mox_detail {

inline constexpr const char* kRedacted = "<redacted>";

// A string field as text: its bytes up to the first zero byte, absent when
// they are not valid UTF-8.
std::optional<std::string> textFromField(const std::string& field);
// A text as a string field: cut before the first U+0000.
std::string_view fieldFromText(const std::string& text);

// Inline: built in the caller's frame, the vector goes straight into the
// wrapper's property (an out-of-line return made the caller reload it).
inline std::vector<std::uint8_t> bytesFromField(const std::string& field) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(field.data());
  return std::vector<std::uint8_t>(p, p + field.size());
}

// Parses without logging; false for malformed bytes or a missing required
// field. The message keeps what was read before a fault.
bool parseMessage(MoxByteView data, google::protobuf::MessageLite& message);
// A message object of one generated type kept per thread for parsing into:
// protobuf's Clear() keeps the buffers of string and bytes fields and the
// elements of repeated fields, so parsing the next body of the same type
// allocates nothing for them; the values are cleared after each parse. Bodies larger than kKeptBodyBytes give
// their buffers back afterwards, so that one large body does not stay resident. A parse started while the
// thread's object is in use (none does today) gets an object of its own.
template <class Message>
class ReusedMessage {
 public:
  static constexpr std::size_t kKeptBodyBytes = 1024;

  explicit ReusedMessage(std::size_t bodyBytes) : bodyBytes_(bodyBytes) {
    Slot& s = slot();
    if (s.busy) {
      own_ = std::make_unique<Message>();
      message_ = own_.get();
    } else {
      s.busy = true;
      slot_ = &s;
      message_ = &s.message;
    }
  }
  ~ReusedMessage() {
    if (!slot_) return;
    if (bodyBytes_ > kKeptBodyBytes) {
      Message fresh;
      slot_->message.Swap(&fresh);
    } else {
      slot_->message.Clear();  // no body's values stay behind between parses
    }
    slot_->busy = false;
  }
  ReusedMessage(const ReusedMessage&) = delete;
  ReusedMessage& operator=(const ReusedMessage&) = delete;

  Message& operator*() const { return *message_; }

 private:
  struct Slot {
    Message message;
    bool busy = false;
  };
  static Slot& slot() {
    thread_local Slot s;
    return s;
  }
  std::size_t bodyBytes_;
  Slot* slot_ = nullptr;  // the thread's object, when this parse holds it
  Message* message_ = nullptr;
  std::unique_ptr<Message> own_;
};

// The exact serialised bytes, required fields unchecked.
std::vector<std::uint8_t> serializeMessage(const google::protobuf::MessageLite& message);

nlohmann::json describeBytes(const std::vector<std::uint8_t>& bytes);

template <class T>
nlohmann::json describeValue(const T& value) {
  return value;
}
inline nlohmann::json describeValue(const std::vector<std::uint8_t>& value) {
  return describeBytes(value);
}

template <class T>
nlohmann::json describeList(const std::vector<T>& list) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& e : list) out.push_back(describeValue(e));
  return out;
}
template <class T>
nlohmann::json describeList(const std::vector<std::shared_ptr<T>>& list) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& e : list) {
    if (e) out.push_back(e->propertiesDescription());
  }
  return out;
}

template <class T>
bool moxEqual(const T& a, const T& b) {
  return a == b;
}
template <class T>
bool moxEqual(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  if (!a || !b) return a == b;
  return a == b || *a == *b;
}
template <class T>
bool moxEqual(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!moxEqual(a[i], b[i])) return false;
  }
  return true;
}

}  // namespace tolvan::mox_detail
