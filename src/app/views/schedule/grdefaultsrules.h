#pragma once
#include <QStringList>
#include <functional>

#include "model/enums.h"
#include "views/schedule/toohitemrules.h"

// The rules of the entry-defaults dialog (class 42): the time-item values of the base and
// the three modes that say how the default subunit, pay type and analytics codes are
// applied to new schedule items.
namespace qor {

// The captions of a mode combo, index = stored TGrGenerParamFlag: "ära kasuta seda
// seadet", "kui ei ole määratud siis pane", "asenda alati", and for the analytics codes
// also "lisa olemasolevatele juurde".
QStringList GrDefaultsModeCaptions(bool analytics);
// The mode a combo index stores: the index when the combo offers it, else ggpfIgnore
// (nothing chosen is -1).
TGrGenerParamFlag GrDefaultsModeOfIndex(int index, bool analytics);

class TGrDefaultsRules : public TTooHItemRules {
 public:
  // `currentUser` answers the logged-in user, whom Write makes the record's User.
  TGrDefaultsRules(vix::opf::IBaseBO bo, std::function<vix::opf::IBaseBO()> currentUser);

  // The combo indices (-1: nothing chosen).
  int YksusMode = -1;
  int TasuMode = -1;
  int AnalMode = -1;

  // The base, and no mode chosen.
  void Clear() override;
  // The base, then each mode's index = the record's stored mode.
  void Fill() override;
  // The base, then YksusFlag and TasuFlag (1, 2 or else 0), AnalFlag (1, 2, 3 or else 0)
  // and User = the logged-in user.
  void Write() override;

 private:
  std::function<vix::opf::IBaseBO()> currentUser_;
};

}  // namespace qor
