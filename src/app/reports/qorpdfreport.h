#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "rep/pdfreport.h"
#include "reports/reportparams.h"
#include "schedule/tootajamatcher.h"
#include "schedule/tootunnid.h"

// The base of the program's working-time PDF reports: the current user (weekend colour,
// the employee fields and sums the user may see), a caption font, two-level captions over
// groups of columns, sum columns computed from calculated variables over the report period,
// a totals row, weekend shading of day columns and signature lines. Coordinates are whole
// points, y growing upward, as in the table-layout report (rep/pdfreport.h).
namespace qor {

class IGraafikugaObjekt;
class TUserRights;

// One sum column: the variable it shows, the widths of its sub-columns (the total last,
// the hour kinds before it), the hour kinds of those sub-columns (empty without
// sub-columns) and one list of texts per table row, one text per sub-column. Texts has the
// report's RowCount entries, the last holding the total over all objects; an empty entry
// shows nothing in its row, and an empty Texts means the column shows nothing at all.
struct TCalcVarColumn {
  IBOCalcVariable CalcVar;
  std::vector<std::uint16_t> Widths;
  TTooHLiikDynArray HourKinds;
  std::vector<QStringList> Texts;
};
using TCalcVarColumnArray = std::vector<TCalcVarColumn>;
// A calculated variable's value for one object: the whole number (minutes, counts) and
// the money; values of several objects add up.
struct TCalcVarValue {
  std::int64_t Whole = 0;
  vix::Currency Money;
  TCalcVarValue& operator+=(const TCalcVarValue& other) {
    Whole += other.Whole;
    Money += other.Money;
    return *this;
  }
};
using TCalcVarArray = std::vector<IBOCalcVariable>;
// Contract data fields in a chosen order.
using TOrderOfToolepinguAndmevaljad = std::vector<TToolepinguAndmevali>;

// Loads the objects of `objects` known only by identity in one bulk load (nothing for fewer
// than two: a single one loads itself on first read).
template <class T>
void LoadTogether(vix::opf::IOPF& dm, const std::vector<std::shared_ptr<T>>& objects) {
  auto list = std::make_shared<vix::opf::TBaseBOList<T>>();
  std::set<T*> seen;
  for (const std::shared_ptr<T>& bo : objects)
    if (bo && bo->GetState() == vix::opf::boID && seen.insert(bo.get()).second) list->Add(bo);
  if (list->GetCount() > 1) dm.LoadBOData(list);
}

// A list holding `objects` in order.
template <class T>
vix::opf::IBOList<T> BOListOf(const std::vector<std::shared_ptr<T>>& objects) {
  auto list = std::make_shared<vix::opf::TBaseBOList<T>>();
  for (const std::shared_ptr<T>& bo : objects) list->Add(bo);
  return list;
}

// The persons of `contracts` (unset contracts skipped) in one bulk load (LoadTogether).
void LoadPersonsTogether(vix::opf::IOPF& dm, const std::vector<IBOTooleping>& contracts);

// Every object of class C by Name (one filter reading whole rows, ordered by Name), those
// the rows did not fill loaded together.
template <class C>
std::vector<std::shared_ptr<C>> LoadAllByName(vix::opf::IOPF& dm) {
  const vix::opf::TGUID guid = C::StaticClass().GUID();
  vix::opf::IFilterPtr filter = dm.CreateFilterFor(guid);
  filter->SetIDsOnly(false);
  filter->AddOrderBy(guid, QStringLiteral("Name"), false);
  const vix::opf::IAnyBOList all = filter->Execute();
  std::vector<std::shared_ptr<C>> result;
  for (int i = 0; all && i < all->GetCount(); ++i) result.push_back(std::dynamic_pointer_cast<C>(all->GetItem(i)));
  LoadTogether(dm, result);
  return result;
}

// Asks the values of a filter's open parameters; false when the user cancelled.
using TAskReportFilterParams = std::function<bool(vix::opf::TFilterParameterList& parameters)>;

class TQORPDFReport : public vix::rep::TPDFReport {
 public:
  using TObjects = std::vector<std::shared_ptr<IGraafikugaObjekt>>;
  // The text of a caption: a column index, or -1 for the group's caption.
  using TCaptionFunc = std::function<QString(std::int32_t column)>;

  explicit TQORPDFReport(std::shared_ptr<vix::rep::TBOReport> definition);
  ~TQORPDFReport() override;

  // The base's Execute; then CurrentUser (the data manager's current user; nullptr when
  // the data manager has none), the caption font "Arial" 8, and the period caption
  // (DateRangeToText) as the document's next keyword when the period has both days.
  void Execute(vix::rep::TQueryData& queryData) override;

  // label + ": " + name in Arial 10 with its baseline at (x, y), "Kuupäev" 11 points lower at
  // the same x; answers the width of label + ": " + name in Arial at 8 points. Leaves the
  // text object open.
  int DrawSignatureLine(vix::rep::TPageInfo& page, int x, const QString& name, const QString& label, int y);
  // A two-level caption box over the columns from..to (clipped to the page's), nothing
  // when the range misses the page's columns: the box stands on Table.Top, (CaptionFontSize
  // + 1) x 2 high; a middle line, 20-point separators down from it between the columns, the
  // group's text (caption -1) centred above the middle line and each column's text centred
  // under it. A text wider than its cell less a point on either side is shrunk along its
  // baseline into that room (ShowFitted).
  void DrawColumnCaptions(vix::rep::TPageInfo& page, std::int32_t from, std::int32_t to, const TCaptionFunc& caption);
  // Captions of the sum columns first..last (column first shows columns[0]) over
  // Header.Bottom + 1: worked hours with hour kinds get the name scaled into two rows, then
  // each kind's name and "Sum" in their sub-columns, each cut a point inside its
  // sub-column; every other kind of 0..cvkPuhkuseSaldo the name written upward at 32
  // degrees from the column's centre, started higher where it would run into its right
  // neighbours' captions (rotatedcaptions.h).
  void DrawSumColumnCaptions(vix::rep::TPageInfo& page, std::int32_t first, const TCalcVarColumnArray& columns,
                             std::int32_t last);
  // The height above their base line that DrawSumColumnCaptions's captions of `columns`
  // reach when the columns stand side by side with `widths`: at least the two rows of a
  // two-row caption.
  int SumColumnCaptionsHeight(const TCalcVarColumnArray& columns, const std::vector<int>& widths) const;
  // A line of a report's heading in the caption font over sum columns' captions: from Left
  // to Right, its baseline Baseline points under the header band's top.
  struct THeadingLine {
    int Left = 0, Right = 0, Baseline = 0;
  };
  // The header band under heading `lines` over DrawSumColumnCaptions's captions of
  // `columns`, the table's columns `widths` wide standing side by side from the lines' left
  // (SideBySide) and the sums the last of them from index `first` on: `least`, or higher
  // to hold the captions whole (they stand on its bottom and would otherwise reach over its
  // top: off the page, or into what stands above), and higher still where a caption would
  // come within a point of a line above it. A report writing sum captions upward sizes its
  // band by it or by SumColumnCaptionsHeight.
  int SumCaptionsHeaderHeight(int least, const TCalcVarColumnArray& columns, const std::vector<int>& widths,
                              std::size_t first, const std::vector<THeadingLine>& lines) const;
  // Fills the Saturday and Sunday columns among the day columns firstDayColumn..
  // lastDayColumn (one column per date from firstDate) with the user's "GrNVBC" colour; a
  // lone Sunday first shown and a Saturday in the last day column shown are filled alone.
  // Nothing for no colour (0x1FFFFFFF), the default colour (0x20000000) or no user.
  void ShadeWeekendColumns(vix::rep::TPageInfo& page, std::int32_t firstDayColumn, vix::TIntDate firstDate,
                           std::int32_t lastDayColumn);
  // A totals line below the page's last row: "KOKKU" on a page starting at column 0, then
  // each column's non-empty text (indexed by column) right-aligned in its column, odd
  // columns one FontSize higher than even ones. "KOKKU" wider than the room before the
  // first total is shrunk into it.
  void DrawTotalsRow(vix::rep::TPageInfo& page, const std::vector<QString>& texts);
  // `text` in the report font anchored at (x, y) (TextOut's anchors); one wider than the
  // room from `left` to `right` is shrunk along its baseline into it, as a caption too wide
  // for its cell. Leaves no text object open.
  void ShowInRoom(vix::rep::TPageInfo& page, const QString& text, int x, int y, std::uint8_t horizontal,
                  std::uint8_t vertical, int left, int right);
  // `text` in `font` at `size` from x on the baseline y: a heading or a line of text that
  // would reach past the page's printable right edge (narrow paper) is shrunk along its
  // baseline to end there (ShowFitted, so the text object may be left open or closed).
  static void ShowWithinPage(vix::rep::TPageInfo& page, const vix::pdf::IPDFFontHandle& font, int size,
                             const QString& text, int x, int y);
  // `text` in `font` at `size`: when at most `room` points wide, written at (x, y) with
  // TextOut's anchors, in the open text object or a new one, from a text position of 0, 0;
  // wider, from clip.Left on y into `clip` (TextRect: shrunk along its baseline with `fit`,
  // else cut), leaving no text object open.
  static void ShowFitted(vix::pdf::TPDFPageObject& p, const vix::pdf::IPDFFontHandle& font, int size,
                         const QString& text, int room, int x, int y, std::uint8_t horizontal, std::uint8_t vertical,
                         const vix::pdf::TPDFRect& clip, bool fit);
  // "KOKKU" from 2 points inside `column` between the two lines of totals under `baseline`
  // (the upper line's), shrunk to keep a point clear of the leftmost of `totals`: totals[k]
  // right-aligned in column first + k, empty ones left out.
  void ShowTotalsLabel(vix::rep::TPageInfo& page, std::int32_t column, int baseline, std::int32_t first,
                       std::span<const QString> totals);

  // The variable's value over start..end as text, summed over `objects`: counts in decimal
  // and minutes as short times, both empty for 0; money and vacation balances with two
  // decimals (the format settings' separator), also for 0; other kinds empty. Errors of
  // the computations pass on.
  static QString CalcVarText(const IBOCalcVariable& variable, const TObjects& objects, vix::TIntDate start,
                             vix::TIntDate end);
  // The same for one object: an annex, a contract or their view of a saved plan.
  static QString SnapshotCalcVarText(const IBOCalcVariable& variable, IGraafikugaObjekt& object, vix::TIntDate start,
                                     vix::TIntDate end);
  // The value behind SnapshotCalcVarText (only the part its kind shows is asked), and the
  // text of a value (or of the sum of several objects' values) by the variable's kind.
  static TCalcVarValue SnapshotCalcVarValue(const IBOCalcVariable& variable, IGraafikugaObjekt& object,
                                            vix::TIntDate start, vix::TIntDate end);
  static QString CalcVarValueText(const IBOCalcVariable& variable, const TCalcVarValue& value);
  // The report's parameters read by the rules every PDF report shares (reportparams.h).
  TReportParamReader Params() const { return TReportParamReader(*Definition); }
  // The running report's data manager; vix::Exception "<where>: no data manager (the report
  // is not running)" outside a run.
  vix::opf::IOPF& RunningDataManager(const char* where) const;
  // The months of the report period (vix::lib::MonthNumber) in order; none without a
  // period or for a period of more than 12 months (whose months the annexes read
  // themselves: their month caches keep only a few).
  std::vector<int> PeriodMonths() const;
  // The same for the months of start..end.
  static std::vector<int> MonthsOf(vix::TIntDate start, vix::TIntDate end);
  // The extra pays of the period's months (PeriodMonths) of all `annexes`, read together
  // (TBOToolepinguLisa::GetKuuLisatasud of the list, a statement per month) and kept in
  // the annexes' month caches, where every later question finds them.
  void LoadExtraPaysTogether(const std::vector<IBOToolepinguLisa>& annexes) const;
  // The report period of reports that take it from their own parameters ("Alates",
  // "Kuni") instead of the window's: PeriodStart and PeriodEnd, and the document's period
  // keyword. A day that is NoDate leaves the window's.
  void SetReportPeriod(vix::TIntDate start, vix::TIntDate end);
  // The query's rows as contracts, in their order (the launch converts a contract report's
  // rows to contracts); a row of another class raises vix::Exception.
  std::vector<IBOTooleping> QueryContracts() const;
  // The annexes of `contracts` and their persons, each read in one bulk load (the annexes
  // through the list conversion), before the contracts are asked one by one.
  void LoadContractsTogether(const std::vector<IBOTooleping>& contracts) const;
  // A new DISTINCT filter over class `classGUID` with the terms extra pay (class 29)
  // Kuupaev >= PeriodStart and Kuupaev <= PeriodEnd: the objects having extra pay in the
  // period (the extra pays themselves for class 29); identities only. Callers add terms.
  vix::opf::IFilterPtr ExtraPayFilter(const vix::opf::TGUID& classGUID) const;
  // An outline entry `title` pointing at the first page of the page grid (the table laid out
  // last); nothing after a cancel or without a page.
  void AddTableOutline(const QString& title);
  // Reports that print extra pay call it in their Execute: a role that may not see extra
  // pay stops the run with vix::Exception "Sinu roll ei luba lisatasusid näha." (a run
  // without a user may).
  void CheckExtraPayRight() const;
  // The variables of a comma list of identities, in list order, each once; items that are
  // not integers and identities without a row are dropped, and so are extra-pay variables
  // for a user who may not see extra pay.
  TCalcVarArray ParseCalcVarList(const QString& text) const;
  // Fills one sum column for all RowCount rows (the last the total over `objects`, the
  // others one object each, in order). `withHourKinds` splits worked hours by hour kind
  // (WidenToSubCaptions).
  void BuildSumColumn(const IBOCalcVariable& variable, const TObjects& objects, vix::TIntDate start,
                      const ITootajaFilterMatcherPtr& element, vix::TIntDate end, bool withHourKinds,
                      TCalcVarColumn& column) const;
  // Widens each sub-column of a column whose caption has two rows (DrawSumColumnCaptions) to
  // its caption, the hour kind's name or "Sum", + 3: a sub-column under a caption is never
  // narrower than it.
  void WidenToSubCaptions(TCalcVarColumn& column) const;
  // The cells of a sum column over the page's rows; nothing for an empty column.
  void DrawSumCells(vix::rep::TPageInfo& page, std::int32_t columnIndex, const TCalcVarColumn& column);
  // Thin lines between the sub-columns of `widths` starting at `left`, from the table's top
  // down the page's rows (none for fewer than two sub-columns).
  void DrawSubColumnLines(vix::rep::TPageInfo& page, int left, const std::vector<std::uint16_t>& widths);
  // Contract data fields of a comma list of member names (letters compared without regard
  // to case), in list order; unknown names are skipped.
  static TOrderOfToolepinguAndmevaljad ParseContractColumns(const QString& text);
  // The sum of the column's widths.
  static int ColumnGroupWidth(const TCalcVarColumn& column);

  IBOSystemUser CurrentUser;
  // Asks the values of a stored filter's open parameters (the launch's parameter dialog);
  // false when the user cancelled. Empty in a run without windows.
  TAskReportFilterParams AskFilterParams;
  vix::pdf::IPDFFontHandle CaptionFont;
  std::int32_t CaptionFontSize = 8;

 protected:
  // The current user's rights (every field and right for a run without a user).
  const TUserRights& Rights() const;

 private:
  mutable std::unique_ptr<TUserRights> rights_;
  QString periodKeyword_;  // the keyword Execute added for the period
};

}  // namespace qor
