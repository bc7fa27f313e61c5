/*
 * Reads a request, logs it, asks for a fault, runs the route and writes the answer, then reads
 * again while the connection is kept alive. An upgrade whose path has a WebSocket handler moves
 * the stream into a WsSession, which takes over from there. The callbacks of pending operations
 * hold the sessions, so a session that starts no further operation ends once nobody else refers to
 * it. A fault may delay, alter or drop an answer; a delayed one waits in held_ until its timer
 * fires or the client leaves.
 */
#pragma once
// HTTP/1.1 sessions and WebSocket sessions of the devserver, plain and over
// TLS alike: both run on AnyStream, so Beast's HTTP and WebSocket templates
// are compiled once, for that one stream type. Internal: included only by
// HttpSessions.cpp.

#include <deque>
#include <mutex>
#include <optional>

#include "devserver/Listeners.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/AnyStream.h"

namespace devserver::detail {
namespace http = beast::http;
namespace websocket = beast::websocket;
using platform::net::detail::AnyStream;
using platform::net::detail::IoCompletion;

// Past this size Beast fails the read, and the connection ends without an answer. Its default for
// requests is 1 MB.
constexpr size_t kBodyLimit = 64 * 1024 * 1024;

inline tcp::socket& lowest(AnyStream& s) {
  return s.tcp().socket();
}

inline tcp::socket& lowest(websocket::stream<AnyStream>& s) {
  return s.next_layer().tcp().socket();
}

// The target is split before it is decoded, so an encoded "?" stays in the path: "/a%3Fb?x=1"
// gives path "/a?b" and query "x=1". A path that cannot be decoded is kept as sent.
inline HttpRequest toRequest(const http::request<http::string_body>& in, const std::string& service,
                             const std::string& remote) {
  HttpRequest r;
  r.service = service;
  r.method = std::string(in.method_string());
  r.target = std::string(in.target());
  auto q = r.target.find('?');
  const std::string rawPath = r.target.substr(0, q);
  r.path = platform::percentDecodeBytes(rawPath).value_or(rawPath);
  r.query = q == std::string::npos ? "" : r.target.substr(q + 1);
  for (const auto& field : in) r.headers.add(std::string(field.name_string()), std::string(field.value()));
  r.body = in.body();
  r.remoteAddress = remote;
  return r;
}

class WsSession : public WebSocketConnection, public std::enable_shared_from_this<WsSession> {
 public:
  WsSession(AnyStream&& stream, HttpRequest request, WebSocketHandler handler)
      : ws_(std::move(stream)), request_(std::move(request)), handler_(std::move(handler)) {}

  void run(http::request<http::string_body> upgrade) {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    // The WebSocket stream has timeouts of its own; a deadline left on the TCP stream beneath
    // could cut a live connection.
    ws_.next_layer().tcp().expires_never();
    auto self = this->shared_from_this();
    ws_.async_accept(upgrade, [self](beast::error_code ec) {
      if (ec) return;
      // onOpen runs before the first read, so no onText can come ahead of it. A failed handshake
      // reports neither onOpen nor onClose.
      if (self->handler_.onOpen) self->handler_.onOpen(self);
      self->read();
    });
  }

  void sendText(std::string text) override {
    auto self = this->shared_from_this();
    // Posted to the stream's executor, where queue_ is used without a lock.
    asio::post(ws_.get_executor(), [self, text = std::move(text)]() mutable {
      self->queue_.push_back({false, 0, std::move(text)});
      // The entry being written stays at the front, so a size of 1 means nothing was in flight. If
      // "b" arrives while "a" is being sent, the size is 2, and the completion of "a" starts "b".
      if (self->queue_.size() == 1) self->writeNext();
    });
  }

  void close(uint16_t code, std::string reason) override {
    auto self = this->shared_from_this();
    asio::post(ws_.get_executor(), [self, code, reason = std::move(reason)]() mutable {
      self->queue_.push_back({true, code, std::move(reason)});
      if (self->queue_.size() == 1) self->writeNext();
    });
  }

  const HttpRequest& request() const override { return request_; }

 private:
  struct Outgoing {
    bool close;
    uint16_t code;
    std::string text;
  };

  void read() {
    auto self = this->shared_from_this();
    ws_.async_read(buffer_, [self](beast::error_code ec, size_t) {
      if (ec) {
        uint16_t code =
            ec == websocket::error::closed ? static_cast<uint16_t>(self->ws_.reason().code) : 1006;
        // A client's code 1000 is passed on as it is, a close frame without a code reads as 0 and
        // becomes 1005, and a connection that broke gives 1006.
        if (code == 0) code = 1005;
        if (self->handler_.onClose && !self->closeReported_) {
          self->closeReported_ = true;
          self->handler_.onClose(self, code);
        }
        return;
      }
      std::string text = beast::buffers_to_string(self->buffer_.data());
      self->buffer_.consume(self->buffer_.size());
      if (self->ws_.got_text() && self->handler_.onText) self->handler_.onText(self, text);
      self->read();
    });
  }

  void writeNext() {
    // Nothing may follow a close frame, so entries queued after it has been started stay unsent.
    if (queue_.empty() || closing_) return;
    auto self = this->shared_from_this();
    Outgoing& next = queue_.front();
    if (next.close) {
      closing_ = true;
      websocket::close_reason reason(static_cast<websocket::close_code>(next.code), next.text);
      ws_.async_close(reason, [self](beast::error_code) { self->queue_.clear(); });
      return;
    }
    ws_.text(true);
    // The buffer points into the queued string, which must stay put until the write ends;
    // push_back on a deque leaves references to its elements valid.
    ws_.async_write(asio::buffer(next.text), [self](beast::error_code ec, size_t) {
      if (ec) {
        self->queue_.clear();
        return;
      }
      self->queue_.pop_front();
      self->writeNext();
    });
  }

  websocket::stream<AnyStream> ws_;
  HttpRequest request_;
  WebSocketHandler handler_;
  beast::flat_buffer buffer_;
  std::deque<Outgoing> queue_;
  bool closing_ = false;
  bool closeReported_ = false;
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(AnyStream&& stream, const HttpContext& context)
      : stream_(std::move(stream)), context_(context), timer_(stream_.get_executor()) {
    if (context_.openConnections) ++*context_.openConnections;
  }
  ~HttpSession() {
    // An answer still held when the session dies must leave the faults' count as well.
    releaseHeld();
    if (context_.openConnections) --*context_.openConnections;
  }

  void run() {
    beast::error_code ec;
    auto remote = lowest(stream_).remote_endpoint(ec);
    if (!ec) remote_ = remote.address().to_string();
    auto self = this->shared_from_this();
    if (stream_.isTls()) {
      stream_.asyncHandshake(asio::ssl::stream_base::server,
                             IoCompletion([self](beast::error_code ec, size_t) {
                               if (!ec) self->read();
                             }));
    } else {
      read();
    }
  }

 private:
  void read() {
    // A Beast parser takes one message, so each request gets a new one. buffer_ is kept, since it
    // may already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(kBodyLimit);
    auto self = this->shared_from_this();
    http::async_read(stream_, buffer_, *parser_, [self](beast::error_code ec, size_t) {
      if (ec) {
        self->shutdown();
        return;
      }
      self->onRequest(self->parser_->release());
    });
  }

  void onRequest(http::request<http::string_body> in) {
    HttpRequest request = toRequest(in, context_.service, remote_);
    if (websocket::is_upgrade(in)) {
      if (auto handler = context_.router->webSocket(request.path)) {
        context_.log->record(request);
        auto ws = std::make_shared<WsSession>(std::move(stream_), std::move(request), std::move(*handler));
        ws->run(std::move(in));
        return;
      }
    }
    context_.log->record(request);
    const bool keepAlive = in.keep_alive();
    std::optional<Fault> fault = context_.faults->take(request.method, request.path, request.query);
    // The route runs even if the fault then drops or replaces its answer, so its side effects take
    // place, and before any delay.
    HttpResponse response = context_.router->dispatch(request);
    if (!fault) {
      write(std::move(response), keepAlive, in.method() == http::verb::head);
      return;
    }
    auto self = this->shared_from_this();
    // Weak: a held answer is kept by the session, which must not keep itself.
    auto act = [weak = std::weak_ptr<HttpSession>(self), fault = *fault, response = std::move(response),
                keepAlive, head = in.method() == http::verb::head]() mutable {
      auto self = weak.lock();
      if (!self) return;
      // drop wins over malformedHttp, and both win over the rest. status and malformedBody
      // combine: 500 with malformedBody sends a 500 with cut JSON.
      if (fault.drop) {
        self->closeNow();
        return;
      }
      if (fault.malformedHttp) {
        auto garbage = std::make_shared<std::string>("THIS IS NOT HTTP\r\n\r\n");
        asio::async_write(self->stream_, asio::buffer(*garbage),
                          [self, garbage](beast::error_code, size_t) { self->closeNow(); });
        return;
      }
      if (fault.status) response.status = *fault.status;
      if (fault.malformedBody) {
        // write() takes Content-Length from this body, so the HTTP message is whole and just its
        // JSON is broken.
        response.body = "{\"truncated\": [1, 2, ";
        response.headers.set("Content-Type", "application/json");
      }
      self->write(std::move(response), keepAlive, head);
    };
    if (fault->delay.count() > 0) {
      hold(fault->delay, std::move(act));
      // A client that goes away while it waits ends the wait (and the session).
      // The watch outlives an answer that went out: on a kept-alive connection
      // it wakes with the next request, which the next read may have taken
      // already; it then speaks for a wait that is over and does nothing.
      lowest(stream_).async_wait(tcp::socket::wait_read, [self, held = heldCount_](beast::error_code ec) {
        // If this watch began at count 1 and the next request is held too, the count is now 2, and
        // the old watch must not end the new wait.
        if (held != self->heldCount_ || !self->held_) return;
        // Peeking leaves the byte in place for the next read. A positive count means the client
        // sent more and is still there; 0 or an error means it is gone.
        char probe;
        beast::error_code readError;
        if (!ec &&
            lowest(self->stream_).receive(asio::buffer(&probe, 1), tcp::socket::message_peek, readError) > 0)
          return;
        self->timer_.cancel();
        self->releaseHeld();
        self->closeNow();
      });
    } else {
      act();
    }
  }

  // Holds a late answer for `delay` on the platform clock. Under a manual
  // clock a main-loop timer wakes it as the test advances time; the timer
  // holds the session weakly, so a stopped server is not kept waiting. The
  // answer counts as held only once its timer runs: a test that sees the
  // count and advances the clock at once must find the timer there to move.
  void hold(std::chrono::milliseconds delay, std::function<void()> act) {
    held_ = std::move(act);
    ++heldCount_;
    if (!platform::manualClock()) {
      auto self = this->shared_from_this();
      timer_.expires_after(delay);
      timer_.async_wait([self](beast::error_code ec) {
        // Cancelling the timer completes it with an error, so a wait that was ended sends no
        // answer.
        if (!ec) self->answerHeld();
      });
    } else {
      std::weak_ptr<HttpSession> weak = this->shared_from_this();
      mainTimer_ = platform::RunLoop::main().schedule(delay, [weak] {
        // The main loop's timer fires outside the stream's executor, so the work is posted back
        // there.
        if (auto self = weak.lock()) asio::post(self->stream_.get_executor(), [self] { self->answerHeld(); });
      });
    }
    counted_ = true;
    context_.faults->answerHeld();
  }

  void answerHeld() {
    if (!held_) return;
    // Moved out first, because releaseHeld() clears held_. A wake that comes after the release
    // finds held_ empty and returns above.
    auto act = std::move(held_);
    releaseHeld();
    act();
  }

  // Forgets a held answer (sent, or its client went away).
  void releaseHeld() {
    // Reached from the answer, the watch and the destructor. exchange() resets the id and the flag
    // as it reads them, so a repeated call cancels and counts nothing twice.
    if (mainTimer_) platform::RunLoop::main().cancel(std::exchange(mainTimer_, 0));
    held_ = nullptr;
    if (std::exchange(counted_, false)) context_.faults->answerReleased();
  }

  void write(HttpResponse response, bool keepAlive, bool head) {
    auto out = std::make_shared<http::response<http::string_body>>();
    out->version(11);
    out->result(static_cast<unsigned>(response.status));
    // insert() keeps repeated names, which several Set-Cookie fields need; set() would leave just
    // the last one.
    for (const auto& [name, value] : response.headers.fields()) out->insert(name, value);
    if (!response.headers.has("Server")) out->set(http::field::server, "tolvan-devserver");
    out->keep_alive(keepAlive);
    out->body() = std::move(response.body);
    out->prepare_payload();
    // Cleared after prepare_payload(), so a HEAD answer still states the length GET would send,
    // such as Content-Length: 5 for a 5-byte body.
    if (head) out->body().clear();
    auto self = this->shared_from_this();
    if (head) {
      auto serializer = std::make_shared<http::response_serializer<http::string_body>>(*out);
      http::async_write_header(stream_, *serializer,
                               [self, out, serializer, keepAlive](beast::error_code ec, size_t) {
                                 if (ec || !keepAlive) return self->shutdown();
                                 self->read();
                               });
      return;
    }
    http::async_write(stream_, *out, [self, out, keepAlive](beast::error_code ec, size_t) {
      if (ec || !keepAlive) return self->shutdown();
      self->read();
    });
  }

  // Ends both directions at once, which fails operations still pending on the socket. shutdown()
  // below stops just the sending side and leaves the socket to close with the session.
  void closeNow() {
    beast::error_code ec;
    lowest(stream_).shutdown(tcp::socket::shutdown_both, ec);
    lowest(stream_).close(ec);
  }

  void shutdown() {
    beast::error_code ec;
    lowest(stream_).shutdown(tcp::socket::shutdown_send, ec);
  }

  AnyStream stream_;
  HttpContext context_;
  asio::steady_timer timer_;
  std::function<void()> held_;  // the late answer waiting for its time
  uint64_t heldCount_ = 0;      // late answers held so far on this connection
  bool counted_ = false;        // `held_` counts in the faults' held answers
  platform::TimerId mainTimer_ = 0;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::string remote_;
};

}  // namespace devserver::detail
