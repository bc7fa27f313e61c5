#pragma once
// The manager of live TV gifts: replaced with every session. Its feature fills it in.
// A plain object, outside the bus and the hub's manager lists.

namespace tolvan {

class KWClientStream;

class GiftManager {
 public:
  explicit GiftManager(KWClientStream& stream) : stream_(stream) {}
  KWClientStream& stream() const { return stream_; }

 private:
  KWClientStream& stream_;
};

}  // namespace tolvan
