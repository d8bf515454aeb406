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

// A calculated variable (class 25). The properties are fields (opf/field.h): reading loads
// the object first, Set marks it changed when the value differs. Liik_ORD and Flags_ORD are
// Liik and Flags as stored; their setters store without marking the object changed. BLR,
// the condition as a filter stream, is read-only (the expression writes it with the
// variable's behaviour). Flags is published only through Flags_ORD.
class TBOCalcVar : public vix::opf::TBaseNamedExBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<TCalcVarKind> Liik{this, cvkMinutes};
  vix::opf::TField<TCalcVarSource> Source{this, cvsGraafik};
  vix::opf::TRefField<TBOTootundideLiik> TooHLiik{this};
  vix::opf::TField<QByteArray> BLR{this};
  vix::opf::TField<TCalcVarFlags> Flags{this};
  // Writes outside 0..9 are ignored.
  std::int32_t Liik_ORD() { return Liik(); }
  void SetLiik_ORD(std::int32_t value) {
    if (value >= 0 && value <= cvkPuhkuseSaldo) Liik.Raw() = static_cast<TCalcVarKind>(value);
  }
  std::int32_t Flags_ORD() { return Flags().bits(); }
  void SetFlags_ORD(std::int32_t value) { Flags.Raw() = TCalcVarFlags(static_cast<std::uint8_t>(value)); }
  vix::opf::IBaseBO Clone() override;

 protected:
  // Flags is not in the class table: reset here.
  void ClearData() override;
};

}  // namespace qor
