#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/namedbo.h"

// Calendars, their public-holiday rules and holiday kinds.
namespace qor {

// A kind of public holiday (class 13); identity 1 is the kind of the days off.
class TBOPyhaLiik : public vix::opf::TBaseNamedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  std::int32_t BkColor() {
    EnsureLoaded();
    return bkColor_;
  }
  void SetBkColor(std::int32_t value) { SetField(bkColor_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::int32_t bkColor_ = 0x1FFFFFFF;
};

// A public-holiday rule of a calendar (class 14). The calendar is its owner and is held
// without a count.
class TBOPyha : public vix::opf::TBaseNamedBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOKalender Kalender() {
    EnsureLoaded();
    return kalender_.lock();
  }
  void SetKalender(const IBOKalender& value);
  IBOPyhaLiik Liik() {
    EnsureLoaded();
    return liik_;
  }
  void SetLiik(const IBOPyhaLiik& value);
  TCalcAlgoLiik CalcAlgo() {
    EnsureLoaded();
    return calcAlgo_;
  }
  void SetCalcAlgo(TCalcAlgoLiik value) { SetField(calcAlgo_, value); }
  std::int32_t Kuu() {
    EnsureLoaded();
    return kuu_;
  }
  void SetKuu(std::int32_t value) { SetField(kuu_, value); }
  std::int32_t Paev() {
    EnsureLoaded();
    return paev_;
  }
  void SetPaev(std::int32_t value) { SetField(paev_, value); }
  std::int32_t AlgAasta() {
    EnsureLoaded();
    return algAasta_;
  }
  void SetAlgAasta(std::int32_t value) { SetField(algAasta_, value); }
  std::int32_t LopAasta() {
    EnsureLoaded();
    return lopAasta_;
  }
  void SetLopAasta(std::int32_t value) { SetField(lopAasta_, value); }
  std::int32_t Lyhendus() {
    EnsureLoaded();
    return lyhendus_;
  }
  void SetLyhendus(std::int32_t value) { SetField(lyhendus_, value); }
  std::int32_t Param() {
    EnsureLoaded();
    return param_;
  }
  void SetParam(std::int32_t value) { SetField(param_, value); }

  // The owner is Kalender; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::weak_ptr<TBOKalender> kalender_;
  std::shared_ptr<TBOPyhaLiik> liik_;
  TCalcAlgoLiik calcAlgo_ = calUnknown;
  std::int32_t kuu_ = 0;
  std::int32_t paev_ = 0;
  std::int32_t algAasta_ = 0;
  std::int32_t lopAasta_ = 0;
  std::int32_t lyhendus_ = 0;
  std::int32_t param_ = 0;
};

// A calendar (class 15); its holidays and year caches come with its behaviour.
class TBOKalender : public vix::opf::TBaseNamedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

}  // namespace qor
