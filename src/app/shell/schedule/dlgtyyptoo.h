#pragma once
#include "shell/schedule/dlgtoohitem.h"

// The editors of the activities of typical days (class 10) and template-schedule days
// (class 27): on OK the activity settles into the activity of its day whose span encloses
// it (TTyypTooRules).
namespace qor {

class TFDlgTyyppaevaTooWnd : public TFDlgTooHItemWnd {
  Q_OBJECT
 public:
  explicit TFDlgTyyppaevaTooWnd(const vix::opf::IBaseBO& bo);
};

// The root list is the one the template-day dialog hands in through ListProvider.
class TFDlgTyypGPTooWnd : public TFDlgTooHItemWnd {
  Q_OBJECT
 public:
  explicit TFDlgTyypGPTooWnd(const vix::opf::IBaseBO& bo);
};

}  // namespace qor
