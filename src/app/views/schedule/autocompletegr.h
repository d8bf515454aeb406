#pragma once
#include "lib/intdate.h"
#include "model/bofwd.h"
#include "opf/bolist.h"

// The schedule auto-completer as the windows see it: the user's entry defaults applied to
// new schedule items, typical days laid into a day, entry routines run. The program
// context holds the one the program has (none until it is built); callers own the
// results and save them, except ExecRutiin, which saves what it creates.
namespace qor {

class TGenereeritudGraafik;

class IAutoCompleteGraafik {
 public:
  virtual ~IAutoCompleteGraafik() = default;
  // The user's entry-defaults record.
  virtual IBOTooDefaultSetup GetTooDefaults() = 0;
  // Applies the defaults of `tooliik` to the item; true when the kind was changed and its
  // defaults applied.
  virtual bool ApplyTooliik(const IBOGraafikuItem& item, const IBOTooliik& tooliik) = 0;
  // A new, unsaved schedule item of the contract on the day.
  virtual IBOGraafikuItem NewGrItem(const IBOTooleping& leping, vix::TIntDate kuupaev) = 0;
  // A new, unsaved extra pay of the contract on the day, or nullptr.
  virtual IBOLisatasu NewLisatasu(const IBOTooleping& leping, vix::TIntDate kuupaev) = 0;
  // New, unsaved schedule items of the typical day on the day.
  virtual std::shared_ptr<TGenereeritudGraafik> GenerateFromTyyppaev(const IBOTyyppaev& tyyppaev,
                                                                     vix::TIntDate kuupaev) = 0;
  // New, unsaved extra pays of the typical day for the contract on the day.
  virtual vix::opf::IBOList<TBOLisatasu> LisatasudFromTyyppaev(const IBOTyyppaev& tyyppaev, const IBOTooleping& leping,
                                                               vix::TIntDate kuupaev) = 0;
  // Runs the routine for the contract on the day; the items it created (saved), or nullptr.
  virtual std::shared_ptr<TGenereeritudGraafik> ExecRutiin(const IBOSisestusRutiin& rutiin, const IBOTooleping& leping,
                                                           vix::TIntDate kuupaev) = 0;
};

}  // namespace qor
