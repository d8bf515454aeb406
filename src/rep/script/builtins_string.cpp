#include <charconv>
#include <cmath>
#include <limits>

#include "lib/format.h"
#include "rep/script/builtins.h"
#include "rep/script/machine.h"
#include "rep/script/variant.h"

// The library's text routines. Positions in strings count UTF-16 code units from 1.
namespace vix::script {

namespace {

using V = const Value*;

bool Blank(QChar c) { return c.unicode() <= ' '; }

Value Str(QString s) { return Value::Str(std::move(s)); }

// A new string of `units` code units counts against the run's allocation limit.
void Charge(Machine& m, const Pos& at, qsizetype units) { m.charge(static_cast<std::uint64_t>(units) * 2, at); }

Value IntToHex(Machine& m, const Pos& at, V a, int n) {
  QString s = QString::number(static_cast<quint64>(a[0].i()), 16).toUpper();
  const std::int64_t digits = n > 1 ? a[1].i() : 0;
  if (digits > s.size()) {
    Charge(m, at, static_cast<qsizetype>(digits));
    s = QString(static_cast<qsizetype>(digits) - s.size(), QLatin1Char('0')) + s;
  }
  return Str(std::move(s));
}

// "." and the shortest digits that read back as the same number: the sort keys of tables.
Value InvariantFloatToStr(Machine&, const Pos&, V a, int) {
  const double v = a[0].f();
  if (std::isnan(v)) return Str(QStringLiteral("NaN"));
  if (std::isinf(v)) return Str(v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return Str(QString::fromLatin1(buf, r.ptr - buf));
}

Value Chr(Machine& m, const Pos& at, V a, int) {
  const std::int64_t c = a[0].i();
  if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    m.raise(at, QStringLiteral("invalid character code %1").arg(c));
  const auto c32 = static_cast<char32_t>(c);
  return Str(QString::fromUcs4(&c32, 1));
}

Value Pos_(Machine&, const Pos&, V a, int n) {
  const std::int64_t from = n > 2 ? a[2].i() : 1;
  const QString &sub = a[0].str(), &s = a[1].str();
  if (sub.isEmpty() || from < 1 || from > s.size()) return Value::Int(0);
  return Value::Int(s.indexOf(sub, static_cast<qsizetype>(from - 1)) + 1);
}

Value Trim(Machine&, const Pos&, V a, int) {
  const QString& s = a[0].str();
  qsizetype b = 0, e = s.size();
  while (b < e && Blank(s[b])) ++b;
  while (e > b && Blank(s[e - 1])) --e;
  return Str(s.mid(b, e - b));
}

Value TrimLeft(Machine&, const Pos&, V a, int) {
  const QString& s = a[0].str();
  qsizetype b = 0;
  while (b < s.size() && Blank(s[b])) ++b;
  return Str(s.mid(b));
}

Value TrimRight(Machine&, const Pos&, V a, int) {
  const QString& s = a[0].str();
  qsizetype e = s.size();
  while (e > 0 && Blank(s[e - 1])) --e;
  return Str(s.left(e));
}

Value StringReplace(Machine& m, const Pos& at, V a, int) {
  const QString &s = a[0].str(), &from = a[1].str(), &to = a[2].str();
  if (from.isEmpty() || !s.contains(from)) return a[0];
  if (to.size() > from.size()) Charge(m, at, s.size() / from.size() * (to.size() - from.size()) + s.size());
  QString r = s;
  r.replace(from, to);
  return Str(std::move(r));
}

Value StringOfChar(Machine& m, const Pos& at, V a, int) {
  const QString& c = a[0].str();
  const std::int64_t n = a[1].i();
  if (n <= 0 || c.isEmpty()) return Str(QString());
  if (n > kMaxStringLength / c.size()) m.raise(at, QStringLiteral("string too long"));
  Charge(m, at, static_cast<qsizetype>(n) * c.size());
  return Str(c.repeated(static_cast<qsizetype>(n)));
}

Value StrSplit(Machine& m, const Pos& at, V a, int) {
  auto* arr = new ArrayObj;
  const Value result = Value::Heap(VKind::Array, arr);
  const QString &s = a[0].str(), &delim = a[1].str();
  if (s.isEmpty()) return result;
  const QStringList parts = delim.isEmpty() ? QStringList{s} : s.split(delim);
  m.charge(static_cast<std::uint64_t>(parts.size()) * sizeof(Value), at);
  arr->items.reserve(static_cast<std::size_t>(parts.size()));
  for (const QString& p : parts) arr->items.push_back(Value::Str(p));
  return result;
}

Value StrJoin(Machine& m, const Pos& at, V a, int) {
  QString r;
  if (const ArrayObj* arr = ArrayOf(a[0])) {
    for (std::size_t k = 0; k < arr->items.size(); ++k) {
      if (k) r += a[1].str();
      r += arr->items[k].str();
    }
  }
  Charge(m, at, r.size());
  return Str(std::move(r));
}

Value HtmlEncode(Machine& m, const Pos& at, V a, int) {
  const QString& s = a[0].str();
  QString r;
  r.reserve(s.size() + s.size() / 8);
  for (QChar c : s) {
    switch (c.unicode()) {
      case '&':
        r += QLatin1String("&amp;");
        break;
      case '<':
        r += QLatin1String("&lt;");
        break;
      case '>':
        r += QLatin1String("&gt;");
        break;
      case '"':
        r += QLatin1String("&quot;");
        break;
      case '\'':
        r += QLatin1String("&#39;");
        break;
      default:
        r += c;
    }
  }
  Charge(m, at, r.size());
  return Str(std::move(r));
}

// Format's arguments: each element of the array of const as the formatter's argument.
Value Format(Machine& m, const Pos& at, V a, int) {
  std::vector<lib::FormatArg> args;
  if (const ArrayObj* arr = ArrayOf(a[1])) {
    args.reserve(arr->items.size());
    for (const Value& v : arr->items) {
      switch (v.kind()) {
        case VKind::Int:
          args.emplace_back(v.i());
          break;
        case VKind::Float:
          args.emplace_back(v.f());
          break;
        case VKind::Null:
          m.raise(at, QStringLiteral("cannot convert Null to String"));
        default:
          args.emplace_back(ValueText(m.program(), v));
          break;
      }
    }
  }
  QString r = lib::FormatSpan(lib::FormatSettings(), a[0].str(), args);
  Charge(m, at, r.size());
  return Str(std::move(r));
}

}  // namespace

const std::vector<Builtin>& StringBuiltins() {
  static const std::vector<Builtin> list = {
      {"IntToStr",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Str(IntText(a[0].i())); },
       Arg::Str,
       {Arg::Int},
       1,
       1},
      {"StrToInt",
       nullptr,
       [](Machine& m, const Pos& at, V a, int) {
         std::int64_t v = 0;
         if (!ParseInt(a[0].str(), v)) m.raise(at, QStringLiteral("\"%1\" is not a valid integer").arg(a[0].str()));
         return Value::Int(v);
       },
       Arg::Int,
       {Arg::Str},
       1,
       1},
      {"StrToIntDef",
       nullptr,
       [](Machine&, const Pos&, V a, int) {
         std::int64_t v = 0;
         return Value::Int(ParseInt(a[0].str(), v) ? v : a[1].i());
       },
       Arg::Int,
       {Arg::Str, Arg::Int},
       2,
       2},
      {"IntToHex", nullptr, IntToHex, Arg::Str, {Arg::Int, Arg::Int}, 2, 1},
      {"FloatToStr",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Str(FloatText(a[0].f())); },
       Arg::Str,
       {Arg::Float},
       1,
       1},
      {"StrToFloat",
       nullptr,
       [](Machine& m, const Pos& at, V a, int) {
         double v = 0;
         if (!ParseFloat(a[0].str(), v)) m.raise(at, QStringLiteral("\"%1\" is not a valid float").arg(a[0].str()));
         return Value::Float(v);
       },
       Arg::Float,
       {Arg::Str},
       1,
       1},
      {"InvariantFloatToStr", nullptr, InvariantFloatToStr, Arg::Str, {Arg::Float}, 1, 1},
      {"Chr", nullptr, Chr, Arg::Str, {Arg::Int}, 1, 1},
      {"Pos", nullptr, Pos_, Arg::Int, {Arg::Str, Arg::Str, Arg::Int}, 3, 2},
      {"Trim", nullptr, Trim, Arg::Str, {Arg::Str}, 1, 1},
      {"TrimLeft", nullptr, TrimLeft, Arg::Str, {Arg::Str}, 1, 1},
      {"TrimRight", nullptr, TrimRight, Arg::Str, {Arg::Str}, 1, 1},
      {"UpperCase",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Str(a[0].str().toUpper()); },
       Arg::Str,
       {Arg::Str},
       1,
       1},
      {"LowerCase",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Str(a[0].str().toLower()); },
       Arg::Str,
       {Arg::Str},
       1,
       1},
      {"SameText",
       nullptr,
       [](Machine&, const Pos&, V a, int) {
         return Value::Bool(a[0].str().compare(a[1].str(), Qt::CaseInsensitive) == 0);
       },
       Arg::Bool,
       {Arg::Str, Arg::Str},
       2,
       2},
      {"CompareText",
       nullptr,
       [](Machine&, const Pos&, V a, int) {
         const int c = a[0].str().compare(a[1].str(), Qt::CaseInsensitive);
         return Value::Int(c < 0 ? -1 : (c > 0 ? 1 : 0));
       },
       Arg::Int,
       {Arg::Str, Arg::Str},
       2,
       2},
      {"StringReplace", nullptr, StringReplace, Arg::Str, {Arg::Str, Arg::Str, Arg::Str}, 3, 3},
      {"StringOfChar", nullptr, StringOfChar, Arg::Str, {Arg::Str, Arg::Int}, 2, 2},
      {"StrSplit", nullptr, StrSplit, Arg::StrArray, {Arg::Str, Arg::Str}, 2, 2},
      {"StrJoin", nullptr, StrJoin, Arg::Str, {Arg::StrArray, Arg::Str}, 2, 2},
      {"HtmlEncode", nullptr, HtmlEncode, Arg::Str, {Arg::Str}, 1, 1},
      {"Format", nullptr, Format, Arg::Str, {Arg::Str, Arg::Consts}, 2, 2},
  };
  return list;
}

}  // namespace vix::script
