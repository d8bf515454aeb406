#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/registers.h"

// Absences (vacations, sick leaves) and recorded vacation balances.
namespace qor {

// An absence of a person from Alates to Kuni, with its work type (column Liik) and
// external code.
class TBasePuudumineBO : public TBaseDateRngBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOIsik Isik() {
    EnsureLoaded();
    return isik_;
  }
  void SetIsik(const IBOIsik& value);
  IBOTooliik Tooliik() {
    EnsureLoaded();
    return tooliik_;
  }
  void SetTooliik(const IBOTooliik& value);
  QString Kood() {
    EnsureLoaded();
    return kood_;
  }
  void SetKood(const QString& value) { SetStrField(kood_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TBOIsik> isik_;
  std::shared_ptr<TBOTooliik> tooliik_;
  QString kood_;
};

// A vacation (class 40).
class TBOPuhkus : public TBasePuudumineBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A sick leave (class 41); Eelmine is the sheet it continues (column Jarg).
class TBOHaigusleht : public TBasePuudumineBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOHaigusleht Eelmine() {
    EnsureLoaded();
    return eelmine_;
  }
  void SetEelmine(const IBOHaigusleht& value);
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TBOHaigusleht> eelmine_;
};

// A recorded vacation balance (class 48): Saldo days available to the person on Kuupaev.
// The person keeps its balances, so the person is held without a count. The class is not
// cached: every request gives a new object.
class TBOPuhkuseSaldo : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOIsik Isik() {
    EnsureLoaded();
    return isik_.lock();
  }
  void SetIsik(const IBOIsik& value);
  vix::TIntDate Kuupaev() {
    EnsureLoaded();
    return kuupaev_;
  }
  void SetKuupaev(vix::TIntDate value) { SetDateField(kuupaev_, value); }
  vix::Currency Saldo() {
    EnsureLoaded();
    return saldo_;
  }
  void SetSaldo(const vix::Currency& value) { SetField(saldo_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::weak_ptr<TBOIsik> isik_;
  vix::TIntDate kuupaev_ = vix::NoDate;
  vix::Currency saldo_;
};

}  // namespace qor
