#pragma once
#include "model/bofwd.h"
#include "opf/questions.h"

// Renaming a subgroup in the grouping dialog (class 43).
namespace qor {

class TBOGrupp;
class TBOAlamgrupp;

// Asks the new name of `alamgrupp` in the text box titled "Alamgrupp" with the prompt
// "Alamgrupi nimi", preset with its name. OK sets the name (any text; the grouping's save
// checks it) and marks `grupp` changed, so that its save writes the subgroup; true. Cancel
// changes and marks nothing; false.
bool RenameAlamgrupp(TBOGrupp& grupp, TBOAlamgrupp& alamgrupp, vix::opf::IUserQuestions& questions);

}  // namespace qor
