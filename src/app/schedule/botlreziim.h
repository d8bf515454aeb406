#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/enums.h"
#include "schedule/bolisatasu.h"

// Contract regimes: continuation points of template schedules.
namespace qor {

// Where a template schedule of a contract continues (class 39): the first date after the
// generated range (Kuupaev, column NextDay), the template's cycle day of that date
// (DayIndex), the template (Reziim) and the generation's subunit with its flag. A contract
// and a next day identify a row. No validation rules of its own.
//
// Every setter loads an object known only by its identity before it compares, so a value
// written before the first read is neither lost to the later load nor compared with an
// unloaded default.
class TBOToolepinguReziim : public TBaseQORBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOTooleping> Tooleping{this};
  vix::TIntDate Kuupaev() {
    EnsureLoaded();
    return kuupaev_;
  }
  // Stored as given (0 stays 0; NoDate = not set).
  void SetKuupaev(vix::TIntDate value) { SetField(kuupaev_, value); }
  std::int32_t DayIndex() {
    EnsureLoaded();
    return dayIndex_;
  }
  // A 16-bit unsigned value: compared and stored as such (65536 is 0).
  void SetDayIndex(std::int32_t value) {
    SetField(dayIndex_, static_cast<std::int32_t>(static_cast<std::uint16_t>(value)));
  }
  vix::opf::TRefField<TBOTyypgraafik> Reziim{this};
  vix::opf::TField<TGrGenerParamFlag> YksusFlag{this, ggpfIgnore};
  vix::opf::TRefField<TBOAllyksus> Allyksus{this};
  vix::opf::IBaseBO Clone() override;

 protected:
  // After the inherited reset of the fields, Kuupaev and DayIndex (written out above).
  void ClearData() override;

 private:
  vix::TIntDate kuupaev_ = vix::NoDate;
  std::int32_t dayIndex_ = 0;
};

}  // namespace qor
