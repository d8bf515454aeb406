#pragma once
#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "schedule/analyyslevels.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/userrights.h"

namespace vix::opf {
class IOPF;
class IProgressIndicator;
}  // namespace vix::opf

// The structured worked hours: the worked hours of contracts over a date range by chosen
// grouping levels (subunit, pay type, analytics code...), one line per combination of the
// last level and one column per contract, hours with two decimals; fields in double quotes
// (a quote inside doubled) separated by ";", CR LF after every line, in a chosen code page.
namespace qor {

// The level captions and value formats (AnalyysLevelCaption, LevelValueFormat) are the
// schedule layer's (schedule/analyyslevels.h).

// The code-page choices of the export, by item: "Süsteemi vaikimisi ANSI kodeering" (the
// system's: 1252 here), "UTF8" (65001), "ANSI Latin 1; Western European (Windows 1252)",
// "ANSI Baltic; Baltic (Windows 1257)", "ISO 8859-13; Estonian" (28603).
const QStringList& CodePageItems();
// The code page of item `index`, or with no item (-1) of the typed `text`: empty gives
// 1252, a number of a code page the program writes gives it. Anything else raises
// vix::Exception "Kodeering \"<text>\" ei ole toetatud".
int ResolveCodePage(int index, const QString& text);

struct TTooHStructSeaded {
  TOrderOfGrAnalyysLevels Levels;
  QChar Koma = u',';                        // the decimal separator
  QString Format = QStringLiteral("%0:s");  // LevelValueFormat
  int CodePage = 1252;                      // ResolveCodePage; 65001 writes a byte-order mark
};

class TTooHStructExport {
 public:
  // `rights` give the contracts' names in the header (coltNimi; empty when the role hides
  // it). `dm` and `rights` outlive the object.
  TTooHStructExport(vix::opf::IOPF& dm, const TUserRights& rights, vix::TIntDate alates, vix::TIntDate kuni,
                    TTooHStructSeaded seaded);

  // Where a contract's items of the range come from: read once per contract (default:
  // the live schedule, GetGraafik of the range).
  std::function<vix::opf::IBOList<TBOGraafikuItem>(TBOTooleping& leping)> ReadItems;

  // The lines (without their CR LF) of the contracts: "Analüütikakombinatsioonide
  // otsimine...", steps 2 x contracts, one combination tree with the levels over every
  // contract's items, "Salvestan summad...", the header, then per combination of the last
  // level its values from the top level down and per contract the minutes of calculated
  // variable 1 that its items give the combination, / 60 with two decimals; a step per
  // line. Empty after a cancel seen.
  QStringList Lines(const std::vector<IBOTooleping>& lepingud, vix::opf::IProgressIndicator& indicator);
  // Lines, then the file in the code page (WriteWholeFile); false after a cancel: nothing
  // written.
  bool Export(const std::vector<IBOTooleping>& lepingud, const QString& fileName,
              vix::opf::IProgressIndicator& indicator);

 private:
  vix::opf::IOPF& dm_;
  const TUserRights& rights_;
  vix::TIntDate alates_;
  vix::TIntDate kuni_;
  TTooHStructSeaded seaded_;
};

}  // namespace qor
