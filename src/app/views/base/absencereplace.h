#pragma once
#include <QString>

#include "model/bofwd.h"

namespace vix::opf {
class IUserQuestions;
}

// A vacation or sick leave saved over days that hold work: the question whether the
// absence takes the place of that schedule, and the save that replaces it.
namespace qor {

class TBasePuudumineBO;

// "Töötajal " + the person's full name + " on juba nendel kuupäevadel graafik. Kas soovid
// selle asendada puudumisega " + the work type's name in double quotes + "?".
QString AsendaGraafikQuestion(TBasePuudumineBO& absence);

// Saves the absence over its days' schedule. When its person's contracts hold shifts it
// replaces (PuudumiseAsendatavad), the question is asked first: No saves nothing and
// answers false; Yes saves the absence and deletes those shifts in one transaction
// (SaveReplacing). Without such shifts the absence is saved without a question. A refusal
// of the save passes on, and the absence and the schedule stay as they were.
bool SaveAbsenceOverSchedule(TBasePuudumineBO& absence, vix::opf::IUserQuestions& questions);

}  // namespace qor
