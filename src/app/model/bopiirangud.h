#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/registers.h"

// Working-time restrictions.
namespace qor {

// Working-time restrictions (class 49). Every value is in minutes, months or days; 0 means
// the limit is not defined.
class TBOPiirangud : public TBaseRegisterBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  std::int32_t MaxPerLubatudKeskmineTooH() {
    EnsureLoaded();
    return maxPerLubatudKeskmineTooH_;
  }
  void SetMaxPerLubatudKeskmineTooH(std::int32_t value) { SetField(maxPerLubatudKeskmineTooH_, value); }
  std::int32_t MaxPerLKTHPerLen() {
    EnsureLoaded();
    return maxPerLKTHPerLen_;
  }
  void SetMaxPerLKTHPerLen(std::int32_t value) { SetField(maxPerLKTHPerLen_, value); }
  std::int32_t MaxPerLKTHPerDays() {
    EnsureLoaded();
    return maxPerLKTHPerDays_;
  }
  void SetMaxPerLKTHPerDays(std::int32_t value) { SetField(maxPerLKTHPerDays_, value); }
  std::int32_t NoutavPaus24h() {
    EnsureLoaded();
    return noutavPaus24h_;
  }
  void SetNoutavPaus24h(std::int32_t value) { SetField(noutavPaus24h_, value); }
  std::int32_t NoutavPaus7d() {
    EnsureLoaded();
    return noutavPaus7d_;
  }
  void SetNoutavPaus7d(std::int32_t value) { SetField(noutavPaus7d_, value); }
  std::int32_t MaxPidevToovahetus() {
    EnsureLoaded();
    return maxPidevToovahetus_;
  }
  void SetMaxPidevToovahetus(std::int32_t value) { SetField(maxPidevToovahetus_, value); }
  std::int32_t MaxPidevTooVahPaus() {
    EnsureLoaded();
    return maxPidevTooVahPaus_;
  }
  void SetMaxPidevTooVahPaus(std::int32_t value) { SetField(maxPidevTooVahPaus_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::int32_t maxPerLubatudKeskmineTooH_ = 0;
  std::int32_t maxPerLKTHPerLen_ = 0;
  std::int32_t maxPerLKTHPerDays_ = 0;
  std::int32_t noutavPaus24h_ = 0;
  std::int32_t noutavPaus7d_ = 0;
  std::int32_t maxPidevToovahetus_ = 0;
  std::int32_t maxPidevTooVahPaus_ = 0;
};

}  // namespace qor
