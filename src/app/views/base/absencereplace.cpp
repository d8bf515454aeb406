/*
 * Looks up the shifts an absence would displace, asks about them when there are some, and hands
 * that same list to the save, so the user's answer covers exactly what is passed on for
 * replacement.
 */
#include "views/base/absencereplace.h"

#include "model/boisik.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "opf/questions.h"
#include "schedule/bogritem.h"
#include "schedule/puudumiseasendus.h"

namespace qor {

QString AsendaGraafikQuestion(TBasePuudumineBO& absence) {
  const IBOIsik person = absence.Isik();
  const IBOTooliik type = absence.Tooliik();
  return QStringLiteral("Töötajal ") + (person ? person->Taisnimi() : QString()) +
         QStringLiteral(" on juba nendel kuupäevadel graafik. Kas soovid selle asendada puudumisega \"") +
         (type ? type->Name() : QString()) + QStringLiteral("\"?");
}

bool SaveAbsenceOverSchedule(TBasePuudumineBO& absence, vix::opf::IUserQuestions& questions) {
  const vix::opf::IBOList<TBOGraafikuItem> replaced = PuudumiseAsendatavad(absence);
  // A null list counts as no shifts, and the question text is built only when it will be asked.
  if (replaced && replaced->GetCount() > 0 && !questions.Confirm(AsendaGraafikQuestion(absence))) return false;
  absence.SaveReplacing(replaced);
  return true;
}

}  // namespace qor
