#pragma once
// Template schedules of the tests and benchmarks over a database.
#include <QString>

#include "dm/dm.h"
#include "schedule/botyypgr.h"

namespace qor::test {

// A new template schedule (boNew) of category `category` with `paevi` cycle days running on
// `options`.
IBOTyypgraafik NewTemplate(TDataMngrFireBirdUIB& dm, const QString& name, int category, int paevi,
                           TTyypGrOptions options);

// A new item of template `t` applying on `options`, from `alg` for `kestus` minutes of work
// type `tooliik`: a shift of cycle day `paev` (added to the day list) or, with a parent, an
// activity of it (`alg` from the parent's start).
IBOTyypgraafikuItem NewGrItem(TDataMngrFireBirdUIB& dm, const IBOTyypgraafik& t, int paev, int alg, int kestus,
                              int tooliik, TTyypGrOptions options, const IBOTyypgraafikuItem& parent = nullptr);

}  // namespace qor::test
