#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "reports/qorpdfreport.h"
#include "schedule/piirangud.h"

// "Graafiku vastavus piirangutele" (id 16, definition "pkPiirang.ini"): the schedules of the
// query's contracts checked against their working-time restrictions (breaks in continuous
// work, daily rest, weekly rest, the reference-period average), one text table of the
// violations per contract and restriction.
namespace qor {

class TPDFReportGraafikuPiiranguteKontroll : public TQORPDFReport {
 public:
  // One table: the restriction, the annex that brought it, the part of the period it
  // judges, the kept results and the printed lines with the indexes of their headings.
  struct TSubRepInfo {
    IBOPiirangud Piirang;
    IBOToolepinguLisa Annex;
    vix::TIntDate From = vix::NoDate, To = vix::NoDate;
    IPerioodiKeskmineTooH Average;                // exceeded only
    vix::opf::IBOList<TBOGraafikuItem> PidevToo;  // not empty only
    std::vector<vix::TIntDate> Paus7d;
    vix::opf::IBOList<TBOGraafikuItem> Paus24h;  // not empty only
    QStringList Lines;
    std::vector<std::uint16_t> Headings;
    bool HasFindings() const { return Average || PidevToo || !Paus7d.empty() || Paus24h; }
  };

  using TQORPDFReport::TQORPDFReport;

  // 1. The base; 2. "PerAlgus" (its month's first day), "AinultRikkujad", "Piirang",
  // "ValiPiirang" (Null 3); 3. the description fields; 4. the checks; 5. contracts x 2 + 2
  // steps, one step; the months the checks read loaded for all contracts together; 6. per
  // contract its tables (Tables): each annex's restriction judging the part of the period
  // the annex covers, consecutive annexes of one restriction sharing a table; with
  // "AinultRikkujad" a table without findings dropped (one step); a step per contract;
  // 7. the tables, a new page for each when "TablePerPage" is Null or true.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Widths 10, 20, 20.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's values; the table's lines (BuildLines), 3 columns, a row per line, the
  // header band one caption size high.
  void GetSubreportDimensions(int table, vix::rep::TTableLayout& layout) override;

  // The restriction an annex is judged by under "ValiPiirang" `choice` (1 its own, 2 the
  // given one, 3 its own when set, else the given one; other values none).
  static IBOPiirangud RestrictionOf(TBOToolepinguLisa& annex, int choice, const IBOPiirangud& given);
  // The lines of a table in the order check 4, 1, 2, 3, each block led by its heading;
  // "Rikkumised puuduvad" alone without findings.
  static void BuildLines(TSubRepInfo& info);
  // The tables of a contract over the period (Execute's step 6 for one contract).
  void AddContractTables(TBOTooleping& contract);

  std::vector<TSubRepInfo> Tables;
  TToolepinguAndmevaljad DescriptionFields;
  vix::TIntDate PerAlgus = vix::NoDate;
  bool AinultRikkujad = false;
  IBOPiirangud Piirang;
  int ValiPiirang = 3;
  bool Checks[5] = {};  // indexed by the check's digit 1..4

 private:
  void RunChecks(TSubRepInfo& info, const IBOTooleping& contract);
  void LoadMonths(const std::vector<IBOTooleping>& contracts);
  void DrawTablePage(int table, vix::rep::TPageInfo& page);
};

}  // namespace qor
