#pragma once
#include <QString>
#include <memory>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/filtertlepnode.h"
#include "opf/basefilter.h"

// The filters that run employee queries: TTootajateFilter (persons, contracts or annexes
// by an employee tree, optionally for a period) and TStaticFilter (the members of a saved
// static list). Both are untyped cores over the filtered class (class ids 1, 2, 3) with
// thin typed facades, so the model makes them without the schedule classes' headers.
namespace qor {

// ITootajateFilter: an employee query. Its root is a TTootajaFilterRootNode.
class TTootajateFilterCore : public vix::opf::TBaseFilterCore {
 public:
  TTootajateFilterCore(std::weak_ptr<vix::opf::IOPFInternal> dataManager, const vix::opf::TBOClass& elementClass)
      : TBaseFilterCore(std::move(dataManager), elementClass) {}

  // The root as an employee node, created on first use (the untyped GetRoot answers the
  // same node).
  std::shared_ptr<ITootajaFilterNode> GetTootajaRoot();
  // The query period; 0 until SetPeriod (compilers read 0 and NoDate as no date).
  vix::TIntDate Alates() const { return alates_; }
  vix::TIntDate Kuni() const { return kuni_; }
  // Stores the period. For contracts and annexes it then ANDs to the root the overlap of
  // the objects' Alates..Kuni with the period (open-ended when `kuni` is NoDate); every call
  // adds one more such condition, so call it once per filter. Raises vix::Exception
  // "Alguskuupaev peab olema maaratud" (nothing stored or added) without `alates`.
  void SetPeriod(vix::TIntDate alates, vix::TIntDate kuni);

  // The name in error texts (a saved filter names itself here); the class name until set.
  QString GetFilterName() const override;
  void SetFilterName(const QString& name) { name_ = name; }
  // As the base; a tree whose outermost record a root wrote (without the three bytes of an
  // employee node) reads back with a root of its own, so it writes the same bytes again.
  void LoadFromStream(QIODevice& stream, vix::opf::IOPF& opf) override;

 protected:
  vix::opf::IFilterNodeInternalPtr NewRoot() override;

 private:
  vix::TIntDate alates_ = 0;
  vix::TIntDate kuni_ = 0;
  QString name_;
};

// The members of a saved static list as a query. Holds the saved filter without a count
// (the saved filter keeps this object).
class TStaticFilterCore : public TTootajateFilterCore {
 public:
  TStaticFilterCore(std::weak_ptr<vix::opf::IOPFInternal> dataManager, const vix::opf::TBOClass& elementClass,
                    const std::shared_ptr<TBOFilter>& savedFilter);
  bool IsStatic() const override { return true; }
  // The saved filter's identity (0 when it is gone or not saved yet).
  int GetStaticListID() const override;
  // The list is made on the first call, filled by the data manager's filter load when
  // the saved filter has an identity, and answered again on every later call. A failing
  // load passes on and leaves no list, so the next call tries again.
  vix::opf::IAnyBOList Execute() override;

 private:
  std::weak_ptr<TBOFilter> savedFilter_;
  vix::opf::IAnyBOList list_;
};

// The typed facades (T: TBOIsik, TBOTooleping, TBOToolepinguLisa).
template <class T>
class TTootajateFilter : public TTootajateFilterCore {
 public:
  explicit TTootajateFilter(std::weak_ptr<vix::opf::IOPFInternal> dataManager)
      : TTootajateFilterCore(std::move(dataManager), T::StaticClass()) {}
  vix::opf::IBOList<T> ExecuteTyped() { return vix::opf::BOListCast<T>(Execute()); }
};

template <class T>
class TStaticFilter : public TStaticFilterCore {
 public:
  TStaticFilter(std::weak_ptr<vix::opf::IOPFInternal> dataManager, const std::shared_ptr<TBOFilter>& savedFilter)
      : TStaticFilterCore(std::move(dataManager), T::StaticClass(), savedFilter) {}
  vix::opf::IBOList<T> ExecuteTyped() { return vix::opf::BOListCast<T>(Execute()); }
};

}  // namespace qor
