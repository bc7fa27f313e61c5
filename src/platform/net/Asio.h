#pragma once
// The one way into Boost.Asio (with its TLS streams). Boost 1.74's Asio uses
// std::exchange without including <utility>, which C++20 no longer pulls in
// indirectly; include it first. Only .cpp files include this header; those
// that speak HTTP or WebSocket through Boost.Beast include
// "platform/net/Beast.h" instead (Beast's headers cost a unit about twice
// Asio's to compile, and most users of Asio need only its sockets).

#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/error.hpp>
