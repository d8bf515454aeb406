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
//
// MaxPerLubatudKeskmineTooH: allowed average minutes per MaxPerLKTHPerDays days over a
// reference period of MaxPerLKTHPerLen months. NoutavPaus24h / NoutavPaus7d: rest minutes
// required within the 24 hours / 7 days from a start of work. MaxPidevToovahetus: minutes
// of continuous work for which one break of MaxPidevTooVahPaus minutes is required.
// The checks over a contract's schedule are the schedule side's (schedule/piirangud.h).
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
  // After the named-object rules: the three period values all set or all 0 (ekInvalid
  // "Perioodi keskmine tööaeg vigaselt defineeritud", MaxPerLubatudKeskmineTooH), and
  // the two continuous-work values both set or both 0 (ekInvalid "Vahetuse järjestikune
  // tööaeg vigaselt defineeritud", MaxPidevToovahetus). Both can be reported.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  vix::opf::IBaseBO Clone() override;
};

}  // namespace qor
