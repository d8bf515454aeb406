#pragma once
#include <memory>

#include "shell/lists/vtcmtootaja.h"

// Column managers of a static list's members (class 53) whose objects are persons,
// contracts or annexes: the employee columns of the object's class as the user's role shows
// them, plus "Alates" (tag -1) and "Kuni" (tag -2), 80 wide, right-aligned, not focusable,
// "dd.mm.yyyy" or empty. Default columns: persons coltIsikExtID, coltEesnimi, coltPerenimi;
// contracts coltEesnimi, coltPerenimi, coltIsikukood, coltLepKood; annexes coltEesnimi,
// coltPerenimi, coltLisaKood, coltAmet, coltAllyksus, coltKoormus; then Alates and Kuni.
// The settings keys begin with the object's class id, as the employee lists' do.
namespace qor {

// The member columns over the employee manager `Base`: its columns, then "Alates" and
// "Kuni"; an employee cell shows the member's object.
template <class Base>
class TStaticFilterItemCM : public Base {
 public:
  TStaticFilterItemCM(QTreeView* tree, std::shared_ptr<IEmployeeFieldTexts> user,
                      std::shared_ptr<vix::lib::ISetupStore> store)
      : Base(tree, std::move(user), std::move(store)) {}
  std::vector<TToolepinguAndmevali> GetDefaultOrder() override;

 protected:
  void CreateColumns() override;
  QString GetCellText(const vix::opf::IBaseBO& bo, int column) override;
};

class TIsikSFICM : public TStaticFilterItemCM<TIsikVTColMngr> {
  Q_OBJECT
 public:
  using TStaticFilterItemCM::TStaticFilterItemCM;
};

class TLepingSFICM : public TStaticFilterItemCM<TLepingVTColMngr> {
  Q_OBJECT
 public:
  using TStaticFilterItemCM::TStaticFilterItemCM;
};

class TLepLisaSFICM : public TStaticFilterItemCM<TLepLisaVTColMngr> {
  Q_OBJECT
 public:
  using TStaticFilterItemCM::TStaticFilterItemCM;
};

extern template class TStaticFilterItemCM<TIsikVTColMngr>;
extern template class TStaticFilterItemCM<TLepingVTColMngr>;
extern template class TStaticFilterItemCM<TLepLisaVTColMngr>;

// The member column manager of `classId` (1, 2 or 3) over `tree`; another class raises
// vix::Exception "Cant create columns for boClass $" + the class id in two hex digits.
std::unique_ptr<TVTColumnManager> NewStaticFilterItemCM(int classId, QTreeView* tree,
                                                        std::shared_ptr<IEmployeeFieldTexts> user,
                                                        std::shared_ptr<vix::lib::ISetupStore> store);

}  // namespace qor
