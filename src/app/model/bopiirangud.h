#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/registers.h"

// Working-time restrictions.
namespace qor {

// Working-time restrictions (class 49). Every value is in minutes, months or days; 0 means
// the limit is not defined. The values are fields (opf/field.h): reading loads the object
// first, Set marks it changed when the value differs.
class TBOPiirangud : public TBaseRegisterBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<std::int32_t> MaxPerLubatudKeskmineTooH{this, 0};
  vix::opf::TField<std::int32_t> MaxPerLKTHPerLen{this, 0};
  vix::opf::TField<std::int32_t> MaxPerLKTHPerDays{this, 0};
  vix::opf::TField<std::int32_t> NoutavPaus24h{this, 0};
  vix::opf::TField<std::int32_t> NoutavPaus7d{this, 0};
  vix::opf::TField<std::int32_t> MaxPidevToovahetus{this, 0};
  vix::opf::TField<std::int32_t> MaxPidevTooVahPaus{this, 0};
  vix::opf::IBaseBO Clone() override;
};

}  // namespace qor
