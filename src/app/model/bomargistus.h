#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/registers.h"

// Row markings of the month grid.
namespace qor {

// A row marking of the month grid (class 45): colours, the column it paints (Veerg), its
// condition as a filter stream (BLR), its owner's identity and the class of the rows it
// marks. The properties are fields (opf/field.h): reading loads the object first, Set
// marks it changed when the value differs.
class TBOMargistus : public TBaseRegisterBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<std::int32_t> ColorTxt{this, 0x1FFFFFFF};
  vix::opf::TField<std::int32_t> ColorBck{this, 0x1FFFFFFF};
  vix::opf::TTextField Veerg{this};
  vix::opf::TField<QByteArray> BLR{this};
  vix::opf::TField<std::int32_t> OwnerID{this, 0};
  vix::opf::TField<std::int32_t> BOClass{this, 0};
  vix::opf::IBaseBO Clone() override;
};

}  // namespace qor
