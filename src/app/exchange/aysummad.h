#pragma once
#include <QString>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"

namespace vix::opf {
class IOPF;
class IProgressIndicator;
}  // namespace vix::opf

// The day sums of subunits: for one day and chosen subunits, the worked minutes of chosen
// calculated variables per subunit and analytics-code combination, as comma-separated text
// (UTF-8 without a byte-order mark, CR LF after every line) of four quoted fields: the
// subunit's code (else its name), the variable's code (CalcVarCode), the combination's codes (each code,
// else its name) joined by "^", and the minutes. Sums of 0 give no line.
namespace qor {

class TAYPaevaSummad {
 public:
  // `summad`: the variables in the order of their lines (minutes: source cvsGraafik, kind
  // cvkMinutes). `dm` outlives the object.
  TAYPaevaSummad(vix::opf::IOPF& dm, vix::TIntDate paev, std::vector<IBOCalcVariable> summad);

  // Appends the lines of `yksus`: the contracts with a schedule item of the subunit on the
  // day or an annex of the subunit valid on the day (one employee query); every such
  // contract's annex valid on the day adds its combinations of the day (cost subunit, then
  // analytics codes) into one tree; then for each analytics combination under the subunit
  // itself (a child subunit's items are not its) and each variable, the minutes over all
  // those contracts restricted to the combination's items.
  void SalvestaYksuseSummad(const IBOAllyksus& yksus);
  // The lines so far.
  const QString& Text() const { return text_; }

  enum class TResult { Written, NothingToExport, Cancelled };
  // The run of the export: "Ettevalmistused...", steps = subunits + 1, per subunit its name,
  // its lines, a step and the cancel poll; the file (WriteWholeFile) only after every
  // subunit, then a step. Nothing is written after a cancel, nor when no subunit gave a line
  // (the text has no header, so an empty file would be no export at all): an existing file
  // of that name stays as it was.
  TResult Export(const std::vector<IBOAllyksus>& yksused, const QString& fileName,
                 vix::opf::IProgressIndicator& indicator);

 private:
  vix::opf::IOPF& dm_;
  vix::TIntDate paev_;
  std::vector<IBOCalcVariable> summad_;
  QString text_;
};

}  // namespace qor
