/*
 * Converts an extra pay's sum and hours between values and edit texts, and copies its fields to
 * and from plain structs. The sum is read digit by digit into the currency's integer, with no
 * floating point, so typed decimals stay exact. Functions that take a general object cast it
 * first, and one of the wrong class gives an empty answer or no write.
 */
#include "views/schedule/lisatasurules.h"

#include "lib/errors.h"
#include "lib/format.h"
#include "lib/formatsettings.h"
#include "model/registers.h"
#include "schedule/bolisatasu.h"
#include "views/base/guitypes.h"

namespace qor {

QString LisatasuSummaText(vix::Currency summa) {
  // `raw` counts ten-thousandths, so the remainder by 100 is the third and fourth decimal: 125000
  // leaves 0 and shows two decimals, 12345 leaves 45 and shows four.
  return vix::lib::Format(summa.raw % 100 == 0 ? QStringLiteral("%.2f") : QStringLiteral("%.4f"), summa);
}

vix::Currency LisatasuSummaValue(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  // The message quotes the text as typed, blanks included.
  auto refuse = [&text] {
    return vix::lib::EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
  };
  const QString sep(vix::lib::FormatSettings().DecimalSeparator);
  // The sign is set aside and applied to the finished number; the whole part of "-0,5" is 0 and
  // could not carry it.
  const bool negative = t.startsWith(u'-');
  const QString digits = negative ? t.mid(1) : t;
  // Splits at the first separator. A second one stays in the decimals and fails the digit test.
  const qsizetype at = digits.indexOf(sep);
  const QString whole = at < 0 ? digits : digits.left(at);
  QString part = at < 0 ? QString() : digits.mid(at + sep.size());
  // Accepts only 0 to 9, not the digits of other scripts. An empty string passes, which is why
  // emptiness is tested separately below.
  auto allDigits = [](const QString& s) {
    for (QChar c : s)
      if (c < u'0' || c > u'9') return false;
    return true;
  };
  // Fourteen digits times 10000 stay under 10^18, within 64 bits. A separator with nothing after
  // it, as in "12,", is refused.
  if (whole.isEmpty() || whole.size() > 14 || !allDigits(whole) || part.size() > 4 || !allDigits(part) ||
      (at >= 0 && part.isEmpty()))
    throw refuse();
  // Padding on the right gives the decimals their place value: "5" becomes "5000", so "12,5" is 12
  // * 10000 + 5000 = 125000. The length was checked above because leftJustified does not shorten a
  // longer text.
  part = part.leftJustified(4, u'0');
  const std::int64_t raw = whole.toLongLong() * vix::Currency::Scale + part.toLongLong();
  return vix::Currency::fromRaw(negative ? -raw : raw);
}

QString LisatasuSummaMask() {
  // The backslash before the separator matters when it is a point, which would otherwise match any
  // character.
  return QStringLiteral("\\-?\\d{1,14}(\\") + vix::lib::FormatSettings().DecimalSeparator +
         QStringLiteral("\\d{1,4})?");
}

QString LisatasuTunnidText(std::int32_t minutes) {
  // The precision pads the minutes to two digits: 65 gives "1:05".
  return vix::lib::Format(QStringLiteral("%d:%.2d"), minutes / 60, minutes % 60);
}

std::int32_t LisatasuTunnidValue(const QString& text) {
  return text.trimmed().isEmpty() ? 0 : ParseTimeToMinutes(text.trimmed());
}

QString LisatasuCellText(TBaseLisatasuBO& lisatasu, int column, QString (*timeText)(int minutes)) {
  switch (column) {
    case 0: {
      const auto liik = lisatasu.Tasuliik();
      return liik ? liik->Name() : QString();
    }
    case 1:
      return vix::lib::Format(QStringLiteral("%f"), lisatasu.Summa());
    case 2:
      return lisatasu.Tunnid() == 0 ? QString() : timeText(lisatasu.Tunnid());
    default:
      return {};
  }
}

std::optional<QString> LisatasuCellText(const vix::opf::IBaseBO& bo, int column, QString (*timeText)(int minutes)) {
  const auto lisatasu = std::dynamic_pointer_cast<TBaseLisatasuBO>(bo);
  if (!lisatasu) return std::nullopt;
  return LisatasuCellText(*lisatasu, column, timeText);
}

std::optional<TLisatasuFields> LisatasuFieldsOf(const vix::opf::IBaseBO& bo) {
  const auto lisatasu = std::dynamic_pointer_cast<TBaseLisatasuBO>(bo);
  if (!lisatasu) return std::nullopt;
  return TLisatasuFields{lisatasu->Summa(), lisatasu->Tunnid(), lisatasu->Allyksus(), lisatasu->Tasuliik()};
}

// All four fields are written, so a caller that changes one should start from LisatasuFieldsOf; a
// field left at its default would store 0 or null.
void SetLisatasuFields(const vix::opf::IBaseBO& bo, const TLisatasuFields& values) {
  const auto lisatasu = std::dynamic_pointer_cast<TBaseLisatasuBO>(bo);
  if (!lisatasu) return;
  lisatasu->Allyksus.Set(values.Allyksus);
  lisatasu->Tasuliik.Set(values.Tasuliik);
  lisatasu->Summa.Set(values.Summa);
  lisatasu->Tunnid.Set(values.Tunnid);
}

std::shared_ptr<TTooHItemAnalyytika> LisatasuAnalytics(const vix::opf::IBaseBO& bo) {
  const auto lisatasu = std::dynamic_pointer_cast<TBaseLisatasuBO>(bo);
  return lisatasu ? lisatasu->Analyytika() : nullptr;
}

bool IsLisatasu(const vix::opf::IBaseBO& bo) { return std::dynamic_pointer_cast<TBaseLisatasuBO>(bo) != nullptr; }

std::optional<TLisatasuNote> LisatasuNoteOf(const vix::opf::IBaseBO& bo) {
  // A narrower cast than in the functions above: an object can pass IsLisatasu and still have no
  // note.
  const auto lisatasu = std::dynamic_pointer_cast<TBOLisatasu>(bo);
  if (!lisatasu) return std::nullopt;
  return TLisatasuNote{lisatasu->Kuupaev(), lisatasu->Markused()};
}

void SetLisatasuNote(const vix::opf::IBaseBO& bo, const TLisatasuNote& values) {
  const auto lisatasu = std::dynamic_pointer_cast<TBOLisatasu>(bo);
  if (!lisatasu) return;
  lisatasu->Kuupaev.Set(values.Kuupaev);
  lisatasu->Markused.Set(values.Markused);
}

}  // namespace qor
