#include <cmath>

#include "lib/errors.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "rep/script/builtins.h"
#include "rep/script/machine.h"

// The library's dates: date-times are Floats of days since 1899-12-30, the fraction the time
// of day. "Now" is the host's clock. A Float that is no date-time (NaN, beyond year 9999)
// raises the date module's conversion error.
namespace vix::script {

namespace {

using V = const Value*;

lib::TDayTime Split(V a) { return lib::SplitDateTime(a[0].f()); }

Value Now(Machine& m, const Pos& at, V, int) { return Value::Float(m.now(at)); }
Value Today(Machine& m, const Pos& at, V, int) { return Value::Float(static_cast<double>(lib::DateOf(m.now(at)))); }

Value EncodeDate(Machine&, const Pos&, V a, int) {
  const auto in = [](std::int64_t v) { return v < -1000000 || v > 1000000 ? -1 : static_cast<int>(v); };
  return Value::Float(lib::EncodeDate(in(a[0].i()), in(a[1].i()), in(a[2].i())));
}

Value EncodeTime(Machine& m, const Pos& at, V a, int n) {
  const std::int64_t h = a[0].i(), mi = a[1].i(), s = a[2].i(), ms = n > 3 ? a[3].i() : 0;
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
    m.raise(at, QStringLiteral("invalid time %1:%2:%3.%4").arg(h).arg(mi).arg(s).arg(ms));
  return Value::Float(lib::EncodeDateTime(0, int(h), int(mi), int(s), int(ms)));
}

Value IncMonth(Machine&, const Pos&, V a, int n) {
  const lib::TDayTime dt = Split(a);
  const lib::TYearMonthDay d = lib::DecodeDate(dt.Day);
  const std::int64_t months = n > 1 ? a[1].i() : 1;
  std::int64_t total = static_cast<std::int64_t>(d.Year) * 12 + (d.Month - 1) + months;
  // Years outside 1..9999 are refused by EncodeDate.
  if (total < 12 || total > 9999 * 12 + 11) total = 0;
  const int year = static_cast<int>(total / 12), month = static_cast<int>(total % 12) + 1;
  const int day = std::min(d.Day, lib::DaysInMonth(year == 0 ? 1 : year, month));
  const TIntDate date = lib::EncodeDate(year, month, day);
  const int ms = dt.MSecs;
  return Value::Float(lib::EncodeDateTime(date, ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000));
}

Value FormatDateTime(Machine&, const Pos&, V a, int) { return Value::Str(lib::FormatDateTime(a[0].str(), a[1].f())); }

}  // namespace

const std::vector<Builtin>& DateBuiltins() {
  static const std::vector<Builtin> list = {
      {"Now", nullptr, Now, Arg::Float, {}, 0, 0, false},
      {"Date", nullptr, Today, Arg::Float, {}, 0, 0, false},
      {"EncodeDate", nullptr, EncodeDate, Arg::Float, {Arg::Int, Arg::Int, Arg::Int}, 3, 3},
      {"EncodeTime", nullptr, EncodeTime, Arg::Float, {Arg::Int, Arg::Int, Arg::Int, Arg::Int}, 4, 3},
      {"YearOf",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Value::Int(lib::YearOf(Split(a).Day)); },
       Arg::Int,
       {Arg::Float},
       1,
       1},
      {"MonthOf",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Value::Int(lib::MonthOf(Split(a).Day)); },
       Arg::Int,
       {Arg::Float},
       1,
       1},
      {"DayOf",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Value::Int(lib::DayOf(Split(a).Day)); },
       Arg::Int,
       {Arg::Float},
       1,
       1},
      {"HourOf",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Value::Int(Split(a).MSecs / 3600000); },
       Arg::Int,
       {Arg::Float},
       1,
       1},
      {"MinuteOf",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Value::Int(Split(a).MSecs / 60000 % 60); },
       Arg::Int,
       {Arg::Float},
       1,
       1},
      {"DayOfTheWeek",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Value::Int(lib::DayOfTheWeek(Split(a).Day)); },
       Arg::Int,
       {Arg::Float},
       1,
       1},
      {"IncMonth", nullptr, IncMonth, Arg::Float, {Arg::Float, Arg::Int}, 2, 1},
      {"FormatDateTime", nullptr, FormatDateTime, Arg::Str, {Arg::Str, Arg::Float}, 2, 2},
      {"DateToStr",
       nullptr,
       [](Machine&, const Pos&, V a, int) {
         return Value::Str(lib::FormatDateTime(lib::FormatSettings().ShortDateFormat, a[0].f()));
       },
       Arg::Str,
       {Arg::Float},
       1,
       1},
      {"DateTimeToStr",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Value::Str(lib::FormatDateTime(QStringLiteral("c"), a[0].f())); },
       Arg::Str,
       {Arg::Float},
       1,
       1},
  };
  return list;
}

}  // namespace vix::script
