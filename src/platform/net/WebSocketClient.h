#pragma once
// A WebSocket client over Boost.Beast: "wss" with chain and host-name
// verification, "ws" for tests; extra handshake headers, text frames,
// ping/pong, close codes. Events arrive on the main loop; exactly one of
// onClose and onError ends a connection, and nothing follows it or close().

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/net/HTTPHeaders.h"

namespace platform::net {

class WebSocketClient : public std::enable_shared_from_this<WebSocketClient> {
 public:
  enum class State { Idle, Connecting, Open, Closing, Closed };
  struct Handlers {
    std::function<void()> onOpen;
    std::function<void(const std::string& text)> onText;
    std::function<void(const std::string& payload)> onPong;
    // The peer closed (or answered our close) with this code and reason.
    std::function<void(uint16_t code, const std::string& reason)> onClose;
    // Connecting failed or the connection broke (NSURLErrorDomain codes).
    std::function<void(const Error& error)> onError;
  };

  // Main loop only. The URL's host goes through hostMap().
  static std::shared_ptr<WebSocketClient> create(std::string url, HTTPHeaders headers = {});
  ~WebSocketClient();

  void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  void connect();
  // Ignored unless open.
  void sendText(std::string text);
  void ping(std::string payload = {});
  // Starts the closing handshake; onClose follows with the peer's answer.
  void close(uint16_t code = 1000, std::string reason = {});
  // Drops the connection without further events.
  void cancel();

  State state() const { return state_; }
  const std::string& url() const { return url_; }

 private:
  struct Io;
  WebSocketClient(std::string url, HTTPHeaders headers);
  void finishWithError(const Error& error);
  void finishWithClose(uint16_t code, const std::string& reason);

  std::string url_;
  HTTPHeaders headers_;
  Handlers handlers_;
  State state_ = State::Idle;
  std::shared_ptr<Io> io_;
};

}  // namespace platform::net
