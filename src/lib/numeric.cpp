#include "lib/numeric.h"

#include <QLocale>
#include <QString>
#include <cmath>

#include "lib/errors.h"

namespace vix::lib {

namespace {

// -2^63 is the lowest int64; 2^63 is the first double above the highest.
void checkInt64Range(double value) {
  constexpr double limit = 9223372036854775808.0;
  if (!(value >= -limit && value < limit)) {  // NaN fails both comparisons
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value")
                            .arg(QString::number(value, 'g', QLocale::FloatingPointShortest)));
  }
}

}  // namespace

std::int64_t Round(double value) {
  checkInt64Range(value);
  const double floor = std::floor(value);
  const double diff = value - floor;
  double result = floor;
  if (diff > 0.5) {
    result = floor + 1;
  } else if (diff == 0.5) {
    result = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
  }
  checkInt64Range(result);  // the nearest value below 2^63 may round up to it
  return static_cast<std::int64_t>(result);
}

std::int64_t Trunc(double value) {
  checkInt64Range(value);
  return static_cast<std::int64_t>(std::trunc(value));
}

}  // namespace vix::lib
