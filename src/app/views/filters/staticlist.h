#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "opf/filter.h"

// The rules of the static list dialog "Nimekiri" without its window: the member class and
// its lock, what the user may do with the list, adding members found by a filter, and what
// OK writes. A static list is a saved filter (class 0) with IsStaticList set whose members
// (class 53) each hold a person, contract or annex with an optional period.
namespace qor {

class TSysBOSysUser;

// The ways "Lisa" finds the objects to add, in the order of its drop-down menu.
enum class TStaticListAddWay { PickFilter, AdHocQuery, QuickSearch };

// The member classes of the class combo, in its order: annexes (3), contracts (2), persons (1).
const std::vector<int>& StaticListClassItems();

// The default columns of a member list of `classId` are the employee fields below plus
// "Alates" (tag kStaticListAlatesTag) and "Kuni" (kStaticListKuniTag). Another class raises
// vix::Exception "Cant create columns for boClass $" + the class id as two hexadecimal digits.
inline constexpr int kStaticListAlatesTag = -1;
inline constexpr int kStaticListKuniTag = -2;
void CheckStaticListMemberClass(int classId);
// "dd.mm.yyyy", or "" for NoDate.
QString StaticListDateText(vix::TIntDate day);

// What an Add asks of the windows around the dialog.
struct TStaticListAddHooks {
  // The filter the chosen way gives for objects of `classId`; nullptr when the user
  // cancelled (then nothing is added).
  std::function<vix::opf::IFilterPtr(TStaticListAddWay way, int classId)> FindFilter;
  // Asks a filter's named parameters; false on cancel.
  std::function<bool(vix::opf::TFilterParameterList& parameters)> AskParams;
  // The add dialog over `candidates` with the dates (NoDate at start); the chosen ones and
  // the dates on OK, nullptr on cancel.
  std::function<vix::opf::IAnyBOList(const vix::opf::IAnyBOList& candidates, vix::TIntDate& alates,
                                     vix::TIntDate& kuni)>
      SelectItems;
};

class TStaticListRules {
 public:
  // `list`: a static list, stored or new. `user`: the logged-in user, whose right to
  // change the list (TBOFilter::CanEdit: a new list, its owner or an administrator) gates
  // every change. The member class starts as the list's class, else annexes; it is locked
  // when the list has a class and members.
  TStaticListRules(IBOFilter list, TSysBOSysUser& user);

  const IBOFilter& List() const { return list_; }
  bool CanChange() const { return canChange_; }
  // The classes the class combo offers: all of StaticListClassItems, or only the chosen
  // one once locked.
  std::vector<int> OfferedClasses() const;
  int ChosenClass() const { return classId_; }
  bool ClassLocked() const { return locked_; }
  // Chooses the member class; vix::Exception "Nimekirja objektide klassi ei saa muuta"
  // once locked, CheckStaticListMemberClass's error for another class.
  void ChooseClass(int classId);

  // "Lisa": with the right to change the list. "Kustuta": and a focused member. "Määra
  // kuupäevad": and a focused member (a list the user may not change keeps its dates).
  // OK: with the right.
  bool CanAdd() const { return canChange_; }
  bool CanDelete(const vix::opf::IBaseBO& focused) const { return canChange_ && focused; }
  bool CanSetDates(const vix::opf::IBaseBO& focused) const { return canChange_ && focused; }

  // Adds members: the filter of `way` runs with its parameters asked, its result becomes
  // objects of the chosen class, and when any remain the add dialog chooses; the chosen
  // ones join with its two dates and the list's BOClassID becomes the class. Whatever the
  // outcome (nothing found, a cancel, a failure) the class is locked afterwards. Answers
  // the number of objects added. Without the right raises vix::Exception "Nimekirja ei
  // saa muuta".
  int Add(TStaticListAddWay way, const TStaticListAddHooks& hooks);
  // Takes `member` off the list (written by the list's save).
  void Delete(const IBOStaticFilterItem& member);
  // The list's members when it has a class, else nullptr.
  vix::opf::IAnyBOList Members() const;

  // OK: IsStaticList, Name, Category and BOClassID written into the list (nothing saved).
  void Write(const QString& name, const IBOFilterCategory& category);

 private:
  IBOFilter list_;
  bool canChange_ = false;
  int classId_ = 3;
  bool locked_ = false;
};

}  // namespace qor
