/*
 * Forwards every call on the handle to one heap object that holds either a TCP stream or a TLS
 * stream by value. The kind is fixed by the factory that builds the handle, and a null or non-null
 * tls() is what tells the two apart later. Buffers and a call-once completion travel down through
 * the virtual calls. A moved-from handle has no object behind it, so it may only be assigned to or
 * destroyed.
 */
#include "platform/net/AnyStream.h"

#include <type_traits>

namespace platform::net::detail {

struct AnyStream::Impl {
  virtual ~Impl() = default;
  virtual executor_type executor() = 0;
  virtual beast::tcp_stream& tcp() = 0;
  virtual Tls* tls() = 0;
  virtual void readSome(std::vector<asio::mutable_buffer> buffers, IoCompletion done) = 0;
  virtual void writeSome(std::vector<asio::const_buffer> buffers, IoCompletion done) = 0;
  virtual void teardown(beast::role_type role, boost::system::error_code& ec) = 0;
  virtual void asyncTeardown(beast::role_type role, IoCompletion done) = 0;
};

// One implementation for both stream kinds: only where the TCP layer sits
// and whether there is a TLS layer differ.
template <class Stream>
struct AnyStream::StreamImpl final : Impl {
  static constexpr bool kTls = std::is_same_v<Stream, Tls>;
  explicit StreamImpl(Stream s) : stream(std::move(s)) {}
  executor_type executor() override { return stream.get_executor(); }
  beast::tcp_stream& tcp() override {
    // Must be resolved at compile time: a TCP stream does not convert to the TLS type, and the
    // layers sit at different depths.
    if constexpr (kTls)
      return stream.next_layer();
    else
      return stream;
  }
  Tls* tls() override {
    if constexpr (kTls)
      return &stream;
    else
      return nullptr;
  }
  void readSome(std::vector<asio::mutable_buffer> buffers, IoCompletion done) override {
    // The operation keeps its own copy of the buffer list, but the memory the buffers point to
    // must live until done runs.
    stream.async_read_some(buffers, std::move(done));
  }
  void writeSome(std::vector<asio::const_buffer> buffers, IoCompletion done) override {
    stream.async_write_some(buffers, std::move(done));
  }
  void teardown(beast::role_type role, boost::system::error_code& ec) override {
    using beast::websocket::teardown;
    // The using-declaration is needed because this member's own name would otherwise hide Beast's
    // overloads.
    teardown(role, stream, ec);
  }
  void asyncTeardown(beast::role_type role, IoCompletion done) override {
    using beast::websocket::async_teardown;
    async_teardown(role, stream,
                   [done = std::move(done)](boost::system::error_code ec) mutable { done(ec, 0); });
  }
  Stream stream;
};

AnyStream::AnyStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, since unique_ptr must be able to delete it.
AnyStream::AnyStream(AnyStream&&) noexcept = default;
AnyStream& AnyStream::operator=(AnyStream&&) noexcept = default;
AnyStream::~AnyStream() = default;

AnyStream AnyStream::plain(beast::tcp_stream stream) {
  return AnyStream(std::make_unique<StreamImpl<beast::tcp_stream>>(std::move(stream)));
}

AnyStream AnyStream::tls(Tls stream) {
  return AnyStream(std::make_unique<StreamImpl<Tls>>(std::move(stream)));
}

AnyStream::executor_type AnyStream::get_executor() const {
  return impl_->executor();
}

bool AnyStream::isTls() const {
  return impl_->tls() != nullptr;
}

// The reference points into the heap object, so it survives a move of the handle but not its
// destruction.
beast::tcp_stream& AnyStream::tcp() {
  return impl_->tcp();
}

AnyStream::Tls* AnyStream::tlsStream() {
  return impl_->tls();
}

void AnyStream::asyncHandshake(asio::ssl::stream_base::handshake_type type, IoCompletion done) {
  Tls* tls = impl_->tls();
  if (!tls) {
    // Posted, so that done never runs from inside this call, just as with a real handshake.
    asio::post(impl_->executor(), [done = std::move(done)]() mutable { done({}, 0); });
    return;
  }
  tls->async_handshake(type, [done = std::move(done)](boost::system::error_code ec) mutable { done(ec, 0); });
}

void AnyStream::readSome(std::vector<asio::mutable_buffer> buffers, IoCompletion done) {
  impl_->readSome(std::move(buffers), std::move(done));
}

void AnyStream::writeSome(std::vector<asio::const_buffer> buffers, IoCompletion done) {
  impl_->writeSome(std::move(buffers), std::move(done));
}

// Skips the TLS shutdown; pending reads and writes complete with an error.
void AnyStream::close() {
  impl_->tcp().close();
}

void AnyStream::teardown(beast::role_type role, boost::system::error_code& ec) {
  impl_->teardown(role, ec);
}

void AnyStream::asyncTeardown(beast::role_type role, IoCompletion done) {
  impl_->asyncTeardown(role, std::move(done));
}

}  // namespace platform::net::detail
