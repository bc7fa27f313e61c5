#pragma once
// URL-load interception, as the phone's URL protocol classes: registered
// handlers are asked, latest first, whether they take a request; one that does
// answers the load itself through its client (response, data, redirect, end,
// failure). A handler that loads from the network itself marks its own request
// with a property and refuses marked requests, so its loads are not taken again.
// Everything here runs on the main loop.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace platform::net {

class URLProtocolClient {
 public:
  virtual ~URLProtocolClient() = default;
  virtual void didReceiveResponse(const HTTPURLResponse& response) = 0;
  virtual void didLoadData(const Bytes& data) = 0;
  virtual void didFinishLoading() = 0;
  virtual void didFail(const Error& error) = 0;
  // The load continues with `request` (which the loading system runs again).
  virtual void wasRedirected(const URLRequest& request, const HTTPURLResponse& response) = 0;
};

class URLProtocol {
 public:
  using CanInit = std::function<bool(const URLRequest&)>;
  using Make =
      std::function<std::shared_ptr<URLProtocol>(const URLRequest&, std::weak_ptr<URLProtocolClient>)>;

  URLProtocol(URLRequest request, std::weak_ptr<URLProtocolClient> client)
      : request_(std::move(request)), client_(std::move(client)) {}
  virtual ~URLProtocol() = default;

  virtual void startLoading() = 0;
  // The load was cancelled or has ended; report nothing after this.
  virtual void stopLoading() = 0;

  const URLRequest& request() const { return request_; }
  // Null once the load is gone.
  std::shared_ptr<URLProtocolClient> client() const { return client_.lock(); }

  // Registers a handler class under `name` (a later registration is asked first;
  // the same name replaces the earlier one).
  static void registerClass(const std::string& name, CanInit canInit, Make make);
  static void unregisterClass(const std::string& name);
  static void unregisterAll();
  // The handler that takes `request`, made for the load; null when none does.
  static std::shared_ptr<URLProtocol> protocolFor(const URLRequest& request,
                                                  std::weak_ptr<URLProtocolClient> client);

  // Markers on a request; they travel with copies of it and are never sent.
  static std::optional<std::string> propertyForKey(const std::string& key, const URLRequest& request);
  static void setProperty(const std::string& value, const std::string& key, URLRequest& request);
  static void removeProperty(const std::string& key, URLRequest& request);

 private:
  URLRequest request_;
  std::weak_ptr<URLProtocolClient> client_;
};

}  // namespace platform::net
