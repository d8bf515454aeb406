#pragma once
#include <QString>
#include <vector>

#include "reports/hstructbase.h"
#include "reports/qorpdfreport.h"

// "Perioodi graafiku struktuuri koond" (id 20, definition "HStructSum.ini"): one
// structurable sum of all annexes of the query broken down along the structure levels
// month by month, read from the schedule or a saved plan; a column per month of the period
// and a "KOKKU" column, a "KOKKU" row of the top-level totals.
namespace qor {

class IBaseAnalyytikaKombinatsiooniElement;

class TPDFReportPerioodiTundideStruktuurSum : public TQORPDFReport {
 public:
  // A value of a cell: worked minutes by hour kind (nullptr for none) or a count.
  struct TCell {
    ITootunnid Minutes;
    int Count = 0;
    bool IsZero() const;
  };
  // One row: the element's caption, level and matcher, whether it is shown, and the values
  // per month with the total last.
  struct TDataRow {
    QString Caption;
    int Level = 0;
    ITootajaFilterMatcherPtr Matcher;  // nullptr for "KOKKU"
    bool Visible = true;
    std::vector<TCell> Values;
    std::vector<int> Owners;  // the annexes (by index) with items under the element
  };

  using TQORPDFReport::TQORPDFReport;

  // 1. The base's Execute and the settings; 2. 2 x months + 4 progress steps; 3. the
  // combined tree; 4. the rows and values (no visible row: no output); 5. the pages.
  void Execute(vix::rep::TQueryData& queryData) override;
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's bands and a header of (5, or 6 with sub-kinds) x FontSize + 3.
  void InitPageBands(vix::rep::TPageInfo& page) override;

  // The settings: the plan, the sum (identity 1 when "Summa" is Null; a sum of a kind that
  // cannot be structured raises "Seda summat ei saa struktureerida!"), the structure, the
  // months and the annexes (read together with their months); the first part of Execute.
  void ReadSettings(vix::rep::TQueryData& queryData);
  // The combined tree of every annex's schedule over the plan for the whole period.
  void BuildTree();
  // The rows and their values month by month (steps 1 to 7).
  void BuildRows();

  THStructSettings Settings;
  IBOSnapshotName Plan;  // nullptr: the live schedule
  IBOCalcVariable Sum;
  bool SubKinds = false;
  int MonthCount = 0;
  std::vector<IBOToolepinguLisa> Annexes;
  IAnalyytikaKombinatsioonidPtr Tree;
  std::vector<TDataRow> Rows;  // every row made, "KOKKU" last
  std::vector<int> TableRows;  // the visible rows' indexes, in order
  // Evaluate each row over every annex's month owner rather than only over those with
  // items under its element (the figures are the same; a test compares them).
  bool EvaluateAllOwners = false;

 private:
  void AddRows(IBaseAnalyytikaKombinatsiooniElement* parent, int parentCount,
               const std::vector<std::shared_ptr<IBaseAnalyytikaKombinatsiooniElement>>& elements, int level);
  void MarkOwners();
  void ReadTogether();
  QString CellText(const TCell& cell) const;
  void DrawPage(vix::rep::TPageInfo& page);
  void DrawHeader(vix::rep::TPageInfo& page);

  std::vector<vix::TIntDate> monthStarts_;
  std::vector<vix::opf::IBOList<TBOGraafikuItem>> items_;           // per annex, its items of the period
  std::vector<IBaseAnalyytikaKombinatsiooniElement*> rowElements_;  // per row (nullptr for "KOKKU")
  std::vector<int> widths_;
};

}  // namespace qor
