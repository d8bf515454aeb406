#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/namedbo.h"

// Calculated variables.
namespace qor {

// A calculated variable (class 25). Liik_ORD and Flags_ORD are Liik and Flags as stored;
// their setters store without marking the object changed. BLR, the condition as a filter
// stream, is read-only (the expression writes it with the variable's behaviour).
class TBOCalcVar : public vix::opf::TBaseNamedExBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  TCalcVarKind Liik() {
    EnsureLoaded();
    return liik_;
  }
  void SetLiik(TCalcVarKind value) { SetField(liik_, value); }
  TCalcVarSource Source() {
    EnsureLoaded();
    return source_;
  }
  void SetSource(TCalcVarSource value) { SetField(source_, value); }
  IBOTootundideLiik TooHLiik() {
    EnsureLoaded();
    return tooHLiik_;
  }
  void SetTooHLiik(const IBOTootundideLiik& value);
  QByteArray BLR() {
    EnsureLoaded();
    return bLR_;
  }
  TCalcVarFlags Flags() {
    EnsureLoaded();
    return flags_;
  }
  void SetFlags(TCalcVarFlags value) { SetField(flags_, value); }
  // Writes outside 0..9 are ignored.
  std::int32_t Liik_ORD() { return Liik(); }
  void SetLiik_ORD(std::int32_t value) {
    if (value >= 0 && value <= cvkPuhkuseSaldo) liik_ = static_cast<TCalcVarKind>(value);
  }
  std::int32_t Flags_ORD() { return Flags().bits(); }
  void SetFlags_ORD(std::int32_t value) { flags_ = TCalcVarFlags(static_cast<std::uint8_t>(value)); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  TCalcVarKind liik_ = cvkMinutes;
  TCalcVarSource source_ = cvsGraafik;
  std::shared_ptr<TBOTootundideLiik> tooHLiik_;
  QByteArray bLR_;
  TCalcVarFlags flags_;
};

}  // namespace qor
