#pragma once
// The JSON library's code for `nlohmann::json`, instantiated once.
//
// The test build compiles nearly every unit at -O0 under the sanitizers, and
// there each JSON value's copy, look-up, iteration, parse and dump was a chain
// of unoptimised calls with their shadow checks, in every process (the
// devserver's replies, the hubs' records, the screens' models); and every
// unit compiled and emitted its own copy of that code. In that build
// (TOLVAN_JSON_INSTANCES, cmake/Toolchain.cmake) the precompiled header
// (cmake/pch.h) declares the instantiations below extern, so a unit calls
// the one copy JSONInstances.cpp compiles in this library, which the test
// build optimises (CMakeLists.txt), sanitizers on. A unit that parses its
// own headers (one with options of its own, a module without the shared
// header) instantiates what it uses itself, as before. The other builds are
// optimised throughout and leave the instantiation to each unit.
//
// Only class templates whose every member compiles for these arguments can be
// named whole (an explicit instantiation instantiates them all): not the
// iterators, whose mutable form cannot take the const one's conversion.
// Member templates are instantiated anew by each key's or value's type: the
// string literals' (every `json["name"]`, `contains("name")`, `find("name")`
// and literal value, one instantiation per length) and the common reads are
// named one by one.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#define TOLVAN_JSON_INSTANTIATED_CLASSES(X)                                                          \
  X(nlohmann::basic_json<>)                                                                          \
  X(std::vector<nlohmann::json>)                                                                     \
  X(std::map<std::string, nlohmann::json, std::less<>>)                                              \
  X(nlohmann::detail::json_ref<nlohmann::json>)                                                      \
  X(nlohmann::detail::iteration_proxy<nlohmann::detail::iter_impl<nlohmann::json>>)                  \
  X(nlohmann::detail::iteration_proxy<nlohmann::detail::iter_impl<const nlohmann::json>>)            \
  X(nlohmann::detail::iteration_proxy_value<nlohmann::detail::iter_impl<nlohmann::json>>)            \
  X(nlohmann::detail::iteration_proxy_value<nlohmann::detail::iter_impl<const nlohmann::json>>)      \
  X(nlohmann::detail::serializer<nlohmann::json>)                                                    \
  X(nlohmann::detail::json_sax_dom_parser<nlohmann::json>)                                           \
  X(nlohmann::detail::json_sax_dom_callback_parser<nlohmann::json>)                                  \
  X(nlohmann::detail::lexer<nlohmann::json, nlohmann::detail::iterator_input_adapter<const char*>>)  \
  X(nlohmann::detail::parser<nlohmann::json, nlohmann::detail::iterator_input_adapter<const char*>>) \
  X(nlohmann::detail::lexer<nlohmann::json,                                                          \
                            nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>)  \
  X(nlohmann::detail::parser<nlohmann::json,                                                         \
                             nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>)

// The member templates a string literal key or value instantiates, one set
// for each length.
#define TOLVAN_JSON_LITERAL_MEMBERS(PREFIX, N)                                                             \
  PREFIX nlohmann::json& nlohmann::json::operator[]<const char(&)[N], 0>(const char(&)[N]);                \
  PREFIX const nlohmann::json& nlohmann::json::operator[]<const char(&)[N], 0>(const char(&)[N]) const;    \
  PREFIX nlohmann::json::iterator nlohmann::json::find<const char(&)[N], 0>(const char(&)[N]);             \
  PREFIX nlohmann::json::const_iterator nlohmann::json::find<const char(&)[N], 0>(const char(&)[N]) const; \
  PREFIX bool nlohmann::json::contains<const char(&)[N], 0>(const char(&)[N]) const;                       \
  PREFIX nlohmann::json::size_type nlohmann::json::count<const char(&)[N], 0>(const char(&)[N]) const;     \
  PREFIX nlohmann::json& nlohmann::json::at<const char(&)[N], 0>(const char(&)[N]);                        \
  PREFIX const nlohmann::json& nlohmann::json::at<const char(&)[N], 0>(const char(&)[N]) const;            \
  PREFIX nlohmann::json::basic_json(const char(&)[N])

// The common reads.
#define TOLVAN_JSON_READS(PREFIX)                                                 \
  PREFIX std::string nlohmann::json::get<std::string, std::string>() const;       \
  PREFIX bool nlohmann::json::get<bool, bool>() const;                            \
  PREFIX int nlohmann::json::get<int, int>() const;                               \
  PREFIX std::int64_t nlohmann::json::get<std::int64_t, std::int64_t>() const;    \
  PREFIX std::uint64_t nlohmann::json::get<std::uint64_t, std::uint64_t>() const; \
  PREFIX double nlohmann::json::get<double, double>() const;                      \
  PREFIX const std::string& nlohmann::json::get_ref<const std::string&, 0>() const;

#if defined(TOLVAN_JSON_INSTANCES)
#define TOLVAN_JSON_EXTERN_CLASS(...) extern template class __VA_ARGS__;
TOLVAN_JSON_INSTANTIATED_CLASSES(TOLVAN_JSON_EXTERN_CLASS)
#undef TOLVAN_JSON_EXTERN_CLASS
#define TOLVAN_JSON_LITERAL(N) TOLVAN_JSON_LITERAL_MEMBERS(extern template, N)
#include "platform/foundation/JSONLiteralLengths.inc"
#undef TOLVAN_JSON_LITERAL
TOLVAN_JSON_READS(extern template)
#endif
