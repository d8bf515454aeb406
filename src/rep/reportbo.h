#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/initext.h"
#include "lib/setup.h"
#include "opf/bolist.h"
#include "opf/namedbo.h"
#include "rep/enums.h"
#include "rep/param.h"

// The report catalogue's framework classes: categories, reports, shared report items and a
// user's settings of a report. The program derives each (class ids 33 to 36) and names the
// classes they make (the report class of a category, the settings class of a report).
//
// Properties are fields (opf/field.h) or written out where the setter does more: reading
// loads the object first, a setter marks it changed.
namespace vix::rep {

// Framework interfaces that the classes declare beside their class GUID.
inline constexpr vix::opf::TGUID IID_IReportCategory{0x7388002B, 0x7178, 0x4735, 0x9C, 0xD1, 0xD2,
                                                     0x82,       0xF0,   0x68,   0xBE, 0xE2};
inline constexpr vix::opf::TGUID IID_IReportItem{0x5F950390, 0x02A5, 0x48AC, 0x8A, 0x3B, 0xDF,
                                                 0xBB,       0xA7,   0x5E,   0xCE, 0xFD};
inline constexpr vix::opf::TGUID IID_IReport{0x9FC29F04, 0xB1AF, 0x4B49, 0xAE, 0xC9, 0x22,
                                             0x55,       0x8D,   0x86,   0x79, 0x5B};
inline constexpr vix::opf::TGUID IID_IReportSetup{0x74CC61B8, 0x0F45, 0x4904, 0x85, 0x5C, 0xF1,
                                                  0x8E,       0x9A,   0x95,   0x9D, 0x64};

// The named base of categories, reports and report items.
class TBaseReportingBO : public vix::opf::TBaseNamedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A report category.
class TBOReportCategory : public TBaseReportingBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  // The reports stored with this category, ordered by Name (one query of the report class;
  // a category not saved yet has none). Database errors pass on.
  vix::opf::IAnyBOList Reports();

 protected:
  // The class GUID of the program's reports.
  virtual vix::opf::TGUID ReportClassGUID() const = 0;
};

// A shared report item (a script, an include, a style sheet): Name is its file name, Data
// its bytes, Flags the value of the [uses] line of the report that lists it (stored with
// the report's link to the item).
class TBOReportItem : public TBaseReportingBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<QByteArray> Data{this};
  vix::opf::TField<std::int32_t> Flags{this, 0};
};

namespace field {
// A category reference changes only when the identity differs: two stored objects of one
// identity count as the same; otherwise the objects themselves are compared.
template <class P>
struct RefByIdentity : vix::opf::field::Ref<P> {
  static bool Same(const std::shared_ptr<P>& a, const std::shared_ptr<P>& b) {
    if (a && b && a->GetID() != 0 && a->GetID() == b->GetID()) return true;
    return vix::opf::field::Ref<P>::Same(a, b);
  }
};
}  // namespace field

// A report: its category, the definition text (SetupData, see docs/report-definitions.md)
// and the items it uses in order.
//
// Every definition setting is read from the definition text held at the moment it is asked
// for; only the parameters are kept: built on first need (ParamCount, Params, FindParam,
// ParamValue) and dropped when the object's data is cleared (a reload). Clearing also drops
// the items, the category, the text, the settings object and sets BOClassID back to 65535.
class TBOReport : public TBaseReportingBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  // The category (published by the program's class, which knows the category class).
  vix::opf::TField<std::shared_ptr<TBOReportCategory>, field::RefByIdentity<TBOReportCategory>> Category{this};
  // The class id of the query result, set by the launch; 65535 when not set.
  vix::opf::TField<std::int32_t> BOClassID{this, 65535};

  // The definition text (empty until one is set or loaded).
  QByteArray SetupData();
  // Replaces the definition text, renames the report to its [report] name (the name stays
  // when the key is missing) and marks the report changed.
  void SetSetupData(const QByteArray& data);
  // The manager's load: stores the text without renaming or marking.
  void LoadSetupData(const QByteArray& data);
  // The definition text read by the report definition rules.
  vix::lib::TIniText Definition();

  // The settings of the definition:
  TReportEngine Engine();              // [report] engine; unknown: reUnknown
  QString ParamWndClass();             // [query] pwc
  QString BOClassName();               // [query] BO
  TReportQueryKind QueryKind();        // [query] kind; unknown: Standard
  QString OrderByIetms();              // [query] order, as written
  TNoRecordsAction NoRecordsAction();  // [query] OnNoRecords; unknown: Confirm
  // [query] dateFilter ("required.month"): the requirement before the first "." (unknown:
  // None), the kind after it (unknown: Month); without a "." the whole text is tried for both.
  TParamReqKind FilterDateReq();
  TDateParamKind FilterDateKind();
  // The `param` names split like a comma text into `names`; true when there is one.
  bool ParamNames(QStringList& names);
  // Any key of any section; `def` when missing.
  QString ReadSetupString(const QString& section, const QString& key, const QString& def = QString());
  // The Data of the item whose Name equals [report] script without regard to case;
  // nullopt when there is none.
  std::optional<QByteArray> ReportSrc();

  // The parameters, one per `param` name in order (see TReportParameterINI). Building them
  // throws the first parameter's error and keeps none, so the next call tries again.
  int ParamCount();
  // Throws vix::opf::EBOListError "List index out of bounds (<index>)".
  TReportParameter& Params(int index);
  // The parameter of the name without regard to case; nullptr when none.
  TReportParameter* FindParam(const QString& name);
  // The parameter's Value; Null when there is no such parameter.
  vix::opf::TVariant ParamValue(const QString& name);
  // The day the date parameters count from (default: the system's local date).
  void SetToday(std::function<vix::TIntDate()> today) { today_ = std::move(today); }

  // The items, in order (loading the report first).
  int ItemCount();
  std::shared_ptr<TBOReportItem> ItemAt(int index);  // EBOListError outside 0..count-1
  // Appends an item (nullptr or one already listed: nothing) and marks the report changed.
  void AddItem(const std::shared_ptr<TBOReportItem>& item);
  // Removes the item at `index` and marks the report changed.
  void RemoveItem(int index);
  // Removes every item; marks the report changed when there was one.
  void ClearItems();
  // The manager's load: appends without marking changed.
  void AddLoadedItem(const std::shared_ptr<TBOReportItem>& item);

  // This user's settings of the report: on first use the settings object of the report's
  // identity is made through the data manager and kept. Throws vix::opf::EBOError
  // "TBOReport.UserSetup: the report has no identity" for a report never saved, and the
  // settings object's errors (a malformed stored stream).
  std::shared_ptr<vix::lib::TSetupStore> UserSetup();
  // Saves the settings object (always written); nothing when UserSetup was never used.
  void SaveUserSetup();

 protected:
  // The class GUID of the program's report settings.
  virtual vix::opf::TGUID ReportSetupClassGUID() const = 0;
  void ClearData() override;

 private:
  void EnsureParams();

  QByteArray setupData_;
  std::vector<std::shared_ptr<TBOReportItem>> items_;
  std::vector<TReportParameterINI> params_;
  bool paramsRead_ = false;
  std::shared_ptr<class TBOReportSetup> setup_;
  std::function<vix::TIntDate()> today_;
};

// One user's settings of one report, with the report's identity. Data is the settings
// stream as stored; UserSetup is the settings store read from it (made on first use; empty
// when there is no stream). Saving writes the store whatever the state.
class TBOReportSetup : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<QByteArray> Data{this};

  // The settings store (loading the object first). Throws vix::lib::ESetupStoreError when
  // the stored stream is malformed; the object then keeps no store.
  std::shared_ptr<vix::lib::TSetupStore> UserSetup();
  // The stream to store: the store written out when there is one, else Data as held.
  QByteArray GetDataStream();
  // The manager's load: the stored stream (the store is read from it on first use).
  void LoadDataStream(const QByteArray& data);
  void Save() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<vix::lib::TSetupStore> store_;
};

}  // namespace vix::rep
