#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "opf/namedbo.h"

// Special days of the month grid.
namespace qor {

// A special day (class 54) with the colours of its cells and column header; 0x1FFFFFFF =
// the default colour. The properties are fields (opf/field.h): reading loads the object
// first, Set marks it changed when the value differs.
class TBOEripaev : public vix::opf::TBaseNamedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TDayField Kuupaev{this};
  vix::opf::TField<std::int32_t> BkColor{this, 0x1FFFFFFF};
  vix::opf::TField<std::int32_t> TxtColor{this, 0x1FFFFFFF};
  vix::opf::TField<std::int32_t> HdrBkColor{this, 0x1FFFFFFF};
  vix::opf::TField<std::int32_t> HdrTxtColor{this, 0x1FFFFFFF};
  // After the named-object rules: ekRequired "Kuupäev peab olema määratud" (Kuupaev)
  // without a date.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  vix::opf::IBaseBO Clone() override;
};

}  // namespace qor
