#pragma once
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "model/bofwd.h"
#include "model/schedulehooks.h"
#include "opf/bolist.h"
#include "opf/persistentbo.h"

// Persons.
namespace qor {

// A person (class 1): names, personal code and external code. The person owns its
// contracts (a child list saved with it).
class TBOIsik : public vix::opf::TBasePersistentBO, public vix::opf::IOwnerBO, public IGraafikuIsik {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TTextField Eesnimi{this};
  vix::opf::TTextField Perenimi{this};
  vix::opf::TTextField Isikukood{this};
  vix::opf::TTextField Kood{this};
  // Eesnimi, a blank, Perenimi.
  QString Taisnimi() { return Eesnimi() + QLatin1Char(' ') + Perenimi(); }

  // A contract changed: the person counts as changed.
  void ChildChanged() override { Modified(); }
  // The contracts once they were asked for (nullptr before: nothing of them to save).
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override;
  vix::opf::IBaseBO Clone() override;

  // Eesnimi, " ", Perenimi, " ", Isikukood.
  QString GetCaption() override;
  // Equal when first name, surname and personal code are equal without regard to case
  // (Kood is not compared); `other` must be a person, else EBOError as the base raises.
  bool IsEqual(const vix::opf::IBaseBO& other) override;
  // Kind 0 for an empty first name, surname or personal code, in that order.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;

  // The contracts ordered by Alates, read on first request (a new person starts with an
  // empty list) and again after Refresh. Database errors pass on. The contract class is
  // the schedule side's, which makes the list (ScheduleHooks().NewLepingud, vix::Exception
  // as ScheduleHooks raises before it is installed); the model itself reaches the
  // contracts through IIsikuLeping. GetLepinguList answers the list untyped; the typed
  // accessors are templates, compiled where the contract class is known
  // (schedule/botooleping.h).
  vix::opf::IAnyBOList GetLepinguList();
  // Whether the contract list was read (or made) since the last load.
  bool HasLepinguList() const { return lepingud_ != nullptr; }
  // The bulk loaders' way in: `list` (a child list of this person's contracts, filled
  // without telling the person) becomes the contract list when none was read yet;
  // otherwise the list already held stays and `list` is dropped.
  void AdoptLepinguList(const vix::opf::IAnyBOList& list) {
    if (!lepingud_) lepingud_ = list;
  }
  template <class Leping = TBOTooleping>
  vix::opf::IBOList<Leping> GetLepingud() {
    return vix::opf::BOListCast<Leping>(GetLepinguList());
  }
  template <class Leping = TBOTooleping>
  std::shared_ptr<Leping> GetLeping(int index) {
    return GetLepingud<Leping>()->GetItem(index);
  }
  int LepinguteArv();
  // For each contract (in list order) overlapping alates..kuni: callback(contract, the
  // range clipped to it). An open contract end gives kuni.
  template <class Leping = TBOTooleping>
  void ForEachLeping(
      vix::TIntDate alates, vix::TIntDate kuni,
      const std::type_identity_t<std::function<void(const std::shared_ptr<Leping>&, vix::TIntDate, vix::TIntDate)>>&
          callback) {
    const auto lepingud = GetLepingud<Leping>();
    for (int i = 0; i < lepingud->GetCount(); ++i) {
      const std::shared_ptr<Leping> l = lepingud->GetItem(i);
      if (!l->OverlapsRange(alates, kuni)) continue;
      callback(l, std::max(alates, l->Alates()), l->Kuni() == vix::NoDate ? kuni : std::min(kuni, l->Kuni()));
    }
  }

  // True when every contract, in list order, has the time free (IIsikuLeping::IsAegVaba);
  // stops at the first that has not. A person without contracts is free.
  bool IsAegVaba(vix::TIntDate kuupaev, std::int32_t algMinut, std::int32_t kestus);
  // The same over the contracts' IsItemVaba; `conflicting` is emptied before each
  // contract is asked, so after False it is the item that contract reported.
  bool IsItemVaba(const IBOGraafikuItem& item, const IBOSnapshotName& plan, IBOGraafikuItem& conflicting) override;

  // New lists of the person's vacations / sick leaves, by Alates descending, read from
  // the database on every call.
  vix::opf::IBOList<TBOPuhkus> LoadPuhkused();
  vix::opf::IBOList<TBOHaigusleht> LoadHaiguslehed();
  // The latest recorded vacation balance dated on or before kuupaev, nullptr when none.
  // The records are read once (by Kuupaev descending) and kept until Refresh.
  IBOPuhkuseSaldo GetViimaneSaldo(vix::TIntDate kuupaev);
  // Drops the kept balance records, so that GetViimaneSaldo reads them again; the
  // person's other data, changed or not, stays as it is.
  void ResetSaldod() { saldod_.reset(); }

 protected:
  void ClearData() override;

 private:
  vix::opf::IAnyBOList lepingud_;  // a child list of the contracts (IChildsBOList)
  vix::opf::IBOList<TBOPuhkuseSaldo> saldod_;
};

}  // namespace qor
