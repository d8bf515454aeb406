#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "opf/bolist.h"
#include "opf/filter.h"

// Filters over one business-object class, and the factories that make filters and SQL
// compilers by class id.
//
// TBaseFilterCore does all the work untyped; TBaseFilter<T> is a thin typed facade for a
// business-object class T (T::StaticClass()). The filter holds its data manager without
// a count (std::weak_ptr); after the data manager is gone Execute raises EOPFError.
namespace vix::opf {

class IOPFInternal;
class IOPFBOManagerService;

class TBaseFilterCore : public IFilterInternal, public std::enable_shared_from_this<TBaseFilterCore> {
 public:
  TBaseFilterCore(std::weak_ptr<IOPFInternal> dataManager, const TBOClass& elementClass);
  TBaseFilterCore(const TBaseFilterCore&) = delete;
  TBaseFilterCore& operator=(const TBaseFilterCore&) = delete;

  // IFilter.
  bool IsStatic() const override { return false; }
  bool GetIDsOnly() const override { return idsOnly_; }
  void SetIDsOnly(bool value) override;
  bool GetDistinct() const override { return distinct_; }
  void SetDistinct(bool value) override;
  const QStringList& GetJoinedLoads() const override { return joinedLoads_; }
  void SetJoinedLoads(const QStringList& paths) override;
  IFilterNodePtr GetRoot() override { return Root(); }
  const TOrderByRec& GetOrderBy(int index) const override;
  int GetOrderByCount() const override { return static_cast<int>(orderBy_.size()); }
  std::uint32_t GetRows() const override { return rows_; }
  void SetRows(std::uint32_t value) override;
  const TBOClass& GetElementTypeData() const override { return *elementClass_; }
  TGUID GetBOClass() const override { return elementClass_->GUID(); }
  void AddOrderBy(const TGUID& classGUID, const QString& propName, bool descending) override;
  // The result list is the class's filter-result list (TFiltersBOList<T>). A failing
  // load passes its exception on; the filter keeps no result.
  IAnyBOList Execute() override;
  QString GetText(const TFilterParameterList* parameters) override;
  TFilterParameterList GetParameters() override;
  TFilterTermList GetTerms() override;
  void SetParameterValues(const TFilterTermList& terms) override;

  // IFilterInternal (see filter.h for the contract of GetSQL and GetSQLParams).
  void AddResult(const IPersistentBO& bo) override;
  void SetSQL(const QString& text, TFilterSQLParamsPtr params) override;
  QString GetSQL() override;
  TFilterSQLParamsPtr GetSQLParams() override;
  void SetJoinedColumns(std::vector<TJoinedColumns> columns) override { joinedColumns_ = std::move(columns); }
  const std::vector<TJoinedColumns>& GetJoinedColumns() override;
  int GetStaticListID() const override { return 0; }
  void LoadFromStream(QIODevice& stream, IOPF& opf) override;
  void SaveToStream(QIODevice& stream) override;
  void SetRoot(const IFilterNodePtr& node) override;

  // The name of the filter in error messages: the filtered class's name.
  virtual QString GetFilterName() const;

 protected:
  // A new root for this filter (TFilterRootNode); the employee filters make their own.
  virtual IFilterNodeInternalPtr NewRoot();
  IFilterNodeInternalPtr Root();
  std::shared_ptr<IOPFInternal> DataManager() const { return dataManager_.lock(); }
  // Drops the compiled statement and its parameter table.
  void DropSQL();
  // Execute's work with a list of the caller's: the data manager's filter load appends the
  // found objects to `list`. A failing load passes on; `list` keeps what was appended.
  void LoadInto(const IAnyBOList& list);

 private:
  QByteArray Shape() const;

  std::weak_ptr<IOPFInternal> dataManager_;
  const TBOClass* elementClass_;
  std::vector<TOrderByRec> orderBy_;
  bool idsOnly_ = true;
  bool distinct_ = false;
  QStringList joinedLoads_;
  std::vector<TJoinedColumns> joinedColumns_;  // of sql_
  std::uint32_t rows_ = 0;
  QString sql_;
  TFilterSQLParamsPtr sqlParams_;
  QByteArray sqlShape_;  // Shape() when the statement was stored
  IAnyBOList result_;    // only while Execute runs
  IFilterNodeInternalPtr root_;
};

// A filter over the business-object class T.
template <class T>
class TBaseFilter : public TBaseFilterCore {
 public:
  explicit TBaseFilter(std::weak_ptr<IOPFInternal> dataManager)
      : TBaseFilterCore(std::move(dataManager), T::StaticClass()) {}
  // Execute with the list typed.
  IBOList<T> ExecuteTyped() { return BOListCast<T>(Execute()); }
};
template <class T>
using ITypedFilter = std::shared_ptr<TBaseFilter<T>>;

using TFilterFactory = std::function<IFilterPtr(std::weak_ptr<IOPFInternal> dataManager)>;
using TSQLCompilerFactory = std::function<IFilterSQLCompilerPtr(IOPFBOManagerService& dataManager)>;

// Filter classes and SQL compilers by class id, kept by the data manager and filled by
// the application at start-up. Classes without a filter factory have no filters; classes
// without a compiler of their own get the default compiler (TOPFSimpleFilterToSQLCompiler
// until SetDefaultCompiler replaces it).
class TFilterFactories {
 public:
  TFilterFactories();
  void RegisterFilter(int classID, TFilterFactory factory);
  // TBaseFilter<T> for T's class id.
  template <class T>
  void RegisterFilterClass() {
    RegisterFilter(BOClassIDOfGUID(T::StaticClass().GUID()),
                   [](std::weak_ptr<IOPFInternal> dm) { return std::make_shared<TBaseFilter<T>>(std::move(dm)); });
  }
  bool HasFilter(int classID) const;
  // A new filter of the class; raises EOPFError "Puudub filter factory: BOClass {GUID}".
  IFilterPtr CreateFilter(std::weak_ptr<IOPFInternal> dataManager, const TGUID& classGUID) const;

  void RegisterCompiler(int classID, TSQLCompilerFactory factory);
  void SetDefaultCompiler(TSQLCompilerFactory factory);
  // A new compiler for the class, made with `dataManager`.
  IFilterSQLCompilerPtr CreateSQLCompiler(IOPFBOManagerService& dataManager, const TGUID& classGUID) const;

 private:
  std::vector<TFilterFactory> filters_;         // by class id
  std::vector<TSQLCompilerFactory> compilers_;  // by class id
  TSQLCompilerFactory defaultCompiler_;
};

}  // namespace vix::opf
