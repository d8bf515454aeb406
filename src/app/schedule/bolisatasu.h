#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "opf/persistentbo.h"

// Extra pay.
namespace qor {

// The base of the extra-pay objects and the contract regime; adds nothing.
class TBaseQORBO : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// An extra-pay item: its kind (Tasuliik), the subunit that bears the cost, the money
// (Summa) and a number of minutes (Tunnid, column TooH). It owns its analytics codes.
class TBaseLisatasuBO : public TBaseQORBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOLisatasuLiik Tasuliik() {
    EnsureLoaded();
    return tasuliik_;
  }
  void SetTasuliik(const IBOLisatasuLiik& value);
  IBOAllyksus Allyksus() {
    EnsureLoaded();
    return allyksus_;
  }
  void SetAllyksus(const IBOAllyksus& value);
  vix::Currency Summa() {
    EnsureLoaded();
    return summa_;
  }
  void SetSumma(const vix::Currency& value) { SetField(summa_, value); }
  std::int32_t Tunnid() {
    EnsureLoaded();
    return tunnid_;
  }
  void SetTunnid(std::int32_t value) { SetField(tunnid_, value); }

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TBOLisatasuLiik> tasuliik_;
  std::shared_ptr<TBOAllyksus> allyksus_;
  vix::Currency summa_;
  std::int32_t tunnid_ = 0;
};

// An extra pay of a contract on Kuupaev (class 29), with free remarks.
class TBOLisatasu : public TBaseLisatasuBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOTooleping Tooleping() {
    EnsureLoaded();
    return tooleping_;
  }
  void SetTooleping(const IBOTooleping& value);
  vix::TIntDate Kuupaev() {
    EnsureLoaded();
    return kuupaev_;
  }
  void SetKuupaev(vix::TIntDate value) { SetDateField(kuupaev_, value); }
  QString Markused() {
    EnsureLoaded();
    return markused_;
  }
  void SetMarkused(const QString& value) { SetStrField(markused_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TBOTooleping> tooleping_;
  vix::TIntDate kuupaev_ = vix::NoDate;
  QString markused_;
};

}  // namespace qor
