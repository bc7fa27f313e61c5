#pragma once
// The devserver's listeners over Boost.Asio/Beast. Internal: only the
// devserver's .cpp files include this header.

#include <atomic>
#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "platform/net/Asio.h"

namespace devserver::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

struct HttpContext {
  std::string service;
  HttpRouter* router = nullptr;
  Faults* faults = nullptr;
  RequestLog* log = nullptr;
  asio::ssl::context* tls = nullptr;  // null: plain HTTP
  std::atomic<int>* openConnections = nullptr;
};

class Listener {
 public:
  virtual ~Listener() = default;
  virtual uint16_t port() const = 0;
  virtual void close() = 0;
};

std::shared_ptr<Listener> startHttpListener(asio::io_context& io, HttpContext context);
std::shared_ptr<Listener> startTcpListener(asio::io_context& io, TcpService service);
std::shared_ptr<Listener> startUdpListener(asio::io_context& io, UdpService service);

}  // namespace devserver::detail
