#pragma once
#include <QString>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "lib/formatsettings.h"
#include "lib/types.h"

// Texts of numbers in the forms the program has always written them: Format with
// "%[index:][-][width][.precision]type" directives, general, fixed and exponent float
// texts, and currency texts. Every function takes the format settings to use; the
// overloads without them use FormatSettings(). Nothing here reads the C locale.
namespace vix::lib {

// One argument of Format. Integers, floating-point values, Currency and texts.
class FormatArg {
 public:
  enum class Kind { Int, UInt, Float, Currency, String };
  template <std::signed_integral T>
  FormatArg(T v) : kind_(Kind::Int), i_(v) {}
  template <std::unsigned_integral T>
  FormatArg(T v) : kind_(Kind::UInt), u_(v) {}
  FormatArg(bool) = delete;  // a Boolean has no directive
  FormatArg(double v) : kind_(Kind::Float), d_(v) {}
  FormatArg(Currency v) : kind_(Kind::Currency), i_(v.raw) {}
  FormatArg(const QString& v) : kind_(Kind::String), s_(v) {}
  FormatArg(QStringView v) : kind_(Kind::String), s_(v.toString()) {}
  FormatArg(const char* utf8) : kind_(Kind::String), s_(QString::fromUtf8(utf8)) {}
  FormatArg(QChar v) : kind_(Kind::String), s_(v) {}

  Kind kind() const { return kind_; }
  std::int64_t intValue() const { return i_; }    // Int; Currency raw
  std::uint64_t uintValue() const { return u_; }  // UInt
  double floatValue() const { return d_; }        // Float
  const QString& text() const { return s_; }      // String

 private:
  Kind kind_;
  std::int64_t i_ = 0;
  std::uint64_t u_ = 0;
  double d_ = 0;
  QString s_;
};

// Directives: %d (signed, precision = minimum digits), %u, %x (upper-case hex), %s (precision =
// maximum length), %f (fixed, default 2 decimals), %n (as %f with thousands separators), %e
// (exponent, default precision 15), %g (general, default precision 15), %% (a percent sign).
// Width pads with blanks on the left ("-" on the right); "*" takes width or precision from the
// next argument; "n:" picks argument n and the following directives continue after it.
// Floating-point directives accept integer and Currency arguments too.
// A width or precision (written or from "*") above kFormatMaxWidth is a bad directive.
// Throws EConvertError "Format '<fmt>' invalid or incompatible with argument" for a bad directive
// or an argument of the wrong kind, and "No argument for format '<fmt>'" when arguments run out.
inline constexpr int kFormatMaxWidth = 100000;
QString FormatList(const TFormatSettings& fs, const QString& fmt, std::initializer_list<FormatArg> args);
// The same over arguments gathered at run time (the script library's Format).
QString FormatSpan(const TFormatSettings& fs, const QString& fmt, std::span<const FormatArg> args);

template <class... A>
QString Format(const QString& fmt, const A&... args) {
  return FormatList(FormatSettings(), fmt, {FormatArg(args)...});
}
template <class... A>
QString FormatWith(const TFormatSettings& fs, const QString& fmt, const A&... args) {
  return FormatList(fs, fmt, {FormatArg(args)...});
}

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// The value rounded to `precision` significant digits (at most 15) and written as:
//   ffGeneral: the shorter of fixed and exponent form, no trailing zeros; exponent form when the
//              value has more than `precision` integer digits or is below 0.00001; `digits` is the
//              minimum number of exponent digits.
//   ffExponent: "d.ddd" with precision digits, "E", sign, at least `digits` exponent digits.
//   ffFixed / ffNumber: `digits` decimals (ffNumber with thousands separators); values of more
//              than `precision` integer digits in general form.
// A half at the last kept decimal digit rounds away from zero. NaN and infinities give "NAN",
// "INF" and "-INF".
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& fs = FormatSettings());

// General form with 15 significant digits: 0.5 -> "0,5", 1e20 -> "1E20".
QString FloatToStr(double value, const TFormatSettings& fs = FormatSettings());

// Currency without trailing zeros: 12.5 -> "12,5", -0.0001 -> "-0,0001".
QString CurrToStr(Currency value, const TFormatSettings& fs = FormatSettings());
// Currency with `digits` decimals (0..4), no thousands separators, computed on the whole
// number alone (never through floating point); a half at the last digit kept rounds away
// from zero, as Format's "%.2f" does: 12.5 -> "12,50", -0.005 -> "-0,01", -0.0001 -> "0,00".
QString CurrToStrFixed(Currency value, int digits, const TFormatSettings& fs = FormatSettings());

// Formats by a picture: "0" digit or zero, "#" digit or nothing, "." the decimal separator, ","
// anywhere in the integer part switches thousands separators on, "E+"/"E-" exponent form with as
// many exponent digits as zeros follow, '...' and "..." literal text, other characters as they
// are. Up to three sections separated by ";": positive; negative (written without a minus);
// zero. An empty picture gives FloatToStr. Rounding: half away from zero on 15 significant digits.
QString FormatFloat(const QString& picture, double value, const TFormatSettings& fs = FormatSettings());

}  // namespace vix::lib
