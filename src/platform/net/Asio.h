#pragma once
// The one way into Boost.Asio and Boost.Beast. Boost 1.74's Asio uses
// std::exchange without including <utility>, which C++20 no longer pulls in
// indirectly; include it first. Only .cpp files include this header.

#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
