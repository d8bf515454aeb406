#pragma once
#include <QString>
#include <utility>
#include <vector>

#include "lib/types.h"
#include "opf/bolist.h"

namespace vix::opf {
class IUserQuestions;
}

// The add dialog "Lisa nimekirja..." without its window: the candidates of one class
// (persons, contracts or annexes) with a check each, the two dates, which candidates are
// valid in the range, the question before an invalid one is checked by hand, and the OK rule.
namespace qor {

// A column of the candidate list: caption and width (-1: takes the rest).
struct TAddToStaticListColumn {
  QString Caption;
  int Width = -1;
};

class TAddToStaticListModel {
 public:
  // Every candidate starts checked, both dates empty. The persons' contracts are read here
  // in one bulk request (the checks after a date change then read nothing). A list of
  // another class than 1, 2 or 3 raises CheckStaticListMemberClass's error.
  explicit TAddToStaticListModel(vix::opf::IAnyBOList candidates);

  int ClassId() const { return classId_; }
  int Count() const { return static_cast<int>(checked_.size()); }
  vix::opf::IBaseBO Candidate(int row) const;
  bool Checked(int row) const { return checked_[static_cast<std::size_t>(row)]; }

  // The columns of the class and a candidate's cell texts: persons "Eesnimi" (100),
  // "Perenimi", "Isikukood" (110), "Kood" (80); contracts "Isik", "Kood" (80), "Alates"
  // (80), "Kuni" (80); annexes the same with the contract's person as "Isik".
  std::vector<TAddToStaticListColumn> Columns() const;
  QString CellText(int row, int column) const;

  vix::TIntDate Alates() const { return alates_; }
  vix::TIntDate Kuni() const { return kuni_; }
  // A date change checks exactly the candidates valid in the range (every one when both
  // dates are empty).
  void SetDates(vix::TIntDate alates, vix::TIntDate kuni);
  // "Vali kõik": as a date change. "Tühista kõik": unchecks every candidate.
  void CheckAll();
  void UncheckAll();
  // Whether a candidate is valid in the range: a person with at least one contract valid
  // in it, a contract or annex valid in it; every candidate when both dates are empty.
  bool IsValid(int row) const;
  // The user checks a candidate by hand: an invalid one with a date set asks `questions`
  // (Yes/No, No the default) "<class text>. Kas soovid selle siiski nimekirja lisada?" and
  // stays unchecked unless the answer is Yes. Answers the candidate's check afterwards.
  bool UserCheck(int row, vix::opf::IUserQuestions& questions);
  void Uncheck(int row) { checked_[static_cast<std::size_t>(row)] = false; }
  // The question's first sentence for the class.
  QString InvalidText() const;

  // OK: at least one candidate checked and the end not before the start (when both set).
  bool CanOK() const;
  // The checked candidates in order, in a new list of the candidates' kind.
  vix::opf::IAnyBOList Chosen() const;

 private:
  void recheck();
  vix::opf::IAnyBOList candidates_;
  int classId_ = 0;
  std::vector<bool> checked_;
  // Each candidate's validity ranges (a person's contracts; a contract's or annex's own).
  std::vector<std::vector<std::pair<vix::TIntDate, vix::TIntDate>>> ranges_;
  vix::TIntDate alates_ = vix::NoDate;
  vix::TIntDate kuni_ = vix::NoDate;
};

}  // namespace qor
