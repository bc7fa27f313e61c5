#pragma once
// Fills "%@"-style phrase formats with typed arguments. Phrases can be
// downloaded, so a phrase is never handed to printf as the format: only the
// specifiers known here are replaced, each from the next argument (or the
// one its "%n$" position names); a specifier this formatter does not know, or
// one without a suitable argument, is printed as it stands.
//
// Known: %@ (any argument), %d %i %ld %lld %li %lli %zd %qd (integers),
// %u %lu %llu %zu %qu (integers, shown unsigned), %x %X %lx %llX ...
// (hexadecimal), %f and %.Nf (numbers), %s (text), %% (a percent sign),
// and each of these with a position: %1$@, %2$d, ...

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tolvan {

class PhraseArg {
 public:
  PhraseArg(std::string_view text) : value_(std::string(text)) {}
  PhraseArg(const std::string& text) : value_(text) {}
  PhraseArg(const char* text) : value_(std::string(text ? text : "(null)")) {}
  PhraseArg(int v) : value_(int64_t{v}) {}
  PhraseArg(long v) : value_(int64_t{v}) {}
  PhraseArg(long long v) : value_(int64_t{v}) {}
  PhraseArg(unsigned v) : value_(uint64_t{v}) {}
  PhraseArg(unsigned long v) : value_(uint64_t{v}) {}
  PhraseArg(unsigned long long v) : value_(uint64_t{v}) {}
  PhraseArg(double v) : value_(v) {}

  const std::variant<std::string, int64_t, uint64_t, double>& value() const { return value_; }
  // The object description "%@" prints: the text, the decimal integer, or
  // the shortest decimal form of the number.
  std::string description() const;

 private:
  std::variant<std::string, int64_t, uint64_t, double> value_;
};

std::string formatPhrase(std::string_view format, std::span<const PhraseArg> args);
// The specifiers formatPhrase replaces in `format`, as written ("%1$@",
// "%.2f", "%zd"; not "%%"), in order: what a phrase asks of its arguments.
std::vector<std::string> phraseSpecifiers(std::string_view format);
inline std::string formatPhrase(std::string_view format, std::initializer_list<PhraseArg> args) {
  return formatPhrase(format, std::span<const PhraseArg>(args.begin(), args.size()));
}

}  // namespace tolvan
