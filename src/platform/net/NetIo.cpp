/*
 * Supplies what the socket classes share: the I/O thread, TLS set-up, host redirection and the
 * translation of socket errors. A connection asks mappedTarget() where to go, while prepareTls()
 * ties the TLS session to a host name before the handshake. Failures from any stage can pass
 * through socketError().
 */
#include "platform/net/NetIo.h"

#include <thread>

#include <openssl/err.h>
#include <openssl/x509v3.h>
#include <nlohmann/json.hpp>

#include "platform/net/TrustSettings.h"

namespace platform::net::detail {
namespace {

class IoThread {
 public:
  IoThread() : guard_(asio::make_work_guard(io_)), thread_([this] { io_.run(); }) {}
  ~IoThread() {
    // Dropping the guard and stopping the context makes run() return; without that, join() would
    // wait forever.
    guard_.reset();
    io_.stop();
    thread_.join();
  }
  asio::io_context& io() { return io_; }

 private:
  // Members are built in this order, so the context and its guard exist before the thread calls
  // run(). The guard keeps run() from returning while there is no work.
  asio::io_context io_{1};
  asio::executor_work_guard<asio::io_context::executor_type> guard_;
  std::thread thread_;
};

}  // namespace

asio::io_context& ioContext() {
  static IoThread thread;
  return thread.io();
}

std::shared_ptr<asio::ssl::context> makeClientTlsContext() {
  auto ctx = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
  ctx->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                   asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                   asio::ssl::context::no_tlsv1_1);
  boost::system::error_code ec;
  if (auto ca = TrustSettings::caFile()) {
    ctx->load_verify_file(ca->string(), ec);
  } else {
    ctx->set_default_verify_paths(ec);
  }
  ctx->set_verify_mode(asio::ssl::verify_peer);
  return ctx;
}

bool prepareTls(SSL* ssl, const std::string& host) {
  // Refuses wildcards inside a label, such as `w*.example.test`; `*.example.test` still matches.
  SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  if (SSL_set1_host(ssl, host.c_str()) != 1) return false;
  return SSL_set_tlsext_host_name(ssl, host.c_str()) == 1;
}

HostTarget mappedTarget(const std::string& host, uint16_t port, Transport transport) {
  if (auto target = hostMap().lookup(host, port, transport)) {
    // A target port of 0 means the redirect changes the host alone, so the requested port is kept.
    if (target->port == 0) target->port = port;
    return *target;
  }
  return HostTarget{host, port};
}

bool isCertificateFailure(const boost::system::error_code& ec) {
  // Error values are unique only within a category, so the value must not be read as an OpenSSL
  // code before this test.
  if (ec.category() != asio::error::get_ssl_category()) return false;
  return ERR_GET_REASON(static_cast<unsigned long>(ec.value())) == SSL_R_CERTIFICATE_VERIFY_FAILED;
}

Error socketError(const boost::system::error_code& ec, const std::string& context) {
  int64_t code = -1005;  // the connection was lost
  if (ec == asio::error::connection_refused || ec == asio::error::host_unreachable ||
      ec == asio::error::network_unreachable) {
    code = kURLErrorCannotConnectToHost;
  } else if (ec == asio::error::host_not_found || ec == asio::error::host_not_found_try_again ||
             ec == asio::error::no_data) {
    code = -1003;
  } else if (ec == asio::error::timed_out) {
    code = kURLErrorTimedOut;
  } else if (ec == asio::error::operation_aborted) {
    code = kURLErrorCancelled;
  } else if (isCertificateFailure(ec)) {
    code = kURLErrorServerCertificateUntrusted;
  } else if (ec.category() == asio::error::get_ssl_category()) {
    code = -1200;
  }
  // The raw error value is kept beside the mapped code, since several socket errors share one
  // code.
  return Error(kURLErrorDomain, code,
               nlohmann::json{{kLocalizedDescriptionKey, context + ": " + ec.message()},
                              {"_kCFStreamErrorCodeKey", ec.value()}});
}

}  // namespace platform::net::detail
