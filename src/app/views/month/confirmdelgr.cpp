#include "views/month/confirmdelgr.h"

#include "lib/formatdatetime.h"
#include "model/boisik.h"
#include "schedule/botooleping.h"

namespace qor {

TConfirmDelGrModel::TConfirmDelGrModel(const IBOTooleping& contract, vix::TIntDate firstDay,
                                       const TDeleteMonthChoice& preset)
    : choice_(preset) {
  const IBOIsik isik = contract ? contract->Isik() : nullptr;
  info_ = (isik ? isik->Taisnimi() : QString()) + QStringLiteral(", ") +
          vix::lib::FormatIntDate(QStringLiteral("mmmm yyyy"), firstDay);
}

}  // namespace qor
