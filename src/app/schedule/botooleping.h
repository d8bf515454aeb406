#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "opf/persistentbo.h"

// Employment contracts.
namespace qor {

// An employment contract (class 2) of a person from Alates to Kuni (NoDate: open-ended),
// with its external code and door code. The person owns its contracts and is held without
// a count.
class TBOTooleping : public vix::opf::TBasePersistentBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOIsik Isik() {
    EnsureLoaded();
    return isik_.lock();
  }
  void SetIsik(const IBOIsik& value);
  vix::TIntDate Alates() {
    EnsureLoaded();
    return alates_;
  }
  void SetAlates(vix::TIntDate value) { SetDateField(alates_, value); }
  vix::TIntDate Kuni() {
    EnsureLoaded();
    return kuni_;
  }
  void SetKuni(vix::TIntDate value) { SetDateField(kuni_, value); }
  QString Kood() {
    EnsureLoaded();
    return kood_;
  }
  void SetKood(const QString& value) { SetStrField(kood_, value); }
  QString Uksekood() {
    EnsureLoaded();
    return uksekood_;
  }
  void SetUksekood(const QString& value) { SetStrField(uksekood_, value); }

  // The owner is Isik; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::weak_ptr<TBOIsik> isik_;
  vix::TIntDate alates_ = vix::NoDate;
  vix::TIntDate kuni_ = vix::NoDate;
  QString kood_;
  QString uksekood_;
};

}  // namespace qor
