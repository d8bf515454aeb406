#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bo.h"

// The texts of an extra pay's edits and list cells (the extra-pay dialogs and the typical
// day's extra-pay tab), without a window. The decimal separator is that of the program's
// format settings (lib::FormatSettings).
namespace qor {

class TTooHItemAnalyytika;

// The sum as the edit shows it: two decimals when it has no more ("12,50"), all four
// otherwise ("1,2345"), so that a stored value is shown, and saved again, unchanged.
QString LisatasuSummaText(vix::Currency summa);
// The sum typed into the edit: a signed decimal with at most four decimals ("12,5" is
// 125000, "-3" is -30000); an empty (or blank) text is 0. Anything else throws
// lib::EConvertError "'<text>' is not a valid floating point value".
vix::Currency LisatasuSummaValue(const QString& text);
// The regular-expression mask of the sum edit: an optional "-", up to 14 digits, and up to
// four decimals after the decimal separator (what LisatasuSummaValue reads).
QString LisatasuSummaMask();

// Minutes as the hours edit shows them, "h:mm" ("7:30"; "0:00" for 0).
QString LisatasuTunnidText(std::int32_t minutes);
// The hours typed ("7:30" is 450, "8" is 480); an empty (or blank) text is 0. A malformed
// text throws ParseTimeToMinutes' EConvertError.
std::int32_t LisatasuTunnidValue(const QString& text);

// An extra pay's values as its dialog edits them (both kinds of extra pay).
struct TLisatasuFields {
  vix::Currency Summa{};
  std::int32_t Tunnid = 0;
  IBOAllyksus Allyksus;
  IBOLisatasuLiik Tasuliik;
};
// The values of `bo`; nullopt when it is not an extra pay.
std::optional<TLisatasuFields> LisatasuFieldsOf(const vix::opf::IBaseBO& bo);
// Writes `values` into `bo`; nothing when it is not an extra pay.
void SetLisatasuFields(const vix::opf::IBaseBO& bo, const TLisatasuFields& values);
// The extra pay's analytics codes (made on first use); nullptr when `bo` is not an extra pay.
std::shared_ptr<TTooHItemAnalyytika> LisatasuAnalytics(const vix::opf::IBaseBO& bo);
bool IsLisatasu(const vix::opf::IBaseBO& bo);

// A contract's extra pay's own values: its date (NoDate: none) and remarks.
struct TLisatasuNote {
  vix::TIntDate Kuupaev = vix::NoDate;
  QString Markused;
};
// The values of `bo`; nullopt when it is not a contract's extra pay.
std::optional<TLisatasuNote> LisatasuNoteOf(const vix::opf::IBaseBO& bo);
// Writes `values` into `bo`; nothing when it is not a contract's extra pay.
void SetLisatasuNote(const vix::opf::IBaseBO& bo, const TLisatasuNote& values);

// The cells of an extra pay in a list: column 0 the kind's name, 1 the sum with two
// decimals, 2 the minutes in `timeText` (the user's time format), empty for 0.
QString LisatasuCellText(TBaseLisatasuBO& lisatasu, int column, QString (*timeText)(int minutes));
// The same for a list's object; nullopt when it is not an extra pay.
std::optional<QString> LisatasuCellText(const vix::opf::IBaseBO& bo, int column, QString (*timeText)(int minutes));

}  // namespace qor
