/*
 * Splits a connection between a main-loop object, which holds the state and handlers, and an Io
 * object, which owns the socket work and is reached by posting to ioContext(). Control runs
 * through resolve, connect, an optional TLS handshake and the upgrade; from then on a read loop
 * and a write queue run side by side. Results travel back through toMain(), which drops them once
 * the client is gone or Closed. That check, together with Io's finished flag, keeps a connection
 * from ending twice in the handlers' eyes.
 */
#include "platform/net/WebSocketClient.h"

#include <deque>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/AnyStream.h"
#include "platform/net/NetIo.h"
#include "platform/net/URLParts.h"

namespace platform::net {

using namespace detail;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Gives a declined upgrade the bad-server-response code, which socketError() is not asked to
// choose.
Error handshakeError(const std::string& text) {
  return Error(kURLErrorDomain, kURLErrorBadServerResponse, nlohmann::json{{kLocalizedDescriptionKey, text}});
}

}  // namespace

// Pending operations capture a shared pointer to this object, so it outlives the client until
// their completion handlers have run.
struct WebSocketClient::Io : std::enable_shared_from_this<WebSocketClient::Io> {
  // "ws" and "wss" alike: Beast's WebSocket code is compiled for one stream type.
  using Stream = websocket::stream<AnyStream>;

  // The payload is the message, the ping data or the close reason, depending on kind; code matters
  // for Close alone.
  struct Outgoing {
    enum Kind { Text, Ping, Close } kind;
    std::string payload;
    uint16_t code = 0;
  };

  Io(std::weak_ptr<WebSocketClient> owner) : owner(std::move(owner)), resolver(ioContext()) {}

  // Weak because the client owns Io through io_: a strong pointer back would form a cycle, and the
  // client's destructor would never run to cancel the work.
  std::weak_ptr<WebSocketClient> owner;
  tcp::resolver resolver;
  // The TLS stream is built on a reference to this context. Declared before stream, it is
  // destroyed after it.
  std::shared_ptr<asio::ssl::context> tlsContext;
  std::unique_ptr<Stream> stream;
  beast::flat_buffer buffer;
  // The front entry is the one being written and stays here until its write completes. Appending
  // to a deque leaves references to its elements valid, so the buffer handed to Beast survives
  // later enqueues.
  std::deque<Outgoing> queue;
  bool open = false;
  // Set by the first ending found or by cancel(); from then on fail() and the write queue do
  // nothing.
  bool finished = false;
  // Set when the close frame's turn comes, not when close() is called. It refuses later entries
  // and tells read() that an abort is expected.
  bool closeSent = false;

  template <class F>
  void toMain(F f) {
    dispatchMain([weak = owner, f = std::move(f)]() mutable {
      if (auto c = weak.lock()) {
        // Tested when the callable runs, not when it is queued, so events already waiting when
        // cancel() is called are dropped.
        if (c->state_ != State::Closed) f(*c);
      }
    });
  }

  // One broken connection can fail a read and a write together; the first to arrive is reported
  // and the rest are ignored.
  void fail(const Error& error) {
    if (finished) return;
    finished = true;
    toMain([error](WebSocketClient& c) { c.finishWithError(error); });
  }

  template <class F>
  void withStream(F f) {
    if (stream) f(*stream);
  }

  void start(URLParts url, std::string target, HTTPHeaders headers) {
    const bool tls = url.scheme == "wss";
    // The mapping changes only where the socket connects. The certificate check and the Host
    // header keep using url.host.
    HostTarget to = mappedTarget(url.host, url.port, Transport::Tcp);
    if (tls) {
      tlsContext = makeClientTlsContext();
      stream = std::make_unique<Stream>(AnyStream::tls(AnyStream::Tls(ioContext(), *tlsContext)));
    } else {
      stream = std::make_unique<Stream>(AnyStream::plain(beast::tcp_stream(ioContext())));
    }
    auto self = shared_from_this();
    resolver.async_resolve(
        to.host, std::to_string(to.port),
        [self, url, target, headers](const boost::system::error_code& ec,
                                     tcp::resolver::results_type results) {
          if (ec) return self->fail(socketError(ec, "resolve"));
          self->withStream([&](auto& ws) {
            auto& layer = ws.next_layer().tcp();
            layer.async_connect(results, [self, url, target, headers](const boost::system::error_code& ec,
                                                                      const tcp::endpoint&) {
              if (ec) return self->fail(socketError(ec, "connect"));
              AnyStream& next = self->stream->next_layer();
              boost::system::error_code ignored;
              // Turns off Nagle's algorithm so small frames are not held back. A failure costs
              // only latency, hence the ignored result.
              next.tcp().socket().set_option(tcp::no_delay(true), ignored);
              if (next.isTls()) {
                if (!prepareTls(next.tlsStream()->native_handle(), url.host)) {
                  return self->fail(socketError(asio::error::invalid_argument, "tls"));
                }
                next.asyncHandshake(
                    asio::ssl::stream_base::client,
                    IoCompletion([self, url, target, headers](boost::system::error_code ec, size_t) {
                      if (ec) return self->fail(socketError(ec, "tls handshake"));
                      self->handshake(url, target, headers);
                    }));
              } else {
                self->handshake(url, target, headers);
              }
            });
          });
        });
  }

  void handshake(const URLParts& url, const std::string& target, const HTTPHeaders& headers) {
    auto self = shared_from_this();
    std::string host = url.host;
    bool defaultPort = (url.scheme == "wss" && url.port == 443) || (url.scheme == "ws" && url.port == 80);
    // The port is left out only when it is the scheme's default: ws on 80 sends the bare host,
    // while ws on 19600 appends ":19600".
    if (!defaultPort) host += ":" + std::to_string(url.port);
    withStream([&](auto& ws) {
      // The WebSocket stream brings its own timeouts, set on the next line; the TCP layer's timer
      // must be off so that the two do not compete.
      ws.next_layer().tcp().expires_never();
      ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
      ws.set_option(websocket::stream_base::decorator([headers](websocket::request_type& req) {
        for (const auto& [name, value] : headers.fields()) req.set(name, value);
      }));
      // Beast calls this from within a read, so pongs arrive only while read() keeps one pending.
      // The capture is weak because Io owns the stream that stores the callback.
      ws.control_callback(
          [weak = std::weak_ptr<Io>(self)](websocket::frame_type kind, beast::string_view payload) {
            auto io = weak.lock();
            if (!io || kind != websocket::frame_type::pong) return;
            std::string p(payload);
            io->toMain([p](WebSocketClient& c) {
              if (c.handlers_.onPong) c.handlers_.onPong(p);
            });
          });
      ws.async_handshake(host, target, [self](const boost::system::error_code& ec) {
        if (ec) {
          return self->fail(ec == websocket::error::upgrade_declined
                                ? handshakeError("WebSocket upgrade declined")
                                : socketError(ec, "handshake"));
        }
        // Must precede writeNext(), which returns at once while open is false. onOpen is also
        // queued before the first read starts, ahead of any text.
        self->open = true;
        self->toMain([](WebSocketClient& c) {
          c.state_ = State::Open;
          if (c.handlers_.onOpen) c.handlers_.onOpen();
        });
        self->read();
        self->writeNext();
      });
    });
  }

  // Keeps one read outstanding: each completed message starts the next, and an ending simply does
  // not rearm it.
  void read() {
    auto self = shared_from_this();
    withStream([&](auto& ws) {
      ws.async_read(buffer, [self, &ws](const boost::system::error_code& ec, size_t) {
        if (ec == websocket::error::closed) {
          self->finished = true;
          std::string reason(ws.reason().reason.c_str());
          uint16_t code = static_cast<uint16_t>(ws.reason().code);
          if (code == 0) code = 1005;  // no status in the close frame
          self->toMain([code, reason](WebSocketClient& c) { c.finishWithClose(code, reason); });
          return;
        }
        // Our own close takes over the read; its completion reports the peer's answer.
        if (ec == asio::error::operation_aborted && self->closeSent) return;
        // End of stream without a close frame is a broken connection, so it is reported as a
        // reset.
        if (ec)
          return self->fail(socketError(ec == asio::error::eof ? asio::error::connection_reset : ec, "read"));
        bool text = ws.got_text();
        std::string payload = beast::buffers_to_string(self->buffer.data());
        // Beast appends to the buffer; left unconsumed, this message would be repeated at the
        // start of the next.
        self->buffer.consume(self->buffer.size());
        // Only text frames carry messages here; binary ones are dropped.
        if (text) {
          self->toMain([payload = std::move(payload)](WebSocketClient& c) {
            if (c.handlers_.onText) c.handlers_.onText(payload);
          });
        }
        self->read();
      });
    });
  }

  void enqueue(Outgoing out) {
    if (finished || closeSent) return;
    queue.push_back(std::move(out));
    // A size of 1 means nothing is in flight. With two quick sends, the first starts writing and
    // the second makes the size 2 and waits for the first one's completion to call writeNext().
    if (open && queue.size() == 1) writeNext();
  }

  void writeNext() {
    if (queue.empty() || finished || !open) return;
    auto self = shared_from_this();
    Outgoing& next = queue.front();
    // Shared by writes and pings, whose handlers differ in arguments. A closed error is not a
    // failure here, since the read or close completion reports that ending.
    auto done = [self](const boost::system::error_code& ec, auto&&...) {
      if (ec && ec != websocket::error::closed) return self->fail(socketError(ec, "write"));
      if (!self->queue.empty()) self->queue.pop_front();
      self->writeNext();
    };
    withStream([&](auto& ws) {
      switch (next.kind) {
        case Outgoing::Text:
          ws.text(true);
          ws.async_write(asio::buffer(next.payload),
                         [done](const boost::system::error_code& ec, size_t) { done(ec); });
          break;
        case Outgoing::Ping:
          // Control frames carry at most 125 bytes, so a 200-byte payload is cut to its first 125
          // and the pong returns the shortened one.
          ws.async_ping(websocket::ping_data(next.payload.substr(0, 125).c_str()), done);
          break;
        case Outgoing::Close:
          closeSent = true;
          ws.async_close(
              websocket::close_reason(static_cast<websocket::close_code>(next.code), next.payload),
              [self, &ws](const boost::system::error_code& ec) {
                self->queue.clear();
                if (ec && ec != websocket::error::closed) return self->fail(socketError(ec, "close"));
                // The read loop may have seen the close first and reported it already.
                if (self->finished) return;
                self->finished = true;
                uint16_t code = static_cast<uint16_t>(ws.reason().code);
                if (code == 0) code = 1005;
                std::string reason(ws.reason().reason.c_str());
                self->toMain([code, reason](WebSocketClient& c) { c.finishWithClose(code, reason); });
              });
          break;
      }
    });
  }

  void cancel() {
    // Set before the socket is closed, so that the aborted operations reach fail() and are dropped
    // there.
    finished = true;
    boost::system::error_code ignored;
    resolver.cancel();
    withStream([&](auto& ws) { ws.next_layer().tcp().socket().close(ignored); });
  }
};

std::shared_ptr<WebSocketClient> WebSocketClient::create(std::string url, HTTPHeaders headers) {
  return std::shared_ptr<WebSocketClient>(new WebSocketClient(std::move(url), std::move(headers)));
}

WebSocketClient::WebSocketClient(std::string url, HTTPHeaders headers)
    : url_(std::move(url)), headers_(std::move(headers)) {}

WebSocketClient::~WebSocketClient() {
  // Captures a copy of io_ rather than this, which is gone by the time the posted work runs.
  if (io_) asio::post(ioContext(), [io = io_] { io->cancel(); });
}

void WebSocketClient::connect() {
  TOLVAN_ASSERT_MAIN();
  // A client is good for one connection: nothing returns it to Idle, so a second connect() does
  // nothing.
  if (state_ != State::Idle) return;
  state_ = State::Connecting;
  auto parts = URLParts::parse(url_);
  if (!parts || (parts->scheme != "ws" && parts->scheme != "wss")) {
    Error error(kURLErrorDomain, -1002, nlohmann::json{{kLocalizedDescriptionKey, "unsupported URL"}});
    // Queued so that onError does not run inside connect(). The state is tested again because
    // cancel() may come in between.
    dispatchMain([weak = platform::weakSelf(this), error] {
      if (auto c = weak.lock(); c && c->state_ == State::Connecting) c->finishWithError(error);
    });
    return;
  }
  // A path "/ws/echo" with query "a=1" becomes "/ws/echo?a=1"; an empty query adds no question
  // mark.
  std::string target = parts->path + (parts->query.empty() ? "" : "?" + parts->query);
  io_ = std::make_shared<Io>(platform::weakSelf(this));
  asio::post(ioContext(),
             [io = io_, url = *parts, target, headers = headers_] { io->start(url, target, headers); });
}

void WebSocketClient::sendText(std::string text) {
  if (state_ != State::Open) return;
  asio::post(ioContext(), [io = io_, text = std::move(text)]() mutable {
    io->enqueue({Io::Outgoing::Text, std::move(text)});
  });
}

void WebSocketClient::ping(std::string payload) {
  if (state_ != State::Open) return;
  asio::post(ioContext(), [io = io_, payload = std::move(payload)]() mutable {
    io->enqueue({Io::Outgoing::Ping, std::move(payload)});
  });
}

void WebSocketClient::close(uint16_t code, std::string reason) {
  if (state_ == State::Connecting) {
    // Not open yet: nothing to negotiate.
    cancel();
    return;
  }
  if (state_ != State::Open) return;
  // Refuses further texts and pings at once, while the close frame queues behind those already
  // accepted.
  state_ = State::Closing;
  asio::post(ioContext(), [io = io_, code, reason = std::move(reason)]() mutable {
    io->enqueue({Io::Outgoing::Close, std::move(reason), code});
  });
}

void WebSocketClient::cancel() {
  if (state_ == State::Closed) return;
  state_ = State::Closed;
  if (io_) asio::post(ioContext(), [io = io_] { io->cancel(); });
}

void WebSocketClient::finishWithError(const Error& error) {
  state_ = State::Closed;
  // Calls a copy, so a handler may replace the handlers through setHandlers() without destroying
  // the function being run. The state is already Closed when it is called.
  auto handler = handlers_.onError;
  if (handler) handler(error);
}

void WebSocketClient::finishWithClose(uint16_t code, const std::string& reason) {
  state_ = State::Closed;
  auto handler = handlers_.onClose;
  if (handler) handler(code, reason);
}

}  // namespace platform::net
