#pragma once
// One stream type for a TCP connection, plain or over TLS, for Beast's HTTP
// and WebSocket templates. Internal: included only by the .cpp files that
// speak HTTP or WebSocket through Beast.
//
// Beast instantiates each of its composed operations (HTTP read and write,
// the WebSocket handshake, read, write, ping and close) for the stream type
// beneath it, and over TLS once more for every operation of the TLS layer
// that each of them drives: a unit that served both streams compiled all of
// it twice. Here the reads and writes of the two streams go through one
// handler type whose operations AnyStream.cpp compiles once, so the units
// above instantiate Beast's templates for this one type.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/net/Beast.h"

namespace platform::net::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;

// A completion handler of a read or a write, moved in whole (Beast's handlers
// are move-only) and called once.
class IoCompletion {
 public:
  IoCompletion() = default;
  template <class Handler>
  explicit IoCompletion(Handler&& handler)
      : call_(new Call<std::decay_t<Handler>>(std::forward<Handler>(handler))) {}

  void operator()(boost::system::error_code ec, std::size_t n) {
    auto call = std::move(call_);
    call->run(ec, n);
  }

 private:
  struct CallBase {
    virtual ~CallBase() = default;
    virtual void run(boost::system::error_code ec, std::size_t n) = 0;
  };
  template <class Handler>
  struct Call final : CallBase {
    explicit Call(Handler&& h) : handler(std::move(h)) {}
    explicit Call(const Handler& h) : handler(h) {}
    void run(boost::system::error_code ec, std::size_t n) override { std::move(handler)(ec, n); }
    Handler handler;
  };
  std::unique_ptr<CallBase> call_;
};

class AnyStream {
 public:
  using executor_type = asio::any_io_executor;
  using Tls = beast::ssl_stream<beast::tcp_stream>;

  static AnyStream plain(beast::tcp_stream stream);
  static AnyStream tls(Tls stream);
  AnyStream(AnyStream&&) noexcept;
  AnyStream& operator=(AnyStream&&) noexcept;
  ~AnyStream();

  executor_type get_executor() const;
  bool isTls() const;
  // The TCP stream at the bottom (its socket, its timeouts).
  beast::tcp_stream& tcp();
  // The TLS stream, or null when plain.
  Tls* tlsStream();
  // The TLS handshake (`done` gets the error, its size is 0); at once on a plain stream.
  void asyncHandshake(asio::ssl::stream_base::handshake_type type, IoCompletion done);

  template <class MutableBuffers, class Handler>
  void async_read_some(const MutableBuffers& buffers, Handler&& handler) {
    readSome(toVector<asio::mutable_buffer>(buffers), IoCompletion(std::forward<Handler>(handler)));
  }
  template <class ConstBuffers, class Handler>
  void async_write_some(const ConstBuffers& buffers, Handler&& handler) {
    writeSome(toVector<asio::const_buffer>(buffers), IoCompletion(std::forward<Handler>(handler)));
  }

  // Closes the socket at once (a WebSocket time-out).
  void close();
  // The WebSocket close's teardown (TLS shutdown, then the socket's).
  void teardown(beast::role_type role, boost::system::error_code& ec);
  void asyncTeardown(beast::role_type role, IoCompletion done);

 private:
  struct Impl;
  template <class Stream>
  struct StreamImpl;
  explicit AnyStream(std::unique_ptr<Impl> impl);

  template <class Buffer, class Buffers>
  static std::vector<Buffer> toVector(const Buffers& buffers) {
    std::vector<Buffer> out;
    for (auto it = asio::buffer_sequence_begin(buffers); it != asio::buffer_sequence_end(buffers); ++it)
      out.push_back(Buffer(*it));
    return out;
  }
  void readSome(std::vector<asio::mutable_buffer> buffers, IoCompletion done);
  void writeSome(std::vector<asio::const_buffer> buffers, IoCompletion done);

  std::unique_ptr<Impl> impl_;
};

// Found by argument-dependent lookup from Beast's WebSocket close and time-outs.
inline void beast_close_socket(AnyStream& stream) {
  stream.close();
}
inline void teardown(beast::role_type role, AnyStream& stream, boost::system::error_code& ec) {
  stream.teardown(role, ec);
}
template <class Handler>
void async_teardown(beast::role_type role, AnyStream& stream, Handler&& handler) {
  stream.asyncTeardown(
      role, IoCompletion([h = std::forward<Handler>(handler)](boost::system::error_code ec,
                                                              std::size_t) mutable { std::move(h)(ec); }));
}

}  // namespace platform::net::detail
