#pragma once
#include <QString>
#include <optional>

#include "model/bofwd.h"
#include "opf/bolist.h"
#include "opf/questions.h"

// The check of the schedule activity dialog on OK: the item's own validation, overlapping
// items offered for deletion, and the clock-change question off Sundays.
namespace qor {

// Clock-change work types: kind tlKellTagasi, or the seeded clock-change identities 32 and 33.
bool IsClockChangeKind(const IBOTooliik& tooliik);

// "Töötajal <taisnimi> on graafikus vahetused mis kattuvad lisatavaga:\r\n" + a tab and the
// caption of each item, joined by "\r\n", + "\r\nKas soovid need kustutada?".
QString OverlapQuestion(const QString& taisnimi, const vix::opf::IBOList<TBOGraafikuItem>& overlap);
// "Kellakeeramine toimub reeglina pühapäeva varahommikul kell 3:00 kuni 4:00, hetkel on
// tegevuse toimumisajaks valitud " + the start "dddd, d. mmm yyyy. kell hh:nn" + the end
// " kuni hh:nn." + "\r\nKas soovid tegevuse siiski salvestada?".
QString ClockChangeQuestion(TBOGraafikuItem& item);

// The check: the item's validation; when every failure names an overlapping schedule item
// the user is asked whether to delete them (Yes: `overlap` holds them and the check goes
// on; No: false), any other failure is shown as "Ei saa andmeid salvestada kuna:\r\n" and
// the failures' text (false). Then a clock-change kind on a day that is not a Sunday asks
// ClockChangeQuestion (No: false). `overlap` is emptied (nullptr) first and set only when
// the answer is true and there were overlaps.
bool CheckGrToo(const IBOGraafikuItem& item, vix::opf::IUserQuestions& questions,
                vix::opf::IBOList<TBOGraafikuItem>& overlap);
// CheckGrToo on the dialog's object; nullopt when it is not a schedule item.
std::optional<bool> CheckGrTooOf(const vix::opf::IBaseBO& bo, vix::opf::IUserQuestions& questions,
                                 vix::opf::IBOList<TBOGraafikuItem>& overlap);

}  // namespace qor
