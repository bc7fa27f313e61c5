/*
 * Walks a phrase once from left to right, letting parseSpec read what follows a percent sign and
 * render print the chosen argument. phraseSpecifiers uses the same parser, so it lists just what
 * formatPhrase would try to fill. Argument text goes straight to the output and is not scanned
 * again, and a specifier that cannot be filled is copied as written.
 */
#include "util/PhraseFormatter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tolvan {
namespace {

std::string shortestDecimal(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, so
  // 2.5 gives "2.5"; that fits easily in 64 characters.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string phraseFormatterFixed(double v, int precision) {
  char buf[512];
  // The format is a constant and the precision goes in as an argument, so no phrase text reaches
  // snprintf.
  int n = std::snprintf(buf, sizeof buf, "%.*f", precision, v);
  if (n < 0) return {};
  // snprintf returns the length it needed, not what it wrote, so a result of the buffer's size or
  // more means the text was cut.
  if (static_cast<size_t>(n) >= sizeof buf) return shortestDecimal(v);  // absurdly large values
  return std::string(buf, static_cast<size_t>(n));
}

std::string phraseFormatterHex(uint64_t v, bool upper) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
  std::string s(buf, r.ptr);
  if (upper) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return s;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// One parsed specifier: [position$][.precision][length]conversion.
struct Spec {
  int position = 0;    // 1-based, 0 when not given
  int precision = -1;  // for %f
  char conversion = 0;
  // Callers add 1 for the percent sign: "%.2f" has length 3 and takes up 4 characters.
  size_t length = 0;  // characters consumed after '%'
};

// Reads one specifier from the text after the percent sign. On false, spec may be partly filled,
// so both callers declare a fresh one for each attempt.
bool parseSpec(std::string_view s, Spec& spec) {
  size_t i = 0;
  // Position "n$".
  size_t j = i;
  // At most three digits are read, so a position stays below 1000 and cannot overflow. Digits
  // without a "$" leave i where it was, and the digit then fails as a conversion, which is how
  // "%08x" is refused.
  int pos = 0;
  while (j < s.size() && isDigit(s[j]) && j - i < 3) pos = pos * 10 + (s[j++] - '0');
  if (j > i && j < s.size() && s[j] == '$' && pos > 0) {
    spec.position = pos;
    i = j + 1;
  }
  if (i < s.size() && s[i] == '.') {
    size_t k = i + 1;
    // Takes one or two digits, so the precision is at most 99; in "%.123f" the "3" is left over as
    // the conversion and refuses the specifier.
    int prec = 0;
    while (k < s.size() && isDigit(s[k]) && k - i <= 2) prec = prec * 10 + (s[k++] - '0');
    if (k == i + 1) return false;
    spec.precision = prec;
    i = k;
  }
  // Length modifiers: l, ll, z, q (h and hh are not used by our phrases).
  if (i < s.size() && (s[i] == 'z' || s[i] == 'q')) {
    // The length is skipped and not recorded, because integer arguments are already held as 64-bit
    // values.
    ++i;
  } else if (i < s.size() && s[i] == 'l') {
    ++i;
    if (i < s.size() && s[i] == 'l') ++i;
  }
  if (i >= s.size()) return false;
  char c = s[i];
  switch (c) {
    case '@':
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'f':
    case 's':
      break;
    default:
      return false;
  }
  // A precision belongs to %f only.
  if (spec.precision >= 0 && c != 'f') return false;
  spec.conversion = c;
  spec.length = i + 1;
  return true;
}

// The argument printed by the specifier, or false when the argument does not
// suit it (the specifier then stays literal).
bool render(const Spec& spec, const PhraseArg& arg, std::string& out) {
  // Each branch appends only once the argument's type has matched, so out is unchanged when false
  // is returned.
  const auto& v = arg.value();
  switch (spec.conversion) {
    case '@':
      out += arg.description();
      return true;
    case 's':
      if (!std::holds_alternative<std::string>(v)) return false;
      out += std::get<std::string>(v);
      return true;
    case 'd':
    case 'i':
      if (auto* i = std::get_if<int64_t>(&v)) {
        out += std::to_string(*i);
        return true;
      }
      if (auto* u = std::get_if<uint64_t>(&v)) {
        out += std::to_string(*u);
        return true;
      }
      return false;
    case 'u':
      if (auto* i = std::get_if<int64_t>(&v)) {
        // The conversion wraps modulo 2^64, so -1 prints as 18446744073709551615.
        out += std::to_string(static_cast<uint64_t>(*i));
        return true;
      }
      if (auto* u = std::get_if<uint64_t>(&v)) {
        out += std::to_string(*u);
        return true;
      }
      return false;
    case 'x':
    case 'X':
      if (auto* i = std::get_if<int64_t>(&v)) {
        out += phraseFormatterHex(static_cast<uint64_t>(*i), spec.conversion == 'X');
        return true;
      }
      if (auto* u = std::get_if<uint64_t>(&v)) {
        out += phraseFormatterHex(*u, spec.conversion == 'X');
        return true;
      }
      return false;
    case 'f': {
      // Six decimals is printf's own default: 3 with a plain %f prints "3.000000".
      int precision = spec.precision >= 0 ? spec.precision : 6;
      if (auto* d = std::get_if<double>(&v)) {
        out += phraseFormatterFixed(*d, precision);
        return true;
      }
      if (auto* i = std::get_if<int64_t>(&v)) {
        out += phraseFormatterFixed(static_cast<double>(*i), precision);
        return true;
      }
      if (auto* u = std::get_if<uint64_t>(&v)) {
        out += phraseFormatterFixed(static_cast<double>(*u), precision);
        return true;
      }
      return false;
    }
  }
  return false;
}

}  // namespace

std::string PhraseArg::description() const {
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  if (auto* i = std::get_if<int64_t>(&value_)) return std::to_string(*i);
  if (auto* u = std::get_if<uint64_t>(&value_)) return std::to_string(*u);
  // The other three alternatives are ruled out above, so std::get cannot throw here for a type
  // mismatch.
  return shortestDecimal(std::get<double>(value_));
}

std::vector<std::string> phraseSpecifiers(std::string_view format) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      ++i;
    } else if (i + 1 < format.size() && format[i + 1] == '%') {
      // Steps over both signs, or the second one in "%%d" would be read as the start of "%d".
      i += 2;
    } else if (Spec spec; parseSpec(format.substr(i + 1), spec)) {
      out.emplace_back(format.substr(i, spec.length + 1));
      i += spec.length + 1;
    } else {
      // Moves past the percent sign alone, so a real specifier further on is still found: "%5%@"
      // yields "%@".
      ++i;
    }
  }
  return out;
}

std::string formatPhrase(std::string_view format, std::span<const PhraseArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  size_t next = 0;  // the next argument for specifiers without a position
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    Spec spec;
    if (!parseSpec(format.substr(i + 1), spec)) {
      out += '%';
      ++i;
      continue;
    }
    // A position picks its argument without moving the running index, so "%2$@ %@" prints the
    // second argument and then the first.
    size_t index = spec.position > 0 ? static_cast<size_t>(spec.position - 1) : next;
    size_t mark = out.size();
    if (index < args.size() && render(spec, args[index], out)) {
      // An argument is used up only when it was printed. With the single argument 5, "%s %d"
      // becomes "%s 5": the text specifier refuses the number and leaves it for the next one.
      if (spec.position == 0) ++next;
    } else {
      // Cuts the output back to where this specifier began before copying it as written.
      out.resize(mark);
      out.append(format.substr(i, spec.length + 1));
    }
    i += spec.length + 1;
  }
  return out;
}

}  // namespace tolvan
