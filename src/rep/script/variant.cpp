#include "rep/script/variant.h"

#include <cmath>
#include <limits>

#include "lib/errors.h"
#include "lib/format.h"
#include "lib/numeric.h"
#include "rep/script/machine.h"

namespace vix::script {

QString IntText(std::int64_t v) { return QString::number(v); }
QString FloatText(double v) { return lib::FloatToStr(v); }
QString BoolText(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

bool ParseInt(QStringView text, std::int64_t& out) {
  const QStringView t = text.trimmed();
  if (t.isEmpty()) return false;
  if (t.startsWith(QLatin1Char('$'))) {
    bool ok = false;
    const qulonglong v = t.sliced(1).toULongLong(&ok, 16);
    if (!ok || t.size() < 2 || t[1] == QLatin1Char('+') || t[1] == QLatin1Char('-')) return false;
    out = static_cast<std::int64_t>(v);
    return true;
  }
  for (qsizetype k = 0; k < t.size(); ++k) {
    const QChar c = t[k];
    if (!(c.isDigit() && c.unicode() < 128) && !(k == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
      return false;
  }
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok, 10);
  if (!ok) return false;
  out = v;
  return true;
}

bool ParseFloat(QStringView text, double& out) {
  QString t = text.trimmed().toString();
  if (t.isEmpty()) return false;
  for (QChar c : t) {
    const char16_t u = c.unicode();
    if (!((u >= '0' && u <= '9') || u == '.' || u == ',' || u == '-' || u == '+' || u == 'e' || u == 'E')) return false;
  }
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) return false;
  out = v;
  return true;
}

QString KindName(const Program& p, const Value& v) {
  switch (v.kind()) {
    case VKind::Unassigned:
      return QStringLiteral("Unassigned");
    case VKind::Null:
      return QStringLiteral("Null");
    case VKind::Int:
      return QStringLiteral("Integer");
    case VKind::Float:
      return QStringLiteral("Float");
    case VKind::Bool:
      return QStringLiteral("Boolean");
    case VKind::Str:
      return QStringLiteral("String");
    case VKind::Enum:
      return p.types.enumById(v.aux())->name;
    case VKind::Set:
      return QStringLiteral("set");
    case VKind::Array:
      return QStringLiteral("array");
    case VKind::Record:
      return QStringLiteral("record");
    default:
      return QStringLiteral("object");
  }
}

namespace {

[[noreturn]] void CannotConvert(Machine& m, const Pos& at, const Value& v, const QString& to) {
  m.raise(at, QStringLiteral("cannot convert %1 to %2").arg(KindName(m.program(), v), to));
}

}  // namespace

std::int64_t VarToInt(Machine& m, const Pos& at, const Value& v) {
  switch (v.kind()) {
    case VKind::Int:
      return v.i();
    case VKind::Unassigned:
      return 0;
    case VKind::Float:
      if (!std::isfinite(v.f()) || std::fabs(v.f()) >= 9.2233720368547758e18)
        m.raise(at, QStringLiteral("integer overflow"));
      return lib::Round(v.f());
    case VKind::Str: {
      std::int64_t r = 0;
      if (!ParseInt(v.str(), r)) m.raise(at, QStringLiteral("\"%1\" is not a valid integer").arg(v.str()));
      return r;
    }
    default:
      CannotConvert(m, at, v, QStringLiteral("Integer"));
  }
}

double VarToFloat(Machine& m, const Pos& at, const Value& v) {
  switch (v.kind()) {
    case VKind::Int:
      return static_cast<double>(v.i());
    case VKind::Float:
      return v.f();
    case VKind::Unassigned:
      return 0;
    case VKind::Str: {
      double r = 0;
      if (!ParseFloat(v.str(), r)) m.raise(at, QStringLiteral("\"%1\" is not a valid float").arg(v.str()));
      return r;
    }
    default:
      CannotConvert(m, at, v, QStringLiteral("Float"));
  }
}

QString VarToString(Machine& m, const Pos& at, const Value& v) {
  if (v.kind() == VKind::Null) CannotConvert(m, at, v, QStringLiteral("String"));
  return ValueText(m.program(), v);
}

bool VarToBool(Machine& m, const Pos& at, const Value& v) {
  switch (v.kind()) {
    case VKind::Bool:
      return v.b();
    case VKind::Unassigned:
      return false;
    case VKind::Int:
      return v.i() != 0;
    case VKind::Str:
      if (v.str().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
      if (v.str().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
      m.raise(at, QStringLiteral("\"%1\" is not a valid boolean").arg(v.str()));
    default:
      CannotConvert(m, at, v, QStringLiteral("Boolean"));
  }
}

std::int64_t VarToEnum(Machine& m, const Pos& at, const Value& v, const EnumType* e) {
  if (v.kind() == VKind::Enum && v.aux() == e->id) return v.i();
  CannotConvert(m, at, v, e->name);
}

QString ValueText(const Program& p, const Value& v) {
  switch (v.kind()) {
    case VKind::Int:
      return IntText(v.i());
    case VKind::Float:
      return FloatText(v.f());
    case VKind::Bool:
      return BoolText(v.b());
    case VKind::Str:
      return v.str();
    case VKind::Enum: {
      const EnumType* e = p.types.enumById(v.aux());
      return v.i() >= 0 && v.i() < e->members.size() ? e->members[static_cast<qsizetype>(v.i())] : IntText(v.i());
    }
    case VKind::Null:
    case VKind::Unassigned:
      return QString();
    default:
      return KindName(p, v);
  }
}

void RaiseOverflow(Machine& m, const Pos& at) { m.raise(at, QStringLiteral("integer overflow")); }

void RaiseDivisionByZero(Machine& m, const Pos& at) { m.raise(at, QStringLiteral("division by zero")); }

std::int64_t IntOp(Machine& m, const Pos& at, Tok op, std::int64_t a, std::int64_t b) {
  switch (op) {
    case Tok::Plus:
      return IntAdd(m, at, a, b);
    case Tok::Minus:
      return IntSub(m, at, a, b);
    case Tok::Star:
      return IntMul(m, at, a, b);
    case Tok::Div:
      return IntDiv(m, at, a, b);
    case Tok::Mod:
      return IntMod(m, at, a, b);
    case Tok::And:
      return a & b;
    case Tok::Or:
      return a | b;
    case Tok::Xor:
      return a ^ b;
    case Tok::Shl:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << (b & 63));
    case Tok::Shr:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) >> (b & 63));
    default:
      m.raise(at, QStringLiteral("invalid operator"));
  }
}

double FloatOp(Machine& m, const Pos& at, Tok op, double a, double b) {
  switch (op) {
    case Tok::Plus:
      return a + b;
    case Tok::Minus:
      return a - b;
    case Tok::Star:
      return a * b;
    case Tok::Slash:
      if (b == 0) RaiseDivisionByZero(m, at);
      return a / b;
    default:
      m.raise(at, QStringLiteral("invalid operator"));
  }
}

bool CompareResult(Tok op, int cmp) {
  switch (op) {
    case Tok::Eq:
      return cmp == 0;
    case Tok::NotEq:
      return cmp != 0;
    case Tok::Less:
      return cmp < 0;
    case Tok::Greater:
      return cmp > 0;
    case Tok::LessEq:
      return cmp <= 0;
    case Tok::GreaterEq:
      return cmp >= 0;
    default:
      return false;
  }
}

namespace {

// A Variant operand of arithmetic as a number: Int or Float (a String parsed, Unassigned 0).
Value Numeric(Machine& m, const Pos& at, const Value& v) {
  switch (v.kind()) {
    case VKind::Int:
    case VKind::Float:
      return v;
    case VKind::Unassigned:
      return Value::Int(0);
    case VKind::Str: {
      std::int64_t i = 0;
      if (ParseInt(v.str(), i)) return Value::Int(i);
      double f = 0;
      if (ParseFloat(v.str(), f)) return Value::Float(f);
      m.raise(at, QStringLiteral("\"%1\" is not a valid number").arg(v.str()));
    }
    default:
      CannotConvert(m, at, v, QStringLiteral("a number"));
  }
}

bool IsText(const Value& v) { return v.kind() == VKind::Str; }

int Sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

}  // namespace

Value VariantBinary(Machine& m, const Pos& at, Tok op, const Value& a, const Value& b) {
  if (a.kind() == VKind::Null || b.kind() == VKind::Null) return Value::Null();
  if (op == Tok::Plus && (IsText(a) || IsText(b)) && (IsText(a) || a.kind() == VKind::Unassigned) &&
      (IsText(b) || b.kind() == VKind::Unassigned))
    return Value::Str(a.str() + b.str());
  if ((op == Tok::And || op == Tok::Or || op == Tok::Xor) && a.kind() == VKind::Bool && b.kind() == VKind::Bool) {
    switch (op) {
      case Tok::And:
        return Value::Bool(a.b() && b.b());
      case Tok::Or:
        return Value::Bool(a.b() || b.b());
      default:
        return Value::Bool(a.b() != b.b());
    }
  }
  const Value x = Numeric(m, at, a), y = Numeric(m, at, b);
  const bool ints = x.kind() == VKind::Int && y.kind() == VKind::Int;
  switch (op) {
    case Tok::Plus:
    case Tok::Minus:
    case Tok::Star:
      if (ints) return Value::Int(IntOp(m, at, op, x.i(), y.i()));
      return Value::Float(FloatOp(m, at, op, VarToFloat(m, at, x), VarToFloat(m, at, y)));
    case Tok::Slash:
      return Value::Float(FloatOp(m, at, op, VarToFloat(m, at, x), VarToFloat(m, at, y)));
    default:
      return Value::Int(IntOp(m, at, op, VarToInt(m, at, x), VarToInt(m, at, y)));
  }
}

bool VariantCompare(Machine& m, const Pos& at, Tok op, const Value& a, const Value& b) {
  const bool aNull = a.kind() == VKind::Null, bNull = b.kind() == VKind::Null;
  if (aNull || bNull) {
    if (op == Tok::Eq) return aNull && bNull;
    if (op == Tok::NotEq) return !(aNull && bNull);
    return false;
  }
  const bool aEmpty = a.kind() == VKind::Unassigned, bEmpty = b.kind() == VKind::Unassigned;
  if (aEmpty && bEmpty) return CompareResult(op, 0);
  int cmp = 0;
  if (IsText(a) && IsText(b)) {
    cmp = a.str().compare(b.str());
  } else if (a.kind() == VKind::Bool && b.kind() == VKind::Bool) {
    cmp = static_cast<int>(a.i() - b.i());
  } else if (a.kind() == VKind::Enum && b.kind() == VKind::Enum && a.aux() == b.aux()) {
    cmp = a.i() < b.i() ? -1 : (a.i() > b.i() ? 1 : 0);
  } else if (aEmpty || bEmpty) {
    // Unassigned against a value: equal to nothing, ordered before everything.
    if (op == Tok::Eq) return false;
    if (op == Tok::NotEq) return true;
    cmp = aEmpty ? -1 : 1;
  } else {
    const Value x = Numeric(m, at, a), y = Numeric(m, at, b);
    if (x.kind() == VKind::Int && y.kind() == VKind::Int)
      cmp = x.i() < y.i() ? -1 : (x.i() > y.i() ? 1 : 0);
    else
      cmp = Sign(VarToFloat(m, at, x) - VarToFloat(m, at, y));
  }
  return CompareResult(op, cmp);
}

Value VariantUnary(Machine& m, const Pos& at, Tok op, const Value& a) {
  if (a.kind() == VKind::Null) return Value::Null();
  if (op == Tok::Not) {
    if (a.kind() == VKind::Bool) return Value::Bool(!a.b());
    return Value::Int(~VarToInt(m, at, a));
  }
  const Value x = Numeric(m, at, a);
  if (op == Tok::Plus) return x;
  if (x.kind() == VKind::Int) return Value::Int(IntNeg(m, at, x.i()));
  return Value::Float(-x.f());
}

}  // namespace vix::script
