#pragma once
#include <QString>
#include <array>

// The locale data that every text of numbers, dates and times is written with. The
// program never asks the machine's C locale: it uses the Estonian settings below unless
// something (a test, a user option) installs others.
namespace vix::lib {

struct TFormatSettings {
  QChar DecimalSeparator;
  QChar ThousandSeparator;
  QChar DateSeparator;  // written for "/" in date formats
  QChar TimeSeparator;  // written for ":" in date formats
  QString ShortDateFormat;
  QString LongDateFormat;
  QString ShortTimeFormat;
  QString LongTimeFormat;
  QString TimeAMString;
  QString TimePMString;
  std::array<QString, 12> ShortMonthNames;  // [0] = January
  std::array<QString, 12> LongMonthNames;
  std::array<QString, 7> ShortDayNames;  // [0] = Sunday, as in the stored formats
  std::array<QString, 7> LongDayNames;
};

// Estonian: decimal ",", thousands U+00A0, date ".", time ":", "dd.mm.yyyy", "d. mmmm yyyy",
// "h:nn", "h:nn:ss", Estonian month and day names.
const TFormatSettings& EstonianFormatSettings();

// The settings in force for the whole program (the Estonian ones until replaced).
const TFormatSettings& FormatSettings();

// Replaces the program-wide settings. Not thread-safe: call at start-up or in tests.
void SetFormatSettings(const TFormatSettings& settings);

// Installs settings for the lifetime of the object and restores the previous ones after.
class ScopedFormatSettings {
 public:
  explicit ScopedFormatSettings(const TFormatSettings& settings);
  ~ScopedFormatSettings();
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  TFormatSettings saved_;
};

}  // namespace vix::lib
