#include "lib/format.h"

#include <QStringList>
#include <cmath>
#include <cstring>

#include "fuzzcheck.h"
#include "lib/errors.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"

// The number and date formatters. Input: one byte choosing the formatter, eight bytes of
// value (a double, or an Int32 day in the first four), the rest the picture in UTF-8.
// Any picture and value is written without a crash (a refused Format directive raises its
// conversion error); a date-time that is no day serial (NaN, infinite, beyond TIntDate) is
// refused with a conversion error; a day written as "yyyy-mm-dd" reads back as the same day, and an
// integral number written by FloatToStr reads back as the same number.
namespace {
enum Mode { mFormatFloat, mFormatDateTime, mFormatIntDate, mFloatToStrF, mFormat, mModes };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  const int mode = data[0] % mModes;
  double value;
  std::memcpy(&value, data + 1, sizeof value);
  std::int32_t day;
  std::memcpy(&day, data + 1, sizeof day);
  const QString picture = QString::fromUtf8(reinterpret_cast<const char*>(data + 9), static_cast<qsizetype>(size - 9));
  using namespace vix::lib;
  bool refused = false;
  try {
    switch (mode) {
      case mFormatFloat:
        FormatFloat(picture, value);
        if (std::isfinite(value) && std::fabs(value) < 1e15 && value == std::trunc(value)) {
          bool ok = false;
          FUZZ_CHECK(FloatToStr(value).toDouble(&ok) == value && ok);
        }
        break;
      case mFormatDateTime:
        FormatDateTime(picture, value);
        break;
      case mFormatIntDate: {
        FormatIntDate(picture, day);
        if (day >= EncodeDate(1, 1, 1) && day <= EncodeDate(9999, 12, 31)) {
          const QStringList parts = FormatIntDate(QStringLiteral("yyyy'-'mm'-'dd"), day).split(QLatin1Char('-'));
          FUZZ_CHECK(parts.size() == 3);
          FUZZ_CHECK(EncodeDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()) == day);
        }
        break;
      }
      case mFloatToStrF:
        FloatToStrF(value, static_cast<TFloatFormat>(data[1] % 4), data[2] % 20, data[3] % 20);
        break;
      case mFormat:
        Format(picture, day, value, picture);
        break;
    }
  } catch (const EConvertError&) {
    refused = true;
  }
  if (mode == mFormatDateTime) FUZZ_CHECK(refused || IsValidDateTime(value));
  if (mode == mFormatIntDate) FUZZ_CHECK(refused || IsValidDateTime(day));
  return 0;
}
